// libFuzzer target: the picture loaders (BMP, GIF and JPEG through Qt after
// our size checks) and the DIB decoder behind every bitmap record.
#include "platform/emf/dib.h"
#include "platform/emf/player/picture.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

// Fontconfig keeps caches for the life of the process; they are not our leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);  // image format plugins
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::emf::Picture picture;
    std::string error;
    platform::emf::LoadPictureBytes(data, size, picture, error);
    platform::emf::Dib dib;
    gdi::DIB image;
    if (platform::emf::ParsePackedDib(data, size, platform::emf::DIB_RGB_COLORS, dib).empty())
        platform::emf::DecodeDib(dib, image, true);
    return 0;
}
