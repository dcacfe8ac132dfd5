#pragma once

#include "common/AvPtr.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace mvengine {

// Burns a picture subtitle stream (DVD sub-pictures, Blu-ray PGS, DVB) into the decoded
// video frames: its packets are decoded as they are demuxed, and every frame shown while a
// subtitle is on screen gets that subtitle blended in, scaled from the subtitle's canvas to
// the frame. Frames in 8-bit planar YUV formats only; others pass unchanged (logged once).
class BitmapSubtitleBurner {
public:
    // Opens the decoder of st; false when it cannot start. videoWidth and videoHeight size
    // the canvas when the stream names none.
    bool open(AVStream* st, int videoWidth, int videoHeight);
    int streamIndex() const { return m_stream ? m_stream->index : -1; }

    // Decodes one packet of the stream; origin is the file's start in the stream's time
    // base, so that times count from the start of the file.
    void decode(AVPacket* packet, int64_t origin);
    // Blends the subtitles shown at seconds into frame (made writable first). False when
    // memory runs out.
    bool burnInto(AVFrame* frame, double seconds);
    // Forgets the subtitles decoded so far (after a seek).
    void clear() { m_shown.clear(); }

private:
    struct Shown {
        double start = 0.0;
        double end = 0.0;
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<uint8_t> yuva; // 4 bytes a pixel: Y, U, V, alpha
    };
    void blend(AVFrame* frame, const Shown& s) const;

    AVStream* m_stream = nullptr;
    AvCodecContextPtr m_decoder;
    int m_canvasWidth = 0;
    int m_canvasHeight = 0;
    std::vector<Shown> m_shown;
    bool m_formatLogged = false;
};

} // namespace mvengine
