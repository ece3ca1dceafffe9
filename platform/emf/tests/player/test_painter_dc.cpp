#include "platform/emf/player/painter_dc.h"

#include "../clip_shapes.h"
#include "painter_dc_checks.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>

using namespace gdi;
using namespace painter_dc_test;
using platform::emf::PainterDC;

namespace {

// A white 200 x 200 image at 96 dpi and a painter DC on it.
struct Canvas {
    QImage image{200, 200, QImage::Format_RGB32};
    QPainter painter;
    std::unique_ptr<PainterDC> dc;

    Canvas()
    {
        image.fill(Qt::white);
        painter.begin(&image);
        dc = std::make_unique<PainterDC>(painter, pageCaps(200));
    }
    const QImage& done()
    {
        dc.reset();
        painter.end();
        return image;
    }
};

QRgb rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

int countColour(const QImage& image, QRgb colour, QRect area = QRect(0, 0, 200, 200))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += rgb(image, x, y) == colour;
    return n;
}

} // namespace

TEST(PainterDC, RectangleCoversLeftToRightMinusOneWithAOnePixelPen)
{
    Canvas c;
    c.dc->SelectObject(c.dc->CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
    c.dc->SelectObject(c.dc->CreateSolidBrush(RGB(255, 0, 0)));
    c.dc->Rectangle(10, 20, 50, 60);
    const QImage& img = c.done();
    EXPECT_EQ(rgb(img, 10, 20), 0x000000u);   // outline at left/top
    EXPECT_EQ(rgb(img, 49, 59), 0x000000u);   // and at right-1/bottom-1
    EXPECT_EQ(rgb(img, 50, 40), 0xffffffu);   // nothing at right
    EXPECT_EQ(rgb(img, 30, 60), 0xffffffu);   // nor at bottom
    EXPECT_EQ(rgb(img, 11, 21), 0xff0000u);   // the brush inside
    EXPECT_EQ(countColour(img, 0xff0000), 38 * 38);
}

TEST(PainterDC, PenOfWidthZeroIsOneDevicePixelWhateverTheMapping)
{
    Canvas c;
    c.dc->SetMapMode(MM_ANISOTROPIC);
    c.dc->SetWindowExtEx(10, 10);
    c.dc->SetViewportExtEx(100, 100);  // one logical unit is 10 pixels
    c.dc->SelectObject(c.dc->CreatePen(PS_SOLID, 0, RGB(0, 0, 255)));
    c.dc->MoveToEx(1, 5);
    c.dc->LineTo(15, 5);
    const QImage& img = c.done();
    EXPECT_EQ(countColour(img, 0x0000ff, QRect(60, 40, 1, 20)), 1);
    EXPECT_EQ(countColour(img, 0x0000ff), 140);  // from 10 to 149, the last pixel left out
}

TEST(PainterDC, MaskPenAndsWithThePageOnARasterTarget)
{
    Canvas c;
    c.dc->SelectObject(c.dc->CreateSolidBrush(RGB(255, 255, 0)));
    c.dc->SelectObject(GetStockObject(NULL_PEN));
    c.dc->Rectangle(0, 0, 100, 100);
    c.dc->SetROP2(R2_MASKPEN);
    c.dc->SelectObject(c.dc->CreateSolidBrush(RGB(0, 255, 255)));
    c.dc->Rectangle(50, 50, 150, 150);
    const QImage& img = c.done();
    EXPECT_EQ(rgb(img, 70, 70), 0x00ff00u);   // yellow AND cyan
    EXPECT_EQ(rgb(img, 120, 120), 0x00ffffu); // cyan AND white
    EXPECT_EQ(rgb(img, 20, 20), 0xffff00u);
}

TEST(PainterDC, HatchBrushInTransparentModeLeavesTheGapsAlone)
{
    for (int mode : {TRANSPARENT, OPAQUE}) {
        Canvas c;
        c.dc->SetBkMode(mode);
        c.dc->SetBkColor(RGB(255, 0, 0));
        c.dc->SelectObject(GetStockObject(NULL_PEN));
        c.dc->SelectObject(c.dc->CreateHatchBrush(HS_CROSS, RGB(0, 0, 255)));
        c.dc->Rectangle(0, 0, 81, 81);
        const QImage& img = c.done();
        const int blue = countColour(img, 0x0000ff, QRect(0, 0, 80, 80));
        EXPECT_GT(blue, 800) << mode;
        EXPECT_LT(blue, 3200) << mode;
        EXPECT_EQ(countColour(img, 0xff0000, QRect(0, 0, 80, 80)), mode == OPAQUE ? 6400 - blue : 0) << mode;
    }
}

TEST(PainterDC, InsideFramePenStaysInsideTheBox)
{
    Canvas c;
    c.dc->SelectObject(c.dc->CreatePen(PS_INSIDEFRAME, 10, RGB(0, 0, 0)));
    c.dc->SelectObject(GetStockObject(NULL_BRUSH));
    c.dc->Rectangle(50, 50, 150, 150);
    const QImage& img = c.done();
    EXPECT_EQ(rgb(img, 50, 100), 0x000000u);
    EXPECT_EQ(rgb(img, 59, 100), 0x000000u);
    EXPECT_EQ(rgb(img, 49, 100), 0xffffffu);
    EXPECT_EQ(rgb(img, 149, 100), 0x000000u);
    EXPECT_EQ(rgb(img, 150, 100), 0xffffffu);
    EXPECT_EQ(rgb(img, 61, 100), 0xffffffu);
}

TEST(PainterDC, EllipticClipPathClipsToTheEllipse)
{
    Canvas c;
    c.dc->BeginPath();
    c.dc->Ellipse(0, 0, 200, 200);
    c.dc->EndPath();
    c.dc->SelectClipPath(RGN_COPY);
    c.dc->FillRect({0, 0, 200, 200}, HBRUSH{GetStockObject(BLACK_BRUSH)});
    const QImage& img = c.done();
    EXPECT_EQ(rgb(img, 100, 100), 0x000000u);
    EXPECT_EQ(rgb(img, 100, 2), 0x000000u);
    EXPECT_EQ(rgb(img, 30, 30), 0x000000u);   // inside the circle (radius 100 reaches 29.3)
    EXPECT_EQ(rgb(img, 20, 20), 0xffffffu);   // outside it, inside an octagon
    const double area = countColour(img, 0x000000);
    EXPECT_NEAR(area, 3.14159 * 100 * 100, 400);
}

TEST(PainterDC, TextReferencePointFollowsTheAlignment)
{
    // The ink of "H" lies right of/below, left of, or above the reference point.
    struct Case {
        UINT align;
        QRect ink;    // where the ink must be
        QRect blank;  // where it must not be
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, QRect(100, 100, 40, 40), QRect(50, 50, 49, 49)},
        {TA_RIGHT | TA_TOP, QRect(60, 100, 40, 40), QRect(101, 50, 49, 100)},
        {TA_LEFT | TA_BOTTOM, QRect(100, 60, 40, 40), QRect(100, 101, 49, 49)},
        {TA_CENTER | TA_BASELINE, QRect(80, 70, 40, 30), QRect(50, 102, 100, 40)},
    };
    for (const Case& k : cases) {
        Canvas c;
        c.dc->SelectObject(c.dc->CreateFont(-30, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0, 0, 0,
                                            0, "Arial"));
        c.dc->SetTextAlign(k.align);
        c.dc->TextOut(100, 100, std::string_view("H"));
        const QImage& img = c.done();
        EXPECT_GT(countColour(img, 0x000000, k.ink), 20) << k.align;
        EXPECT_EQ(countColour(img, 0x000000, k.blank), 0) << k.align;
    }
}

