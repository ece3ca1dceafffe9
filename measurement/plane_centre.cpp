#include "measurement/plane_centre.h"

#include "measurement/modGeometry.h"

#include <algorithm>
#include <array>
#include <cfloat>

namespace measurement {

namespace {

// Sums of the points taken about their mean (in double), which keeps the fit
// well conditioned for a small part far from the plane origin.
struct CentredSums {
    double meanU = 0, meanV = 0;
    double suu = 0, svv = 0, suv = 0;
};

CentredSums centredSums(const std::vector<PlanePoint>& points)
{
    CentredSums s;
    const double n = static_cast<double>(points.size());
    for (const PlanePoint& p : points) {
        s.meanU += p.u;
        s.meanV += p.v;
    }
    s.meanU /= n;
    s.meanV /= n;
    for (const PlanePoint& p : points) {
        const double x = p.u - s.meanU, y = p.v - s.meanV;
        s.suu += x * x;
        s.svv += y * y;
        s.suv += x * y;
    }
    return s;
}

struct Circle {
    double a = 0, b = 0, r = 0; // centre about the mean, radius
};

// Sum of squared radial deviations; r is set to the mean distance, the radius
// that minimises it for this centre.
double radialCost(const std::vector<PlanePoint>& points, const CentredSums& s, Circle& c)
{
    double sum = 0;
    for (const PlanePoint& p : points)
        sum += std::hypot(p.u - s.meanU - c.a, p.v - s.meanV - c.b);
    c.r = sum / static_cast<double>(points.size());
    double cost = 0;
    for (const PlanePoint& p : points) {
        const double d = std::hypot(p.u - s.meanU - c.a, p.v - s.meanV - c.b) - c.r;
        cost += d * d;
    }
    return cost;
}

// Solves the symmetric 3 x 3 system m x = rhs by elimination with pivoting.
bool solve3(std::array<std::array<double, 4>, 3> m, std::array<double, 3>& x)
{
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 3; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col]))
                pivot = row;
        if (!(std::fabs(m[pivot][col]) > 0))
            return false;
        std::swap(m[col], m[pivot]);
        for (int row = col + 1; row < 3; ++row) {
            const double f = m[row][col] / m[col][col];
            for (int k = col; k < 4; ++k)
                m[row][k] -= f * m[col][k];
        }
    }
    for (int row = 2; row >= 0; --row) {
        double v = m[row][3];
        for (int k = row + 1; k < 3; ++k)
            v -= m[row][k] * x[k];
        x[row] = v / m[row][row];
    }
    return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
}

// One Gauss-Newton step for centre and radius; false when none is possible.
bool gaussNewtonStep(const std::vector<PlanePoint>& points, const CentredSums& s, const Circle& c,
                     std::array<double, 3>& step)
{
    std::array<std::array<double, 4>, 3> m{};
    for (const PlanePoint& p : points) {
        const double x = p.u - s.meanU - c.a, y = p.v - s.meanV - c.b;
        const double d = std::hypot(x, y);
        // A point on the centre has no direction; it pulls on the radius only.
        const double ju = d > 0 ? -x / d : 0, jv = d > 0 ? -y / d : 0;
        const double j[3] = {ju, jv, -1};
        const double f = d - c.r;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                m[row][col] += j[row] * j[col];
            m[row][3] -= j[row] * f;
        }
    }
    return solve3(m, step);
}

} // namespace

PlaneCentre Centroid(const std::vector<PlanePoint>& points)
{
    if (points.empty())
        return {};
    double sumU = 0, sumV = 0;
    for (const PlanePoint& p : points) {
        sumU += p.u;
        sumV += p.v;
    }
    const double n = static_cast<double>(points.size());
    return {Float32(sumU / n), Float32(sumV / n)};
}

bool WithinEvaluationRange(const std::vector<PlanePoint>& points)
{
    return std::all_of(points.begin(), points.end(), [](const PlanePoint& p) {
        return std::fabs(p.u) <= static_cast<double>(FLT_MAX) && std::fabs(p.v) <= static_cast<double>(FLT_MAX);
    });
}

