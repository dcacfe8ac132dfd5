/*
 * Draws a busy indicator that shows activity but no amount of progress. The timer starts in
 * showEvent() and stops in hideEvent(), so a hidden bar causes no repaints. Each tick calls
 * advance(), which moves m_phase and asks for a repaint, and paintEvent() works out the block
 * colours from m_phase.
 */
#include "LxWaitingBar.h"

#include "LxResourceMgr.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
constexpr int kBlocks = 12;
constexpr int kTrail = 4;
} // namespace

LxWaitingBar::LxWaitingBar(QWidget* parent)
    : QLabel(parent)
    , m_timer(new QTimer(this)) {
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, &LxWaitingBar::advance);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

LxWaitingBar::~LxWaitingBar() = default;

void LxWaitingBar::setInterval(int ms) {
    // The floor of 10 ms matters because a QTimer with interval 0 fires on every pass of the event
    // loop.
    m_timer->setInterval(qMax(10, ms));
}

int LxWaitingBar::interval() const {
    return m_timer->interval();
}

bool LxWaitingBar::isAnimating() const {
    return m_timer->isActive();
}

int LxWaitingBar::phase() const {
    return m_phase;
}

QSize LxWaitingBar::sizeHint() const {
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    return QSize(qRound(200 * zoom), qRound(20 * zoom));
}

QSize LxWaitingBar::minimumSizeHint() const {
    const double zoom = LxResourceMgr::instance()->getZoomDPI();
    return QSize(qRound(60 * zoom), qRound(8 * zoom));
}

void LxWaitingBar::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    m_timer->start();
}

void LxWaitingBar::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QLabel::hideEvent(event);
}

void LxWaitingBar::advance() {
    // The cycle has 12 + 4 = 16 phases, so the trail can run off the right end before the
    // highlight starts again. In phase 14 only the last block is still tinted, in phase 15 none
    // is.
    m_phase = (m_phase + 1) % (kBlocks + kTrail);
    update();
}

// A row of rounded blocks; a highlight with a fading trail runs from left to right.
void LxWaitingBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = contentsRect();
    if (area.width() < kBlocks || area.height() < 2)
        return;
    // The gap is a quarter of a block's slot. With a width of 240 it is 5, and 12 blocks of about
    // 15.42 plus 11 gaps fill the 240 exactly.
    const double gap = area.width() / double(kBlocks) * 0.25;
    const double blockWidth = (area.width() - gap * (kBlocks - 1)) / kBlocks;
    const double blockHeight = qMin<double>(area.height(), blockWidth);
    const double top = area.top() + (area.height() - blockHeight) / 2.0;
    const QColor base = palette().color(QPalette::Mid);
    const QColor lit = palette().color(QPalette::Highlight);
    for (int i = 0; i < kBlocks; ++i) {
        // Negative means the highlight has not reached this block yet.
        const int behind = m_phase - i;
        QColor color = base;
        if (behind >= 0 && behind < kTrail) {
            // In phase 5, blocks 5, 4, 3 and 2 get 1.0, 0.75, 0.5 and 0.25 of the highlight
            // colour.
            const double t = 1.0 - behind / double(kTrail);
            color = QColor::fromRgbF(base.redF() + (lit.redF() - base.redF()) * t,
                                     base.greenF() + (lit.greenF() - base.greenF()) * t,
                                     base.blueF() + (lit.blueF() - base.blueF()) * t);
        }
        const QRectF block(area.left() + i * (blockWidth + gap), top, blockWidth, blockHeight);
        QPainterPath path;
        path.addRoundedRect(block, blockHeight / 4.0, blockHeight / 4.0);
        painter.fillPath(path, color);
    }
}
