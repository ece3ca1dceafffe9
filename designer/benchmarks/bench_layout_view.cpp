// Opening a template in the layout editor's view: the file read, one control
// per element, the page painted once. Each run opens its template and, as
// its peer, the same kind of template with 1 000 elements (or columns); the
// counter ratio is the time per element against the peer's (target <= 2:
// opening is linear in the elements). us_per_element and peak_MiB (what the
// process has grown to) go with it.
#include "designer/qt/layout_view.h"
#include "templates/slz_reader.h"
#include "templates/slz_writer.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include <sys/resource.h>

namespace {

// Creates one QApplication on the first call and keeps it for the process. The platform variable
// must be set before construction, and offscreen is chosen only when the environment names no
// platform, so runs need no display.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_layout_view";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

using Filler = std::function<void(templates::TemplateDocument&, int)>;

// Seventy labels per row at 165 twips apart; for i = 8000 the top is (8000 / 70) * 33 % 14000 =
// 114 * 33 = 3762.
void Labels(templates::TemplateDocument& doc, int n)
{
    for (int i = 1; i <= n; ++i) {
        templates::LabelElement* e = doc.picDetail.Label.Add(i);
        e->Left = (i % 70) * 165;
        e->Top = (i / 70) * 33 % 14000;
        e->Width = 150;
        e->Height = 90;
        e->Caption = "L" + std::to_string(i);
        e->Visible = true;
    }
}

// Here n is the column count of one table, each column 600 twips wide, not an element count.
void Columns(templates::TemplateDocument& doc, int n)
{
    templates::TableElement* t = doc.vsfTableDetail.Add(1);
    t->Width = 9000;
    t->Height = 3000;
    t->ColWidth.assign(static_cast<std::size_t>(n), 600);
    t->Visible = true;
}

// Twenty tables per row, 550 twips apart, each with three columns.
void Tables(templates::TemplateDocument& doc, int n)
{
    for (int i = 1; i <= n; ++i) {
        templates::TableElement* t = doc.vsfTableDetail.Add(i);
        t->Left = (i % 20) * 550;
        t->Top = (i / 20) * 20 % 14000;
        t->Width = 500;
        t->Height = 300;
        t->ColWidth.assign(3, 160);
        t->Visible = true;
    }
}

// Builds the file text once, outside the timed loop, with '.' as decimal separator, so every
// iteration reads identical text.
std::string TemplateText(const Filler& fill, int n)
{
    templates::TemplateDocument doc;
    doc.picHead.Height = 1000;
    doc.picFoot.Height = 500;
    fill(doc, n);
    return templates::SlzText(doc, '.');
}

// Seconds to read `text` and show it in a window of the designer's build.
double OpenSeconds(const std::string& text)
{
    App();
    const auto start = std::chrono::steady_clock::now();
    templates::TemplateDocument doc;
    // A failed read returns -1 instead of a time.
    if (!templates::ReadSLZ(doc, text, templates::DesignerReadHooks()).ok())
        return -1;
    QWidget window;
    window.resize(1024, 768);
    auto* client = new QWidget(&window);
    client->setGeometry(window.rect());
    std::array<QWidget*, 3> bands{};
    // Fixed band heights in pixels stand in for head, detail and foot; the 794 pixel width is the
    // same for each.
    const int heights[3] = {67, 989, 33};
    int top = 0;
    for (int b = 0; b < 3; ++b) {
        bands[static_cast<std::size_t>(b)] = new QFrame(client);
        bands[static_cast<std::size_t>(b)]->setGeometry(0, top, 794, heights[b]);
        top += heights[b];
    }
    designer::LayoutFrame frame;
    frame.window = &window;
    frame.client = client;
    frame.bands = bands;
    frame.lblLeftTop = new QLabel(&window);
    frame.lblWidthHeight = new QLabel(&window);
    // The view is declared after the window, so it is destroyed first; the bands and labels are
    // children of the window and go with it.
    designer::LayoutView view(doc, std::move(frame));
    window.show();
    // Grabbing the window forces the first paint inside the timed span; DoNotOptimize keeps the
    // result from being discarded.
    const QPixmap shot = window.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB; it is the peak, never the
// current size.
double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The peer is opened in every iteration but only this run's time goes to SetIterationTime.
// Example: two runs totalling 0.8 s at n = 8000 give 1e-4 s per element; a peer at 0.02 s per 1000
// elements gives a ratio of 5.
void Open(benchmark::State& state, const Filler& fill)
{
    constexpr int kPeer = 1000;
    const int n = static_cast<int>(state.range(0));
    const std::string text = TemplateText(fill, n);
    const std::string peerText = TemplateText(fill, kPeer);
    double ours = 0, peer = 0;
    for (auto _ : state) {
        const double s = OpenSeconds(text);
        state.SetIterationTime(s);
        ours += s;
        peer += OpenSeconds(peerText);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["us_per_element"] = ours / iterations / n * 1e6;
    state.counters["ratio"] = (ours / n) / (peer / kPeer);
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1024;
}

void BM_OpenLabels(benchmark::State& state) { Open(state, Labels); }
void BM_OpenTableColumns(benchmark::State& state) { Open(state, Columns); }
void BM_OpenSmallTables(benchmark::State& state) { Open(state, Tables); }

} // namespace

// UseManualTime reports the times passed to SetIterationTime, and two fixed iterations bound the
// cost of the large templates.
BENCHMARK(BM_OpenLabels)->Arg(8000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenTableColumns)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenSmallTables)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
