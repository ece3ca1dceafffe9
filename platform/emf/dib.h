#pragma once
// Device-independent bitmaps as EMF records and BMP files carry them.
#include "platform/gdi/gdi_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::emf {

// A checked DIB: header fields, colour table and a copy of the bits. When
// `unsupported` is set (RLE, palette indices, JPEG/PNG inside) it is not drawn.
struct Dib {
    int32_t width = 0;
    int32_t height = 0;          // always positive; see topDown
    bool topDown = false;
    uint16_t bitCount = 0;
    uint32_t compression = 0;    // BI_RGB, BI_BITFIELDS (others end up unsupported)
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue for 16/32-bit
    std::vector<uint8_t> bits;
    uint32_t stride = 0;
    std::string unsupported;

    bool empty() const { return width == 0 || height == 0; }
    bool drawable() const { return !empty() && unsupported.empty(); }
};

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_JPEG = 4, BI_PNG = 5 };
enum : uint32_t { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };

// Larger bitmaps are refused so a few header bytes cannot ask for gigabytes
// or minutes: 16.7 megapixels (4096 x 4096, 64 MB decoded), for bitmaps in
// metafiles and decoded GIF and JPEG pictures alike.
constexpr uint64_t kMaxDibPixels = uint64_t(1) << 24;

// Parses a BITMAPINFO (header and colour table) and its bits. A malformed
// header gives an error text; a well-formed DIB we cannot draw is returned with
// `unsupported` set and an empty result.
std::string ParseDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize,
                     uint32_t usage, Dib& out);

// A BITMAPINFO directly followed by its bits, as WMF records carry it.
std::string ParsePackedDib(const uint8_t* data, size_t size, uint32_t usage, Dib& out);

// Expands a drawable DIB to 32 bits. keepAlpha keeps the fourth byte of 32-bit
// pixels (alpha blending); otherwise every pixel is opaque, as GDI draws them.
bool DecodeDib(const Dib& dib, gdi::DIB& out, bool keepAlpha = false);

// A BMP file: BITMAPFILEHEADER followed by a DIB.
std::string ParseBmpFile(const uint8_t* data, size_t size, Dib& out);

} // namespace platform::emf
