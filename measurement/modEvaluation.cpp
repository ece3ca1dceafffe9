#include "measurement/modEvaluation.h"

#include "common/app_context.h"
#include "common/clsString.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "common/runtime_errors.h"
#include "measurement/exact_circles.h"
#include "measurement/float32.h"
#include "measurement/modGeometry.h"
#include "measurement/plane_centre.h"
#include "measurement/point_text.h"
#include "platform/widgets/busy_scope.h"
#include "platform/widgets/grid_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace measurement {

namespace {

const char* const NotComputed = NotShownText;
// GetApplicationText: the points lie on one line, no circle goes through them.
constexpr int16_t NoCircleText = 213;
// A result beyond the 32-bit range; a cell, a coordinate beyond it.
constexpr int16_t TooLargeResultText = 218;
constexpr int16_t TooLargeCellText = 219;
constexpr int16_t TooLargeCoordinateText = 220;
// GetGraphicText: the values are too large to be shown (the drawing's overflow).
constexpr int16_t TooWideText = 990;

std::string notANumber(int row, int col, const std::string& text)
{
    return common::RuntimeErrorText(common::errTypeMismatch,
                                    common::FillInText(common::GetApplicationText(214),
                                                       {std::to_string(row), std::to_string(col), text}));
}

// Worded as a cell that holds no number, so the user finds an empty one (a
// row just added, a value deleted) the same way.
std::string emptyCell(int row, int col)
{
    const std::string cell = "Zeile " + std::to_string(row) + ", Spalte " + std::to_string(col);
    return common::RuntimeErrorText(common::errTypeMismatch, cell + " ist leer, das ist keine Zahl.");
}

// A number beyond the 32-bit range is named as such: calling it no number
// would send the user looking for a typing slip.
std::string tooLarge(int row, int col, const std::string& text)
{
    return common::RuntimeErrorText(common::errOverflow,
                                    common::FillInText(common::GetApplicationText(TooLargeCellText),
                                                       {std::to_string(row), std::to_string(col), text}));
}

std::optional<float> cellNumber(const platform::GridModel& table, int row, int col, std::string& error)
{
    const std::string& text = table.TextMatrix(row, col);
    const char decimal = AppContext().decimalChar();
    std::optional<float> value = PointCoordinate(text, decimal);
    if (value)
        return value;
    if (text.empty())
        error = emptyCell(row, col);
    else if (numtext::ToNumber(text, decimal))
        error = tooLarge(row, col, text);
    else
        error = notANumber(row, col, text);
    return value;
}

std::optional<PlaneColumns> planeColumns(const platform::GridModel& table, const std::string& plane,
                                         std::string& error)
{
    std::optional<PlaneColumns> cols = ColumnsOfPlane(plane);
    if (!cols) {
        error = "\"" + plane + "\" ist keine Ebene.";
    } else if (std::max(cols->u, cols->v) >= table.Cols()) {
        error = "Die Punkttabelle hat keine Spalte " + std::to_string(std::max(cols->u, cols->v)) + ".";
        cols.reset();
    } else if (table.Rows() < 2) {
        error = "Die Punkttabelle enth\xC3\xA4lt keinen Punkt.";
        cols.reset();
    }
    return cols;
}

// All points of the plane as (u, v), or nothing when a cell is no number.
std::optional<std::vector<PlanePoint>> readPlane(const platform::GridModel& table, const std::string& plane,
                                                 std::string& error)
{
    const std::optional<PlaneColumns> cols = planeColumns(table, plane, error);
    if (!cols)
        return std::nullopt;
    std::vector<PlanePoint> points;
    points.reserve(static_cast<std::size_t>(std::max(table.Rows() - 1, 0)));
    for (int row = 1; row < table.Rows(); ++row) {
        const std::optional<float> u = cellNumber(table, row, cols->u, error);
        if (!u)
            return std::nullopt;
        const std::optional<float> v = cellNumber(table, row, cols->v, error);
        if (!v)
            return std::nullopt;
        points.push_back({*u, *v});
    }
    return points;
}

// The points of the rows with a u value, or nothing when a cell is no number
// (rows without a u value are passed over: the diameter step refuses them).
std::optional<std::vector<PlanePoint>> centreRows(const platform::GridModel& table, const std::string& plane,
                                                  std::string& error)
{
    const std::optional<PlaneColumns> cols = planeColumns(table, plane, error);
    if (!cols)
        return std::nullopt;
    std::vector<PlanePoint> points;
    for (int row = 1; row < table.Rows(); ++row) {
        if (table.TextMatrix(row, cols->u).empty())
            continue;
        const std::optional<float> u = cellNumber(table, row, cols->u, error);
        const std::optional<float> v = u ? cellNumber(table, row, cols->v, error) : std::nullopt;
        if (!v)
            return std::nullopt;
        points.push_back({*u, *v});
    }
    return points;
}

bool storeCircle(const CircleFit& fit, float& Diameter, float& CentreU, float& CentreV, std::string& error)
{
    if (!fit.ok) {
        error = fit.error;
        return false;
    }
    Diameter = Float32(fit.diameter);
    CentreU = Float32(fit.centreU);
    CentreV = Float32(fit.centreV);
    return true;
}

void showSettings(const MeasurementSettings& s, ResultView& view)
{
    view.SetText("txtNomDiam", numtext::FloatText(s.NomDiam));
    view.SetText("txtOT", numtext::FloatText(s.UpperTol));
    view.SetText("txtUT", numtext::FloatText(s.LowerTol));
}

struct ShownResult {
    const char* label;
    float value;
};

// The result labels and what they show; the largest and smallest diameters
// are twice the radii in 32 bits, so they can overflow where the radii do not.
std::array<ShownResult, 10> shownResults(const CircleResults& r)
{
    return {{{"lblActDiam", r.ActDiam},
             {"lblMaxDiam", 2 * r.MaxRadius},
             {"lblMinDiam", 2 * r.MinRadius},
             {"lblRound", r.Roundness},
             {"lblEnvelopingDiam", r.EnvelopingDiam},
             {"lblEnvelopingX", r.EnvelopingX},
             {"lblEnvelopingY", r.EnvelopingY},
             {"lblFittingInDiam", r.FittingInDiam},
             {"lblFittingInX", r.FittingInX},
             {"lblFittingInY", r.FittingInY}}};
}

} // namespace

