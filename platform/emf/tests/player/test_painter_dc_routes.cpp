// The route a clip past the cap takes on an image, for clips whose runs are
// spread across the page (combs, a turned grid, a spiral clip path): where
// the clip's runs pass the runs' cap and a cover of a few ranges a band of
// rows cannot part them, Qt takes the clip whole while its reserve fits;
// where the cover parts the runs, or the runs fit the cap, or past that
// reserve, it keeps the mask. On the band route, the benchmarks' peer, the
// clip is drawn band by band. Either way every drawing lands on the pixels
// the whole clip gives. The caps are lowered so that a page of 400 pixels
// takes these routes.
#include "platform/emf/player/painter_dc.h"

#include "../clip_shapes.h"
#include "painter_dc_checks.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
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

enum class Expected { Whole, Mask };

struct Shape {
    const char* name;
    std::function<void(PainterDC&)> select;
    Expected route;
    // All the shapes' runs pass it, and a band of rows of each fits it with
    // the clip's rows: a turned bitmap takes their runs.
    qint64 mostRunSpans = 100000;
    qint64 mostRegionSpans = PainterDC::kMostRegionSpans;
};

void selectRects(PainterDC& dc, const std::vector<emf_test::ClipRect>& rects)
{
    const Region clip = regionOf(rects);
    dc.ExtSelectClipRegion(&clip, RGN_COPY);
}

// One-pixel strips `every` pixels apart down the page: under a cover of two
// ranges a row keeps (strips - 2) x (every - 1) pixels outside the clip.
void selectStrips(PainterDC& dc, int32_t every)
{
    std::vector<emf_test::ClipRect> strips;
    for (int32_t x = 2; x + 1 < kSide; x += every)
        strips.push_back({x, 0, x + 1, kSide});
    selectRects(dc, strips);
}

void selectSpiral(PainterDC& dc)
{
    std::vector<POINT> points;
    for (const auto& [x, y] : emf_test::spiralOutline(6, kSide))
        points.push_back({x, y});
    dc.BeginPath();
    dc.Polygon(points.data(), int(points.size()));
    dc.EndPath();
    dc.SelectClipPath(RGN_COPY);
}

// The clip's rows x rectangles, which Qt reserves for it.
qint64 reserveOf(const std::vector<emf_test::ClipRect>& rects)
{
    const Region region = regionOf(rects);
    LONG top = INT_MAX, bottom = INT_MIN;
    for (const RECT& r : region.rects()) {
        top = std::min(top, r.top);
        bottom = std::max(bottom, r.bottom);
    }
    return qint64(bottom - top) * qint64(region.rects().size());
}

const qint64 kCombReserve = reserveOf(emf_test::comb(20, 1, 390, kSide, 5));
const qint64 kGridReserve = reserveOf(emf_test::turnedGrid(kSide, 40, 2, 30));
const qint64 kFewTeethReserve = reserveOf(emf_test::comb(8, 1, 390, kSide, 5));

