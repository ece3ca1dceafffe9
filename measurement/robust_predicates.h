#pragma once
#include <cmath>

namespace measurement {

// Exact geometric predicates on double coordinates: a fast floating-point
// evaluation with a proven error bound, and an exact evaluation in expansion
// arithmetic when the fast one cannot decide the sign. The results are
// exactly -1, 0 or +1 for the given inputs, so the triangulation built on them
// never contradicts itself. The fast part is inline: it runs millions of
// times per evaluation. Its bound assumes each operation is rounded on its
// own (no fused multiply-add): GCC does not fuse in ISO mode without -march,
// clang is told so per function.

namespace detail {
int orientExact(double ax, double ay, double bx, double by, double cx, double cy);
int inCircleExact(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

constexpr double Epsilon = 1.1102230246251565e-16; // 2^-53
constexpr double OrientErrorBound = (3.0 + 16.0 * Epsilon) * Epsilon;
constexpr double InCircleErrorBound = (10.0 + 96.0 * Epsilon) * Epsilon;
} // namespace detail

// +1 when a, b, c turn counter-clockwise (c left of a→b), -1 clockwise, 0 collinear.
inline int Orient2d(double ax, double ay, double bx, double by, double cx, double cy)
{
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif
    const double left = (ax - cx) * (by - cy);
    const double right = (ay - cy) * (bx - cx);
    const double det = left - right;
    const double bound = detail::OrientErrorBound * (std::fabs(left) + std::fabs(right));
    if (det > bound)
        return 1;
    if (-det > bound)
        return -1;
    return detail::orientExact(ax, ay, bx, by, cx, cy);
}

// For a, b, c in counter-clockwise order: +1 when d lies strictly inside their
// circle, -1 strictly outside, 0 on it. The sign flips for clockwise a, b, c.
inline int InCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif
    const double adx = ax - dx, ady = ay - dy;
    const double bdx = bx - dx, bdy = by - dy;
    const double cdx = cx - dx, cdy = cy - dy;
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    const double cdxady = cdx * ady, adxcdy = adx * cdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady;
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift
                           + (std::fabs(cdxady) + std::fabs(adxcdy)) * blift
                           + (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    const double bound = detail::InCircleErrorBound * permanent;
    if (det > bound)
        return 1;
    if (-det > bound)
        return -1;
    return detail::inCircleExact(ax, ay, bx, by, cx, cy, dx, dy);
}

} // namespace measurement
