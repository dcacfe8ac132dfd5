/*
 * Fills a media item from one source path and derives the first output's name and profile from it.
 * Both ways of filling hand the path to the input item first and stop when it refuses, so a failed
 * call leaves the output as it was; on success they meet in takeProfile(). The overloads with a
 * model index turn it into a copied profile choice and forward, so the naming rules exist once.
 */
#include "MvVideoItem.h"

#include "MvItemPath.h"
#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvProfileItem.h"
#include "MvProfileModel.h"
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
                           const MvProfileChoice& profile) {
    if (!inputItem()->loadFile(path, message, requireAudio))
        return false;
    takeProfile(path, profile);
    return true;
}

bool MvVideoItem::setInputInfo(const QString& path, const MvProfileChoice& profile,
                               const AVFileMediaInfo* info, const QImage& thumbnail,
                               bool gotThumbnail, const QList<ExtraAudioInput>& extraAudio) {
    if (!inputItem()->setInputInfo(path, info, thumbnail, gotThumbnail, extraAudio))
        return false;
    takeProfile(path, profile);
    return true;
}

QString MvVideoItem::outputName(const QString& path, const MvProfileChoice& profile) const {
    QString base;
    // Such a path is split as plain text, without QFileInfo. A dot counts only behind the last
    // slash: "a/clip.x.mov" gives "clip.x", while "a.b/clip" gives "clip".
    if (MvItemPath::isApple(path)) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        base = dot > slash ? path.mid(slash + 1, dot - slash - 1) : path.mid(slash + 1);
    } else {
        base = QFileInfo(path).completeBaseName();
    }
    const MvProfileItem* values = profile.profile();
    // The codecs come from the profile's values, so a choice without them gets the plain name even
    // when the flag is set.
    if (!m_outputNameWithProfileName || !values)
        return base;
    // One arg() call fills all four places in a single pass, so a "%2" inside the file name is not
    // expanded again.
    return QStringLiteral("%1-%2(%3-%4)")
        .arg(base, profile.entryName(), values->videoCodec, values->audioCodec);
}

bool MvVideoItem::loadFile(const QString& path, QString& message, bool requireAudio,
                           const QModelIndex& profileIndex) {
    return loadFile(path, message, requireAudio, choiceFor(profileIndex));
}

bool MvVideoItem::setInputInfo(const QString& path, const QModelIndex& profileIndex,
                               const AVFileMediaInfo* info, const QImage& thumbnail,
                               bool gotThumbnail, const QList<ExtraAudioInput>& extraAudio) {
    return setInputInfo(path, choiceFor(profileIndex), info, thumbnail, gotThumbnail, extraAudio);
}

QString MvVideoItem::outputName(const QString& path, const QModelIndex& profileIndex) const {
    return outputName(path, choiceFor(profileIndex));
}

MvProfileChoice MvVideoItem::choiceFor(const QModelIndex& profileIndex) const {
    return MvProfileChoice::fromCatalogue(model() ? model()->profileModel() : nullptr,
                                          profileIndex);
}

void MvVideoItem::takeProfile(const QString& path, const MvProfileChoice& profile) {
    // A missing first output skips the naming only; the input still gets its 3D defaults.
    if (MvMediaOutputItem* first = outputItem(0))
        first->setOutputNameAndProfile(profile, outputName(path, profile));
    inputItem()->applyProfile3DDefaults(profile.index(), profile.profile());
}
