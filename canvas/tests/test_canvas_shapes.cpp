// What the shape members record: device boxes, pens, brushes, mix modes and
// the gradient lines, read back from the page.
#include "canvas_page.h"

using namespace canvas_test;
using gdi::RGB;

namespace {

// Reads the box of a rectangle or ellipse record; every caller here passes only records whose data
// is a RectArg.
emf::RectL rectOf(const emf::EmfRecord* r) { return data<emf::RectArg>(r).rect; }

// Compares all four edges exactly as recorded, so a box given right to left, like the reversed
// LF_Box below, is expected unnormalised.
void expectRect(const emf::RectL& r, int left, int top, int right, int bottom)
{
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

} // namespace

// Pixels per tenth of a millimetre is dpi / 254. At 127 dpi the values 1, 3, 5, 7 land on 0.5,
// 1.5, 2.5, 3.5, which must round to the even neighbours 0, 2, 2, 4 rather than all upward.
TEST(CanvasUnits, ConversionRoundsHalvesToEven)
{
    // 127 dpi: 0.1 mm is half a pixel.
    CanvasPage page(127, 127);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.F_Box(1, 3, 5, 7, 0);  // 0.5, 1.5, 2.5, 3.5 pixels
    const auto rects = ofType(page.close(), emf::EMR_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u);
    expectRect(rectOf(rects[0]), 0, 2, 2, 4);
}

// At the default 600 dpi, 2000000000 tenths is about 4.7 billion pixels, past the signed 32-bit
// limit. Both the box edge and the circle centre must fail with "Overflow" and leave the page in
// the state expectPageAsOpened compares against.
TEST(CanvasUnits, AValueBeyondThe32BitRangeFailsTheCallAndLeavesThePageClean)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    EXPECT_FALSE(c.LF_Box(0, 0, 2000000000, 100, 0, 0, 0, 255));
    EXPECT_EQ(c.LastError(), "Overflow");
    expectPageAsOpened(c);
    EXPECT_FALSE(c.L_Circle(2000000000, 0, 10, 0, 0, 0));
    expectPageAsOpened(c);
    page.close();
}

// 1000 tenths is 100 mm, 3.937 inches, 2362 pixels at 600 dpi. The radius of 100 tenths is 236
// pixels, so the device box runs from 2126 to 2598 both ways.
TEST(CanvasCircles, CircleAt600DpiGetsItsDeviceBoxUnderTheMaskMixMode)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.L_Circle(1000, 1000, 100, 0, 0, 0));
    expectPageAsOpened(c);
    const auto records = page.close();
    const auto ellipses = ofType(records, emf::EMR_ELLIPSE);
    ASSERT_EQ(ellipses.size(), 1u);
    expectRect(rectOf(ellipses[0]), 2126, 2126, 2598, 2598);
    const auto rops = ofType(records, emf::EMR_SETROP2);
    ASSERT_EQ(rops.size(), 2u);
    // 9 and 13 are GDI's mask-pen and copy-pen mix modes: the ellipse is drawn under the mask mode
    // and the second record returns the page to copy.
    EXPECT_EQ(data<emf::ValueArg>(rops[0]).value, 9u);
    EXPECT_LT(rops[0], ellipses[0]);
    EXPECT_GT(rops[1], ellipses[0]);
    EXPECT_EQ(data<emf::ValueArg>(rops[1]).value, 13u);
    EXPECT_EQ(ofType(records, emf::EMR_CREATEBRUSHINDIRECT).size(), 0u) << "the outline shape makes no brush";
    EXPECT_EQ(liveObjects(records), 0);
}

// Each axis converts with its own resolution, so the circle stays 10 mm round on paper while its
// device box is twice as wide as tall.
TEST(CanvasCircles, OnA600By300DeviceTheCircleStaysRound)
{
    CanvasPage page(600, 300);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.L_Circle(1000, 1000, 100, 0, 0, 0);
    c.L_Circle(1000, 1000, -100, 0, 0, 0);  // a negative radius draws the same circle
    const auto ellipses = ofType(page.close(), emf::EMR_ELLIPSE);
    ASSERT_EQ(ellipses.size(), 2u);
    // Centre x with 600 dpi, y with 300; radius 236 across, 118 down: 10 mm both ways.
    for (const auto* e : ellipses)
        expectRect(rectOf(e), 2362 - 236, 1181 - 118, 2362 + 236, 1181 + 118);
}