TEST(PainterDC, EscapementTurnsTextCounterClockwise)
{
    Canvas c;
    c.dc->SelectObject(c.dc->CreateFont(-20, 0, 900, 900, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0, 0,
                                        0, 0, "Arial"));
    c.dc->SetTextAlign(TA_LEFT | TA_BASELINE);
    c.dc->TextOut(100, 150, std::string_view("HHHHH"));
    const QImage& img = c.done();
    // Turned by 90 degrees the line runs upwards from the reference point.
    EXPECT_GT(countColour(img, 0x000000, QRect(80, 60, 20, 89)), 50);
    EXPECT_EQ(countColour(img, 0x000000, QRect(101, 0, 99, 200)), 0);
    EXPECT_EQ(countColour(img, 0x000000, QRect(0, 152, 200, 48)), 0);
}

TEST(PainterDC, GradientPixelsAndBitmaps)
{
    Canvas c;
    TRIVERTEX v[2] = {{0, 0, 0xff00, 0, 0, 0}, {100, 10, 0, 0, 0xff00, 0}};
    GRADIENT_RECT r{0, 1};
    c.dc->GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_H);
    c.dc->SetPixel(150, 150, RGB(0, 128, 0));
    DIB bits;
    bits.width = 2;
    bits.height = 1;
    bits.pixels = {0xffff0000u, 0xff0000ffu};
    c.dc->StretchDIBits(100, 50, 40, 20, 0, 0, 2, 1, bits, SRCCOPY);
    // A source far larger than the bitmap: only the bitmap's own part is drawn, scaled alike.
    EXPECT_TRUE(c.dc->StretchDIBits(0, 100, 1 << 30, 100, 0, 0, 1 << 30, 1, bits, SRCCOPY));
    const QImage& img = c.done();
    EXPECT_EQ(rgb(img, 0, 150), 0xff0000u);
    EXPECT_EQ(rgb(img, 1, 150), 0x0000ffu);
    EXPECT_EQ(rgb(img, 2, 150), 0xffffffu);
    EXPECT_GT(qRed(img.pixel(2, 5)), 240);
    EXPECT_GT(qBlue(img.pixel(97, 5)), 240);
    EXPECT_NEAR(qRed(img.pixel(50, 5)), 128, 8);
    EXPECT_EQ(rgb(img, 150, 150), 0x008000u);
    EXPECT_EQ(rgb(img, 110, 60), 0xff0000u);
    EXPECT_EQ(rgb(img, 130, 60), 0x0000ffu);
    EXPECT_EQ(rgb(img, 130, 75), 0xffffffu);
}

TEST(PainterDC, ClipRegionAndIntersectClipRect)
{
    Canvas c;
    const HRGN rgn = c.dc->CreateRectRgn(20, 20, 120, 120);
    c.dc->SelectClipRgn(rgn);
    c.dc->IntersectClipRect(0, 0, 70, 200);
    c.dc->FillRect({0, 0, 200, 200}, HBRUSH{GetStockObject(BLACK_BRUSH)});
    const QImage& img = c.done();
    EXPECT_EQ(countColour(img, 0x000000), 50 * 100);
    EXPECT_EQ(rgb(img, 20, 20), 0x000000u);
    EXPECT_EQ(rgb(img, 70, 50), 0xffffffu);
}

TEST(PainterDC, ZoomAndOffsetMapDevicePixelsOntoThePainter)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DeviceCaps caps;
    caps.pageWidthPx = caps.pageHeightPx = 100;
    {
        PainterDC dc(painter, caps, QTransform::fromTranslate(20, 10).scale(1.5, 1.5));
        dc.SelectObject(GetStockObject(NULL_PEN));
        dc.SelectObject(GetStockObject(BLACK_BRUSH));
        dc.Rectangle(0, 0, 41, 41);  // 40 x 40 pixels filled without a pen
    }
    painter.end();
    EXPECT_EQ(countColour(image, 0x000000), 60 * 60);
    EXPECT_EQ(rgb(image, 20, 10), 0x000000u);
    EXPECT_EQ(rgb(image, 79, 69), 0x000000u);
    EXPECT_EQ(rgb(image, 80, 70), 0xffffffu);
}

TEST(PainterDC, BrushOriginShiftsTheHatch)
{
    std::vector<int> columns[2];
    for (int k = 0; k < 2; ++k) {
        Canvas c;
        c.dc->setBrushOrigin({k * 3, 0});
        c.dc->SelectObject(GetStockObject(NULL_PEN));
        c.dc->SelectObject(c.dc->CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0)));
        c.dc->Rectangle(0, 0, 40, 10);
        const QImage& img = c.done();
        for (int x = 0; x < 32; ++x)
            if (rgb(img, x, 5) == 0)
                columns[k].push_back(x);
    }
    ASSERT_FALSE(columns[0].empty());
    ASSERT_EQ(columns[0].size(), columns[1].size());
    for (size_t i = 0; i < columns[0].size(); ++i)
        EXPECT_EQ((columns[1][i] - columns[0][i] + 8) % 8, 3);
}