const Shape kShapes[] = {
    {"a comb of 20 one-pixel teeth in every other row",
     [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); }, Expected::Whole},
    {"the same comb, its reserve just past the one a clip handed whole may take",
     [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); }, Expected::Mask, 100000,
     kCombReserve - 1},
    {"the same comb, its reserve just within it",
     [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); }, Expected::Whole, 100000,
     kCombReserve},
    {"a comb of 9 teeth of 4 pixels", [](PainterDC& dc) { selectRects(dc, emf_test::comb(9, 4, 390, kSide, 5)); },
     Expected::Whole},
    {"a comb past the page's top", [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, -7)); },
     Expected::Whole},
    {"a comb past the page's top, past the reserve",
     [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, -7)); }, Expected::Mask, 100000, 1000},
    {"a grid of 2-pixel lines every 40 pixels turned 30 degrees",
     [](PainterDC& dc) { selectRects(dc, emf_test::turnedGrid(kSide, 40, 2, 30)); }, Expected::Whole},
    {"the same grid past the reserve",
     [](PainterDC& dc) { selectRects(dc, emf_test::turnedGrid(kSide, 40, 2, 30)); }, Expected::Mask, 100000,
     kGridReserve / 2},
    // At most 8 runs a row: the cover keeps about 60 pixels a run.
    {"a comb of 8 one-pixel teeth in every other row",
     [](PainterDC& dc) { selectRects(dc, emf_test::comb(8, 1, 390, kSide, 5)); }, Expected::Whole},
    {"the same comb of 8 teeth past the reserve, which keeps the mask",
     [](PainterDC& dc) { selectRects(dc, emf_test::comb(8, 1, 390, kSide, 5)); }, Expected::Mask, 100000,
     kFewTeethReserve - 1},
    // A cover of two ranges keeps (22 - 2) x 18 / 22 = 16.4 pixels a run of
    // one-pixel strips every 19 pixels, past the 16 of the cover's rule.
    {"one-pixel strips every 19 pixels", [](PainterDC& dc) { selectStrips(dc, 19); }, Expected::Whole, 1000},
    {"a spiral clip path",
     selectSpiral,
     Expected::Whole},
    {"a spiral clip path past the reserve",
     selectSpiral,
     Expected::Mask, 100000, 1000},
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
    QImage image;
    bool whole = false;
    bool masked = false;
    int bands = 0;
    qint64 mostSpansHanded = 0;
};

// Draws on a white page under the shape's clip, taken on `route`: the
// player's with caps that make it past the cap, the whole clip handed to
// Qt, or the band route forced. Tells the route the clip took first. The
// painter draws through `placed` (moved or scaled onto an image `scale`
// times the page). The player's DC reads `room` as the process's memory
// where it is given.
Drawn drawClipped(const Shape& shape, const Drawing& drawing, Route route, const QTransform& placed = QTransform(),
                  int scale = 1, const std::optional<PainterDC::MemoryRoom>& room = std::nullopt)
{
    Drawn out;
    out.image = QImage(kSide * scale, kSide * scale, QImage::Format_RGB32);
    out.image.fill(Qt::white);
    QPainter painter(&out.image);
    painter.setTransform(placed);
    {
        PainterDC dc(painter, pageCaps(kSide));
        if (route != Route::Whole) {
            dc.setMostClipSpans(64);
            dc.setMostRunSpans(shape.mostRunSpans);
            dc.setMostRegionSpans(shape.mostRegionSpans);
            dc.setMostKeptBytes(1000);  // every drawing over much of the page is large
            if (room)
                dc.setMemoryRoom([room = *room] { return room; });
        }
        dc.setClipsInBands(route == Route::Bands);
        shape.select(dc);
        // A pixel in the corner settles the route before the drawing, which may change the clip.
        dc.SetPixel(0, 0, RGB(255, 255, 255));
        out.whole = dc.clipWhole();
        out.masked = dc.clipMasked();
        out.bands = dc.clipBandCount();
        drawing.draw(dc);
        out.mostSpansHanded = dc.mostSpansHanded();
    }
    painter.end();
    return out;
}

} // namespace

