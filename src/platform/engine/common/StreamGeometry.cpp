/*
 * Works out how a video stream should be shown. The display matrix gives the rotation; a quarter
 * turn then swaps the sides and inverts the sample aspect ratio, and both together give the
 * display aspect ratio.
 */
#include "common/StreamGeometry.h"

extern "C" {
#include <libavutil/display.h>
}

#include <climits>
#include <cmath>

namespace mvengine {

namespace {

int rotationOf(AVStream* stream) {
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    // av_display_rotation_get gives the counter-clockwise angle of the matrix; turning the
    // stored picture by its negative shows it upright.
    const double ccw = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(ccw))
        return 0;
    // A matrix angle of 90 gives -90 here and 270 after the wrap below.
    int clockwise = static_cast<int>(std::lround(-ccw)) % 360;
    if (clockwise < 0)
        clockwise += 360;
    // Snap to quarter turns; other angles are shown unrotated.
    const int quarter = ((clockwise + 45) / 90) * 90 % 360;
    // 269 snaps to 270, being one degree off; 100 is ten degrees from 90 and gives 0.
    return std::abs(clockwise - quarter) <= 2 || std::abs(clockwise - quarter) >= 358 ? quarter : 0;
}

} // namespace

StreamGeometry StreamGeometry::of(AVFormatContext* fmt, AVStream* stream) {
    StreamGeometry g;
    if (!stream || !stream->codecpar)
        return g;
    g.codedWidth = stream->codecpar->width;
    g.codedHeight = stream->codecpar->height;
    g.rotation = rotationOf(stream);
    const bool quarterTurn = g.rotation == 90 || g.rotation == 270;
    g.displayWidth = quarterTurn ? g.codedHeight : g.codedWidth;
    g.displayHeight = quarterTurn ? g.codedWidth : g.codedHeight;

    AVRational sar = av_guess_sample_aspect_ratio(fmt, stream, nullptr);
    if (sar.num > 0 && sar.den > 0) {
        // Turning a sample swaps its sides, so 4:3 becomes 3:4.
        if (quarterTurn)
            sar = AVRational{sar.den, sar.num};
        av_reduce(&g.sar.num, &g.sar.den, sar.num, sar.den, INT_MAX);
        if (g.displayWidth > 0 && g.displayHeight > 0) {
            // 720x576 with 16:15 samples gives 11520:8640, reduced to 4:3. The 64-bit products
            // avoid int overflow.
            av_reduce(&g.dar.num, &g.dar.den, static_cast<int64_t>(g.displayWidth) * g.sar.num,
                      static_cast<int64_t>(g.displayHeight) * g.sar.den, 1024 * 1024);
        }
    }
    return g;
}

} // namespace mvengine
