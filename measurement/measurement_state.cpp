/*
 * Holds the one measurement's state and ties its results to the points they came from. Reset marks
 * every result NaN; TakeResultsForCurrentPoints records the table revision and plane,
 * ResultsFitPoints compares them with the current ones, and PointsChanged drops stale results on
 * that basis. ColumnsOfPlane maps a plane name to the point table's coordinate columns.
 */
#include "measurement/measurement_state.h"

#include <cmath>
#include <limits>

namespace measurement {

void CircleResults::Reset()
{
    const float none = std::numeric_limits<float>::quiet_NaN();
    for (float* field : {&ActDiam, &MeanRadius, &MaxRadius, &MinRadius, &Roundness, &CentreU, &CentreV,
                         &EnvelopingDiam, &FittingInDiam, &EnvelopingX, &EnvelopingY, &FittingInX, &FittingInY})
        *field = none;
}

bool IsComputed(float value)
{
    // Rejects both NaN (not computed) and infinity (overflowed).
    return std::isfinite(value);
}

void GraphicTextList::Clear()
{
    // One default element stays in Texts while Count says none.
    Texts.assign(1, GraphicText{});
    Count = 0;
}

std::optional<PlaneColumns> ColumnsOfPlane(const std::string& plane)
{
    if (plane == "XY")
        return PlaneColumns{1, 2};
    if (plane == "YZ")
        return PlaneColumns{2, 3};
    if (plane == "ZX")
        return PlaneColumns{1, 3};
    return std::nullopt;
}

MeasurementContext& Measurement()
{
    static MeasurementContext context;
    return context;
}

void ClearGraphicTexts()
{
    Measurement().GraphicTexts.Clear();
}

bool ResultsFitPoints(const MeasurementContext& m)
{
    // With no evaluation yet, Evaluated is empty and the results never fit.
    return m.Evaluated && m.Evaluated->TableRevision == m.PointTable.Revision() &&
           m.Evaluated->Plane == m.Settings.Plane;
}

void TakeResultsForCurrentPoints(MeasurementContext& m)
{
    m.Evaluated = ResultsSource{m.PointTable.Revision(), m.Settings.Plane};
}

bool PointsChanged(MeasurementContext& m)
{
    if (ResultsFitPoints(m))
        return false;
    const CircleResults& r = m.Results;
    // Checked before Reset, so the result is true only if something was computed, e.g. all NaN
    // gives false.
    bool computed = false;
    for (float value : {r.ActDiam, r.MeanRadius, r.MaxRadius, r.MinRadius, r.Roundness, r.CentreU, r.CentreV,
                        r.EnvelopingDiam, r.FittingInDiam, r.EnvelopingX, r.EnvelopingY, r.FittingInX, r.FittingInY})
        computed = computed || IsComputed(value);
    m.Results.Reset();
    return computed;
}

} // namespace measurement
