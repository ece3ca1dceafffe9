// libFuzzer target: the BMP loader and the DIB decoder behind every bitmap record.
#include "platform/emf/dib.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::emf::Dib dib;
    gdi::DIB image;
    if (platform::emf::ParseBmpFile(data, size, dib).empty())
        platform::emf::DecodeDib(dib, image, true);
    if (platform::emf::ParsePackedDib(data, size, platform::emf::DIB_RGB_COLORS, dib).empty())
        platform::emf::DecodeDib(dib, image);
    return 0;
}
