// The route a clip past the cap takes on an image, for clips whose rows hold
// many runs spread across the page (combs, a turned grid, a spiral clip path):
// where the clip's runs pass the runs' cap and a cover of a few ranges a band
// of rows cannot part them, the clip is drawn band by band; where the cover
// parts the runs, or the runs fit the cap, it keeps the mask. Either way every
// drawing lands on the pixels the whole clip gives. The caps are lowered so
// that a page of 400 pixels takes these routes.
#include "platform/emf/player/painter_dc.h"

#include "../clip_shapes.h"
#include "painter_dc_checks.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace gdi;
using namespace painter_dc_test;
using platform::emf::PainterDC;

namespace {

constexpr int kSide = 400;

Region regionOf(const std::vector<emf_test::ClipRect>& rects)
{
    std::vector<RECT> out;
    for (const emf_test::ClipRect& r : rects)
        out.push_back({r.left, r.top, r.right, r.bottom});
    return Region::fromRects(out);
}

enum class Expected { Bands, Mask };

struct Shape {
    const char* name;
    std::function<void(PainterDC&)> select;
    Expected route;
    // All the shapes' runs pass it, and a band of rows of each fits it with
    // the clip's rows: a turned bitmap takes their runs.
    qint64 mostRunSpans = 100000;
};

void selectRects(PainterDC& dc, const std::vector<emf_test::ClipRect>& rects)
{
    const Region clip = regionOf(rects);
    dc.ExtSelectClipRegion(&clip, RGN_COPY);
}

const Shape kShapes[] = {
    {"a comb of 20 one-pixel teeth in every other row",
     [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); }, Expected::Bands},
    {"a comb of 9 teeth of 4 pixels", [](PainterDC& dc) { selectRects(dc, emf_test::comb(9, 4, 390, kSide, 5)); },
     Expected::Bands},
    {"a comb past the page's top", [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, -7)); },
     Expected::Bands},
    {"a grid of 2-pixel lines every 40 pixels turned 30 degrees",
     [](PainterDC& dc) { selectRects(dc, emf_test::turnedGrid(kSide, 40, 2, 30)); }, Expected::Bands},
    {"a spiral clip path",
     [](PainterDC& dc) {
         std::vector<POINT> points;
         for (const auto& [x, y] : emf_test::spiralOutline(6, kSide))
             points.push_back({x, y});
         dc.BeginPath();
         dc.Polygon(points.data(), int(points.size()));
         dc.EndPath();
         dc.SelectClipPath(RGN_COPY);
     },
     Expected::Bands},
    {"one-pixel strips side by side, shifted every ten rows",  // the cover's pixels outside the clip are as many as its runs
     [](PainterDC& dc) {
         std::vector<emf_test::ClipRect> strips;
         for (int32_t y = 10; y < kSide - 10; y += 10)
             for (int32_t x = 4 + y / 10 % 2; x < kSide - 4; x += 2)
                 strips.push_back({x, y, x + 1, y + 10});
         selectRects(dc, strips);
     },
     Expected::Mask},
    {"a grid of one-pixel holes",
     [](PainterDC& dc) {
         std::vector<RECT> holes;
         for (int y = 7; y < kSide; y += 23)
             for (int x = 3; x < kSide; x += 5)
                 holes.push_back({x, y, x + 1, y + 1});
         const Region clip = Region::fromRect({0, 0, kSide, kSide}).combined(Region::fromRects(holes), RGN_DIFF);
         dc.ExtSelectClipRegion(&clip, RGN_COPY);
     },
     Expected::Mask},
    {"a comb whose runs fit the runs' cap",  // large drawings take the painter of its runs
     [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); }, Expected::Mask,
     PainterDC::kMostRunSpans},
};

struct Drawing {
    const char* name;
    std::function<void(PainterDC&)> draw;
};

