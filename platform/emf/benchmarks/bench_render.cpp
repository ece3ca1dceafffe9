// Rendering a dense page: 10 000 lines and 1 000 lines of text recorded on an
// A4 page, read and played into an image at 150 % of A4 at 96 dpi.
#include "platform/benchmarks/gui_app.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace platform::emf;

namespace {

// Records the page once per run of the benchmark program.
const std::string& densePage()
{
    // Static, so the file lives until the program exits, while the lambda records it only once for
    // all three benchmarks.
    static QTemporaryDir dir;
    static const std::string path = [] {
        bench::GuiApp();
        const std::string p = dir.filePath("dense.emf").toStdString();
        // 21000 × 29700 is A4 (210 × 297 mm) in hundredths of a millimetre.
        gdi::EmfRecorder rec(p, {0, 0, 21000, 29700}, gdi::EmfRecorder::makeDescription("bench", "dense"),
                             gdi::virtualA4(600, 600));
        rec.SelectObject(rec.CreatePen(gdi::PS_SOLID, 2, gdi::RGB(0, 0, 0)));
        for (int i = 0; i < 10000; ++i) {
            // 500 lines per column, 13 apart, in 20 columns 230 apart: i = 501 gives x = 330, y =
            // 113, sloping down by up to 18.
            const int y = 100 + (i % 500) * 13, x = 100 + (i / 500) * 230;
            rec.MoveToEx(x, y);
            rec.LineTo(x + 220, y + (i % 7) * 3);
        }
        rec.SelectObject(rec.CreateFont(-50, 0, 0, 0, gdi::FW_NORMAL, false, false, false, gdi::DEFAULT_CHARSET, 0, 0,
                                        0, 0, "Arial"));
        for (int i = 0; i < 1000; ++i) {
            char text[48];
            std::snprintf(text, sizeof text, "Punkt %d: 12,345 mm", i + 1);
            // 100 lines per column, 68 apart, in 10 columns 470 apart: i = 250 gives x = 1090, y =
            // 3600.
            rec.TextOut(150 + (i / 100) * 470, 200 + (i % 100) * 68, std::string_view(text));
        }
        // The recording is closed before the path is handed to any reader.
        rec.close();
        return p;
    }();
    return path;
}

QImage target()
{
    // 150 % of A4 at 96 dpi.
    QImage image(int(210 / 25.4 * 96 * 1.5), int(297 / 25.4 * 96 * 1.5), QImage::Format_RGB32);
    // The image is 1190 × 1683 pixels after truncation.
    image.fill(Qt::white);
    return image;
}

void play(const EmfDocument& doc, QImage& image)
{
    QPainter painter(&image);
    gdi::DeviceCaps caps;
    // 144 dpi is 96 × 1.5, matching the image's scale.
    caps.dpiX = caps.dpiY = 144;
    caps.pageWidthPx = caps.printableWidthPx = image.width();
    caps.pageHeightPx = caps.printableHeightPx = image.height();
    PainterDC dc(painter, caps);
    PlayEmf(dc, doc, {0, 0, image.width(), image.height()});
}

void BM_ReadDensePage(benchmark::State& state)
{
    const std::string& path = densePage();
    // Each iteration reads the whole file anew; `DoNotOptimize` keeps the read from being dropped.
    for (auto _ : state) {
        EmfDocument doc;
        std::string error;
        benchmark::DoNotOptimize(ReadEmfFile(path, doc, error));
    }
}
BENCHMARK(BM_ReadDensePage)->Unit(benchmark::kMillisecond);

void BM_PlayDensePage(benchmark::State& state)
{
    EmfDocument doc;
    std::string error;
    // Read once, outside the loop, so only playback is timed; the same image is drawn over on each
    // iteration without being refilled.
    ReadEmfFile(densePage(), doc, error);
    QImage image = target();
    for (auto _ : state)
        play(doc, image);
}
BENCHMARK(BM_PlayDensePage)->Unit(benchmark::kMillisecond);

void BM_ReadAndPlayDensePage(benchmark::State& state)
{
    const std::string& path = densePage();
    for (auto _ : state) {
        EmfDocument doc;
        std::string error;
        ReadEmfFile(path, doc, error);
        // A fresh image is made each iteration, so its allocation and fill are timed too.
        QImage image = target();
        play(doc, image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ReadAndPlayDensePage)->Unit(benchmark::kMillisecond);

} // namespace
