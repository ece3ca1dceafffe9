// evaluate-points as a whole process on 100 000 and 1 000 000 points against
// a small CGAL program (enclosing circle plus Delaunay triangulation) reading
// the same file in the same run. Counters: cgal_s, ratio (time, ours /
// CGAL's, target <= 1), peak_MiB, cgal_peak_MiB, peak_ratio (target <= 1).
// Without CGAL only our own figures are given. KELVA_EVALUATE_POINTS=PROGRAM
// measures another build of evaluate-points.
#include "platform/benchmarks/timed_run.h"
#include "platform/benchmarks/work_folder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// "x y" lines of a lobed, noisy circle of 40 mm, written once per run.
std::string pointFile(int points)
{
    // Removed with its content when the run ends.
    static const bench::WorkFolder folder("kelva-bench-points");
    const fs::path file = folder.path() / ("points-" + std::to_string(points) + ".txt");
    if (fs::exists(file))
        return file.string();
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::mt19937 rng(3);
    std::normal_distribution<double> noise(0, 0.002);
    for (int i = 0; i < points; ++i) {
        const double a = 2 * std::numbers::pi * i / points;
        const double r = 20 + 0.01 * std::cos(5 * a) + noise(rng);
        std::fprintf(out, "%.4f %.4f\n", r * std::cos(a), r * std::sin(a));
    }
    std::fclose(out);
    return file.string();
}

void BM_EvaluatePointsProcess(benchmark::State& state)
{
    const std::string input = pointFile(int(state.range(0)));
    double ours = 0, peak = 0;
    [[maybe_unused]] double theirs = 0, theirPeak = 0;
    const std::string program = bench::Program("KELVA_EVALUATE_POINTS", KELVA_EVALUATE_POINTS);
    for (auto _ : state) {
        const bench::TimedRun run = bench::RunTimed({program}, input);
        if (!run.ok) {
            state.SkipWithError("evaluate-points failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        ours += run.seconds;
        peak = std::max(peak, run.peakMiB);
#ifdef KELVA_CGAL_CIRCLES
        const bench::TimedRun peer = bench::RunTimed({KELVA_CGAL_CIRCLES}, input);
        if (!peer.ok) {
            state.SkipWithError("cgal-circles failed");
            return;
        }
        theirs += peer.seconds;
        theirPeak = std::max(theirPeak, peer.peakMiB);
#endif
    }
    state.counters["peak_MiB"] = peak;
#ifdef KELVA_CGAL_CIRCLES
    state.counters["cgal_s"] = theirs / double(state.iterations());
    state.counters["ratio"] = ours / theirs;
    state.counters["cgal_peak_MiB"] = theirPeak;
    state.counters["peak_ratio"] = peak / theirPeak;
#endif
}

} // namespace

BENCHMARK(BM_EvaluatePointsProcess)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);