// Combs, a turned grid and a spiral, whose runs pass the cap and whose cover
// would keep most of the page, are handed to Qt whole, and keep the mask
// past the reserve a clip handed whole may take; strips side by side and holes, whose cover holds
// few pixels outside the clip, and a comb whose runs fit the cap keep the
// mask. Strips on either side of the cover's pixels a run take either route.
TEST(ClipRoutes, ACoverThatCannotPartTheRunsGivesWayToQtsOwnClip)
{
    // (23 - 2) x 17 / 23 = 15.5 pixels a run every 18 pixels, within the rule.
    const Shape within{"one-pixel strips every 18 pixels", [](PainterDC& dc) { selectStrips(dc, 18); }, Expected::Mask,
                       1000};
    std::vector<Shape> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.push_back(within);
    for (const Shape& shape : shapes) {
        const Drawn drawn = drawClipped(shape, kDrawings[0], Route::Player);
        EXPECT_EQ(drawn.whole, shape.route == Expected::Whole) << shape.name;
        EXPECT_EQ(drawn.masked, shape.route == Expected::Mask) << shape.name;
        EXPECT_EQ(drawn.bands, 0) << shape.name;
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
// once a clip: page rectangles one after another hand Qt no band again. The
// runs' cap holds the spans Qt builds for the bands (the comb's runs), far
// fewer than their reserves of rows x rectangles.
TEST(ClipRoutes, EachBandIsHandedOnceAClip)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterDC dc(painter, pageCaps(kSide));
    dc.setMostClipSpans(64);
    const std::vector<emf_test::ClipRect> comb = emf_test::comb(20, 1, 390, kSide, 5);
    dc.setMostRunSpans(qint64(comb.size()) + 10);
    dc.setClipsInBands(true);
    selectRects(dc, comb);
    dc.SelectObject(dc.CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
    for (int i = 0; i < 20; ++i) {
        dc.SelectObject(dc.CreateSolidBrush(RGB(0, 10 * i, 255)));
        dc.Rectangle(0, 0, kSide, kSide);
    }
    EXPECT_GT(dc.clipBandCount(), 1);
    EXPECT_EQ(dc.runsHanded(), dc.clipBandCount());
}

// A clip handed whole and given back by RESTOREDC after a narrower one is
// handed again without judging it anew (no cover built), and every drawing
// lands on the pixels of the whole clip.
TEST(ClipRoutes, AClipGivenBackIsHandedWholeWithoutACoverBuilt)
{
    const Shape comb{"a comb", [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); },
                     Expected::Whole};
    const Drawing rounds{"rounds of saved and narrowed clips", [](PainterDC& dc) {
                             dc.SelectObject(dc.CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
                             for (int i = 0; i < 6; ++i) {
                                 dc.SelectObject(dc.CreateSolidBrush(RGB(40 * i, 0, 255)));
                                 dc.Rectangle(0, 0, kSide, kSide);
                                 dc.SaveDC();
                                 dc.IntersectClipRect(20 * i, 30, 20 * i + 150, 300);
                                 dc.Ellipse(0, 0, kSide, kSide);
                                 dc.RestoreDC(-1);
                                 dc.Ellipse(40, 20 * i, 300, 20 * i + 200);
                             }
                         }};
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterDC dc(painter, pageCaps(kSide));
        dc.setMostClipSpans(64);
        dc.setMostRunSpans(100000);
        comb.select(dc);
        rounds.draw(dc);
        EXPECT_TRUE(dc.clipWhole());
        // One for the comb and one for each narrowed clip; none for the comb given back.
        EXPECT_EQ(dc.coversBuilt(), 1 + 6);
    }
    const QImage whole = drawClipped(comb, rounds, Route::Whole).image;
    EXPECT_TRUE(image == whole) << difference(image, whole);
}

// On the band route a turned drawing whose box reaches both pairs of the
// clip box's corners, all four outside the clip, takes a pair of them into
// each band's clip: the corner pixels it paints are put back.
TEST(ClipRoutes, TheCornersATurnedDrawingTakesOnTheBandRouteArePutBack)
{
    const Shape cornersOutside{
        "a comb in a box whose corners lie outside it",
        [](PainterDC& dc) {
            std::vector<emf_test::ClipRect> rects = {{200, 2, 201, 3}};
            for (const emf_test::ClipRect& r : emf_test::comb(20, 1, 390, kSide, 5))
                rects.push_back(r);
            rects.insert(rects.end(), {{0, 396, 1, 397}, {399, 396, 400, 397}, {200, 397, 201, 398}});
            selectRects(dc, rects);
        },
        Expected::Mask, 100000, 1000};
    const Drawing turned[] = {
        {"a turned bitmap over the page",
         [](PainterDC& dc) {
             dc.SetGraphicsMode(GM_ADVANCED);
             const XFORM turn{0.866f, 0.5f, -0.5f, 0.866f, 150, -150};
             dc.SetWorldTransform(turn);
             const DIB bits = chequered(31, 27);
             dc.StretchDIBits(-100, -100, 600, 600, 0, 0, 31, 27, bits, SRCCOPY);
         }},
        {"a turned text on an opaque box over the page",
         [](PainterDC& dc) {
             dc.SelectObject(dc.CreateFont(300, 0, 450, 450, FW_BOLD, false, true, false, 0, 0, 0, 0, 0, "Arial"));
             dc.SetBkMode(OPAQUE);
             dc.SetBkColor(RGB(255, 255, 0));
             dc.ExtTextOut(-60, 480, 0, nullptr, u"WWW", nullptr);
         }},
    };
    for (const Drawing& drawing : turned) {
        const QImage whole = drawClipped(cornersOutside, drawing, Route::Whole).image;
        for (const QPoint corner : {QPoint(0, 2), QPoint(399, 2), QPoint(0, 397), QPoint(399, 397)})
            ASSERT_EQ(whole.pixel(corner), qRgb(255, 255, 255)) << drawing.name;
        const Drawn drawn = drawClipped(cornersOutside, drawing, Route::Bands);
        EXPECT_GT(drawn.bands, 0) << drawing.name;
        EXPECT_TRUE(drawn.image == whole) << drawing.name << ": " << difference(drawn.image, whole);
    }
}

// The band route cut in the image's pixels lands on the whole clip's pixels
// under a painter moved, or scaled onto a larger image, as well.
TEST(ClipRoutes, TheBandRouteInPixelsFollowsAMovedOrScaledPainter)
{
    const Shape shapes[] = {
        {"a comb", [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); }, Expected::Mask,
         100000, 1000},
        {"a turned grid", [](PainterDC& dc) { selectRects(dc, emf_test::turnedGrid(kSide, 40, 2, 30)); },
         Expected::Mask, 100000, 1000},
    };
    struct Placing {
        const char* name;
        QTransform placed;
        int scale;
    };
    const Placing placings[] = {
        {"moved", QTransform::fromTranslate(7, -5), 1},
        {"scaled by 2 and moved", QTransform::fromScale(2, 2) * QTransform::fromTranslate(3, 1), 2},
    };
    for (const Placing& placing : placings) {
        for (const Shape& shape : shapes) {
            for (const Drawing& drawing : kDrawings) {
                const QImage whole = drawClipped(shape, drawing, Route::Whole, placing.placed, placing.scale).image;
                for (const Route route : {Route::Player, Route::Bands}) {
                    const Drawn drawn = drawClipped(shape, drawing, route, placing.placed, placing.scale);
                    EXPECT_EQ(drawn.bands > 0, route == Route::Bands)
                        << drawing.name << " under " << shape.name << ", " << placing.name;
                    EXPECT_TRUE(drawn.image == whole) << drawing.name << " under " << shape.name << ", "
                                                      << placing.name << ": " << difference(drawn.image, whole);
                }
            }
        }
    }
}

