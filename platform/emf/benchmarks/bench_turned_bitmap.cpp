// Bitmaps under a turned world transform: ten small bitmaps, each stretched
// along a strip of 2 000 000 logical units that crosses the page turned by 30
// degrees (the page's mapping halves the height, so the turn shears too),
// against their peers in the same run: the same page drawn plain, the same
// strips only as long as the page shows of them, and a page of one small
// bitmap. A turned bitmap should cost what shows of it: the long strips as
// much as the short ones, antialiased or plain.
#include "platform/benchmarks/gui_app.h"
#include "platform/emf/benchmarks/built_page.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"

#include "../tests/clip_shapes.h"
#include "../tests/emf_builder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

using namespace platform::emf;

namespace {

using emf_test::floatWord;
using emf_test::quadBitmap;

// The builder's page is 400 logical units square; ten strips of the given
// length turn about its middle.
EmfDocument turnedStrips(int32_t length)
{
    emf_test::EmfBuilder page;
    page.record(EMR_SETMAPMODE, {8});  // MM_ANISOTROPIC
    page.record(EMR_SETWINDOWEXTEX, {10, 10});
    page.record(EMR_SETVIEWPORTEXTEX, {10, 5});
    const float c = float(std::cos(std::numbers::pi / 6)), s = float(std::sin(std::numbers::pi / 6));
    page.record(EMR_SETWORLDTRANSFORM,
                {floatWord(c), floatWord(s), floatWord(-s), floatWord(c), floatWord(200.0f), floatWord(200.0f)});
    for (int32_t i = 0; i < 10; ++i)
        quadBitmap(page, -length / 2, -150 + 30 * i, length, 12);
    return bench::readBuiltPage(page.finish());
}

const EmfDocument& smallBitmap()
{
    static const EmfDocument doc = [] {
        emf_test::EmfBuilder page;
        quadBitmap(page, 40, 40, 80, 40);
        return bench::readBuiltPage(page.finish());
    }();
    return doc;
}

// Arguments: antialiased (1) or plain (0).
void render(benchmark::State& state, const EmfDocument& doc)
{
    bench::GuiApp();
    const bool antialias = state.range(0) != 0;
    state.SetLabel(antialias ? "antialiased" : "plain");
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderToImage(doc, 150, antialias));
}

void BM_PlayTurnedStrips150Dpi(benchmark::State& state)
{
    static const EmfDocument doc = turnedStrips(2000000);
    render(state, doc);
}
BENCHMARK(BM_PlayTurnedStrips150Dpi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same strips only as long as the page shows of them (800 units reach
// past its corners): what the long ones should cost.
void BM_PlayTurnedStripsOfThePagesLength150Dpi(benchmark::State& state)
{
    static const EmfDocument doc = turnedStrips(800);
    render(state, doc);
}
BENCHMARK(BM_PlayTurnedStripsOfThePagesLength150Dpi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlaySmallBitmapPage150Dpi(benchmark::State& state) { render(state, smallBitmap()); }
BENCHMARK(BM_PlaySmallBitmapPage150Dpi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
