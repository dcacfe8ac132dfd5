/*
 * Lays a focus rectangle over the video that can be moved and resized by mouse and moved by the
 * arrow keys. The rectangle is kept in logical video pixels; frameArea finds where the picture
 * sits on the widget, and focusRectOnWidget and logicPointAt convert between the two. A press
 * records the grip and the starting state, moves derive a new rectangle from them, and
 * commitUserRect stores and signals it. The onFocus slots change the rectangle without a signal,
 * so a connected editor gets no echo. setLogicVideo comes first, as the limits depend on its
 * sizes.
 */
#include "LxVideoOperationViewer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kGripTolerance = 5; // widget pixels around an edge that still grab it
constexpr int kGripBox = 3;       // half size of the grip squares drawn on the rectangle

int roundToInt(double value) {
    return int(std::lround(value));
}

// The rectangle given by exclusive edges.
QRect fromEdges(int left, int top, int right, int bottom) {
    // Here right and bottom are the first pixels outside, unlike QRect::right() and bottom(),
    // which lie one less.
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

LxVideoOperationViewer::LxVideoOperationViewer(QWidget* parent)
    : LxVideoViewer(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

LxVideoOperationViewer::~LxVideoOperationViewer() = default;

void LxVideoOperationViewer::setLogicVideo(const QSize& logicalSize, int aspectNum, int aspectDen,
                                           const QRect& focusRect, const QSize& smallestFocus) {
    m_logicSize = logicalSize.isValid() ? logicalSize : QSize();
    m_aspectNum = aspectNum;
    m_aspectDen = aspectDen;
    m_smallest = QSize(qMax(1, smallestFocus.width()), qMax(1, smallestFocus.height()));
    // The smallest size may not exceed the frame, or the lower limits used in resizing would pass
    // the upper ones.
    if (!m_logicSize.isEmpty())
        m_smallest = m_smallest.boundedTo(m_logicSize);
    // A new video drops the kept ratio and any drag in progress, since both belong to the old
    // logical size.
    m_keepRatio = 0.0;
    m_dragGrip = GripNone;
    m_focus = QRect();
    // Runs after the sizes are set because it fits the rectangle to them.
    onFocusRectChanged(focusRect);
    update();
}

QSize LxVideoOperationViewer::logicSize() const {
    return m_logicSize;
}

QSize LxVideoOperationViewer::smallestFocus() const {
    return m_smallest;
}

void LxVideoOperationViewer::setShowFocusZone(bool on) {
    if (m_showFocus == on)
        return;
    m_showFocus = on;
    // Hiding the zone ends a running drag, which would otherwise go on changing an invisible
    // rectangle.
    if (!on)
        m_dragGrip = GripNone;
    updateCursor(GripNone);
    update();
}

bool LxVideoOperationViewer::isShowFocusZone() const {
    return m_showFocus;
}

void LxVideoOperationViewer::setMaskUnfocusZone(bool on) {
    if (m_maskUnfocus == on)
        return;
    m_maskUnfocus = on;
    update();
}

bool LxVideoOperationViewer::isMaskUnfocusZone() const {
    return m_maskUnfocus;
}

QRect LxVideoOperationViewer::focusRect() const {
    return m_focus;
}

bool LxVideoOperationViewer::isKeepAspectRatio() const {
    return m_keepRatio > 0.0;
}

double LxVideoOperationViewer::keptLogicalRatio() const {
    return m_keepRatio;
}

void LxVideoOperationViewer::setFocusZoneKeepAspectRatioByLogic(bool keep, int w, int h,
                                                                bool init) {
    // A width or height of zero or less switches the ratio off instead of dividing by it.
    setKeepRatio(keep && w > 0 && h > 0, keep && w > 0 && h > 0 ? double(w) / h : 0.0, init);
}

void LxVideoOperationViewer::setFocusZoneKeepAspectRatioByView(bool keep, int w, int h, bool init) {
    // The view ratio can be converted only with a known logical size, so without one no ratio is
    // kept.
    if (!keep || w <= 0 || h <= 0 || m_logicSize.isEmpty()) {
        setKeepRatio(false, 0.0, init);
        return;
    }
    // A logical pixel is shown (display aspect) / (logical aspect) times as wide as high.
    const double logical = double(m_logicSize.width()) / m_logicSize.height();
    const double display =
        (m_aspectNum > 0 && m_aspectDen > 0) ? double(m_aspectNum) / m_aspectDen : logical;
    // Turns a ratio seen on screen into one in logical pixels. For 4:3 on a 720x576 video shown at
    // 16:9: 1.333 * 1.25 / 1.778 = 0.9375, so a 300x320 rectangle looks 4:3.
    setKeepRatio(true, double(w) / h * logical / display, init);
}

void LxVideoOperationViewer::setKeepRatio(bool keep, double logicalRatio, bool init) {
    m_keepRatio = keep ? logicalRatio : 0.0;
    // With init set, the ratio is stored but the present rectangle stays as it is; the ratio then
    // takes effect at the next resize.
    if (!keep || init || m_focus.isEmpty())
        return;
    const QRect fitted = fittedToRatio(m_focus);
    if (fitted != m_focus) {
        m_focus = fitted;
        update();
        // Signalled, unlike in the onFocus slots, because the fitted rectangle was worked out here
        // and the caller does not know it.
        emit focusRectChanged(m_focus);
    }
}

void LxVideoOperationViewer::update3DInput(bool is3D, bool topBottom, bool half) {
    setInputVideo(inputViewSize(), is3D, topBottom, half);
}

void LxVideoOperationViewer::reset() {
    m_logicSize = QSize();
    m_aspectNum = 0;
    m_aspectDen = 0;
    m_focus = QRect();
    m_smallest = QSize(1, 1);
    m_showFocus = false;
    m_maskUnfocus = false;
    m_keepRatio = 0.0;
    m_dragGrip = GripNone;
    updateCursor(GripNone);
    setInputVideo(QSize(), false, false, false);
    clearVideo();
}

void LxVideoOperationViewer::onFocusLeftChanged(int left) {
    if (m_logicSize.isEmpty())
        return;
    // Moves without resizing and stops at the frame's edge: in a 1920 wide frame an 800 wide
    // rectangle gets no further than left 1120.
    m_focus.moveLeft(qBound(0, left, m_logicSize.width() - m_focus.width()));
    update();
}

void LxVideoOperationViewer::onFocusTopChanged(int top) {
    if (m_logicSize.isEmpty())
        return;
    m_focus.moveTop(qBound(0, top, m_logicSize.height() - m_focus.height()));
    update();
}

void LxVideoOperationViewer::onFocusWidthChanged(int width) {
    if (m_logicSize.isEmpty())
        return;
    const int maxWidth = m_logicSize.width() - m_focus.left();
    // The top left corner stays, so the width is limited by the room to its right.
    int w = qBound(m_smallest.width(), width, maxWidth);
    int h = m_focus.height();
    if (m_keepRatio > 0.0) {
        const int maxHeight = m_logicSize.height() - m_focus.top();
        h = roundToInt(w / m_keepRatio);
        // The height follows the width, and if it runs out of room it leads instead. At ratio 16:9
        // with 480 rows left, a width of 1280 wants 720 rows and becomes 853x480.
        if (h > maxHeight) {
            h = maxHeight;
            w = roundToInt(h * m_keepRatio);
        }
        // Raising the height to its minimum widens the rectangle again, which is why the width is
        // checked once more below.
        if (h < m_smallest.height()) {
            h = m_smallest.height();
            w = roundToInt(h * m_keepRatio);
        }
        if (w < m_smallest.width() || w > maxWidth)
            return; // no rectangle of that ratio fits here: refused
    }
    m_focus.setSize(QSize(w, h));
    update();
}

void LxVideoOperationViewer::onFocusHeightChanged(int height) {
    if (m_logicSize.isEmpty())
        return;
    const int maxHeight = m_logicSize.height() - m_focus.top();
    int h = qBound(m_smallest.height(), height, maxHeight);
    int w = m_focus.width();
    if (m_keepRatio > 0.0) {
        const int maxWidth = m_logicSize.width() - m_focus.left();
        // The same steps as for the width, with the height leading and the width following.
        w = roundToInt(h * m_keepRatio);
        if (w > maxWidth) {
            w = maxWidth;
            h = roundToInt(w / m_keepRatio);
        }
        if (w < m_smallest.width()) {
            w = m_smallest.width();
            h = roundToInt(w / m_keepRatio);
        }
        // As with the width, a size that cannot satisfy ratio, minimum and room together leaves
        // the rectangle unchanged.
        if (h < m_smallest.height() || h > maxHeight)
            return;
    }
    m_focus.setSize(QSize(w, h));
    update();
}

void LxVideoOperationViewer::onFocusRectChanged(const QRect& rect) {
    if (rect.isNull()) {
        // No rectangle (corners (0, 0) and (-1, -1)): none is drawn until sizes are given.
        m_focus = QRect();
        update();
        return;
    }
    if (m_logicSize.isEmpty()) {
        // There is no frame to limit it yet, so the rectangle is kept as given apart from putting
        // its corners in order.
        m_focus = rect.normalized();
        update();
        return;
    }
    QRect r = rect.normalized();
    // The size is settled before the position, since clampedMove does not shrink. With a smallest
    // size of 16x16 in a 1920 wide frame, a 4x4 rectangle at left 1915 becomes 16x16 at left 1904.
    r.setSize(r.size().expandedTo(m_smallest).boundedTo(m_logicSize));
    m_focus = clampedMove(r);
    update();
}

QRect LxVideoOperationViewer::clampedMove(const QRect& rect) const {
    QRect r = rect;
    // The qMax puts a rectangle wider than the frame at 0 instead of giving qBound a negative
    // upper limit.
    r.moveLeft(qBound(0, r.left(), qMax(0, m_logicSize.width() - r.width())));
    r.moveTop(qBound(0, r.top(), qMax(0, m_logicSize.height() - r.height())));
    return r;
}

QRect LxVideoOperationViewer::fittedToRatio(const QRect& rect) const {
    if (m_keepRatio <= 0.0 || m_logicSize.isEmpty())
        return rect;
    // The largest rectangle of the ratio inside rect, around its centre...
    int w = rect.width();
    // Tries the full width first and falls back to the full height: 400x400 gives 400x200 at ratio
    // 2, and 200x400 at ratio 0.5.
    int h = roundToInt(w / m_keepRatio);
    if (h > rect.height()) {
        h = rect.height();
        w = roundToInt(h * m_keepRatio);
    }
    // ...grown to the smallest size, and never beyond the frame.
    if (w < m_smallest.width()) {
        w = m_smallest.width();
        h = roundToInt(w / m_keepRatio);
    }
    if (h < m_smallest.height()) {
        h = m_smallest.height();
        w = roundToInt(h * m_keepRatio);
    }
    // The frame is applied after the smallest size, so it wins when an extreme ratio cannot meet
    // both.
    if (w > m_logicSize.width()) {
        w = m_logicSize.width();
        h = roundToInt(w / m_keepRatio);
    }
    if (h > m_logicSize.height()) {
        h = m_logicSize.height();
        w = roundToInt(h * m_keepRatio);
    }
    // With an extreme ratio a side can round to 0; at least one pixel is kept.
    w = qBound(1, w, m_logicSize.width());
    h = qBound(1, h, m_logicSize.height());
    const QPoint centre = rect.center();
    // The (w - 1) / 2 matches the rounding of QRect::center(), so a rectangle inside the frame
    // that already fits comes back unmoved and setKeepRatio sees no change.
    return clampedMove(QRect(centre.x() - (w - 1) / 2, centre.y() - (h - 1) / 2, w, h));
}

QRect LxVideoOperationViewer::frameArea() const {
    // An empty area stands for no video to work on; painting, grips and point conversion all stop
    // on it.
    if (m_logicSize.isEmpty() || isShowStaticPicture())
        return QRect();
    const QRect shown = videoRect();
    if (!shown.isEmpty())
        return shown;
    // No frame yet: where a frame of the logical size would be drawn.
    QSize picture = m_logicSize;
    // The height is kept and the width follows the display aspect: 576 rows at 16:9 give 1024x576.
    if (m_aspectNum > 0 && m_aspectDen > 0)
        picture =
            QSize(qMax(1, m_logicSize.height() * m_aspectNum / m_aspectDen), m_logicSize.height());
    return fitRect(picture, contentsRect(), false);
}

QRect LxVideoOperationViewer::focusRectOnWidget() const {
    const QRect area = frameArea();
    if (area.isEmpty() || m_focus.isEmpty())
        return QRect();
    // Each axis has its own scale because a logical pixel need not be square on screen.
    const double sx = double(area.width()) / m_logicSize.width();
    const double sy = double(area.height()) / m_logicSize.height();
    const int left = area.left() + roundToInt(m_focus.left() * sx);
    const int top = area.top() + roundToInt(m_focus.top() * sy);
    // The far edges are scaled as edges, not as left plus a scaled width, so rounding does not
    // shift them. At scale 0.5, left 101 and width 101 give edges 51 and 101.
    const int right = area.left() + roundToInt((m_focus.left() + m_focus.width()) * sx);
    const int bottom = area.top() + roundToInt((m_focus.top() + m_focus.height()) * sy);
    // At least one widget pixel each way, so a tiny rectangle on a small view can still be seen
    // and grabbed.
    return fromEdges(left, top, qMax(left + 1, right), qMax(top + 1, bottom));
}

QPoint LxVideoOperationViewer::logicPointAt(const QPoint& widgetPos) const {
    const QRect area = frameArea();
    // Cannot be mistaken for a real result, as those are clamped to 0 or more.
    if (area.isEmpty())
        return QPoint(-1, -1);
    const int x =
        roundToInt(double(widgetPos.x() - area.left()) * m_logicSize.width() / area.width());
    const int y =
        roundToInt(double(widgetPos.y() - area.top()) * m_logicSize.height() / area.height());
    // The upper limit is the size itself, not size - 1: the point serves as an exclusive edge, and
    // a drag must be able to reach the frame's border.
    return QPoint(qBound(0, x, m_logicSize.width()), qBound(0, y, m_logicSize.height()));
}

int LxVideoOperationViewer::gripAt(const QPoint& pos) const {
    if (!m_showFocus || !isEnabled())
        return GripNone;
    const QRect r = focusRectOnWidget();
    if (r.isEmpty())
        return GripNone;
    const QRect near = r.adjusted(-kGripTolerance, -kGripTolerance, kGripTolerance, kGripTolerance);
    // The edge tests below look at one axis each, so a point in line with an edge but far from the
    // rectangle has to be turned away here.
    if (!near.contains(pos))
        return GripNone;
    int grip = GripNone;
    // On a rectangle so narrow that both sides are within reach, left wins over right; top wins
    // over bottom likewise. One hit on each axis combines into a corner.
    if (qAbs(pos.x() - r.left()) <= kGripTolerance)
        grip |= GripLeft;
    else if (qAbs(pos.x() - (r.left() + r.width())) <= kGripTolerance)
        grip |= GripRight;
    if (qAbs(pos.y() - r.top()) <= kGripTolerance)
        grip |= GripTop;
    else if (qAbs(pos.y() - (r.top() + r.height())) <= kGripTolerance)
        grip |= GripBottom;
    // The inside moves the rectangle only where no edge is in reach.
    if (grip == GripNone && r.contains(pos))
        grip = GripMove;
    return grip;
}

void LxVideoOperationViewer::updateCursor(int grip) {
    switch (grip) {
    case GripLeft | GripTop:
    case GripRight | GripBottom:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case GripRight | GripTop:
    case GripLeft | GripBottom:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case GripLeft:
    case GripRight:
        setCursor(Qt::SizeHorCursor);
        break;
    case GripTop:
    case GripBottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case GripMove:
        setCursor(Qt::SizeAllCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

// Builds the rectangle for a drag from its state at the press, the grip and the present logical
// point. The edges that are not held stay put unless the ratio has to change them.
QRect LxVideoOperationViewer::resized(const QRect& start, int grip, const QPoint& p) const {
    const int W = m_logicSize.width();
    const int H = m_logicSize.height();
    const int minW = m_smallest.width();
    const int minH = m_smallest.height();
    int left = start.left();
    int top = start.top();
    int right = start.left() + start.width();
    int bottom = start.top() + start.height();

    // The held edge stops at the frame and at the smallest size: with right at 300 and a minimum
    // width of 50, left goes no further than 250.
    if (grip & GripLeft)
        left = qBound(0, p.x(), right - minW);
    if (grip & GripRight)
        right = qBound(left + minW, p.x(), W);
    if (grip & GripTop)
        top = qBound(0, p.y(), bottom - minH);
    if (grip & GripBottom)
        bottom = qBound(top + minH, p.y(), H);

    if (m_keepRatio <= 0.0)
        return fromEdges(left, top, right, bottom);

    const bool horizontal = grip & (GripLeft | GripRight);
    const bool vertical = grip & (GripTop | GripBottom);
    // Room along each axis from the edge that stays; an axis that is not dragged may grow
    // both ways, around the rectangle's centre.
    const int roomW = (grip & GripLeft) ? right : (grip & GripRight) ? W - left : W;
    const int roomH = (grip & GripTop) ? bottom : (grip & GripBottom) ? H - top : H;

    int w = right - left;
    int h = bottom - top;
    // At a corner the width leads and the height follows; the height leads only when the top or
    // bottom edge alone is held.
    if (horizontal)
        h = roundToInt(w / m_keepRatio);
    else if (vertical)
        w = roundToInt(h * m_keepRatio);
    // Both sides are cut back together to keep the ratio. In a 1000x400 frame at ratio 2, dragging
    // the right edge from left 0 to 1000 wants 1000x500 and gets 800x400.
    if (h > roomH) {
        h = roomH;
        w = roundToInt(h * m_keepRatio);
    }
    if (w > roomW) {
        w = roomW;
        h = roundToInt(w / m_keepRatio);
    }
    // The minimum comes after the room and so outranks it; a rectangle that then sticks out is
    // pushed back by clampedMove.
    if (w < minW) {
        w = minW;
        h = roundToInt(w / m_keepRatio);
    }
    if (h < minH) {
        h = minH;
        w = roundToInt(h * m_keepRatio);
    }
    w = qBound(1, w, W);
    h = qBound(1, h, H);

    // Placed from the edge that stays: holding the left edge fixes the right one. An axis that is
    // not held is centred on the starting rectangle.
    int x = (grip & GripLeft) ? right - w : (grip & GripRight) ? left : start.center().x() - w / 2;
    int y = (grip & GripTop) ? bottom - h : (grip & GripBottom) ? top : start.center().y() - h / 2;
    return clampedMove(QRect(x, y, w, h));
}

void LxVideoOperationViewer::commitUserRect(const QRect& rect) {
    // Moves that change nothing, such as pushing on against the frame, send no signal.
    if (rect == m_focus)
        return;
    m_focus = rect;
    update();
    emit focusRectChanged(m_focus);
}

void LxVideoOperationViewer::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        LxVideoViewer::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    m_dragGrip = gripAt(pos);
    // Outside the grips, or with the zone hidden, the press belongs to the base viewer.
    if (m_dragGrip == GripNone) {
        LxVideoViewer::mousePressEvent(event);
        return;
    }
    // Moves are worked out from this point and rectangle, not from the previous move, so rounding
    // does not add up and the rectangle returns when the mouse comes back from beyond a limit.
    m_dragStartLogic = logicPointAt(pos);
    m_dragStartRect = m_focus;
    event->accept();
}

void LxVideoOperationViewer::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Also covers a release that never arrived here: without the left button held, the move counts
    // as hovering even if a grip is still set.
    if (m_dragGrip == GripNone || !(event->buttons() & Qt::LeftButton)) {
        updateCursor(gripAt(pos));
        LxVideoViewer::mouseMoveEvent(event);
        return;
    }
    const QPoint p = logicPointAt(pos);
    // Shifted by the distance from the press point, so the rectangle does not jump to the mouse.
    if (m_dragGrip == GripMove)
        commitUserRect(clampedMove(m_dragStartRect.translated(p - m_dragStartLogic)));
    else
        commitUserRect(resized(m_dragStartRect, m_dragGrip, p));
    event->accept();
}

void LxVideoOperationViewer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragGrip != GripNone) {
        m_dragGrip = GripNone;
        // The mouse may have ended up off the grip when a limit held the rectangle back, so the
        // cursor is chosen afresh.
        updateCursor(gripAt(event->position().toPoint()));
        event->accept();
        return;
    }
    LxVideoViewer::mouseReleaseEvent(event);
}

void LxVideoOperationViewer::leaveEvent(QEvent* event) {
    // During a drag the mouse may leave the widget, and the grip's cursor should stay.
    if (m_dragGrip == GripNone)
        unsetCursor();
    LxVideoViewer::leaveEvent(event);
}

void LxVideoOperationViewer::keyPressEvent(QKeyEvent* event) {
    // Without a visible, filled-in zone the arrow keys stay with the base viewer.
    if (!m_showFocus || m_focus.isEmpty() || m_logicSize.isEmpty()) {
        LxVideoViewer::keyPressEvent(event);
        return;
    }
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = QPoint(-1, 0);
        break;
    case Qt::Key_Right:
        step = QPoint(1, 0);
        break;
    case Qt::Key_Up:
        step = QPoint(0, -1);
        break;
    case Qt::Key_Down:
        step = QPoint(0, 1);
        break;
    default:
        LxVideoViewer::keyPressEvent(event);
        return;
    }
    // One logical pixel for each key press. The size is untouched, so a kept ratio still holds,
    // and at the frame's edge the clamp leaves nothing to signal.
    commitUserRect(clampedMove(m_focus.translated(step)));
    event->accept();
}

