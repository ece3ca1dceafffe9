// LumoEmf's preview window paging through the 55 pages of a value report
// made by report-pages (the shipped template) against paging through 55
// empty pages of the same size, and zoom steps on a report page against zoom
// steps on an empty page, all in one window of 1200 × 900 pixels, offscreen.
// A step ends when the window has painted what it shows.
//
// KELVA_REPORT_PAGES=PROGRAM composes with another build of report-pages.
// Counters: flip_ms / zoom_ms (report pages), empty_ms (empty pages) and
// ratio (report / empty; targets: flip <= 1.5, zoom step <= 1.2).
#include "common/app_context.h"
#include "common/number_text.h"
#include "measurement/benchmarks/lobed_bore.h"
#include "platform/benchmarks/timed_run.h"
#include "platform/benchmarks/work_folder.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/frmPreview.h"
#include "preview_control/lumo_state.h"
#include "preview_control/preview_rules.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 55;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the control's window and pictures may outlive main.
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

// Removed with its content when the run ends.
const fs::path& workDir()
{
    static const bench::WorkFolder folder("kelva-bench-preview");
    return folder.path();
}

std::string measurementFile(int points)
{
    return measurement::bench::WriteLobedBore(workDir() / "points.ovx", points);
}

// The page list as Preview takes it: index 0 and the last one empty.
std::vector<std::string> reportPages()
{
    static const std::vector<std::string> pages = [] {
        const fs::path out = workDir() / "report";
        const std::string program = bench::Program("KELVA_REPORT_PAGES", KELVA_REPORT_PAGES);
        bench::RunTimed({program, measurementFile(60 * kPages), "values", out.string()});
        std::vector<std::string> list{std::string()};
        for (int k = 1; k <= kPages && fs::exists(out / ("page-" + std::to_string(k) + ".emf")); ++k)
            list.push_back((out / ("page-" + std::to_string(k) + ".emf")).string());
        list.emplace_back();
        return list;
    }();
    return pages;
}

std::vector<std::string> emptyPages()
{
    static const std::vector<std::string> pages = [] {
        std::vector<std::string> list{std::string()};
        for (int k = 1; k <= kPages; ++k) {
            const std::string path = (workDir() / ("empty-" + std::to_string(k) + ".emf")).string();
            gdi::EmfRecorder page(path, {0, 0, 21000, 29700}, gdi::EmfRecorder::makeDescription("bench", "empty"),
                                  gdi::virtualA4(600, 600));
            page.close();
            list.push_back(path);
        }
        list.emplace_back();
        return list;
    }();
    return pages;
}

lumo::frmPreview* open(const std::vector<std::string>& pages)
{
    App();
    lumo::frmPreview::unload();
    lumo::libraryState() = {};
    if (!lumo::PreparePreview(short(pages.size() - 2), pages).ok())
        return nullptr;
    lumo::frmPreview& w = lumo::frmPreview::instance();
    w.resize(1200, 900);
    w.show();
    w.Form_Resize();
    QApplication::processEvents();
    return &w;
}

double seconds(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One flip: the next page, or back to the first after the last.
void flip(lumo::frmPreview& w, int pages)
{
    w.tbrPreview_ButtonClick(w.shownPage() < pages ? lumo::btnNext : lumo::btnFirst);
}

// One zoom step, in and out in turn around 100 %.
void zoom(lumo::frmPreview& w, int& step)
{
    w.tbrPreview_ButtonClick(step++ % 2 == 0 ? lumo::btnZoomIn : lumo::btnZoomOut);
}

void compare(benchmark::State& state, bool flipping)
{
    const std::vector<std::string> report = reportPages(), empty = emptyPages();
    if (report.size() != std::size_t(kPages + 2)) {
        state.SkipWithError("report-pages made too few pages");
        return;
    }
    double ours = 0, peer = 0;
    for (auto _ : state) {
        for (const bool isReport : {true, false}) {
            lumo::frmPreview* w = open(isReport ? report : empty);
            if (!w) {
                state.SkipWithError("the preview cannot show the pages");
                return;
            }
            int step = 0;
            double total = 0;
            for (int i = 0; i < kPages; ++i)
                total += seconds([&] {
                    flipping ? flip(*w, kPages) : zoom(*w, step);
                    w->repaint();
                });
            (isReport ? ours : peer) += total;
            if (isReport)
                state.SetIterationTime(total / kPages);
        }
    }
    lumo::frmPreview::unload();
    const double steps = double(state.iterations()) * kPages;
    state.counters[flipping ? "flip_ms" : "zoom_ms"] = 1000.0 * ours / steps;
    state.counters["empty_ms"] = 1000.0 * peer / steps;
    state.counters["ratio"] = ours / peer;
}

} // namespace

void BM_PreviewFlip55Pages(benchmark::State& state) { compare(state, true); }
BENCHMARK(BM_PreviewFlip55Pages)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PreviewZoomStep(benchmark::State& state) { compare(state, false); }
BENCHMARK(BM_PreviewZoomStep)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
