/*
 * Turns device-independent bitmaps, as EMF records and BMP files carry them, into checked `Dib`
 * values and then into top-down ARGB pixels. `parseInfo` reads the header, bit-field masks and
 * colour table and reports how many bytes they took. `parseBits` then relies on the width, bit
 * count and compression that `parseInfo` set: it computes the row stride and copies the pixel
 * bytes. Compressions and colour usages that can't be drawn are recorded in `unsupported` with an
 * empty error rather than failing the parse. `DecodeDib` expands a drawable `Dib` row by row into
 * `gdi::DIB`.
 */
#include "platform/emf/dib.h"

#include <bit>
#include <cstring>

namespace platform::emf {

namespace {

// Little-endian reads; callers must have checked that the bytes lie in range.
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Scales the bits selected by mask to 0..255.
uint32_t channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask);
    uint32_t v = (pixel & mask) >> shift;
    // Masks wider than 8 bits keep their top 8 bits: a 10-bit value of 1023 shifts right by 2 to
    // give 255.
    if (width >= 8)
        return v >> (width - 8);
    // Replicate the high bits so that full scale maps to 255.
    uint32_t out = 0;
    for (int filled = 0; filled < 8; filled += width)
        out = (out << width) | v;
    // A 5-bit mask with value 31 fills to 1023 over 10 bits, and the shift is 10 - 8 = 2, giving
    // 255; value 16 gives 528 >> 2 = 132.
    return (out >> (((8 + width - 1) / width) * width - 8)) & 0xff;
}

