#pragma once
// Layout of the engine's message box in twips: which buttons show, the
// window's size and where the buttons, the title strip and the desktop
// centre put things. Pure arithmetic, so the window only measures its text.
#include "print_engine/engine_error.h"
#include "platform/units.h"

#include <array>
#include <cstdint>
#include <string>

namespace print_engine {

// Error 13: a refused box argument.
inline constexpr int32_t ErrTypeMismatch = 13;

// The font every element of the two box windows has by design.
inline constexpr const char* kBoxDesignFont = "MS Sans Serif";

// Design sizes of the buttons and of the input box's client area, twips.
inline constexpr int32_t kMsgBoxButtonWidth = 1140;
inline constexpr int32_t kMsgBoxButtonHeight = 345;
inline constexpr int32_t kInputBoxWidth = 5505;
inline constexpr int32_t kInputBoxHeight = 1980;

// Twips on the screen: 15 to a pixel.
using platform::units::TwipsToPixels;

// "1" for each non-empty caption, "0" for each empty one, button 1 first.
std::string ButtonPattern(const std::array<std::string, 4>& captions);

struct MsgBoxLayout {
    std::string pattern;
    int32_t Width = 0;  // W, the window's outer width
    int32_t Height = 0; // H
    std::array<bool, 4> shown{};
    std::array<int32_t, 4> left{}; // of each shown button; 0 for hidden ones
    int32_t buttonTop = 0;          // H - 570
    int32_t image4Left = 0;         // W - 350
    int32_t titleWidth = 0;         // W - 55
};

// The message box laid out for its captions, the measured size of its text
// and the width of its buttons (each rounded to whole twips, halves to
// even). Every caption empty: error 13.
Result<MsgBoxLayout> LayoutMsgBox(const std::array<std::string, 4>& captions, double textWidth,
                                  double textHeight, double buttonWidth);

// The box's own frame strip and picture, for a box of outer width W.
inline int32_t Image4Left(int32_t W) { return W - 350; }
inline int32_t TitleStripWidth(int32_t W) { return W - 55; }

struct TwipsPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const TwipsPoint&) const = default;
};
// Where a box of W × H goes: (wLeft, wTop), or centred on the desktop (given
// in twips) when both are 0.
TwipsPoint BoxPosition(int32_t wLeft, int32_t wTop, double desktopWidth, double desktopHeight, int32_t W,
                       int32_t H);

// What the input box gives back for the button that closed it: button 1 the
// entry, or defaultValue when the entry is empty; any other button
// defaultValue. Blanks count as an entry.
std::string InputBoxValue(int button, const std::string& entry, const std::string& defaultValue);

} // namespace print_engine
