// Lines, vectors, grids of equal cells and the table frame.
#include "canvas/clsEnhMetaFile.h"
#include "common/runtime_errors.h"

#include <algorithm>
#include <cmath>

using namespace gdi;

namespace {
// The grid's loop counters have always been 16-bit numbers.
constexpr int32_t kMaxCount = 32766;
} // namespace

// Draws rows+1 horizontal and columns+1 vertical lines, each one with PolylineTwo. Positions are
// computed in 64 bits and passed through Checked. For example, X=10, cw=25 and columns=4 put
// verticals at 10, 35, 60, 85 and 110, with right=110.
void clsEnhMetaFile::CellLines(gdi::LONG X, gdi::LONG Y, int32_t columns, int32_t rows, gdi::LONG cw, gdi::LONG ch)
{
    const LONG right = Checked(X + (long long)columns * cw), bottom = Checked(Y + (long long)rows * ch);
    // The bound is inclusive, so the bottom edge is drawn as well as the top.
    for (int32_t i = 0; i <= rows; ++i) {
        const LONG yi = Checked(Y + (long long)i * ch);
        PolylineTwo({X, yi}, {right, yi});
    }
    for (int32_t j = 0; j <= columns; ++j) {
        const LONG xj = Checked(X + (long long)j * cw);
        PolylineTwo({xj, Y}, {xj, bottom});
    }
}

bool clsEnhMetaFile::L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                            int32_t style)
{
    m_report.Write("LLine", {x1, y1, x2, y2, width, colour, style});
    return Run([&] {
        if (!m_page)
            return;
        PenScope pen(*this, width, colour, style);
        // Both ends go through DevX and DevY, so the line follows the page's resolutions.
        PolylineTwo({DevX(x1), DevY(y1)}, {DevX(x2), DevY(y2)});
    });
}

bool clsEnhMetaFile::Vector(int32_t x, int32_t y, int32_t length, float angle, int32_t width, int32_t colour,
                            int32_t style)
{
    m_report.Write("Vector", {x, y, length, angle, width, colour, style});
    return Run([&] {
        if (!m_page)
            return;
        PenScope pen(*this, width, colour, style);
        // The length takes the vertical resolution whatever its direction.
        const LONG X = DevX(x), Y = DevY(y), L = DevY(length);
        const double a = double(angle) * kPi / 180.0;
        // An angle of 90 points downward, because y grows toward the bottom of the page.
        PolylineTwo({X, Y}, {Round(L * std::cos(a) + X), Round(L * std::sin(a) + Y)});
    });
}

bool clsEnhMetaFile::L_Grid(int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight, int32_t columns,
                            int32_t rows, int32_t width, int32_t colour, int32_t style)
{
    m_report.Write("LGrid", {x, y, boxWidth, boxHeight, columns, rows, width, colour, style});
    return Run([&] {
        if (!m_page)
            return;
        // Counts above kMaxCount fail before anything is drawn.
        if (columns > kMaxCount || rows > kMaxCount)
            Fail(common::RuntimeErrorText(common::errOverflow));
        // The gradient fills the logical box before the pen is selected, and it covers the whole
        // box even where the cells stop short.
        if (m_gradientFill)
            GradientRect(x, y, Add(x, boxWidth), Add(y, boxHeight), m_beginColor, m_endColor, m_gradientType);
        PenScope pen(*this, width, colour, style);
        const LONG X = DevX(x), Y = DevY(y), W = DevX(boxWidth), H = DevY(boxHeight);
        // Zero or negative counts become 1, so the grid is at least one cell and the divisions
        // below never divide by zero.
        const int32_t cols = std::max(columns, 1), rowCount = std::max(rows, 1);
        // Whole-pixel cells: the grid ends short of the box by the remainders.
        const LONG cw = W / cols, ch = H / rowCount;
        CellLines(X, Y, cols, rowCount, cw, ch);
    });
}

bool clsEnhMetaFile::Table(int32_t x, int32_t y, int32_t cellWidth, int32_t cellHeight, int32_t columns,
                           int32_t rows, int32_t headerMode, int32_t width, int32_t colour, int32_t style)
{
    m_report.Write("Table", {x, y, cellWidth, cellHeight, columns, rows, headerMode, width, colour, style});
    return Run([&] {
        if (!m_page)
            return;
        if (columns > kMaxCount || rows > kMaxCount)
            Fail(common::RuntimeErrorText(common::errOverflow));
        PenScope pen(*this, width, colour, style);
        // The gradient's box is the cell size times the count, worked out in logical units.
        if (m_gradientFill)
            GradientRect(x, y, Checked(x + (long long)cellWidth * columns), Checked(y + (long long)cellHeight * rows),
                         m_beginColor, m_endColor, m_gradientType);
        // The cells are rounded once and multiplied, so the lines fall on whole pixels.
        const LONG X = DevX(x), Y = DevY(y), CW = DevX(cellWidth), CH = DevY(cellHeight);
        const LONG R = Checked(X + (long long)columns * CW), B = Checked(Y + (long long)rows * CH);
        // Without a gradient, a rectangle drawn with brush colour 0 and the current pen covers the
        // table first. With a gradient, this step is skipped so the gradient stays visible.
        if (!m_gradientFill) {
            BrushScope background(*this, 0);
            m_page->Rectangle(X, Y, R, B);
        }
        // headerMode 1 shades the top row, 2 the first column and 3 both. Other values add no
        // shading.
        if (headerMode >= 1 && headerMode <= 3) {
            BrushScope shading(*this, int32_t(RGB(220, 220, 220)));
            if (headerMode != 2)
                m_page->Rectangle(X, Y, R, Add(Y, CH));
            if (headerMode != 1)
                m_page->Rectangle(X, Y, Add(X, CW), B);
        }
        // The cell lines come last, so they lie on top of the background and the shading.
        CellLines(X, Y, columns, rows, CW, CH);
    });
}