// The header, masks and colour table; `used` gets their size in bytes.
std::string parseInfo(const uint8_t* info, size_t infoSize, uint32_t usage, Dib& out, size_t& used)
{
    // The output is reset first, so a rejected header leaves a default `Dib`.
    out = Dib{};
    // 12 bytes is the smallest header accepted, the core header.
    if (infoSize < 12)
        return "bitmap header shorter than 12 bytes";
    const uint32_t headerSize = rd32(info);
    // Every later header read stays below `headerSize`, so this check bounds them: the V2 masks at
    // 40..52 are read only when `headerSize >= 52`.
    if (headerSize > infoSize)
        return "bitmap header size " + std::to_string(headerSize) + " exceeds the " +
               std::to_string(infoSize) + " bytes given for it";
    int64_t width = 0, height = 0;
    uint16_t planes = 0;
    uint32_t clrUsed = 0;
    size_t paletteEntrySize = 4;
    if (headerSize == 12) {  // BITMAPCOREHEADER
        width = rd16(info + 4);
        // In the core header the width is unsigned and the height is a signed 16-bit value.
        height = int16_t(rd16(info + 6));
        planes = rd16(info + 8);
        out.bitCount = rd16(info + 10);
        paletteEntrySize = 3;
    } else if (headerSize >= 40) {
        width = int32_t(rd32(info + 4));
        height = int32_t(rd32(info + 8));
        planes = rd16(info + 12);
        out.bitCount = rd16(info + 14);
        out.compression = rd32(info + 16);
        clrUsed = rd32(info + 32);
    } else {
        return "bitmap header size " + std::to_string(headerSize) + " is not a known header";
    }
    if (planes != 1)
        return "bitmap has " + std::to_string(planes) + " planes (must be 1)";
    if (width < 0)
        return "bitmap width is negative";
    // A negative height marks top-down rows; `int64_t` lets -2147483648 be negated without
    // overflow.
    out.topDown = height < 0;
    height = height < 0 ? -height : height;
    // The product is taken in 64 bits so that two large 32-bit sides can't wrap past the limit.
    if (uint64_t(width) * uint64_t(height) > kMaxDibPixels)
        return "bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
    out.width = int32_t(width);
    out.height = int32_t(height);

    switch (out.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return "bitmap has " + std::to_string(out.bitCount) + " bits per pixel";
    }

    size_t pos = headerSize;
    if (out.compression == BI_BITFIELDS) {
        if (out.bitCount != 16 && out.bitCount != 32)
            return "bit-field masks on a " + std::to_string(out.bitCount) + "-bit bitmap";
        if (headerSize >= 52) {  // V2 and later headers carry the masks inside
            for (int i = 0; i < 3; ++i)
                out.masks[i] = rd32(info + 40 + 4 * i);
        } else {
            // Without a V2 header, the three masks follow the header as 12 more bytes, which
            // `used` then includes.
            if (infoSize < pos + 12)
                return "bit-field masks lie outside the bitmap header";
            for (int i = 0; i < 3; ++i)
                out.masks[i] = rd32(info + pos + 4 * i);
            pos += 12;
        }
    } else if (out.compression == BI_RGB) {
        // Default masks: 5-5-5 for 16 bits and 8-8-8 for 32 bits. 24-bit pixels are decoded
        // without masks.
        if (out.bitCount == 16) {
            out.masks[0] = 0x7c00; out.masks[1] = 0x03e0; out.masks[2] = 0x001f;
        } else if (out.bitCount == 32) {
            out.masks[0] = 0xff0000; out.masks[1] = 0x00ff00; out.masks[2] = 0x0000ff;
        }
    }

    size_t tableBytes = 0;
    if (out.bitCount <= 8) {
        const uint64_t maxEntries = uint64_t(1) << out.bitCount;
        // A `clrUsed` of 0 means the full table, for example 16 entries for a 4-bit bitmap.
        const uint64_t entries = clrUsed == 0 ? maxEntries : clrUsed;
        if (entries > 256)
            return "colour table of " + std::to_string(entries) + " entries";
        // Palette-index tables have 2-byte entries. Core headers use 3-byte entries, and other
        // headers use 4-byte entries.
        const size_t entrySize = usage == DIB_PAL_COLORS ? 2 : paletteEntrySize;
        if (pos + entries * entrySize > infoSize)
            return "colour table of " + std::to_string(entries) + " entries lies outside the bitmap header";
        tableBytes = entries * entrySize;
        if (usage != DIB_PAL_COLORS) {
            // The palette always has 2^bitCount slots, zero-filled, so any pixel index is in
            // range; entries past `maxEntries` are skipped.
            out.palette.resize(maxEntries, 0);
            for (uint64_t i = 0; i < entries && i < maxEntries; ++i) {
                const uint8_t* e = info + pos + i * entrySize;
                // Table entries are stored as blue, green, red.
                out.palette[i] = uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
            }
        }
    }

    // `used` covers the header, masks and table, which is where packed pixel bits start.
    used = pos + tableBytes;
    return {};
}

// Checks and copies the bits of a DIB whose header parseInfo accepted.
std::string parseBits(const uint8_t* bits, size_t bitsSize, uint32_t usage, Dib& out)
{
    // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, so (72 + 31) / 32 * 4 = 12
    // bytes.
    out.stride = uint32_t(((uint64_t(out.width) * out.bitCount + 31) / 32) * 4);
    if (out.compression == BI_RLE4 || out.compression == BI_RLE8) {
        // Returns no error and copies no bits; the reason is kept in `unsupported`.
        out.unsupported = "run-length compressed bitmaps are not supported";
        return {};
    }
    if (out.compression == BI_JPEG || out.compression == BI_PNG) {
        out.unsupported = "JPEG or PNG compressed bitmaps are not supported";
        return {};
    }
    if (out.compression != BI_RGB && out.compression != BI_BITFIELDS)
        return "unknown bitmap compression " + std::to_string(out.compression);
    if (usage == DIB_PAL_COLORS) {
        out.unsupported = "bitmaps with palette indices are not supported";
        return {};
    }
    if (usage != DIB_RGB_COLORS)
        return "unknown colour usage " + std::to_string(usage);
    // Only `needed` bytes are copied, even when more are given; it is 0 for an empty bitmap.
    const uint64_t needed = uint64_t(out.stride) * uint64_t(out.height);
    if (needed > bitsSize)
        return "bitmap needs " + std::to_string(needed) + " bytes of pixels but " +
               std::to_string(bitsSize) + " are given";
    if (needed > 0)
        out.bits.assign(bits, bits + needed);
    return {};
}

} // namespace

