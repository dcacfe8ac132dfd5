#pragma once

#include "LxVideoViewer.h"
#include "MvPlatformExport.h"

#include <QPointer>

// A full-screen video window. It is created without a parent; its opener gives it the
// geometry of the screen to cover and shows it (or calls showOnScreenOf()). It hosts the
// opener's control bar along its bottom edge while it has one. Escape or a double click
// hides it and emits leaveRequested().
class LX_COMMONCTRLS_EXPORT LxVideoFullScreenViewer : public LxVideoViewer {
    Q_OBJECT
public:
    explicit LxVideoFullScreenViewer(QWidget* parent = nullptr);
    ~LxVideoFullScreenViewer() override;

    // Takes bar into the window (it becomes a child, laid along the bottom edge). The bar
    // held before goes back to the parent it had when it was given, hidden. Null hands the
    // current bar back; do that before deleting the window when the bar belongs to another.
    void setControlBar(QWidget* bar);
    QWidget* controlBar() const;

    // Covers the screen that holds opener (the primary screen without one) and shows.
    void showOnScreenOf(QWidget* opener);

signals:
    void leaveRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControlBar();

    QPointer<QWidget> m_bar;
    QPointer<QWidget> m_barHome;
};
