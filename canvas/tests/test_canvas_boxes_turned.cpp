// Rounded boxes, turned rectangles and decorated boxes: their device
// geometry, pens, brushes, gradients and report lines.
#include "canvas_page.h"

using namespace canvas_test;
using gdi::RGB;
using P = emf::PointL;

namespace {

// Turns a braced point list into a vector so a case initialiser can hold the expected points.
std::vector<P> pts(std::initializer_list<P> list) { return list; }

} // namespace

TEST(CanvasRoundBox, CornersOfNoSizeGiveAPlainRectangleUnderTheMaskMixMode)
{
    CanvasPage page(254, 254);  // one pixel is 0.1 mm
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    // Corner sizes 0, 0 still go out as a ROUNDRECT record, just with a zero corner.
    ASSERT_TRUE(c.L_RoundBox(100, 200, 500, 400, 0, 0, 0, 0, 0));
    ASSERT_TRUE(c.LF_RoundBox(100, 200, 500, 400, 60, 40, 2, RGB(255, 0, 0), 0, RGB(0, 255, 0)));
    // The calls must leave pen, brush, font, mix mode and clip as OpenMeta set them.
    expectPageAsOpened(c);
    const auto records = page.close();
    const auto rounds = ofType(records, emf::EMR_ROUNDRECT);
    ASSERT_EQ(rounds.size(), 2u);
    const auto& square = data<emf::RoundRectArg>(rounds[0]);
    EXPECT_EQ(square.rect.left, 100);
    EXPECT_EQ(square.rect.bottom, 400);
    EXPECT_EQ(square.corner.cx, 0);
    EXPECT_EQ(square.corner.cy, 0);
    EXPECT_EQ(data<emf::RoundRectArg>(rounds[1]).corner.cx, 60);
    EXPECT_EQ(data<emf::RoundRectArg>(rounds[1]).corner.cy, 40);
    const auto rops = ofType(records, emf::EMR_SETROP2);
    // Mix mode 9 goes out before the first rounded rect and another SETROP2 follows it, so the
    // mode is changed only around that call.
    ASSERT_EQ(rops.size(), 2u) << "only the outline member changes the mix mode";
    EXPECT_EQ(data<emf::ValueArg>(rops[0]).value, 9u);
    EXPECT_LT(rops[0], rounds[0]);
    EXPECT_LT(rounds[0], rops[1]);
    // Zero: every pen and brush the two calls created was deleted again.
    EXPECT_EQ(liveObjects(records), 0);
}

TEST(CanvasRoundBox, GradientOnlyUnderTheOutlineMemberClippedToTheRoundedBox)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    // Gradient settings given before open take effect on the page opened afterwards.
    c.GradientFill(true);
    c.GradientType(1);
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.LF_RoundBox(0, 0, 100, 100, 20, 20, 0, 0, 0, 0));
    ASSERT_TRUE(c.F_RoundBox(0, 0, 100, 100, 20, 20, 0));
    EXPECT_TRUE(gradientLines(page.close(), false).empty()) << "no gradient lines for the fill members";

    CanvasPage outline(254, 254);
    clsEnhMetaFile& o = outline.canvas();
    o.GradientFill(true);
    o.GradientType(1);
    ASSERT_TRUE(outline.open());
    ASSERT_TRUE(o.L_RoundBox(0, 0, 100, 50, 20, 20, 0, 0, 0));
    expectPageAsOpened(o);
    const auto records = outline.close();
    const auto clips = ofType(records, emf::EMR_EXTSELECTCLIPRGN);
    const auto round = ofType(records, emf::EMR_ROUNDRECT);
    ASSERT_EQ(clips.size(), 3u);  // reset and the rounded region, then none
    EXPECT_GT(data<emf::RegionArg>(clips[1]).rects.size(), 3u) << "a rounded region";
    EXPECT_TRUE(data<emf::RegionArg>(clips[2]).rects.empty());
    ASSERT_EQ(round.size(), 1u);
    EXPECT_LT(clips[2], round[0]) << "the outline is drawn over the gradient";
    const auto lines = gradientLines(records, false);
    // At 254 dpi the box's y 0..50 is pixel rows 0 to 50 inclusive, hence 51 lines from first row
    // 0 to last row 50.
    ASSERT_EQ(lines.size(), 51u) << "one line per pixel row from y1 to y2";
    EXPECT_EQ(lines.front().from.y, 0);
    EXPECT_EQ(lines.back().from.y, 50);
}

