#pragma once
// What the circle graphic draws with: the members of the metafile canvas that
// its drawers call, in the canvas's units (whole 0.1 mm, origin top left,
// y down; frame in 0.01 mm). The canvas adapter forwards to clsEnhMetaFile;
// tests use a surface that records the calls.
#include <cstdint>
#include <string>

namespace report {

class GraphicSurface {
public:
    virtual ~GraphicSurface() = default;

    virtual int32_t FrameWidth() const = 0;
    virtual int32_t FrameHeight() const = 0;

    // Each drawing member returns false when it failed; LastError() says why.
    virtual bool L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                        int32_t style) = 0;
    virtual bool L_Circle(int32_t x, int32_t y, int32_t radius, int32_t width, int32_t colour, int32_t style) = 0;
    virtual bool F_Circle(int32_t x, int32_t y, int32_t radius, int32_t fillColour) = 0;
    virtual bool L_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                       int32_t style) = 0;
    virtual void TextColor(int32_t colour) = 0;
    virtual bool SetText(const std::string& text, int32_t x, int32_t y, int32_t angle, int32_t size,
                         std::string& fontName, int32_t italic, int32_t weight, int32_t underline) = 0;
    virtual std::string LastError() const = 0;
};

} // namespace report
