#include "MvVideoModel.h"

#include "LxFileUtils.h"
#include "LxProductInfo.h"
#include "LxSettings.h"
#include "MvBDItem.h"
#include "MvDVDChapterItem.h"
#include "MvDVDChapterItemContainer.h"
#include "MvDVDItem.h"
#include "MvDVDTitleItem.h"
#include "MvItemLoader.h"
#include "MvItemPath.h"
#include "MvMediaInputItem.h"
#include "MvMediaItem.h"
#include "MvProfileChoice.h"
#include "MvQuestions.h"
#include "MvThreadCheck.h"
#include "QFFBDInfoWrapper.h"
#include "QFFDVDInfoWrapper.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace {

MvVideoModel::BDReportFunction g_bdReport = &QFFBDInfoWrapper::ReportBDDisc;

QString itemPathOf(MvVideoModelItem* item) {
    CIInput* in = item ? item->input() : nullptr;
    return in ? QString::fromUtf8(ffRecordText(in->path)) : QString();
}

bool fromDvd(MvVideoModelItem* item) {
    return MvItemPath::isDvd(itemPathOf(item), Qt::CaseInsensitive);
}

bool fromBd(MvVideoModelItem* item) {
    return MvItemPath::isBd(itemPathOf(item), Qt::CaseInsensitive);
}

// First-level items (and the sources inside merged items, and trimmed items) that come from
// a disc of one kind.
template <typename Belongs>
QList<MvVideoModelItem*> discSources(MvVideoModelItemContainer* root,
                                     MvVideoModelItem::ItemType discType, Belongs belongs) {
    QList<MvVideoModelItem*> found;
    for (int row = 0; row < root->itemCount(); ++row) {
        MvVideoModelItem* item = root->item(row);
        if (!item)
            continue;
        const int type = item->itemType();
        if (type == discType) {
            found.append(item);
        } else if (type == MvVideoModelItem::Type_MergedItem) {
            for (int k = 0; k < item->itemCount(); ++k) {
                if (belongs(item->item(k)))
                    found.append(item->item(k));
            }
        } else if (type == MvVideoModelItem::Type_TrimItem && belongs(item)) {
            found.append(item);
        }
    }
    return found;
}

void collectMediaItems(MvVideoModelItem* item, QList<MvVideoModelItem*>& out) {
    if (!item)
        return;
    if (qobject_cast<MvMediaItem*>(item))
        out.append(item);
    for (int row = 0; row < item->itemCount(); ++row) {
        MvVideoModelItem* child = item->item(row);
        // A media item's output rows are not sources.
        if (child && child->itemType() != MvVideoModelItem::Type_MediaOutputItemContainer)
            collectMediaItems(child, out);
    }
}

