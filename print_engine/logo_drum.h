#pragma once
// The animated logo's arithmetic: where each column of the picture lands on
// the turning drum, how the phases advance, and when the window may show.
#include <cstdint>

namespace print_engine {

// π as the logo has always used it.
inline constexpr double kLogoPi = 3.14159265359;
float DegreesToRadians(int32_t degrees);

struct ColumnPlace {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ColumnPlace&) const = default;
};
// Column c (1 … w) of a logo w pixels wide: x = a cos(AngleX + c) + a with
// a = w / 3.2, y = 5 sin(AngleY + c) + 2.5, halves to even. A logo wider
// than the drum's half turn puts several columns on one x.
ColumnPlace LogoColumn(int32_t c, int32_t w, int32_t AngleX, int32_t AngleY);

// The phases after one frame: each grows by Speed and starts again at 0
// once it reaches 360 or falls to -360.
struct LogoAngles {
    int32_t AngleX = 0;
    int32_t AngleY = 0;
    bool operator==(const LogoAngles&) const = default;
};
LogoAngles AdvanceAngles(LogoAngles angles, int32_t Speed);

// The window's left edge: screen width − w ÷ 1.5, halves to even; its top is 0.
int32_t LogoLeft(int32_t screenWidth, int32_t w);

struct LogoRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const LogoRect&) const = default;
};
// What one tick sees: the active window (an id; 0 for none), its outer
// rectangle and the cursor.
struct LogoView {
    uintptr_t foreground = 0;
    LogoRect rect;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
};
// What the logo keeps between ticks.
struct LogoState {
    uintptr_t lastForeground = 0;
    LogoRect lastRect;
    bool shown = false;
};
enum class LogoStep {
    Hide,    // things moved: hide (if shown), remember them, draw nothing
    Wait,    // things moved while hidden: remember them, draw nothing
    Show,    // quiet: show the window, then draw the frame
    Draw,    // quiet: draw the frame where the window is (or stays hidden)
};
// One tick at the logo's left edge X and height h: quiet means the same
// active window at the same place, and the cursor not in the strip right of
// X above h. Updates the state as the tick does.
LogoStep LogoTick(LogoState& state, const LogoView& view, int32_t X, int32_t h);

} // namespace print_engine
