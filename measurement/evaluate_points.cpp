#include "measurement/evaluate_points.h"

#include "measurement/console_result_view.h"
#include "measurement/modEvaluation.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace measurement {

namespace {

std::string number(float value)
{
    if (!IsComputed(value))
        return "-----";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string field;
    while (in >> field)
        out.push_back(field);
    return out;
}

} // namespace

ToolRun EvaluatePoints(std::istream& input, const std::string& plane)
{
    ToolRun run;
    MeasurementContext m;
    m.Settings.Plane = plane;
    platform::GridModel& table = m.PointTable;
    std::string line;
    int lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        const std::vector<std::string> f = fields(line);
        if (f.empty())
            continue;
        if (f.size() != 2 && f.size() != 3) {
            run.messages = "line " + std::to_string(lineNumber) + ": expected \"u v\" or \"x y z\"\n";
            run.exitCode = 1;
            return run;
        }
        const int row = table.Rows();
        table.AddRow();
        if (f.size() == 2) {
            // Plane coordinates go to the plane's two columns.
            const PlaneColumns cols = ColumnsOfPlane(plane).value_or(PlaneColumns{1, 2});
            table.SetTextMatrix(row, cols.u, f[0]);
            table.SetTextMatrix(row, cols.v, f[1]);
        } else {
            for (std::size_t c = 0; c < f.size(); ++c)
                table.SetTextMatrix(row, static_cast<int>(c) + 1, f[c]);
        }
    }

    ConsoleResultView view;
    CalculateResults(m, view);
    run.messages = view.messages;
    run.exitCode = view.messages.empty() ? 0 : 1;
    if (!view.evaluated)
        return run;
    const CircleResults& r = m.Results;
    std::ostringstream out;
    out << "points " << table.Rows() - 1 << "\n"
        << "centroid " << number(r.CentreU) << " " << number(r.CentreV) << "\n"
        << "actual " << number(r.ActDiam) << "\n"
        << "largest " << number(2 * r.MaxRadius) << "\n"
        << "smallest " << number(2 * r.MinRadius) << "\n"
        << "roundness " << number(r.Roundness) << "\n"
        << "enveloping " << number(r.EnvelopingDiam) << " " << number(r.EnvelopingX) << " " << number(r.EnvelopingY)
        << "\n"
        << "fittingin " << number(r.FittingInDiam) << " " << number(r.FittingInX) << " " << number(r.FittingInY)
        << "\n";
    run.output = out.str();
    return run;
}

} // namespace measurement