void ResultView::ShowTooWide() { ShowFailure(common::GetGraphicText(TooWideText)); }

void ShowResults(const CircleResults& r, ResultView& view)
{
    for (const ShownResult& shown : shownResults(r))
        view.SetText(shown.label, ResultText(shown.value));
}

bool ResultOverflowed(const CircleResults& r)
{
    const std::array<ShownResult, 10> shown = shownResults(r);
    return std::any_of(shown.begin(), shown.end(), [](const ShownResult& s) { return std::isinf(s.value); }) ||
           std::isinf(r.MeanRadius) || std::isinf(r.CentreU) || std::isinf(r.CentreV);
}

namespace {

bool actualDiameterOf(const std::vector<PlanePoint>& points, PlaneCentre centre, float& ActDiam, float& MeanRadius,
                      float& MaxRadius, float& MinRadius, std::string& error)
{
    const float none = std::numeric_limits<float>::quiet_NaN();
    float act = 0, mean = 0, maxR = none, minR = none;
    if (points.size() == 3) {
        // Three points lie on their circle exactly: the diameter is that
        // circle's, and there is no largest or smallest radius to show.
        PointList list;
        for (const PlanePoint& p : points)
            list.push_back({static_cast<float>(p.u), static_cast<float>(p.v)});
        float cu = 0, cv = 0;
        CircleBy3Points(list, cu, cv, act);
        if (!(act > 0)) {
            error = common::GetApplicationText(NoCircleText);
            return false;
        }
        mean = act / 2;
    } else {
        double sum = 0;
        bool first = true;
        for (const PlanePoint& p : points) {
            const float r = RadiusAbout(p.u, p.v, centre);
            sum += r;
            if (first) {
                maxR = minR = r;
                first = false;
            }
            if (maxR < r)
                maxR = r;
            if (minR > r)
                minR = r;
        }
        mean = Float32(sum / static_cast<double>(points.size()));
        act = mean + mean;
    }
    // Rounded to what the labels show, so the nominal diameter taken from it
    // is the value the user sees. A diameter beyond the 32-bit range stays
    // infinite: the format would show it as some finite number.
    if (std::isfinite(act)) {
        const std::string shown = numtext::Format(act, AppContext().NumberFormat);
        const std::optional<double> rounded = numtext::ToNumber(shown);
        if (!rounded) {
            error = "Das Zahlenformat \"" + AppContext().NumberFormat + "\" ergibt \"" + shown + "\", das ist keine Zahl.";
            return false;
        }
        act = Float32(*rounded);
    }
    ActDiam = act;
    MeanRadius = mean;
    MaxRadius = maxR;
    MinRadius = minR;
    return true;
}

} // namespace

