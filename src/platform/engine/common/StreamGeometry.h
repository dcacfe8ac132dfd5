#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

namespace mvengine {

// How a video stream is meant to be shown.
struct StreamGeometry {
    int codedWidth = 0; // as stored
    int codedHeight = 0;
    int rotation = 0;     // clockwise degrees to turn the stored picture: 0, 90, 180, 270
    int displayWidth = 0; // stored size with the rotation applied
    int displayHeight = 0;
    AVRational sar{0, 1}; // sample aspect ratio of the displayed picture, 0/1 = unknown
    AVRational dar{0, 0}; // display aspect ratio of the displayed picture, 0/0 = unknown

    static StreamGeometry of(AVFormatContext* fmt, AVStream* stream);
};

} // namespace mvengine
