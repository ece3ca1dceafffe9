// Report pages at full speed: the value report of 10 000, 100 000 and
// 300 000 points and the graphic report of 30 000 points composed by
// report-pages (whole process), and one value page read and played at 96 dpi
// against emf2svg converting the same page in the same run, both in this
// process (our reader and player against libemf2svg) and as whole processes
// (emf-render against emf2svg-conv).
//
// KELVA_REPORT_PAGES=PROGRAM composes with another build of report-pages,
// KELVA_EMF_RENDER=PROGRAM renders with another build of emf-render.
// Counters: pages_per_s, ms_per_page, page_kB (first page), max_page_kB;
// for 100 000 and 300 000 points per_page_vs_10k (time per page against the
// 10 000-point report, target <= 1.3: linear). For the pages played:
// in_process_ratio (ours / libemf2svg), process_ratio (emf-render /
// emf2svg-conv), emf2svg_ms and emf2svg_conv_ms, records, record_MiB (what
// they take) and peak_growth_MiB (what the process grew).
#include "common/app_context.h"
#include "common/number_text.h"
#include "measurement/benchmarks/lobed_bore.h"
#include "platform/benchmarks/gui_app.h"
#include "platform/benchmarks/timed_run.h"
#include "platform/benchmarks/work_folder.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include <QImage>
#include <benchmark/benchmark.h>
#if KELVA_HAVE_EMF2SVG
#include <emf2svg.h>
#endif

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

// Removed with its content when the run ends.
const fs::path& workDir()
{
    static const bench::WorkFolder folder("kelva-bench-reports");
    return folder.path();
}

std::string measurementFile(int points)
{
    return measurement::bench::WriteLobedBore(workDir() / ("points-" + std::to_string(points) + ".ovx"), points);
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

void composeReport(benchmark::State& state, int points, const std::string& kind, double* msPerPage = nullptr)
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
    state.counters["ms_per_page"] = 1000.0 * seconds / pages;
    state.counters["page_kB"] = last.firstKb;
    state.counters["max_page_kB"] = last.maxKb;
    state.counters["peak_MiB"] = last.run.peakMiB;
    if (msPerPage)
        *msPerPage = 1000.0 * seconds / pages;
}

// Time per page of the 10 000-point value report in this run: the peer of
// the larger reports (measured once more when its own benchmark was left out).
double& valueReport10kMsPerPage()
{
    static double ms = 0;
    return ms;
}

void BM_ValueReport10000Points(benchmark::State& state)
{
    composeReport(state, 10000, "values", &valueReport10kMsPerPage());
}
BENCHMARK(BM_ValueReport10000Points)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

void largeValueReport(benchmark::State& state, int points)
{
    double ms = 0;
    composeReport(state, points, "values", &ms);
    if (ms <= 0)
        return;
    if (valueReport10kMsPerPage() <= 0) {
        const Composed peer = compose(10000, "values");
        if (peer.run.ok && peer.pages > 0)
            valueReport10kMsPerPage() = 1000.0 * peer.run.seconds / peer.pages;
    }
    if (valueReport10kMsPerPage() > 0)
        state.counters["per_page_vs_10k"] = ms / valueReport10kMsPerPage();
}

void BM_ValueReport100000Points(benchmark::State& state) { largeValueReport(state, 100000); }
BENCHMARK(BM_ValueReport100000Points)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_ValueReport300000Points(benchmark::State& state) { largeValueReport(state, 300000); }
BENCHMARK(BM_ValueReport300000Points)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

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

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// libemf2svg converting the page in this process: read the file, convert.
// Without the library (libemf2svg-dev) there is no in-process peer.
bool emf2svgInProcess(const std::string& page)
{
#if !KELVA_HAVE_EMF2SVG
    (void)page;
    return false;
#else
    std::ifstream in(page, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.svgDelimiter = true;
    options.imgWidth = 0;
    options.imgHeight = 0;
    char* svg = nullptr;
    std::size_t length = 0;
    const int ok = emf2svg(bytes.data(), bytes.size(), &svg, &length, &options);
    benchmark::DoNotOptimize(svg);
    std::free(svg);
    return ok != 0 && length > 0;
#endif
}

// Read and play at 96 dpi, each side measured twice: in this process (our
// reader and player against libemf2svg) and as a whole process (emf-render
// against emf2svg-conv, each with its own start-up); the growth of this
// process's peak memory over the run.
void readAndPlay(benchmark::State& state, const std::string& page)
{
    bench::GuiApp();
    const std::string svg = (workDir() / "page.svg").string();
    const std::string png = (workDir() / "page.png").string();
    const std::string render = bench::Program("KELVA_EMF_RENDER", KELVA_EMF_RENDER);
    const long before = peakKb();
    double ours = 0, theirs = 0, oursProcess = 0, theirsProcess = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        platform::emf::EmfDocument doc;
        std::string error;
        if (!platform::emf::ReadEmfFile(page, doc, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const QImage image = platform::emf::RenderToImage(doc, 96);
        benchmark::DoNotOptimize(image.constBits());
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        ours += seconds;
        records = doc.records.size();

        start = std::chrono::steady_clock::now();
        if (emf2svgInProcess(page))
            theirs += secondsSince(start);

        const bench::TimedRun self = bench::RunTimed({render, page, png, "96"});
        const bench::TimedRun peer = bench::RunTimed({"/usr/bin/emf2svg-conv", "-i", page, "-o", svg});
        if (!self.ok || !peer.ok) {
            state.SkipWithError(!self.ok ? "emf-render failed" : "emf2svg-conv failed");
            return;
        }
        oursProcess += self.seconds;
        theirsProcess += peer.seconds;
    }
    const double n = double(state.iterations());
    std::error_code ec;
    state.counters["page_kB"] = double(fs::file_size(page, ec)) / 1000.0;
    state.counters["records"] = double(records);
    state.counters["record_MiB"] = double(records * sizeof(platform::emf::EmfRecord)) / (1 << 20);
    state.counters["peak_growth_MiB"] = double(peakKb() - before) / 1024.0;
    if (theirs > 0) {
        state.counters["emf2svg_ms"] = 1000.0 * theirs / n;
        state.counters["in_process_ratio"] = ours / theirs;
    }
    state.counters["emf_render_ms"] = 1000.0 * oursProcess / n;
    state.counters["emf2svg_conv_ms"] = 1000.0 * theirsProcess / n;
    state.counters["process_ratio"] = oursProcess / theirsProcess;
}

} // namespace

void BM_ReadAndPlayValuePage96Dpi(benchmark::State& state) { readAndPlay(state, valuePage()); }
BENCHMARK(BM_ReadAndPlayValuePage96Dpi)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ReadAndPlayForeignPage96Dpi(benchmark::State& state) { readAndPlay(state, foreignPage()); }
BENCHMARK(BM_ReadAndPlayForeignPage96Dpi)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
