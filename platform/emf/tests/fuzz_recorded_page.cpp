// libFuzzer target: whatever the picture loader accepts, placed into a page
// recorded with the EMF recorder as a page template places its picture, and
// that page rendered at a few resolutions, plain and antialiased. Playing the
// picture into the recorder and playing the recorded page back take other
// paths than playing the picture itself (fuzz_emf_player): the recorder's
// transforms, a picture stretched into a box of any size, the page's own
// resolutions.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/picture.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

// Fontconfig keeps caches for the life of the process; they are not our leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

std::string g_pagePath;

// The page: 30 x 20 mm recorded at 600 dpi, so that 150 dpi is still a small image.
constexpr gdi::RECT kPageFrame{0, 0, 3000, 2000};
constexpr int kPageDpi = 600;

// Where the picture goes, in the page's 600-dpi pixels, chosen by the input's
// size: its natural size, an ordinary box, a thin rule, a dot, or a box drawn
// from its lower right corner.
gdi::RECT placement(const platform::emf::Picture& picture, size_t size)
{
    const auto px = [](double mm) { return gdi::LONG(mm / 25.4 * kPageDpi + 0.5); };
    switch (size % 5) {
    case 0: {
        // Natural size, kept on the page.
        const gdi::LONG w = std::clamp<gdi::LONG>(gdi::LONG(picture.widthHimetric / 2540.0 * kPageDpi), 1, px(30));
        const gdi::LONG h = std::clamp<gdi::LONG>(gdi::LONG(picture.heightHimetric / 2540.0 * kPageDpi), 1, px(20));
        return {px(1.3), px(0.7), px(1.3) + w, px(0.7) + h};
    }
    case 1: return {px(2.1), px(1.9), px(22.1), px(11.9)};
    case 2: return {px(3.7), px(5.3), px(23.7), px(6.1)};  // 20 x 0.8 mm
    case 3: return {px(7.1), px(9.3), px(7.6), px(9.8)};
    default: return {px(25.2), px(17.4), px(4.2), px(7.1)};
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);  // fonts
    g_pagePath = (QDir::tempPath() + "/fuzz_recorded_page_" + QString::number(getpid()) + ".emf").toStdString();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::emf::Picture picture;
    std::string error;
    if (!platform::emf::LoadPictureBytes(data, size, picture, error) || picture.kind == platform::emf::Picture::Empty)
        return 0;
    {
        gdi::EmfRecorder page(g_pagePath, kPageFrame, gdi::EmfRecorder::makeDescription("fuzz", "page"),
                              gdi::virtualA4(kPageDpi, kPageDpi));
        page.SetMapMode(gdi::MM_TEXT);
        page.SetBkMode(gdi::TRANSPARENT);
        (void)platform::emf::DrawPicture(page, picture, placement(picture, size));
        if (!page.close())
            return 0;
    }
    platform::emf::EmfDocument doc;
    const bool read = platform::emf::ReadEmfFile(g_pagePath, doc, error);
    ::unlink(g_pagePath.c_str());
    if (!read)
        __builtin_trap();  // the recorder wrote a page that its own reader refuses
    for (const double dpi : {10.0, 17.0, 25.0, 52.0, 74.0, 150.0})
        for (const bool antialias : {false, true})
            (void)platform::emf::RenderToImage(doc, dpi, antialias);
    return 0;
}
