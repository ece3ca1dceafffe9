// Clip regions of many rectangles: built directly, and played from metafiles
// that select one region of n overlapping rectangles or exclude n
// rectangles record by record. Each case runs at several n, so the growth of
// the cost shows in one run (and its fitted order): 4 times the rectangles
// cost about 4 times the time when it grows as n log n, 16 times when it is
// quadratic. Clips of many rectangles side by side in one row, or down many
// rows, play at 600 dpi on a 6000-pixel page beside their peers (see below),
// and so do sequences of drawings under such a clip.
#include "platform/benchmarks/gui_app.h"
#include "platform/emf/benchmarks/built_page.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/paint_surface.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/region.h"

#include "../tests/clip_shapes.h"
#include "../tests/emf_builder.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

using namespace platform::emf;

namespace {

// n squares down a diagonal, each overlapping the next n / 2.
std::vector<gdi::RECT> diagonal(int n)
{
    std::vector<gdi::RECT> rects;
    for (int i = 0; i < n; ++i)
        rects.push_back({i, i, i + n / 2, i + n / 2});
    return rects;
}

void BM_RegionFromOverlappingRects(benchmark::State& state)
{
    const std::vector<gdi::RECT> rects = diagonal(int(state.range(0)));
    for (auto _ : state) {
        const gdi::Region r = gdi::Region::fromRects(rects);
        benchmark::DoNotOptimize(r.rects().data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegionFromOverlappingRects)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_RegionExcludeRectByRect(benchmark::State& state)
{
    // A page of 4000 x 4000 pixels with n small holes cut one by one.
    const int n = int(state.range(0));
    for (auto _ : state) {
        gdi::Region r = gdi::Region::fromRect({0, 0, 4000, 4000});
        for (int i = 0; i < n; ++i) {
            const int x = int((i * 7919LL) % 3990), y = int((i * 4000LL) / n);
            r = r.combined(gdi::Region::fromRect({x, y, x + 8, y + 8}), gdi::RGN_DIFF);
        }
        benchmark::DoNotOptimize(r.rects().data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RegionExcludeRectByRect)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

uint32_t w(int32_t v) { return uint32_t(v); }

// The builder's picture: 100 mm square, 400 device units of the file.
void fillAfterClip(emf_test::EmfBuilder& page)
{
    page.record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0});
    page.record(EMR_SELECTOBJECT, {1});
    page.record(EMR_RECTANGLE, {0, 0, 400, 400});
}

void BM_PlayClipRegionOfOverlappingRects(benchmark::State& state)
{
    bench::GuiApp();
    const int n = int(state.range(0));
    emf_test::EmfBuilder page;
    std::vector<uint32_t> words = {w(32 + 16 * n), 5, 32, 1, w(n), w(16 * n), 0, 0, 400, 400};
    // Every rectangle overlaps every other; each starts a row of its own.
    for (int32_t i = 0; i < n; ++i)
        words.insert(words.end(), {w(i % 200), w(i), w(i % 200 + 200), w(i + n)});
    page.record(EMR_EXTSELECTCLIPRGN, words);
    fillAfterClip(page);
    const EmfDocument doc = bench::readBuiltPage(page.finish());
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderToImage(doc, 150));
    state.SetComplexityN(n);
}
BENCHMARK(BM_PlayClipRegionOfOverlappingRects)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_PlayExcludeClipRects600Dpi(benchmark::State& state)
{
    bench::GuiApp();
    const int n = int(state.range(0));
    emf_test::EmfBuilder page;
    for (int i = 0; i < n; ++i) {
        const int32_t x = int32_t((i * 7919LL) % 396), y = int32_t(i * 396LL / n);
        page.record(EMR_EXCLUDECLIPRECT, {w(x), w(y), w(x + 2), w(y + 2)});
    }
    fillAfterClip(page);
    const EmfDocument doc = bench::readBuiltPage(page.finish());
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderToImage(doc, 600));
    state.SetComplexityN(n);
}
BENCHMARK(BM_PlayExcludeClipRects600Dpi)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(40000)->Complexity()->Unit(benchmark::kMillisecond);

// A picture played at 600 dpi, once an iteration.
void playAt600Dpi(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    bench::GuiApp();
    const EmfDocument doc = bench::readBuiltPage(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderToImage(doc, 600));
}

// One-pixel strips with one-pixel gaps, (strips, rows). Targets, as ratios in
// one run: 1447 x 2900, just above what Qt takes as one region clip, within
// 1.5 times 1446 x 2900, just below it; 2900 x 5990, 4.1 times the spans,
// within 6 times 1446 x 2900.
void BM_PlayClipOfStrips600Dpi(benchmark::State& state)
{
    playAt600Dpi(state, emf_test::stripsClip(int32_t(state.range(0)), int32_t(state.range(1))));
    state.counters["spans"] = double(state.range(0)) * double(state.range(1));
}
BENCHMARK(BM_PlayClipOfStrips600Dpi)->Args({1446, 2900})->Args({1447, 2900})->Args({2900, 5990})->Unit(benchmark::kMillisecond);

// EXCLUDECLIPRECT one-pixel columns down (columns, rows): 1400 x 2997 holds
// about the spans of 1446 x 2900 strips and costs about as much.
void BM_PlayExcludeClipColumns600Dpi(benchmark::State& state)
{
    playAt600Dpi(state, emf_test::cutColumns(int32_t(state.range(0)), int32_t(state.range(1))));
}
BENCHMARK(BM_PlayExcludeClipColumns600Dpi)->Args({1400, 2997})->Unit(benchmark::kMillisecond);

// 40 000 EXCLUDECLIPRECT holes as a grid of (columns, rows): within a few
// times the 1446 x 2900 strips, not the minute a region of all its rows x
// rectangles, or its path, costs.
void BM_PlayExcludeClipGrid600Dpi(benchmark::State& state)
{
    playAt600Dpi(state, emf_test::holeGrid(int32_t(state.range(0)), int32_t(state.range(1))));
}
BENCHMARK(BM_PlayExcludeClipGrid600Dpi)->Args({2000, 20})->Unit(benchmark::kMillisecond);

// The routes a picture under a clip past the cap is measured on in one run:
// the player's own, and its peers: every clip handed to Qt as one region,
// whose spans Qt builds once a clip; every clip past the cap drawn band by
// band, as on widgets and pixmaps; and the same drawings with no clip.
enum Route { Player, OneRegion, Bands, NoClip };
const char* const kRouteNames[] = {"player", "one region", "bands", "no clip"};

void setRoute(gdi::DeviceContext& dc, Route route)
{
    static_cast<PainterDC&>(dc).setClipsAsOneRegion(route == OneRegion);
    static_cast<PainterDC&>(dc).setClipsInBands(route == Bands);
}

// The picture without the records that set or change its clip.
EmfDocument withoutClip(EmfDocument doc)
{
    std::erase_if(doc.records, [](const EmfRecord& r) {
        return r.type == EMR_EXTSELECTCLIPRGN || r.type == EMR_EXCLUDECLIPRECT || r.type == EMR_INTERSECTCLIPRECT ||
               r.type == EMR_SELECTCLIPPATH || r.type == EMR_OFFSETCLIPRGN;
    });
    return doc;
}

// The picture at `dpi` as RenderToImage plays it, on the route (with smooth
// edges where `antialias`).
QImage playAt(const EmfDocument& doc, int dpi, Route route, bool antialias = false)
{
    const RectL& f = doc.header.frame;
    const int w = std::max(1, int(std::lround(std::fabs(double(f.right) - f.left) / 2540.0 * dpi)));
    const int h = std::max(1, int(std::lround(std::fabs(double(f.bottom) - f.top) / 2540.0 * dpi)));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintThroughDC(painter, image.size(), dpi, antialias, [&](gdi::DeviceContext& dc) {
        setRoute(dc, route);
        PlayEmf(dc, doc, {0, 0, w, h});
    });
    painter.end();
    return image;
}

// The process's CPU seconds (user and system, every thread) and minor page
// faults so far.
struct Usage {
    double cpuSeconds;
    double minorFaults;
};

Usage usageNow()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconds(r.ru_utime) + seconds(r.ru_stime), double(r.ru_minflt)};
}

