/*
 * Wraps a gdi::DeviceContext in the drawing primitives the button painters use: lines, rectangles,
 * 3-D edges, gradients, regions, captions and pictures. Each primitive creates the pen or brush it
 * needs and deletes it before returning, so none outlives a call. The caption font is the
 * exception: ButtonDraw keeps it selected from SelectCaptionFont until its destructor puts the
 * earlier font back. Images arrive as QImage and are converted by ToDIB to tightly packed 32-bit
 * ARGB DIBs before being blitted. Icons and the disabled look are drawn in two raster passes, a
 * mask ANDed first and a colour image combined second.
 */
#include "button_control/button_draw.h"

#include <QFont>

#include <algorithm>

#include "button_control/system_colors.h"

namespace kelva_btn {
namespace {

// Converts the button colour to the GDI colour type with a plain cast; no channel reordering
// happens here.
gdi::COLORREF Ref(ColorRef c)
{
    return static_cast<gdi::COLORREF>(c);
}

// Selects an object for the lifetime of the guard, then restores and deletes it.
template <typename Handle>
class Selected {
public:
    // Keeps the object that was selected before so the destructor can swap it back in; the created
    // object is deselected before DeleteObject removes it.
    Selected(gdi::DeviceContext& dc, Handle object) : m_dc(dc), m_object(object)
    {
        m_previous = dc.SelectObject(object);
    }
    ~Selected()
    {
        m_dc.SelectObject(m_previous);
        m_dc.DeleteObject(m_object);
    }
    // Copying is disabled so the restore and the delete each happen exactly once.
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    gdi::DeviceContext& m_dc;
    Handle m_object;
    Handle m_previous;
};

// Copies the QString's UTF-16 code units unchanged; size() counts code units, so a surrogate pair
// stays two units.
std::u16string ToU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

gdi::LOGFONT ToLogFont(const QFont& font)
{
    gdi::LOGFONT lf;
    // A pixel-sized font keeps its pixel size; a point-sized one is converted at 96 dpi, e.g. 9 pt
    // gives 12 px. The negative height asks LOGFONT for the character height rather than the cell
    // height.
    const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    lf.height = -RoundEven(px);
    lf.weight = font.weight();
    lf.italic = font.italic();
    lf.underline = font.underline();
    lf.strikeOut = font.strikeOut();
    lf.faceName = font.family().toStdString();
    return lf;
}

} // namespace

gdi::Region RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return gdi::Region::fromRoundRect({left, top, right, bottom}, ellipseWidth, ellipseHeight);
}

// Converts to ARGB32 so each pixel is one 32-bit value, then copies row by row because QImage scan
// lines may be padded. The DIB rows are packed at exactly width pixels, top row first; a 3×2 image
// gives six pixels, with row 1 starting at index 3.
gdi::DIB ToDIB(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    gdi::DIB dib;
    dib.width = argb.width();
    dib.height = argb.height();
    dib.pixels.resize(size_t(dib.width) * size_t(dib.height));
    for (int y = 0; y < dib.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
        std::copy(line, line + dib.width, dib.pixels.begin() + ptrdiff_t(y) * dib.width);
    }
    return dib;
}

// Keeps a reference to the device context, which must outlive this object; width and height are
// only reported back through Width and Height.
ButtonDraw::ButtonDraw(gdi::DeviceContext& dc, int width, int height)
    : m_dc(dc), m_width(width), m_height(height)
{
}

// Builds a w×h DIB from GradientPixels and copies it at (x, y); zero or negative sizes return
// before any buffer is built.
void ButtonDraw::DrawGradient(int x, int y, int w, int h, ColorRef c1, ColorRef c2,
                              std::int32_t direction)
{
    if (w < 1 || h < 1)
        return;
    gdi::DIB dib;
    dib.width = w;
    dib.height = h;
    dib.pixels = GradientPixels(w, h, c1, c2, direction);
    // Source and destination sizes are equal, so the gradient is copied one to one, without
    // stretching.
    m_dc.StretchDIBits(x, y, w, h, 0, 0, w, h, dib, gdi::SRCCOPY);
}

void ButtonDraw::DrawColoredLine(int x1, int y1, int x2, int y2, ColorRef color)
{
    // Every line of the button is horizontal or vertical: filled as the run of
    // pixels from the start up to, not including, the end point.
    if (y1 == y2 || x1 == x2) {
        // A zero-length line draws nothing, just as LineTo leaves out its end point.
        if (x1 == x2 && y1 == y2)
            return;
        // For a line running left or up, the excluded end moves to the other side. From (10,5) to
        // (3,5): left = 4, right = 11, so x 4..10 is filled, the start pixel drawn and the end
        // pixel left out.
        const int left = x2 >= x1 ? x1 : x2 + 1, right = x2 >= x1 ? x2 : x1 + 1;
        const int top = y2 >= y1 ? y1 : y2 + 1, bottom = y2 >= y1 ? y2 : y1 + 1;
        // The crossing extent is one pixel: a horizontal line covers top..top+1, a vertical one
        // left..left+1.
        FillRectangle(color, {left, top, y1 == y2 ? right : left + 1, x1 == x2 ? bottom : top + 1});
        return;
    }
    // Diagonal lines use a one-pixel solid pen; the guard restores the previous pen and deletes
    // this one when the method returns.
    Selected<gdi::HPEN> pen(m_dc, m_dc.CreatePen(gdi::PS_SOLID, 1, Ref(color)));
    m_dc.MoveToEx(x1, y1);
    m_dc.LineTo(x2, y2);
}

