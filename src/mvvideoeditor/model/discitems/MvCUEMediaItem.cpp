/*
 * Turns one CUE track into a media item: the probe goes into the input item, then the first output
 * gets its profile and base name, and last the input receives the profile's 3D defaults.
 */
#include "MvCUEMediaItem.h"

#include "MvMediaInputItem.h"
#include "MvMediaOutputItem.h"
#include "MvProfileChoice.h"
#include "MvVideoModel.h"

#include <QFileInfo>

MvCUEMediaItem::MvCUEMediaItem(MvVideoModel* model, QObject* parent)
    : MvMediaItem(model, parent) {}

MvVideoModelItem::ItemType MvCUEMediaItem::itemType() const {
    return Type_CUEMediaItem;
}

QVariant MvCUEMediaItem::data(const QString& key, int role) {
    if (key == QLatin1String(mvvideo_column_name)) {
        if (role == Qt::ToolTipRole)
            return name();
        if (role == Qt::CheckStateRole)
            return static_cast<int>(checkState());
    }
    return MvMediaItem::data(key, role);
}

bool MvCUEMediaItem::initFromCueTrack(const QString& title, const QString& path,
                                      const QModelIndex& profileIndex, const AVFileMediaInfo* info,
                                      const QImage& thumbnail, bool gotThumbnail) {
    // Resolves the index into a profile choice first, so both overloads share one path. Without a
    // model the catalogue is null.
    const MvProfileChoice profile =
        MvProfileChoice::fromCatalogue(model() ? model()->profileModel() : nullptr, profileIndex);
    return initFromCueTrack(title, path, profile, info, thumbnail, gotThumbnail);
}

bool MvCUEMediaItem::initFromCueTrack(const QString& title, const QString& path,
                                      const MvProfileChoice& profile, const AVFileMediaInfo* info,
                                      const QImage& thumbnail, bool gotThumbnail) {
    // Set before the input can fail, so the item keeps the title even when false is returned.
    setName(title);
    MvMediaInputItem* input = inputItem();
    if (!input->setInputInfo(path, info, thumbnail, gotThumbnail))
        return false;
    // A title that leaves nothing once the characters file names cannot hold are dropped would
    // name the output ".mp3": the audio file's name serves instead.
    const bool titleUsable =
        !MvMediaOutputItem::removeForbiddenCharacters(title).trimmed().isEmpty();
    // Three cases: an empty title takes the input's name, a usable title is taken as it is, and a
    // title made only of forbidden characters with the path "album.one.flac" gives "album.one".
    const QString base = title.isEmpty() ? input->name()
                         : titleUsable   ? title
                                         : QFileInfo(path).completeBaseName();
    if (MvMediaOutputItem* first = outputItem(0))
        first->setOutputNameAndProfile(profile, base);
    input->applyProfile3DDefaults(profile.index(), profile.profile());
    return true;
}
