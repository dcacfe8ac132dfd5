#pragma once

class QSpinBox;

// Moves a rectangle's position one pixel with the arrow keys: Left/Right step the
// horizontal spin box, Up/Down the vertical one. Other keys change nothing.
void mvNudgeByArrowKey(int key, QSpinBox* horizontal, QSpinBox* vertical);
