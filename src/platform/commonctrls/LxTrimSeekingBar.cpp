/*
 * A self-drawn seeking bar with a play position and two trim markers on one integer range. Mouse
 * handlers pick a part with partAt, turn x into a value with valueAt and pass it to the userMove
 * methods, which clamp, store and signal; painting goes the other way through xOf. The trim
 * setters called from code repaint without a signal, while a change of the position is signalled
 * whoever made it. The markers stay at least the minimum distance apart as long as the range has
 * room for it.
 */
#include "LxTrimSeekingBar.h"

#include "LxResourceMgr.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Metrics at zoom 1; scaled by the zoom factor.
constexpr int kMargin = 8;       // room left and right for the handles
constexpr int kGrooveHeight = 6; // the groove
constexpr int kKnobRadius = 6;   // the position knob
constexpr int kMarkerHeight = 8; // the trim markers below the groove
constexpr int kGrab = 6;         // how far from a handle a press still takes it

int scaled(int value) {
    // Truncated to whole pixels, but at least 1 so that no part vanishes at a small zoom: 6 at
    // zoom 1.5 gives 9.
    return qMax(1, int(value * LxResourceMgr::instance()->getZoomDPI()));
}

} // namespace

LxTrimSeekingBar::LxTrimSeekingBar(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // on hover.
    setMouseTracking(true);
}

LxTrimSeekingBar::~LxTrimSeekingBar() = default;

void LxTrimSeekingBar::setRange(int min, int max) {
    // A reversed range collapses to the single value min.
    if (max < min)
        max = min;
    m_min = min;
    m_max = max;
    m_start = qBound(m_min, m_start, m_max);
    m_end = qBound(m_min, m_end, m_max);
    // Restores the minimum distance by moving the end first, then the start if the end hits the
    // maximum. In 0 to 100 with distance 10, markers at 95 and 98 become 90 and 100. A range
    // shorter than the distance leaves the markers on its two ends.
    if (m_end - m_start < m_minDistance) {
        m_end = qMin(m_max, m_start + m_minDistance);
        m_start = qMax(m_min, m_end - m_minDistance);
    }
    const int value = qBound(m_min, m_value, m_max);
    update();
    // Emitted last, so a listener that reads the bar back finds range, markers and value already
    // in agreement.
    if (value != m_value) {
        m_value = value;
        emit valueChanged(m_value);
    }
}

int LxTrimSeekingBar::minimum() const {
    return m_min;
}

int LxTrimSeekingBar::maximum() const {
    return m_max;
}

void LxTrimSeekingBar::setTrimStartEnd(int start, int end, int minDistance) {
    // At least 1, so the two markers cannot share a value unless the range itself is empty.
    m_minDistance = qMax(1, minDistance);
    m_start = qBound(m_min, start, m_max);
    m_end = qBound(m_min, end, m_max);
    if (m_end - m_start < m_minDistance) {
        m_end = qMin(m_max, m_start + m_minDistance);
        m_start = qMax(m_min, m_end - m_minDistance);
    }
    update();
}

int LxTrimSeekingBar::trimStart() const {
    return m_start;
}

int LxTrimSeekingBar::trimEnd() const {
    return m_end;
}

int LxTrimSeekingBar::value() const {
    return m_value;
}

int LxTrimSeekingBar::pageStep() const {
    // A tenth of the range, but at least 1 so that the page keys still move on a short range.
    return qMax(1, (m_max - m_min) / 10);
}

bool LxTrimSeekingBar::isSliderDown() const {
    return m_drag == PartPosition;
}

void LxTrimSeekingBar::setValue(int value) {
    value = qBound(m_min, value, m_max);
    // Stopping on an unchanged value also ends the loop when this bar and another control are
    // connected to each other.
    if (value == m_value)
        return;
    m_value = value;
    update();
    emit valueChanged(m_value);
}

