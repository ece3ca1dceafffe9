// Regular polygons and stars: corner limits, the exact angular step, fills,
// and the gradient of the outline members.
#include "canvas_page.h"

#include <cmath>

using namespace canvas_test;
using gdi::RGB;
using P = emf::PointL;

namespace {

// Works in double, so the differences and squares of large coordinates cannot overflow int; used
// below for edge lengths and for distances from the centre.
double distance(const P& a, const P& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

} // namespace

TEST(CanvasPolygon, SquareStandsOnAnEdgeAndTurnsIntoADiamond)
{
    CanvasPage page(254, 254);  // one pixel is 0.1 mm
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    // Radius 100 with four corners puts each corner 100 × cos 45° ≈ 70.7 from the centre on both
    // axes. That rounds to 71 and gives the 571 and 429 expected below. Every outline repeats its
    // first point, so four corners make five points.
    ASSERT_TRUE(c.L_Polygon(500, 500, 4, 100, 0, 0, 0, 0));
    ASSERT_TRUE(c.L_Polygon(500, 500, 4, 100, 45, 0, 0, 0));
    expectPageAsOpened(c);
    const auto lines = polys(page.close(), Poly::Line);
    ASSERT_EQ(lines.size(), 2u);
    // Corners at 45, 135, 225, 315 degrees, clockwise on the page.
    EXPECT_EQ(lines[0], (std::vector<P>{{571, 571}, {429, 571}, {429, 429}, {571, 429}, {571, 571}}));
    // Turned by 45: below, left, above, right of the centre.
    EXPECT_EQ(lines[1], (std::vector<P>{{500, 600}, {400, 500}, {500, 400}, {600, 500}, {500, 600}}));
}

TEST(CanvasPolygon, CountsOutsideTheLimitsDoNothingAndWriteNoLine)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    const std::string report = page.file("report.txt");
    ASSERT_TRUE(c.WithReport(report));
    ASSERT_TRUE(page.open());
    // Each refused call still returns true but adds no record and no report line: 2, −4 and 31
    // corners, and 2 or 21 star tips, are refused, while 30 corners and 20 tips are taken below.
    EXPECT_TRUE(c.L_Polygon(500, 500, 2, 100, 0, 0, 0, 0));
    EXPECT_TRUE(c.F_Polygon(500, 500, 31, 100, 0, 0));
    EXPECT_TRUE(c.LF_Polygon(500, 500, -4, 100, 0, 0, 0, 0, 0));
    EXPECT_TRUE(c.F_Star(500, 500, 21, 100, 50, 0, 0));
    EXPECT_TRUE(c.L_Star(500, 500, 2, 100, 50, 0, 0, 0, 0));
    ASSERT_TRUE(c.LF_Polygon(500, 500, 30, 100, 0, 0, 0, 0, 0));
    ASSERT_TRUE(c.F_Star(500, 500, 20, 100, 50, 22.5f, 0));
    const auto records = page.close();
    // The 30-corner polygon closes with its first point again, 31 points; the 20-tip star has 20
    // tips and 20 notches plus the closing point, 41.
    const auto gons = polys(records, Poly::Gon);
    ASSERT_EQ(gons.size(), 2u);
    EXPECT_EQ(gons[0].size(), 31u);
    EXPECT_EQ(gons[1].size(), 41u);
    EXPECT_EQ(gons[1].front(), gons[1].back());
    // Only the two accepted calls are reported, each value after "_ " and each line ended by CR
    // LF; the star's 22.5 keeps its fraction.
    EXPECT_EQ(readFile(report), "OpenMeta_" + page.path() + "_ 0_ 0_ 10000_ 10000\r\n"
                                "LFPolygon_ 500_ 500_ 30_ 100_ 0_ 0_ 0_ 0_ 0\r\n"
                                "FStar_ 500_ 500_ 20_ 100_ 50_ 22.5_ 0\r\n"
                                "CloseMeta\r\n");
}