// A one-pixel line sets its start pixel and leaves out its end pixel, in
// every direction.
TEST(PainterDC, LineToDrawsTheStartPixelAndLeavesOutTheEnd)
{
    struct Case { POINT from, to, first, last; };
    for (const Case& k : {Case{{2, 1}, {7, 1}, {2, 1}, {6, 1}}, Case{{7, 1}, {2, 1}, {7, 1}, {3, 1}},
                          Case{{1, 2}, {1, 7}, {1, 2}, {1, 6}}, Case{{1, 7}, {1, 2}, {1, 7}, {1, 3}},
                          Case{{2, 2}, {7, 7}, {2, 2}, {6, 6}}}) {
        Canvas c;
        c.dc->SelectObject(c.dc->CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
        c.dc->MoveToEx(k.from.x, k.from.y);
        c.dc->LineTo(k.to.x, k.to.y);
        const QImage& img = c.done();
        const std::string at = std::to_string(k.from.x) + "," + std::to_string(k.from.y) + " to " +
                               std::to_string(k.to.x) + "," + std::to_string(k.to.y);
        EXPECT_EQ(rgb(img, k.first.x, k.first.y), 0x000000u) << at;
        EXPECT_EQ(rgb(img, k.last.x, k.last.y), 0x000000u) << at;
        EXPECT_EQ(rgb(img, k.to.x, k.to.y), 0xffffffu) << at;
        EXPECT_EQ(countColour(img, 0x000000), 5) << at;
    }
}

// A filled box thinner than a pixel once scaled still covers one pixel, as
// GDI draws it: a rule 7 pixels high on a 600-dpi page seen at 96 dpi.
TEST(PainterDC, ThinFilledBoxesKeepOnePixelWhenScaledDown)
{
    struct Case {
        const char* what;
        LONG left, top, right, bottom;
        int pixels;  // black pixels expected
    } cases[] = {
        {"a rule 7 pixels high", 60, 300, 1160, 307, 175},  // x 10 to 185 at 96 dpi, one row
        {"a rule 3 pixels wide", 300, 60, 303, 1160, 175},
        {"a dot", 900, 900, 902, 902, 1},
    };
    for (const Case& k : cases) {
        Canvas c;
        // The page's 600-dpi pixels onto the 96-dpi image.
        c.dc->SetMapMode(MM_ANISOTROPIC);
        c.dc->SetWindowExtEx(625, 625);
        c.dc->SetViewportExtEx(100, 100);
        c.dc->SelectObject(GetStockObject(NULL_PEN));
        c.dc->SelectObject(GetStockObject(BLACK_BRUSH));
        c.dc->Rectangle(k.left, k.top, k.right, k.bottom);
        EXPECT_EQ(countColour(c.done(), 0x000000), k.pixels) << k.what;
    }
}

// Many holes over many rows: Qt's raster engine would reserve rows x
// rectangles spans for such a clip, more than an int holds for a tall page.
// It must clip pixel for pixel all the same: every hole unpainted, every
// other pixel painted.
struct ManyHoles {
    int width, height, cell;
};

class ClipOfManyHoles : public ::testing::TestWithParam<ManyHoles> {};

TEST_P(ClipOfManyHoles, ClipsPixelForPixel)
{
    const auto [width, height, cell] = GetParam();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<RECT> holes; // a chequerboard of cells
    for (int y = 0; y + cell <= height; y += cell)
        for (int x = (y / cell) % 2 * cell; x + cell <= width; x += 2 * cell)
            holes.push_back({x, y, x + cell, y + cell});
    {
        QPainter painter(&image);
        DeviceCaps caps;
        caps.dpiX = caps.dpiY = 600;
        caps.pageWidthPx = caps.printableWidthPx = width;
        caps.pageHeightPx = caps.printableHeightPx = height;
        PainterDC dc(painter, caps);
        const Region cut = Region::fromRects(holes);
        ASSERT_NE(dc.ExtSelectClipRegion(&cut, RGN_DIFF), RGN_ERROR);
        dc.FillRect({0, 0, width, height}, HBRUSH{GetStockObject(BLACK_BRUSH)});
    }
    QImage expected(width, height, QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        QPainter painter(&expected);
        for (const RECT& h : holes)
            painter.fillRect(QRect(h.left, h.top, h.right - h.left, h.bottom - h.top), Qt::white);
    }
    EXPECT_TRUE(image == expected);
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipOfManyHoles,
                         ::testing::Values(ManyHoles{3000, 3000, 6},  // 62 500 holes on a square page
                                           ManyHoles{8, 30000, 1}));  // 120 000 holes down a tall strip

// A clip of more rows x rectangles than Qt takes whole is drawn through a
// mask on an image, band by band on a pixmap. Here those routes start at 64
// spans, so a small page takes them; they must put every drawing on the very
// pixels the whole clip gives, for clips of any shape (bands of one rectangle
// among them) and every kind of drawing.
namespace {

struct BandShape {
    const char* name;
    std::function<Region()> clip;
    bool fewRunsARow = false;  // handed to Qt as one region while its reserve fits the runs' cap
};

struct BandDrawing {
    const char* name;
    std::function<void(PainterDC&)> draw;
};

Region pageWithout(const std::vector<RECT>& holes)
{
    return Region::fromRect({0, 0, 200, 200}).combined(Region::fromRects(holes), RGN_DIFF);
}

const BandShape kBandShapes[] = {
    {"strips side by side",
     [] {
         std::vector<RECT> strips;
         for (int x = 4; x < 196; x += 2)
             strips.push_back({x, 10, x + 1, 190});
         return Region::fromRects(strips);
     }},
    {"one-pixel cuts down the upper half",  // the lower half is one rectangle
     [] {
         std::vector<RECT> cuts;
         for (int x = 5; x < 195; x += 2)
             cuts.push_back({x, 0, x + 1, 100});
         return pageWithout(cuts);
     }},
    {"a grid of holes",
     [] {
         std::vector<RECT> holes;
         for (int y = 7; y < 200; y += 23)
             for (int x = 3; x < 200; x += 5)
                 holes.push_back({x, y, x + 1, y + 1});
         return pageWithout(holes);
     }},
    {"an ellipse past the page's top",  // a run a row, each row's its own
     [] {
         std::vector<RECT> rows;
         for (int y = -5; y <= 195; ++y) {
             const int half = int(75 * std::sqrt(1 - (y - 95.0) * (y - 95.0) / (100.0 * 100.0)));
             rows.push_back({150 - half, y, 150 + half + 1, y + 1});
         }
         return Region::fromRects(rows);
     },
     true},
    {"a diagonal band and squares beside it",
     [] {
         std::vector<RECT> rects;
         for (int y = 0; y < 200; ++y)
             rects.push_back({y * 3 / 4, y, y * 3 / 4 + 30, y + 1});
         for (int i = 0; i < 30; ++i)
             rects.push_back({190 - 6 * i, 6 * i, 192 - 6 * i, 6 * i + 2});
         return Region::fromRects(rects);
     },
     true},
    {"strips far apart",  // large drawings take the clip's runs: few to cross, many pixels to keep
     [] {
         std::vector<RECT> strips;
         for (int x = 3; x < 196; x += 8)
             strips.push_back({x, 5, x + 1, 195});
         return Region::fromRects(strips);
     }},
};

// One-pixel strips two pixels apart over the rows [top, bottom) of each
// block, each block a few pixels narrower than the one above, so that the
// cover's ranges differ from block to block.
Region stripBlocks(const std::vector<std::pair<int, int>>& blocks)
{
    std::vector<RECT> strips;
    for (size_t k = 0; k < blocks.size(); ++k)
        for (int x = 4 + 6 * int(k); x < 196 - 4 * int(k); x += 2)
            strips.push_back({x, blocks[k].first, x + 1, blocks[k].second});
    return Region::fromRects(strips);
}

// Clips with rows of no run between their parts. Under a cap of 3000 spans
// the cover of a clip of about 200 rows is cut into bands of 32 rows from
// the top of its box on the image; a band in which no row holds a run adds
// nothing to the cover.
const BandShape kGapShapes[] = {
    {"a band of no run between two blocks", [] { return stripBlocks({{0, 32}, {64, 200}}); }},
    {"bands of no run beside the first and the last band",
     [] { return stripBlocks({{0, 2}, {64, 128}, {192, 200}}); }},
    {"three gaps, the clip five rows down", [] { return stripBlocks({{5, 25}, {105, 125}, {185, 195}}); }},
    {"a gap one row shorter than a band", [] { return stripBlocks({{0, 32}, {63, 200}}); }},
    {"a gap one row longer than a band", [] { return stripBlocks({{0, 31}, {64, 200}}); }},
    {"parts beside the image, and no run at a corner of its box",  // Qt's box of it is that of its part on the image
     [] {
         return stripBlocks({{64, 96}, {160, 190}})
             .combined(Region::fromRects({{-40, 0, -5, 60}, {205, 150, 240, 200}}), RGN_OR);
     }},
};

// The shapes of both tables.
std::vector<BandShape> everyShape()
{
    std::vector<BandShape> shapes(std::begin(kBandShapes), std::end(kBandShapes));
    shapes.insert(shapes.end(), std::begin(kGapShapes), std::end(kGapShapes));
    return shapes;
}

// Logical units of 7 to 10 pixels, so that shapes and bitmaps land between pixels.
void fractionalMapping(PainterDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExtEx(7, 7);
    dc.SetViewportExtEx(10, 10);
}

const BandDrawing kBandDrawings[] = {
    {"rectangle with a hatched brush",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0)));
         dc.Rectangle(2, 3, 197, 198);
     }},
    {"smooth ellipse with a wide pen",
     [](PainterDC& dc) {
         dc.setAntialiasing(true);
         dc.SelectObject(dc.CreatePen(PS_SOLID, 9, RGB(200, 0, 0)));
         dc.SelectObject(dc.CreateSolidBrush(RGB(0, 0, 255)));
         dc.Ellipse(20, 15, 185, 170);
     }},
    {"mitred polyline, dashed line and curve",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreatePen(PS_GEOMETRIC | PS_JOIN_MITER, 7, RGB(90, 0, 90)));
         const POINT sharp[] = {{10, 190}, {100, 5}, {110, 190}, {190, 20}};
         dc.Polyline(sharp, 4);
         dc.SelectObject(dc.CreatePen(PS_DASH, 1, RGB(0, 0, 0)));
         dc.MoveToEx(0, 150);
         dc.LineTo(200, 40);
         const POINT curve[] = {{5, 5}, {190, 30}, {10, 170}, {195, 195}};
         dc.PolyBezier(curve, 4);
     }},
    {"exclusive-or fills over each other",
     [](PainterDC& dc) {
         dc.SetROP2(R2_XORPEN);
         dc.SelectObject(GetStockObject(NULL_PEN));
         dc.SelectObject(dc.CreateSolidBrush(RGB(255, 120, 0)));
         dc.Rectangle(10, 10, 150, 150);
         dc.Rectangle(60, 60, 190, 190);
     }},
    {"text on an opaque box, and clipped text",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateFont(28, 0, 0, 0, FW_BOLD, true, true, false, 0, 0, 0, 0, 0, "Arial"));
         dc.SetBkMode(OPAQUE);
         dc.SetBkColor(RGB(255, 255, 0));
         const RECT box{20, 20, 180, 120};
         dc.ExtTextOut(30, 60, ETO_OPAQUE, &box, u"Bänder im Clip", nullptr);
         dc.SelectObject(dc.CreateFont(40, 0, 0, 0, FW_NORMAL, false, false, true, 0, 0, 0, 0, 0, "Arial"));
         const RECT cut{10, 150, 120, 185};
         dc.ExtTextOut(5, 150, ETO_CLIPPED, &cut, u"Wgqj", nullptr);
     }},
    {"turned text",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateFont(18, 0, 300, 300, FW_NORMAL, false, false, false, 0, 0, 0, 0, 0, "Arial"));
         dc.ExtTextOut(60, 115, 0, nullptr, u"Bänder", nullptr);
     }},
    {"turned underlined text",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateFont(18, 0, 300, 300, FW_NORMAL, false, true, false, 0, 0, 0, 0, 0, "Arial"));
         dc.ExtTextOut(60, 115, 0, nullptr, u"Bänder", nullptr);
     }},
    {"turned text on an opaque background",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateFont(18, 0, 300, 300, FW_NORMAL, false, false, false, 0, 0, 0, 0, 0, "Arial"));
         dc.SetBkMode(OPAQUE);
         dc.SetBkColor(RGB(255, 255, 0));
         dc.ExtTextOut(60, 115, 0, nullptr, u"Bänder", nullptr);
     }},
    {"bitmaps scaled between pixels, mirrored and transparent",
     [](PainterDC& dc) {
         fractionalMapping(dc);
         const DIB bits = chequered(7, 5);
         dc.StretchDIBits(3, 2, 61, 47, 0, 0, 7, 5, bits, SRCCOPY);
         dc.StretchDIBits(130, 60, -57, 73, 0, 0, 7, 5, bits, SRCCOPY);
         dc.StretchDIBits(2, 133, 137, 3, 1, 1, 5, 3, bits, SRCINVERT);
         dc.TransparentDIBits(60, 90, 50, 40, 0, 0, 7, 5, bits, RGB(0, 0, 0x20));
     }},
    {"a bitmap over the page but its foot",  // bands of one rectangle draw it too
     [](PainterDC& dc) {
         fractionalMapping(dc);
         dc.StretchDIBits(-1, -1, 143, 125, 0, 0, 311, 273, chequered(311, 273), SRCCOPY);
     }},
    {"a smooth bitmap over the page but its foot",  // under a clip of one rectangle Qt would blit it
     [](PainterDC& dc) {
         dc.setAntialiasing(true);
         fractionalMapping(dc);
         dc.StretchDIBits(-1, -1, 143, 125, 0, 0, 311, 273, chequered(311, 273), SRCCOPY);
     }},
    {"gradient, pixels and a filled region",
     [](PainterDC& dc) {
         const TRIVERTEX v[] = {{10, 20, 0xff00, 0, 0, 0}, {190, 180, 0, 0, 0xff00, 0}};
         const GRADIENT_RECT r{0, 1};
         dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_H);
         for (LONG i = 0; i < 200; i += 3)
             dc.SetPixel(i, (i * 7) % 200, RGB(0, 0, 0));
         dc.FillRgn(dc.CreateEllipticRgn(40, 30, 170, 160), dc.CreateSolidBrush(RGB(0, 160, 160)));
     }},
    {"rising and falling one-pixel lines, solid and dotted",
     [](PainterDC& dc) {
         dc.MoveToEx(0, 199);
         dc.LineTo(199, 3);
         dc.MoveToEx(3, 0);
         dc.LineTo(190, 197);
         dc.SelectObject(dc.CreatePen(PS_DOT, 1, RGB(0, 0, 200)));
         dc.MoveToEx(10, 180);
         dc.LineTo(60, 5);
     }},
    {"outlined ellipses and a rectangle with a pen",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreatePen(PS_SOLID, 1, RGB(200, 0, 0)));
         dc.SelectObject(GetStockObject(NULL_BRUSH));
         dc.Ellipse(5, 8, 195, 190);
         dc.Ellipse(60, 20, 80, 170);
         dc.SelectObject(dc.CreatePen(PS_SOLID, 3, RGB(0, 90, 0)));
         dc.SelectObject(dc.CreateSolidBrush(RGB(250, 200, 0)));
         dc.Rectangle(30, 40, 170, 160);
     }},
    {"a hatch from a brush origin off the page's corner",
     [](PainterDC& dc) {
         dc.setBrushOrigin({3, 5});
         dc.SelectObject(GetStockObject(NULL_PEN));
         dc.SelectObject(dc.CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 160)));
         dc.Rectangle(7, 9, 190, 188);
     }},
    {"inverting, masking and not-exclusive-or mix modes",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateSolidBrush(RGB(255, 120, 0)));
         dc.Rectangle(10, 10, 190, 190);
         dc.SetROP2(R2_NOT);
         dc.Rectangle(20, 30, 120, 180);
         dc.SetROP2(R2_MASKPEN);
         dc.SelectObject(dc.CreateSolidBrush(RGB(0, 255, 90)));
         dc.Rectangle(60, 15, 180, 120);
         dc.SetROP2(R2_NOTXORPEN);
         dc.SelectObject(dc.CreatePen(PS_SOLID, 5, RGB(40, 40, 200)));
         dc.MoveToEx(0, 100);
         dc.LineTo(200, 110);
     }},
    {"turned and mirrored bitmaps under a world transform",
     [](PainterDC& dc) {
         const DIB bits = chequered(9, 6);
         dc.SetGraphicsMode(GM_ADVANCED);
         const XFORM turned{0.866f, 0.5f, -0.5f, 0.866f, 60, 20};
         dc.SetWorldTransform(turned);
         dc.StretchDIBits(0, 0, 120, 80, 0, 0, 9, 6, bits, SRCCOPY);
         dc.StretchDIBits(100, 60, -70, 50, 0, 0, 9, 6, bits, SRCCOPY);
         const XFORM mirrored{-1, 0, 0, 1, 190, 0};
         dc.SetWorldTransform(mirrored);
         dc.StretchDIBits(10, 120, 90, 70, 0, 0, 9, 6, bits, SRCCOPY);
     }},
    {"a turned and sheared rectangle, smooth and plain",
     [](PainterDC& dc) {
         dc.SetGraphicsMode(GM_ADVANCED);
         const XFORM sheared{0.9f, 0.3f, -0.45f, 1.1f, 70, 10};
         dc.SetWorldTransform(sheared);
         dc.SelectObject(dc.CreatePen(PS_SOLID, 2, RGB(0, 0, 0)));
         dc.SelectObject(dc.CreateHatchBrush(HS_CROSS, RGB(160, 0, 0)));
         dc.Rectangle(0, 0, 110, 120);
         dc.setAntialiasing(true);
         dc.SelectObject(dc.CreateSolidBrush(RGB(0, 120, 200)));
         dc.Ellipse(20, 30, 90, 150);
     }},
    {"a second large clip of fewer bands after a drawing in some bands",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateSolidBrush(RGB(255, 0, 255)));
         dc.Rectangle(20, 12, 180, 16);
         std::vector<RECT> columns;  // of 60 rows: other bands, and fewer
         for (int x = 4; x < 196; x += 4)
             columns.push_back({x, 0, x + 2, 60});
         const Region second = Region::fromRects(columns);
         dc.ExtSelectClipRegion(&second, RGN_AND);
         dc.SelectObject(dc.CreateSolidBrush(RGB(0, 200, 0)));
         dc.Rectangle(0, 0, 200, 200);
     }},
    {"a clip of fewer rows, some of no run, after a drawing",  // no run of the first clip is looked up again
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateSolidBrush(RGB(255, 0, 255)));
         dc.Rectangle(0, 0, 200, 200);
         const Region shorter = stripBlocks({{120, 130}, {170, 176}});
         dc.ExtSelectClipRegion(&shorter, RGN_COPY);
         dc.SelectObject(dc.CreateSolidBrush(RGB(0, 200, 0)));
         dc.Rectangle(0, 0, 200, 200);
         const TRIVERTEX v[] = {{0, 100, 0xff00, 0xff00, 0, 0}, {200, 200, 0, 0, 0xff00, 0}};
         const GRADIENT_RECT r{0, 1};
         dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_V);
         dc.MoveToEx(0, 110);
         dc.LineTo(199, 185);
     }},
    {"clips changed by saved levels",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateSolidBrush(RGB(255, 0, 255)));
         dc.SaveDC();
         dc.IntersectClipRect(30, 30, 170, 120);
         dc.Rectangle(0, 0, 200, 200);
         dc.RestoreDC(-1);
         dc.SelectObject(dc.CreateSolidBrush(RGB(0, 200, 0)));
         dc.Rectangle(80, 100, 200, 200);
     }},
};

