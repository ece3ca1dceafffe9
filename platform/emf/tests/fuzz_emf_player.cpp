// libFuzzer target: whatever the reader accepts, played into a small image.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"

#include <QGuiApplication>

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
    if (platform::emf::ReadEmf(data, size, doc, error)) {
        // A small image whatever the frame: 2 dpi keeps a 100 mm page at 8 pixels.
        (void)platform::emf::RenderToImage(doc, 2);
    }
    return 0;
}
