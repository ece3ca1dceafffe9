// What reading a file of nothing but line ends costs each reader: the time
// and the largest heap it held over the file's size (peak_per_file_byte).
// 16 MB of CR and 8 M CR LF pairs against their peer, a 16 MB file of one
// line; the measurement and global data files are refused at line 1, the
// imports find no point. Then files that look like points but hold none (a
// VDA-FS file whose sets are empty lines, lines of X alone, a measurement
// file announcing millions of points over empty lines), one line of nothing
// but separators as large as a file may be, what a real import of a million
// points holds per point, and one point whose X is "7." and millions of
// zeros against its peer of the same size, a point and a long comment. Run through scripts/bench.sh (Release
// build).
#include "heap_counter.h"

#include "common/app_context.h"
#include "measurement/modGlobalDataFile.h"
#include "measurement/modImport.h"
#include "measurement/modOvalixFile.h"
#include "measurement/point_text.h"
#include "measurement/value_lines.h"
#include "platform/widgets/grid_model.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace measurement;

namespace {

constexpr std::size_t Size = std::size_t(16) << 20;

const std::string& Content(int kind)
{
    static const std::string crs(Size, '\r');
    static const std::string crlfs = [] {
        std::string s;
        s.reserve(Size);
        while (s.size() < Size)
            s += "\r\n";
        return s;
    }();
    static const std::string oneLine(Size, 'x');
    return kind == 0 ? crs : kind == 1 ? crlfs : oneLine;
}

bool Read(int reader, std::string_view bytes, std::string& error)
{
    platform::GridModel table(1, 7);
    switch (reader) {
    case 0: {
        MeasurementContext m;
        return ReadOvalixBytes(bytes, m, error);
    }
    case 1: {
        GlobalData data;
        return ReadGlobalDataBytes(bytes, data, error);
    }
    case 2: {
        std::vector<std::string> header;
        return ReadVdaBytes(bytes, table, header, error);
    }
    case 3: return ReadProtoCmDosBytes(bytes, table, error);
    default: return ReadProtoCmWinBytes(bytes, table, error);
    }
}

// Arguments: the reader (0 .ovx, 1 .gda, 2 VDA-FS, 3 .asc, 4 .txt) and the
// content (0 CR, 1 CR LF, 2 one line, the peer).
void BM_ReadLineEnds(benchmark::State& state)
{
    const std::string& bytes = Content(static_cast<int>(state.range(1)));
    std::int64_t peak = 0;
    for (auto _ : state) {
        std::string error;
        peak = heap_counter::PeakGrowth([&] { benchmark::DoNotOptimize(Read(static_cast<int>(state.range(0)), bytes, error)); });
    }
    state.counters["peak_MiB"] = double(peak) / double(1 << 20);
    state.counters["peak_per_file_byte"] = double(peak) / double(bytes.size());
}
BENCHMARK(BM_ReadLineEnds)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})
    ->ArgNames({"reader", "content"})
    ->Unit(benchmark::kMillisecond);

// A VDA-FS file of 32 MB: 500 lines "Pn = PSET / 32000", each followed by
// 32000 empty lines instead of its points.
std::string EmptyVdaSets()
{
    std::string s;
    s.reserve(std::size_t(33) << 20);
    for (int n = 1; n <= 500; ++n) {
        s += "P" + std::to_string(n) + " = PSET / 32000\r\n";
        s.append(std::size_t(2) * 32000, '\0');
        for (std::size_t k = s.size() - 2 * 32000; k < s.size(); k += 2) {
            s[k] = '\r';
            s[k + 1] = '\n';
        }
    }
    return s;
}

// 16 MB of lines that hold an X alone ("a,1" or "a<tab>1").
std::string OnlyX(char separator)
{
    const std::string line = std::string("a") + separator + "1\n";
    std::string s;
    s.reserve(Size);
    while (s.size() < Size)
        s += line;
    return s;
}

// One point of a file of `size` bytes whose X is "7." and zeros to the file's
// end but for the Y and Z after them (a valid 7.0).
std::string LongNumber(char separator, std::size_t size)
{
    const std::string rest = std::string(1, separator) + "1" + separator + "2\r\n";
    std::string s = std::string("P1") + separator + "7.";
    s.reserve(size);
    s.append(size - s.size() - rest.size(), '0');
    return s + rest;
}

// The peer of LongNumber: one point, then a comment to the end of 16 MB.
std::string LongComment()
{
    std::string s = "P1, 7, 1, 2 $$ ";
    s.reserve(Size);
    s.append(Size - s.size(), 'x');
    return s;
}

// A measurement file announcing 8 000 000 points, each line of them empty.
std::string OvxOfEmptyPoints()
{
    std::string s = "Version: 2.5.2\r\n 8000000 \r\nXY\r\n";
    s.reserve(s.size() + std::size_t(2) * 8000000);
    for (int k = 0; k < 8000000; ++k)
        s += "\r\n";
    return s;
}

constexpr int MillionPoints = 1000000;

