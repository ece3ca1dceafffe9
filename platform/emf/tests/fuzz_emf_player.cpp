// libFuzzer target: whatever the reader accepts, played into a small image.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/paint_surface.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/render.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstddef>
#include <cstdint>

// Fontconfig keeps caches for the life of the process; they are not our leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);  // fonts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::emf::EmfDocument doc;
    std::string error;
    if (!platform::emf::ReadEmf(data, size, doc, error))
        return 0;
    // A small frame as a page: 2 dpi keeps 100 mm at 8 pixels.
    const platform::emf::RectL& f = doc.header.frame;
    const double wide = std::fabs(double(f.right) - f.left) / 2540 * 2;  // pixels at 2 dpi
    const double high = std::fabs(double(f.bottom) - f.top) / 2540 * 2;
    if (wide * high <= 4096)
        (void)platform::emf::RenderToImage(doc, 2);
    // Into 64 x 64 pixels, a frame of kilometres too (RenderToImage draws it at
    // its cap of 40 megapixels, seconds a run); a clip of more than a few rows
    // x rectangles takes the mask route there, the route of large clips. Then
    // again with smooth edges, and with caps so low that gradients and
    // bitmaps take their runs in bands and large drawings keep no pixels.
    struct Pass {
        bool antialias;
        qint64 mostRunSpans, mostKeptBytes;
    };
    constexpr Pass passes[] = {
        {false, platform::emf::PainterDC::kMostRunSpans, platform::emf::PainterDC::kMostKeptBytes},
        {true, platform::emf::PainterDC::kMostRunSpans, platform::emf::PainterDC::kMostKeptBytes},
        {false, 256, 64},
    };
    for (const Pass& pass : passes) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        platform::emf::PaintThroughDC(painter, image.size(), 2, pass.antialias, [&](gdi::DeviceContext& dc) {
            if (auto* painterDC = dynamic_cast<platform::emf::PainterDC*>(&dc)) {
                painterDC->setMostClipSpans(64);
                painterDC->setMostRunSpans(pass.mostRunSpans);
                painterDC->setMostKeptBytes(pass.mostKeptBytes);
            }
            platform::emf::PlayEmf(dc, doc, {0, 0, 64, 64});
        });
    }
    return 0;
}
