/*
 * Decides what happens to a crop value typed by the user, and converts crop and watermark records
 * to rectangles. The functions for the four spin boxes pick the numbers of their axis and pass
 * them to positionEdited() or sizeEdited(), which compare the value with the record first and with
 * the picture's limits after that. No state is kept between calls.
 */
#include "MvCropEditRules.h"

#include <algorithm>

namespace MvCropEditRules {

namespace {

MvCropStep step(MvCropStep::Kind kind, int value = 0) {
    MvCropStep result;
    result.kind = kind;
    result.value = value;
    return result;
}

// Left and top: the rectangle keeps its size, so the edge may move no further than the
// picture minus that size.
MvCropStep positionEdited(int value, int current, int size, int sourceSize) {
    if (value == current)
        return step(MvCropStep::Ignore);
    // In a source 1920 wide with a crop 640 wide, typing 1400 gives 2040 > 1920, so the spin box
    // is set to 1280; the run with 1280 then passes.
    if (value + size > sourceSize)
        return step(MvCropStep::SetSpin, std::max(0, sourceSize - size));
    if (value < 0)
        return step(MvCropStep::SetSpin, 0);
    return step(MvCropStep::AskViewer, value);
}

MvCropStep sizeEdited(int value, int current, int position, int sourceSize, int smallest) {
    if (value == current)
        return step(MvCropStep::Ignore);
    if (value < smallest)
        return step(MvCropStep::SetSpin, smallest);
    // Here the position stays and the size gives way: at left 1800 in a 1920 source, a width of
    // 200 becomes 120.
    if (position + value > sourceSize)
        return step(MvCropStep::SetSpin, std::max(smallest, sourceSize - position));
    return step(MvCropStep::AskViewer, value);
}

} // namespace

MvCropStep leftEdited(int value, const CICrop& crop, const QSize& source) {
    return positionEdited(value, crop.left, crop.width, source.width());
}

MvCropStep topEdited(int value, const CICrop& crop, const QSize& source) {
    return positionEdited(value, crop.top, crop.height, source.height());
}

MvCropStep widthEdited(int value, const CICrop& crop, const QSize& source, const QSize& smallest) {
    return sizeEdited(value, crop.width, crop.left, source.width(), smallest.width());
}

MvCropStep heightEdited(int value, const CICrop& crop, const QSize& source, const QSize& smallest) {
    return sizeEdited(value, crop.height, crop.top, source.height(), smallest.height());
}

QRect cropRect(const CICrop& crop) {
    return QRect(QPoint(crop.left, crop.top),
                 QPoint(crop.left + crop.width - 1, crop.top + crop.height - 1));
}

void setCropFromRect(CICrop& crop, const QRect& rect) {
    crop.left = rect.left();
    crop.top = rect.top();
    // QRect's right() is the last column inside the rectangle, hence the + 1: left 10 and right
    // 109 make a width of 100.
    crop.width = rect.right() - rect.left() + 1;
    crop.height = rect.bottom() - rect.top() + 1;
}

CICrop clampedCrop(const CICrop& crop, const QSize& source, const QSize& smallest) {
    CICrop result = crop;
    if (source.width() <= 0 || source.height() <= 0)
        return result;
    // std::clamp needs a lower bound no greater than the upper one, so a source narrower than
    // `smallest` lowers the minimum to its own width.
    const int minWidth = std::min(smallest.width(), source.width());
    const int minHeight = std::min(smallest.height(), source.height());
    result.width = std::clamp(result.width, minWidth, source.width());
    result.height = std::clamp(result.height, minHeight, source.height());
    // The position is clamped after the size, because the room left for it depends on the final
    // size: left 90 with width 50 in a source of 100 becomes 50.
    result.left = std::clamp(result.left, 0, source.width() - result.width);
    result.top = std::clamp(result.top, 0, source.height() - result.height);
    return result;
}

bool watermarkLeftFits(int value, const AVWaterMark& mark, const QSize& output) {
    return value >= 0 && value + mark.width <= output.width();
}

bool watermarkTopFits(int value, const AVWaterMark& mark, const QSize& output) {
    return value >= 0 && value + mark.height <= output.height();
}

bool watermarkWidthFits(int value, const AVWaterMark& mark, const QSize& output) {
    return value >= 0 && mark.left + value <= output.width();
}

bool watermarkHeightFits(int value, const AVWaterMark& mark, const QSize& output) {
    return value >= 0 && mark.top + value <= output.height();
}

QRect watermarkRect(const AVWaterMark& mark) {
    return QRect(QPoint(mark.left, mark.top),
                 QPoint(mark.left + mark.width - 1, mark.top + mark.height - 1));
}

} // namespace MvCropEditRules
