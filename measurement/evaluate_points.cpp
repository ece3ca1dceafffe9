#include "measurement/evaluate_points.h"

#include "measurement/console_result_view.h"
#include "measurement/modEvaluation.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string_view>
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

// The blank-separated fields of one line.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::size_t fields(std::string_view line, std::string_view (&out)[4])
{
    std::size_t n = 0, i = 0;
    while (n < 4) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size())
            break;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        out[n++] = line.substr(start, i - start);
    }
    return n;
}

} // namespace

ToolRun EvaluatePoints(std::istream& input, const std::string& plane)
{
    ToolRun run;
    MeasurementContext m;
    m.Settings.Plane = plane;
    platform::GridModel& table = m.PointTable;
    std::string text;
    {
        // In blocks: a character at a time is slow on a stream tied to C stdio.
        char block[1 << 16];
        while (input.read(block, sizeof block) || input.gcount() > 0)
            text.append(block, static_cast<std::size_t>(input.gcount()));
    }
    // Plane coordinates go to the plane's two columns.
    const PlaneColumns planeCols = ColumnsOfPlane(plane).value_or(PlaneColumns{1, 2});
    int lastCol = std::max(planeCols.u, planeCols.v);
    // Each non-blank line with the fields found on it, in order.
    const auto eachLine = [&text](auto&& take) {
        std::string_view rest = text;
        int lineNumber = 0;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            ++lineNumber;
            std::string_view f[4];
            if (const std::size_t n = fields(line, f); n > 0 && !take(lineNumber, f, n))
                return;
        }
    };
    // First the lines are checked and counted, then the table is sized once and filled.
    int points = 0;
    eachLine([&](int lineNumber, const std::string_view*, std::size_t n) {
        if (n != 2 && n != 3)
            run.messages = "line " + std::to_string(lineNumber) + ": expected \"u v\" or \"x y z\"\n";
        else if (points == std::numeric_limits<int>::max() - 1)
            run.messages = "line " + std::to_string(lineNumber) + ": more points than the table can take\n";
        lastCol = std::max(lastCol, static_cast<int>(n));
        ++points;
        return run.messages.empty();
    });
    if (!run.messages.empty()) {
        run.exitCode = 1;
        return run;
    }
    // The label column and the coordinate columns the input fills: the tool reads no vectors.
    table.SetCols(lastCol + 1);
    table.SetRows(points + 1);
    int row = 0;
    eachLine([&](int, const std::string_view* f, std::size_t n) {
        ++row;
        if (n == 2) {
            table.SetTextMatrix(row, planeCols.u, std::string(f[0]));
            table.SetTextMatrix(row, planeCols.v, std::string(f[1]));
        } else {
            for (std::size_t c = 0; c < n; ++c)
                table.SetTextMatrix(row, static_cast<int>(c) + 1, std::string(f[c]));
        }
        return true;
    });
    std::string().swap(text);

    ConsoleResultView view;
    CalculateResults(m, view);
    run.messages = view.messages;
    run.exitCode = view.messages.empty() ? 0 : 1;
    // Results were reached: the graphic was shown, or some of them are too
    // large to show (then there is no graphic, and they print as "-----"),
    // or too wide for the window's labels (the tool prints them whole).
    if (!view.evaluated && !ResultOverflowed(m.Results) && !ResultTooWide(m.Results))
        return run;
    const CircleResults& r = m.Results;
    std::ostringstream out;
    out << "points " << table.Rows() - 1 << "\n"
        << "centre " << number(r.CentreU) << " " << number(r.CentreV) << "\n"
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
