#include "MvWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void MvWindowPlacement::fitToScreen(QWidget* window) {
    if (!window)
        return;
    QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame is known once the window has been shown; before, keep a margin for it.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int frameWidth = window->isVisible() ? frame.width() - inner.width() : 16;
    const int frameHeight = window->isVisible() ? frame.height() - inner.height() : 40;
    QSize size =
        inner.size().boundedTo(QSize(free.width() - frameWidth, free.height() - frameHeight));
    size = size.expandedTo(window->minimumSize());
    if (size != inner.size())
        window->resize(size);
    const QPoint place = window->pos();
    QPoint topLeft = place;
    const QSize outer(size.width() + frameWidth, size.height() + frameHeight);
    topLeft.setX(
        qBound(free.left(), topLeft.x(), qMax(free.left(), free.right() + 1 - outer.width())));
    topLeft.setY(
        qBound(free.top(), topLeft.y(), qMax(free.top(), free.bottom() + 1 - outer.height())));
    // A place that fits stays as it is: before the window is shown its position is that of
    // its inside, and moving it there would shift it by the frame at every start.
    if (topLeft != place)
        window->move(topLeft);
}