// The ellipse box is the box of the two points grown by the radius on every side. LF_Ellipse's
// 100, 200, 300, 400 become 236, 472, 709, 945 at 600 dpi, and radius 10 adds 23.6, rounded to 24.
// F_Ellipse with radius 0 keeps its corners 0, 0, 2362, 1181.
TEST(CanvasCircles, EllipseWidensTheTwoPointsByTheRadius)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.L_Ellipse(1000, 1000, 1000, 1000, 100, 0, 0, 0);  // the circle of L_Circle
    c.F_Ellipse(0, 0, 1000, 500, 0, 0);
    c.LF_Ellipse(100, 200, 300, 400, 10, 0, 0, 0, 255);
    const auto records = page.close();
    const auto ellipses = ofType(records, emf::EMR_ELLIPSE);
    ASSERT_EQ(ellipses.size(), 3u);
    expectRect(rectOf(ellipses[0]), 2126, 2126, 2598, 2598);
    expectRect(rectOf(ellipses[1]), 0, 0, 2362, 1181);
    expectRect(rectOf(ellipses[2]), 236 - 24, 472 - 24, 709 + 24, 945 + 24);
    EXPECT_EQ(liveObjects(records), 0);
}

// The outline arguments are width, colour and style, then fill. When all three outline values are
// below 1, the LineWidth, LineColor and LineStyle properties are used; otherwise the triple is
// used as given, so (0, 255, 0) gives a red pen of width 0.
TEST(CanvasPens, OutlineTripleAndFillColourRules)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    c.LineWidth(3);
    c.LineStyle(2);
    c.LineColor(RGB(0, 0, 255));
    c.FillColor(RGB(0, 255, 0));
    ASSERT_TRUE(page.open());
    c.LF_Circle(500, 500, 100, 0, 0, 0, 0);       // properties for pen and fill
    c.LF_Circle(500, 500, 100, -1, -5, -2, 0);    // all three below 1: properties too
    c.LF_Circle(500, 500, 100, 2, 0, 0, 255);     // exactly (2, black, solid)
    c.LF_Circle(500, 500, 100, 0, 255, 0, 255);   // width 0 in red
    c.F_Circle(500, 500, 100, 0);                 // invisible pen
    const auto records = page.close();
    // The pen each circle is drawn with (the first two share theirs).
    const auto drawn = selectedFor(records, emf::EMR_ELLIPSE);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(ofType(records, emf::EMR_CREATEPEN).size(), 4u);
    struct Pen {
        uint32_t style, width, color;
    } expected[] = {{2, 3, RGB(0, 0, 255)}, {2, 3, RGB(0, 0, 255)}, {0, 2, 0}, {0, 0, 255}, {5, 0, 0}};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_TRUE(drawn[i].pen) << i;
        const emf::PenArg& p = *drawn[i].pen;
        EXPECT_EQ(p.style, expected[i].style) << i;
        EXPECT_EQ(p.width, expected[i].width) << i;
        EXPECT_EQ(p.color, expected[i].color) << i;
    }
    // Fill 0 takes the FillColor property (green) and 255 is red; the five draws share those two
    // brushes, each created once.
    EXPECT_EQ(ofType(records, emf::EMR_CREATEBRUSHINDIRECT).size(), 2u) << "one brush per colour";
    const uint32_t fills[] = {RGB(0, 255, 0), RGB(0, 255, 0), 255u, 255u, RGB(0, 255, 0)};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        ASSERT_TRUE(drawn[i].brush) << i;
        EXPECT_EQ(drawn[i].brush->color, fills[i]) << i;
        // Style 0 is GDI's solid brush.
        EXPECT_EQ(drawn[i].brush->style, 0u) << i;
    }
    EXPECT_EQ(liveObjects(records), 0);
}

