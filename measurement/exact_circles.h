#pragma once
#include "measurement/delaunay.h"

#include <string>
#include <vector>

namespace measurement {

struct CircleFit {
    bool ok = false;
    double centreU = 0;
    double centreV = 0;
    double diameter = 0;
    std::string error; // why there is no circle, when !ok
};

// Both fail with a message when the points hold fewer than three distinct
// points or all of them lie on one line; repeated points count once; or when
// a coordinate is beyond the 32-bit range.

// Smallest circle that holds every point (two or three points on it):
// Welzl's algorithm in its iterative form over a fixed-seed shuffle.
CircleFit EnclosingCircle(const std::vector<PlanePoint>& points);

// Largest circle through three of the points with no point strictly inside
// it and its centre inside the convex hull of the points: the largest empty
// Delaunay circumcircle whose centre lies in the hull.
CircleFit InscribedCircle(const std::vector<PlanePoint>& points);

} // namespace measurement