void LxTrimSeekingBar::onTrimStartChanged(int start) {
    // The start may go no closer to the end than the minimum distance: with the end at 50 and
    // distance 10 it stops at 40. The inner qMax keeps the upper limit from dropping below m_min
    // when the range is too short.
    start = qBound(m_min, start, qMax(m_min, m_end - m_minDistance));
    if (start == m_start)
        return;
    m_start = start;
    update();
}

void LxTrimSeekingBar::onTrimEndChanged(int end) {
    // Mirrors the start: the lowest end is the start plus the distance, cut to the maximum when
    // there is no room for it.
    end = qBound(qMin(m_max, m_start + m_minDistance), end, m_max);
    if (end == m_end)
        return;
    m_end = end;
    update();
}

void LxTrimSeekingBar::onTrimLengthChanged(int length) {
    // A length is applied as an end, so it gets the same limits: start 20, length 5 and distance
    // 10 put the end at 30 if the range reaches that far.
    onTrimEndChanged(m_start + length);
}

QSize LxTrimSeekingBar::sizeHint() const {
    return QSize(scaled(200), minimumSizeHint().height());
}

QSize LxTrimSeekingBar::minimumSizeHint() const {
    // The height holds the knob's diameter, the markers and 4 spare: 12 + 8 + 4 = 24 at zoom 1.
    return QSize(scaled(4 * kMargin), scaled(2 * kKnobRadius + kMarkerHeight + 4));
}

QRect LxTrimSeekingBar::grooveRect() const {
    const int margin = scaled(kMargin);
    const int height = scaled(kGrooveHeight);
    const int centre = scaled(kKnobRadius) + 2;
    // Centred on the knob rather than on the widget, leaving room above for the knob and below for
    // the markers. The width stays at least 1 on a very narrow widget.
    return QRect(margin, centre - height / 2, qMax(1, width() - 2 * margin), height);
}

int LxTrimSeekingBar::xOf(int value) const {
    const QRect groove = grooveRect();
    if (m_max <= m_min)
        return groove.left();
    const double at = double(value - m_min) / double(m_max - m_min);
    // Scaled by width - 1 so that the maximum falls on the last groove pixel. With the groove at
    // 8, 101 wide, and a range of 0 to 200, value 50 gives 8 + 25 = 33.
    return groove.left() + int(at * (groove.width() - 1) + 0.5);
}

int LxTrimSeekingBar::valueAt(int x) const {
    const QRect groove = grooveRect();
    if (m_max <= m_min || groove.width() <= 1)
        return m_min;
    const double at = double(x - groove.left()) / double(groove.width() - 1);
    // The inverse of xOf. The clamp matters because a drag can leave the groove on either side.
    return qBound(m_min, m_min + int(at * (m_max - m_min) + 0.5), m_max);
}

LxTrimSeekingBar::Part LxTrimSeekingBar::partAt(const QPoint& pos) const {
    const QRect groove = grooveRect();
    const int grab = scaled(kGrab);
    if (pos.y() > groove.bottom()) {
        // The trim markers hang below the groove; the nearer one wins.
        const int toStart = qAbs(pos.x() - xOf(m_start));
        const int toEnd = qAbs(pos.x() - xOf(m_end));
        // When both markers share a pixel, a press to the right of them takes the end and any
        // other takes the start, so the pair can be pulled apart either way.
        if (qMin(toStart, toEnd) <= grab)
            return toEnd < toStart || (toEnd == toStart && pos.x() > xOf(m_end)) ? PartTrimEnd
                                                                                 : PartTrimStart;
    }
    return PartPosition;
}

void LxTrimSeekingBar::userMovePosition(int value, QAbstractSlider::SliderAction action) {
    value = qBound(m_min, value, m_max);
    if (value == m_value)
        return;
    // The action goes out before the change, so its listeners still read the old value;
    // valueChanged follows from setValue.
    emit actionTriggered(action);
    setValue(value);
}

