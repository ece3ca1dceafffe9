// Boxes and the gradient filler of the canvas.
#include "canvas/clsEnhMetaFile.h"

#include "common/number_text.h"

#include <algorithm>
#include <string>

using namespace gdi;

bool clsEnhMetaFile::LF_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                            int32_t style, int32_t fillColour)
{
    m_report.Write("LFBox", {x1, y1, x2, y2, width, colour, style, fillColour});
    return Run([&] { DrawRectangle(x1, y1, x2, y2, width, colour, style, fillColour); });
}

bool clsEnhMetaFile::F_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fillColour)
{
    m_report.Write("FBox", {x1, y1, x2, y2, fillColour});
    return Run([&] { DrawRectangle(x1, y1, x2, y2, 0, 0, PS_NULL, fillColour); });
}

void clsEnhMetaFile::DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                                   int32_t colour, int32_t style, int32_t fillColour)
{
    if (!m_page)
        return;
    BrushScope brush(*this, fillColour);
    PenScope pen(*this, width, colour, style);
    m_page->Rectangle(DevX(x1), DevY(y1), DevX(x2), DevY(y2));
}

bool clsEnhMetaFile::L_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                           int32_t style)
{
    GradientBox = {x1, y1, x2, y2};
    m_report.Write("LBox", {x1, y1, x2, y2, width, colour, style});
    return Run([&] {
        if (!m_page)
            return;
        PenScope pen(*this, width, colour, style);
        const LONG X1 = DevX(x1), Y1 = DevY(y1), X2 = DevX(x2), Y2 = DevY(y2);
        PointBuffer[0] = {X1, Y1};
        PointBuffer[1] = {X2, Y1};
        PointBuffer[2] = {X2, Y2};
        PointBuffer[3] = {X1, Y2};
        PointBuffer[4] = {X1, Y1};
        if (m_gradientFill) {
            GradientUnder(m_page->CreateRectRgn(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2),
                                                std::max(Y1, Y2)));
            PointBuffer[0] = {X1, Y1};
            PointBuffer[1] = {X2, Y1};
        }
        m_page->Polyline(PointBuffer.data(), 5);
    });
}

void clsEnhMetaFile::PolylineTwo(gdi::POINT from, gdi::POINT to)
{
    PointBuffer[0] = from;
    PointBuffer[1] = to;
    m_page->Polyline(PointBuffer.data(), 2);
}

void clsEnhMetaFile::GradientUnder(gdi::HRGN region)
{
    ClipScope clip(*m_page, region);
    GradientRect(GradientBox[0], GradientBox[1], GradientBox[2], GradientBox[3], m_beginColor, m_endColor,
                 m_gradientType);
}

namespace {

// The gradient's bands: filled rectangles without outline, one solid brush
// per colour, selected while it is used. Pen and brush of the calling shape
// come back at the end, so its bookkeeping stays as it was.
class Bands {
public:
    explicit Bands(DeviceContext& dc) : m_dc(dc) {}
    ~Bands()
    {
        if (!m_brush)
            return;
        m_dc.SelectObject(m_oldPen);
        m_dc.SelectObject(m_oldBrush);
        m_dc.DeleteObject(m_brush);
    }
    Bands(const Bands&) = delete;
    Bands& operator=(const Bands&) = delete;

    // Covers the pixels left <= x < right, top <= y < bottom.
    void Fill(COLORREF colour, LONG left, LONG top, LONG right, LONG bottom)
    {
        if (left >= right || top >= bottom)
            return;
        if (!m_brush || colour != m_colour) {
            const HBRUSH brush = m_dc.CreateSolidBrush(colour);
            const HBRUSH previous = m_dc.SelectObject(brush);
            if (m_brush) {
                m_dc.DeleteObject(m_brush);
            } else {
                m_oldBrush = previous;
                m_oldPen = HPEN{m_dc.SelectObject(GetStockObject(NULL_PEN))};
            }
            m_brush = brush;
            m_colour = colour;
        }
        // Without outline a rectangle leaves out its right column and bottom row.
        m_dc.Rectangle(left, top, right + 1, bottom + 1);
    }

private:
    DeviceContext& m_dc;
    HBRUSH m_brush{};
    HBRUSH m_oldBrush{};
    HPEN m_oldPen{};
    COLORREF m_colour = 0;
};

} // namespace

void clsEnhMetaFile::GradientRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t startColour,
                                  int32_t endColour, int32_t kind)
{
    LONG X1 = DevX(x1), X2 = DevX(x2), Y1 = DevY(y1), Y2 = DevY(y2);
    // A reversed box gets the same gradient as the box given the usual way.
    if (X1 > X2)
        std::swap(X1, X2);
    if (Y1 > Y2)
        std::swap(Y1, Y2);
    if (kind < 0 || kind > 5)
        return;
    const bool vertical = kind % 2 == 0;  // lines run vertically
    const LONG span = vertical ? X2 - X1 : Y2 - Y1;
    if (span > 32767)
        Fail("Overflow");  // the step count is a 16-bit number
    if (span == 0)
        return;  // an empty box has no lines to draw
    const int16_t steps = int16_t(span);

    int16_t start[3], end[3];
    float step[3];
    for (int c = 0; c < 3; ++c) {
        // Red, green, blue: parts 1, 3, 2 of the colour split.
        const int part = c == 0 ? 1 : (c == 1 ? 3 : 2);
        start[c] = int16_t(GetRGBColor(std::to_string(startColour), part).value_or(0));
        end[c] = int16_t(GetRGBColor(std::to_string(endColour), part).value_or(0));
        step[c] = float(end[c] - start[c]) / float(steps);
    }
    const bool reversed = kind >= 4;
    auto colourAt = [&](int i) {
        int channel[3];
        for (int c = 0; c < 3; ++c) {
            const float v = reversed ? float(end[c]) - float(i) * step[c] : float(start[c]) + float(i) * step[c];
            channel[c] = numtext::CInt(double(v)).value_or(0);
        }
        return RGB(channel[0], channel[1], channel[2]);
    };

    // Line i is one pixel wide (a polyline leaves out its last pixel): the
    // lines that share a colour make one band of the same pixels.
    Bands bands(*m_page);
    const int by = kind <= 1 ? 1 : 2;
    const bool oneColour = step[0] == 0 && step[1] == 0 && step[2] == 0;
    for (int i = 0; i <= steps;) {
        const COLORREF colour = colourAt(i);
        int last = oneColour ? steps - (steps - i) % by : i;
        while (last + by <= steps && colourAt(last + by) == colour)
            last += by;
        if (kind <= 1) {
            if (vertical)
                bands.Fill(colour, X1 + i, Y1, X1 + last + 1, Y2);
            else
                bands.Fill(colour, X1, Y1 + i, X2, Y1 + last + 1);
        } else {
            // Mirrored kinds: one band from each edge towards the middle.
            const int near = i / 2, far = last / 2;
            if (vertical) {
                bands.Fill(colour, X1 + near, Y1, X1 + far + 1, Y2);
                bands.Fill(colour, X2 - far, Y1, X2 - near + 1, Y2);
            } else {
                bands.Fill(colour, X1, Y1 + near, X2, Y1 + far + 1);
                bands.Fill(colour, X1, Y2 - far, X2, Y2 - near + 1);
            }
        }
        i = last + by;
    }
}
