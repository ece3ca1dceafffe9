/*
 * Lets the circle graphic's drawers draw on a metafile page without depending on clsEnhMetaFile,
 * so tests can put a recording surface in its place.
 */
#pragma once
// The circle graphic's surface on the metafile canvas: every call goes to the
// open page of the canvas.
#include "report/graphic_surface.h"

// A forward declaration is enough because the class only holds a reference; the .cpp includes the
// canvas.
class clsEnhMetaFile;

namespace report {

class CanvasSurface : public GraphicSurface {
public:
    explicit CanvasSurface(clsEnhMetaFile& canvas) : m_canvas(canvas) {}

    int32_t FrameWidth() const override;
    int32_t FrameHeight() const override;
    bool L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                int32_t style) override;
    bool L_Circle(int32_t x, int32_t y, int32_t radius, int32_t width, int32_t colour, int32_t style) override;
    bool F_Circle(int32_t x, int32_t y, int32_t radius, int32_t fillColour) override;
    bool L_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
               int32_t style) override;
    void TextColor(int32_t colour) override;
    bool SetText(const std::string& text, int32_t x, int32_t y, int32_t angle, int32_t size, std::string& fontName,
                 int32_t italic, int32_t weight, int32_t underline) override;
    std::string LastError() const override;

private:
    // Held by reference, not owned: the canvas must outlive the surface, and the reference member
    // makes the surface non-copy-assignable.
    clsEnhMetaFile& m_canvas;
};

} // namespace report
