/*
 * Checks the plane geometry helpers of the measurement module. CircleBy3Points gives a centre and
 * a diameter, or -1 in all three outputs for degenerate input. The other tests cover quadrant and
 * angle lookups, the angle range of a point list, the sorting of candidate lists, and how IsNumber
 * follows the shared decimal separator.
 */
#include "common/app_context.h"
#include "measurement/modGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace measurement;

namespace {

// Result of CircleBy3Points: centre u, v and diameter d. The unit circle gives d = 2.
struct Circle3 {
    float u, v, d;
};

Circle3 through(PointList pts)
{
    // Seeded with 7, so an output the call never wrote shows up as 7. The call must return true
    // even for the degenerate inputs below.
    Circle3 c{7, 7, 7};
    EXPECT_TRUE(CircleBy3Points(pts, c.u, c.v, c.d));
    return c;
}

} // namespace

TEST(CircleBy3Points, FindsTheCircleIncludingAVerticalBisector)
{
    // Starts from a default application context, which holds the shared settings such as the
    // decimal separator.
    AppContext() = ApplicationContext{};
    // (1, 0)-(-1, 0) has equal v: two candidates are undefined, the third is taken.
    for (const PointList& pts : {PointList{{0, 1}, {1, 0}, {0, -1}}, PointList{{-1, 0}, {0, 1}, {1, 0}}}) {
        const Circle3 c = through(pts);
        EXPECT_FLOAT_EQ(c.u, 0);
        EXPECT_FLOAT_EQ(c.v, 0);
        EXPECT_FLOAT_EQ(c.d, 2);
    }
    // (13,5), (8,10) and (3,5) all lie 5 away from (8,5), so the diameter is 10.
    const Circle3 off = through({{13, 5}, {8, 10}, {3, 5}});
    EXPECT_FLOAT_EQ(off.u, 8);
    EXPECT_FLOAT_EQ(off.v, 5);
    EXPECT_FLOAT_EQ(off.d, 10);
}

TEST(CircleBy3Points, CollinearOrCoincidentPointsGiveMinusOne)
{
    AppContext() = ApplicationContext{};
    // Collinear, all coincident, on one vertical line, or two coincident: no single circle fits,
    // so every output is -1 while the call still returns true.
    for (const PointList& pts : {PointList{{0, 0}, {1, 1}, {2, 2}}, PointList{{3, 3}, {3, 3}, {3, 3}},
                                 PointList{{1, 0}, {1, 5}, {1, -2}}, PointList{{1, 2}, {1, 2}, {5, 5}}}) {
        const Circle3 c = through(pts);
        EXPECT_FLOAT_EQ(c.u, -1);
        EXPECT_FLOAT_EQ(c.v, -1);
        EXPECT_FLOAT_EQ(c.d, -1);
    }
}

TEST(GeometryHelpers, QuadrantsAndAngles)
{
    EXPECT_EQ(GetQuadrant(0, 0, 0, true), 1);
    EXPECT_EQ(GetQuadrant(-1, 0, -0.0f, true), 2);
    EXPECT_EQ(GetQuadrant(0, -1, 0, true), 3);
    EXPECT_EQ(GetQuadrant(1, -1, 1, true), 0);

    struct Case {
        float x, y, angle;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{1, 1, 45}, Case{-1, 1, 135}, Case{-1, 0, 180}, Case{-1, -1, 225},
                          Case{1, -1, 315}, Case{0, 2, 90}, Case{0, -2, 270}, Case{0, 0, 0}}) {
        float a = -1;
        GetAngle(c.x, c.y, a);
        EXPECT_NEAR(a, c.angle, 1e-4) << c.x << " " << c.y;
    }
    float lo = 0, hi = 0;
    // Only the first 3 points count. Their angles are 45, 270 and 180, so the fourth point at 315
    // does not raise the maximum.
    GetAngleMinMax(3, {{1, 1}, {0, -3}, {-1, 0}, {1, -1}}, lo, hi);
    EXPECT_NEAR(lo, 45, 1e-4);
    EXPECT_NEAR(hi, 270, 1e-4);
    // With no points, the start values 360 and 0 come back unchanged.
    GetAngleMinMax(0, {}, lo, hi);
    EXPECT_EQ(lo, 360);
    EXPECT_EQ(hi, 0);
}

TEST(GeometryHelpers, SortsMoveWholeEntriesAlsoForTwo)
{
    CandidateList t{{10, 30, 20}, {1, 3, 2}};
    SortDescending(t, 1, 2);
    // Each column moves as a whole: 30 keeps its 3 beneath it.
    EXPECT_EQ(t, (CandidateList{{30, 20, 10}, {3, 2, 1}}));
    SortAscending(t, 1, 2);
    EXPECT_EQ(t, (CandidateList{{10, 20, 30}, {1, 2, 3}}));
    CandidateList two{{1, 2}};
    SortDescending(two, 0, 1);
    EXPECT_EQ(two, (CandidateList{{2, 1}}));
    CandidateList many{{5, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5}};
    SortAscending(many, 0, 1);
    EXPECT_TRUE(std::is_sorted(many[0].begin(), many[0].end()));
}

TEST(GeometryHelpers, IsNumberFollowsTheSeparator)
{
    AppContext() = ApplicationContext{};
    EXPECT_TRUE(IsNumber("12.5"));
    EXPECT_FALSE(IsNumber("12,5"));
    EXPECT_FALSE(IsNumber(""));
    // IsNumber takes the decimal separator from the context, so a comma is accepted only while it
    // is set. The reset after the check keeps it from reaching later tests.
    AppContext().DecimalSeparator = ",";
    EXPECT_TRUE(IsNumber("12,5"));
    AppContext() = ApplicationContext{};
}

TEST(CircleBy3Points, CentresBeyondTheFloatRangeBecomeInfinite)
{
    AppContext() = ApplicationContext{};
    // Nearly collinear: the bisectors cross far beyond 3.4E+38.
    const PointList pts{{-3e38f, 0}, {0, 1e-30f}, {3e38f, 0}};
    float u = 0, v = 0, d = 0;
    EXPECT_TRUE(CircleBy3Points(pts, u, v, d));
    // The call still succeeds, but v or the diameter overflows the float range.
    EXPECT_FALSE(std::isfinite(v) && std::isfinite(d));
}
