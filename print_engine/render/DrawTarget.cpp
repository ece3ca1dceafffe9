/*
 * Draws on a device context in millimetres: each coordinate passes ScaleX or ScaleY by the DC's
 * dpi, then DeviceUnits, which clamps it to the GDI range and rounds. Each pen and brush made here
 * goes into a SelectedObject, which selects it for the one drawing call that needs it. Only the
 * font is kept, in m_font together with the LOGFONT it was made from, and hDC rebuilds it only
 * when a font property changes.
 */
#include "print_engine/render/DrawTarget.h"

#include "platform/emf/player/picture.h"
#include "platform/units.h"
#include "print_engine/render/gdi_guard.h"

#include <algorithm>
#include <cmath>

namespace print_engine {

namespace {

using render::GdiObjectGuard;

// Selected at once, for the one call that draws with it.
template <class Handle>
struct SelectedObject : GdiObjectGuard<Handle> {
    SelectedObject(gdi::DeviceContext& dc, Handle object) : GdiObjectGuard<Handle>(dc, object) { this->select(); }
};

// FillStyle 2 to 7 in the order the target numbers its hatches.
constexpr int kHatches[] = {gdi::HS_HORIZONTAL, gdi::HS_VERTICAL, gdi::HS_BDIAGONAL,
                            gdi::HS_FDIAGONAL,  gdi::HS_CROSS,    gdi::HS_DIAGCROSS};

std::optional<gdi::LOGBRUSH> fillBrush(int32_t fillStyle, int32_t fillColor)
{
    // The mask keeps the low 24 bits (the colour), dropping the top byte of the stored value.
    const gdi::COLORREF colour = gdi::COLORREF(fillColor) & 0xFFFFFF;
    if (fillStyle == 0)
        return gdi::LOGBRUSH{gdi::BS_SOLID, colour, 0};
    if (fillStyle == 1)
        return gdi::LOGBRUSH{gdi::BS_NULL, 0, 0};
    // FillStyle 4 picks kHatches[2], HS_BDIAGONAL.
    if (fillStyle >= 2 && fillStyle <= 7)
        return gdi::LOGBRUSH{gdi::BS_HATCHED, colour, kHatches[fillStyle - 2]};
    // Any other FillStyle, negative ones included, gives no brush; Line reports it as an invalid
    // property value.
    return std::nullopt;
}

} // namespace

// NaN becomes 0; 1e9 is held at 134217727.
double ClampToDevice(double value) { return std::isnan(value) ? 0 : std::clamp(value, -DeviceLimit, DeviceLimit); }

gdi::LONG DeviceUnits(double value) { return platform::units::Round(ClampToDevice(value)); }

DrawTarget::DrawTarget(gdi::DeviceContext& dc) : m_dc(dc)
{
    m_dc.SetBkMode(gdi::TRANSPARENT);
}

DrawTarget::~DrawTarget()
{
    // A selected font is swapped for the stock font before it goes.
    if (m_font)
        m_dc.DeleteObject(m_font);
}

// At 300 dpi, 25.4 mm is 300 pixels; 10 mm at 600 dpi gives 236.22, which px rounds to 236.
float DrawTarget::ScaleX(float mm) const { return mm * float(m_dc.caps().dpiX) / 25.4f; }
float DrawTarget::ScaleY(float mm) const { return mm * float(m_dc.caps().dpiY) / 25.4f; }
gdi::LONG DrawTarget::px(float mm) const { return DeviceUnits(ScaleX(mm)); }
gdi::LONG DrawTarget::py(float mm) const { return DeviceUnits(ScaleY(mm)); }

gdi::LOGPEN DrawTarget::pen(int32_t color) const
{
    if (!penVisible())
        return gdi::LOGPEN{gdi::PS_NULL, 0, 0};
    // A DrawStyle outside the PS_* range falls back to solid; PS_NULL never gets here because
    // penVisible rejects it.
    const int style = DrawStyle >= gdi::PS_SOLID && DrawStyle <= gdi::PS_INSIDEFRAME ? DrawStyle : gdi::PS_SOLID;
    return gdi::LOGPEN{gdi::UINT(style), DrawWidth, gdi::COLORREF(color) & 0xFFFFFF};
}

Result<> DrawTarget::Line(float x1, float y1, float x2, float y2, int32_t color, LineMode mode)
{
    const gdi::LONG ax = px(x1), ay = py(y1), bx = px(x2), by = py(y2);
    // The pen is selected before the mode is chosen, so the Box modes outline with it; an
    // invisible pen is a PS_NULL pen and draws no outline.
    SelectedObject<gdi::HPEN> selectedPen(m_dc, m_dc.CreatePenIndirect(pen(color)));
    if (mode == LineMode::Line) {
        // A line with no visible pen draws nothing.
        if (!penVisible())
            return {};
        m_dc.MoveToEx(ax, ay);
        m_dc.LineTo(bx, by);
        return {};
    }
    // BoxFilled ignores FillStyle and FillColor and fills solid in the line colour.
    const std::optional<gdi::LOGBRUSH> brush = mode == LineMode::BoxFilled
                                                   ? fillBrush(0, color)
                                                   : fillBrush(FillStyle, FillColor);
    if (!brush)
        return InvalidPropertyValue("FillStyle " + std::to_string(FillStyle));
    SelectedObject<gdi::HBRUSH> selectedBrush(m_dc, m_dc.CreateBrushIndirect(*brush));
    // Rectangle leaves out the right and bottom edge, and one pixel more
    // without a pen; the target's boxes include both corners.
    const gdi::LONG grow = penVisible() ? 1 : 2;
    // Corners (10, 10) and (20, 20) give Rectangle(10, 10, 21, 21) with a pen and (10, 10, 22, 22)
    // without one.
    m_dc.Rectangle(std::min(ax, bx), std::min(ay, by), std::max(ax, bx) + grow, std::max(ay, by) + grow);
    return {};
}

void DrawTarget::PSet(float x, float y, int32_t color)
{
    const gdi::LONG cx = px(x), cy = py(y);
    const gdi::COLORREF colour = gdi::COLORREF(color) & 0xFFFFFF;
    // DrawWidth 0 or below draws no dot.
    if (DrawWidth < 1)
        return;
    if (DrawWidth == 1) {
        m_dc.SetPixel(cx, cy, colour);
        return;
    }
    SelectedObject<gdi::HPEN> noPen(m_dc, m_dc.CreatePen(gdi::PS_NULL, 0, 0));
    SelectedObject<gdi::HBRUSH> dot(m_dc, m_dc.CreateSolidBrush(colour));
    // DrawWidth 4 at (100, 100): left and top are 98, so Ellipse(98, 98, 103, 103), a filled dot
    // with no outline.
    const gdi::LONG left = cx - DrawWidth / 2, top = cy - DrawWidth / 2;
    m_dc.Ellipse(left, top, left + DrawWidth + 1, top + DrawWidth + 1);
}

Result<> DrawTarget::PaintPicture(const platform::emf::Picture* picture, float x, float y, float width,
                                  float height)
{
    if (!picture || picture->kind == platform::emf::Picture::Empty)
        return ObjectNotSet("picture");
    // Both corners are converted separately, so each edge is rounded on its own.
    const gdi::RECT dest{px(x), py(y), px(x + width), py(y + height)};
    if (!platform::emf::DrawPicture(m_dc, *picture, dest))
        return EngineError{481, "Invalid picture"};
    return {};
}

gdi::DeviceContext& DrawTarget::hDC()
{
    gdi::LOGFONT spec;
    // Points to pixels at the DC's vertical dpi: 8.25 pt at 96 dpi is 11 pixels; the negative
    // height asks for character height rather than cell height.
    spec.height = -gdi::LONG(std::lround(ClampToDevice(double(FontSize) * m_dc.caps().dpiY / 72.0)));
    spec.weight = FontBold ? gdi::FW_BOLD : gdi::FW_NORMAL;
    spec.italic = FontItalic;
    spec.underline = FontUnderline;
    spec.strikeOut = FontStrikethru;
    spec.faceName = FontName;
    // The new font is selected before the old one is deleted, so the DC never holds a deleted
    // font.
    if (!m_font || !(spec == m_fontSpec)) {
        const gdi::HFONT font = m_dc.CreateFontIndirect(spec);
        m_dc.SelectObject(font);
        if (m_font)
            m_dc.DeleteObject(m_font);
        m_font = font;
        m_fontSpec = spec;
    }
    const gdi::COLORREF text = gdi::COLORREF(ForeColor) & 0xFFFFFF;
    // The text colour is set only when it differs from the DC's current one.
    if (m_dc.GetTextColor() != text)
        m_dc.SetTextColor(text);
    return m_dc;
}

} // namespace print_engine