// FillStyle values below six become the hatch index of a hatched brush (style 2), and the device's
// background mode is transparent so the gaps between hatch lines stay unpainted. F_Pie's fill 0,
// with no FillColor set, gives a white brush, 16777215.
TEST(CanvasPens, FillStyleBelowSixMakesAHatchBrushOnATransparentBackground)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.FillStyle(2);
    c.F_Box(100, 100, 500, 500, 255);
    c.FillStyle(4);
    c.F_Pie(1000, 1000, 100, 0, 90, 0);
    EXPECT_EQ(c.dc()->GetBkMode(), gdi::TRANSPARENT);
    const auto brushes = ofType(page.close(), emf::EMR_CREATEBRUSHINDIRECT);
    ASSERT_EQ(brushes.size(), 2u);
    EXPECT_EQ(data<emf::BrushArg>(brushes[0]).style, 2u);  // hatched
    EXPECT_EQ(data<emf::BrushArg>(brushes[0]).hatch, 2u);
    EXPECT_EQ(data<emf::BrushArg>(brushes[0]).color, 255u);
    EXPECT_EQ(data<emf::BrushArg>(brushes[1]).hatch, 4u);
    EXPECT_EQ(data<emf::BrushArg>(brushes[1]).color, 16777215u);
}

// The text is the decimal of a GDI colour value: red in the low byte, green next, blue above.
// Index 1 takes red, 2 blue and 3 green, and index 4 yields 0. For example, RGB(18, 52, 86) is 18
// + 52·256 + 86·65536 = 5649426, giving 18, 52 and 86 for indices 1, 3 and 2.
TEST(CanvasColours, GetRGBColorSplitsTheDecimalText)
{
    clsEnhMetaFile c;
    EXPECT_EQ(c.GetRGBColor("255", 1), 255);
    EXPECT_EQ(c.GetRGBColor("255", 2), 0);
    EXPECT_EQ(c.GetRGBColor("255", 3), 0);
    EXPECT_EQ(c.GetRGBColor(std::to_string(RGB(0, 0, 255)), 2), 255);  // 2 is blue
    EXPECT_EQ(c.GetRGBColor(std::to_string(RGB(0, 255, 0)), 3), 255);
    EXPECT_EQ(c.GetRGBColor(std::to_string(RGB(18, 52, 86)), 1), 18);
    EXPECT_EQ(c.GetRGBColor(std::to_string(RGB(18, 52, 86)), 3), 52);
    EXPECT_EQ(c.GetRGBColor(std::to_string(RGB(18, 52, 86)), 2), 86);
    EXPECT_EQ(c.GetRGBColor("16777215", 4), 0);
    EXPECT_EQ(c.GetRGBColor("-1", 1), 255);  // two's complement: FFFFFFFF
    // Text that is not a number gives an empty optional, not 0.
    EXPECT_FALSE(c.GetRGBColor("red", 1).has_value());
}

// The recorded start point is the point of the end angle, and the recorded end point is that of
// the start angle. Angle 0 sits at 3 o'clock and 90 at 6 o'clock in device coordinates. GDI runs
// an arc counter-clockwise from its start point by default, so the swap draws it clockwise from
// start to end. For 0 to 90, start (2362, 2598) is the 90° point and end (2598, 2362) the 0°
// point. 450 acts as 90.
TEST(CanvasArcs, QuarterArcRunsClockwiseFromStartToEnd)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.L_Arc(1000, 1000, 100, 0, 90, 0, 0, 0);
    c.L_Arc(1000, 1000, 100, 90, 0, 0, 0, 0);
    c.L_Arc(1000, 1000, 100, -90, 450, 0, 0, 0);
    expectPageAsOpened(c);
    const auto records = page.close();
    const auto arcs = ofType(records, emf::EMR_ARC);
    ASSERT_EQ(arcs.size(), 3u);
    const emf::ArcArg& a = data<emf::ArcArg>(arcs[0]);
    EXPECT_EQ(a.box.left, 2126);
    EXPECT_EQ(a.box.bottom, 2598);
    // System start at 6 o'clock, end at 3 o'clock: the lower right quarter.
    EXPECT_EQ(a.start.x, 2362);
    EXPECT_EQ(a.start.y, 2598);
    EXPECT_EQ(a.end.x, 2598);
    EXPECT_EQ(a.end.y, 2362);
    const emf::ArcArg& b = data<emf::ArcArg>(arcs[1]);
    EXPECT_EQ(b.start.x, 2598);
    EXPECT_EQ(b.end.y, 2598);
    const emf::ArcArg& d = data<emf::ArcArg>(arcs[2]);  // 450 is 6 o'clock, -90 is 12 o'clock
    EXPECT_EQ(d.start.y, 2598);
    EXPECT_EQ(d.end.y, 2126);
    // Six mix mode records: each of the three outline arcs sets the mask mode before drawing and
    // restores it after.
    EXPECT_EQ(ofType(records, emf::EMR_SETROP2).size(), 6u);
}