TEST(CanvasRoundBox, ReportLinesGiveEveryValueAsPassed)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    const std::string report = page.file("report.txt");
    // The report is switched on before open, so the OpenMeta call is its first line.
    ASSERT_TRUE(c.WithReport(report));
    ASSERT_TRUE(page.open());
    c.F_RoundBox(100, 100, 500, 300, 50, 50, 0);
    c.L_RoundBox(1, 2, 3, 4, 5, 6, 7, 8, 9);
    c.LF_RoundBox(1, 2, 3, 4, 5, 6, 7, 8, 9, -10);
    c.L_Rectangle(10, 20, 110, 70, 22.5f, 2, 255, 0);
    c.F_Rectangle(10, 20, 110, 70, 0.5f, 0);
    c.LF_Rectangle(10, 20, 110, 70, -30, 0, 0, 0, 0);
    c.L_DecoBox(0, 0, 1000, 500, "1111", "2222", 100, 100);
    c.LF_DecoBox(0, 0, 1000, 500, "111", "2222", 100, 100);
    c.F_DecoBox(0, 0, 1000, 500, "1000", "1111", -5, 100);
    page.close();
    // Values appear as passed: non-negative numbers with a leading space, negatives as "-10",
    // fractions without a leading zero (" .5"), and texts such as masks and the path bare.
    EXPECT_EQ(readFile(report), "OpenMeta_" + page.path() + "_ 0_ 0_ 10000_ 10000\r\n"
                                "FRoundBox_ 100_ 100_ 500_ 300_ 50_ 50_ 0\r\n"
                                "LRoundBox_ 1_ 2_ 3_ 4_ 5_ 6_ 7_ 8_ 9\r\n"
                                "LFRoundBox_ 1_ 2_ 3_ 4_ 5_ 6_ 7_ 8_ 9_-10\r\n"
                                "LRectangle_ 10_ 20_ 110_ 70_ 22.5_ 2_ 255_ 0\r\n"
                                "FRectangle_ 10_ 20_ 110_ 70_ .5_ 0\r\n"
                                "LFRectangle_ 10_ 20_ 110_ 70_-30_ 0_ 0_ 0_ 0\r\n"
                                "LDecoBox_ 0_ 0_ 1000_ 500_1111_2222_ 100_ 100\r\n"
                                "LFDecoBox_ 0_ 0_ 1000_ 500_111_2222_ 100_ 100\r\n"
                                "FDecoBox_ 0_ 0_ 1000_ 500_1000_1111_-5_ 100\r\n"
                                "CloseMeta\r\n");
}

TEST(CanvasRectangle, TurnedAboutItsWholePixelCentre)
{
    // At 254 dpi coordinates equal device pixels, so each expected point can be checked by hand by
    // turning the corners about the rounded centre.
    struct Case {
        int x1, y1, x2, y2;
        float angle;
        std::vector<P> points;
    } cases[] = {
        // HW 100, HH 50, centre (200, 100), R 112: upright, same centre.
        {100, 50, 300, 150, 90, pts({{250, 0}, {250, 200}, {150, 200}, {150, 0}, {250, 0}})},
        // Angle 0: the corners exactly, whatever the centre's rounding.
        {101, 50, 306, 151, 0, pts({{101, 50}, {306, 50}, {306, 151}, {101, 151}, {101, 50}})},
        // Width 5: the centre 2 pixels right of x1, the turned box one pixel left.
        {100, 100, 105, 110, 180, pts({{104, 110}, {99, 110}, {99, 100}, {104, 100}, {104, 110}})},
        // Width 7: the centre 4 pixels right of x1 (3.5 to the even 4).
        {100, 100, 107, 110, 180, pts({{108, 110}, {101, 110}, {101, 100}, {108, 100}, {108, 110}})},
    };
    for (const Case& k : cases) {
        // A fresh page per case, so the one polyline read back belongs to that case's call.
        CanvasPage page(254, 254);
        clsEnhMetaFile& c = page.canvas();
        ASSERT_TRUE(page.open());
        ASSERT_TRUE(c.L_Rectangle(k.x1, k.y1, k.x2, k.y2, k.angle, 0, 0, 0));
        const auto lines = polys(page.close(), Poly::Line);
        ASSERT_EQ(lines.size(), 1u);
        // The outline is a closed five-point polyline, its last point repeating the first.
        EXPECT_EQ(lines[0], k.points) << "angle " << k.angle << " box " << k.x1 << ".." << k.x2;
    }
}

