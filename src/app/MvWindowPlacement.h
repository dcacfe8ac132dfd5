#pragma once

class QWidget;

// Keeps a top-level window on its screen: no larger than the screen's free area (leaving room
// for the window frame) and wholly inside it. For restored or first-start geometry, which may
// come from a larger screen or another scale factor.
class MvWindowPlacement {
public:
    static void fitToScreen(QWidget* window);
};
