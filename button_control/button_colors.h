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

// One row of a region: pixels [x0, x1) of row y.
struct RegionRow {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
};

// The pixel rows of a rounded-rectangle window region as the system builds
// them: the region ends one pixel short on the right and at the bottom (which
// is why the button passes W + 1, H + 1 for a W × H window), and a corner
// keeps the pixels whose centres lie in the corner ellipse measured between
// pixel centres, so a 3 × 3 ellipse cuts exactly the corner pixel.
std::vector<RegionRow> RoundRectRegionRows(int left, int top, int right, int bottom, int ellipseWidth,
                                           int ellipseHeight);

// Halves to the even neighbour, the rule wherever a floating value becomes a pixel count.
int RoundEven(double value);

} // namespace kelva_btn