void LxVideoOperationViewer::paintEvent(QPaintEvent* event) {
    // The picture goes first; mask and outline are painted over it.
    LxVideoViewer::paintEvent(event);
    if (!m_showFocus && !m_maskUnfocus)
        return;
    const QRect area = frameArea();
    const QRect focus = focusRectOnWidget();
    if (area.isEmpty() || focus.isEmpty())
        return;
    QPainter painter(this);
    if (m_maskUnfocus) {
        QPainterPath outside;
        outside.addRect(area);
        QPainterPath inside;
        inside.addRect(focus);
        // The mask covers the picture area less the focus rectangle, so borders around the picture
        // are not darkened.
        painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 140));
    }
    if (!m_showFocus)
        return;
    // A dashed white line over a solid black one reads on light and dark frames.
    const QRect outline = focus.adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outline);
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawRect(outline);
    // Squares at the corners and the middle of each side. They are just a hint: gripAt accepts the
    // whole length of an edge.
    const QPoint grips[] = {
        outline.topLeft(),     QPoint(outline.center().x(), outline.top()),
        outline.topRight(),    QPoint(outline.right(), outline.center().y()),
        outline.bottomRight(), QPoint(outline.center().x(), outline.bottom()),
        outline.bottomLeft(),  QPoint(outline.left(), outline.center().y()),
    };
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // With the pen's extra pixel a square covers 7x7 pixels, from 3 before to 3 after its point,
    // and so sits centred on it.
    for (const QPoint& grip : grips)
        painter.drawRect(
            QRect(grip - QPoint(kGripBox, kGripBox), QSize(2 * kGripBox, 2 * kGripBox)));
}