// Draws on a white page under the clip; the mask or the bands from
// `mostSpans` on. On a pixmap, a target that is no image, one painter takes
// the bands in turn. `masked` tells whether the clip was drawn through a mask.
QImage drawClipped(const BandShape& shape, const BandDrawing& drawing, qint64 mostSpans, bool clipped = true,
                   bool onPixmap = false, bool* masked = nullptr, qint64 mostRunSpans = PainterDC::kMostRunSpans,
                   QImage::Format format = QImage::Format_RGB32, qint64 mostKeptBytes = PainterDC::kMostKeptBytes)
{
    QImage image(200, 200, format);
    image.fill(Qt::white);
    QPixmap pixmap(onPixmap ? 200 : 0, onPixmap ? 200 : 0);
    pixmap.fill(Qt::white);
    QPainter painter;
    if (onPixmap)
        painter.begin(&pixmap);
    else
        painter.begin(&image);
    {
        PainterDC dc(painter, pageCaps(200));
        dc.setMostClipSpans(mostSpans);
        dc.setMostRunSpans(mostRunSpans);
        dc.setMostKeptBytes(mostKeptBytes);
        dc.setMostRegionSpans(1);  // the mask route: no clip past the cap is handed whole
        const Region clip = shape.clip();
        if (clipped)
            dc.ExtSelectClipRegion(&clip, RGN_COPY);
        drawing.draw(dc);
        if (masked)
            *masked = dc.masksBuilt() > 0;
    }
    painter.end();
    return onPixmap ? pixmap.toImage() : image;
}

} // namespace

