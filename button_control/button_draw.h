#pragma once
#include <QString>

#include "button_control/ButtonPicture.h"
#include "button_control/ButtonState.h"
#include "button_control/button_colors.h"
#include "platform/gdi/device_context.h"

class QFont;

namespace kelva_btn {

// The drawing routines the style painters share, on the button surface's
// device context. Each creates its own pen or brush, selects it, draws,
// puts the previous object back and deletes what it created.
class ButtonDraw {
public:
    ButtonDraw(gdi::DeviceContext& dc, int width, int height);
    ~ButtonDraw();
    ButtonDraw(const ButtonDraw&) = delete;
    ButtonDraw& operator=(const ButtonDraw&) = delete;

    // The surface's inner size in pixels.
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void DrawGradient(int x, int y, int w, int h, ColorRef c1, ColorRef c2, std::int32_t direction);
    // One-pixel solid line; the end point is not drawn.
    void DrawColoredLine(int x1, int y1, int x2, int y2, ColorRef color);
    // Outline of (x, y, x + w, y + h), right and bottom exclusive.
    void DrawRectangle(int x, int y, int w, int h, ColorRef color);
    void FillRectangle(ColorRef color, const PixelRect& rect);
    void FillRegion(const gdi::Region& region, ColorRef color);
    void SetPixel(int x, int y, ColorRef color);
    // Raised, sunken or thin raised 3-D edge in the system's 3-D colours.
    void DrawEdge(const PixelRect& rect, unsigned edge);
    // Dotted focus rectangle, drawn by inversion.
    void DrawFocusRect(const PixelRect& rect);

    // Caption font and text, with the "&" prefix handling of the system.
    void SelectCaptionFont(const QFont& font);
    gdi::SIZE TextExtent(const QString& text);
    void DrawCaption(const QString& text, const PixelRect& rect, ColorRef color);

    // Picture drawing: an icon with its transparency, stretched; a bitmap's
    // top-left w × h pixels unstretched, leaving out maskColor (-1: none).
    void DrawIcon(const QImage& icon, int x, int y, int w, int h);
    void DrawBitmap(const QImage& bitmap, int x, int y, int w, int h, ColorRef maskColor);
    // The disabled look: grey, an icon keeping its transparent parts.
    bool DrawPictureDIB(const ButtonPicture& picture, int x, int y, int w, int h);

private:
    gdi::DeviceContext& m_dc;
    int m_width;
    int m_height;
    gdi::HFONT m_font{};
    gdi::HFONT m_previousFont{};
};

// A rounded window region by the system's rule (see RoundRectRegionRows).
gdi::Region RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

// Device-independent bitmap of an image, top row first.
gdi::DIB ToDIB(const QImage& image);

} // namespace kelva_btn