namespace {

constexpr qint64 kGiB = qint64(1) << 30, kMiB = qint64(1) << 20;

using Room = PainterDC::MemoryRoom;

Room roomWith(const std::function<void(Room&)>& set)
{
    Room room;
    set(room);
    return room;
}

// A room that leaves a clip `spans` of Qt's reserve through one bound: each
// takes half of what it leaves, 16 bytes a span; a byte less leaves a span less.
struct Bound {
    const char* name;
    std::function<void(Room&, qint64 bytes)> set;  // bytes left under the bound
};

const Bound kBounds[] = {
    {"an address-space limit",
     [](Room& r, qint64 bytes) {
         r.addressLimit = kGiB + bytes;
         r.mapped = kGiB;
     }},
    {"a data-segment limit",
     [](Room& r, qint64 bytes) {
         r.mapped = 40 * kGiB;  // no address-space limit
         r.dataLimit = 300 * kMiB + bytes;
         r.data = 300 * kMiB;
     }},
    {"the commit left where overcommit is strict", [](Room& r, qint64 bytes) { r.commitLeft = bytes; }},
};

Room roomOfSpans(const Bound& bound, qint64 spans, qint64 lessBytes = 0)
{
    return roomWith([&](Room& r) {
        r.physical = 64 * kGiB;
        bound.set(r, 2 * 16 * spans - lessBytes);
    });
}

} // namespace