// Filled pies and chords draw with their brush and leave the mix mode alone; only L_Pie and
// L_Chord bracket themselves with two SETROP2 records each. The four filled shapes share one red
// brush, created once.
TEST(CanvasArcs, ChordsAndPiesFillWithTheirBrushAndNoMask)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.F_Pie(1000, 1000, 100, 0, 180, 255);
    c.LF_Chord(1000, 1000, 100, 0, 180, 0, 0, 0, 255);
    c.L_Pie(1000, 1000, 100, 0, 180, 0, 0, 0);
    c.L_Chord(1000, 1000, 100, 0, 180, 0, 0, 0);
    c.LF_Pie(1000, 1000, 100, 0, 180, 0, 0, 0, 255);
    c.F_Chord(1000, 1000, 100, 0, 180, 255);
    expectPageAsOpened(c);
    const auto records = page.close();
    EXPECT_EQ(ofType(records, emf::EMR_PIE).size(), 3u);
    EXPECT_EQ(ofType(records, emf::EMR_CHORD).size(), 3u);
    EXPECT_EQ(ofType(records, emf::EMR_SETROP2).size(), 4u) << "only the two outline members mask";
    EXPECT_EQ(ofType(records, emf::EMR_CREATEBRUSHINDIRECT).size(), 1u) << "one red brush, made once";
    // Index 1 of the pie records is L_Pie, the second of the three pies drawn.
    const auto outlinePie = ofType(records, emf::EMR_PIE)[1];
    for (const Selected& s : selectedFor(records, emf::EMR_PIE))
        EXPECT_EQ(s.brush.has_value(), s.record != outlinePie) << "the outline pie masks with the white brush";
    // With start 0 and end 180, the recorded start is the 180° point and the end is the 0° point,
    // the same swap as for arcs.
    const emf::ArcArg& pie = data<emf::ArcArg>(ofType(records, emf::EMR_PIE)[0]);
    EXPECT_EQ(pie.start.x, 2126);  // 9 o'clock (end angle 180)
    EXPECT_EQ(pie.end.x, 2598);    // 3 o'clock
    EXPECT_EQ(liveObjects(records), 0);
}

// The outline box is a five-point polyline whose last point repeats the first to close it; 100,
// 200 and 300 tenths map to 236, 472 and 709 at 600 dpi. Unlike outline circles and arcs, it needs
// no mask mix mode and no clip region.
TEST(CanvasBoxes, OutlineBoxIsAClosedPolylineThroughTheCorners)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.L_Box(100, 100, 300, 200, 0, 0, 0);
    expectPageAsOpened(c);
    const auto records = page.close();
    const auto lines = ofType(records, emf::EMR_POLYLINE16);
    ASSERT_EQ(lines.size(), 1u);
    const auto& pts = data<emf::PolyArg>(lines[0]).points;
    ASSERT_EQ(pts.size(), 5u);
    const int expected[5][2] = {{236, 236}, {709, 236}, {709, 472}, {236, 472}, {236, 236}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pts[std::size_t(i)].x, expected[i][0]);
        EXPECT_EQ(pts[std::size_t(i)].y, expected[i][1]);
    }
    EXPECT_EQ(ofType(records, emf::EMR_SETROP2).size(), 0u);
    EXPECT_EQ(ofType(records, emf::EMR_EXTSELECTCLIPRGN).size(), 0u);
}

