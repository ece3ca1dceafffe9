// Where a bitmap's pixels land on the page: the quadrants of a four-colour
// bitmap under mirroring extents, mappings and turns.
#include "platform/emf/player/painter_dc.h"

#include <QImage>
#include <QTransform>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

using namespace gdi;
using platform::emf::PainterDC;

namespace {

constexpr int kSize = 200;

// A white kSize-pixel square at 96 dpi, drawn on through a painter DC.
QImage drawn(bool antialias, const std::function<void(PainterDC&)>& draw)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        DeviceCaps caps;
        caps.dpiX = caps.dpiY = 96;
        caps.pageWidthPx = caps.printableWidthPx = kSize;
        caps.pageHeightPx = caps.printableHeightPx = kSize;
        PainterDC dc(painter, caps);
        dc.setAntialiasing(antialias);
        draw(dc);
    }
    painter.end();
    return image;
}

QRgb rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

// ---- four quadrants -------------------------------------------------------

// The bitmap's quadrants, top row first.
constexpr QRgb kRed = 0xff0000, kGreen = 0x00c000, kBlue = 0x0000ff, kOrange = 0xe0a000;

DIB quadrants()
{
    DIB bits;
    bits.width = 2;
    bits.height = 2;
    for (const QRgb c : {kRed, kGreen, kBlue, kOrange})
        bits.pixels.push_back(0xff000000u | c);
    return bits;
}

// A mapping and a destination that put the bitmap on the page's box from
// (40, 40) to (160, 120), and the colours its corners must show there.
struct CornerCase {
    const char* name;
    void (*map)(PainterDC&);
    LONG x, y, w, h;
    QRgb topLeft, topRight, bottomLeft, bottomRight;
};

void plain(PainterDC&) {}

// y up from the page's bottom edge.
void yUp(PainterDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExtEx(1, 1);
    dc.SetViewportExtEx(1, -1);
    dc.SetViewportOrgEx(0, kSize);
}

// x to the left from the right edge, y up from the bottom.
void xLeftYUp(PainterDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExtEx(1, 1);
    dc.SetViewportExtEx(-1, -1);
    dc.SetViewportOrgEx(kSize, kSize);
}

// Turned a quarter clockwise on the page: logical x runs down, logical y to the left from 160.
void quarterTurn(PainterDC& dc) { dc.SetWorldTransform({0, 1, -1, 0, 160, 40}); }

const CornerCase kCornerCases[] = {
    {"plain", plain, 40, 40, 120, 80, kRed, kGreen, kBlue, kOrange},
    {"negative width", plain, 160, 40, -120, 80, kGreen, kRed, kOrange, kBlue},
    {"negative height", plain, 40, 120, 120, -80, kBlue, kOrange, kRed, kGreen},
    {"negative width and height", plain, 160, 120, -120, -80, kOrange, kBlue, kGreen, kRed},
    // Under y up the first row lands at the logical y, the page's lower edge...
    {"y-up mapping", yUp, 40, 80, 120, 80, kBlue, kOrange, kRed, kGreen},
    // ...and a height running down the page shows it upright.
    {"y-up mapping, height down the page", yUp, 40, 160, 120, -80, kRed, kGreen, kBlue, kOrange},
    {"x-left and y-up mapping", xLeftYUp, 40, 80, 120, 80, kOrange, kBlue, kGreen, kRed},
    {"turned a quarter", quarterTurn, 0, 0, 80, 120, kBlue, kRed, kOrange, kGreen},
    {"turned a quarter, negative width", quarterTurn, 80, 0, -80, 120, kOrange, kGreen, kBlue, kRed},
};

} // namespace

TEST(BitmapPlacement, EachQuadrantLandsInItsCornerUnderMirroringExtentsAndMappings)
{
    const DIB bits = quadrants();
    for (const CornerCase& c : kCornerCases) {
        for (const bool antialias : {false, true}) {
            for (const bool transparent : {false, true}) {
                std::ostringstream what;
                what << c.name << (antialias ? ", antialiased" : "")
                     << (transparent ? ", TransparentDIBits" : ", StretchDIBits");
                SCOPED_TRACE(what.str());
                const QImage image = drawn(antialias, [&](PainterDC& dc) {
                    c.map(dc);
                    if (transparent)
                        dc.TransparentDIBits(c.x, c.y, c.w, c.h, 0, 0, 2, 2, bits, RGB(255, 255, 255));
                    else
                        dc.StretchDIBits(c.x, c.y, c.w, c.h, 0, 0, 2, 2, bits, SRCCOPY);
                });
                // The middle of each quadrant of the box, and just outside its corners.
                EXPECT_EQ(rgb(image, 70, 60), c.topLeft);
                EXPECT_EQ(rgb(image, 130, 60), c.topRight);
                EXPECT_EQ(rgb(image, 70, 100), c.bottomLeft);
                EXPECT_EQ(rgb(image, 130, 100), c.bottomRight);
                EXPECT_EQ(rgb(image, 41, 41), c.topLeft);
                EXPECT_EQ(rgb(image, 158, 118), c.bottomRight);
                EXPECT_EQ(rgb(image, 37, 37), 0xffffffu);
                EXPECT_EQ(rgb(image, 162, 122), 0xffffffu);
            }
        }
    }
}
