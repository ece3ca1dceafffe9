/*
 * Computes the circle graphic's view and writes it into the graphic state. GetNomMinMax reads the
 * point rows through CellValue, measures them about PointCentre and keeps their extremes.
 * ComputeAutomaticView turns those extremes into an offset and a half side, and FinishView derives
 * the view rectangle, the origin and the read-outs from them. Failures travel as thrown
 * GraphicFailure values from Single and CellValue and are caught at each public entry, which
 * reports them and leaves the state as far as it was written.
 */
#include "report/modCoordSys.h"

#include "common/number_text.h"
#include "measurement/float32.h"
#include "measurement/measurement_state.h"
#include "platform/widgets/grid_model.h"
#include "report/graphic_failure.h"
#include "report/graphic_settings.h"
#include "report/graphic_view.h"
#include "report/modGraphicState.h"
#include "common/runtime_errors.h"
#include "report/program_settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace report {
namespace {

// A value stored in a Single: too large a value is an overflow, as it was
// when the graphic computed in 32-bit floats throughout.
float Single(double value)
{
    // The double is narrowed to 32 bits; a result that is no longer finite is thrown as the
    // overflow failure instead of being stored.
    const float f = measurement::Float32(value);
    if (!std::isfinite(f))
        throw GraphicFailure{GraphicFailure::Overflow, common::RuntimeErrorText(common::errOverflow)};
    return f;
}

float CellValue(const platform::GridModel& grid, int32_t row, int column)
{
    // An out-of-range row or column throws the subscript failure; GetNomMinMax relies on this to
    // report an empty point table.
    if (row < 0 || row >= grid.Rows() || column < 0 || column >= grid.Cols())
        throw GraphicFailure{common::errSubscript, common::RuntimeErrorText(common::errSubscript)};
    const std::string& text = grid.TextMatrix(row, column);
    // Read as the evaluation reads it, so radii computed here equal its radii.
    if (const auto value = numtext::ToSingle(text))
        return *value;
    // A text that reads as a number but not as a Single, such as "1e40", counts as an overflow;
    // any other unreadable text is a type mismatch.
    if (numtext::ToNumber(text))
        throw GraphicFailure{GraphicFailure::Overflow, common::RuntimeErrorText(common::errOverflow)};
    throw GraphicFailure{GraphicFailure::TypeMismatch, common::RuntimeErrorText(common::errTypeMismatch)};
}

// Column 0 (the row labels) for anything but the three planes.
measurement::PlaneColumns Columns(const std::string& plane)
{
    return measurement::ColumnsOfPlane(plane).value_or(measurement::PlaneColumns{0, 0});
}

struct AutomaticView {
    float centreX = 0;
    float centreY = 0;
    float halfSide = 0;
};

// Steps 1 to 5 of the automatic system: offset and half side from the extremes.
AutomaticView ComputeAutomaticView(const ReportContext& context)
{
    float maxU = 0, minU = 0, maxV = 0, minV = 0;
    GetNomMinMax(context.Measurement, maxU, minU, maxV, minV);
    AutomaticView view;
    // With TransValue the offset is the middle of each axis's extremes: minU -3 and maxU 7 give
    // centreX 2. Without it the offset stays 0.
    if (context.Settings.TransValue) {
        view.centreX = Single((double(minU) + maxU) / 2);
        view.centreY = Single((double(minV) + maxV) / 2);
    }
    float eu = 0, ev = 0;
    MaxAbsPair(maxU, minU, maxV, minV, eu, ev);
    // r is the larger extreme's magnitude less the offset on that axis; on a tie the v axis is
    // used. Example: eu 7, ev -4, centreX 2 gives r 5.
    const float r = std::fabs(ev) < std::fabs(eu) ? std::fabs(eu) - std::fabs(view.centreX)
                                                  : std::fabs(ev) - std::fabs(view.centreY);
    // Small views get a fixed 20 mm margin and larger ones a shrinking factor: r 5 gives 25, r 200
    // gives 300 and r 2000 gives 2200. The bands do not join smoothly: r 99 gives 119, while r 100
    // gives 150.
    if (r < 100.0f)
        view.halfSide = Single(double(r) + 20);
    else if (r < 500.0f)
        view.halfSide = Single(r * 1.5);
    else if (r < 1000.0f)
        view.halfSide = Single(r * 1.25);
    else
        view.halfSide = Single(r * 1.1);
    return view;
}

void WriteReadOuts(const GraphicState& g)
{
    GraphicView* view = CurrentGraphicView();
    // Without an installed view the read-outs are not written, and nothing else depends on them.
    if (!view)
        return;
    auto pair = [](float a, const char* separator, float b) {
        return numtext::FloatText(a) + separator + numtext::FloatText(b);
    };
    view->SetReadOuts(pair(g.ViewScaleLeft, " / ", g.ViewScaleTop), pair(g.ViewScaleWidth, " x ", g.ViewScaleHeight),
                      pair(g.ViewCentreX, " / ", g.ViewCentreY));
}

// The view rectangle (y grows upwards, so its height is negative), the
// origin from the half side, then the read-outs.
void FinishView(GraphicState& g, float leftTop, float widthHeight)
{
    // With half side 25: left -25, top 25, width 50, height -50.
    g.ViewScaleLeft = -leftTop;
    g.ViewScaleTop = leftTop;
    g.ViewScaleWidth = widthHeight;
    g.ViewScaleHeight = -widthHeight;
    // The origin is derived from ViewHalfSide, so that field must already be set when this runs.
    SetEMFOrigin(g);
    WriteReadOuts(g);
}

} // namespace