// Half of what the machine's memory, the address-space and data-segment
// limits and the commit of strict overcommit leave, in spans of 16 bytes;
// none past a limit that is reached already.
TEST(ClipRoutes, TheReserveAClipMayTakeIsHalfOfWhatEachBoundLeaves)
{
    struct Case {
        const char* name;
        Room room;
        qint64 spans;
    };
    const Case cases[] = {
        {"nothing known", Room{}, std::numeric_limits<qint64>::max() / 16},
        {"the machine's memory", roomWith([](Room& r) { r.physical = 32 * kGiB; }), kGiB},
        {"an address-space limit", roomWith([](Room& r) {
             r.physical = 32 * kGiB;
             r.addressLimit = 4 * kGiB;
             r.mapped = kGiB;
         }),
         3 * kGiB / 32},
        {"an address-space limit past the memory", roomWith([](Room& r) {
             r.physical = 2 * kGiB;
             r.addressLimit = 64 * kGiB;
         }),
         kGiB / 16},
        {"a data-segment limit", roomWith([](Room& r) {
             r.physical = 32 * kGiB;
             r.mapped = 20 * kGiB;
             r.dataLimit = 2 * kGiB;
             r.data = kGiB;
         }),
         kGiB / 32},
        {"strict overcommit", roomWith([](Room& r) {
             r.physical = 32 * kGiB;
             r.commitLeft = 512 * kMiB;
         }),
         16 * kMiB},
        {"the least of them all", roomWith([](Room& r) {
             r.physical = 32 * kGiB;
             r.addressLimit = 8 * kGiB;
             r.mapped = 5 * kGiB;
             r.dataLimit = 6 * kGiB;
             r.data = 4 * kGiB;
             r.commitLeft = 3 * kGiB;
         }),
         kGiB / 16},
        {"a byte short of a span", roomWith([](Room& r) {
             r.addressLimit = kGiB + 31;
             r.mapped = kGiB;
         }),
         0},
        {"an address space mapped past its limit", roomWith([](Room& r) {
             r.physical = 32 * kGiB;
             r.addressLimit = kGiB;
             r.mapped = 2 * kGiB;
         }),
         0},
        {"a data segment at its limit", roomWith([](Room& r) {
             r.dataLimit = kGiB;
             r.data = kGiB;
         }),
         0},
        {"more committed than the limit", roomWith([](Room& r) {
             r.physical = 32 * kGiB;
             r.commitLeft = -kMiB;
         }),
         0},
        {"no commit left", roomWith([](Room& r) { r.commitLeft = 0; }), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PainterDC::reserveRoom(c.room), c.spans) << c.name;
}

// A clip whose reserve passes the room any one bound leaves keeps the mask
// route, with the whole clip's pixels; one whose reserve just fits it is
// still handed whole.
TEST(ClipRoutes, AClipWhoseReservePassesTheRoomKeepsTheMaskWithTheWholeClipsPixels)
{
    const Shape comb{"a comb of 20 one-pixel teeth in every other row",
               [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); }, Expected::Whole};
    for (const Bound& bound : kBounds) {
        for (const Expected route : {Expected::Whole, Expected::Mask}) {
            const Room room = roomOfSpans(bound, kCombReserve, route == Expected::Mask ? 1 : 0);
            for (const Drawing& drawing : kDrawings) {
                const Drawn drawn = drawClipped(comb, drawing, Route::Player, QTransform(), 1, room);
                const std::string where = std::string(drawing.name) + ", " + bound.name +
                                          (route == Expected::Mask ? " a byte short" : " just fitting");
                EXPECT_EQ(drawn.whole, route == Expected::Whole) << where;
                EXPECT_EQ(drawn.masked, route == Expected::Mask) << where;
                EXPECT_LE(drawn.mostSpansHanded, PainterDC::reserveRoom(room)) << where;
                const QImage whole = drawClipped(comb, drawing, Route::Whole).image;
                EXPECT_TRUE(drawn.image == whole) << where << ": " << difference(drawn.image, whole);
            }
        }
    }
}

