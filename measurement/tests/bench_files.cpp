// Measurement file and import speed: 100 000 points opened, saved and
// imported from a tab-separated file.
#include "common/app_context.h"
#include "measurement/modImport.h"
#include "measurement/modOvalixFile.h"
#include "platform/widgets/grid_model.h"
#include "platform/os/temp_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace measurement;

namespace {

constexpr int Points = 100000;

// Prints only the description of a reported error, so a failed save, open or import shows on
// stderr while the benchmark still records the skip.
struct QuietView : WindowlessFileView {
    void ReportError(const std::string&, const std::string&, const std::string& description) override
    {
        std::fprintf(stderr, "%s\n", description.c_str());
    }
};

MeasurementContext LargeMeasurement()
{
    MeasurementContext m;
    m.PointTable.SetRows(Points + 1);
    for (int r = 1; r <= Points; ++r) {
        // Labels are "Punkt  n" with two spaces. X grows by 1e-4 and Y by 3e-4 per row, Z is zero,
        // and std::to_string writes six decimals.
        m.PointTable.SetTextMatrix(r, 0, "Punkt  " + std::to_string(r));
        m.PointTable.SetTextMatrix(r, 1, std::to_string(40.0 + r * 1e-4));
        m.PointTable.SetTextMatrix(r, 2, std::to_string(-20.0 + r * 3e-4));
        m.PointTable.SetTextMatrix(r, 3, "0.000000");
    }
    m.Settings = {"XY", 10, 1, 80, 0.1f, -0.1f};
    return m;
}

void SaveOvalix(benchmark::State& state)
{
    AppContext().AppVersion = "2.5.2";
    MeasurementContext m = LargeMeasurement();
    // Every iteration saves to this same path.
    platform::TempFile file(platform::createTempFile("bench_", ".ovx"));
    QuietView view;
    for (auto _ : state)
        if (!SaveOvalixFile(m, view, file.path()))
            state.SkipWithError("save failed");
}

void OpenOvalix(benchmark::State& state)
{
    AppContext().AppVersion = "2.5.2";
    MeasurementContext m = LargeMeasurement();
    platform::TempFile file(platform::createTempFile("bench_", ".ovx"));
    QuietView view;
    // The file is written once before the timed loop, so only opening is measured. A fresh context
    // per iteration keeps each open independent of the last.
    SaveOvalixFile(m, view, file.path());
    for (auto _ : state) {
        MeasurementContext opened;
        if (!OpenOvalixFile(opened, view, file.path()))
            state.SkipWithError("open failed");
    }
}

void ImportTxt(benchmark::State& state)
{
    platform::TempFile file(platform::createTempFile("bench_", ".txt"));
    {
        // Binary mode keeps the CR LF line ends exactly as written. The scope closes the stream
        // before the imports read the file.
        std::ofstream out(file.path(), std::ios::binary);
        for (int r = 1; r <= Points; ++r)
            out << "P" << r << '\t' << 40.0 + r * 1e-4 << '\t' << -20.0 + r * 3e-4 << "\t0.000\r\n";
    }
    QuietView view;
    for (auto _ : state) {
        // A new context per import, so rows from the previous iteration never carry over.
        MeasurementContext m;
        if (!Import(m, view, file.path()))
            state.SkipWithError("import failed");
    }
}

} // namespace

BENCHMARK(SaveOvalix)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenOvalix)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportTxt)->Unit(benchmark::kMillisecond);
