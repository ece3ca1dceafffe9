// Report pages at full speed: the value report of a 10 000-point measurement
// and the graphic report of 30 000 points composed by report-pages (whole
// process), and one value page read and played at 96 dpi against
// emf2svg-conv converting the same page in the same run.
//
// KELVA_REPORT_PAGES=PROGRAM composes with another build of report-pages.
// Counters: pages_per_s, page_kB (first page), max_page_kB; for the pages
// played: emf2svg_ms and ratio (ours / emf2svg-conv, target <= 1), records,
// record_MiB (what they take) and peak_growth_MiB (what the process grew).
#include "common/app_context.h"
#include "common/number_text.h"
#include "measurement/modOvalixFile.h"
#include "platform/benchmarks/gui_app.h"
#include "platform/benchmarks/timed_run.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

const fs::path& workDir()
{
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("kelva-bench-reports-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A bore of 40 mm with five lobes and noise, as a measuring machine gives it.
std::string measurementFile(int points)
{
    const fs::path file = workDir() / ("points-" + std::to_string(points) + ".ovx");
    if (fs::exists(file))
        return file.string();
    AppContext() = ApplicationContext{};
    AppContext().AppVersion = "2.5.2";
    measurement::MeasurementContext m;
    m.Settings = {"XY", 10, 1, 40, 0.05f, -0.05f};
    m.PointTable.SetRows(points + 1);
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 0.002);
    for (int i = 0; i < points; ++i) {
        const double a = 2 * std::numbers::pi * i / points;
        const double r = 20 + 0.01 * std::cos(5 * a) + noise(rng);
        m.PointTable.SetTextMatrix(i + 1, 0, "Punkt  " + std::to_string(i + 1));
        m.PointTable.SetTextMatrix(i + 1, 1, numtext::FloatText(static_cast<float>(r * std::cos(a))));
        m.PointTable.SetTextMatrix(i + 1, 2, numtext::FloatText(static_cast<float>(r * std::sin(a))));
        m.PointTable.SetTextMatrix(i + 1, 3, "12.5");
    }
    std::string bytes, error;
    measurement::OvalixFileBytes(m, bytes, error);
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

struct Composed {
    bench::TimedRun run;
    int pages = 0;
    double firstKb = 0, maxKb = 0;
};

Composed compose(int points, const std::string& kind)
{
    const fs::path out = workDir() / (kind + "-" + std::to_string(points));
    fs::remove_all(out);
    const fs::path count = workDir() / "pages.txt";
    Composed c;
    const std::string program = bench::Program("KELVA_REPORT_PAGES", KELVA_REPORT_PAGES);
    c.run = bench::RunTimed({program, measurementFile(points), kind, out.string()}, "/dev/null", count.string());
    std::ifstream(count) >> c.pages;
    for (int k = 1; k <= c.pages; ++k) {
        std::error_code ec;
        const double kb = double(fs::file_size(out / ("page-" + std::to_string(k) + ".emf"), ec)) / 1000.0;
        if (k == 1)
            c.firstKb = kb;
        c.maxKb = std::max(c.maxKb, kb);
    }
    return c;
}

void composeReport(benchmark::State& state, int points, const std::string& kind)
{
    Composed last;
    double seconds = 0;
    int pages = 0;
    for (auto _ : state) {
        last = compose(points, kind);
        if (!last.run.ok || last.pages < 1) {
            state.SkipWithError("report-pages failed");
            return;
        }
        state.SetIterationTime(last.run.seconds);
        seconds += last.run.seconds;
        pages += last.pages;
    }
    state.counters["pages"] = last.pages;
    state.counters["pages_per_s"] = pages / seconds;
    state.counters["page_kB"] = last.firstKb;
    state.counters["max_page_kB"] = last.maxKb;
    state.counters["peak_MiB"] = last.run.peakMiB;
}

void BM_ValueReport10000Points(benchmark::State& state) { composeReport(state, 10000, "values"); }
BENCHMARK(BM_ValueReport10000Points)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

void BM_GraphicReport30000Points(benchmark::State& state) { composeReport(state, 30000, "graphic"); }
BENCHMARK(BM_GraphicReport30000Points)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The first page of the value report of 36 points (the shipped template).
const std::string& valuePage()
{
    static const std::string page = [] {
        const fs::path out = workDir() / "values-36";
        const std::string program = bench::Program("KELVA_REPORT_PAGES", KELVA_REPORT_PAGES);
        if (!fs::exists(out / "page-1.emf"))
            bench::RunTimed({program, measurementFile(36), "values", out.string()});
        return (out / "page-1.emf").string();
    }();
    return page;
}

// A page as the canvas drew it before: every text box's white background as
// one-pixel lines, each with its own pen (44 000 lines, about 4 MB): what a
// page of another program can look like.
const std::string& foreignPage()
{
    static const std::string page = [] {
        const std::string path = (workDir() / "foreign.emf").string();
        gdi::EmfRecorder rec(path, {0, 0, 21000, 29700}, gdi::EmfRecorder::makeDescription("bench", "foreign"),
                             gdi::virtualA4(600, 600));
        for (int box = 0; box < 45; ++box) {
            const gdi::LONG x = 400 + (box % 3) * 1400, y = 400 + (box / 3) * 420;
            for (gdi::LONG i = 0; i <= 983; ++i) {
                const gdi::HPEN pen = rec.CreatePen(gdi::PS_SOLID, 1, gdi::RGB(255, 255, 255));
                const gdi::HGDIOBJ old = rec.SelectObject(gdi::HGDIOBJ(pen));
                const gdi::POINT line[2] = {{x + i, y}, {x + i, y + 150}};
                rec.Polyline(line, 2);
                rec.SelectObject(old);
                rec.DeleteObject(gdi::HGDIOBJ(pen));
            }
        }
        rec.close();
        return path;
    }();
    return page;
}

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Read and play at 96 dpi in this process against emf2svg-conv (a process)
// on the same page; the growth of this process's peak memory over the run.
void readAndPlay(benchmark::State& state, const std::string& page)
{
    bench::GuiApp();
    const std::string svg = (workDir() / "page.svg").string();
    const long before = peakKb();
    double ours = 0, theirs = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::emf::EmfDocument doc;
        std::string error;
        if (!platform::emf::ReadEmfFile(page, doc, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const QImage image = platform::emf::RenderToImage(doc, 96);
        benchmark::DoNotOptimize(image.constBits());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        records = doc.records.size();
        const bench::TimedRun peer = bench::RunTimed({"/usr/bin/emf2svg-conv", "-i", page, "-o", svg});
        if (!peer.ok) {
            state.SkipWithError("emf2svg-conv failed");
            return;
        }
        theirs += peer.seconds;
    }
    std::error_code ec;
    state.counters["page_kB"] = double(fs::file_size(page, ec)) / 1000.0;
    state.counters["records"] = double(records);
    state.counters["record_MiB"] = double(records * sizeof(platform::emf::EmfRecord)) / (1 << 20);
    state.counters["peak_growth_MiB"] = double(peakKb() - before) / 1024.0;
    state.counters["emf2svg_ms"] = 1000.0 * theirs / double(state.iterations());
    state.counters["ratio"] = ours / theirs;
}

} // namespace

void BM_ReadAndPlayValuePage96Dpi(benchmark::State& state) { readAndPlay(state, valuePage()); }
BENCHMARK(BM_ReadAndPlayValuePage96Dpi)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ReadAndPlayForeignPage96Dpi(benchmark::State& state) { readAndPlay(state, foreignPage()); }
BENCHMARK(BM_ReadAndPlayForeignPage96Dpi)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