// A protocol file of a million measured points.
std::string MillionPointAsc()
{
    std::string s = "$$ Messprotokoll\r\n";
    s.reserve(std::size_t(40) * MillionPoints);
    char line[96];
    for (int k = 1; k <= MillionPoints; ++k) {
        const double a = k * 6.283185307179586 / MillionPoints;
        std::snprintf(line, sizeof line, "P%d, %.4f, %.4f, -4.0000\r\n", k, 15.0 * std::cos(a), 15.0 * std::sin(a));
        s += line;
    }
    return s;
}

enum Shape {
    VdaEmptySets,
    AscOnlyX,
    TxtOnlyX,
    OvxEmptyPoints,
    AscMillionPoints,
    AscCommaLine,
    TxtTabLine,
    AscCommaLineAtCap,
    TxtTabLineAtCap,
    AscLongNumber,
    TxtLongNumber,
    AscLongNumberAtCap,
    AscLongComment,
    ShapeCount
};

const std::string& ShapeBytes(int shape)
{
    static std::vector<std::string> made(ShapeCount);
    std::string& s = made[static_cast<std::size_t>(shape)];
    if (s.empty()) {
        switch (shape) {
        case VdaEmptySets: s = EmptyVdaSets(); break;
        case AscOnlyX: s = OnlyX(','); break;
        case TxtOnlyX: s = OnlyX('\t'); break;
        case OvxEmptyPoints: s = OvxOfEmptyPoints(); break;
        case AscMillionPoints: s = MillionPointAsc(); break;
        case AscCommaLine: s = std::string(Size, ','); break;
        case TxtTabLine: s = std::string(Size, '\t'); break;
        case AscCommaLineAtCap: s = std::string(kMaxMeasurementFileBytes, ','); break;
        case AscLongNumber: s = LongNumber(',', Size); break;
        case TxtLongNumber: s = LongNumber('\t', Size); break;
        case AscLongNumberAtCap: s = LongNumber(',', kMaxMeasurementFileBytes); break;
        case AscLongComment: s = LongComment(); break;
        case TxtTabLineAtCap: s = std::string(kMaxMeasurementFileBytes, '\t'); break;
        }
    }
    return s;
}

// Argument: the file (0 VDA-FS of empty sets, 1 ".asc" of X alone, 2 ".txt"
// of X alone, 3 ".ovx" of empty point lines, 4 ".asc" of a million points,
// 5 ".asc" of one 16 MB line of commas, 6 ".txt" of one 16 MB line of tabs,
// 7 and 8 the same lines as large as the file size cap, 9 ".asc" and 10
// ".txt" of one point whose X is "7." and zeros to 16 MB, 11 the same ".asc"
// as large as the cap, 12 its peer: one point and a comment to 16 MB).
// rows: the point rows the reader made; x_cell_chars: the length of the
// first point's X cell, which the evaluation reads again (within the time
// and peak); peak_per_point for the real import.
void BM_ReadShapes(benchmark::State& state)
{
    AppContext().DecimalSeparator = ",";
    const int shape = static_cast<int>(state.range(0));
    const std::string& bytes = ShapeBytes(shape);
    std::int64_t peak = 0;
    int rows = 0;
    std::size_t xCell = 0;
    bool read = false;
    std::string error;
    for (auto _ : state) {
        error.clear();
        peak = heap_counter::PeakGrowth([&] {
            if (shape == OvxEmptyPoints) {
                MeasurementContext m;
                read = ReadOvalixBytes(bytes, m, error);
                rows = m.PointTable.Rows() - 1;
                return;
            }
            platform::GridModel table(1, 7);
            std::vector<std::string> header;
            const bool tabs =
                shape == TxtOnlyX || shape == TxtTabLine || shape == TxtTabLineAtCap || shape == TxtLongNumber;
            read = shape == VdaEmptySets ? ReadVdaBytes(bytes, table, header, error)
                   : tabs                ? ReadProtoCmWinBytes(bytes, table, error)
                                         : ReadProtoCmDosBytes(bytes, table, error);
            rows = table.Rows() - 1;
            // The evaluation reads each cell again, as its own text.
            if (rows > 0) {
                xCell = table.TextMatrix(1, 1).size();
                benchmark::DoNotOptimize(PointCoordinate(table.TextMatrix(1, 1), ','));
            }
        });
    }
    state.SetLabel(std::string(read ? "read" : "refused") + (error.empty() ? "" : ": " + error.substr(0, 60)));
    state.counters["file_MiB"] = double(bytes.size()) / double(1 << 20);
    state.counters["peak_MiB"] = double(peak) / double(1 << 20);
    state.counters["rows"] = rows;
    state.counters["x_cell_chars"] = double(xCell);
    if (shape == AscMillionPoints)
        state.counters["peak_per_point"] = double(peak) / MillionPoints;
}
BENCHMARK(BM_ReadShapes)->DenseRange(0, ShapeCount - 1)->ArgName("file")->Unit(benchmark::kMillisecond);

} // namespace