void LxTrimSeekingBar::userMoveStart(int value) {
    const int before = m_start;
    onTrimStartChanged(value);
    // Comparing the stored value afterwards means the signal carries the clamped start, and
    // pushing against a limit sends nothing.
    if (m_start != before)
        emit trimStartChanged(m_start);
}

void LxTrimSeekingBar::userMoveEnd(int value) {
    const int before = m_end;
    onTrimEndChanged(value);
    if (m_end != before)
        emit trimEndChanged(m_end);
}

void LxTrimSeekingBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    m_drag = partAt(pos);
    // A press on the bar jumps the position at once, while a trim marker waits for the first move,
    // so merely clicking it does not shift it.
    if (m_drag == PartPosition)
        userMovePosition(valueAt(pos.x()), QAbstractSlider::SliderMove);
    update();
    event->accept();
}

void LxTrimSeekingBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // No drag is going on, so the move merely shows by the cursor whether a press here would take
    // a trim marker.
    if (m_drag == PartNone) {
        const Part hover = partAt(pos);
        setCursor(hover == PartTrimStart || hover == PartTrimEnd ? Qt::SizeHorCursor
                                                                 : Qt::ArrowCursor);
        return;
    }
    const int value = valueAt(pos.x());
    if (m_drag == PartPosition)
        userMovePosition(value, QAbstractSlider::SliderMove);
    else if (m_drag == PartTrimStart)
        userMoveStart(value);
    else if (m_drag == PartTrimEnd)
        userMoveEnd(value);
    event->accept();
}

void LxTrimSeekingBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_drag != PartNone) {
        // This also makes isSliderDown false again after a position drag.
        m_drag = PartNone;
        update();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void LxTrimSeekingBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        // Steps past either end are clamped in userMovePosition, which then emits nothing.
        userMovePosition(m_value - 1, QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        userMovePosition(m_value + 1, QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageDown:
        userMovePosition(m_value - pageStep(), QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageUp:
        userMovePosition(m_value + pageStep(), QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        userMovePosition(m_min, QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        userMovePosition(m_max, QAbstractSlider::SliderToMaximum);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LxTrimSeekingBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QRect groove = grooveRect();

    painter.setPen(palette().color(group, QPalette::Mid));
    painter.setBrush(palette().color(group, QPalette::Base));
    painter.drawRoundedRect(groove, 2, 2);

    // The kept section.
    const QRect section(QPoint(xOf(m_start), groove.top()), QPoint(xOf(m_end), groove.bottom()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(group, QPalette::Highlight));
    painter.drawRect(section);

    // Trim markers: triangles below the groove pointing at it.
    const int marker = scaled(kMarkerHeight);
    const int half = marker / 2 + 1;
    auto drawMarker = [&](int x, bool active) {
        QPainterPath path;
        path.moveTo(x, groove.bottom() + 1);
        path.lineTo(x - half, groove.bottom() + 1 + marker);
        path.lineTo(x + half, groove.bottom() + 1 + marker);
        path.closeSubpath();
        painter.setPen(palette().color(group, QPalette::Dark));
        painter.setBrush(active ? palette().color(group, QPalette::Highlight)
                                : palette().color(group, QPalette::Button));
        painter.drawPath(path);
    };
    drawMarker(xOf(m_start), m_drag == PartTrimStart);
    drawMarker(xOf(m_end), m_drag == PartTrimEnd);

    // The play position.
    const int radius = scaled(kKnobRadius);
    painter.setPen(palette().color(group, QPalette::Dark));
    // Lit with the keyboard focus too, since the keys move this knob and not the markers.
    painter.setBrush(m_drag == PartPosition || hasFocus()
                         ? palette().color(group, QPalette::Light)
                         : palette().color(group, QPalette::Button));
    // Drawn last so that it stays on top of the kept section and the markers.
    painter.drawEllipse(QPoint(xOf(m_value), groove.center().y()), radius, radius);
}
