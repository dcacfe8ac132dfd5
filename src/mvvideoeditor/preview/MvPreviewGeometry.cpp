/*
 * Pure calculations for the preview, without shared state: play range, decode size, watermark
 * scaling, 3D packing and volume. Fractions are dropped throughout, not rounded.
 */
#include "MvPreviewGeometry.h"

#include "FFRecords.h"

namespace MvPreviewGeometry {

PlayRange playRange(const CIInput& input) {
    PlayRange range;
    range.maximum = static_cast<int>(input.mediaInfo.duration);
    const int start = static_cast<int>(input.trimStart);
    int length = static_cast<int>(input.trimLength);
    // Tested after truncation: a trim length of 0.4 becomes 0 and the full duration is used, while
    // 20.6 from start 10 gives the range 10 to 30.
    if (length < 1)
        length = range.maximum;
    range.usableFrom = start;
    range.usableTo = start + length;
    range.start = start;
    return range;
}

QSize frameSize(int videoWidth, int videoHeight) {
    // Example: 1923 x 1081 becomes 1920 x 1080.
    return QSize(videoWidth / 8 * 8, videoHeight / 4 * 4);
}

QRect scaleToRender(const QRect& rect, const QSize& outputFrame, const QSize& renderSize) {
    if (outputFrame.width() <= 0 || outputFrame.height() <= 0)
        return rect;
    // Integer arithmetic truncates exactly where a double ratio might land just below.
    const auto scale = [](int value, int to, int from) {
        // Multiplies in 64 bits before dividing, so the product cannot overflow an int. Example:
        // 100 of 1920 scaled to 640 gives 33.
        return static_cast<int>(static_cast<qint64>(value) * to / from);
    };
    const int w = renderSize.width(), h = renderSize.height();
    const int fw = outputFrame.width(), fh = outputFrame.height();
    return QRect(scale(rect.left(), w, fw), scale(rect.top(), h, fh), scale(rect.width(), w, fw),
                 scale(rect.height(), h, fh));
}

Packing3D packing3D(int type) {
    switch (type) {
    case 1:
        return {true, false, false};
    case 2:
        return {true, false, true};
    case 3:
        return {true, true, false};
    case 4:
        return {true, true, true};
    default:
        return {};
    }
}

int previewVolume(int sliderPercent, int recordVolume, bool soundOn) {
    if (!soundOn)
        return 0;
    // Example: a slider at 50 with a record volume of 256 gives 128.
    return static_cast<int>(static_cast<qint64>(sliderPercent) * recordVolume / 100);
}

} // namespace MvPreviewGeometry