// Header and bits come as separate buffers, each with its own size.
std::string ParseDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize,
                     uint32_t usage, Dib& out)
{
    size_t used = 0;
    std::string error = parseInfo(info, infoSize, usage, out, used);
    if (error.empty())
        error = parseBits(bits, bitsSize, usage, out);
    return error;
}

std::string ParsePackedDib(const uint8_t* data, size_t size, uint32_t usage, Dib& out)
{
    size_t used = 0;
    std::string error = parseInfo(data, size, usage, out, used);
    // `used` never exceeds `size` here, because each step of `parseInfo` checked its bytes against
    // it.
    if (error.empty())
        error = parseBits(data + used, size - used, usage, out);
    return error;
}

bool DecodeDib(const Dib& dib, gdi::DIB& out, bool keepAlpha)
{
    // Reset so that a false return leaves an empty `gdi::DIB`.
    out = gdi::DIB{};
    if (!dib.drawable())
        return false;
    out.width = dib.width;
    out.height = dib.height;
    out.pixels.resize(size_t(dib.width) * size_t(dib.height));
    for (int32_t row = 0; row < dib.height; ++row) {
        // Bottom-up rows are flipped so that output row 0 is the top.
        const int32_t srcRow = dib.topDown ? row : dib.height - 1 - row;
        const uint8_t* s = dib.bits.data() + size_t(srcRow) * dib.stride;
        uint32_t* d = out.pixels.data() + size_t(row) * size_t(dib.width);
        for (int32_t x = 0; x < dib.width; ++x) {
            uint32_t argb = 0;
            switch (dib.bitCount) {
            // Pixels run from the high bit down: x = 9 reads byte 1, shifted right by 6.
            case 1: argb = dib.palette[(s[x >> 3] >> (7 - (x & 7))) & 1]; break;
            case 4: argb = dib.palette[(s[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xf]; break;
            case 8: argb = dib.palette[s[x]]; break;
            case 24: argb = uint32_t(s[3 * x + 2]) << 16 | uint32_t(s[3 * x + 1]) << 8 | s[3 * x]; break;
            case 16:
            case 32: {
                const uint32_t px = dib.bitCount == 16 ? rd16(s + 2 * x) : rd32(s + 4 * x);
                argb = channel(px, dib.masks[0]) << 16 | channel(px, dib.masks[1]) << 8 | channel(px, dib.masks[2]);
                // Only 32-bit pixels with `keepAlpha` take the raw top byte as alpha; every other
                // pixel is made opaque below.
                if (keepAlpha && dib.bitCount == 32)
                    argb |= px & 0xff000000u;
                break;
            }
            }
            if (!keepAlpha || dib.bitCount != 32)
                argb |= 0xff000000u;
            d[x] = argb;
        }
    }
    return true;
}

std::string ParseBmpFile(const uint8_t* data, size_t size, Dib& out)
{
    out = Dib{};
    // 14 bytes of file header plus the smallest 12-byte bitmap header.
    if (size < 14 + 12)
        return "file too short for a bitmap";
    if (data[0] != 'B' || data[1] != 'M')
        return "not a bitmap file (no \"BM\" signature)";
    const uint32_t bitsOffset = rd32(data + 10);
    if (bitsOffset < 14 + 12 || bitsOffset > size)
        return "pixel offset " + std::to_string(bitsOffset) + " lies outside the file";
    // The bitmap header and colour table are the bytes between the file header and the pixel
    // offset.
    return ParseDib(data + 14, bitsOffset - 14, data + bitsOffset, size - bitsOffset, DIB_RGB_COLORS, out);
}

} // namespace platform::emf
