#pragma once
// The part's centre and the radii measured from it. Measuring machines export
// machine coordinates and often probe only an arc (a slot, an interrupted
// bore) or scan with uneven density, so neither the plane origin nor the mean
// of the points is the circle's centre: every radius of a measurement, its
// graphic and its polar table are taken from the centre of the least-squares
// circle (the reference circle of roundness, ISO 12181).
#include "measurement/delaunay.h"
#include "measurement/float32.h"

#include <cmath>
#include <optional>
#include <vector>

namespace measurement {

struct PlaneCentre {
    float u = 0;
    float v = 0;
};

// The mean of the points, summed in double: a float sum of thousands of
// coordinates far from the origin would swallow the deviations being measured.
PlaneCentre Centroid(const std::vector<PlanePoint>& points);

// The evaluation's number range: coordinates a 32-bit float holds, as the
// point table's do. Within it the squares and fourth powers of the circle
// math stay finite in double; points given beyond it are not evaluated.
bool WithinEvaluationRange(const std::vector<PlanePoint>& points);

// True when the points hold fewer than three distinct points or all lie on
// one line within the precision of their 32-bit coordinates: no circle goes
// through them.
bool PointsOnOneLine(const std::vector<PlanePoint>& points);

// Centre of the geometric least-squares circle (the centre that minimises
// the sum of squared radial deviations): the algebraic fit as the start, then
// Gauss-Newton steps in double. Nothing when the points are on one line or
// beyond the evaluation's range.
std::optional<PlaneCentre> LeastSquaresCentre(const std::vector<PlanePoint>& points);

// The centre every result is measured from: for three points the centre of
// the circle through them (CircleBy3Points), for more the least-squares
// centre. Nothing when the points are on one line, fewer than three or
// beyond the evaluation's range.
std::optional<PlaneCentre> CircleCentre(const std::vector<PlanePoint>& points);

// CircleCentre, or the centroid where there is no circle: the graphic and
// the value report still show such points about a centre of their own.
PlaneCentre DrawingCentre(const std::vector<PlanePoint>& points);

// A point's distance from the centre, as the evaluation and the graphic both
// take it (the graphic marks the points whose distance equals the largest or
// smallest radius, so the two must agree to the last bit).
inline float RadiusAbout(double u, double v, PlaneCentre c)
{
    const double du = u - static_cast<double>(c.u);
    const double dv = v - static_cast<double>(c.v);
    return Float32(std::sqrt(du * du + dv * dv));
}

} // namespace measurement
