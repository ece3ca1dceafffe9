#pragma once
#include "button_control/ButtonState.h"

#include <cstdint>
#include <vector>

namespace kelva_btn {

// COLORREF 0x00BBGGRR.
using ColorRef = std::int32_t;

// Lighter for a positive fraction, darker for a negative one (channels clamp
// only on the side the shift moves towards).
ColorRef ShiftColor(ColorRef color, float fraction);

// Per-channel mean, halves to the even neighbour.
ColorRef BlendColors(ColorRef color1, ColorRef color2);

// The w × h pixels of a gradient, top row first, each 0x00RRGGBB (blue in
// the low byte, the layout of a 32-bit device-independent bitmap). Empty when
// w or h is below 1; all black for an unknown direction.
std::vector<std::uint32_t> GradientPixels(int w, int h, ColorRef color1, ColorRef color2,
                                          std::int32_t direction);

// Halves to the even neighbour, the rule wherever a floating value becomes a pixel count.
int RoundEven(double value);

} // namespace kelva_btn