TEST(CanvasPolygon, EveryEdgeEqualAlsoWhenTheCountDoesNotDivide360)
{
    // With 7 and 23 corners the step is no whole degree (360 / 7 ≈ 51.43°), so any rounding of the
    // step would pile up into one edge unlike the rest.
    for (int corners : {7, 23, 16, 8, 5}) {
        CanvasPage page(254, 254);
        clsEnhMetaFile& c = page.canvas();
        ASSERT_TRUE(page.open());
        ASSERT_TRUE(c.F_Polygon(5000, 5000, corners, 3000, 0, 0));
        const auto gons = polys(page.close(), Poly::Gon);
        ASSERT_EQ(gons.size(), 1u);
        const auto& p = gons[0];
        ASSERT_EQ(p.size(), std::size_t(corners + 1));
        // A regular polygon with corner radius r has edges of 2 r sin(π / n); for 7 corners that
        // is 6000 × sin 25.71° ≈ 2603.3, and the tolerance of 1.5 covers rounding both end points
        // to whole units.
        const double expected = 2 * 3000 * std::sin(3.14159265358979 / corners);
        for (int k = 0; k < corners; ++k)
            EXPECT_NEAR(distance(p[std::size_t(k)], p[std::size_t(k + 1)]), expected, 1.5) << corners << " corners, edge " << k;
        // The bottom edge stays horizontal.
        EXPECT_EQ(p[0].y, p[1].y) << corners;
    }
}

TEST(CanvasStar, TipsAndNotchesAlternateFiveTipsPointUp)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    // Tips lie on radius 200 and notches on 80, alternating from a tip, so even indexes are tips;
    // y grows downwards, so (500, 580) is below the centre and (500, 300) is 200 above it.
    ASSERT_TRUE(c.LF_Star(500, 500, 5, 200, 80, 0, 0, 0, 0, RGB(255, 255, 0)));
    ASSERT_TRUE(c.F_Star(500, 500, 4, 100, 100, 0, 0));  // equal radii: a polygon of 8 corners
    const auto gons = polys(page.close(), Poly::Gon);
    ASSERT_EQ(gons.size(), 2u);
    const auto& star = gons[0];
    ASSERT_EQ(star.size(), 11u);
    EXPECT_EQ(star[1], (P{500, 580})) << "first notch straight below the centre";
    EXPECT_EQ(star[6], (P{500, 300})) << "tip 3 straight up";
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(distance(star[i], P{500, 500}), i % 2 ? 80 : 200, 1) << i;
    for (const P& p : gons[1])
        EXPECT_NEAR(distance(p, P{500, 500}), 100, 1);
}

TEST(CanvasStar, OutlineGradientIsClippedToTheStarAndLeavesNoClipBehind)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    // Set before the page opens; the outline member then paints a gradient inside the figure
    // before its outline.
    c.GradientFill(true);
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.L_Star(500, 500, 5, -100, 40, 0, 0, 0, 0));  // the gradient box takes |radius|
    expectPageAsOpened(c);
    ASSERT_TRUE(c.LF_Polygon(500, 500, 6, 100, 0, 0, 0, 0, 0));
    const auto records = page.close();
    const auto gradient = gradientLines(records, true);
    // The box spans x 400 to 600 from radius 100, one column per unit with both ends: 600 − 400 +
    // 1 = 201.
    ASSERT_EQ(gradient.size(), 201u) << "201 gradient columns";
    EXPECT_EQ(gradient.front().from.x, 400);
    EXPECT_EQ(gradient[200].from.x, 600);
    const auto lines = polys(records, Poly::Line);
    ASSERT_EQ(lines.size(), 1u) << "then the outline";
    EXPECT_EQ(lines.back().size(), 11u);
    EXPECT_EQ(lines.back().front(), lines.back().back()) << "points 0 and 1 put back after the gradient";
    // The second selection must carry the star's region, taken as proven by more than ten
    // rectangles, and the third an empty one.
    const auto clips = ofType(records, emf::EMR_EXTSELECTCLIPRGN);
    ASSERT_EQ(clips.size(), 3u);  // reset, the star's region, none
    EXPECT_GT(data<emf::RegionArg>(clips[1]).rects.size(), 10u);
    EXPECT_TRUE(data<emf::RegionArg>(clips[2]).rects.empty());
    EXPECT_EQ(polys(records, Poly::Gon).size(), 1u) << "no gradient under the filled polygon";
    // Each object the records create is deleted again by the time the page closes.
    EXPECT_EQ(liveObjects(records), 0);
}