std::string ResultText(float value)
{
    if (!IsComputed(value))
        return NotComputed;
    std::string text = numtext::Format(value, AppContext().NumberFormat);
    // Characters, not bytes: a format's quoted text may hold "µ" or "Ø".
    return common::CharacterCount(text) > ResultPlaceChars ? NotComputed : text;
}

bool TooWideToShow(float value)
{
    return IsComputed(value) &&
           common::CharacterCount(numtext::Format(value, AppContext().NumberFormat)) > ResultPlaceChars;
}

bool ResultTooWide(const CircleResults& r)
{
    const std::array<ShownResult, 10> shown = shownResults(r);
    return std::any_of(shown.begin(), shown.end(), [](const ShownResult& s) { return TooWideToShow(s.value); });
}

bool GetActualCrossValue(const platform::GridModel& table, float& CentreU, float& CentreV, const std::string& Plane,
                         std::string& error)
{
    const std::optional<std::vector<PlanePoint>> points = centreRows(table, Plane, error);
    if (!points)
        return false;
    const std::optional<PlaneCentre> centre = CircleCentre(*points);
    if (!centre) {
        error = common::GetApplicationText(NoCircleText);
        return false;
    }
    CentreU = centre->u;
    CentreV = centre->v;
    return true;
}

bool GetActualDiameter(const std::vector<PlanePoint>& points, float& ActDiam, float& MeanRadius, float& MaxRadius,
                       float& MinRadius, std::string& error)
{
    if (!WithinEvaluationRange(points)) {
        error = common::GetApplicationText(TooLargeCoordinateText);
        return false;
    }
    const std::optional<PlaneCentre> centre = CircleCentre(points);
    if (!centre) {
        error = common::GetApplicationText(NoCircleText);
        return false;
    }
    return actualDiameterOf(points, *centre, ActDiam, MeanRadius, MaxRadius, MinRadius, error);
}

bool GetActualDiameter(const platform::GridModel& table, float& ActDiam, float& MeanRadius, float& MaxRadius,
                       float& MinRadius, const std::string& Plane, std::string& error)
{
    const std::optional<std::vector<PlanePoint>> points = readPlane(table, Plane, error);
    return points && GetActualDiameter(*points, ActDiam, MeanRadius, MaxRadius, MinRadius, error);
}

bool GetEnvelopingCircle(const platform::GridModel& table, float& Diameter, float& CentreU, float& CentreV,
                         const std::string& Plane, std::string& error)
{
    const std::optional<std::vector<PlanePoint>> points = readPlane(table, Plane, error);
    return points && storeCircle(EnclosingCircle(*points), Diameter, CentreU, CentreV, error);
}

bool GetFittingInCircle(const platform::GridModel& table, float& Diameter, float& CentreU, float& CentreV,
                        const std::string& Plane, std::string& error)
{
    const std::optional<std::vector<PlanePoint>> points = readPlane(table, Plane, error);
    return points && storeCircle(InscribedCircle(*points), Diameter, CentreU, CentreV, error);
}