// FrameRect draws a one-pixel border just inside a rectangle whose right and bottom are exclusive,
// so R(0, 0, W, H) outlines the outermost pixels of the surface.
void ButtonDraw::DrawRectangle(int x, int y, int w, int h, ColorRef color)
{
    const gdi::HBRUSH brush = m_dc.CreateSolidBrush(Ref(color));
    m_dc.FrameRect(gdi::RECT{x, y, x + w, y + h}, brush);
    m_dc.DeleteObject(brush);
}

void ButtonDraw::FillRectangle(ColorRef color, const PixelRect& rect)
{
    const gdi::HBRUSH brush = m_dc.CreateSolidBrush(Ref(color));
    m_dc.FillRect(gdi::RECT{rect.left, rect.top, rect.right, rect.bottom}, brush);
    m_dc.DeleteObject(brush);
}

// Turns the region description into a device region, fills it, then deletes both the brush and the
// region handle.
void ButtonDraw::FillRegion(const gdi::Region& region, ColorRef color)
{
    const gdi::HRGN rgn = m_dc.CreateRegion(region);
    const gdi::HBRUSH brush = m_dc.CreateSolidBrush(Ref(color));
    m_dc.FillRgn(rgn, brush);
    m_dc.DeleteObject(brush);
    m_dc.DeleteObject(rgn);
}

void ButtonDraw::SetPixel(int x, int y, ColorRef color)
{
    m_dc.SetPixel(x, y, Ref(color));
}

void ButtonDraw::DrawEdge(const PixelRect& rect, unsigned edge)
{
    // System colours of the 3-D borders: outer pair, then inner pair.
    constexpr OleColor light = 0x80000016, dark = 0x80000015, highlight = 0x80000014,
                       shadow = 0x80000010;
    struct Border {
        unsigned flag;
        OleColor topLeft;
        OleColor bottomRight;
    };
    // Each entry pairs an edge flag with its top-left and bottom-right colours; the raised entry
    // of each ring comes first, then the sunken one.
    const Border outer[] = {{gdi::BDR_RAISEDOUTER, light, dark}, {gdi::BDR_SUNKENOUTER, shadow, highlight}};
    const Border inner[] = {{gdi::BDR_RAISEDINNER, highlight, shadow}, {gdi::BDR_SUNKENINNER, dark, light}};
    PixelRect r = rect;
    // Outer entries are tested before inner ones, and each drawn entry shrinks r by one pixel on
    // every side. If both bits of one ring are set, both are drawn, on successive rings.
    for (const auto* ring : {outer, inner}) {
        for (int i = 0; i < 2; ++i) {
            if ((edge & ring[i].flag) == 0)
                continue;
            // A ring that is not drawn leaves its pixels to the next one.
            const ColorRef tl = TranslateColor(ring[i].topLeft);
            const ColorRef br = TranslateColor(ring[i].bottomRight);
            // For r = {0,0,10,5}: left column x=0 covers y 1..4, top row covers x 0..8, right
            // column x=9 covers y 0..3, and the bottom row covers x 0..9. The bottom row
            // overwrites the left column's start pixel, so both bottom corners take the
            // bottom-right colour.
            DrawColoredLine(r.left, r.bottom - 1, r.left, r.top, tl);
            DrawColoredLine(r.left, r.top, r.right - 1, r.top, tl);
            DrawColoredLine(r.right - 1, r.top, r.right - 1, r.bottom - 1, br);
            DrawColoredLine(r.left, r.bottom - 1, r.right, r.bottom - 1, br);
            r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
    }
}

void ButtonDraw::DrawFocusRect(const PixelRect& rect)
{
    m_dc.DrawFocusRect(gdi::RECT{rect.left, rect.top, rect.right, rect.bottom});
}

// Only runs the restore when a caption font was created: it selects the font that was current
// before the first SelectCaptionFont, then deletes the created one.
ButtonDraw::~ButtonDraw()
{
    if (m_font) {
        m_dc.SelectObject(m_previousFont);
        m_dc.DeleteObject(m_font);
    }
}

// Each call creates and selects a new font. The first call saves the earlier font for the
// destructor; later calls delete the font they just replaced, which is no longer selected, so at
// most one created font exists at a time.
void ButtonDraw::SelectCaptionFont(const QFont& font)
{
    const gdi::HFONT created = m_dc.CreateFontIndirect(ToLogFont(font));
    const gdi::HFONT previous = m_dc.SelectObject(created);
    if (m_font)
        m_dc.DeleteObject(m_font);
    else
        m_previousFont = previous;
    m_font = created;
}

// Measures with whichever font the device context has selected, so a call before SelectCaptionFont
// measures with the earlier font.
gdi::SIZE ButtonDraw::TextExtent(const QString& text)
{
    gdi::SIZE size;
    m_dc.GetTextExtentPoint32(ToU16(text), size);
    return size;
}

// Draws one line from the rectangle's top-left with no background fill; the text colour and
// background mode stay set on the device context afterwards.
void ButtonDraw::DrawCaption(const QString& text, const PixelRect& rect, ColorRef color)
{
    m_dc.SetTextColor(Ref(color));
    m_dc.SetBkMode(gdi::TRANSPARENT);
    gdi::RECT r{rect.left, rect.top, rect.right, rect.bottom};
    m_dc.DrawText(ToU16(text), r, gdi::DT_SINGLELINE | gdi::DT_LEFT | gdi::DT_TOP);
}

void ButtonDraw::DrawIcon(const QImage& icon, int x, int y, int w, int h)
{
    // The system draws an icon as its mask ANDed, then its colour XORed.
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    QImage mask(argb.size(), QImage::Format_ARGB32);
    QImage colour(argb.size(), QImage::Format_ARGB32);
    for (int row = 0; row < argb.height(); ++row) {
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(row));
        auto* m = reinterpret_cast<QRgb*>(mask.scanLine(row));
        auto* c = reinterpret_cast<QRgb*>(colour.scanLine(row));
        for (int col = 0; col < argb.width(); ++col) {
            // Alpha is cut at 128. An opaque pixel gets a black mask, so AND clears the
            // destination and XOR then writes the colour. A transparent pixel gets a white mask
            // and black colour, so both passes leave the destination unchanged.
            const bool opaque = qAlpha(src[col]) >= 128;
            m[col] = opaque ? 0xFF000000u : 0xFFFFFFFFu;
            c[col] = opaque ? (src[col] | 0xFF000000u) : 0xFF000000u;
        }
    }
    // The source is the whole image and the destination is w×h, so the icon is stretched to fit.
    m_dc.StretchDIBits(x, y, w, h, 0, 0, argb.width(), argb.height(), ToDIB(mask), gdi::SRCAND);
    m_dc.StretchDIBits(x, y, w, h, 0, 0, argb.width(), argb.height(), ToDIB(colour), gdi::SRCINVERT);
}

