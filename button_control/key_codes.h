#pragma once
#include <Qt>

namespace kelva_btn {

// The key code hosts receive (the system's virtual-key numbers: 13 Enter,
// 32 Space, 37..40 arrows, 65..90 letters...); 0 for a key without one.
short KeyCodeOf(int qtKey);
// Modifier bits: 1 Shift, 2 Ctrl, 4 Alt.
short ShiftBits(Qt::KeyboardModifiers modifiers);
// Mouse-button bits: 1 left, 2 right, 4 middle.
short MouseButtonBits(Qt::MouseButtons buttons);

} // namespace kelva_btn
