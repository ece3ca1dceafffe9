#include "measurement/exact_circles.h"

#include "common/modTextLookup.h"

#include "measurement/plane_centre.h"
#include "measurement/robust_predicates.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace measurement {

namespace {

constexpr std::uint32_t ShuffleSeed = 4711u;
// Why there is no circle, in the program's language (GetApplicationText).
std::string TooFewPoints() { return common::GetApplicationText(215); }
std::string NoCentreInside() { return common::GetApplicationText(216); }
std::string AllCollinear() { return common::GetApplicationText(217); }
std::string TooLarge() { return common::GetApplicationText(220); }

struct Circle {
    double u = 0, v = 0, r = 0;
};

// Empty when the points make a circle; else why not. Repeated points are
// harmless to both algorithms, so they are not removed. Beyond the 32-bit
// range the predicates' products could overflow and decide wrongly.
std::string degeneracy(const std::vector<PlanePoint>& pts)
{
    if (!WithinEvaluationRange(pts))
        return TooLarge();
    const auto differs = [&](const PlanePoint& p) { return !(p == pts.front()); };
    const auto second = std::find_if(pts.begin(), pts.end(), differs);
    if (second == pts.end())
        return TooFewPoints();
    const PlanePoint& a = pts.front();
    const PlanePoint& b = *second;
    const auto bent = std::find_if(second + 1, pts.end(), [&](const PlanePoint& c) {
        return Orient2d(a.u, a.v, b.u, b.v, c.u, c.v) != 0;
    });
    if (bent != pts.end())
        return {};
    // All on the line through a and b: say whether a third point exists at all.
    const bool third = std::any_of(second + 1, pts.end(), [&](const PlanePoint& c) { return differs(c) && !(c == b); });
    return third ? AllCollinear() : TooFewPoints();
}

Circle diametral(const PlanePoint& a, const PlanePoint& b)
{
    const double u = a.u + (b.u - a.u) / 2, v = a.v + (b.v - a.v) / 2;
    const double ra = (a.u - u) * (a.u - u) + (a.v - v) * (a.v - v);
    const double rb = (b.u - u) * (b.u - u) + (b.v - v) * (b.v - v);
    return {u, v, std::sqrt(std::max(ra, rb))};
}

// Circumcircle, worked out relative to a for accuracy far from the origin;
// the radius is the largest of the three distances so that all three are
// inside. Collinear points give the circle of the farthest pair.
Circle circumcircle(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c)
{
    const double bx = b.u - a.u, by = b.v - a.v;
    const double cx = c.u - a.u, cy = c.v - a.v;
    const double d = 2 * (bx * cy - by * cx);
    if (d == 0 || Orient2d(a.u, a.v, b.u, b.v, c.u, c.v) == 0) {
        Circle best = diametral(a, b);
        for (const Circle& other : {diametral(b, c), diametral(a, c)})
            if (other.r > best.r)
                best = other;
        return best;
    }
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ox = (cy * b2 - by * c2) / d;
    const double oy = (bx * c2 - cx * b2) / d;
    Circle k{a.u + ox, a.v + oy, 0};
    double r2 = 0;
    for (const PlanePoint* p : {&a, &b, &c})
        r2 = std::max(r2, (p->u - k.u) * (p->u - k.u) + (p->v - k.v) * (p->v - k.v));
    k.r = std::sqrt(r2);
    return k;
}

// True when circumcircle(a, b, c) surely comes out with a radius below
// `limit`, decided without its divisions and root. The computed circle's
// centre lies within |o| of a, o being the offset circumcircle() divides
// out, and its radius is at most the longest side from a plus |o|; both are
// bounded here from above, each against half the limit, with margins far
// beyond the rounding of either computation. Overflow only makes it say no.
bool surelySmaller(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c, double limit)
{
    const double slack = 1e-12 * (std::fabs(a.u) + std::fabs(a.v));
    const double half = (limit - slack) * (1 - 1e-9) / 2;
    if (!(half > 0))
        return false;
    const double bx = b.u - a.u, by = b.v - a.v;
    const double cx = c.u - a.u, cy = c.v - a.v;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double q = half * half;
    if (!(std::max(b2, c2) < q))
        return false;
    const double d = 2 * (bx * cy - by * cx);
    const double nu = std::fabs(cy) * b2 + std::fabs(by) * c2;
    const double nv = std::fabs(bx) * c2 + std::fabs(cx) * b2;
    return nu * nu + nv * nv < q * (d * d);
}

bool holds(const Circle& k, const PlanePoint& p, double tolerance)
{
    const double du = p.u - k.u, dv = p.v - k.v;
    const double reach = k.r + tolerance;
    return du * du + dv * dv <= reach * reach;
}

// Point in a strictly convex counter-clockwise polygon, boundary included.
bool insideConvex(const std::vector<PlanePoint>& hull, double u, double v)
{
    const std::size_t m = hull.size();
    const PlanePoint& o = hull[0];
    if (Orient2d(o.u, o.v, hull[1].u, hull[1].v, u, v) < 0)
        return false;
    if (Orient2d(o.u, o.v, hull[m - 1].u, hull[m - 1].v, u, v) > 0)
        return false;
    std::size_t lo = 1, hi = m - 1;
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (Orient2d(o.u, o.v, hull[mid].u, hull[mid].v, u, v) >= 0)
            lo = mid;
        else
            hi = mid;
    }
    return Orient2d(hull[lo].u, hull[lo].v, hull[hi].u, hull[hi].v, u, v) >= 0;
}

