/*
 * Turns picture sizes and aspects into the whole-number geometry that the video pipeline hands to
 * its scale, crop and pad filters. computeZoom works in doubles first, then rounds the scaled
 * size, and takes the crop and pad from the rounded values so that the three steps fit together.
 * The functions share no state, and bad sizes give a usable default instead of an error.
 */
#include "pipeline/FrameGeometry.h"

#include <algorithm>
#include <cmath>

namespace mvengine {

namespace {

double aspectValue(AVRational r) {
    return (r.num > 0 && r.den > 0) ? av_q2d(r) : 1.0;
}

// Rounds a derived picture size to an even count of at least 2 (chroma planes of the usual
// 4:2:0 formats need it), keeping exact frame sizes untouched.
int evenSize(double value, int frameSize) {
    // With a frame width of 1280, 1279.6 rounds to 1280 and stays, while 817.2 becomes 816. An odd
    // frame size survives when it is hit exactly, so no needless bar or cut appears.
    const int rounded = static_cast<int>(std::lround(value));
    if (rounded == frameSize)
        return frameSize;
    return std::max(2, rounded & ~1);
}

} // namespace

ZoomPlacement computeZoom(int zoomMode, int srcWidth, int srcHeight, AVRational srcSampleAspect,
                          int frameWidth, int frameHeight, AVRational frameSampleAspect) {
    ZoomPlacement p;
    p.scaledWidth = frameWidth;
    p.scaledHeight = frameHeight;
    p.cropWidth = frameWidth;
    p.cropHeight = frameHeight;
    // Besides the stretch mode this catches sizes of zero or less, which would divide by zero
    // below.
    if (srcWidth <= 0 || srcHeight <= 0 || frameWidth <= 0 || frameHeight <= 0 ||
        zoomMode == ZoomFull)
        return p;

    // Width : height of the content counted in output pixels.
    const double contentAspect =
        srcWidth * aspectValue(srcSampleAspect) / srcHeight / aspectValue(frameSampleAspect);
    // Example: 1920x1080 square pixels into 1280x1024 is wider than the frame, so fit is 1280x720
    // and fill about 1820x1024. Medium then gives 1550x872, cut to 1280 wide with cropX 134 and
    // padY 76.
    const double frameAspect = static_cast<double>(frameWidth) / frameHeight;
    const bool wider = contentAspect > frameAspect;

    const double fitW = wider ? frameWidth : frameHeight * contentAspect;
    const double fitH = wider ? frameWidth / contentAspect : frameHeight;
    const double fillW = wider ? frameHeight * contentAspect : frameWidth;
    const double fillH = wider ? frameHeight : frameWidth / contentAspect;

    double w = fitW;
    double h = fitH;
    if (zoomMode == ZoomPanScan) {
        w = fillW;
        h = fillH;
    } else if (zoomMode == ZoomMedium) {
        w = (fitW + fillW) / 2.0;
        h = (fitH + fillH) / 2.0;
    }
    p.scaledWidth = evenSize(w, frameWidth);
    p.scaledHeight = evenSize(h, frameHeight);
    p.cropWidth = std::min(p.scaledWidth, frameWidth);
    p.cropHeight = std::min(p.scaledHeight, frameHeight);
    // Offsets are even so that a cut or bar starts on a whole chroma sample in 4:2:0.
    p.cropX = ((p.scaledWidth - p.cropWidth) / 2) & ~1;
    p.cropY = ((p.scaledHeight - p.cropHeight) / 2) & ~1;
    p.padX = ((frameWidth - p.cropWidth) / 2) & ~1;
    p.padY = ((frameHeight - p.cropHeight) / 2) & ~1;
    return p;
}

CICrop clampCrop(const CICrop& crop, int width, int height) {
    CICrop whole{0, 0, width, height};
    if (crop.width <= 0 || crop.height <= 0 || width <= 0 || height <= 0)
        return whole;
    const int left = std::clamp(crop.left, 0, width - 1);
    const int top = std::clamp(crop.top, 0, height - 1);
    // The far edges in 64 bits: an edge near the largest int plus a size must not wrap.
    const int right = int(std::clamp<int64_t>(int64_t(crop.left) + crop.width, left + 1, width));
    const int bottom = int(std::clamp<int64_t>(int64_t(crop.top) + crop.height, top + 1, height));
    // A rectangle wholly outside is clamped to a sliver one pixel wide or high and ends here too.
    if (right - left < 2 || bottom - top < 2)
        return whole;
    return CICrop{left, top, right - left, bottom - top};
}

AVRational sampleAspectForDisplay(int width, int height, int num, int den) {
    if (num <= 0 || den <= 0 || width <= 0 || height <= 0)
        return AVRational{1, 1};
    int outNum = 0;
    int outDen = 0;
    // 16:9 on 720x576 gives 9216:6480, reduced to 64:45.
    av_reduce(&outNum, &outDen, static_cast<int64_t>(num) * height,
              static_cast<int64_t>(den) * width, 1 << 30);
    return AVRational{outNum, outDen};
}

void video3DFrameSize(int type, int width, int height, int* outWidth, int* outHeight) {
    *outWidth = width;
    *outHeight = height;
    if (type == 1)
        *outWidth = width * 2;
    else if (type == 3)
        *outHeight = height * 2;
}

bool isVideo3DType(int type) {
    return (type >= 1 && type <= 4) || (type >= 10 && type <= 19);
}

} // namespace mvengine
