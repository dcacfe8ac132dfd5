#pragma once

#include "common/AvPtr.h"

#include <QString>

#include <functional>

namespace mvengine {

// One part of a task converted on its own, for an output made of parts: the picture of a
// stretch of the source, or the whole sound. Its encoders are those of the whole output,
// but the packets go to `sink` instead of a file.
struct ConvertPart {
    bool video = true;
    bool audio = true;
    // Source pictures (video stream time base, counted from the file's start) shown before
    // fromPts are left out; the picture shown at toPts ends the part, which then lasts
    // exactly up to toPts. AV_NOPTS_VALUE: from the start, to the end.
    int64_t fromPts = AV_NOPTS_VALUE;
    int64_t toPts = AV_NOPTS_VALUE;
    double seekSeconds = 0.0; // where reading starts (a key frame at or before fromPts)
    // A part after the first ends at its toPts alone: the item's trim length counts from the
    // item's first picture, which this part does not see.
    bool endsAtToPts = false;

    // Every encoded packet with the time base of its encoder; false stops with error set.
    std::function<bool(AVMediaType type, AVPacket* packet, AVRational timeBase, QString* error)>
        sink;

    // Filled when the encoders are open: their stream parameters and time bases.
    AVCodecParameters* videoParameters = nullptr; // owned by the caller
    AVCodecParameters* audioParameters = nullptr;
    AVRational videoTimeBase{0, 1};
    AVRational audioTimeBase{0, 1};
};

} // namespace mvengine
