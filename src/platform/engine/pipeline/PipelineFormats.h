#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
#include <libavutil/samplefmt.h>
}

#include <string>

namespace mvengine {

// What a video source delivers to the pipeline.
struct VideoSourceFormat {
    int width = 0; // coded frame size, before rotation
    int height = 0;
    AVPixelFormat pixFmt = AV_PIX_FMT_NONE;
    AVRational timeBase{1, 25};    // time base of the frames pushed
    AVRational sampleAspect{0, 1}; // of the stored picture, 0/1 = square pixels
    AVRational frameRate{0, 1};    // 0/1 = unknown
    int rotation = 0;              // clockwise degrees the picture is to be turned: 0/90/180/270
    // The colour description the source states (unspecified when it says nothing).
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVChromaLocation chromaLocation = AVCHROMA_LOC_UNSPECIFIED; // where chroma samples sit
};

// What the video pipeline must produce: the 2D output frame (each eye of a 3D output).
struct VideoTargetFormat {
    int width = 0;
    int height = 0;
    AVPixelFormat pixFmt = AV_PIX_FMT_YUV420P;
    AVRational frameRate{25, 1};
    AVRational sampleAspect{1, 1};
    // The colour description the encoder writes into the stream.
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
};

struct AudioSourceFormat {
    int sampleRate = 0;
    AVSampleFormat sampleFmt = AV_SAMPLE_FMT_NONE;
    std::string channelLayout; // libavutil description, e.g. "stereo"
    AVRational timeBase{1, 48000};
};

struct AudioTargetFormat {
    int sampleRate = 48000;
    AVSampleFormat sampleFmt = AV_SAMPLE_FMT_FLTP;
    std::string channelLayout = "stereo";
};

// The part of a source that is converted, in seconds of the source file's own timeline
// (0 = the first frame of the file).
struct SourceSpan {
    double start = 0.0;
    double length = 0.0; // 0 = to the end
};

// Text subtitles rendered into the picture.
struct SubtitleBurnIn {
    std::string file; // the file holding the subtitle stream
    int index = -1;   // index among the file's subtitle streams, -1 = none
};

} // namespace mvengine
