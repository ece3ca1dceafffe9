#include "measurement/plane_centre.h"

namespace measurement {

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

} // namespace measurement
