#include "MvVideoItem.h"

#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
#include "MvProfileModelItem.h"
#include "MvVideoModel.h"

#include <QFileInfo>

MvVideoItem::MvVideoItem(MvVideoModel* model, QObject* parent)
    : MvMediaItem(model, parent) {}

MvVideoItem::~MvVideoItem() = default;

MvVideoModelItem::ItemType MvVideoItem::itemType() const {
    return Type_VideoItem;
}

void MvVideoItem::setOutputNameWithProfileName(bool withProfileName) {
    m_outputNameWithProfileName = withProfileName;
}

bool MvVideoItem::loadFile(const QString& path, QString& message, bool requireAudio,
                           const QModelIndex& profileIndex) {
    if (!inputItem()->loadFile(path, message, requireAudio))
        return false;
    takeProfile(path, profileIndex);
    return true;
}

bool MvVideoItem::setInputInfo(const QString& path, const QModelIndex& profileIndex,
                               const AVFileMediaInfo* info, const QImage& thumbnail,
                               bool gotThumbnail) {
    if (!inputItem()->setInputInfo(path, info, thumbnail, gotThumbnail))
        return false;
    takeProfile(path, profileIndex);
    return true;
}

bool MvVideoItem::setInputInfo(const QString& path, const QModelIndex& profileIndex,
                               const AVFileMediaInfo* info, const QImage& thumbnail,
                               bool gotThumbnail, const QList<ExtraAudioInput>& extraAudio) {
    if (!inputItem()->setInputInfo(path, info, thumbnail, gotThumbnail, extraAudio))
        return false;
    takeProfile(path, profileIndex);
    return true;
}

QString MvVideoItem::outputName(const QString& path, const QModelIndex& profileIndex) const {
    QString base;
    if (path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive)) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        base = dot > slash ? path.mid(slash + 1, dot - slash - 1) : path.mid(slash + 1);
    } else {
        base = QFileInfo(path).completeBaseName();
    }
    MvProfileModel* profiles = model() ? model()->profileModel() : nullptr;
    if (!m_outputNameWithProfileName || !profiles)
        return base;
    const MvProfileItem* profile = profiles->profileByModelIndex(profileIndex);
    const MvProfileModelItem* entry = profiles->modelItemByModelIndexID(profileIndex.internalId());
    if (!profile || !entry)
        return base;
    return QStringLiteral("%1-%2(%3-%4)")
        .arg(base, entry->name(), profile->videoCodec, profile->audioCodec);
}

void MvVideoItem::takeProfile(const QString& path, const QModelIndex& profileIndex) {
    if (MvMediaOutputItem* first = outputItem(0))
        first->setOutputNameAndProfile(profileIndex, outputName(path, profileIndex));
    inputItem()->applyProfile3DDefaults(profileIndex, nullptr);
}
