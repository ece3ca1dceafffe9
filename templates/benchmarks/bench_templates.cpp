// Reading templates: the memory a read takes against the size of the file,
// and the cost of many graphic elements naming one large picture against
// one element naming it. Run through scripts/bench.sh (Release build).
//
//   peak_per_file_byte  the largest heap the read held, over the file's size:
//                       16 MB of carriage returns against its peer, 16 MB on
//                       one line (both refused at line 1)
//   decodes             pictures decoded for the whole template
#include "platform/benchmarks/work_folder.h"
#include "platform/emf/player/picture_cache.h"
#include "templates/qt/picture_loader_qt.h"
#include "templates/slz_reader.h"
#include "templates/slz_writer.h"

#include <benchmark/benchmark.h>


#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

namespace {

std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

void counted(void* p)
{
    if (!p)
        throw std::bad_alloc();
    const int64_t now = liveBytes += int64_t(malloc_usable_size(p));
    for (int64_t peak = peakBytes; now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
    }
}

} // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    counted(p);
    return p;
}
void operator delete(void* p) noexcept
{
    if (p)
        liveBytes -= int64_t(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

void ReadPeak(benchmark::State& state, const std::string& bytes)
{
    double peakPerByte = 0;
    for (auto _ : state) {
        templates::TemplateDocument doc;
        const int64_t before = liveBytes;
        peakBytes = before;
        const templates::SlzResult result = templates::ReadSLZ(doc, bytes, templates::DesignerReadHooks());
        benchmark::DoNotOptimize(result);
        peakPerByte = double(peakBytes - before) / double(bytes.size());
    }
    state.counters["peak_per_file_byte"] = peakPerByte;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_ReadCarriageReturns(benchmark::State& state) { ReadPeak(state, std::string(16u << 20, '\r')); }
BENCHMARK(BM_ReadCarriageReturns)->Unit(benchmark::kMillisecond);

void BM_ReadOneLongLine_Peer(benchmark::State& state) { ReadPeak(state, std::string(16u << 20, 'x')); }
BENCHMARK(BM_ReadOneLongLine_Peer)->Unit(benchmark::kMillisecond);

void put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

// The largest picture a loader decodes: 4096 x 4096 pixels, 2 MB as a two-colour BMP.
const std::string& largestBmpFile()
{
    static const std::string path = [] {
        constexpr uint32_t side = 4096, row = side / 8;
        std::string s = "BM";
        for (uint32_t v : {14 + 40 + 8 + row * side, 0u, 14 + 40 + 8u, 40u, side, side})
            put32(s, v);
        s += std::string("\x01\x00\x01\x00", 4);
        for (uint32_t v : {0u, row * side, 2835u, 2835u, 2u, 0u, 0x00FFFFFFu, 0x000000FFu})
            put32(s, v);
        s += std::string(size_t(row) * side, '\x33');
        // Removed with its content when the run ends.
        static const bench::WorkFolder folder("kelva-bench-templates");
        const std::string file = (folder.path() / "largest_4096.bmp").string();
        std::ofstream(file, std::ios::binary) << s;
        return file;
    }();
    return path;
}

void ReadGraphics(benchmark::State& state, int elements)
{
    templates::TemplateDocument doc;
    for (int i = 1; i <= elements; ++i) {
        templates::GraphicElement* e = doc.picHead.Graphic.Add(i);
        e->Tag = largestBmpFile();
        e->Width = e->Height = 500;
    }
    const std::string text = templates::SlzText(doc, '.');
    int decodes = 0;
    for (auto _ : state) {
        auto cache = std::make_shared<platform::emf::PictureCache>();
        templates::TemplateDocument read;
        const templates::SlzResult result =
            templates::ReadSLZ(read, text, templates::DesignerReadHooks(templates::PlatformPictureLoader(cache)));
        if (!result.ok())
            state.SkipWithError(result.message.c_str());
        decodes = cache->Decodes();
    }
    state.counters["decodes"] = decodes;
}

void BM_ReadFiftyGraphicsOfOnePicture(benchmark::State& state) { ReadGraphics(state, 50); }
BENCHMARK(BM_ReadFiftyGraphicsOfOnePicture)->Unit(benchmark::kMillisecond);

void BM_ReadOneGraphic_Peer(benchmark::State& state) { ReadGraphics(state, 1); }
BENCHMARK(BM_ReadOneGraphic_Peer)->Unit(benchmark::kMillisecond);

} // namespace