// Past the room no route hands Qt a reserve larger than it: a disc, which
// has a few runs a row, keeps the mask; a comb whose runs fit the runs' cap
// draws gradients and bitmaps through its runs in bands that fit the room,
// not through a painter of all of them. Every drawing keeps the whole clip's
// pixels.
TEST(ClipRoutes, NoRouteHandsQtAReservePastTheRoom)
{
    const auto selectDisc = [](PainterDC& dc) {
        dc.BeginPath();
        dc.Ellipse(5, 5, 395, 395);
        dc.EndPath();
        dc.SelectClipPath(RGN_COPY);
    };
    // Rows of the comb's runs in bands fit it, as does the cover; no clip does.
    constexpr qint64 kRoom = 20000;
    const Shape shapes[] = {
        {"a disc", selectDisc, Expected::Mask, PainterDC::kMostRunSpans},
        {"a comb whose runs fit the runs' cap",
         [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); }, Expected::Mask,
         PainterDC::kMostRunSpans},
        {"a grid of 2-pixel lines every 40 pixels turned 30 degrees",
         [](PainterDC& dc) { selectRects(dc, emf_test::turnedGrid(kSide, 40, 2, 30)); }, Expected::Mask},
        {"a spiral clip path", selectSpiral, Expected::Mask},
    };
    const Room room = roomOfSpans(kBounds[0], kRoom);
    for (const Shape& shape : shapes) {
        for (const Drawing& drawing : kDrawings) {
            const Drawn drawn = drawClipped(shape, drawing, Route::Player, QTransform(), 1, room);
            EXPECT_TRUE(drawn.masked) << drawing.name << " under " << shape.name;
            EXPECT_LE(drawn.mostSpansHanded, kRoom) << drawing.name << " under " << shape.name;
            const QImage whole = drawClipped(shape, drawing, Route::Whole).image;
            EXPECT_TRUE(drawn.image == whole) << drawing.name << " under " << shape.name << ": "
                                              << difference(drawn.image, whole);
        }
    }
}

// A clip handed whole and given back by RESTOREDC is judged against the room
// of now: where the limit has come down meanwhile, it keeps the mask.
TEST(ClipRoutes, AClipGivenBackIsWeighedAgainstTheRoomOfNow)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    const auto selectComb = [](PainterDC& dc) { selectRects(dc, emf_test::comb(20, 1, 390, kSide, 5)); };
    const auto draw = [](PainterDC& dc, int i) {
        dc.SelectObject(dc.CreateSolidBrush(RGB(40 * i, 0, 255)));
        dc.Rectangle(0, 0, kSide, kSide);
        dc.SaveDC();
        dc.IntersectClipRect(30, 30, 300, 300);
        dc.Ellipse(0, 0, kSide, kSide);
        dc.RestoreDC(-1);
        dc.Ellipse(40, 20 * i, 300, 20 * i + 200);
    };
    {
        QPainter painter(&image);
        PainterDC dc(painter, pageCaps(kSide));
        dc.setMostClipSpans(64);
        dc.setMostRunSpans(100000);
        Room room = roomOfSpans(kBounds[0], kCombReserve);
        dc.setMemoryRoom([&room] { return room; });
        selectComb(dc);
        draw(dc, 0);
        EXPECT_TRUE(dc.clipWhole());
        room = roomOfSpans(kBounds[0], kCombReserve, 1);
        draw(dc, 1);
        EXPECT_TRUE(dc.clipMasked());
        EXPECT_FALSE(dc.clipWhole());
    }
    QImage whole(kSide, kSide, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        PainterDC dc(painter, pageCaps(kSide));
        selectComb(dc);
        draw(dc, 0);
        draw(dc, 1);
    }
    EXPECT_TRUE(image == whole) << difference(image, whole);
}
