#pragma once

#include "common/AvInterrupt.h"
#include "common/StreamGeometry.h"

#include <QImage>
#include <QSize>

struct AVFormatContext;

namespace mvengine {

// Makes the thumbnail of an opened source: the first frame at or after 10 % of the
// duration (decoded from the keyframe before it), turned upright, scaled into the asked
// size with its display aspect kept and centred on a black canvas of exactly that size.
class ThumbnailGrabber {
public:
    // False (image null) when no frame could be decoded. Reads from fmt, so the caller's
    // interrupt deadline bounds the reads; the number of packets read is capped too.
    static bool grab(AVFormatContext* fmt, int videoStream, const StreamGeometry& geometry,
                     double durationSeconds, QSize size, AvInterrupt& interrupt, QImage& image);
};

} // namespace mvengine
