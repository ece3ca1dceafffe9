// What reading a file of nothing but line ends costs each reader: the time
// and the largest heap it held over the file's size (peak_per_file_byte).
// 16 MB of CR and 8 M CR LF pairs against their peer, a 16 MB file of one
// line; the measurement and global data files are refused at line 1, the
// imports find no point. Run through scripts/bench.sh (Release build).
#include "heap_counter.h"

#include "measurement/modGlobalDataFile.h"
#include "measurement/modImport.h"
#include "measurement/modOvalixFile.h"
#include "platform/widgets/grid_model.h"

#include <benchmark/benchmark.h>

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

} // namespace
