// Until the GDI layer's painter device context is available, the button
// draws through this thin adapter: the drawing calls the button makes, on
// the surface image in device pixels (MM_TEXT, no transforms, no clip).
#include "button_control/surface_dc.h"

#include <QPainter>

#include <algorithm>

#include "platform/gdi/qt_font.h"

namespace kelva_btn {
namespace {

using namespace gdi;

// Reads only the three channel macros, so any high byte of the COLORREF is dropped; qRgb makes the
// result opaque.
QRgb ToQRgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A DeviceContext whose drawing calls write straight into a QImage pixel by pixel. The current
// position, the selected pen and brush, the text colour and the mix mode are read back from the
// base class. Only a reference to the image is kept, so the image must outlive the adapter.
class SurfaceAdapter final : public DeviceContext {
public:
    explicit SurfaceAdapter(QImage& image) : DeviceContext(capsOf(image)), m_image(image) {}

    bool LineTo(LONG x, LONG y) override
    {
        // Drawing starts from the base-class current position. MoveToEx then moves it to the end
        // point even when nothing is drawn (no pen or a null pen), so the next LineTo continues
        // from there.
        const POINT from = GetCurrentPositionEx();
        const std::optional<LOGPEN> pen = penOf(GetCurrentObject(ObjectKind::Pen));
        // Only PS_DOT gets the dotted pattern; every other style that is not null draws solid.
        if (pen && (pen->style & PS_STYLE_MASK) != PS_NULL)
            line(from.x, from.y, x, y, pen->color, (pen->style & PS_STYLE_MASK) == PS_DOT);
        return MoveToEx(x, y);
    }

    bool Rectangle(LONG left, LONG top, LONG right, LONG bottom) override
    {
        const std::optional<LOGPEN> pen = penOf(GetCurrentObject(ObjectKind::Pen));
        const std::optional<LOGBRUSH> brush = brushOf(GetCurrentObject(ObjectKind::Brush));
        const bool outline = pen && (pen->style & PS_STYLE_MASK) != PS_NULL;
        // The interior ends one pixel short at right and bottom; an outline takes the edge pixels.
        if (brush && brush->style == BS_SOLID) {
            // With an outline, the fill starts one pixel in at the left and top; the right and
            // bottom bounds are the same either way. Example: Rectangle(1, 1, 5, 4) with a pen and
            // a solid brush fills x 2..3 on row 2, and the outline covers x 1..4 on rows 1..3.
            const int inset = outline ? 1 : 0;
            for (LONG y = top + inset; y < bottom - 1; ++y)
                for (LONG x = left + inset; x < right - 1; ++x)
                    plot(x, y, brush->color);
        }
        if (outline) {
            const bool dotted = (pen->style & PS_STYLE_MASK) == PS_DOT;
            // Each edge leaves out its end point and the next edge starts there, so each corner is
            // plotted exactly once. This matters under R2_NOT, where a pixel plotted twice would
            // be inverted back.
            line(left, top, right - 1, top, pen->color, dotted);
            line(right - 1, top, right - 1, bottom - 1, pen->color, dotted);
            line(right - 1, bottom - 1, left, bottom - 1, pen->color, dotted);
            line(left, bottom - 1, left, top, pen->color, dotted);
        }
        return true;
    }

    COLORREF SetPixel(LONG x, LONG y, COLORREF color) override
    {
        // Coordinates off the image return CLR_INVALID and leave the image unchanged; otherwise
        // the requested colour is echoed back.
        if (!inside(x, y))
            return CLR_INVALID;
        m_image.setPixel(x, y, ToQRgb(color));
        return color;
    }

    bool StretchDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc, LONG wSrc,
                       LONG hSrc, const DIB& bits, DWORD rop) override
    {
        // With no key colour, every source pixel inside both the bitmap and the image is combined
        // by rop.
        return transfer(xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc, bits, rop, std::nullopt);
    }

    bool TransparentDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc, LONG wSrc,
                           LONG hSrc, const DIB& bits, COLORREF transparent) override
    {
        // Always combines by copy; only source pixels whose RGB equals the key colour are skipped,
        // leaving the destination as it was.
        return transfer(xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc, bits, SRCCOPY, transparent);
    }

    bool FillRgn(HRGN region, HBRUSH brush) override
    {
        // If either handle is not recognised, the call fails with nothing drawn; each rect
        // excludes its right column and bottom row.
        const Region* r = regionOf(region);
        const std::optional<LOGBRUSH> b = brushOf(brush);
        if (!r || !b)
            return false;
        for (const RECT& rect : r->rects())
            for (LONG y = rect.top; y < rect.bottom; ++y)
                for (LONG x = rect.left; x < rect.right; ++x)
                    plot(x, y, b->color);
        return true;
    }