// F_Box records its rectangle with the null pen (style 5). LF_Box with zero outline values gets a
// solid pen of width 1, and its corners, given right to left and bottom to top, are recorded in
// that order.
TEST(CanvasBoxes, FilledBoxesUseTheirBrushAndPen)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.F_Box(100, 100, 300, 200, 255);
    c.LF_Box(300, 200, 100, 100, 0, 0, 0, 0);
    expectPageAsOpened(c);
    const auto records = page.close();
    const auto rects = ofType(records, emf::EMR_RECTANGLE);
    ASSERT_EQ(rects.size(), 2u);
    expectRect(rectOf(rects[0]), 236, 236, 709, 472);
    expectRect(rectOf(rects[1]), 709, 472, 236, 236);
    const auto pens = ofType(records, emf::EMR_CREATEPEN);
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(data<emf::PenArg>(pens[0]).style, 5u);
    EXPECT_EQ(data<emf::PenArg>(pens[1]).style, 0u);
    EXPECT_EQ(data<emf::PenArg>(pens[1]).width, 1u);
}

// ---- gradients -------------------------------------------------------------

TEST(CanvasGradient, OutlineBoxFillsItsAreaFirstUnderAClipRegion)
{
    // 254 dpi: 0.1 mm is one pixel; a box 255 pixels wide.
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.GradientFill(true);
    c.L_Box(100, 100, 355, 200, 0, 0, 0);
    expectPageAsOpened(c);
    const auto records = page.close();
    // true asks for lines of constant x. Line i lies at x = 100 + i with grey level i, running
    // from black at 0 to white at 255 across the 255-pixel box.
    const auto lines = gradientLines(records, true);
    ASSERT_EQ(lines.size(), 256u);
    for (int i : {0, 1, 128, 255}) {
        EXPECT_EQ(lines[std::size_t(i)].colour, RGB(i, i, i)) << i;
        EXPECT_EQ(lines[std::size_t(i)].from.x, 100 + i);
        EXPECT_EQ(lines[std::size_t(i)].from.y, 100);
        EXPECT_EQ(lines[std::size_t(i)].to.y, 200);
    }
    // The recorder writes a selected region as "reset, then AND".
    const auto clips = ofType(records, emf::EMR_EXTSELECTCLIPRGN);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(data<emf::RegionArg>(clips[1]).rects.size(), 1u);
    EXPECT_TRUE(data<emf::RegionArg>(clips[2]).rects.empty()) << "the clip is removed again";
    // The outline comes last, over the gradient.
    const auto outlines = ofType(records, emf::EMR_POLYLINE16);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(data<emf::PolyArg>(outlines[0]).points.size(), 5u);
    EXPECT_LT(ofType(records, emf::EMR_RECTANGLE).back(), outlines[0]);
    EXPECT_EQ(liveObjects(records), 0);
}

// The box is 100 pixels wide and 50 tall at 254 dpi. Kinds 0 and 1 run once from begin to end,
// across or down, giving width + 1 = 101 or height + 1 = 51 lines. Kinds 2 and 3 mirror about the
// middle in two halves of 51 or 26 lines, and kinds 4 and 5 do the same with begin and end
// swapped. Even kinds step along x, hence the kind % 2 argument.
TEST(CanvasGradient, EachKindPutsItsColoursAtTheRightEdges)
{
    const uint32_t begin = RGB(200, 0, 0), end = RGB(0, 0, 100);
    struct Case {
        int kind;
        std::size_t lines;
        uint32_t first, last;
        emf::PointL firstFrom, lastFrom;
    } cases[] = {
        {0, 101, begin, end, {100, 100}, {200, 100}},
        {1, 51, begin, end, {100, 100}, {100, 150}},
        {2, 102, begin, end, {100, 100}, {150, 100}},
        {3, 52, begin, end, {100, 100}, {100, 125}},
        {4, 102, end, begin, {100, 100}, {150, 100}},
        {5, 52, end, begin, {100, 100}, {100, 125}},
    };
    for (const Case& k : cases) {
        CanvasPage page(254, 254);
        clsEnhMetaFile& c = page.canvas();
        c.BeginColor(int32_t(begin));
        c.EndColor(int32_t(end));
        c.GradientType(k.kind);
        c.GradientFill(true);
        ASSERT_TRUE(page.open());
        ASSERT_TRUE(c.L_Box(100, 100, 200, 150, 0, 0, 0));
        const auto lines = gradientLines(page.close(), k.kind % 2 == 0);
        ASSERT_EQ(lines.size(), k.lines) << "kind " << k.kind;
        EXPECT_EQ(lines.front().colour, k.first) << "kind " << k.kind;
        EXPECT_EQ(lines.back().colour, k.last) << "kind " << k.kind;
        EXPECT_EQ(lines.front().from.x, k.firstFrom.x) << "kind " << k.kind;
        EXPECT_EQ(lines.front().from.y, k.firstFrom.y) << "kind " << k.kind;
        // The mirrored kinds end with the line from the far edge meeting the middle.
        const GradientLine& last = k.kind >= 2 ? lines[lines.size() - 2] : lines.back();
        EXPECT_EQ(last.from.x, k.lastFrom.x) << "kind " << k.kind;
        EXPECT_EQ(last.from.y, k.lastFrom.y) << "kind " << k.kind;
    }
}

