#pragma once
// One page that uses every drawing operation and state record of the
// recorder, laid out so that a converted image can be checked at fixed
// places: a red square in the upper left quarter, a blue disc in the lower
// right quarter, nothing at the centre. Coordinates are device pixels of a
// 600-dpi reference on a 100 × 100 mm frame (2362 × 2362).
#include "platform/gdi/device_context.h"

#include <string_view>

namespace gdi_test {

using namespace gdi;

constexpr gdi::RECT kPageFrame{0, 0, 10000, 10000};  // 0.01 mm
constexpr gdi::POINT kRedSample{600, 600};
constexpr gdi::POINT kBlueSample{1800, 1800};
constexpr gdi::POINT kWhiteSample{1181, 1181};
constexpr int kPagePixels = 2362;

inline void drawEveryOperation(gdi::DeviceContext& dc)
{
    dc.SetMapMode(MM_TEXT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(RGB(255, 255, 200));
    dc.SetPolyFillMode(WINDING);
    dc.GdiComment({'K', 'E', 'L', 'V', 'A'});

    // Upper left: the red square, solid pen and brush.
    const HPEN black3 = dc.CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    const HBRUSH red = dc.CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = dc.SelectObject(HGDIOBJ(black3));
    HGDIOBJ oldBrush = dc.SelectObject(HGDIOBJ(red));
    dc.Rectangle(200, 200, 1000, 1000);

    // Lower right: the blue disc, drawn inside a save/restore with a world
    // transform that moves it into place.
    const HBRUSH blue = dc.CreateSolidBrush(RGB(0, 0, 255));
    dc.SaveDC();
    dc.SetWorldTransform({1, 0, 0, 1, 1000, 1000});
    dc.ModifyWorldTransform({1, 0, 0, 1, 400, 400}, MWT_LEFTMULTIPLY);
    dc.SelectObject(HGDIOBJ(blue));
    dc.SelectObject(GetStockObject(NULL_PEN));
    dc.Ellipse(0, 0, 800, 800);
    dc.RestoreDC(-1);

    // Upper right: pens of every style, lines, polylines, Bezier, text.
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    for (int i = 0; i < 7; ++i) {
        const HPEN pen = dc.CreatePen(styles[i], i == 6 ? 5 : 1, RGB(0, 100, 0));
        const HGDIOBJ old = dc.SelectObject(HGDIOBJ(pen));
        dc.MoveToEx(1300, 150 + 30 * i);
        dc.LineTo(2200, 150 + 30 * i);
        dc.SelectObject(old);
        dc.DeleteObject(pen);
    }
    const HPEN flat = dc.CreatePenIndirect({PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_SOLID, 9, RGB(128, 0, 128)});
    dc.SelectObject(HGDIOBJ(flat));
    const POINT zigzag[4] = {{1300, 400}, {1500, 500}, {1700, 400}, {1900, 500}};
    dc.Polyline(zigzag, 4);
    const POINT bezier[4] = {{1300, 600}, {1500, 450}, {1800, 750}, {2200, 600}};
    dc.PolyBezier(bezier, 4);
    dc.SelectObject(HGDIOBJ(black3));
    const HFONT font = dc.CreateFont(-60, 0, 0, 0, FW_BOLD, false, true, false, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                                     0, 0, 0, "Arial");
    const HGDIOBJ oldFont = dc.SelectObject(HGDIOBJ(font));
    dc.SetTextColor(RGB(0, 0, 128));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(1300, 800, std::string_view("Grüße €"));
    RECT box{1300, 900, 2250, 1100};
    dc.DrawText(std::string_view("&Rundheit und Durchmesser"), box, DT_WORDBREAK | DT_CENTER);

    // Lower left: hatched and filled shapes, arcs, gradient, pixels, bitmap, paths, clipping.
    const HBRUSH hatch = dc.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 160, 0));
    dc.SelectObject(HGDIOBJ(hatch));
    const POINT triangle[3] = {{150, 1300}, {450, 1300}, {300, 1550}};
    dc.Polygon(triangle, 3);
    const POINT twoSquares[8] = {{500, 1300}, {650, 1300}, {650, 1450}, {500, 1450},
                                 {700, 1300}, {850, 1300}, {850, 1450}, {700, 1450}};
    const int counts[2] = {4, 4};
    dc.PolyPolygon(twoSquares, counts, 2);
    dc.RoundRect(900, 1300, 1100, 1450, 40, 40);
    dc.SelectObject(GetStockObject(WHITE_BRUSH));
    const int oldRop = dc.SetROP2(R2_MASKPEN);
    dc.Ellipse(150, 1600, 350, 1800);
    dc.SetROP2(oldRop);
    dc.Arc(400, 1600, 600, 1800, 600, 1700, 400, 1700);
    dc.SelectObject(HGDIOBJ(hatch));
    dc.Chord(650, 1600, 850, 1800, 850, 1700, 650, 1700);
    dc.Pie(900, 1600, 1100, 1800, 1100, 1700, 1000, 1600);

    TRIVERTEX v[2] = {{150, 1850, 0xFF00, 0, 0, 0}, {550, 1950, 0, 0, 0xFF00, 0}};
    GRADIENT_RECT gr{0, 1};
    dc.GradientFill(v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
    for (int i = 0; i < 20; ++i)
        dc.SetPixel(600 + i, 1900, RGB(0, 0, 0));
    DIB bits;
    bits.width = 4;
    bits.height = 4;
    for (int i = 0; i < 16; ++i)
        bits.pixels.push_back((i + i / 4) % 2 ? 0xFF000000u : 0xFFFFFF00u);
    dc.StretchDIBits(700, 1850, 200, 200, 0, 0, 4, 4, bits, SRCCOPY);

    dc.BeginPath();
    dc.MoveToEx(950, 1850);
    dc.LineTo(1100, 1850);
    dc.LineTo(1025, 1950);
    dc.CloseFigure();
    dc.EndPath();
    dc.StrokeAndFillPath();
    dc.BeginPath();
    dc.Rectangle(150, 2000, 300, 2100);
    dc.EndPath();
    dc.FillPath();
    dc.BeginPath();
    dc.Ellipse(350, 2000, 450, 2100);
    dc.EndPath();
    dc.StrokePath();
    dc.BeginPath();
    dc.Rectangle(0, 0, 10, 10);
    dc.AbortPath();

    dc.SaveDC();
    dc.BeginPath();
    dc.Ellipse(500, 2000, 700, 2200);
    dc.EndPath();
    dc.SelectClipPath(RGN_COPY);
    dc.FillRect({500, 2000, 700, 2200}, red);
    dc.RestoreDC(-1);
    dc.SaveDC();
    const HRGN round = dc.CreateEllipticRgn(750, 2000, 950, 2200);
    dc.SelectClipRgn(round);
    dc.IntersectClipRect(750, 2000, 850, 2200);
    dc.FillRect({750, 2000, 950, 2200}, blue);
    dc.RestoreDC(-1);
    dc.FillRgn(round, hatch);
    dc.DeleteObject(round);

    // Window and viewport: a small square in 0.1 mm on an anisotropic page.
    dc.SaveDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrgEx(0, 0);
    dc.SetWindowExtEx(254, 254);
    dc.SetViewportOrgEx(1000, 2000);
    dc.SetViewportExtEx(600, 600);
    dc.Rectangle(0, 0, 50, 50);
    dc.RestoreDC(-1);

    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    for (HGDIOBJ h : {HGDIOBJ(black3), HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(flat), HGDIOBJ(font), HGDIOBJ(hatch)})
        dc.DeleteObject(h);
}


} // namespace gdi_test
