/*
 * Computes where each logo column lands on the drum, how the phases advance and where the window
 * sits. LogoTick decides on each tick whether to hide, wait, show or draw, reading and updating
 * the caller's LogoState.
 */
#include "print_engine/logo_drum.h"

#include "platform/units.h"

#include <cmath>

namespace print_engine {

using platform::units::Round;

float DegreesToRadians(int32_t degrees)
{
    const float factor = static_cast<float>(kLogoPi / 180);
    return static_cast<float>(degrees) * factor;
}

ColumnPlace LogoColumn(int32_t c, int32_t w, int32_t AngleX, int32_t AngleY)
{
    const float a = static_cast<float>(w) / 3.2f;
    // For example, w = 32 gives a = 10; at AngleX + c = 0 the cosine is 1, so x = 20.
    const double x = a * std::cos(static_cast<double>(DegreesToRadians(AngleX + c))) + a;
    // At angle 0, y is 2.5, which rounds to 2.
    const double y = std::sin(static_cast<double>(DegreesToRadians(AngleY + c))) * 5 + 2.5;
    return {Round(x), Round(y)};
}

LogoAngles AdvanceAngles(LogoAngles angles, int32_t Speed)
{
    // Wider than the phases' 16 bits, so a large Speed wraps instead of overflowing.
    auto wrap = [](int64_t v) { return v >= 360 || v <= -360 ? 0 : static_cast<int32_t>(v); };
    // For example, 350 + 20 gives 370, which starts again at 0 rather than 10.
    return {wrap(int64_t{angles.AngleX} + Speed), wrap(int64_t{angles.AngleY} + Speed)};
}

int32_t LogoLeft(int32_t screenWidth, int32_t w) { return Round(screenWidth - w / 1.5); }

LogoStep LogoTick(LogoState& state, const LogoView& view, int32_t X, int32_t h)
{
    const bool quiet = view.foreground == state.lastForeground && view.rect == state.lastRect
                       && !(view.cursorX > X && view.cursorY < h);
    if (!quiet) {
        state.lastForeground = view.foreground;
        state.lastRect = view.rect;
        if (!state.shown)
            return LogoStep::Wait;
        state.shown = false;
        return LogoStep::Hide;
    }
    // The logo's own area, top at 0, counts up to and including its bottom edge.
    const bool cursorOnLogo = view.cursorX >= X && view.cursorY <= h;
    // The edges differ from the quiet test: a cursor exactly at X or on row h keeps things quiet
    // yet counts as on the logo, so a hidden logo gets Draw and stays hidden.
    if (!state.shown && !cursorOnLogo) {
        state.shown = true;
        return LogoStep::Show;
    }
    return LogoStep::Draw;
}

} // namespace print_engine
