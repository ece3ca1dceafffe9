#include "platform/gdi/region.h"

#include <gtest/gtest.h>

#include <limits>

using namespace gdi;

namespace {

long long area(const Region& r)
{
    long long a = 0;
    for (const RECT& x : r.rects())
        a += (long long)(x.right - x.left) * (x.bottom - x.top);
    return a;
}

} // namespace

TEST(Region, RectangleExcludesRightAndBottom)
{
    const Region r = Region::fromRect({10, 20, 30, 40});
    EXPECT_EQ(r.complexity(), SIMPLEREGION);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_FALSE(r.contains(30, 20));
    EXPECT_FALSE(r.contains(10, 40));
    EXPECT_EQ(Region::fromRect({30, 40, 10, 20}), r);  // corners in any order
    EXPECT_TRUE(Region::fromRect({5, 5, 5, 10}).isEmpty());
}

TEST(Region, EllipseIsSymmetricAndRound)
{
    const Region e = Region::fromEllipse({0, 0, 200, 100});
    EXPECT_EQ(e.bounds(), (RECT{0, 0, 200, 100}));
    EXPECT_TRUE(e.contains(100, 50));
    EXPECT_FALSE(e.contains(1, 1));
    EXPECT_FALSE(e.contains(198, 98));
    EXPECT_NEAR(double(area(e)), 3.14159265 * 100 * 50, 200);
    for (const RECT& r : e.rects())
        EXPECT_EQ(r.left, 200 - r.right);
}

TEST(Region, PolygonAlternateLeavesTheStarCentreOut)
{
    // Five-pointed star drawn in one stroke: alternate fill leaves the pentagon open.
    const std::vector<POINT> star = {{100, 0}, {159, 181}, {5, 69}, {195, 69}, {41, 181}};
    const Region alternate = Region::fromPolygon(star, ALTERNATE);
    const Region winding = Region::fromPolygon(star, WINDING);
    EXPECT_FALSE(alternate.contains(100, 100));
    EXPECT_TRUE(winding.contains(100, 100));
    EXPECT_TRUE(alternate.contains(100, 30));
}

TEST(Region, CombineModes)
{
    const Region a = Region::fromRect({0, 0, 100, 100});
    const Region b = Region::fromRect({50, 50, 150, 150});
    EXPECT_EQ(area(a.combined(b, RGN_AND)), 2500);
    EXPECT_EQ(area(a.combined(b, RGN_OR)), 17500);
    EXPECT_EQ(area(a.combined(b, RGN_XOR)), 15000);
    EXPECT_EQ(area(a.combined(b, RGN_DIFF)), 7500);
    EXPECT_EQ(a.combined(b, RGN_COPY), b);
    EXPECT_EQ(Region::fromRects({{0, 0, 100, 100}, {50, 50, 150, 150}}), a.combined(b, RGN_OR));
    EXPECT_EQ(a.combined(b, RGN_AND).offset(-50, -50), Region::fromRect({0, 0, 50, 50}));
}

TEST(Region, AbsurdCoordinatesStayCheap)
{
    const LONG big = std::numeric_limits<LONG>::max();
    const Region e = Region::fromEllipse({-big, -big, big, big});
    EXPECT_TRUE(e.contains(0, 0));
    EXPECT_LE(e.rects().size(), 2u * 65536u);
    const Region p = Region::fromPolygon({{-big, -big}, {big, -big}, {0, big}});
    EXPECT_TRUE(p.contains(0, 0));
}

TEST(Region, RoundRectEndsOnePixelShortAndSmallCornersCutTheCornerPixel)
{
    // Pixels 0 .. 8 by 0 .. 5: the box's last column and row are not in it.
    const Region r = Region::fromRoundRect({0, 0, 10, 7}, 3, 3);
    EXPECT_EQ(r.bounds(), (RECT{0, 0, 9, 6}));
    for (const POINT corner : {POINT{0, 0}, POINT{8, 0}, POINT{0, 5}, POINT{8, 5}})
        EXPECT_FALSE(r.contains(corner.x, corner.y)) << corner.x << "," << corner.y;
    for (const POINT next : {POINT{1, 0}, POINT{0, 1}, POINT{7, 5}, POINT{8, 4}})
        EXPECT_TRUE(r.contains(next.x, next.y)) << next.x << "," << next.y;
    EXPECT_EQ(area(r), 9 * 6 - 4);
    // Square corners (size 1 or less) leave the whole one-short box.
    EXPECT_EQ(Region::fromRoundRect({0, 0, 10, 7}, 0, 0), Region::fromRect({0, 0, 9, 6}));
    EXPECT_TRUE(Region::fromRoundRect({0, 0, 1, 1}, 3, 3).isEmpty());
}