QString withSlash(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

MvVideoModel::BDReportFunction MvVideoModel::setBDReportFunction(BDReportFunction function) {
    BDReportFunction previous = g_bdReport;
    g_bdReport = function ? function : &QFFBDInfoWrapper::ReportBDDisc;
    return previous;
}

void MvVideoModel::releaseDiscs() {
    for (MvBDItem*& kept : m_bdItems) {
        if (kept && !isItemValid(kept))
            delete kept;
        kept = nullptr;
    }
    if (m_dvdInfo) {
        m_dvdInfo->releaseSrc();
        delete m_dvdInfo;
        m_dvdInfo = nullptr;
    }
}

void MvVideoModel::releaseUnusedDiscReaders() {
    if (m_dvdInfo && !hasDVDItem()) {
        m_dvdInfo->releaseSrc();
        delete m_dvdInfo;
        m_dvdInfo = nullptr;
    }
    if (!hasBDItem())
        QFFBDInfoWrapper::resetBDCache();
}

// ---- DVD ----

bool MvVideoModel::appendDVD(const QString& discRoot, bool requireAudio,
                             const QModelIndex& profileIndex, QWidget* parent, bool showModeDialog,
                             int mode) {
    return appendDVDFolder(discRoot, requireAudio, profileIndex, parent, showModeDialog, mode);
}

bool MvVideoModel::appendDVDFolder(const QString& discRoot, bool requireAudio,
                                   const QModelIndex& profileIndex, QWidget* parent,
                                   bool showModeDialog, int mode) {
    QString root = withSlash(discRoot);
    QStringList ifoPaths;
    const QFileInfo info(QDir::cleanPath(root));
    if (info.isFile()) {
        // An image: its information files are inside it.
        for (const QString& name : QFFDVDInfoWrapper::ifoFileNames(info.filePath()))
            ifoPaths << root + QStringLiteral("VIDEO_TS/") + name;
    } else {
        if (info.fileName().compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0)
            root = withSlash(info.path());
        const QDir videoTs(root + QStringLiteral("VIDEO_TS"));
        if (videoTs.exists()) {
            const QStringList names = videoTs.entryList(
                {QStringLiteral("*.IFO"), QStringLiteral("*.ifo")}, QDir::Files, QDir::Name);
            for (const QString& name : names)
                ifoPaths << root + QStringLiteral("VIDEO_TS/") + name;
        }
    }
    if (ifoPaths.isEmpty()) {
        // A folder without VIDEO_TS is simply no DVD; an image that cannot be read is told.
        if (info.isFile())
            questions().tell(parent, MvQuestions::Severity::Information, tr("Load DVD Failed"),
                             tr("Failed to load DVD.") + QLatin1Char('\n') +
                                 tr("The image holds no readable DVD."));
        return false;
    }
    return appendDVDIfos(ifoPaths, requireAudio, profileIndex, parent, showModeDialog, mode);
}

bool MvVideoModel::appendDVDIfos(const QStringList& ifoPaths, bool requireAudio,
                                 const QModelIndex& profileIndex, QWidget* parent,
                                 bool showModeDialog, int mode) {
    MV_ASSERT_OWN_THREAD(this);
    Q_UNUSED(requireAudio);
    const MvItemLoader::BusyScope busy(m_loader);
    if (getDVDItem() &&
        !questions().askYesNo(parent, tr("Warning"),
                              tr("To load another DVD, the loaded one will be removed. Are you "
                                 "sure to continue?"),
                              true))
        return false;
    if (ifoPaths.isEmpty())
        return false;
    m_discParent = parent;

    const QString first = QString(ifoPaths.first()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (first.count(QLatin1Char('/')) <= 1)
        return false;
    const QString discRoot = first.section(QLatin1Char('/'), 0, -3) + QLatin1Char('/');

    m_dvdLoadingMode = mode;
    if (showModeDialog) {
        bool showAgain = true;
        if (!questions().askDvdParseMode(parent, m_dvdLoadingMode, showAgain))
            return false;
        LxSettings::instance()->setApplicationParam(QStringLiteral("DVD/ShowModeSel"),
                                                    QVariant(uint(showAgain ? 1 : 0)));
        LxSettings::instance()->setApplicationParam(QStringLiteral("DVD/DVDLoadingMode"),
                                                    m_dvdLoadingMode);
    }

    m_dvdEncrypted = false;
    MvVideoModelItem* focus = nullptr;
    removeDVDItem(focus);
    if (m_dvdInfo) {
        m_dvdInfo->releaseSrc();
        delete m_dvdInfo;
        m_dvdInfo = nullptr;
    }
    m_dvdInfo = new (std::nothrow) QFFDVDInfoWrapper(nullptr);
    if (!m_dvdInfo)
        return false;

    MvDvdLoad load;
    load.discRoot = discRoot;
    load.parseMode = m_dvdLoadingMode;
    load.ifoPaths = ifoPaths;
    load.reader = m_dvdInfo;
    load.profile = MvProfileChoice::fromCatalogue(m_profileModel, profileIndex);
    load.parent = parent;
    const MvDiscLoadResult result = m_loader->loadDvd(
        load, [this](MvDVDItem* disc, const QString& path) { onLoadDVDFinished(disc, path); });
    const QString& errorText = result.errorText;
    const bool kept = result.readerKept;
    const bool encrypted = result.encrypted;
    reportDiscRefusals(parent, tr("Load DVD"), result.refusals);
    if (!result.succeeded) {
        questions().tell(parent, MvQuestions::Severity::Information, tr("Load DVD Failed"),
                         errorText);
        if (m_dvdInfo && !getDVDItem()) {
            delete m_dvdInfo;
            m_dvdInfo = nullptr;
        }
        return false;
    }
    if (!kept || !getDVDItem()) {
        delete m_dvdInfo;
        m_dvdInfo = nullptr;
    }
    if (encrypted)
        m_dvdEncrypted = true;
    return true;
}

void MvVideoModel::reportDiscRefusals(QWidget* parent, const QString& title,
                                      const MvDiscRefusals& refusals) {
    if (refusals.isEmpty())
        return;
    emit discEntriesRefused(refusals.paths(), refusals.reasons());
    questions().showRefusedRows(parent, title,
                                tr("These entries of the disc cannot be read and were left out:"),
                                refusals.paths(), refusals.reasons());
}

void MvVideoModel::onLoadDVDFinished(MvDVDItem* pMvDVDItem, QString strDVDPath) {
    MV_ASSERT_OWN_THREAD(this);
    if (!pMvDVDItem)
        return;
    if (pMvDVDItem->itemCount() == 0 ||
        (LxFileUtils::isCDDriver(strDVDPath) && !LxFileUtils::isDVDDiscInDriver(strDVDPath))) {
        delete pMvDVDItem;
        return;
    }
    // Built without a model: it joins this one here, with the type pictures of its rows.
    pMvDVDItem->setModelOfTree(this);
    pMvDVDItem->setParent(this);
    pMvDVDItem->setThumbnail(imgThumbDVDImage());
    pMvDVDItem->setDecorationThumbnail(imgThumbDVDImageSmall());
    for (int row = 0; row < pMvDVDItem->itemCount(); ++row) {
        auto* title = qobject_cast<MvDVDTitleItem*>(pMvDVDItem->item(row));
        if (!title || !title->hasChapters())
            continue;
        MvDVDChapterItemContainer* chapters = title->chapters();
        for (int k = 0; k < chapters->itemCount(); ++k) {
            auto* chapter = qobject_cast<MvMediaItem*>(chapters->item(k));
            if (chapter && chapter->inputItem()->thumbnail().isNull()) {
                chapter->inputItem()->setThumbnail(imgThumbChapterImage());
                chapter->inputItem()->setDecorationThumbnail(imgThumbChapterImageSmall());
            }
        }
    }
    insertLoadedDisc(pMvDVDItem, m_dvdLoadingMode != 2, -1);
}

MvDVDItem* MvVideoModel::getDVDItem() const {
    for (int row = 0; row < m_root->itemCount(); ++row) {
        if (auto* disc = qobject_cast<MvDVDItem*>(m_root->item(row)))
            return disc;
    }
    return nullptr;
}

bool MvVideoModel::hasDVDItem() const {
    return !discSources(m_root, MvVideoModelItem::Type_DVDItem, &fromDvd).isEmpty();
}

bool MvVideoModel::removeDVDItem(MvVideoModelItem*& nextFocus) {
    nextFocus = nullptr;
    QList<QModelIndex> indexes;
    for (MvVideoModelItem* item : discSources(m_root, MvVideoModelItem::Type_DVDItem, &fromDvd))
        indexes.append(itemIndex(item, 0));
    if (!indexes.isEmpty())
        removeIndexes(indexes, nextFocus);
    return true;
}

bool MvVideoModel::isAnyDVDEncryption() const {
    if (!m_dvdEncrypted)
        return false;
    for (int row = 0; row < m_root->itemCount(); ++row) {
        MvVideoModelItem* item = m_root->item(row);
        if (item && item->checkState() != Qt::Unchecked && item->isContainDVDItem())
            return true;
    }
    return false;
}

// ---- Blu-ray ----

bool MvVideoModel::appendBD(const QString& discPath, bool requireAudio,
                            const QModelIndex& profileIndex, QWidget* parent, int loadMode,
                            bool freshLoad, const char* extra) {
    MV_ASSERT_OWN_THREAD(this);
    Q_UNUSED(requireAudio);
    const MvItemLoader::BusyScope busy(m_loader);
    if (freshLoad && getBDItem() &&
        !questions().askYesNo(parent, tr("Warning"),
                              tr("To load another Blu-ray item, the loaded one will be removed. "
                                 "Are you sure to continue?"),
                              true))
        return false;
    m_discParent = parent;
    m_bdProfileIndex = profileIndex;
    const QString volumeLabel = LxFileUtils::getCDVolumeName(discPath);
    if (freshLoad) {
        MvVideoModelItem* focus = nullptr;
        clearBDModel(focus);
        QFFBDInfoWrapper::initBDCache(true);
    }

    bool networkFailed = false;
    bool cancelled = false;
    const auto beforeRead = [&]() -> bool {
        if (freshLoad) {
            const int answer = g_bdReport(discPath, volumeLabel, extra);
            if (answer == -200) {
                questions().tell(parent, MvQuestions::Severity::Warning, tr("Load Blu-ray"),
                                 tr("Unable to connet network, which could be failed to load "
                                    "Blu-ray."));
                networkFailed = true;
            } else if (answer == -201) {
                if (questions().askYesNo(parent, tr("Load Blu-ray"),
                                         tr("There is a new version, please update the "
                                            "software.\nDownload the latest version now?"),
                                         true))
                    QDesktopServices::openUrl(QUrl(LxProductInfo::instance()->productUrl()));
                cancelled = true;
                return false;
            } else if (answer == -1) {
                cancelled = true;
                return false;
            }
        }
        MvBDItem*& kept = m_bdItems[loadMode == 1 ? 1 : 0];
        if (kept) {
            if (isItemValid(kept) && parentContainer(kept))
                parentContainer(kept)->removeChild(kept);
            delete kept;
            kept = nullptr;
        }
        return true;
    };
    MvBdLoad load;
    load.volumeLabel = volumeLabel;
    load.discPath = discPath;
    load.loadMode = loadMode;
    load.profile = MvProfileChoice::fromCatalogue(m_profileModel, profileIndex);
    load.parent = parent;
    const MvDiscLoadResult result =
        m_loader->loadBd(load, beforeRead, [this](int mode, MvBDItem* disc, const QString& path) {
            onLoadBDFinished(mode, disc, path);
        });
    if (cancelled)
        return false;
    const QString& errorText = result.errorText;
    const bool versionFailure = result.versionFailure;
    m_bdEncrypted = result.encrypted;
    reportDiscRefusals(parent, tr("Load Blu-ray"), result.refusals);
    if (result.succeeded)
        return true;
    if (!versionFailure) {
        questions().tell(parent, MvQuestions::Severity::Information, tr("Load Blu-ray"), errorText);
    } else if (networkFailed) {
        questions().tell(parent, MvQuestions::Severity::Information, tr("Load Blu-ray"),
                         tr("Failed to load Blu-ray. Please check the network and try "
                            "it again."));
    } else {
        if (questions().offerAction(
                parent, tr("Load Blu-ray"),
                tr("Failed to load Blu-ray. It maybe the new Blu-ray version. Please contact our "
                   "support team for help."),
                tr("Contact Us")))
            QDesktopServices::openUrl(QUrl(LxProductInfo::instance()->supportUrl()));
    }
    return false;
}

void MvVideoModel::onLoadBDFinished(int loadMode, MvBDItem* pMvBDItem, QString strBDPath) {
    MV_ASSERT_OWN_THREAD(this);
    if (!pMvBDItem)
        return;
    if (pMvBDItem->itemCount() == 0 ||
        (LxFileUtils::isCDDriver(strBDPath) && !LxFileUtils::isBDDiscInDriver(strBDPath))) {
        delete pMvBDItem;
        return;
    }
    const int slot = loadMode == 1 ? 1 : 0;
    m_bdLoadMode = loadMode;
    m_bdPath = strBDPath;
    m_bdItems[slot] = pMvBDItem;
    int row = -1;
    MvBDItem* other = m_bdItems[1 - slot];
    if (other && isItemValid(other) && other->parentItem() == m_root) {
        row = m_root->itemIndex(other);
        m_root->removeChild(other);
    }
    pMvBDItem->setModelOfTree(this);
    pMvBDItem->setParent(this);
    pMvBDItem->setThumbnail(imgThumbBDImage());
    pMvBDItem->setDecorationThumbnail(imgThumbBDImageSmall());
    insertLoadedDisc(pMvBDItem, loadMode == 1, row);
}

bool MvVideoModel::changeLoadBDMode(int loadMode) {
    MV_ASSERT_OWN_THREAD(this);
    if (loadMode == m_bdLoadMode)
        return false;
    const int slot = loadMode == 1 ? 1 : 0;
    if (m_bdItems[slot]) {
        int row = -1;
        MvBDItem* other = m_bdItems[1 - slot];
        if (other && isItemValid(other) && other->parentItem() == m_root) {
            row = m_root->itemIndex(other);
            m_root->removeChild(other);
        }
        m_bdLoadMode = loadMode;
        m_root->insertChild(m_bdItems[slot], row);
        return true;
    }
    if (!m_bdPath.isEmpty())
        return appendBD(m_bdPath, false, m_bdProfileIndex, m_discParent, loadMode, false, nullptr);
    return false;
}

MvBDItem* MvVideoModel::getBDItem() const {
    for (int row = 0; row < m_root->itemCount(); ++row) {
        if (auto* disc = qobject_cast<MvBDItem*>(m_root->item(row)))
            return disc;
    }
    return nullptr;
}

bool MvVideoModel::hasBDItem() const {
    return !discSources(m_root, MvVideoModelItem::Type_BDItem, &fromBd).isEmpty();
}

bool MvVideoModel::removeBDItem(MvVideoModelItem*& nextFocus) {
    nextFocus = nullptr;
    QList<QModelIndex> indexes;
    for (MvVideoModelItem* item : discSources(m_root, MvVideoModelItem::Type_BDItem, &fromBd))
        indexes.append(itemIndex(item, 0));
    if (!indexes.isEmpty())
        removeIndexes(indexes, nextFocus);
    QFFBDInfoWrapper::resetBDCache();
    return true;
}

bool MvVideoModel::clearBDModel(MvVideoModelItem*& nextFocus) {
    if (m_bdLoadMode == 0 || m_bdLoadMode == 1) {
        MvBDItem* shown = m_bdItems[m_bdLoadMode];
        if (shown && isItemValid(shown) && shown->parentItem() == m_root)
            m_root->removeChild(shown);
    }
    m_bdLoadMode = -1;
    m_bdPath.clear();
    for (MvBDItem*& kept : m_bdItems) {
        delete kept;
        kept = nullptr;
    }
    return removeBDItem(nextFocus);
}

bool MvVideoModel::isAnyBDEncryption() const {
    if (!m_bdEncrypted)
        return false;
    for (int row = 0; row < m_root->itemCount(); ++row) {
        MvVideoModelItem* item = m_root->item(row);
        if (item && item->checkState() != Qt::Unchecked && item->isContainBDItem())
            return true;
    }
    return false;
}

// ---- hand-over ----

void MvVideoModel::insertLoadedDisc(MvVideoModelItemContainer* disc, bool byDuration, int row) {
    disc->setParentItem(m_root);
    QList<MvVideoModelItem*> sources;
    for (int k = 0; k < disc->itemCount(); ++k) {
        MvVideoModelItem* item = disc->item(k);
        collectMediaItems(item, sources);
    }
    for (MvVideoModelItem* source : std::as_const(sources)) {
        if (auto* media = qobject_cast<MvMediaItem*>(source))
            media->inputItem()->takeTypePictures();
    }
    if (auto* dvd = qobject_cast<MvDVDItem*>(disc))
        byDuration ? dvd->sortByDuration() : dvd->sortByNumber();
    else if (auto* bd = qobject_cast<MvBDItem*>(disc))
        byDuration ? bd->sortByDuration() : bd->sortByNumber();
    // Sorted first, so that names are numbered in the rows' order.
    sources.clear();
    for (int k = 0; k < disc->itemCount(); ++k)
        collectMediaItems(disc->item(k), sources);
    makeBatchOutputNamesUnique(sources);
    m_root->insertChild(disc, row);
}
