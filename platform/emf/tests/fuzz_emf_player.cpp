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
    // x rectangles takes the mask route there, the route of large clips, under
    // a cover of one band. Then into 128 x 128 pixels with a cap that cuts the
    // cover into bands of 32 rows: with smooth edges, into pixels of 3 bytes;
    // with caps of runs and of kept bytes that send large drawings, bitmaps
    // and gradients through the painter of the clip's runs where its runs fit
    // (a clip of a few dozen runs a row), the others through the runs of
    // their box in bands of rows; and with caps so low that the clip's runs
    // never fit, so that large drawings are kept, the page's rim of 8 pixels
    // beside the image, as a window shows part of a page. A clip the cover
    // cannot part (only where its runs pass the runs' cap) is handed whole in
    // the third pass; the last holds its reserve low, so that it keeps the
    // mask there.
    using platform::emf::PainterDC;
    struct Pass {
        int side, rim;
        QImage::Format format;
        bool antialias;
        qint64 mostClipSpans, mostRunSpans, mostKeptBytes, mostRegionSpans;
    };
    constexpr Pass passes[] = {
        {64, 0, QImage::Format_RGB32, false, 64, PainterDC::kMostRunSpans, PainterDC::kMostKeptBytes,
         PainterDC::kMostRegionSpans},
        {128, 0, QImage::Format_RGB888, true, 512, PainterDC::kMostRunSpans, PainterDC::kMostKeptBytes,
         PainterDC::kMostRegionSpans},
        {128, 0, QImage::Format_RGB32, false, 512, 4096, 4096, PainterDC::kMostRegionSpans},
        {128, 8, QImage::Format_RGB32, false, 512, 256, 64, 256},
    };
    for (const Pass& pass : passes) {
        QImage image(pass.side - 2 * pass.rim, pass.side - 2 * pass.rim, pass.format);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QSize page(pass.side, pass.side);
        const QTransform pageToImage = QTransform::fromTranslate(-pass.rim, -pass.rim);
        platform::emf::PaintThroughDC(
            painter, page, 2, pass.antialias,
            [&](gdi::DeviceContext& dc) {
                if (auto* painterDC = dynamic_cast<PainterDC*>(&dc)) {
                    painterDC->setMostClipSpans(pass.mostClipSpans);
                    painterDC->setMostRunSpans(pass.mostRunSpans);
                    painterDC->setMostKeptBytes(pass.mostKeptBytes);
                    painterDC->setMostRegionSpans(pass.mostRegionSpans);
                }
                platform::emf::PlayEmf(dc, doc, {0, 0, pass.side, pass.side});
            },
            pageToImage);
    }
    return 0;
}