bool PointsOnOneLine(const std::vector<PlanePoint>& points)
{
    if (points.size() < 3)
        return true;
    const CentredSums s = centredSums(points);
    double largest = 0;
    for (const PlanePoint& p : points)
        largest = std::max({largest, std::fabs(p.u), std::fabs(p.v)});
    if (!std::isfinite(largest) || !(s.suu + s.svv > 0))
        return true; // all points coincide
    // Distances from the line of least squares through the points, against
    // the rounding of 32-bit coordinates of this size: points typed on one
    // line stay on it wherever the part lies in the plane.
    const double angle = 0.5 * std::atan2(2 * s.suv, s.suu - s.svv);
    const double nu = -std::sin(angle), nv = std::cos(angle);
    const double tolerance = 2 * FLT_EPSILON * largest;
    for (const PlanePoint& p : points)
        if (std::fabs(nu * (p.u - s.meanU) + nv * (p.v - s.meanV)) > tolerance)
            return false;
    return true;
}

std::optional<PlaneCentre> LeastSquaresCentre(const std::vector<PlanePoint>& points)
{
    if (!WithinEvaluationRange(points) || PointsOnOneLine(points))
        return std::nullopt;
    const CentredSums s = centredSums(points);
    // Algebraic fit: u² + v² = 2 a u + 2 b v + c in least squares; about the
    // mean the sums of u and v vanish and c drops out.
    double suz = 0, svz = 0;
    for (const PlanePoint& p : points) {
        const double x = p.u - s.meanU, y = p.v - s.meanV;
        const double z = x * x + y * y;
        suz += x * z;
        svz += y * z;
    }
    const double det = s.suu * s.svv - s.suv * s.suv;
    if (!(det > 0))
        return std::nullopt;
    Circle c{0.5 * (suz * s.svv - svz * s.suv) / det, 0.5 * (svz * s.suu - suz * s.suv) / det, 0};
    double cost = radialCost(points, s, c);
    // Gauss-Newton on the radial deviations. A step that does not lower the
    // sum is halved; the sum cannot be lowered any more once the steps are
    // below the rounding of the centre.
    const double spread = std::sqrt((s.suu + s.svv) / static_cast<double>(points.size()));
    for (int iteration = 0; iteration < 50 && std::isfinite(cost); ++iteration) {
        std::array<double, 3> step{};
        if (!gaussNewtonStep(points, s, c, step))
            break;
        double moved = 0;
        double scale = 1;
        for (int halving = 0; halving < 30 && moved == 0; ++halving, scale /= 2) {
            Circle next{c.a + scale * step[0], c.b + scale * step[1], c.r + scale * step[2]};
            const double nextCost = radialCost(points, s, next);
            if (nextCost < cost) {
                moved = std::hypot(next.a - c.a, next.b - c.b);
                c = next;
                cost = nextCost;
            }
        }
        if (moved <= 1e-13 * (spread + std::hypot(c.a, c.b)))
            break;
    }
    const PlaneCentre centre{Float32(s.meanU + c.a), Float32(s.meanV + c.b)};
    if (!std::isfinite(centre.u) || !std::isfinite(centre.v))
        return std::nullopt;
    return centre;
}

std::optional<PlaneCentre> CircleCentre(const std::vector<PlanePoint>& points)
{
    if (points.size() != 3)
        return LeastSquaresCentre(points);
    if (!WithinEvaluationRange(points) || PointsOnOneLine(points))
        return std::nullopt;
    PointList list;
    for (const PlanePoint& p : points)
        list.push_back({static_cast<float>(p.u), static_cast<float>(p.v)});
    float cu = 0, cv = 0, diameter = 0;
    CircleBy3Points(list, cu, cv, diameter);
    // A diameter beyond the 32-bit range still has its centre.
    if (!(diameter > 0) || !std::isfinite(cu) || !std::isfinite(cv))
        return std::nullopt;
    return PlaneCentre{cu, cv};
}

PlaneCentre DrawingCentre(const std::vector<PlanePoint>& points)
{
    return CircleCentre(points).value_or(Centroid(points));
}

} // namespace measurement
