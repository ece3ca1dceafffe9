#pragma once
// Helpers of the painter DC's tests: a page of a given size, a bitmap whose
// every pixel tells where it came from, and where two drawn images differ.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_types.h"

#include <QImage>

#include <cstdint>
#include <string>

namespace painter_dc_test {

// A square page of `side` pixels at 96 dpi, all of it printable.
inline gdi::DeviceCaps pageCaps(int side)
{
    gdi::DeviceCaps caps;
    caps.dpiX = caps.dpiY = 96;
    caps.pageWidthPx = caps.printableWidthPx = caps.pageHeightPx = caps.printableHeightPx = side;
    return caps;
}

// Neighbouring pixels differ, so that a bitmap shifted or scaled by a pixel shows.
inline gdi::DIB chequered(gdi::LONG width, gdi::LONG height)
{
    gdi::DIB bits;
    bits.width = width;
    bits.height = height;
    for (gdi::LONG y = 0; y < height; ++y)
        for (gdi::LONG x = 0; x < width; ++x)
            bits.pixels.push_back(0xff000000u | uint32_t(x * 37 % 256) << 16 | uint32_t(y * 53 % 256) << 8 |
                                  uint32_t((x + y) % 2 ? 0xc0 : 0x20));
    return bits;
}

// Where two images of one size differ: the count of pixels and the first one.
inline std::string difference(const QImage& a, const QImage& b)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = " from (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return std::to_string(count) + " pixels differ" + first;
}

} // namespace painter_dc_test