// Runs `play` once an iteration and reports, per iteration, the process's CPU
// seconds and minor faults: the mask route holds its buffers while the DC
// lives, its peer has Qt build spans, and either may touch fresh pages.
template <typename Play>
void playCountingUsage(benchmark::State& state, Play&& play)
{
    const Usage before = usageNow();
    for (auto _ : state)
        play();
    const Usage after = usageNow();
    state.counters["cpu_s"] = benchmark::Counter(after.cpuSeconds - before.cpuSeconds, benchmark::Counter::kAvgIterations);
    state.counters["minflt"] = benchmark::Counter(after.minorFaults - before.minorFaults, benchmark::Counter::kAvgIterations);
}

// Plays the picture once an iteration on the route given by the benchmark's
// argument `routeArg`, labelled with its name and the route's.
void playOnRoute(benchmark::State& state, const std::vector<uint8_t>& bytes, int dpi, int routeArg,
                 const std::string& name, bool antialias = false)
{
    bench::GuiApp();
    const Route route = Route(state.range(routeArg));
    const EmfDocument doc = route == NoClip ? withoutClip(bench::readBuiltPage(bytes)) : bench::readBuiltPage(bytes);
    state.SetLabel(name + ", " + kRouteNames[route]);
    playCountingUsage(state, [&] { benchmark::DoNotOptimize(playAt(doc, dpi, route, antialias)); });
}