TEST(CanvasRectangle, FillMembersDrawAPolygonAndABoxOfNoSizeNothing)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    // Fill style 2 is set before open; the first brush created must carry it as its style.
    c.FillStyle(2);
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.F_Rectangle(100, 100, 300, 200, 45, 0));
    ASSERT_TRUE(c.LF_Rectangle(100, 100, 300, 200, 45, 3, RGB(0, 0, 255), 0, RGB(255, 0, 0)));
    ASSERT_TRUE(c.L_Rectangle(100, 100, 101, 101, 30, 0, 0, 0)) << "no size: nothing drawn, no failure";
    c.GradientFill(true);
    ASSERT_TRUE(c.L_Rectangle(100, 100, 300, 200, 10, 0, 0, 0));
    expectPageAsOpened(c);
    const auto records = page.close();
    const auto gons = polys(records, Poly::Gon);
    ASSERT_EQ(gons.size(), 2u);
    EXPECT_EQ(gons[0].size(), 5u);
    EXPECT_EQ(polys(records, Poly::Line).size(), 1u) << "the turned outline draws no gradient";
    const auto brushes = ofType(records, emf::EMR_CREATEBRUSHINDIRECT);
    // Only two brushes across the four calls; the first, made for F_Rectangle, is white because
    // FillColor was never set here.
    ASSERT_EQ(brushes.size(), 2u);
    EXPECT_EQ(data<emf::BrushArg>(brushes[0]).style, 2u) << "hatched";
    EXPECT_EQ(data<emf::BrushArg>(brushes[0]).color, RGB(255, 255, 255)) << "fill colour 0 is FillColor";
    EXPECT_EQ(liveObjects(records), 0);
}

namespace {

// The 25 Bezier points of a decorated box on a 254 dpi page.
std::vector<P> decoPoints(const std::string& mask, const std::string& shape, int cx = 100, int cy = 100)
{
    // A failed open gives an empty vector, which the callers' size assertions then report.
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    if (!page.open())
        return {};
    EXPECT_TRUE(c.L_DecoBox(0, 0, 1000, 500, mask, shape, cx, cy));
    const auto beziers = polys(page.close(), Poly::Bezier);
    // Anything but exactly one Bezier record also gives an empty vector, which is how a too-short
    // mask or shape shows as nothing drawn.
    return beziers.size() == 1 ? beziers[0] : std::vector<P>{};
}

} // namespace

TEST(CanvasDecoBox, BevelledCornersMakeAnOctagon)
{
    const auto p = decoPoints("1111", "2222");
    // 25 points: the start point plus eight Bezier segments of three points each, 1 + 8 × 3.
    ASSERT_EQ(p.size(), 25u);
    // Segment ends: every third point from point 0.
    const std::vector<P> ends{{100, 0},   {900, 0},   {1000, 100}, {1000, 400}, {900, 500},
                              {100, 500}, {0, 400},   {0, 100},    {100, 0}};
    // Corner size 100 in the 1000 × 500 box shortens each edge by 100 at both ends: the top runs
    // 100..900, the right side 100..400.
    for (std::size_t i = 0; i < ends.size(); ++i)
        EXPECT_EQ(p[3 * i], ends[i]) << "point " << 3 * i;
}

