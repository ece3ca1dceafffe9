/*
 * Checks the exact enclosing circle and the inscribed circle against brute-force references,
 * together with the sign predicates Orient2d and InCircle. Input points pass through pf, so they
 * carry float precision like the point table. bruteEnclosing keeps the smallest circle through two
 * or three points that holds every point; bruteInscribed keeps the largest circle through three
 * points with no point strictly inside and its centre in the convex hull, both with a tolerance
 * scaled to the coordinates. expectSame requires both sides to succeed and compares diameter and
 * centre. The cases cover regular and noisy shapes, duplicates, degenerate sets, translation and
 * lattices full of exact ties.
 */
#include "measurement/exact_circles.h"
#include "measurement/robust_predicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using measurement::CircleFit;
using measurement::EnclosingCircle;
using measurement::InscribedCircle;
using measurement::PlanePoint;

namespace {

using Points = std::vector<PlanePoint>;

// Measured points are 32-bit floats: round like the point table does.
PlanePoint pf(double u, double v)
{
    return {static_cast<float>(u), static_cast<float>(v)};
}

// n points evenly spaced on a circle, turned by phase radians, then rounded to float.
Points polygon(int n, double radius, double cu = 0, double cv = 0, double phase = 0)
{
    Points pts;
    for (int i = 0; i < n; ++i) {
        const double a = phase + 2 * std::numbers::pi * i / n;
        pts.push_back(pf(cu + radius * std::cos(a), cv + radius * std::sin(a)));
    }
    return pts;
}

// A noisy lobed circle like a real roundness measurement.
Points noisyCircle(int n, double radius, double noise, unsigned seed, double cu = 0.03, double cv = -0.02)
{
    // The fixed seed gives every run the same points.
    std::mt19937 rng(seed);
    std::normal_distribution<double> jitter(0, noise);
    Points pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        // Five lobes of amplitude 0.004 plus Gaussian noise with standard deviation noise.
        const double r = radius + 0.004 * std::cos(5 * a + 0.3) + jitter(rng);
        pts.push_back(pf(cu + r * std::cos(a), cv + r * std::sin(a)));
    }
    return pts;
}

// ok stays false until a candidate circle is accepted; d is a diameter.
struct RefCircle {
    bool ok = false;
    double u = 0, v = 0, d = 0;
};

// Circumcentre relative to a. Worked for a = (10, 0), b = (0, 10), c = (-10, 0): bx = -10, by =
// 10, cx = -20, cy = 0, d = 400, b2 = 200, c2 = 400, so u = 10 - 4000/400 = 0, v = 0, r = 10.
bool circleThrough(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c, double& u, double& v, double& r)
{
    const double bx = b.u - a.u, by = b.v - a.v, cx = c.u - a.u, cy = c.v - a.v;
    const double d = 2 * (bx * cy - by * cx);
    // Collinearity is decided by the exact sign, not by the rounded d.
    if (measurement::Orient2d(a.u, a.v, b.u, b.v, c.u, c.v) == 0)
        return false;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    u = a.u + (cy * b2 - by * c2) / d;
    v = a.v + (bx * c2 - cx * b2) / d;
    r = std::hypot(a.u - u, a.v - v);
    return true;
}

double scaleOf(const Points& pts)
{
    // Starts at 1, so tolerances never fall below 1e-9 for small coordinates.
    double s = 1;
    for (const PlanePoint& p : pts)
        s = std::max({s, std::fabs(p.u), std::fabs(p.v)});
    return s;
}