// The routes of a clip past the cap: Qt clips to a cover of the clip's box
// (a cap of 64 spans leaves it one range a band), or of a few ranges a band
// of rows; gradients and bitmaps take the runs of their box, or all of them
// on a painter of their own where they are large, and large drawings take
// that painter too. A clip of a few runs a row goes to Qt whole unless its
// reserve passes the runs' cap.
struct MaskRoute {
    const char* name;
    qint64 mostSpans;
    qint64 mostKeptBytes;
    qint64 mostRunSpans = PainterDC::kMostRunSpans;
};
const MaskRoute kMaskRoutes[] = {
    {"a cover of the clip's box", 64, PainterDC::kMostKeptBytes},
    {"a cover of a few ranges a band", 3000, PainterDC::kMostKeptBytes},
    {"large drawings through the clip's runs", 64, 64},
    {"a cover of a few ranges a band, clips of a few runs a row too", 3000, PainterDC::kMostKeptBytes, 20000},
};

namespace {

// Under every shape every drawing (and, where `smooth`, every drawing with
// smooth edges) lands by every route on the pixels of the whole clip.
void expectEveryDrawingOnTheWholeClipsPixels(std::span<const BandShape> shapes, std::span<const MaskRoute> routes,
                                             bool smooth)
{
    for (const BandShape& shape : shapes) {
        for (const BandDrawing& plain : kBandDrawings) {
            for (const bool antialias : {false, true}) {
                if (antialias && !smooth)
                    continue;
                const std::string name = std::string(plain.name) + (antialias ? ", smooth" : "");
                const BandDrawing drawing{name.c_str(), [&](PainterDC& dc) {
                                              dc.setAntialiasing(antialias);
                                              plain.draw(dc);
                                          }};
                const QImage whole = drawClipped(shape, drawing, PainterDC::kMostClipSpans);
                for (const MaskRoute& route : routes) {
                    bool masked = false;
                    const QImage throughMask = drawClipped(shape, drawing, route.mostSpans, true, false, &masked,
                                                           route.mostRunSpans, QImage::Format_RGB32,
                                                           route.mostKeptBytes);
                    if (!shape.fewRunsARow || route.mostRunSpans < PainterDC::kMostRunSpans) {
                        EXPECT_TRUE(masked) << name << " under " << shape.name << ", " << route.name;
                    }
                    EXPECT_TRUE(throughMask == whole) << name << " under " << shape.name << ", " << route.name
                                                      << ": " << difference(throughMask, whole);
                }
                // The clip is at work: without it the drawing shows elsewhere too.
                EXPECT_FALSE(whole == drawClipped(shape, drawing, PainterDC::kMostClipSpans, false))
                    << name << " under " << shape.name;
            }
        }
    }
}

} // namespace

TEST(ClipMask, EveryDrawingLandsOnThePixelsOfTheWholeClip)
{
    expectEveryDrawingOnTheWholeClipsPixels(kBandShapes, kMaskRoutes, false);
}

// A clip past the cap whose rows hold no run over a whole band of the cover,
// or over one row less or more, next to the first band and the last, or
// with parts beside the image: the cover of several bands, large drawings
// through the clip's runs or kept, gradients and bitmaps through the runs of
// their box or of the clip.
namespace {
const MaskRoute kGapRoutes[] = {
    {"a cover of several bands", 3000, PainterDC::kMostKeptBytes},
    {"large drawings through the clip's runs", 3000, 64},
    {"gradients and bitmaps through the runs of their box", 3000, PainterDC::kMostKeptBytes, 30000},
    {"large drawings kept, the clip's runs past their cap", 3000, 64, 30000},
};
} // namespace

TEST(ClipMask, BandsOfTheCoverWithoutARunLandOnThePixelsOfTheWholeClip)
{
    expectEveryDrawingOnTheWholeClipsPixels(kGapShapes, kGapRoutes, true);
}

