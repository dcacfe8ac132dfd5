#pragma once

class QSpinBox;

// Moves a rectangle's position one pixel with the arrow keys: Left/Right step the
// horizontal spin box, Up/Down the vertical one. Other keys change nothing. Answers whether the
// viewer keeps the key: every key but Escape, which goes on to close the dialog.
bool mvNudgeByArrowKey(int key, QSpinBox* horizontal, QSpinBox* vertical);
