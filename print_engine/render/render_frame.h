#pragma once
// The per-page values every kind of object is drawn with, and one drawing
// function per record kind. Repeated objects are placed from the left margin
// and keep the caller's units; page objects were converted by pagination.
#include "print_engine/job_records.h"
#include "print_engine/render/DrawTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace print_engine::render {

// Device pixels: halves go to the even neighbour, held within DeviceUnits' range.
inline int32_t roundEven(float value) { return DeviceUnits(value); }
// Pen widths are 16-bit; a width beyond that is no thinner on any page.
inline int16_t ceiling16(float value)
{
    const float c = std::ceil(value);
    return int16_t(std::clamp(c, -32768.0f, 32767.0f));
}

struct Frame {
    DrawTarget& target;
    int16_t page = 0;
    float zoom = 1;
    float offX = 0;
    float offY = 0;
    float mmScale = 0;
    float ptScale = 0;
    float leftEdge = 0;
    bool repeated = false;

    float x(float v) const { return v * zoom + (repeated ? leftEdge : offX); }
    float y(float v) const { return v * zoom + offY; }
    // Size or BorderWidth in device pixels.
    int16_t penWidth(int16_t width) const
    {
        return repeated ? ceiling16(float(width) / 10 * mmScale) : ceiling16(float(width) * zoom);
    }
    // CharHeight or CharWidth in device pixels.
    int32_t charPixels(float size) const { return roundEven(size * (repeated ? ptScale : zoom)); }
};

// The target's font and text colour for a label or a table row.
struct TextStyle {
    const std::string& fontName;
    float fontSize; // points at zoom 1
    bool bold, italic, underline, strikethru;
    int32_t foreColor;

    void apply(DrawTarget& target, float zoom) const
    {
        target.FontBold = bold;
        target.FontItalic = italic;
        target.FontName = fontName;
        target.FontSize = fontSize * zoom;
        target.FontStrikethru = strikethru;
        target.FontUnderline = underline;
        target.ForeColor = foreColor;
    }
};

Result<> drawLabel(const Frame& frame, const clsLumo_LabelAttributes& label);
Result<> drawLabelEx(const Frame& frame, const clsLumo_LabelExAttributes& label);
Result<> drawLine(const Frame& frame, const clsLumo_LineAttributes& line);
Result<> drawPoints(const Frame& frame, const clsLumo_PointAttributes& points);
Result<> drawRectangle(const Frame& frame, const clsLumo_RectangleAttributes& rectangle);
Result<> drawImage(const Frame& frame, const clsLumo_ImageAttributes& image);
Result<> drawTable(const Frame& frame, const clsLumo_TableAttributes& table);

// The text rectangle of a box (target mm) inset on every side, in device
// pixels rounded half to even.
gdi::RECT textRect(const DrawTarget& target, float x1, float y1, float x2, float y2, float inset);
// The text rectangle of a box (target mm) inset by `inset` on every side, in
// device pixels, and drawn there.
void drawBoxText(DrawTarget& target, const std::string& text, float x1, float y1, float x2, float y2, float inset,
                 uint32_t flags);

} // namespace print_engine::render
