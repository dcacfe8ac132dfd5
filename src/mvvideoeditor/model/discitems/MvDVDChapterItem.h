/*
 * Declares the media item for a DVD chapter, which adds its type, its DVD mark and two ways to
 * fill it from a probe.
 */
#pragma once

#include "MvMediaItem.h"

class MvProfileChoice;

// One chapter of a DVD title; its item path is "udvd:<disc>/<title>:<chapter>".
class MvDVDChapterItem : public MvMediaItem {
    Q_OBJECT

public:
    explicit MvDVDChapterItem(MvVideoModel* model, QObject* parent = nullptr);

    ItemType itemType() const override;
    bool isContainDVDItem() override;

    // See MvProbedSourceInit.
    bool initFromProbe(const QString& prefix, const QString& itemPath,
                       const QModelIndex& profileIndex, const AVFileMediaInfo* info,
                       const QImage& thumbnail, bool gotThumbnail);
    // Needs no catalogue index: the profile arrives as a choice already made. As above, the result
    // must be checked before the item is used.
    bool initFromProbe(const QString& prefix, const QString& itemPath,
                       const MvProfileChoice& profile, const AVFileMediaInfo* info,
                       const QImage& thumbnail, bool gotThumbnail);
};
