// The whole evaluation (point table text to results) for noisy lobed circles.
#include "common/app_context.h"
#include "common/number_text.h"
#include "measurement/console_result_view.h"
#include "measurement/modEvaluation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

measurement::MeasurementContext lobedCircle(int n)
{
    measurement::MeasurementContext m;
    m.Settings.Plane = "XY";
    // Points start at row 1, so n points need n + 1 rows. Column 1 holds X and column 2 holds Y.
    m.PointTable.SetRows(n + 1);
    std::mt19937 rng(1);
    std::normal_distribution<double> noise(0, 0.001);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double r = 12 + 0.005 * std::cos(5 * a) + noise(rng);
        // Each coordinate is rounded to float before it is formatted as cell text.
        m.PointTable.SetTextMatrix(i + 1, 1, numtext::FloatText(static_cast<float>(0.2 + r * std::cos(a))));
        m.PointTable.SetTextMatrix(i + 1, 2, numtext::FloatText(static_cast<float>(-0.1 + r * std::sin(a))));
    }
    return m;
}

void BM_Evaluation(benchmark::State& state)
{
    // Resets the shared application context so that state left by earlier benchmarks cannot change
    // the evaluation.
    AppContext() = ApplicationContext{};
    measurement::MeasurementContext m = lobedCircle(static_cast<int>(state.range(0)));
    measurement::ConsoleResultView view;
    for (auto _ : state) {
        measurement::CalculateResults(m, view);
        // Keeps the result live so the evaluation is not optimised away.
        benchmark::DoNotOptimize(m.Results.FittingInDiam);
    }
    state.SetComplexityN(state.range(0));
}

// Its parts: reading the cells (with the actual diameter), then the two circles.
void BM_ReadPoints(benchmark::State& state)
{
    AppContext() = ApplicationContext{};
    const measurement::MeasurementContext m = lobedCircle(static_cast<int>(state.range(0)));
    float act = 0, mean = 0, maxR = 0, minR = 0;
    std::string error;
    for (auto _ : state) {
        // Each iteration reads the whole table again. The four outputs and the error text are
        // reused from one iteration to the next.
        measurement::GetActualDiameter(m.PointTable, act, mean, maxR, minR, "XY", error);
        benchmark::DoNotOptimize(act);
    }
}

} // namespace

BENCHMARK(BM_Evaluation)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPoints)->Arg(100000)->Unit(benchmark::kMillisecond);

#include "measurement/exact_circles.h"

namespace {

// Uses the same seed and formula as lobedCircle, but keeps the points as float plane points, so
// the two circle searches are timed without reading cells.
std::vector<measurement::PlanePoint> lobedPoints(int n)
{
    std::vector<measurement::PlanePoint> pts;
    std::mt19937 rng(1);
    std::normal_distribution<double> noise(0, 0.001);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double r = 12 + 0.005 * std::cos(5 * a) + noise(rng);
        pts.push_back({static_cast<float>(0.2 + r * std::cos(a)), static_cast<float>(-0.1 + r * std::sin(a))});
    }
    return pts;
}

void BM_EnclosingCircle(benchmark::State& state)
{
    const auto pts = lobedPoints(static_cast<int>(state.range(0)));
    // Only the diameter is kept live, and the points are built once outside the timed loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(measurement::EnclosingCircle(pts).diameter);
}

void BM_InscribedCircle(benchmark::State& state)
{
    const auto pts = lobedPoints(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(measurement::InscribedCircle(pts).diameter);
}

} // namespace

BENCHMARK(BM_EnclosingCircle)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InscribedCircle)->Arg(100000)->Unit(benchmark::kMillisecond);