// O(n^4): every pair and triple circle that holds all points; the smallest.
RefCircle bruteEnclosing(const Points& pts)
{
    const double tol = scaleOf(pts) * 1e-9;
    RefCircle best;
    const auto consider = [&](double u, double v, double r) {
        for (const PlanePoint& p : pts)
            if (std::hypot(p.u - u, p.v - v) > r + tol)
                return;
        if (!best.ok || 2 * r < best.d)
            best = {true, u, v, 2 * r};
    };
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            // The circle with two points as its diameter covers sets whose smallest circle touches
            // only two points.
            consider((pts[i].u + pts[j].u) / 2, (pts[i].v + pts[j].v) / 2,
                     std::hypot(pts[i].u - pts[j].u, pts[i].v - pts[j].v) / 2);
            for (std::size_t k = j + 1; k < n; ++k) {
                double u, v, r;
                if (circleThrough(pts[i], pts[j], pts[k], u, v, r))
                    consider(u, v, r);
            }
        }
    return best;
}

// Closed convex hull test by brute force: the centre is not strictly beyond
// any line through two points that has every point on one side.
bool insideHullBrute(const Points& pts, double u, double v)
{
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            // Coincident points define no line.
            if (i == j || (pts[i] == pts[j]))
                continue;
            bool allLeft = true;
            for (const PlanePoint& p : pts)
                if (measurement::Orient2d(pts[i].u, pts[i].v, pts[j].u, pts[j].v, p.u, p.v) < 0)
                    allLeft = false;
            // A line with every point on its left or on it bounds the hull; a centre strictly to
            // its right lies outside.
            if (allLeft && measurement::Orient2d(pts[i].u, pts[i].v, pts[j].u, pts[j].v, u, v) < 0)
                return false;
        }
    return true;
}

// O(n^4): every triple circle with no point strictly inside and its centre in the hull; the largest.
RefCircle bruteInscribed(const Points& pts)
{
    const double tol = scaleOf(pts) * 1e-9;
    RefCircle best;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k) {
                double u, v, r;
                if (!circleThrough(pts[i], pts[j], pts[k], u, v, r))
                    continue;
                // Skips circles no larger than the best so far before the costly checks.
                if (best.ok && 2 * r <= best.d)
                    continue;
                bool empty = true;
                for (const PlanePoint& p : pts)
                    if (std::hypot(p.u - u, p.v - v) < r - tol)
                        empty = false;
                if (empty && insideHullBrute(pts, u, v))
                    best = {true, u, v, 2 * r};
            }
    return best;
}

void expectSame(const CircleFit& fit, const RefCircle& ref, double tol, const char* what)
{
    ASSERT_TRUE(ref.ok) << what;
    ASSERT_TRUE(fit.ok) << what << ": " << fit.error;
    EXPECT_NEAR(fit.diameter, ref.d, tol) << what;
    // Centres are allowed 100 times the diameter tolerance.
    EXPECT_NEAR(fit.centreU, ref.u, tol * 100) << what;
    EXPECT_NEAR(fit.centreV, ref.v, tol * 100) << what;
}

} // namespace

TEST(RobustPredicates, DecideSignsThatDoublesGetWrong)
{
    // Nearly collinear: the naive double determinant is not reliable here.
    EXPECT_EQ(measurement::Orient2d(0.5, 0.5, 12, 12, 24, 24), 0);
    EXPECT_EQ(measurement::Orient2d(0.5, 0.5 + std::ldexp(1.0, -52), 12, 12, 24, 24), 1);
    // Counterclockwise order gives 1.
    EXPECT_EQ(measurement::Orient2d(0, 0, 1, 0, 0, 1), 1);
    // Four exactly cocircular points far from the origin.
    EXPECT_EQ(measurement::InCircle(1e6 + 1, 1e6, 1e6, 1e6 + 1, 1e6 - 1, 1e6, 1e6, 1e6 - 1), 0);
    // A point just inside the circle through the first three gives 1, one just outside gives -1.
    EXPECT_EQ(measurement::InCircle(1, 0, 0, 1, -1, 0, 0, 0.999999999999), 1);
    EXPECT_EQ(measurement::InCircle(1, 0, 0, 1, -1, 0, 0, -1.000000000001), -1);
}

