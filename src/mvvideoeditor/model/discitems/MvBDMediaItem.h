#pragma once

#include "MvMediaItem.h"

class MvProfileChoice;

// One Blu-ray source: a playlist ("ubd:<disc>/<number>") or a stream file
// ("ubf:<disc>/<name>"). Its audio and subtitle tables are filled by the Blu-ray loader.
class MvBDMediaItem : public MvMediaItem {
    Q_OBJECT

public:
    explicit MvBDMediaItem(MvVideoModel* model, QObject* parent = nullptr);

    ItemType itemType() const override;
    bool isContainBDItem() override;

    // See MvProbedSourceInit.
    bool initFromProbe(const QString& prefix, const QString& itemPath,
                       const QModelIndex& profileIndex, const AVFileMediaInfo* info,
                       const QImage& thumbnail, bool gotThumbnail);
    bool initFromProbe(const QString& prefix, const QString& itemPath,
                       const MvProfileChoice& profile, const AVFileMediaInfo* info,
                       const QImage& thumbnail, bool gotThumbnail);
};
