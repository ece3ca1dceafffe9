#pragma once
// What the page renderer draws on: a device context seen in millimetres from
// its origin (the printable area's top-left on a printer, the drawn paper's
// top-left in the preview), with a pen, a fill and a font kept as plain
// settings. Every pen and brush lives only for the call that draws with it;
// the font is made when text needs it and released with the target.
#include "print_engine/engine_error.h"
#include "platform/gdi/device_context.h"

#include <cstdint>
#include <string>

namespace platform::emf {
struct Picture;
}

namespace print_engine {

// Device coordinates stay within ±(2^27 - 1), the space GDI draws in; a
// value beyond it (or NaN, as 0) is held at the edge instead of overflowing.
inline constexpr double DeviceLimit = (1 << 27) - 1;
double ClampToDevice(double value);
// Halves go to the even neighbour.
gdi::LONG DeviceUnits(double value);

class DrawTarget {
public:
    enum class LineMode { Line, Box, BoxFilled };

    // The DC's logical units must be its device pixels (MM_TEXT, no world
    // transform). Text and hatches get a transparent background.
    explicit DrawTarget(gdi::DeviceContext& dc);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    int32_t DrawStyle = 0; // PS_* numbering: 0 solid ... 5 invisible, 6 inside frame
    int32_t DrawWidth = 1; // device pixels; below 1 draws no outline
    int32_t FillStyle = 1; // 0 solid, 1 none, 2 to 7 hatches
    int32_t FillColor = 0;
    int32_t ForeColor = 0;
    std::string FontName = "Arial";
    float FontSize = 8.25f; // points at the target's resolution
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;

    // Line: a line in `color`. Box: outlined in `color` with the pen, filled
    // by FillStyle/FillColor. BoxFilled: filled with `color`, outlined with
    // the pen. Both corners belong to the box. Error 380 for an unknown
    // FillStyle in Box mode.
    Result<> Line(float x1, float y1, float x2, float y2, int32_t color, LineMode mode = LineMode::Line);
    // A round dot of the pen width.
    void PSet(float x, float y, int32_t color);
    // Stretched into the box; error 91 without a picture, 481 when it cannot be drawn.
    Result<> PaintPicture(const platform::emf::Picture* picture, float x, float y, float width, float height);

    // Millimetres to device pixels.
    float ScaleX(float mm) const;
    float ScaleY(float mm) const;
    // The device context with the current font and ForeColor selected.
    gdi::DeviceContext& hDC();

private:
    gdi::LONG px(float mm) const;
    gdi::LONG py(float mm) const;
    gdi::LOGPEN pen(int32_t color) const;
    bool penVisible() const { return DrawStyle != gdi::PS_NULL && DrawWidth >= 1; }

    gdi::DeviceContext& m_dc;
    gdi::HFONT m_font{};
    gdi::LOGFONT m_fontSpec;
};

} // namespace print_engine
