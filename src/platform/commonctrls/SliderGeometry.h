#pragma once

#include <QPoint>
#include <QRect>

class QSlider;
class QStyleOptionSlider;

// Where values lie on a QSlider as its style draws it, for the sliders that paint extra
// marks or jump to a clicked position. `option` is the slider's own style option
// (QSlider::initStyleOption).
namespace lxslider {

// The value under a widget position (bounded to the slider's range).
int valueAt(const QSlider* slider, const QStyleOptionSlider& option, const QPoint& pos);
// The widget coordinate (x for horizontal, y for vertical) of the handle's centre at value.
int centreOf(const QSlider* slider, const QStyleOptionSlider& option, int value);
QRect handleRect(const QSlider* slider, const QStyleOptionSlider& option);
QRect grooveRect(const QSlider* slider, const QStyleOptionSlider& option);

} // namespace lxslider
