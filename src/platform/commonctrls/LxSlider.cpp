#include "LxSlider.h"

#include "SliderGeometry.h"

#include <QMouseEvent>
#include <QStyleOptionSlider>

LxSlider::LxSlider(QWidget* parent)
    : QSlider(parent) {}

LxSlider::LxSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent) {}

LxSlider::~LxSlider() = default;

void LxSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QPoint pos = event->position().toPoint();
        if (!lxslider::handleRect(this, option).contains(pos)) {
            // Jump under the mouse first; the base class then finds the handle there and
            // starts dragging it.
            setSliderPosition(lxslider::valueAt(this, option, pos));
            if (!hasTracking())
                triggerAction(SliderMove);
        }
    }
    QSlider::mousePressEvent(event);
}
