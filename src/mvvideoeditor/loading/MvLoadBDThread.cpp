#include "MvLoadBDThread.h"

#include "LxProductInfo.h"
#include "MvBDItem.h"
#include "MvBDMediaItem.h"
#include "MvDiscStreamLists.h"
#include "MvItemHandOver.h"
#include "MvItemPath.h"
#include "QFFBDInfoWrapper.h"
#include "QFFPreviewWrapper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

const QSize kThumbnailSize(160, 120);

// The number before the first "." of an entry's name: 00800.mpls gives 800.
int entryNumber(const QString& name) {
    // A name whose first part is not a number gives 0.
    return name.section(QLatin1Char('.'), 0, 0).toInt();
}

} // namespace

MvLoadBDThread::MvLoadBDThread()
    : QThread(nullptr)
    , m_reader(std::make_unique<QFFBDInfoWrapper>()) {
    // The disc item crosses threads in a queued signal.
    qRegisterMetaType<MvBDItem*>();
}

MvLoadBDThread::~MvLoadBDThread() {
    // The flag is raised before waiting so that run() stops at its next check; the reader and the
    // other members must not be destroyed while run() uses them.
    userCanceled();
    wait();
}

void MvLoadBDThread::setLoadParams(const QString& discName, const QString& discPath, int loadMode,
                                   const MvProfileChoice& profile) {
    m_discPath = QString(discPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (m_discPath.size() > 1 && m_discPath.endsWith(QLatin1Char('/')))
        m_discPath.chop(1);
    m_labelGiven = !discName.isEmpty();
    m_discName = discName.isEmpty() ? m_discPath.section(QLatin1Char('/'), -1) : discName;
    m_handOverThread = QThread::currentThread();
    m_loadMode = loadMode;
    m_profile = profile;
    m_succeeded = true;
    m_versionFailure = false;
    m_thumbnails =
        LxProductInfo::instance()->extendParam(QStringLiteral("isShowBDThumbnail")).toInt() == 1;
}

QString MvLoadBDThread::errorText() const {
    if (m_succeeded)
        return tr("Succeed.");
    return m_errorText.isEmpty() ? tr("Fail to load Blu-ray.") : m_errorText;
}

void MvLoadBDThread::userCanceled() {
    m_cancelled.store(true);
}

void MvLoadBDThread::fail(const QString& text, bool versionFailure) {
    // A later call replaces the earlier text and version flag, so the last failure is the one
    // errorText() reports.
    m_succeeded = false;
    m_failed = true;
    m_errorText = text;
    m_versionFailure = versionFailure;
}

void MvLoadBDThread::run() {
    // An image carries its label inside; a folder is named after itself.
    if (!m_labelGiven && QFileInfo(m_discPath).isFile() && m_reader->openBDDisc(m_discPath) &&
        !m_reader->volumeLabel().isEmpty())
        m_discName = m_reader->volumeLabel();
    MvItemHandOver handOver;
    m_discItem = new MvBDItem(nullptr, handOver.holder());
    m_discItem->setName(m_discName);
    m_discItem->setDiscPath(QDir::toNativeSeparators(m_discPath));

    if (m_loadMode == 1)
        loadPlaylists();
    else
        loadStreamFiles();

    // The disc must be readable: one of its stream files has to open. Inside an image the
    // engine reads them itself, which the playlists or stream files just probed prove.
    bool readable = false;
    const QString streamDir = m_discPath + QStringLiteral("/BDMV/STREAM");
    if (QFileInfo(m_discPath).isFile()) {
        readable = m_discItem->itemCount() > 0 || !m_failed;
    } else if (QDir(streamDir).exists()) {
        const QStringList files = QDir(streamDir).entryList(
            {QStringLiteral("*.m2ts"), QStringLiteral("*.M2TS")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            QFile file(streamDir + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly)) {
                readable = true;
                break;
            }
        }
    }

    MvBDItem* result = nullptr;
    if (readable) {
        m_encrypted = m_discItem->itemCount() > 0 && m_reader->isBDEncrypted(m_discPath);
        if (m_succeeded) {
            handOver.handOver(m_handOverThread);
            result = m_discItem;
        }
    } else if (!m_failed) {
        fail(tr("Failed to load Blu-ray."));
    }
    if (!result)
        delete m_discItem;
    m_discItem = nullptr;
    emit LoadBDFinish(m_loadMode, result, m_discPath);
}

void MvLoadBDThread::loadPlaylists() {
    if (!m_reader->openBDDisc(m_discPath)) {
        fail(tr("Failed to load Blu-ray."));
        return;
    }
    if (m_cancelled.load()) {
        fail(tr("User canceled."));
        return;
    }
    for (const auto& [id, why] : m_reader->unreadablePlaylists())
        m_refusals.add(MvItemPath::bdPlaylist(m_discPath, entryNumber(id)), why);
    const int count = m_reader->getPlaylistCount();
    if (count <= 0) {
        fail(tr("No valid playlist found."));
        return;
    }
    struct Kept {
        QString id;
        void* handle;
        double seconds;
    };
    QList<Kept> kept;
    for (int i = 0; i < count && !m_cancelled.load(); ++i) {
        const QString id = m_reader->getPlaylistID(i);
        void* handle = nullptr;
        if (!m_reader->openPlaylist(id, handle))
            continue;
        const double seconds = m_reader->getPlaylistDuration(handle);
        if (seconds >= 10.0)
            kept.append({id, handle, seconds});
        else
            m_reader->closePlaylist(handle);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& a, const Kept& b) { return a.seconds > b.seconds; });
    int done = 0;
    for (const Kept& p : std::as_const(kept)) {
        if (m_cancelled.load()) {
            m_reader->closePlaylist(p.handle);
            continue;
        }
        emit BDParserInfo(tr("Loading playlist %1    ( Finished: %2 / Total: %3 )")
                              .arg(p.id)
                              .arg(done)
                              .arg(kept.size()));
        addEntry(MvItemPath::bdPlaylist(m_discPath, entryNumber(p.id)), p.handle, QString());
        m_reader->closePlaylist(p.handle);
        ++done;
    }
    if (m_discItem->itemCount() == 0)
        failWithNothingLoaded(
            tr("Failed to load Blu-ray playlist. It may be a new Blu-ray version."));
}