TEST(ExactCircles, FourPointExampleGivesDiameterTwentyAtTheOrigin)
{
    const Points pts{{10, 0}, {0, 10}, {-10, 0}, {0, -10}};
    for (const CircleFit& fit : {EnclosingCircle(pts), InscribedCircle(pts)}) {
        ASSERT_TRUE(fit.ok);
        EXPECT_DOUBLE_EQ(fit.diameter, 20);
        EXPECT_NEAR(fit.centreU, 0, 1e-12);
        EXPECT_NEAR(fit.centreV, 0, 1e-12);
    }
}

TEST(ExactCircles, RegularPolygonsGiveTheirCircumcircle)
{
    // The vertices of a regular polygon have their circumcircle as both the enclosing and the
    // inscribed circle.
    for (int n : {3, 4, 5, 6, 12, 31, 360}) {
        const Points pts = polygon(n, 12.0, 1.5, -2.0, 0.1);
        for (const CircleFit& fit : {EnclosingCircle(pts), InscribedCircle(pts)}) {
            ASSERT_TRUE(fit.ok) << n;
            EXPECT_NEAR(fit.diameter, 24.0, 1e-5) << n;
            EXPECT_NEAR(fit.centreU, 1.5, 1e-5) << n;
            EXPECT_NEAR(fit.centreV, -2.0, 1e-5) << n;
        }
    }
}

TEST(ExactCircles, OvalIsEnclosedByTheCircleOnItsLongAxis)
{
    Points pts;
    for (int i = 0; i < 36; ++i) {
        const double a = 2 * std::numbers::pi * i / 36;
        // An ellipse with semi-axes 15 and 9.
        pts.push_back(pf(15 * std::cos(a), 9 * std::sin(a)));
    }
    const CircleFit env = EnclosingCircle(pts);
    ASSERT_TRUE(env.ok);
    // The enclosing circle spans the long axis: 2 × 15 = 30.
    EXPECT_NEAR(env.diameter, 30, 1e-6);
    EXPECT_NEAR(env.centreU, 0, 1e-6);
    const CircleFit fit = InscribedCircle(pts);
    ASSERT_TRUE(fit.ok);
    // Two mirror-image circles tie; either centre is right.
    const RefCircle ref = bruteInscribed(pts);
    EXPECT_NEAR(fit.diameter, ref.d, 1e-9);
    EXPECT_NEAR(std::fabs(fit.centreU), std::fabs(ref.u), 1e-7);
    // The inscribed diameter stays below 18.5, just above the short-axis width of 18.
    EXPECT_LT(fit.diameter, 18.5);
}

TEST(ExactCircles, RepeatedAndClosingPointsChangeNothing)
{
    const Points base = noisyCircle(24, 12, 0.002, 7);
    Points repeated = base;
    repeated.push_back(base.front()); // the closing point of a scan
    repeated.push_back(base[5]);
    repeated.push_back(base[5]);
    const CircleFit e1 = EnclosingCircle(base), e2 = EnclosingCircle(repeated);
    const CircleFit f1 = InscribedCircle(base), f2 = InscribedCircle(repeated);
    ASSERT_TRUE(e2.ok && f2.ok);
    // Duplicates change neither diameter nor centre.
    EXPECT_NEAR(e1.diameter, e2.diameter, 1e-12);
    EXPECT_NEAR(e1.centreV, e2.centreV, 1e-12);
    EXPECT_NEAR(f1.diameter, f2.diameter, 1e-12);
    EXPECT_NEAR(f1.centreU, f2.centreU, 1e-12);
}

TEST(ExactCircles, DegenerateSetsFailWithAMessage)
{
    const std::vector<Points> cases{
        {},
        {{1, 1}},
        {{1, 1}, {2, 2}, {1, 1}, {2, 2}},          // two distinct points
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-5, -5}}, // collinear
        {{0, 1}, {0, 2}, {0, 3}, {0, 2}},          // collinear on a vertical line
    };
    for (const Points& pts : cases) {
        for (const CircleFit& fit : {EnclosingCircle(pts), InscribedCircle(pts)}) {
            // Each degenerate set fails in both fits with a non-empty error.
            EXPECT_FALSE(fit.ok);
            EXPECT_FALSE(fit.error.empty());
        }
    }
}

