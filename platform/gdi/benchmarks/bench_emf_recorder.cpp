// Records one page of 10 000 lines and 1 000 text lines and writes it.
#include "platform/benchmarks/gui_app.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

using namespace gdi;

// Each pass builds a new recorder on the same path, so the file is overwritten and the byte
// counter below sees only the last page written.
static void BM_RecordPage(benchmark::State& state)
{
    bench::GuiApp(); // the text lines are measured
    QTemporaryDir dir;
    const std::string path = dir.filePath("bench.emf").toStdString();
    const DeviceCaps a4 = virtualA4(600, 600);
    // A failed close marks the run as an error with the recorder's message, but the loop still
    // goes on to the next pass.
    for (auto _ : state) {
        EmfRecorder rec(path, {}, EmfRecorder::makeDescription("KELVA-Software", "benchmark"), a4);
        rec.SetBkMode(TRANSPARENT);
        for (int i = 0; i < 10000; ++i) {
            // Style, width and red cycle on their own periods, so pens differ from one another; i
            // = 7 gives style 2, width 2 and red 7.
            const HPEN pen = rec.CreatePen(i % 5, 1 + i % 3, RGB(i % 256, 0, 0));
            const HGDIOBJ old = rec.SelectObject(HGDIOBJ(pen));
            // Endpoints move by i modulo 4000 and 6000; i = 4001 gives the line (101, 4101) to
            // (4799, 2899).
            const POINT line[2] = {{100 + i % 4000, 100 + i % 6000}, {4800 - i % 4000, 6900 - i % 6000}};
            rec.Polyline(line, 2);
            // The old pen is put back first, so the pen is no longer selected when it is deleted.
            rec.SelectObject(old);
            rec.DeleteObject(pen);
        }
        const HFONT font = rec.CreateFont(-83, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET,
                                          OUT_TT_ONLY_PRECIS, 0, 0, 0, "Arial");
        const HGDIOBJ oldFont = rec.SelectObject(HGDIOBJ(font));
        for (int i = 0; i < 1000; ++i) {
            const std::string text = "Messpunkt " + std::to_string(i) + ": Durchmesser 12,345 mm, Rundheit 0,004 mm (Größe €)";
            // Lines fall on 80 rows 85 units apart; i = 81 lands on y = 185.
            rec.TextOut(100, 100 + (i % 80) * 85, std::string_view(text));
        }
        rec.SelectObject(oldFont);
        rec.DeleteObject(font);
        if (!rec.close())
            state.SkipWithError(rec.error().c_str());
    }
    state.counters["bytes"] = double(QFileInfo(QString::fromStdString(path)).size());
}
BENCHMARK(BM_RecordPage)->Unit(benchmark::kMillisecond);
