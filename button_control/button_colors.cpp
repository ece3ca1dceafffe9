/*
 * Colour arithmetic and region geometry for painting the button, on COLORREF values with red in
 * the low byte. Colours are split into channels, computed, rounded with RoundEven and joined
 * again; gradients fill a per-step colour table and index it per pixel, and rounded-rectangle
 * regions narrow only the rows inside a corner ellipse.
 */
#include "button_control/button_colors.h"

#include "platform/units.h"

#include <algorithm>
#include <cmath>

namespace kelva_btn {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb Split(ColorRef c)
{
    return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
}

ColorRef Join(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

} // namespace

int RoundEven(double value) { return platform::units::Round(value); }

// Example with fraction 0.1: step is 25.5, so channel 100 becomes 125.5 and 101 becomes 126.5,
// both rounding to 126.
ColorRef ShiftColor(ColorRef color, float fraction)
{
    const float step = fraction * 255.0f; // single precision on purpose: it decides the ties
    auto shift = [&](int v) {
        int out = RoundEven(static_cast<double>(v) + static_cast<double>(step));
        if (fraction > 0)
            out = std::min(out, 255);
        else
            out = std::max(out, 0);
        return out;
    };
    const Rgb c = Split(color);
    return Join(shift(c.r), shift(c.g), shift(c.b));
}

ColorRef BlendColors(ColorRef color1, ColorRef color2)
{
    const Rgb a = Split(color1);
    const Rgb b = Split(color2);
    auto mean = [](int x, int y) { return RoundEven((x + y) / 2.0); };
    return Join(mean(a.r, b.r), mean(a.g, b.g), mean(a.b, b.b));
}

std::vector<std::uint32_t> GradientPixels(int w, int h, ColorRef color1, ColorRef color2,
                                          std::int32_t direction)
{
    if (w < 1 || h < 1)
        return {};
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // n is the last table index: the pixels along the gradient minus one, or w + h − 2, the col +
    // row of the far diagonal corner.
    int n = 0;
    switch (direction) {
    case gdHorizontal: n = w - 1; break;
    case gdVertical: n = h - 1; break;
    case gdDownwardDiagonal:
    case gdUpwardDiagonal: n = w + h - 2; break;
    default: return pixels;
    }
    const Rgb c1 = Split(color1 & 0xFFFFFF);
    const Rgb c2 = Split(color2 & 0xFFFFFF);
    const int dR = c2.r - c1.r, dG = c2.g - c1.g, dB = c2.b - c1.b;
    std::vector<std::uint32_t> table(static_cast<size_t>(n) + 1);
    auto pixel = [](int r, int g, int b) {
        return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
    };
    // A one-pixel run halves each channel before adding, so 255 and 255 give 254.
    if (n == 0) {
        table[0] = pixel(c1.r / 2 + c2.r / 2, c1.g / 2 + c2.g / 2, c1.b / 2 + c2.b / 2);
    } else {
        // Division truncates toward zero, so steps lean toward color1 and entry n is exactly
        // color2; red 0 to 10 over n = 4 gives 0, 2, 5, 7, 10.
        for (int i = 0; i <= n; ++i)
            table[i] = pixel(c1.r + (i * dR) / n, c1.g + (i * dG) / n, c1.b + (i * dB) / n);
    }
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            int entry = 0;
            switch (direction) {
            case gdHorizontal: entry = col; break;
            case gdVertical: entry = row; break;
            case gdDownwardDiagonal: entry = col + row; break;
            default: entry = col + (h - 1 - row); break;
            }
            pixels[static_cast<size_t>(row) * w + col] = table[entry];
        }
    }
    return pixels;
}

std::vector<RegionRow> RoundRectRegionRows(int left, int top, int right, int bottom, int ellipseWidth,
                                           int ellipseHeight)
{
    std::vector<RegionRow> rows;
    const int lastX = right - 2; // inclusive
    const int lastY = bottom - 2;
    if (lastX < left || lastY < top)
        return rows;
    // Radii run between pixel centres, hence (size − 1) / 2, capped at half the span; a 3 × 3
    // ellipse gives radius 1.
    const double rx = std::clamp((ellipseWidth - 1) / 2.0, 0.0, (lastX - left) / 2.0);
    const double ry = std::clamp((ellipseHeight - 1) / 2.0, 0.0, (lastY - top) / 2.0);
    const double cxLeft = left + rx, cxRight = lastX - rx;
    const double cyTop = top + ry, cyBottom = lastY - ry;
    constexpr double eps = 1e-9;
    for (int y = top; y <= lastY; ++y) {
        double dy = 0;
        if (y < cyTop)
            dy = cyTop - y;
        else if (y > cyBottom)
            dy = y - cyBottom;
        int x0 = left, x1 = lastX + 1;
        if (dy > 0 && ry > 0) {
            const double t = std::max(0.0, 1.0 - (dy / ry) * (dy / ry));
            const double hx = rx * std::sqrt(t);
            // eps keeps a centre lying exactly on the ellipse. With radius 1 the top row has dy =
            // 1 and hx = 0, so x0 = left + 1 and x1 = lastX, dropping only the corner pixels.
            x0 = static_cast<int>(std::ceil(cxLeft - hx - eps));
            x1 = static_cast<int>(std::floor(cxRight + hx + eps)) + 1;
        }
        if (x1 > x0)
            rows.push_back({y, x0, x1});
    }
    return rows;
}

} // namespace kelva_btn