    bool ExtTextOut(LONG x, LONG y, UINT options, const RECT* rect, std::u16string_view text,
                    const int* dx) override
    {
        // A QPainter is opened on the image for this call only. Of the options, only ETO_CLIPPED
        // is read, and only together with a rect.
        QPainter painter(&m_image);
        const QFont font = toQFont(deviceFontOf(currentFont()));
        painter.setFont(font);
        painter.setPen(QColor(ToQRgb(GetTextColor())));
        if (rect && (options & ETO_CLIPPED))
            painter.setClipRect(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
        // y is the top of the text line, while drawText takes a baseline, so each glyph is placed
        // at y + ascent.
        const int ascent = QFontMetrics(font).ascent();
        int pen = x;
        // The text is drawn one UTF-16 unit at a time and the pen moves on by dx[i] or by the
        // font's advance for that unit; when given, dx needs at least text.size() entries.
        for (size_t i = 0; i < text.size(); ++i) {
            painter.drawText(QPoint(pen, y + ascent), QString(QChar(text[i])));
            pen += dx ? dx[i] : QFontMetrics(font).horizontalAdvance(QChar(text[i]));
        }
        return true;
    }

    // Not used by the button.
    bool Polyline(const POINT*, int) override { return false; }
    bool Polygon(const POINT*, int) override { return false; }
    bool PolyPolygon(const POINT*, const int*, int) override { return false; }
    bool PolyBezier(const POINT*, int) override { return false; }
    bool RoundRect(LONG, LONG, LONG, LONG, LONG, LONG) override { return false; }
    bool Ellipse(LONG, LONG, LONG, LONG) override { return false; }
    bool Arc(LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG) override { return false; }
    bool Chord(LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG) override { return false; }
    bool Pie(LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG) override { return false; }
    bool GradientFill(const TRIVERTEX*, int, const GRADIENT_RECT*, int, DWORD) override { return false; }
    bool GdiComment(const std::vector<BYTE>&) override { return false; }
    bool BeginPath() override { return false; }
    bool EndPath() override { return false; }
    bool AbortPath() override { return false; }
    bool CloseFigure() override { return false; }
    bool FillPath() override { return false; }
    bool StrokePath() override { return false; }
    bool StrokeAndFillPath() override { return false; }

protected:
    // Clip paths are not supported: selecting one yields no region.
    std::optional<Region> onSelectClipPath(int) override { return std::nullopt; }

private:
    // Reports 96 dpi and the image size as both the page and the printable area.
    static DeviceCaps capsOf(const QImage& image)
    {
        DeviceCaps caps;
        caps.dpiX = caps.dpiY = 96;
        caps.pageWidthPx = caps.printableWidthPx = image.width();
        caps.pageHeightPx = caps.printableHeightPx = image.height();
        return caps;
    }

    bool inside(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height(); }

    // One pixel under the current mix mode (copy or invert).
    void plot(LONG x, LONG y, COLORREF color)
    {
        if (!inside(x, y))
            return;
        // Under R2_NOT the colour argument is ignored: the existing pixel's RGB is inverted and
        // alpha is forced opaque. Every other mix mode draws as a copy.
        if (GetROP2() == R2_NOT)
            m_image.setPixel(x, y, ~m_image.pixel(x, y) | 0xFF000000u);
        else
            m_image.setPixel(x, y, ToQRgb(color));
    }

    // A one-pixel line without its end point; dotted lines set every other pixel.
    void line(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF color, bool dotted)
    {
        // Integer Bresenham for every octant, with dy kept negative. The loop stops on reaching
        // (x2, y2) before plotting it, so a zero-length line draws nothing. Example: from (2, 1)
        // to (6, 1), dx is 4, dy is 0 and err is 4; each step has e2 = 8 >= 0 and moves x,
        // plotting x 2, 3, 4, 5.
        const LONG dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const LONG sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        LONG err = dx + dy, step = 0;
        while (x1 != x2 || y1 != y2) {
            // step counts every position along the line, so a dotted line sets positions 0, 2, 4
            // and so on, starting afresh on each call.
            if (!dotted || (step++ % 2) == 0)
                plot(x1, y1, color);
            const LONG e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x1 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y1 += sy;
            }
        }
    }

    bool transfer(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc, LONG wSrc, LONG hSrc,
                  const DIB& bits, DWORD rop, std::optional<COLORREF> transparent)
    {
        // An empty bitmap or a non-positive size fails the call, so negative extents are refused
        // rather than mirrored.
        if (bits.isEmpty() || wDest <= 0 || hDest <= 0 || wSrc <= 0 || hSrc <= 0)
            return false;
        for (LONG j = 0; j < hDest; ++j) {
            // Nearest-neighbour scaling by integer division: destination row j reads source row
            // ySrc + j * hSrc / hDest. For example, hSrc 2 into hDest 4 reads rows 0, 0, 1, 1.
            const LONG sy = ySrc + j * hSrc / hDest;
            for (LONG i = 0; i < wDest; ++i) {
                const LONG sx = xSrc + i * wSrc / wDest;
                const LONG x = xDest + i, y = yDest + j;
                // Pixels off the image or outside the bitmap are skipped one by one, so a blit
                // that is only partly covered still draws the overlap.
                if (!inside(x, y) || sx < 0 || sy < 0 || sx >= bits.width || sy >= bits.height)
                    continue;
                // Compares and combines only the low 24 bits. The key colour is rebuilt red-high,
                // as 0x00RRGGBB, to match the bitmap pixels rather than the red-low COLORREF.
                const std::uint32_t src = bits.pixel(sx, sy) & 0xFFFFFFu;
                if (transparent && src == (std::uint32_t(GetRValue(*transparent)) << 16 |
                                           std::uint32_t(GetGValue(*transparent)) << 8 |
                                           std::uint32_t(GetBValue(*transparent))))
                    continue;
                const std::uint32_t dst = m_image.pixel(x, y) & 0xFFFFFFu;
                std::uint32_t out = src;
                // Only SRCAND, SRCPAINT and SRCINVERT combine with the destination; any other rop,
                // SRCCOPY included, copies the source.
                if (rop == SRCAND)
                    out = src & dst;
                else if (rop == SRCPAINT)
                    out = src | dst;
                else if (rop == SRCINVERT)
                    out = src ^ dst;
                m_image.setPixel(x, y, 0xFF000000u | out);
            }
        }
        return true;
    }

    QImage& m_image;
};

} // namespace

// The returned context refers to surface without owning it, so the caller must keep the image
// alive as long as the context.
std::unique_ptr<gdi::DeviceContext> SurfaceDC(QImage& surface)
{
    return std::make_unique<SurfaceAdapter>(surface);
}

} // namespace kelva_btn
