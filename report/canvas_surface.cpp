/*
 * Implements GraphicSurface by handing each call, unchanged, to the clsEnhMetaFile canvas the
 * surface was built on. The surface keeps nothing but that reference, so every result, failure
 * flag and error text is the canvas's own.
 */
#include "report/canvas_surface.h"

#include "canvas/clsEnhMetaFile.h"

namespace report {

// The frame size is read from the canvas's fields on each call, in 0.01 mm.
int32_t CanvasSurface::FrameWidth() const { return m_canvas.FrameWidth; }

int32_t CanvasSurface::FrameHeight() const { return m_canvas.FrameHeight; }

bool CanvasSurface::L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                           int32_t style)
{
    return m_canvas.L_Line(x1, y1, x2, y2, width, colour, style);
}

bool CanvasSurface::L_Circle(int32_t x, int32_t y, int32_t radius, int32_t width, int32_t colour, int32_t style)
{
    return m_canvas.L_Circle(x, y, radius, width, colour, style);
}

bool CanvasSurface::F_Circle(int32_t x, int32_t y, int32_t radius, int32_t fillColour)
{
    return m_canvas.F_Circle(x, y, radius, fillColour);
}

bool CanvasSurface::L_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                          int32_t style)
{
    return m_canvas.L_Box(x1, y1, x2, y2, width, colour, style);
}

void CanvasSurface::TextColor(int32_t colour) { m_canvas.TextColor(colour); }

// fontName goes by non-const reference, so any change the canvas makes reaches the caller's
// string.
bool CanvasSurface::SetText(const std::string& text, int32_t x, int32_t y, int32_t angle, int32_t size,
                            std::string& fontName, int32_t italic, int32_t weight, int32_t underline)
{
    return m_canvas.SetText(text, x, y, angle, size, fontName, italic, weight, underline);
}

// Check in graphic_failure.h throws this text after a false result.
std::string CanvasSurface::LastError() const
{
    return m_canvas.LastError();
}

} // namespace report
