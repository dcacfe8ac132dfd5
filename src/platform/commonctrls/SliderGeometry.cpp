/*
 * Converts between slider values and widget coordinates, using the groove and handle rectangles
 * reported by the slider's style. Both directions share axisOf, which reduces the geometry to one
 * axis, so a position computed for a value and a value read from a position agree up to rounding.
 */
#include "SliderGeometry.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

struct Axis {
    int start = 0;
    int span = 1;
    int handleLength = 0;
};

Axis axisOf(const QSlider* slider, const QStyleOptionSlider& option) {
    const QRect groove = lxslider::grooveRect(slider, option);
    const QRect handle = lxslider::handleRect(slider, option);
    const bool horizontal = slider->orientation() == Qt::Horizontal;
    Axis axis;
    axis.handleLength = horizontal ? handle.width() : handle.height();
    axis.start = horizontal ? groove.left() : groove.top();
    // The handle's leading edge travels the groove less the handle's own length. The minimum of 1
    // keeps a groove shorter than its handle from giving a zero or negative span.
    axis.span = qMax(1, (horizontal ? groove.width() : groove.height()) - axis.handleLength);
    return axis;
}

} // namespace

namespace lxslider {

QRect handleRect(const QSlider* slider, const QStyleOptionSlider& option) {
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                           slider);
}

QRect grooveRect(const QSlider* slider, const QStyleOptionSlider& option) {
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove,
                                           slider);
}

int valueAt(const QSlider* slider, const QStyleOptionSlider& option, const QPoint& pos) {
    const Axis axis = axisOf(slider, option);
    // Half a handle is taken off so that the handle's centre lands on the position. With a groove
    // from 0 to 100 and a handle of 10, x = 50 gives 45 of a span of 90, the middle value.
    const int at = (slider->orientation() == Qt::Horizontal ? pos.x() : pos.y()) - axis.start -
                   axis.handleLength / 2;
    return QStyle::sliderValueFromPosition(slider->minimum(), slider->maximum(), at, axis.span,
                                           option.upsideDown);
}

int centreOf(const QSlider* slider, const QStyleOptionSlider& option, int value) {
    const Axis axis = axisOf(slider, option);
    return axis.start + axis.handleLength / 2 +
           QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, axis.span,
                                           option.upsideDown);
}

} // namespace lxslider