// Sequences of drawings under the clip of 2900 strips x 5990 rows (one
// EXTSELECTCLIPRGN), (sequence, drawings, route), with the routes above in
// the same run. Target: every sequence within 1.5 times the better of one
// region and the bands, and page-size drawings within 1.5 times no clip.
void BM_DrawingsUnderStrips600Dpi(benchmark::State& state)
{
    static const char* const kinds[] = {"rectangles over the page", "small rectangles top and bottom",
                                        "bitmaps turned and plain", "rising one-pixel lines",
                                        "page rectangles and tall turned bitmaps", "scattered bitmaps turned and plain",
                                        "texts, every second turned"};
    const auto kind = emf_test::UnderStrips(state.range(0));
    playOnRoute(state, emf_test::drawingsUnderStrips(2900, 5990, kind, int32_t(state.range(1))), 600, 2,
                std::to_string(state.range(1)) + " " + kinds[state.range(0)]);
}
void underStripsArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"sequence", "drawings", "route"});
    const std::pair<int, int> sequences[] = {{0, 1}, {0, 50}, {1, 100}, {1, 2000}, {2, 40},
                                             {3, 1},  {3, 5},  {4, 20},  {5, 200},  {6, 200}};
    for (const auto& [sequence, drawings] : sequences)
        for (int route = Player; route <= NoClip; ++route)
            b->Args({sequence, drawings, route});
}
BENCHMARK(BM_DrawingsUnderStrips600Dpi)->Apply(underStripsArgs)->Unit(benchmark::kMillisecond);

