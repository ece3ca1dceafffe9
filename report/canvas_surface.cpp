#include "report/canvas_surface.h"

#include "canvas/clsEnhMetaFile.h"
#include "common/number_text.h"
#include "platform/gdi/device_context.h"

#include <optional>

namespace report {

int32_t CanvasSurface::FrameWidth() const { return m_canvas.FrameWidth; }

int32_t CanvasSurface::FrameHeight() const { return m_canvas.FrameHeight; }

// Stand-in until the canvas has its own L_Line: the same two-point polyline
// under a pen of the outline triple, in the canvas's units (0.1 mm to the
// reference printer's pixels, halves to even).
bool CanvasSurface::L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                           int32_t style)
{
    m_lineError.clear();
    gdi::DeviceContext* dc = m_canvas.dc();
    if (!dc)
        return true; // no page open: nothing is drawn
    auto device = [](int32_t value, int dpi) { return numtext::CLng(double(dpi) / 254.0 * value); };
    const auto X1 = device(x1, m_canvas.resolutionX()), X2 = device(x2, m_canvas.resolutionX());
    const auto Y1 = device(y1, m_canvas.resolutionY()), Y2 = device(y2, m_canvas.resolutionY());
    if (!X1 || !X2 || !Y1 || !Y2) {
        m_lineError = "Overflow";
        return false;
    }
    const bool fromProperties = width <= 0 && style <= 0 && colour <= 0;
    const gdi::HPEN pen = fromProperties
                              ? dc->CreatePen(m_canvas.LineStyle(), m_canvas.LineWidth(), gdi::COLORREF(m_canvas.LineColor()))
                              : dc->CreatePen(style, width, gdi::COLORREF(colour));
    const gdi::HPEN previous = dc->SelectObject(pen);
    const gdi::POINT points[2] = {{*X1, *Y1}, {*X2, *Y2}};
    dc->Polyline(points, 2);
    dc->SelectObject(previous);
    dc->DeleteObject(pen);
    return true;
}

bool CanvasSurface::L_Circle(int32_t x, int32_t y, int32_t radius, int32_t width, int32_t colour, int32_t style)
{
    m_lineError.clear();
    return m_canvas.L_Circle(x, y, radius, width, colour, style);
}

bool CanvasSurface::F_Circle(int32_t x, int32_t y, int32_t radius, int32_t fillColour)
{
    m_lineError.clear();
    return m_canvas.F_Circle(x, y, radius, fillColour);
}

bool CanvasSurface::L_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                          int32_t style)
{
    m_lineError.clear();
    return m_canvas.L_Box(x1, y1, x2, y2, width, colour, style);
}

void CanvasSurface::TextColor(int32_t colour) { m_canvas.TextColor(colour); }

bool CanvasSurface::SetText(const std::string& text, int32_t x, int32_t y, int32_t angle, int32_t size,
                            std::string& fontName, int32_t italic, int32_t weight, int32_t underline)
{
    m_lineError.clear();
    return m_canvas.SetText(text, x, y, angle, size, fontName, italic, weight, underline);
}

std::string CanvasSurface::LastError() const
{
    return m_lineError.empty() ? m_canvas.LastError() : m_lineError;
}

} // namespace report