void GetNomMinMax(const measurement::MeasurementContext& m, float& maxU, float& minU, float& maxV, float& minV)
{
    try {
        const auto cols = Columns(m.Settings.Plane);
        const platform::GridModel& grid = m.PointTable;
        const int32_t last = grid.Rows() - 1;
        // A table holding only its label row gives last 0; reading row 1 then throws the subscript
        // failure, which is reported below with the outputs left untouched.
        if (last < 1)
            CellValue(grid, 1, cols.u); // no point row: subscript out of range
        // Element 0 is never filled, so row numbers index the array directly.
        PointArray points(static_cast<size_t>(last) + 1, {0.0f, 0.0f});
        for (int32_t row = 1; row <= last; ++row)
            points[static_cast<size_t>(row)] = {CellValue(grid, row, cols.u), CellValue(grid, row, cols.v)};
        const measurement::PlaneCentre c = PointCentre(points, last);
        for (int32_t row = 1; row <= last; ++row) {
            const float u = Single(double(points[static_cast<size_t>(row)][0]) - c.u);
            const float v = Single(double(points[static_cast<size_t>(row)][1]) - c.v);
            // The first row seeds all four extremes, so the comparisons that follow start from a
            // real point and not from the callers' zeros.
            if (row == 1) {
                maxU = minU = u;
                maxV = minV = v;
            }
            if (u > maxU)
                maxU = u;
            if (u < minU)
                minU = u;
            if (v > maxV)
                maxV = v;
            if (v < minV)
                minV = v;
        }
    } catch (const GraphicFailure& f) {
        // The error is reported but not passed on: ComputeAutomaticView goes on with zero
        // extremes, giving r 0 and a half side of 20.
        ReportGraphicError("GetNomMinMax", f);
    }
}

measurement::PlaneCentre PointCentre(const PointArray& points, int32_t n)
{
    std::vector<measurement::PlanePoint> plane;
    plane.reserve(static_cast<size_t>(std::max(n, 0)));
    // The loop stops at n or at the array's end, whichever comes first, so a too-large n cannot
    // read past the points.
    for (int32_t i = 1; i <= n && static_cast<size_t>(i) < points.size(); ++i)
        plane.push_back({points[static_cast<size_t>(i)][0], points[static_cast<size_t>(i)][1]});
    return measurement::DrawingCentre(plane);
}

void MaxAbsPair(float a, float b, float c, float d, float& ab, float& cd)
{
    // The signed value is kept, not its magnitude: a -5 and b 3 give -5.
    ab = std::fabs(a) > std::fabs(b) ? a : b;
    cd = std::fabs(c) > std::fabs(d) ? c : d;
}

void GetPointsFromGrid(const platform::GridModel& grid, const std::string& plane, PointArray& points, int32_t& n)
{
    const int32_t rows = grid.Rows() - 1;
    // An empty grid gives rows -1; the clamp still leaves element 0, so the array is never empty.
    points.assign(static_cast<size_t>(std::max(rows, 0)) + 1, {0.0f, 0.0f});
    try {
        if (const auto cols = measurement::ColumnsOfPlane(plane)) {
            for (int32_t row = 1; row <= rows; ++row) {
                points[static_cast<size_t>(row)][0] = CellValue(grid, row, cols->u);
                points[static_cast<size_t>(row)][1] = CellValue(grid, row, cols->v);
            }
        }
        // n is written only after every row has been read, so a failure leaves the caller's count
        // unchanged.
        n = rows;
    } catch (const GraphicFailure& f) {
        ShowGraphicFailure(f);
    }
}

void GetAutomaticDeviceCoordSysEMF(const ReportContext& context)
{
    GraphicState& g = context.Graphic;
    try {
        const AutomaticView view = ComputeAutomaticView(context);
        g.ViewCentreX = view.centreX;
        g.ViewCentreY = view.centreY;
        g.ViewHalfSide = view.halfSide;
        // The width is twice the half side and passes through Single, so a half side near the
        // float limit throws the overflow failure here.
        FinishView(g, g.ViewHalfSide, Single(2.0 * g.ViewHalfSide));
    } catch (const GraphicFailure& f) {
        ReportGraphicError("GetAutomaticDeviceCoordSysEMF", f);
    }
}

void SetManualDeviceCoordSysEMF(const ReportContext& context)
{
    GraphicState& g = context.Graphic;
    const ProgramSettings& o = context.Settings;
    try {
        // A stored "Manual" at start has no half side yet: the square gets the
        // automatic size, never a degenerate one with its origin in a corner.
        if (g.ViewHalfSide == 0.0f)
            g.ViewHalfSide = ComputeAutomaticView(context).halfSide;
        // In the manual system the offset and the view rectangle come straight from the options;
        // only the origin depends on the half side.
        g.ViewCentreX = o.DiffX;
        g.ViewCentreY = o.DiffY;
        FinishView(g, o.LeftTop, o.WidthHeight);
    } catch (const GraphicFailure& f) {
        ReportGraphicError("SetManualDeviceCoordSysEMF", f);
    }
}

void DefineDeviceCoordSysEMF(const ReportContext& context)
{
    if (context.Settings.Manual)
        SetManualDeviceCoordSysEMF(context);
    else
        GetAutomaticDeviceCoordSysEMF(context);
}

void SetEMFOrigin(GraphicState& g)
{
    // Half side 25 puts the origin at 250 on both axes.
    g.GraphicOriginX = g.GraphicOriginY = Single(10.0 * g.ViewHalfSide);
}

} // namespace report