// Zero-width boxes and zero radii succeed with nothing to fill, and kinds 6 and -2 skip the
// gradient but still draw the outline. A box given right to left gets the same 101 lines as the
// usual box, starting at x 100 and running from the default black to white.
TEST(CanvasGradient, EmptyReversedAndUnknownBoxesAndKinds)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    c.GradientFill(true);
    ASSERT_TRUE(page.open());
    // An empty box draws no gradient and does not fail.
    EXPECT_TRUE(c.L_Box(100, 100, 100, 200, 0, 0, 0));
    EXPECT_TRUE(c.L_Circle(500, 500, 0, 0, 0, 0));
    // Unknown kinds draw no gradient; the outline is still drawn.
    c.GradientType(6);
    EXPECT_TRUE(c.L_Box(100, 100, 200, 200, 0, 0, 0));
    c.GradientType(-2);
    EXPECT_TRUE(c.L_Box(100, 100, 200, 200, 0, 0, 0));
    auto records = page.close();
    EXPECT_EQ(gradientLines(records, true).size(), 0u);
    // The zero-radius circle still records its ellipse, and all three boxes record their outline.
    EXPECT_EQ(ofType(records, emf::EMR_ELLIPSE).size(), 1u);
    EXPECT_EQ(ofType(records, emf::EMR_POLYLINE16).size(), 3u);

    // A box given right to left gets the same lines as the usual one.
    c.GradientType(0);
    ASSERT_TRUE(page.open());
    EXPECT_TRUE(c.L_Box(200, 150, 100, 100, 0, 0, 0));
    const auto lines = gradientLines(page.close(), true);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines.front().from.x, 100);
    EXPECT_EQ(lines.front().colour, 0u);
    EXPECT_EQ(lines.back().colour, 16777215u);
}

// Kind 1 steps down the circle's box, from 450 to 550 at one pixel per tenth. The clip is the
// ellipse itself, recorded as many rectangles, and it is removed before the masked outline ellipse
// is drawn.
TEST(CanvasGradient, OutlineCircleClipsTheGradientToItsEllipse)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    c.GradientFill(true);
    c.GradientType(1);
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.L_Circle(500, 500, 50, 0, 0, 0));
    expectPageAsOpened(c);
    const auto records = page.close();
    const auto lines = gradientLines(records, false);
    ASSERT_EQ(lines.size(), 101u);  // over the box of the circle, top to bottom
    EXPECT_EQ(lines.front().from.y, 450);
    EXPECT_EQ(lines.back().from.y, 550);
    const auto clips = ofType(records, emf::EMR_EXTSELECTCLIPRGN);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_GT(data<emf::RegionArg>(clips[1]).rects.size(), 10u) << "an elliptic region";
    // The gradient and its clip come before the masked ellipse.
    EXPECT_LT(clips[2], ofType(records, emf::EMR_ELLIPSE)[0]);
}

// 14000 tenths is 1400 mm, 55.12 inches, 33071 pixels at 600 dpi. That is beyond the 32767 of a
// signed 16-bit count, so the call fails with "Overflow" and leaves the page as opened. Here the
// page is opened through OpenMeta directly with zero arguments.
TEST(CanvasGradient, AStepCountBeyond16BitsFailsTheCallCleanly)
{
    CanvasPage page(600, 600);
    clsEnhMetaFile& c = page.canvas();
    c.GradientFill(true);
    ASSERT_TRUE(c.OpenMeta(page.path(), 0, 0, 0, 0));
    EXPECT_FALSE(c.L_Box(0, 0, 14000, 100, 0, 0, 0));  // 33071 pixels wide
    EXPECT_EQ(c.LastError(), "Overflow");
    expectPageAsOpened(c);
    page.close();
}
