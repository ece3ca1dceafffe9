#include "report/modValueTable.h"

#include "common/app_context.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "measurement/modEvaluation.h"
#include "measurement/modGeometry.h"
#include "measurement/plane_centre.h"
#include "platform/units.h"
#include "report/modTemplateElements.h"

#include <cmath>
#include <optional>

namespace report {

namespace {

using platform::units::kTwipsPerPixel;

// Heading of the three columns. Cartesian unless only the polar option is
// on: a report with neither option would otherwise print 0 for every point.
std::vector<std::string> Heading(const std::string& plane, const ProgramSettings& settings)
{
    if (settings.PrintValuePol && !settings.PrintValueCart)
        return {common::GetGraphicText(995), common::GetGraphicText(996), common::GetGraphicText(997)};
    const auto columns = measurement::ColumnsOfPlane(plane);
    static const char* const kAxis[] = {"", "X", "Y", "Z"};
    return {common::GetGraphicText(995), columns ? kAxis[columns->u] : "", columns ? kAxis[columns->v] : ""};
}

bool Coordinate(const platform::GridModel& points, int row, int col, float& value, std::string& error)
{
    const std::string& text = points.TextMatrix(row, col);
    const auto number = numtext::ToSingle(text);
    if (!number) {
        error = common::FillInText(common::GetGraphicText(998), {std::to_string(row), text});
        return false;
    }
    value = *number;
    return true;
}

// The points of the rows that hold a point, in row order; a row with both
// cells empty stays empty in the table and holds no point.
bool PlanePoints(const platform::GridModel& points, const measurement::PlaneColumns& columns,
                 std::vector<measurement::PlanePoint>& plane, std::vector<int>& rows, std::string& error)
{
    for (int r = 1; r < points.Rows(); ++r) {
        if (points.TextMatrix(r, columns.u).empty() && points.TextMatrix(r, columns.v).empty())
            continue;
        float x = 0, y = 0;
        if (!Coordinate(points, r, columns.u, x, error) || !Coordinate(points, r, columns.v, y, error))
            return false;
        plane.push_back({x, y});
        rows.push_back(r);
    }
    return true;
}

// An angle as the table prints it, in [0, 360): one so close below 360 that
// the number format rounds it up to 360 is the direction of 0 and prints so.
std::string AngleText(float angle, const std::string& pattern)
{
    if (!std::isfinite(angle) || measurement::TooWideToShow(angle))
        return measurement::ResultText(angle);
    const std::string text = numtext::Format(angle, pattern);
    const std::optional<float> shown = numtext::ToSingle(text);
    return shown && *shown >= 360.0f ? numtext::Format(0.0f, pattern) : text;
}

} // namespace

const templates::TableElement* FindTable(const templates::TemplateDocument& doc)
{
    auto it = doc.vsfTableDetail.begin();
    return it == doc.vsfTableDetail.end() ? nullptr : &it->second;
}

std::int32_t TableRowHeight(const templates::FontStyle& font)
{
    // Line height about 1.15 of the em size; 20 twips a point.
    return RoundHalfEven(font.FontSize * 20.0 * 1.15) + 4 * kTwipsPerPixel;
}

bool PageTable(std::int32_t heightTwips, std::int32_t rowHeightTwips, int rows, int fixedRows, TablePaging& paging,
               std::string& error)
{
    const bool heading = fixedRows > 0 && rows > 0;
    const int R = rowHeightTwips > 0 ? heightTwips / rowHeightTwips : 0;
    const int d = R - (heading ? 1 : 0);
    if (d < 1) {
        error = common::GetGraphicText(999);
        return false;
    }
    const int first = heading ? 1 : 0;
    const int dataRows = rows - first;
    const int pages = std::max(1, (dataRows + d - 1) / d);
    paging = {R, d, {}};
    for (int p = 0; p < pages; ++p)
        paging.Pages.push_back({heading, first + p * d, std::min(first + (p + 1) * d, rows) - 1});
    return true;
}

void PolarValue(float x, float y, float& radius, float& angle)
{
    radius = std::sqrt(x * x + y * y);
    measurement::GetAngle(x, y, angle);
}

bool FillTableDetail(const templates::TableElement& table, const measurement::MeasurementContext& m,
                     const ProgramSettings& settings, platform::GridModel& cells, std::string& error,
                     bool* narrowed)
{
    const platform::GridModel& points = m.PointTable;
    const auto columns = measurement::ColumnsOfPlane(m.Settings.Plane);
    const std::string& pattern = AppContext().NumberFormat;
    platform::GridModel filled(std::max(points.Rows(), 1), 3);
    filled.SetFixedRows(std::min<int>(table.FixedRows, 1));
    const std::vector<std::string> heading = Heading(m.Settings.Plane, settings);
    const bool polar = settings.PrintValuePol && !settings.PrintValueCart;
    for (int c = 0; c < 3; ++c)
        filled.SetTextMatrix(0, c, heading[c]);
    std::vector<measurement::PlanePoint> plane;
    std::vector<int> rows;
    if (columns && !PlanePoints(points, *columns, plane, rows, error))
        return false;
    // Radius and angle about the centre the results are measured from; points
    // with no circle through them keep the plane origin.
    const measurement::PlaneCentre centre =
        polar ? measurement::CircleCentre(plane).value_or(measurement::PlaneCentre{}) : measurement::PlaneCentre{};
    for (int r = 1; r < points.Rows(); ++r)
        filled.SetTextMatrix(r, 0, points.TextMatrix(r, 0));
    std::size_t next = 0;
    for (int r = 1; r < points.Rows(); ++r) {
        float values[2] = {0, 0};
        if (columns) {
            if (next == rows.size() || rows[next] != r)
                continue; // an empty row of the point table stays empty
            const measurement::PlanePoint& p = plane[next++];
            if (!polar) {
                values[0] = static_cast<float>(p.u);
                values[1] = static_cast<float>(p.v);
            } else {
                // The radius as the evaluation takes it, so a point on the largest radius lists it.
                values[0] = measurement::RadiusAbout(p.u, p.v, centre);
                measurement::GetAngle(measurement::Float32(p.u - centre.u), measurement::Float32(p.v - centre.v),
                                      values[1]);
            }
        }
        // A radius beyond the 32-bit range prints as not computed, as the
        // result labels show it, never as the number format's reading of it;
        // a value too wide for a result's place as "-----" too.
        if (narrowed && (measurement::TooWideToShow(values[0]) || measurement::TooWideToShow(values[1])))
            *narrowed = true;
        filled.SetTextMatrix(r, 1, measurement::ResultText(values[0]));
        filled.SetTextMatrix(r, 2, polar ? AngleText(values[1], pattern) : measurement::ResultText(values[1]));
    }
    cells = std::move(filled);
    return true;
}

std::vector<std::int32_t> TableColumnWidths(const templates::TableElement& table, int cols)
{
    std::vector<std::int32_t> widths(static_cast<std::size_t>(std::max(cols, 0)), 0);
    if (table.Tag == "FIX") {
        for (int c = 0; c < cols && c < table.Cols(); ++c)
            widths[c] = RoundHalfEven(TwipsToTenthMm(table.ColWidth[c]));
    } else if (table.Tag == "VAR" && cols > 0) {
        const float w = static_cast<float>(table.Width) / static_cast<float>(cols);
        for (auto& width : widths)
            width = RoundHalfEven(w / static_cast<float>(platform::units::kTwipsPerMm) * 10.0f - 0.5f);
    }
    return widths;
}

} // namespace report
