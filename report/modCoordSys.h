#pragma once
// The view of the circle graphic: which two coordinates of each point are
// drawn, the half side of the square metafile, the plane offset, the view
// rectangle of the read-outs and the origin in page units. Reads the point
// table and plane of the context's measurement and the CoordSys options of
// its settings, and writes its graphic state.
#include "measurement/plane_centre.h"
#include "report/report_context.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class GridModel;
}

namespace report {

struct GraphicState;

// Element i holds (u, v) of point row i; element 0 stays (0, 0).
using PointArray = std::vector<std::array<float, 2>>;

// Largest and smallest u and v over all point rows of `m`, relative to the
// centre of the points' circle (the graphic draws the part about its centre).
// On a failure (a cell that is not a number, no point rows) reports the
// error; what was assigned stays.
void GetNomMinMax(const measurement::MeasurementContext& m, float& maxU, float& minU, float& maxV, float& minV);

// First output: whichever of a, b has the larger magnitude (b on a tie);
// second likewise from c, d.
void MaxAbsPair(float a, float b, float c, float d, float& ab, float& cd);

// Rows 1 .. Rows-1 of the grid into `points` (resized to n + 1). A plane other
// than "XY", "YZ", "ZX" leaves all points at (0, 0). On a failure shows the
// message and returns; rows read so far stay and n keeps its value.
void GetPointsFromGrid(const platform::GridModel& grid, const std::string& plane, PointArray& points, int32_t& n);

// Centre of points 1 .. n as the evaluation takes it (the least-squares
// circle's; the centroid of points with no circle).
measurement::PlaneCentre PointCentre(const PointArray& points, int32_t n);

// The whole view from the extremes of the points, then the read-outs.
void GetAutomaticDeviceCoordSysEMF(const ReportContext& context);
// Offset and view rectangle from the CoordSys options, origin from the half
// side; then the read-outs. Before any half side exists in the run, the half
// side is taken from the automatic system (the manual offset stays).
void SetManualDeviceCoordSysEMF(const ReportContext& context);
// The system the settings choose: manual (CoordSys "Manual") or automatic.
void DefineDeviceCoordSysEMF(const ReportContext& context);
// Origin := 10 × ViewHalfSide on both axes (the centre of the square).
void SetEMFOrigin(GraphicState& graphic);

} // namespace report
