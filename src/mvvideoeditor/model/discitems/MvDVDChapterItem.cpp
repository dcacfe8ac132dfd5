/*
 * A media item for one DVD chapter, marked as DVD content and filled from a finished probe through
 * MvProbedSourceInit.
 */
#include "MvDVDChapterItem.h"

#include "MvProbedSourceInit.h"

MvDVDChapterItem::MvDVDChapterItem(MvVideoModel* model, QObject* parent)
    : MvMediaItem(model, parent) {}

MvVideoModelItem::ItemType MvDVDChapterItem::itemType() const {
    return Type_DVDChapter;
}

bool MvDVDChapterItem::isContainDVDItem() {
    return true;
}

// For callers that hold a catalogue index; the other overload is for a profile choice already
// made. The two differ only in that argument, so a change to one usually belongs in both. The
// result is the helper's own.
bool MvDVDChapterItem::initFromProbe(const QString& prefix, const QString& itemPath,
                                     const QModelIndex& profileIndex, const AVFileMediaInfo* info,
                                     const QImage& thumbnail, bool gotThumbnail) {
    return MvProbedSourceInit::initFromProbe(this, prefix, itemPath, profileIndex, info, thumbnail,
                                             gotThumbnail);
}

bool MvDVDChapterItem::initFromProbe(const QString& prefix, const QString& itemPath,
                                     const MvProfileChoice& profile, const AVFileMediaInfo* info,
                                     const QImage& thumbnail, bool gotThumbnail) {
    return MvProbedSourceInit::initFromProbe(this, prefix, itemPath, profile, info, thumbnail,
                                             gotThumbnail);
}
