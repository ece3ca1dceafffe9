#pragma once
// The part's centre and the radii measured from it. Measuring machines export
// machine coordinates, so the plane origin is rarely the part's centre: every
// radius of a measurement (and its graphic) is taken from the centroid.
#include "measurement/delaunay.h"
#include "measurement/float32.h"

#include <cmath>
#include <vector>

namespace measurement {

struct PlaneCentre {
    float u = 0;
    float v = 0;
};

// The mean of the points, summed in double: a float sum of thousands of
// coordinates far from the origin would swallow the deviations being measured.
PlaneCentre Centroid(const std::vector<PlanePoint>& points);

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