const Drawing kDrawings[] = {
    {"page rectangles with a 3-pixel pen and a hatched brush",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
         dc.SelectObject(dc.CreateSolidBrush(RGB(0, 0, 255)));
         dc.Rectangle(0, 0, kSide, kSide);
         dc.SelectObject(dc.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0)));
         dc.Rectangle(7, 3, kSide - 5, kSide - 9);
     }},
    {"a smooth ellipse with a wide pen",
     [](PainterDC& dc) {
         dc.setAntialiasing(true);
         dc.SelectObject(dc.CreatePen(PS_SOLID, 9, RGB(200, 0, 0)));
         dc.SelectObject(dc.CreateSolidBrush(RGB(0, 0, 255)));
         dc.Ellipse(20, 15, 385, 370);
     }},
    {"one-pixel lines, dashed and rising, and a mitred polyline",
     [](PainterDC& dc) {
         dc.MoveToEx(0, 399);
         dc.LineTo(399, 3);
         dc.SelectObject(dc.CreatePen(PS_DASH, 1, RGB(0, 0, 200)));
         dc.MoveToEx(3, 0);
         dc.LineTo(390, 397);
         dc.SelectObject(dc.CreatePen(PS_GEOMETRIC | PS_JOIN_MITER, 7, RGB(90, 0, 90)));
         const POINT sharp[] = {{10, 390}, {200, 5}, {210, 390}, {390, 20}};
         dc.Polyline(sharp, 4);
     }},
    {"texts plain, turned, underlined and on an opaque box",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateFont(40, 0, 0, 0, FW_BOLD, false, true, false, 0, 0, 0, 0, 0, "Arial"));
         dc.SetBkMode(OPAQUE);
         dc.SetBkColor(RGB(255, 255, 0));
         const RECT box{20, 20, 380, 120};
         dc.ExtTextOut(30, 60, ETO_OPAQUE, &box, u"Rundheit 0,004", nullptr);
         dc.SetBkMode(TRANSPARENT);
         dc.SelectObject(dc.CreateFont(36, 0, 300, 300, FW_NORMAL, false, true, false, 0, 0, 0, 0, 0, "Arial"));
         dc.ExtTextOut(60, 330, 0, nullptr, u"Bänder im Kamm", nullptr);
     }},
    {"a gradient over the page and pixels",
     [](PainterDC& dc) {
         const TRIVERTEX v[] = {{0, 0, 0xff00, 0, 0, 0}, {kSide, kSide, 0, 0, 0xff00, 0}};
         const GRADIENT_RECT r{0, 1};
         dc.GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_H);
         for (LONG i = 0; i < kSide; i += 3)
             dc.SetPixel(i, (i * 7) % kSide, RGB(0, 0, 0));
     }},
    {"page-size bitmaps plain and turned",
     [](PainterDC& dc) {
         const DIB bits = chequered(31, 27);
         dc.StretchDIBits(0, 0, kSide, kSide, 0, 0, 31, 27, bits, SRCCOPY);
         dc.SetGraphicsMode(GM_ADVANCED);
         const XFORM turned{0.866f, 0.5f, -0.5f, 0.866f, 130, 0};
         dc.SetWorldTransform(turned);
         dc.StretchDIBits(0, 0, kSide, kSide, 0, 0, 31, 27, bits, SRCCOPY);
     }},
    {"small bitmaps scaled between pixels, mirrored and transparent",
     [](PainterDC& dc) {
         dc.SetMapMode(MM_ANISOTROPIC);
         dc.SetWindowExtEx(7, 7);
         dc.SetViewportExtEx(10, 10);
         const DIB bits = chequered(7, 5);
         dc.StretchDIBits(3, 2, 61, 47, 0, 0, 7, 5, bits, SRCCOPY);
         dc.StretchDIBits(230, 60, -57, 73, 0, 0, 7, 5, bits, SRCCOPY);
         dc.TransparentDIBits(60, 190, 50, 40, 0, 0, 7, 5, bits, RGB(0, 0, 0x20));
     }},
    {"exclusive-or fills over each other",
     [](PainterDC& dc) {
         dc.SetROP2(R2_XORPEN);
         dc.SelectObject(GetStockObject(NULL_PEN));
         dc.SelectObject(dc.CreateSolidBrush(RGB(255, 120, 0)));
         dc.Rectangle(10, 10, 300, 300);
         dc.Rectangle(120, 120, 390, 390);
     }},
    {"a clip narrowed by a saved level and given back",
     [](PainterDC& dc) {
         dc.SelectObject(dc.CreateSolidBrush(RGB(255, 0, 255)));
         dc.SaveDC();
         dc.IntersectClipRect(30, 30, 340, 240);
         dc.Rectangle(0, 0, kSide, kSide);
         dc.RestoreDC(-1);
         dc.SelectObject(dc.CreateSolidBrush(RGB(0, 200, 0)));
         dc.Rectangle(160, 200, kSide, kSide);
     }},
};