// The cover takes in every run of the clip with a few ranges a band of rows,
// its reserve within a few times the cap; the cover of a clip of a few runs a
// row is more than its box.
TEST(ClipMask, TheCoverHoldsTheClipInFewRanges)
{
    for (const BandShape& shape : kBandShapes) {
        Canvas canvas;
        PainterDC& dc = *canvas.dc;
        dc.setMostClipSpans(3000);
        dc.setMostRunSpans(20000);  // the clips of a few runs a row too
        dc.setMostRegionSpans(1);
        const Region clip = shape.clip();
        dc.ExtSelectClipRegion(&clip, RGN_COPY);
        dc.SelectObject(dc.CreateSolidBrush(RGB(0, 0, 255)));
        dc.SelectObject(GetStockObject(NULL_PEN));
        dc.Rectangle(0, 0, 201, 201);
        ASSERT_TRUE(dc.clipMasked()) << shape.name;
        if (std::string(shape.name).find("grid") == std::string::npos) {  // its every band's runs span the page
            EXPECT_GT(dc.coverRectCount(), 2) << shape.name;
        }
        EXPECT_LE(qint64(dc.coverRectCount()) * 200, 4 * 3000) << shape.name;  // Qt touches a few spans a row of it
        const QImage& image = canvas.done();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(rgb(image, x, y) == 0x0000ff, clip.contains(x, y)) << shape.name << " at " << x << ", " << y;
    }
}

// The buffers of the mask route are made once and held: 50 drawings of
// every kind under one clip allocate nothing after the first of each, and
// clips changed back and forth 40 times allocate nothing after the first
// two. Qt is handed the clip's own runs once a clip, not once a large
// gradient or bitmap.
TEST(ClipMask, HoldsItsBuffersAcrossDrawingsAndClipChanges)
{
    Canvas canvas;
    PainterDC& dc = *canvas.dc;
    dc.setMostClipSpans(64);
    dc.setMostKeptBytes(1000);  // on this small page, every gradient and bitmap is large
    dc.SetGraphicsMode(GM_ADVANCED);
    const DIB bits = chequered(3, 2);
    const XFORM plain{1, 0, 0, 1, 0, 0}, turned{0.866f, 0.5f, -0.5f, 0.866f, 60, 20};
    const auto drawings = [&](int i) {
        dc.SetWorldTransform(plain);
        dc.SelectObject(dc.CreateSolidBrush(RGB(0, 10 * i, 255)));
        dc.Rectangle(0, 0, 200, 200);
        dc.MoveToEx(0, 199 - i);
        dc.LineTo(199, i);
        dc.ExtTextOut(20, 20 + 3 * i, 0, nullptr, u"Rundheit", nullptr);
        const TRIVERTEX v[] = {{10, 20, 0xff00, 0, 0, 0}, {190, 180, 0, 0, 0xff00, 0}};
        const GRADIENT_RECT r{0, 1};
        dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_V);
        dc.SetWorldTransform(turned);
        dc.StretchDIBits(i, 0, 60, 40, 0, 0, 3, 2, bits, SRCCOPY);
    };
    const Region strips = kBandShapes[0].clip(), holes = kBandShapes[2].clip();
    dc.ExtSelectClipRegion(&strips, RGN_COPY);
    drawings(0);
    const qint64 afterOne = dc.buffersAllocated();
    EXPECT_GT(afterOne, 0);
    for (int i = 1; i < 10; ++i)
        drawings(i);
    EXPECT_EQ(dc.buffersAllocated(), afterOne);
    EXPECT_EQ(dc.masksBuilt(), 1);
    EXPECT_EQ(dc.runsHanded(), 1);

    dc.SetWorldTransform(plain);
    const auto change = [&](int i) {
        dc.ExtSelectClipRegion(i % 2 ? &holes : &strips, RGN_COPY);
        dc.Rectangle(0, 0, 200, 200);
    };
    change(1);
    change(2);
    const qint64 afterTwo = dc.buffersAllocated();
    for (int i = 3; i <= 40; ++i)
        change(i);
    EXPECT_EQ(dc.buffersAllocated(), afterTwo);
    EXPECT_EQ(dc.masksBuilt(), 41);
}

// No buffer of the mask route grows but through its counter, and a second
// round of the same clips and drawings finds room in what the first left
// held: clips of every shape, of several bands and of bands without a run,
// each under every drawing.
TEST(ClipMask, EveryGrowthOfItsBuffersIsCounted)
{
    Canvas canvas;
    PainterDC& dc = *canvas.dc;
    dc.setMostClipSpans(3000);
    qint64 held = dc.heldBytes(), allocated = dc.buffersAllocated();
    const auto round = [&] {
        for (const BandShape& shape : everyShape()) {
            const Region clip = shape.clip();
            for (const BandDrawing& drawing : kBandDrawings) {
                dc.SaveDC();
                dc.ExtSelectClipRegion(&clip, RGN_COPY);
                drawing.draw(dc);
                dc.RestoreDC(-1);
                dc.setAntialiasing(false);
                if (dc.heldBytes() > held) {
                    EXPECT_GT(dc.buffersAllocated(), allocated) << drawing.name << " under " << shape.name;
                }
                held = dc.heldBytes();
                allocated = dc.buffersAllocated();
            }
        }
    };
    round();
    EXPECT_GT(held, 0);
    const qint64 masks = dc.masksBuilt();
    round();
    EXPECT_EQ(dc.heldBytes(), held);
    EXPECT_EQ(dc.buffersAllocated(), allocated);
    EXPECT_EQ(dc.masksBuilt(), 2 * masks);
}

// The cover reaches the corners of the clip's box on the image where no run
// of the clip does, so Qt fits the edges of turned drawings to the box the
// whole clip has; Qt cuts a clip to the image, so of a clip with parts
// beside the image that is the box of the part on it.
TEST(ClipMask, TheCoversBoxIsTheClipsBoxOnTheImage)
{
    for (const BandShape& shape : everyShape()) {
        for (const qint64 mostSpans : {qint64(64), qint64(3000)}) {
            Canvas canvas;
            PainterDC& dc = *canvas.dc;
            dc.setMostClipSpans(mostSpans);
            dc.setMostRunSpans(20000);  // the clips of a few runs a row too
            dc.setMostRegionSpans(1);
            const Region clip = shape.clip();
            dc.ExtSelectClipRegion(&clip, RGN_COPY);
            dc.Rectangle(0, 0, 200, 200);
            ASSERT_TRUE(dc.clipMasked()) << shape.name << ", " << mostSpans;
            const RECT b = clip.combined(Region::fromRect({0, 0, 200, 200}), RGN_AND).bounds();
            EXPECT_EQ(dc.coverBox(), QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1)))
                << shape.name << ", " << mostSpans;
        }
    }
}

// A large drawing goes through the painter of the clip's runs where its
// pixels to keep outnumber four times the runs it crosses, or where that
// painter is there already; else, and where it is small, it keeps them.
// One-pixel strips six pixels apart under a cap of 64 spans, a cover of two
// ranges a row: 11 strips keep 45 pixels a row for 11 runs, 10 keep 40 for 10.
TEST(ClipMask, ALargeDrawingTakesTheClipsRunsWhereItsPixelsToKeepOutnumberThem)
{
    struct Case {
        const char* name;
        int strips;
        bool gradientFirst;
        RECT rectangle;
        bool throughRuns;
    };
    const RECT page{0, 0, 200, 200}, small{40, 40, 50, 50};
    const Case cases[] = {
        {"11 strips, a rectangle over the page", 11, false, page, true},
        {"10 strips, a rectangle over the page", 10, false, page, false},
        {"10 strips, a rectangle over the page after a large gradient", 10, true, page, true},
        {"11 strips, a small rectangle", 11, false, small, false},
    };
    for (const Case& c : cases) {
        std::vector<RECT> strips;
        for (int i = 0; i < c.strips; ++i)
            strips.push_back({20 + 6 * i, 10, 21 + 6 * i, 190});
        const BandShape shape{c.name, [&] { return Region::fromRects(strips); }};
        qint64 runsHanded = -1, kept = -1;
        const BandDrawing drawing{c.name, [&](PainterDC& dc) {
                                      if (c.gradientFirst) {
                                          const TRIVERTEX v[] = {{0, 0, 0xff00, 0, 0, 0}, {200, 200, 0, 0, 0xff00, 0}};
                                          const GRADIENT_RECT r{0, 1};
                                          dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_H);
                                      }
                                      dc.SelectObject(dc.CreateSolidBrush(RGB(0, 0, 255)));
                                      const RECT& r = c.rectangle;
                                      dc.Rectangle(r.left, r.top, r.right, r.bottom);
                                      runsHanded = dc.runsHanded();
                                      kept = dc.keptBytes();
                                  }};
        bool masked = false;
        const QImage route =
            drawClipped(shape, drawing, 64, true, false, &masked, PainterDC::kMostRunSpans, QImage::Format_RGB32, 1000);
        EXPECT_TRUE(masked) << c.name;
        EXPECT_EQ(runsHanded, c.throughRuns ? 1 : 0) << c.name;
        EXPECT_EQ(kept == 0, c.throughRuns) << c.name << ": " << kept << " bytes kept";
        const QImage whole = drawClipped(shape, drawing, PainterDC::kMostClipSpans);
        EXPECT_TRUE(route == whole) << c.name << ": " << difference(route, whole);
    }
}

