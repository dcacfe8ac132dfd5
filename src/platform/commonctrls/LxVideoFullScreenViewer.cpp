/*
 * A frameless window that covers a screen with the video and borrows a control bar from another
 * widget while it is shown there. setControlBar remembers the bar's parent, lays the bar along the
 * bottom edge and hands it back, hidden, when it is replaced or the window is destroyed. Escape or
 * a left double click hides the window and emits leaveRequested; giving the bar back is then up to
 * whoever calls setControlBar.
 */
#include "LxVideoFullScreenViewer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>

LxVideoFullScreenViewer::LxVideoFullScreenViewer(QWidget* parent)
    : LxVideoViewer(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
}

LxVideoFullScreenViewer::~LxVideoFullScreenViewer() {
    // A bar still held goes home rather than dying with this window.
    setControlBar(nullptr);
}

void LxVideoFullScreenViewer::setControlBar(QWidget* bar) {
    if (bar == m_bar)
        return;
    if (m_bar) {
        QWidget* old = m_bar;
        old->hide();
        old->setParent(m_barHome);
    }
    m_bar = bar;
    // Must be read before setParent below, which makes this window the parent.
    m_barHome = bar ? bar->parentWidget() : nullptr;
    if (!bar)
        return;
    bar->setParent(this);
    // Over the black video surface the bar paints its own background.
    bar->setAutoFillBackground(true);
    placeControlBar();
    // setParent leaves a widget hidden, so it has to be shown again.
    bar->show();
    bar->raise();
}

QWidget* LxVideoFullScreenViewer::controlBar() const {
    return m_bar;
}

void LxVideoFullScreenViewer::showOnScreenOf(QWidget* opener) {
    QScreen* screen = opener ? opener->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    show();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void LxVideoFullScreenViewer::placeControlBar() {
    if (!m_bar)
        return;
    const int height = qMax(m_bar->sizeHint().height(), m_bar->minimumSizeHint().height());
    // Full width at the bottom: a 60 high bar in a 1080 high window starts at 1020. In a window
    // lower than the bar it starts at 0.
    m_bar->setGeometry(0, qMax(0, this->height() - height), width(), height);
}

void LxVideoFullScreenViewer::resizeEvent(QResizeEvent* event) {
    LxVideoViewer::resizeEvent(event);
    placeControlBar();
}

void LxVideoFullScreenViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Hidden before the signal, so listeners find the window already gone.
        hide();
        emit leaveRequested();
        event->accept();
        return;
    }
    LxVideoViewer::keyPressEvent(event);
}

void LxVideoFullScreenViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        hide();
        emit leaveRequested();
        event->accept();
        return;
    }
    LxVideoViewer::mouseDoubleClickEvent(event);
}
