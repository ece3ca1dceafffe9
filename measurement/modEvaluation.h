#pragma once
#include "measurement/delaunay.h"
#include "measurement/measurement_state.h"
#include "measurement/result_view.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class GridModel;
}

namespace measurement {

// The evaluation of the points of one plane of the point table. Each step
// reads the table itself; a cell that is not a number makes it fail with a
// description in `error`. Outputs are written only on success.

// Centre of the circle of the rows whose u cell is not empty (CircleCentre:
// the circle through three points, the least-squares circle of more). Fails
// with the language's message when the points lie on one line.
bool GetActualCrossValue(const platform::GridModel& table, float& CentreU, float& CentreV,
                         const std::string& Plane, std::string& error);
// Mean, largest and smallest distance of the points from that centre;
// ActDiam twice the mean, rounded to the displayed precision. Three points
// give the diameter of the circle through them instead; their largest and
// smallest radius are not computed. Points on one line fail.
bool GetActualDiameter(const platform::GridModel& table, float& ActDiam, float& MeanRadius, float& MaxRadius,
                       float& MinRadius, const std::string& Plane, std::string& error);
// The same for points already taken from the plane.
bool GetActualDiameter(const std::vector<PlanePoint>& points, float& ActDiam, float& MeanRadius, float& MaxRadius,
                       float& MinRadius, std::string& error);
// Smallest circle holding all points of the plane.
bool GetEnvelopingCircle(const platform::GridModel& table, float& Diameter, float& CentreU, float& CentreV,
                         const std::string& Plane, std::string& error);
// Largest empty circle through three points with its centre inside the points.
bool GetFittingInCircle(const platform::GridModel& table, float& Diameter, float& CentreU, float& CentreV,
                        const std::string& Plane, std::string& error);

// The main window's evaluation: checks, the steps above into m.Results,
// NomDiam when it is 0, the boxes and labels, the graphic (when there is an
// actual diameter to draw it about, narrow enough to show); messages 200, 201, 212 and 213 (points
// on one line, refused), 218 (a result beyond the 32-bit range, shown as
// "-----"), graphic text 990 (a result too wide for its label, shown as
// "-----") and failures go to the view.
void CalculateResults(MeasurementContext& m, ResultView& view);

// Resets the settings when Reset is true (and the results: nothing of a
// previous measurement stays on show), then shows settings and results.
void InitGlobalVariable(MeasurementContext& m, ResultView& view, bool Reset);

// Plane menu: 0 "XY", 1 "YZ", 2 "ZX"; another plane than the one set marks
// the measurement modified. The plane label is rewritten always.
void mnuPlaneItem_Click(MeasurementContext& m, ResultView& view, int Index);

// What a place shows for a value it cannot show: not computed, beyond the
// 32-bit range, or wider than the place.
inline constexpr char NotShownText[] = "-----";

// The most characters a result's place shows whole: the seven digits a
// 32-bit value holds before the point, its sign and three decimals
// ("-1234567.891"). The result labels are at least this wide; a longer text
// would show as some of its digits only.
constexpr std::size_t ResultPlaceChars = 12;
// A result as a label shows it: NumberFormat, or "-----" when not computed
// or when that text is wider than ResultPlaceChars.
std::string ResultText(float value);
// A computed value whose formatted text is wider than its place: it shows
// as "-----", and whoever shows it says why (graphic text 990, the overflow
// message of the drawing).
bool TooWideToShow(float value);
// A result label shows a value too wide for it.
bool ResultTooWide(const CircleResults& r);
// The ten result labels of the main window show the results.
void ShowResults(const CircleResults& r, ResultView& view);
// A result (or a diameter a label shows) went beyond the 32-bit range: it
// shows as "-----", and the evaluation says why (message 218).
bool ResultOverflowed(const CircleResults& r);

} // namespace measurement