// Clamps w and h to the bitmap, so only its top-left part is copied, unscaled; a 40×30 bitmap in a
// 32×32 box copies 32×30.
void ButtonDraw::DrawBitmap(const QImage& bitmap, int x, int y, int w, int h, ColorRef maskColor)
{
    w = std::min(w, bitmap.width());
    h = std::min(h, bitmap.height());
    if (w < 1 || h < 1)
        return;
    const gdi::DIB dib = ToDIB(bitmap);
    // -1 selects a plain copy; any other value is passed as the colour to leave out.
    if (maskColor == -1)
        m_dc.StretchDIBits(x, y, w, h, 0, 0, w, h, dib, gdi::SRCCOPY);
    else
        m_dc.TransparentDIBits(x, y, w, h, 0, 0, w, h, dib, Ref(maskColor));
}

// Returns false for an empty picture, otherwise the result of the second blit.
bool ButtonDraw::DrawPictureDIB(const ButtonPicture& picture, int x, int y, int w, int h)
{
    if (picture.isEmpty())
        return false;
    const QImage argb = picture.image.convertToFormat(QImage::Format_ARGB32);
    const bool icon = picture.kind == ButtonPicture::Icon;
    gdi::DIB grey = ToDIB(argb);
    gdi::DIB mask = grey;
    for (size_t i = 0; i < grey.pixels.size(); ++i) {
        const std::uint32_t p = grey.pixels[i];
        // Only an icon gets transparency, from alpha below 128; a bitmap is greyed over its whole
        // area.
        const bool transparent = icon && (p >> 24) < 128;
        // An icon's colour image is black where its mask lets the background through.
        const std::uint32_t v = transparent ? 0 : (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
        // Grey is the plain mean of the three channels, e.g. (30, 60, 90) gives 60, written back
        // opaque.
        grey.pixels[i] = 0xFF000000u | (v << 16) | (v << 8) | v;
        mask.pixels[i] = transparent ? 0xFFFFFFFFu : 0xFF000000u;
    }
    // The mask is ANDed first, black clearing the drawn pixels and white keeping the background.
    // The grey image is then ORed in, and ORing black into the kept pixels changes nothing.
    m_dc.StretchDIBits(x, y, w, h, 0, 0, grey.width, grey.height, mask, gdi::SRCAND);
    return m_dc.StretchDIBits(x, y, w, h, 0, 0, grey.width, grey.height, grey, gdi::SRCPAINT);
}

} // namespace kelva_btn
