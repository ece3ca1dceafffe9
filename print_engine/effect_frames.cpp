/*
 * Turns the window effects into arithmetic. FrameValues lists the k of one run, and MakeGridCells
 * or MakeCentreRect work out the geometry once, refusing inputs that would divide by zero.
 * GridFrame and CentreFrame then map each k to rectangles.
 */
#include "print_engine/effect_frames.h"

#include "platform/units.h"

#include <cmath>
#include <cstdlib>

namespace print_engine {

namespace {
EngineError DivisionByZero() { return {ErrDivisionByZero, "Division by zero"}; }
using platform::units::Round;
} // namespace

Result<std::vector<int32_t>> FrameValues(int32_t end, int32_t ShowOrHide, int32_t Step_)
{
    if (ShowOrHide != 0 && ShowOrHide != 1)
        return EngineError{ErrInvalidProcedureCall, "ShowOrHide argument must be 0 or 1"};
    if (Step_ == 0)
        return EngineError{ErrInvalidProcedureCall, "Step_ argument must not be 0"};
    // The absolute value is taken in 64 bits, so a Step_ of INT32_MIN cannot overflow, and neither
    // can k stepping past INT32_MAX. With end 10 and Step_ −3, showing gives 0, 3, 6, 9 and hiding
    // gives 10, 7, 4, 1. A negative end gives no frames.
    const int64_t step = std::llabs(Step_);
    std::vector<int32_t> frames;
    if (ShowOrHide == 0) {
        for (int64_t k = 0; k <= end; k += step)
            frames.push_back(static_cast<int32_t>(k));
    } else {
        for (int64_t k = end; k >= 0; k -= step)
            frames.push_back(static_cast<int32_t>(k));
    }
    return frames;
}

Result<GridCells> MakeGridCells(int32_t W, int32_t H, int32_t wCount, int32_t hCount)
{
    if (wCount < 1 || hCount < 1)
        return DivisionByZero();
    GridCells g;
    g.wCount = wCount;
    g.hCount = hCount;
    // Integer division plus one makes the cells cover the window. For example, W 100 with 3 cells
    // gives 34, and 3 × 34 = 102.
    g.cw = W / wCount + 1;
    g.ch = H / hCount + 1;
    g.ratio = static_cast<float>(g.cw) / static_cast<float>(g.ch);
    return g;
}

std::vector<PixelRect> GridFrame(const GridCells& g, int32_t k)
{
    std::vector<PixelRect> rects;
    rects.reserve(static_cast<size_t>(g.wCount) * static_cast<size_t>(g.hCount));
    // With cw 40 and ch 20 the ratio is 2, so k 10 gives rectangles 10 wide and 5 high.
    const double height = k / static_cast<double>(g.ratio);
    for (int32_t i = 1; i <= g.hCount; ++i) {
        for (int32_t j = 1; j <= g.wCount; ++j) {
            const int32_t x0 = (j - 1) * g.cw, y0 = (i - 1) * g.ch;
            rects.push_back({x0, y0, x0 + k, Round(y0 + height)});
        }
    }
    return rects;
}

Result<CentreRect> MakeCentreRect(int32_t W, int32_t H)
{
    CentreRect c;
    // Halves round to even: W 5 gives 2 and W 7 gives 4.
    c.a = Round(W / 2.0);
    c.b = Round(H / 2.0);
    // b is 0 for H 0 and also for H 1, since 0.5 rounds to 0.
    if (c.b == 0)
        return DivisionByZero();
    c.ratio = static_cast<float>(c.a) / static_cast<float>(c.b);
    return c;
}

PixelRect CentreFrame(const CentreRect& c, int32_t k)
{
    // A ratio of 0 (a is 0, meaning W is 1 or less) gives a zero height instead of dividing. With
    // a 100, b 50 and k 20, the frame is {80, 40, 120, 60}.
    const double half = c.ratio != 0 ? k / static_cast<double>(c.ratio) : 0;
    return {c.a - k, Round(c.b - half), c.a + k, Round(c.b + half)};
}

} // namespace print_engine