TEST(ExactCircles, ResultsMoveWithThePoints)
{
    const Points near = noisyCircle(90, 24, 0.003, 11);
    Points far;
    for (const PlanePoint& p : near)
        far.push_back({p.u + 5000.0, p.v - 3000.0}); // exact: the shift is a power-of-two multiple
    const CircleFit en = EnclosingCircle(near), ef = EnclosingCircle(far);
    const CircleFit fn = InscribedCircle(near), ff = InscribedCircle(far);
    ASSERT_TRUE(en.ok && ef.ok && fn.ok && ff.ok);
    EXPECT_NEAR(en.diameter, ef.diameter, 1e-9);
    EXPECT_NEAR(en.centreU + 5000.0, ef.centreU, 1e-9);
    EXPECT_NEAR(fn.diameter, ff.diameter, 1e-9);
    EXPECT_NEAR(fn.centreV - 3000.0, ff.centreV, 1e-9);
}

TEST(ExactCircles, AgreeWithBruteForceOnSmallSets)
{
    std::mt19937 rng(3);
    for (int round = 0; round < 60; ++round) {
        // n runs from 4 to 40 as round % 37 runs from 0 to 36.
        const int n = 4 + round % 37;
        Points pts;
        // Every third round uses uniform points in [-5, 5] on both axes; the others use noisy
        // circles with growing radius and centre.
        if (round % 3 == 2) {
            std::uniform_real_distribution<double> coord(-5, 5);
            for (int i = 0; i < n; ++i)
                pts.push_back(pf(coord(rng), coord(rng)));
        } else {
            pts = noisyCircle(n, 12 + round, 0.01, static_cast<unsigned>(round), 0.5 * round, -0.25 * round);
        }
        const std::string what = "round " + std::to_string(round);
        expectSame(EnclosingCircle(pts), bruteEnclosing(pts), 1e-7, what.c_str());
        expectSame(InscribedCircle(pts), bruteInscribed(pts), 1e-7, what.c_str());
    }
}

TEST(ExactCircles, PointsOnAGridWithManyCocircularQuadruples)
{
    Points pts;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j)
            pts.push_back(pf(i, j));
    expectSame(EnclosingCircle(pts), bruteEnclosing(pts), 1e-9, "grid enclosing");
    const CircleFit fit = InscribedCircle(pts);
    ASSERT_TRUE(fit.ok);
    // The largest empty circle passes through the four corners of one unit square: radius
    // sqrt(2)/2, diameter sqrt(2).
    EXPECT_NEAR(fit.diameter, std::sqrt(2.0), 1e-12);
}

TEST(ExactCircles, LatticeRingFullOfCocircularAndCollinearPoints)
{
    // Integer points with 17 <= x^2 + y^2 <= 26: exact ties everywhere.
    Points pts;
    // Each ring point is shifted by (100, -50).
    for (int x = -6; x <= 6; ++x)
        for (int y = -6; y <= 6; ++y)
            if (x * x + y * y >= 17 && x * x + y * y <= 26)
                pts.push_back(pf(x + 100, y - 50));
    // Bounds the point count for the O(n^4) references.
    ASSERT_LE(pts.size(), 40u);
    expectSame(EnclosingCircle(pts), bruteEnclosing(pts), 1e-9, "lattice enclosing");
    const CircleFit fit = InscribedCircle(pts);
    const RefCircle ref = bruteInscribed(pts);
    ASSERT_TRUE(fit.ok);
    // Only the diameter is compared here, since several tied centres can be right.
    EXPECT_NEAR(fit.diameter, ref.d, 1e-9);
}
