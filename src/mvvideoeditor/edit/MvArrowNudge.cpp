/*
 * Turns an arrow key into a one-step change of a spin box; Up lowers the vertical value because
 * picture rows count downwards, and the spin box's own range limits the step.
 */
#include "MvArrowNudge.h"

#include <QSpinBox>

bool mvNudgeByArrowKey(int key, QSpinBox* horizontal, QSpinBox* vertical) {
    switch (key) {
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - 1);
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + 1);
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - 1);
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + 1);
        break;
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    return true;
}
