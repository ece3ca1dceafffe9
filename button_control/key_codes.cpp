/*
 * Converts Qt key, modifier and mouse-button values into the numbers hosts receive. Keys are
 * checked against digit, letter and function-key ranges first, then a small table; modifiers and
 * mouse buttons each fold into a three-bit mask.
 */
#include "button_control/key_codes.h"

#include <iterator>

namespace kelva_btn {
namespace {

struct KeyPair {
    int qtKey;
    short keyCode;
};

// Several Qt keys share one code: Backtab reports as Tab (9), and keypad Enter reports as Return
// (13).
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},
};

} // namespace

short KeyCodeOf(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return short(qtKey); // the same numbers
    // Function keys are contiguous from 112, so Key_F3 gives 112 + 2 = 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return short(112 + (qtKey - Qt::Key_F1));
    for (const KeyPair& k : kKeys)
        if (k.qtKey == qtKey)
            return k.keyCode;
    return 0;
}

short ShiftBits(Qt::KeyboardModifiers modifiers)
{
    // Each modifier sets its own bit, so Shift with Alt gives 1 | 4 = 5; any other modifier, such
    // as Meta, is left out.
    return short((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                 (modifiers & Qt::AltModifier ? 4 : 0));
}

short MouseButtonBits(Qt::MouseButtons buttons)
{
    return short((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                 (buttons & Qt::MiddleButton ? 4 : 0));
}

} // namespace kelva_btn