CircleFit fitOf(const Circle& k)
{
    CircleFit fit;
    fit.ok = true;
    fit.centreU = k.u;
    fit.centreV = k.v;
    fit.diameter = 2 * k.r;
    return fit;
}

CircleFit failure(const std::string& error)
{
    CircleFit fit;
    fit.error = error;
    return fit;
}

} // namespace

CircleFit EnclosingCircle(const std::vector<PlanePoint>& points)
{
    const std::string error = degeneracy(points);
    if (!error.empty())
        return failure(error);
    std::vector<PlanePoint> pts = points;

    double extent = 0;
    for (const PlanePoint& p : pts)
        extent = std::max({extent, std::fabs(p.u), std::fabs(p.v)});
    // Circles are computed in double; a point counts as inside when it misses
    // by no more than the rounding of coordinates of this size.
    const double tolerance = extent * 1e-13;

    std::mt19937 rng(ShuffleSeed);
    for (std::size_t i = pts.size() - 1; i > 0; --i)
        std::swap(pts[i], pts[std::uniform_int_distribution<std::size_t>(0, i)(rng)]);

    Circle k{pts[0].u, pts[0].v, 0};
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (holds(k, pts[i], tolerance))
            continue;
        k = {pts[i].u, pts[i].v, 0};
        for (std::size_t j = 0; j < i; ++j) {
            if (holds(k, pts[j], tolerance))
                continue;
            k = diametral(pts[i], pts[j]);
            for (std::size_t l = 0; l < j; ++l)
                if (!holds(k, pts[l], tolerance))
                    k = circumcircle(pts[i], pts[j], pts[l]);
        }
    }
    return fitOf(k);
}

CircleFit InscribedCircle(const std::vector<PlanePoint>& points)
{
    const std::string error = degeneracy(points);
    if (!error.empty())
        return failure(error);

    const DelaunayTriangulation dt(points);
    if (!dt.Valid())
        return failure(AllCollinear());
    const auto& P = dt.Points();
    std::vector<PlanePoint> hull;
    for (int i : dt.HullCorners())
        hull.push_back(P[i]);

    bool found = false;
    Circle best;
    for (const DelaunayTriangulation::Triangle& t : dt.Triangles()) {
        if (DelaunayTriangulation::IsGhost(t))
            continue;
        if (found && surelySmaller(P[t.v[0]], P[t.v[1]], P[t.v[2]], best.r))
            continue;
        const Circle k = circumcircle(P[t.v[0]], P[t.v[1]], P[t.v[2]]);
        if (found && k.r <= best.r)
            continue;
        if (!insideConvex(hull, k.u, k.v))
            continue;
        best = k;
        found = true;
    }
    if (!found)
        return failure(NoCentreInside());
    return fitOf(best);
}

} // namespace measurement