enum class Route { Player, Whole, Bands };

struct Drawn {
    QImage image{kSide, kSide, QImage::Format_RGB32};
    bool masked = false;
    int bands = 0;
};

// Draws on a white page under the shape's clip, taken on `route`: the
// player's with caps that make it past the cap, the whole clip handed to
// Qt, or the band route forced. Tells the route the clip took first.
Drawn drawClipped(const Shape& shape, const Drawing& drawing, Route route)
{
    Drawn out;
    out.image.fill(Qt::white);
    QPainter painter(&out.image);
    {
        PainterDC dc(painter, pageCaps(kSide));
        if (route != Route::Whole) {
            dc.setMostClipSpans(64);
            dc.setMostRunSpans(shape.mostRunSpans);
            dc.setMostKeptBytes(1000);  // every drawing over much of the page is large
        }
        dc.setClipsInBands(route == Route::Bands);
        shape.select(dc);
        // A pixel in the corner settles the route before the drawing, which may change the clip.
        dc.SetPixel(0, 0, RGB(255, 255, 255));
        out.masked = dc.clipMasked();
        out.bands = dc.clipBandCount();
        drawing.draw(dc);
    }
    painter.end();
    return out;
}

} // namespace

// Combs, a turned grid and a spiral, whose runs pass the cap and whose cover
// would keep most of the page, take the bands; strips side by side and holes,
// whose cover holds few pixels outside the clip, and a comb whose runs fit
// the cap keep the mask.
TEST(ClipRoutes, ACoverThatCannotPartTheRunsGivesWayToTheBands)
{
    for (const Shape& shape : kShapes) {
        const Drawn drawn = drawClipped(shape, kDrawings[0], Route::Player);
        const bool bands = shape.route == Expected::Bands;
        EXPECT_EQ(drawn.masked, !bands) << shape.name;
        EXPECT_EQ(drawn.bands > 0, bands) << shape.name;
    }
}

// On whichever route, and on the band route forced, every drawing lands on
// the pixels of the whole clip.
TEST(ClipRoutes, EveryDrawingLandsOnThePixelsOfTheWholeClip)
{
    for (const Shape& shape : kShapes) {
        for (const Drawing& drawing : kDrawings) {
            const QImage whole = drawClipped(shape, drawing, Route::Whole).image;
            const QImage player = drawClipped(shape, drawing, Route::Player).image;
            EXPECT_TRUE(player == whole) << drawing.name << " under " << shape.name << ": "
                                         << difference(player, whole);
            const Drawn bands = drawClipped(shape, drawing, Route::Bands);
            EXPECT_FALSE(bands.masked) << drawing.name << " under " << shape.name;
            EXPECT_GT(bands.bands, 0) << drawing.name << " under " << shape.name;
            EXPECT_TRUE(bands.image == whole) << drawing.name << " under " << shape.name << ", bands forced: "
                                              << difference(bands.image, whole);
        }
    }
}

// On the band route each band keeps a painter of its own, handed its band
// once a clip: page rectangles one after another hand Qt no band again.
TEST(ClipRoutes, EachBandIsHandedOnceAClip)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterDC dc(painter, pageCaps(kSide));
    dc.setMostClipSpans(64);
    dc.setMostRunSpans(100000);
    selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5));
    dc.SelectObject(dc.CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
    for (int i = 0; i < 20; ++i) {
        dc.SelectObject(dc.CreateSolidBrush(RGB(0, 10 * i, 255)));
        dc.Rectangle(0, 0, kSide, kSide);
    }
    EXPECT_GT(dc.clipBandCount(), 1);
    EXPECT_EQ(dc.runsHanded(), dc.clipBandCount());
}
