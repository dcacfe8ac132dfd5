#pragma once

#include "FFRecords.h"
#include "pipeline/FilterGraphDesc.h"
#include "pipeline/PipelineFormats.h"

namespace mvengine {

// Everything beside the CIInput that shapes the video pipeline.
struct VideoPipelineOptions {
    SourceSpan span;
    // Size of the prepared watermark picture (a "bgra" frame pushed into the graph's picture
    // node), 0 x 0 = no watermark.
    int watermarkWidth = 0;
    int watermarkHeight = 0;
    SubtitleBurnIn subtitles;
    // No source frames: a black picture of span.length seconds is generated instead (a
    // source without video inside a merge whose output has video).
    bool generated = false;
    // The encoded frame, when it differs from what this source's 3D packing gives (a merge
    // of sources with different packings); 0 = as the packing gives.
    int encodedWidth = 0;
    int encodedHeight = 0;
};

// Builds the video filter graph that turns the frames of one source into output frames:
// trim, deinterlace, rotation, crop, frame rate, brightness/contrast/hue/saturation, the
// zoom mode into the output frame, subtitles, the picture watermark, 3D packing, and the
// output pixel format. Steps that would not change the picture are left out, so a source
// that already matches the output passes through without a copy or conversion.
// Shared by the conversion and preview sessions.
FilterGraphDesc buildVideoPipeline(const CIInput& input, const VideoSourceFormat& source,
                                   const VideoTargetFormat& target,
                                   const VideoPipelineOptions& options);

// Displayed size of a source: the coded size turned by its rotation.
void displayedSize(const VideoSourceFormat& source, int* width, int* height);

// The part of a source a CIInput converts: from timeOffset + trimStart, trimLength seconds
// long; a trimLength of 0 means the whole source (to the end of the file, or for a
// source that starts inside its file, mediaInfo.duration minus trimStart).
SourceSpan sourceSpanOf(const CIInput& input);

// stereo3d output name of an anaglyph type 10 … 19, empty for others.
const char* anaglyphMode(int type);

} // namespace mvengine
