#pragma once
// The frames of the window effects as plain arithmetic: the visible rectangles
// of a window (pixels, relative to its outer top-left corner) for each frame
// of a growing or shrinking animation. The windows only apply them.
#include "print_engine/engine_error.h"

#include <cstdint>
#include <vector>

namespace print_engine {

inline constexpr int32_t ErrInvalidProcedureCall = 5;
inline constexpr int32_t ErrDivisionByZero = 11;

struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0; // exclusive
    int32_t bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// The frame values k of one run: 0 up to `end` (ShowOrHide 0) or `end` down
// to 0 (ShowOrHide 1) in steps of |Step_|, stopping before k passes the end.
// Error 5 for another ShowOrHide or for Step_ 0 (the run would never end).
Result<std::vector<int32_t>> FrameValues(int32_t end, int32_t ShowOrHide, int32_t Step_);

// The grid animation of a W × H window in wCount × hCount cells: cell width
// W \ wCount + 1, height H \ hCount + 1. Error 11 for a count below 1.
struct GridCells {
    int32_t wCount = 0;
    int32_t hCount = 0;
    int32_t cw = 0;
    int32_t ch = 0;
    float ratio = 0; // cw / ch
};
Result<GridCells> MakeGridCells(int32_t W, int32_t H, int32_t wCount, int32_t hCount);
// Frame k: in every cell a rectangle anchored at its top-left corner, k wide
// and k / ratio high; rows first, then columns. Empty rectangles included.
std::vector<PixelRect> GridFrame(const GridCells& cells, int32_t k);

// The centred-rectangle animation: a = W / 2, b = H / 2 (halves to even);
// error 11 when b is 0.
struct CentreRect {
    int32_t a = 0;
    int32_t b = 0;
    float ratio = 0; // a / b
};
Result<CentreRect> MakeCentreRect(int32_t W, int32_t H);
PixelRect CentreFrame(const CentreRect& centre, int32_t k);

// The runs of a skin row: pixels that differ from the key colour, each run
// ending before the next key-coloured pixel or at the row's end.
// `differs(x)` tells whether pixel x of the row is not the key colour.
template <class Differs>
void SkinRowRuns(int32_t width, int32_t y, Differs differs, std::vector<PixelRect>& out)
{
    int32_t start = -1;
    for (int32_t x = 0; x <= width; ++x) {
        const bool key = x == width || !differs(x);
        if (!key && start < 0)
            start = x;
        else if (key && start >= 0) {
            out.push_back({start, y, x, y + 1});
            start = -1;
        }
    }
}

} // namespace print_engine