// A preview at 100 % of a page 508 x 5080 mm (1920 x 19200 pixels at 96 dpi)
// under 600 one-pixel strips down its height: 20 rectangles with a one-pixel
// pen, (route) as above.
void BM_TallPreviewUnderStrips(benchmark::State& state)
{
    bench::GuiApp();
    const Route route = Route(state.range(0));
    const int width = 1920, height = 19200;
    std::vector<gdi::RECT> strips;
    for (int i = 0; i < 600; ++i)
        strips.push_back({2 * i, 0, 2 * i + 1, height});
    const gdi::Region clip = gdi::Region::fromRects(strips);
    state.SetLabel(kRouteNames[route]);
    playCountingUsage(state, [&] {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintThroughDC(painter, image.size(), 96, false, [&](gdi::DeviceContext& dc) {
            setRoute(dc, route);
            if (route != NoClip)
                dc.ExtSelectClipRegion(&clip, gdi::RGN_COPY);
            for (int i = 0; i < 20; ++i)
                dc.Rectangle(10 * i, 30 * i, width - 10 * i, height - 30 * i);
        });
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(BM_TallPreviewUnderStrips)->DenseRange(Player, NoClip)->Unit(benchmark::kMillisecond);

// Sequences under clips of one run a row, tiny squares and sparse strips,
// (sequence, route) with the routes as above; each reports the process's CPU
// seconds and minor faults an iteration beside its time.
struct ClipSequence {
    const char* name;
    int dpi;
    std::vector<uint8_t> (*build)();
    bool antialias = false;
};

const ClipSequence kClipSequences[] = {
    {"10 page rectangles under a 60-pixel diagonal band", 600,
     [] { return emf_test::pageRectanglesUnder(emf_test::diagonalBand(6000, 6000, 60), 10); }},
    {"50 page rectangles under a 60-pixel diagonal band", 600,
     [] { return emf_test::pageRectanglesUnder(emf_test::diagonalBand(6000, 6000, 60), 50); }},
    {"50 page rectangles under 800 2x2 squares down the diagonal", 600,
     [] { return emf_test::pageRectanglesUnder(emf_test::diagonalSquares(800, 2, 6000), 50); }},
    {"40 rounds under a disc region, a 100x100 clip saved and restored", 600,
     [] { return emf_test::roundsUnderDisc(40, false); }},
    {"50 rounds under a disc clip path, a 100x100 clip saved and restored", 600,
     [] { return emf_test::roundsUnderDisc(50, true); }},
    {"50 page rectangles under 750 strips every 8 pixels", 600,
     [] { return emf_test::pageRectanglesUnder(emf_test::sparseStrips(750, 8, 6000), 50); }},
    {"a new clip of 2900 strips before each of 100 small rectangles", 600,
     [] { return emf_test::newStripsBeforeEachDrawing(2900, 5990, 100); }},
    {"tall preview 1920 x 19200 at 96 dpi, 20 rectangles under a diagonal band", 96,
     [] { return emf_test::tallPreviewUnderBand(1920, 19200, 60, 20); }},
    // Rows of many runs spread across the page, past the runs' cap.
    {"100 page rectangles, 3-pixel pen, under a comb of 20 one-pixel teeth in every other row", 600,
     [] { return emf_test::penRectanglesUnder(emf_test::comb(20, 1, 5990, 6000), 100, 3); }},
    {"100 page rectangles, 3-pixel pen, under a comb of 20 teeth of 20 pixels", 600,
     [] { return emf_test::penRectanglesUnder(emf_test::comb(20, 20, 5990, 6000), 100, 3); }},
    {"100 page rectangles, 3-pixel pen, under a comb of 9 teeth of 20 pixels", 600,
     [] { return emf_test::penRectanglesUnder(emf_test::comb(9, 20, 5990, 6000), 100, 3); }},
    {"100 page rectangles under a spiral clip path of 10 turns", 600,
     [] { return emf_test::penRectanglesUnderSpiral(10, 100, 0); }},
    {"10 page bitmaps, plain and turned, under a grid of 4-pixel lines every 60 pixels turned 30 degrees", 600,
     [] { return emf_test::pageBitmapsUnder(emf_test::turnedGrid(6000, 60, 4, 30), 10); }},
    // Turned drawings, saved and restored clips, smooth pens and clips of a
    // few runs a row, under clips whose runs a cover cannot part.
    {"20 texts 600 pixels high turned 30 degrees under a comb of 20 one-pixel teeth", 600,
     [] { return emf_test::turnedTextsUnder(emf_test::comb(20, 1, 5990, 6000), 20); }},
    {"1 page rectangle under a grid of 4-pixel lines every 60 pixels turned 30 degrees", 600,
     [] { return emf_test::pageRectanglesUnder(emf_test::turnedGrid(6000, 60, 4, 30), 1); }},
    {"100 page rectangles under a grid of 4-pixel lines every 60 pixels turned 30 degrees", 600,
     [] { return emf_test::pageRectanglesUnder(emf_test::turnedGrid(6000, 60, 4, 30), 100); }},
    {"40 rounds of mixed drawings, SAVEDC, INTERSECTCLIPRECT and RESTOREDC, under a comb of 20 one-pixel teeth", 600,
     [] { return emf_test::savedRoundsUnder(emf_test::comb(20, 1, 5990, 6000), 40); }},
    {"smooth pens of 5 styles and widths 1, 3 and 8 under a comb of 20 one-pixel teeth", 600,
     [] { return emf_test::penStylesUnder(emf_test::comb(20, 1, 5990, 6000), {1, 3, 8}); }, true},
    {"100 page rectangles, 3-pixel pen, under a comb of 8 one-pixel teeth in every other row", 600,
     [] { return emf_test::penRectanglesUnder(emf_test::comb(8, 1, 5990, 6000), 100, 3); }},
    {"100 page rectangles, 3-pixel pen, under a grid of 4-pixel lines every 1200 pixels turned 30 degrees", 600,
     [] { return emf_test::penRectanglesUnder(emf_test::turnedGrid(6000, 1200, 4, 30), 100, 3); }},
};

void BM_SequencesUnderClips(benchmark::State& state)
{
    bench::GuiApp();
    const ClipSequence& sequence = kClipSequences[state.range(0)];
    playOnRoute(state, sequence.build(), sequence.dpi, 1, sequence.name, sequence.antialias);
}
BENCHMARK(BM_SequencesUnderClips)
    ->ArgNames({"sequence", "route"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(kClipSequences)) - 1, 1),
                   benchmark::CreateDenseRange(Player, NoClip, 1)})
    ->Unit(benchmark::kMillisecond);

} // namespace