void MvLoadBDThread::loadStreamFiles() {
    QStringList files;
    const QString streamDir = m_discPath + QStringLiteral("/BDMV/STREAM");
    if (QFileInfo(m_discPath).isFile()) {
        // An image: its stream files are listed by the engine.
        if (!m_reader->openBDDisc(m_discPath)) {
            fail(tr("Invalid folder."));
            return;
        }
        files = m_reader->streamFileNames();
    } else {
        if (!QDir(streamDir).exists()) {
            fail(tr("Invalid folder."));
            return;
        }
        files = QDir(streamDir).entryList({QStringLiteral("*.m2ts"), QStringLiteral("*.M2TS")},
                                          QDir::Files, QDir::Name);
    }
    if (files.isEmpty()) {
        fail(tr("No valid file found."));
        return;
    }
    int done = 0;
    for (const QString& name : std::as_const(files)) {
        if (m_cancelled.load())
            break;
        emit BDParserInfo(tr("Loading file %1    ( Finished: %2 / Total: %3 )")
                              .arg(name)
                              .arg(done)
                              .arg(files.size()));
        addEntry(MvItemPath::bdStreamFile(m_discPath, QString::number(entryNumber(name))), nullptr,
                 name);
        ++done;
    }
    if (m_discItem->itemCount() == 0)
        failWithNothingLoaded(
            tr("Failed to load the Blu-ray file. It may be a new Blu-ray version."));
}

void MvLoadBDThread::failWithNothingLoaded(const QString& versionText) {
    if (m_cancelled.load())
        fail(tr("User canceled."));
    else if (m_reader->isBDEncrypted(m_discPath))
        // Nothing could be read because the disc is encrypted: no newer version of anything
        // would help, so nobody is sent to a support page.
        fail(tr("This Blu-ray is copy-protected (encrypted), and this machine has no means to "
                "decrypt it. Its playlists cannot be read."));
    else if (!m_failed)
        fail(versionText, true);
}

bool MvLoadBDThread::addEntry(const QString& itemPath, void* playlist, const QString& streamFile) {
    AVFileMediaInfo info;
    std::memset(&info, 0, sizeof(info));
    QImage thumbnail;
    bool gotThumbnail = false;
    const bool probed = m_thumbnails ? QFFPreviewWrapper::GetFileInfoAndThumbnail(
                                           itemPath, &info, kThumbnailSize, thumbnail, gotThumbnail)
                                     : QFFPreviewWrapper::GetFileInfo(itemPath, &info);
    if (!probed) {
        m_refusals.add(itemPath, tr("The media engine cannot read %1.").arg(itemPath));
        return false;
    }
    const bool isFile = playlist == nullptr;
    if (isFile && !m_reader->openBDFile(m_discPath, streamFile))
        return false;

    const int videoCount = isFile ? m_reader->getBDFileVideoStreamCount()
                                  : m_reader->getPlaylistVideoStreamCount(playlist);
    const int audioCount = isFile ? m_reader->getBDFileAudioStreamCount()
                                  : m_reader->getPlaylistAudioStreamCount(playlist);
    const int subtitleCount = isFile ? m_reader->getBDFileSubtitleStreamCount()
                                     : m_reader->getPlaylistSubtitleStreamCount(playlist);
    const bool usable = int(info.duration) >= 1 && ((videoCount > 0 && info.hasVideo != 0) ||
                                                    (audioCount > 0 && info.audioCount != 0));
    if (!usable) {
        if (isFile)
            m_reader->closeBDFile();
        return false;
    }

    MvDiscStreamLists streams;
    for (int i = 0; i < audioCount && i < 64; ++i) {
        StreamInfo_s s;
        const bool ok = isFile ? m_reader->getBDFileAudioStreamInfo(i, &s)
                               : m_reader->getPlaylistAudioStreamInfo(playlist, i, &s);
        if (ok)
            streams.audio.append({s.id, QString::fromUtf8(ffRecordText(s.description)),
                                  QString::fromLatin1(ffRecordText(s.language))});
    }
    for (int i = 0; i < subtitleCount && i < 64; ++i) {
        StreamInfo_s s;
        const bool ok = isFile ? m_reader->getBDFileSubtitleStreamInfo(i, &s)
                               : m_reader->getPlaylistSubtitleStreamInfo(playlist, i, &s);
        if (ok)
            streams.subtitles.append({s.id, QString::fromLatin1(ffRecordText(s.language))});
    }
    streams.narrow(info);

    auto* entry = new MvBDMediaItem(nullptr, m_discItem);
    if (!entry->initFromProbe(m_discName, itemPath, m_profile, &info, thumbnail, gotThumbnail)) {
        delete entry;
        if (isFile)
            m_reader->closeBDFile();
        return false;
    }
    QMap<int, CI_AudioInfo>* audioMap = nullptr;
    QMap<int, CI_Subtitle>* subtitleMap = nullptr;
    entry->getAudioInputsEx(&audioMap);
    entry->getSubtitleEx(&subtitleMap);
    streams.fillMaps(audioMap, subtitleMap);
    entry->setParentItem(m_discItem);
    m_discItem->appendItem(entry);
    if (isFile)
        m_reader->closeBDFile();
    return true;
}