void CalculateResults(MeasurementContext& m, ResultView& view)
{
    const platform::GridModel& table = m.PointTable;
    MeasurementSettings& s = m.Settings;
    CircleResults& r = m.Results;
    // Results of another point set go before anything else is decided.
    if (PointsChanged(m))
        ShowResults(r, view);
    const int rows = table.Rows();
    if (rows <= 3) {
        view.ShowMessage(201);
        return;
    }
    if (!ColumnsOfPlane(s.Plane)) {
        view.ShowMessage(200);
        return;
    }
    // Nothing of an earlier evaluation may stay on show as a result of this one.
    r.Reset();
    ShowResults(r, view);
    TakeResultsForCurrentPoints(m);

    // The points are read once for all steps (nothing re-enters the
    // evaluation, so the table cannot change meanwhile). When a cell is no
    // number, the centre step runs on the table itself: it reports a wrong
    // cell in the error dialog and passes empty u cells, which the diameter
    // step then names, so the user always learns which cell stops it.
    std::string error;
    const std::optional<std::vector<PlanePoint>> points = readPlane(table, s.Plane, error);
    const std::optional<PlaneCentre> centre = points ? CircleCentre(*points) : std::nullopt;
    if (!points) {
        std::string centreError;
        if (!centreRows(table, s.Plane, centreError))
            view.ReportError("frmApplication", "GetActualCrossValue", centreError);
        else
            view.ReportError("frmApplication", "GetActualDiameter", error);
        view.ShowMessage(212);
    } else if (!centre) {
        // Points on one line have no circle: refused, nothing computed.
        view.ShowMessage(NoCircleText);
    } else if (!actualDiameterOf(*points, *centre, r.ActDiam, r.MeanRadius, r.MaxRadius, r.MinRadius, error)) {
        view.ShowMessage(212);
    } else {
        r.CentreU = centre->u;
        r.CentreV = centre->v;
        if (rows > 4) {
            bool fitted = false;
            {
                const platform::BusyScope busy(view);
                fitted = storeCircle(InscribedCircle(*points), r.FittingInDiam, r.FittingInX, r.FittingInY, error);
            }
            if (!fitted)
                view.ShowFailure(error);
            if (!storeCircle(EnclosingCircle(*points), r.EnvelopingDiam, r.EnvelopingX, r.EnvelopingY, error))
                view.ShowFailure(error);
        }
        // A diameter too large to show gives no nominal diameter.
        if (s.NomDiam == 0 && IsComputed(r.ActDiam))
            s.NomDiam = r.ActDiam;
        showSettings(s, view);
        r.Roundness = r.MaxRadius - r.MinRadius;
        ShowResults(r, view);
        if (ResultOverflowed(r))
            view.ShowMessage(TooLargeResultText);
        if (ResultTooWide(r))
            view.ShowTooWide();
        // The graphic is drawn about the actual circle (its window and report
        // show nothing without one), so without it there is no graphic to
        // show; nor with one too large to show, whose graphic could only
        // repeat the overflow message.
        if (IsComputed(r.ActDiam) && !TooWideToShow(r.ActDiam))
            view.ShowGraphic();
    }
    if (rows == 4)
        view.DisableCircleControls();
}

void InitGlobalVariable(MeasurementContext& m, ResultView& view, bool Reset)
{
    MeasurementSettings& s = m.Settings;
    if (Reset) {
        s.NomDiam = s.UpperTol = s.LowerTol = 0;
        s.Magnification = 1;
        s.Scale = 1.0f;
        m.Results.Reset();
    }
    showSettings(s, view);
    view.SetText("txtMagnification", std::to_string(s.Magnification));
    if (s.Magnification == 0)
        s.Magnification = 1;
    ShowResults(m.Results, view);
}

void mnuPlaneItem_Click(MeasurementContext& m, ResultView& view, int Index)
{
    static const char* const planes[] = {"XY", "YZ", "ZX"};
    // The plane is saved with the measurement: another one needs saving.
    if (Index >= 0 && Index <= 2 && m.Settings.Plane != planes[Index]) {
        m.Settings.Plane = planes[Index];
        m.Document.Modified = true;
    }
    view.SetText("lblEbene", m.Settings.Plane + view.ApplicationText(3));
}

} // namespace measurement
