#pragma once

#include "MvMediaItem.h"

class MvProfileChoice;
struct AVFileMediaInfo;

// One track of a CUE sheet. Its input points at the audio file and selects the track's part
// of it through the time offset and the trim length.
class MvCUEMediaItem : public MvMediaItem {
    Q_OBJECT

public:
    explicit MvCUEMediaItem(MvVideoModel* model, QObject* parent = nullptr);

    ItemType itemType() const override;
    // "File Name" has the track's name as tool tip; everything else as a media item.
    QVariant data(const QString& key, int role) override;

    // Names the track `title` and takes the probe of its audio file `path` (whose duration is
    // already the track's length); the first output is named `title`, or the audio file's base
    // name when the sheet gives no title. False when the path does not fit the input record.
    bool initFromCueTrack(const QString& title, const QString& path, const MvProfileChoice& profile,
                          const AVFileMediaInfo* info, const QImage& thumbnail, bool gotThumbnail);
    // The same on the GUI thread with a profile of the model's catalogue.
    bool initFromCueTrack(const QString& title, const QString& path,
                          const QModelIndex& profileIndex, const AVFileMediaInfo* info,
                          const QImage& thumbnail, bool gotThumbnail);
};
