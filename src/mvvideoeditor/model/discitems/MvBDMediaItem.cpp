/*
 * A media item for one Blu-ray source, which differs from its base in the type it reports and in
 * being filled from a finished probe through MvProbedSourceInit.
 */
#include "MvBDMediaItem.h"

#include "MvProbedSourceInit.h"

MvBDMediaItem::MvBDMediaItem(MvVideoModel* model, QObject* parent)
    : MvMediaItem(model, parent) {}

MvVideoModelItem::ItemType MvBDMediaItem::itemType() const {
    return Type_BDMediaItem;
}

bool MvBDMediaItem::isContainBDItem() {
    return true;
}

// Takes the profile as a catalogue index; the overload below takes a profile choice that is
// already made. Both return the helper's result unchanged, so callers must check it.
bool MvBDMediaItem::initFromProbe(const QString& prefix, const QString& itemPath,
                                  const QModelIndex& profileIndex, const AVFileMediaInfo* info,
                                  const QImage& thumbnail, bool gotThumbnail) {
    return MvProbedSourceInit::initFromProbe(this, prefix, itemPath, profileIndex, info, thumbnail,
                                             gotThumbnail);
}

bool MvBDMediaItem::initFromProbe(const QString& prefix, const QString& itemPath,
                                  const MvProfileChoice& profile, const AVFileMediaInfo* info,
                                  const QImage& thumbnail, bool gotThumbnail) {
    return MvProbedSourceInit::initFromProbe(this, prefix, itemPath, profile, info, thumbnail,
                                             gotThumbnail);
}