// Where the painter of the clip's runs first takes a clip, large drawings
// take it from then on: kept pixels held past the cap of kept bytes are
// given back, those within it stay.
TEST(ClipMask, KeptPixelsPastTheirCapAreGivenBackWhenTheClipsRunsTakeOver)
{
    const auto play = [](qint64 mostSpans, qint64 mostKeptBytes, qint64* keptBefore, qint64* keptAfter,
                         qint64* runsHanded) {
        const BandDrawing drawing{"a rectangle, a gradient and a rectangle", [&](PainterDC& dc) {
                                      dc.SelectObject(dc.CreateSolidBrush(RGB(0, 0, 255)));
                                      dc.Rectangle(0, 0, 200, 200);
                                      *keptBefore = dc.keptBytes();
                                      const TRIVERTEX v[] = {{0, 0, 0xff00, 0, 0, 0}, {200, 200, 0, 0, 0xff00, 0}};
                                      const GRADIENT_RECT r{0, 1};
                                      dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_H);
                                      *keptAfter = dc.keptBytes();
                                      *runsHanded = dc.runsHanded();
                                      dc.SelectObject(dc.CreateHatchBrush(HS_CROSS, RGB(0, 120, 0)));
                                      dc.Rectangle(30, 20, 170, 180);
                                  }};
        return drawClipped(kBandShapes[0], drawing, mostSpans, true, false, nullptr, PainterDC::kMostRunSpans,
                           QImage::Format_RGB32, mostKeptBytes);
    };
    qint64 kept = 0, after = 0, runs = 0;
    play(64, PainterDC::kMostKeptBytes, &kept, &after, &runs);
    ASSERT_GT(kept, 1000);  // the strips' gaps over the page
    const QImage whole = play(PainterDC::kMostClipSpans, PainterDC::kMostKeptBytes, &after, &after, &runs);
    for (const qint64 mostKeptBytes : {kept - 1, kept}) {
        qint64 before = 0;
        const QImage route = play(64, mostKeptBytes, &before, &after, &runs);
        EXPECT_EQ(before, kept) << mostKeptBytes;
        EXPECT_EQ(runs, 1) << mostKeptBytes;
        EXPECT_EQ(after, mostKeptBytes < kept ? 0 : kept) << mostKeptBytes;
        EXPECT_TRUE(route == whole) << mostKeptBytes << ": " << difference(route, whole);
    }
}

// The painter of the clip's runs draws on the pixels the DC's painter paints
// on now: begun again on another image, it is made again there.
TEST(ClipMask, ThePainterOfTheClipsRunsFollowsThePaintedImage)
{
    const TRIVERTEX v[] = {{0, 0, 0xff00, 0, 0, 0}, {200, 200, 0, 0, 0xff00, 0}};
    const GRADIENT_RECT r{0, 1};
    const Region clip = kBandShapes[0].clip();
    const auto gradient = [&](PainterDC& dc, DWORD mode) {
        dc.ExtSelectClipRegion(&clip, RGN_COPY);
        dc.GradientFill(v, 2, &r, 1, mode);
    };
    QImage first(200, 200, QImage::Format_RGB32), second(200, 200, QImage::Format_RGB32);
    first.fill(Qt::white);
    second.fill(Qt::white);
    QImage firstDrawn;
    {
        QPainter painter(&first);
        PainterDC dc(painter, pageCaps(200));
        dc.setMostClipSpans(64);
        dc.setMostKeptBytes(1000);
        gradient(dc, GRADIENT_FILL_RECT_H);
        EXPECT_EQ(dc.runsHanded(), 1);
        painter.restore();  // the DC's state goes with the first image
        painter.end();
        firstDrawn = first.copy();
        painter.begin(&second);
        painter.save();  // the DC gives back the state it found
        gradient(dc, GRADIENT_FILL_RECT_V);
        EXPECT_EQ(dc.runsHanded(), 2);
    }
    EXPECT_TRUE(first == firstDrawn) << difference(first, firstDrawn);
    Canvas whole;
    gradient(*whole.dc, GRADIENT_FILL_RECT_V);
    const QImage& expected = whole.done();
    EXPECT_TRUE(second == expected) << difference(second, expected);
}

// The bands of widgets and pixmaps, under the clips within the page (no
// picture reaches them with a clip past the page's edge).
TEST(ClipBands, OnAPixmapEveryDrawingLandsOnThePixelsOfTheWholeClip)
{
    for (const BandShape& shape : kBandShapes) {
        if (std::string(shape.name).find("past the page") != std::string::npos)
            continue;
        for (const BandDrawing& drawing : kBandDrawings)
            EXPECT_TRUE(drawClipped(shape, drawing, 64, true, true) ==
                        drawClipped(shape, drawing, PainterDC::kMostClipSpans, true, true))
                << drawing.name << " under " << shape.name;
    }
}

// Gradients and bitmaps take the clip's runs in their box in bands of rows
// under Qt's reserve: plain ones land on the pixels of the whole clip band
// by band. A turned one takes the whole clip's rows with every band, so
// where not one row fits it is drawn over the clip's box: it still lands
// only inside the clip. So under a cover of one band and of several, with
// bands of no run among them.
TEST(ClipMask, GradientsAndBitmapsTakeTheRunsInBandsOfRows)
{
    const auto named = [](const char* name) {
        return *std::find_if(std::begin(kBandDrawings), std::end(kBandDrawings),
                             [&](const BandDrawing& d) { return std::string(d.name) == name; });
    };
    const BandDrawing plain[] = {named("gradient, pixels and a filled region"),
                                 named("bitmaps scaled between pixels, mirrored and transparent"),
                                 named("a smooth bitmap over the page but its foot")};
    for (const BandShape& shape : everyShape()) {
        for (const qint64 mostSpans : {qint64(64), qint64(3000)}) {
            for (const BandDrawing& drawing : plain) {
                const QImage banded = drawClipped(shape, drawing, mostSpans, true, false, nullptr, 600);
                const QImage whole = drawClipped(shape, drawing, PainterDC::kMostClipSpans);
                EXPECT_TRUE(banded == whole) << drawing.name << " under " << shape.name << ", " << mostSpans
                                             << ": " << difference(banded, whole);
            }
            const BandDrawing turned = named("turned and mirrored bitmaps under a world transform");
            const QImage overBox = drawClipped(shape, turned, mostSpans, true, false, nullptr, 600);
            const Region clip = shape.clip();
            int inside = 0, outside = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x)
                    (clip.contains(x, y) ? inside : outside) += (overBox.pixel(x, y) & 0xffffff) != 0xffffff;
            EXPECT_GT(inside, 1000) << shape.name << ", " << mostSpans;
            EXPECT_EQ(outside, 0) << shape.name << ", " << mostSpans;
        }
    }
}

