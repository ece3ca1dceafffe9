// Where a bitmap's pixels land on the page: the quadrants of a four-colour
// bitmap under mirroring extents, mappings and turns, and a turned bitmap
// stretched along a strip far longer than the page, checked pixel by pixel
// against the mapping worked out here.
#include "platform/emf/player/paint_surface.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>

using namespace gdi;

namespace {

constexpr int kSize = 200;

// A white kSize-pixel square at 96 dpi, drawn on through a painter DC.
QImage drawn(bool antialias, const std::function<void(DeviceContext&)>& draw)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    platform::emf::PaintThroughDC(painter, image.size(), 96, antialias, draw);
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
    void (*map)(DeviceContext&);
    LONG x, y, w, h;
    QRgb topLeft, topRight, bottomLeft, bottomRight;
};

void plain(DeviceContext&) {}

// y up from the page's bottom edge.
void yUp(DeviceContext& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExtEx(1, 1);
    dc.SetViewportExtEx(1, -1);
    dc.SetViewportOrgEx(0, kSize);
}

// x to the left from the right edge, y up from the bottom.
void xLeftYUp(DeviceContext& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExtEx(1, 1);
    dc.SetViewportExtEx(-1, -1);
    dc.SetViewportOrgEx(kSize, kSize);
}

// Turned a quarter clockwise on the page: logical x runs down, logical y to the left from 160.
void quarterTurn(DeviceContext& dc) { dc.SetWorldTransform({0, 1, -1, 0, 160, 40}); }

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
                const QImage image = drawn(antialias, [&](DeviceContext& dc) {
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

namespace {

// ---- a turned strip far longer than the page --------------------------------

// A bitmap of kColumns x 2 pixels, neighbours of different colours, none white.
constexpr int kColumns = 100000;

QRgb texel(int column, int row)
{
    return QRgb((column * 73) & 0xff) << 16 | QRgb((column * 151 + row * 97) & 0xff) << 8 | (row ? 0x40 : 0xc0);
}

DIB stripBitmap()
{
    DIB bits;
    bits.width = kColumns;
    bits.height = 2;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < kColumns; ++column)
            bits.pixels.push_back(0xff000000u | texel(column, row));
    return bits;
}

// The strip: 24 logical units thick about the x axis, from xDest along
// wDest (2 000 000 units one way or the other), turned 30 degrees about the
// page's middle; each bitmap pixel is 20 units long.
struct StripCase {
    const char* name;
    LONG xDest, wDest;
    bool sheared;  // the page's mapping halves the height, so the turn shears
    bool clipped;  // a clip keeps device x from 60 to 140
};

const StripCase kStripCases[] = {
    {"across the page", -1000000, 2000000, false, false},
    {"from the page's middle on", 0, 2000000, false, false},
    {"mirrored", 1000000, -2000000, false, false},
    {"sheared by the page's mapping", -1000000, 2000000, true, false},
    {"sheared, from the page's middle on", 0, 2000000, true, false},
    {"clipped", -1000000, 2000000, false, true},
};

constexpr LONG kYDest = -12, kHDest = 24;

XFORM stripWorld(const StripCase& c)
{
    const float cs = float(std::cos(std::numbers::pi / 6)), sn = float(std::sin(std::numbers::pi / 6));
    return {cs, sn, -sn, cs, 100, c.sheared ? 200.0f : 100.0f};
}

// Logical to device as the case maps it, worked out here.
QTransform stripMapping(const StripCase& c)
{
    const XFORM w = stripWorld(c);
    return QTransform(w.eM11, w.eM12, w.eM21, w.eM22, w.eDx, w.eDy) * QTransform::fromScale(1, c.sheared ? 0.5 : 1);
}

// Device pixels from a point to the nearest whole value of a coordinate whose gradient is given.
double pixelsToWhole(double value, double gradient) { return std::fabs(value - std::round(value)) / gradient; }

} // namespace

// Drawn plain and antialiased, every pixel more than a pixel away from the
// strip's edges and from the borders between bitmap pixels shows the bitmap
// pixel the mapping puts there, or the white page.
TEST(BitmapPlacement, ATurnedBitmapFarLongerThanThePageShowsThePixelsItsMappingPutsThere)
{
    const DIB bits = stripBitmap();
    for (const StripCase& c : kStripCases) {
        for (const bool antialias : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (antialias ? ", antialiased" : ""));
            const QTransform mapping = stripMapping(c);
            const QImage image = drawn(antialias, [&](DeviceContext& dc) {
                if (c.clipped)
                    dc.IntersectClipRect(60, 0, 140, kSize);
                if (c.sheared) {
                    dc.SetMapMode(MM_ANISOTROPIC);
                    dc.SetWindowExtEx(2, 2);
                    dc.SetViewportExtEx(2, 1);
                }
                dc.SetWorldTransform(stripWorld(c));
                dc.StretchDIBits(c.xDest, kYDest, c.wDest, kHDest, 0, 0, kColumns, 2, bits, SRCCOPY);
            });

            const QTransform back = mapping.inverted();
            // Bitmap columns and rows per device pixel, along the page's x and y.
            const double columnsPerUnit = double(kColumns) / c.wDest, rowsPerUnit = 2.0 / kHDest;
            const double columnGradient = std::hypot(back.m11(), back.m21()) * std::fabs(columnsPerUnit);
            const double rowGradient = std::hypot(back.m12(), back.m22()) * rowsPerUnit;
            int inStrip = 0, wrong = 0;
            int firstColumn = kColumns, lastColumn = -1;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    if (c.clipped && std::fabs(x + 0.5 - 60) < 1.5)
                        continue;
                    if (c.clipped && std::fabs(x + 0.5 - 140) < 1.5)
                        continue;
                    const QPointF logical = back.map(QPointF(x + 0.5, y + 0.5));
                    const double column = (logical.x() - c.xDest) * columnsPerUnit;
                    const double row = (logical.y() - kYDest) * rowsPerUnit;
                    if (pixelsToWhole(column, columnGradient) < 1 || pixelsToWhole(row, rowGradient) < 1)
                        continue;
                    const bool shown = column > 0 && column < kColumns && row > 0 && row < 2 &&
                                       !(c.clipped && (x < 60 || x >= 140));
                    const QRgb expected = shown ? texel(int(column), int(row)) : 0xffffff;
                    if (shown) {
                        ++inStrip;
                        firstColumn = std::min(firstColumn, int(column));
                        lastColumn = std::max(lastColumn, int(column));
                    }
                    if (rgb(image, x, y) != expected && ++wrong <= 5)
                        ADD_FAILURE() << "pixel " << x << ", " << y << " shows " << std::hex << rgb(image, x, y)
                                      << " instead of " << expected << std::dec << " (bitmap column " << column
                                      << ", row " << row << ")";
                }
            }
            EXPECT_EQ(wrong, 0);
            // The strip shows on the page, over several bitmap columns.
            EXPECT_GT(inStrip, 500);
            EXPECT_GE(lastColumn - firstColumn, 2);
        }
    }
}
