#pragma once

#include "FFRecords.h"

extern "C" {
#include <libavutil/rational.h>
}

namespace mvengine {

// Zoom modes of CIInput::zoomMode.
enum ZoomMode { ZoomFull = 0, ZoomLetterbox = 1, ZoomPanScan = 4, ZoomMedium = 5 };

// Where a (cropped) picture lands in the output frame: scaled to scaledWidth x scaledHeight,
// the part at (cropX, cropY) of cropWidth x cropHeight kept, placed at (padX, padY) of the
// frame. Full stretches; letterbox fits inside with bars; pan and scan fills and cuts the
// overhang; medium takes the size half way between the two.
struct ZoomPlacement {
    int scaledWidth = 0;
    int scaledHeight = 0;
    int cropX = 0;
    int cropY = 0;
    int cropWidth = 0;
    int cropHeight = 0;
    int padX = 0;
    int padY = 0;
};

// srcSampleAspect / frameSampleAspect of 0/x mean square pixels.
ZoomPlacement computeZoom(int zoomMode, int srcWidth, int srcHeight, AVRational srcSampleAspect,
                          int frameWidth, int frameHeight, AVRational frameSampleAspect);

// The crop rectangle of input clamped into a picture of width x height; the whole picture
// when the rectangle is empty or lies outside.
CICrop clampCrop(const CICrop& crop, int width, int height);

// Sample aspect that gives a width x height frame the display aspect num:den; 1/1 when the
// aspect is not given.
AVRational sampleAspectForDisplay(int width, int height, int num, int den);

// The encoded frame of a 3D output type for a 2D frame of width x height: side by side full
// doubles the width, top and bottom full doubles the height, the others keep the size.
void video3DFrameSize(int type, int width, int height, int* outWidth, int* outHeight);

// True for the 3D output types the engine makes (1 … 4, 10 … 19).
bool isVideo3DType(int type);

} // namespace mvengine