// Images of pixels other than 32 bits keep and put back their pixels as well.
TEST(ClipMask, ImagesOfOtherPixelSizesLandOnThePixelsOfTheWholeClip)
{
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB16, QImage::Format_RGBA64}) {
        for (const BandDrawing& drawing : kBandDrawings) {
            bool masked = false;
            const QImage throughMask =
                drawClipped(kBandShapes[0], drawing, 64, true, false, &masked, PainterDC::kMostRunSpans, format);
            const QImage whole = drawClipped(kBandShapes[0], drawing, PainterDC::kMostClipSpans, true, false, nullptr,
                                             PainterDC::kMostRunSpans, format);
            EXPECT_TRUE(masked) << drawing.name << ", format " << int(format);
            EXPECT_TRUE(throughMask == whole) << drawing.name << ", format " << int(format) << ": "
                                              << difference(throughMask, whole);
        }
    }
}

// A metafile played into a masked clip, with a clip of its own.
TEST(ClipMask, ANestedMetafileLandsOnThePixelsOfTheWholeClip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("strips.emf");
    const std::vector<uint8_t> bytes = emf_test::stripsClip(30, 60, 64);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    const BandDrawing nested{"nested metafile", [&](PainterDC& dc) {
                                 ASSERT_TRUE(dc.PlayEnhMetaFile(path.toStdString(), {10, 20, 190, 170}));
                             }};
    for (const BandShape& shape : kBandShapes)
        EXPECT_TRUE(drawClipped(shape, nested, 64) == drawClipped(shape, nested, PainterDC::kMostClipSpans))
            << shape.name;
}

// The mask is built once a clip, however many drawings of whatever kind
// follow, and again only when the clip changes: each drawing costs its own
// box, not the clip's.
// A clip of a few runs a row, past the cap of spans, goes to Qt whole while
// its reserve fits the runs' cap: no mask, no bands, and a small gradient or
// bitmap under a clip of many runs takes the runs of its own box each time
// (past the reserve a clip handed whole may take, as here, a clip of a few
// runs a row keeps the mask, whatever its cover).
TEST(ClipMask, AClipOfAFewRunsARowGoesToQtWhole)
{
    for (const BandShape& shape : kBandShapes) {
        for (const qint64 mostRunSpans : {PainterDC::kMostRunSpans, qint64(20000)}) {
            Canvas canvas;
            PainterDC& dc = *canvas.dc;
            dc.setMostClipSpans(64);
            dc.setMostRunSpans(mostRunSpans);
            dc.setMostRegionSpans(1);
            const Region clip = shape.clip();
            dc.ExtSelectClipRegion(&clip, RGN_COPY);
            const TRIVERTEX v[] = {{10, 20, 0xff00, 0, 0, 0}, {190, 180, 0, 0, 0xff00, 0}};
            const GRADIENT_RECT r{0, 1};
            for (int i = 0; i < 3; ++i)
                dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_H);
            const bool whole = shape.fewRunsARow && mostRunSpans == PainterDC::kMostRunSpans;
            EXPECT_EQ(dc.clipMasked(), !whole) << shape.name << ", " << mostRunSpans;
            EXPECT_EQ(dc.clipBandCount(), 0) << shape.name << ", " << mostRunSpans;
            if (!whole) {
                EXPECT_GE(dc.runsHanded(), 3) << shape.name << ", " << mostRunSpans;
            }
        }
    }
}

TEST(ClipMask, IsBuiltOnceAClip)
{
    struct Case {
        const char* name;
        std::function<void(PainterDC&)> draw;
        int masks;
    };
    const DIB bits = chequered(3, 2);
    const Case cases[] = {
        {"rectangles with a pen over the page",
         [](PainterDC& dc) {
             for (int i = 0; i < 5; ++i)
                 dc.Rectangle(0, 0, 200, 200);
         },
         1},
        {"bitmaps, turned and plain in turn, and texts",
         [&](PainterDC& dc) {
             dc.SetGraphicsMode(GM_ADVANCED);
             for (int i = 0; i < 20; ++i) {
                 const double turn = i % 2 ? 0.5 : 0;
                 const XFORM x{float(std::cos(turn)), float(std::sin(turn)), float(-std::sin(turn)),
                               float(std::cos(turn)), float(30 + 7 * i), 55};
                 dc.SetWorldTransform(x);
                 dc.StretchDIBits(0, 0, 6, 4, 0, 0, 3, 2, bits, SRCCOPY);
                 dc.ExtTextOut(0, 20, 0, nullptr, u"Maske", nullptr);
             }
         },
         1},
        {"a clip changed and given back twice",
         [](PainterDC& dc) {
             for (int i = 0; i < 2; ++i) {
                 dc.SaveDC();
                 dc.IntersectClipRect(0, 0, 150, 150);
                 dc.Rectangle(0, 0, 200, 200);
                 dc.RestoreDC(-1);
                 dc.Rectangle(10, 10, 190, 190);
             }
         },
         4},
        {"a clip changed without a drawing between",
         [](PainterDC& dc) {
             dc.IntersectClipRect(0, 0, 150, 150);
             dc.IntersectClipRect(0, 0, 140, 140);
             dc.Rectangle(0, 0, 200, 200);
         },
         1},
        {"a clip small enough for Qt",
         [](PainterDC& dc) {
             dc.IntersectClipRect(0, 0, 8, 20);
             dc.Rectangle(0, 0, 200, 200);
         },
         0},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        PainterDC& dc = *canvas.dc;
        dc.setMostClipSpans(64);
        const Region clip = kBandShapes[0].clip();
        dc.ExtSelectClipRegion(&clip, RGN_COPY);
        c.draw(dc);
        EXPECT_EQ(dc.masksBuilt(), c.masks) << c.name;
        EXPECT_EQ(dc.clipMasked(), c.masks > 0) << c.name;
        EXPECT_EQ(dc.clipBandCount(), 0) << c.name;
    }
}

// Where the painter's coordinates are moved or scaled onto the image's
// pixels and the painter clips already, the mask lies where Qt would clip.
TEST(ClipMask, APainterMovedOrScaledLandsOnThePixelsOfTheWholeClip)
{
    struct Case {
        const char* name;
        QTransform painter;
    };
    const Case cases[] = {
        {"moved by whole pixels", QTransform::fromTranslate(13, -7)},
        {"scaled", QTransform::fromScale(1.5, 1.25)},
        {"moved by fractions of a pixel", QTransform::fromTranslate(2.5, 0.25)},
    };
    for (const Case& c : cases) {
        for (const BandDrawing& drawing : kBandDrawings) {
            const auto draw = [&](qint64 mostSpans, bool* masked) {
                QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setClipRect(QRect(5, 9, 220, 200));
                painter.setTransform(c.painter);
                {
                    PainterDC dc(painter, pageCaps(200));
                    dc.setMostClipSpans(mostSpans);
                    const Region clip = kBandShapes[2].clip();
                    dc.ExtSelectClipRegion(&clip, RGN_COPY);
                    drawing.draw(dc);
                    *masked = dc.masksBuilt() > 0;
                }
                return image;
            };
            bool masked = false, wholeMasked = false;
            const QImage route = draw(64, &masked);
            const QImage whole = draw(PainterDC::kMostClipSpans, &wholeMasked);
            EXPECT_TRUE(route == whole) << drawing.name << ", " << c.name << ": " << difference(route, whole);
            EXPECT_TRUE(masked) << drawing.name << ", " << c.name;
            EXPECT_FALSE(wholeMasked);
        }
    }
}