TEST(CanvasDecoBox, ControlPointsOfCornerTwoPerShape)
{
    struct Case {
        std::string shape;
        P first, second;
    } cases[] = {
        {"1111", {950, 0}, {1000, 50}},
        {"3333", {900, 50}, {950, 100}},
        {"0000", {1000, 0}, {1000, 0}},
        {"4444", {900, 100}, {900, 100}},
        {"2222", {950, 50}, {950, 50}},
        {"x?x?", {1000, 0}, {1000, 0}},  // an unknown shape counts as "0"
    };
    // Points 4 and 5 are the control points of the top-right corner, whose segment runs from (900,
    // 0) to (1000, 100); shape 0 puts both on the square corner, 2 both on the midpoint (950, 50),
    // 4 both on the inner point (900, 100).
    for (const Case& k : cases) {
        const auto p = decoPoints("1111", k.shape);
        ASSERT_EQ(p.size(), 25u) << k.shape;
        EXPECT_EQ(p[4], k.first) << k.shape;
        EXPECT_EQ(p[5], k.second) << k.shape;
    }
}

TEST(CanvasDecoBox, MaskLeavesCornersSquareAndShortTextsDrawNothing)
{
    const auto p = decoPoints("1000", "11111");  // a fifth character does not count
    ASSERT_EQ(p.size(), 25u);
    EXPECT_EQ(p[0], (P{100, 0})) << "only the top-left corner is rounded";
    for (int i : {4, 5, 6})
        EXPECT_EQ(p[std::size_t(i)], (P{1000, 0})) << "corner 2 square, point " << i;
    // Points 22 and 23 steer the top-left corner from (0, 100) to (100, 0); shape 1 puts them
    // midway along its two edges.
    EXPECT_EQ(p[22], (P{0, 50}));
    EXPECT_EQ(p[23], (P{50, 0}));
    const auto outward = decoPoints("1111", "2222", -50, 100);
    ASSERT_EQ(outward.size(), 25u);
    EXPECT_EQ(outward[0], (P{-50, 0})) << "negative sizes reach out of the box";
    // Masks or shapes under four characters give no Bezier record, so decoPoints returns empty.
    EXPECT_TRUE(decoPoints("111", "2222").empty());
    EXPECT_TRUE(decoPoints("1111", "000").empty());
}

TEST(CanvasDecoBox, FilledFormsUseAPathAndTheGradientIsClippedToTheShape)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    c.FillColor(RGB(0, 0, 255));
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.LF_DecoBox(0, 0, 400, 200, "1111", "1111", 50, 50));
    ASSERT_TRUE(c.F_DecoBox(0, 0, 400, 200, "1111", "1111", 50, 50));
    c.GradientFill(true);
    ASSERT_TRUE(c.L_DecoBox(0, 0, 400, 200, "1111", "3333", 50, 50));
    expectPageAsOpened(c);
    const auto records = page.close();
    std::vector<uint32_t> kinds;
    for (const auto& r : records)
        if (r.type == emf::EMR_BEGINPATH || r.type == emf::EMR_ENDPATH || r.type == emf::EMR_STROKEANDFILLPATH
            || r.type == emf::EMR_FILLPATH || r.type == emf::EMR_ABORTPATH || r.type == emf::EMR_SELECTCLIPPATH
            || r.type == emf::EMR_POLYBEZIER16)
            kinds.push_back(r.type);
    // The LF form strokes and fills a path, the F form only fills one, and the outline with
    // gradient clips to its path; each path is then aborted, and the outline's own Bezier is drawn
    // last, outside any path.
    const std::vector<uint32_t> expected{
        emf::EMR_BEGINPATH, emf::EMR_POLYBEZIER16, emf::EMR_ENDPATH, emf::EMR_STROKEANDFILLPATH, emf::EMR_ABORTPATH,
        emf::EMR_BEGINPATH, emf::EMR_POLYBEZIER16, emf::EMR_ENDPATH, emf::EMR_FILLPATH,          emf::EMR_ABORTPATH,
        emf::EMR_BEGINPATH, emf::EMR_POLYBEZIER16, emf::EMR_ENDPATH, emf::EMR_SELECTCLIPPATH,    emf::EMR_ABORTPATH,
        emf::EMR_POLYBEZIER16};
    EXPECT_EQ(kinds, expected);
    // x 0..400 at one pixel per 0.1 mm is columns 0 to 400 inclusive, hence 401 lines.
    EXPECT_EQ(gradientLines(records, true).size(), 401u) << "the gradient's lines, one per pixel column";
    EXPECT_EQ(liveObjects(records), 0);
}
