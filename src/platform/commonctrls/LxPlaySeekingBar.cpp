/*
 * A slider that keeps the user's positions inside a usable part of its range and marks that part
 * beside the groove. Mouse and keyboard moves arrive as slider actions, and onActionTriggered
 * pulls the position back before it becomes the value; setValue raises no action and so is not
 * limited. The limits are stored as given and cut to the slider's range on reading. In show-only
 * mode the marks are still painted but nothing is limited.
 */
#include "LxPlaySeekingBar.h"

#include "SliderGeometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <climits>

LxPlaySeekingBar::LxPlaySeekingBar(QWidget* parent)
    : QSlider(Qt::Horizontal, parent) {
    init();
}

LxPlaySeekingBar::LxPlaySeekingBar(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent) {
    init();
}

LxPlaySeekingBar::~LxPlaySeekingBar() = default;

void LxPlaySeekingBar::init() {
    // The widest possible limits: cut to the slider's range on reading, they leave the whole bar
    // usable.
    m_usableMin = INT_MIN;
    m_usableMax = INT_MAX;
    setFocusPolicy(Qt::StrongFocus);
    // Connected first, so the position is limited before anyone else sees the action.
    connect(this, &QAbstractSlider::actionTriggered, this, &LxPlaySeekingBar::onActionTriggered);
}

void LxPlaySeekingBar::setUsableRange(int min, int max) {
    if (max < min)
        std::swap(min, max);
    if (min == m_usableMin && max == m_usableMax)
        return;
    m_usableMin = min;
    m_usableMax = max;
    update();
}

void LxPlaySeekingBar::setMinUsablePos(int pos) {
    // A minimum beyond the maximum takes the maximum along: with 10 to 50, a minimum of 60 gives
    // 60 to 60.
    setUsableRange(pos, qMax(pos, m_usableMax));
}

void LxPlaySeekingBar::setMaxUsablePos(int pos) {
    // The mirror case: with 10 to 50, a maximum of 5 gives 5 to 5.
    setUsableRange(qMin(pos, m_usableMin), pos);
}

int LxPlaySeekingBar::minUsablePos() const {
    // Cut on reading, so a later change of the slider's range needs no new call here. If the
    // usable range lies wholly outside the slider's, the minimum comes out above the maximum, and
    // callers must check for that.
    return qMax(m_usableMin, minimum());
}

int LxPlaySeekingBar::maxUsablePos() const {
    return qMin(m_usableMax, maximum());
}

void LxPlaySeekingBar::setTrimRangeShowOnly(bool on) {
    if (m_showOnly == on)
        return;
    m_showOnly = on;
    update();
}

bool LxPlaySeekingBar::isTrimRangeShowOnly() const {
    return m_showOnly;
}

void LxPlaySeekingBar::onActionTriggered(int action) {
    if (m_showOnly || action == SliderNoAction)
        return;
    const int low = minUsablePos();
    const int high = maxUsablePos();
    // Nothing is usable, and qBound needs its limits in order.
    if (low > high)
        return;
    const int bounded = qBound(low, sliderPosition(), high);
    // QAbstractSlider emits the action after moving the position but before taking it over as the
    // value, so a correction made here decides the value. With 10 to 50 usable, a drag to 70 ends
    // at 50.
    if (bounded != sliderPosition())
        setSliderPosition(bounded);
}

int LxPlaySeekingBar::valueAt(const QPoint& pos) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return lxslider::valueAt(this, option, pos);
}

void LxPlaySeekingBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QPoint pos = event->position().toPoint();
        if (!lxslider::handleRect(this, option).contains(pos)) {
            // Jump to the clicked second (limited by the action handler), then let the base
            // class grab the handle that is now under the mouse.
            setSliderPosition(valueAt(pos));
            // Without tracking, setSliderPosition moves the handle but raises no action, so the
            // limit would not be applied and the value would stay behind.
            if (!hasTracking())
                triggerAction(SliderMove);
        }
    }
    QSlider::mousePressEvent(event);
}

void LxPlaySeekingBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);

    QStyleOptionSlider groove = option;
    groove.subControls = QStyle::SC_SliderGroove;
    if (tickPosition() != NoTicks)
        groove.subControls |= QStyle::SC_SliderTickmarks;
    // Painted in layers: groove and ticks first, then the range marks, and the handle last so that
    // the marks do not cover it.
    style()->drawComplexControl(QStyle::CC_Slider, &groove, &painter, this);

    const int low = minUsablePos();
    const int high = maxUsablePos();
    if (low <= high && maximum() > minimum()) {
        const QRect grooveRect = lxslider::grooveRect(this, option);
        const int from = lxslider::centreOf(this, option, low);
        const int to = lxslider::centreOf(this, option, high);
        // A strip along the groove's outer side with end marks, so the range stays visible
        // under the style's own fill left of the handle.
        QRect band;
        QRect startMark;
        QRect endMark;
        if (orientation() == Qt::Horizontal) {
            const int y = grooveRect.bottom() + 2;
            // The low end may lie right of or below the high end, as on an upright or inverted
            // slider; ordering the two keeps the rectangle from having a negative size.
            band = QRect(QPoint(qMin(from, to), y), QPoint(qMax(from, to), y + 2));
            startMark = QRect(QPoint(from - 1, grooveRect.top()), QPoint(from, y + 2));
            endMark = QRect(QPoint(to - 1, grooveRect.top()), QPoint(to, y + 2));
        } else {
            const int x = grooveRect.right() + 2;
            band = QRect(QPoint(x, qMin(from, to)), QPoint(x + 2, qMax(from, to)));
            startMark = QRect(QPoint(grooveRect.left(), from - 1), QPoint(x + 2, from));
            endMark = QRect(QPoint(grooveRect.left(), to - 1), QPoint(x + 2, to));
        }
        QColor color = palette().color(QPalette::Highlight);
        if (!isEnabled())
            color = palette().color(QPalette::Disabled, QPalette::Highlight);
        color = color.darker(115);
        if (m_showOnly)
            color.setAlpha(150);
        painter.fillRect(band, color);
        painter.fillRect(startMark, color.darker(130));
        painter.fillRect(endMark, color.darker(130));
    }

    QStyleOptionSlider handle = option;
    handle.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &handle, &painter, this);
}
