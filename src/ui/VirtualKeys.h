#pragma once

#include <Qt>

namespace crosmel {

// Key codes as the handlers of the program know them: 13 Enter, 37..40 the arrows
// (left, up, right, down), 45 Insert, 46 Delete, 65..90 the letters, 112.. F1.., and so on.
// Keys without such a code give 0.
int virtualKeyCode(int qtKey);

// Modifier bits: 1 Shift, 2 Ctrl, 4 Alt.
int shiftBits(Qt::KeyboardModifiers modifiers);

} // namespace crosmel
