/*
 * Tests for ParseDib, DecodeDib and ParseBmpFile on small hand-built bitmaps. infoHeader lays out
 * a 40-byte BITMAPINFOHEADER, and append32 adds palette entries or masks in the machine's byte
 * order. decode runs ParseDib and then DecodeDib and keeps the first error text, so each test
 * checks either the decoded pixels or a piece of the message. Decoded pixels come out top row
 * first as 0xAARRGGBB words with full alpha.
 */
#include "platform/emf/dib.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::emf;

namespace {

// BITMAPINFOHEADER for a 2 x 2 bitmap, bottom-up unless height is negative.
std::vector<uint8_t> infoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                                uint32_t colours = 0)
{
    // The fields set are size at 0, width at 4, height at 8, planes at 12, bit count at 14,
    // compression at 16 and colours used at 32; every other field stays zero.
    std::vector<uint8_t> h(40, 0);
    const auto put32 = [&](size_t at, uint32_t v) { std::memcpy(h.data() + at, &v, 4); };
    put32(0, 40);
    put32(4, uint32_t(width));
    put32(8, uint32_t(height));
    // Planes and bit count are 16-bit fields and only their low bytes are written, which is enough
    // for depths up to 32.
    h[12] = 1;
    h[14] = uint8_t(bits);
    put32(16, compression);
    put32(32, colours);
    return h;
}

void append32(std::vector<uint8_t>& v, uint32_t x)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&x);
    v.insert(v.end(), p, p + 4);
}

struct Decoded {
    std::string error;
    gdi::DIB image;
};

Decoded decode(const std::vector<uint8_t>& info, const std::vector<uint8_t>& bits)
{
    Dib dib;
    Decoded d;
    d.error = ParseDib(info.data(), info.size(), bits.data(), bits.size(), DIB_RGB_COLORS, dib);
    if (d.error.empty() && !DecodeDib(dib, d.image))
        d.error = dib.unsupported.empty() ? "not decoded" : dib.unsupported;
    return d;
}

} // namespace

TEST(Dib, DecodesEveryDepthTopRowFirst)
{
    // 2 x 2 pixels: bottom row (stored first) red, green; top row blue, white.
    struct Case {
        const char* name;
        uint16_t bits;
        uint32_t compression;
        std::vector<uint32_t> extra;  // palette or masks after the header
        std::vector<uint8_t> rows;    // bottom row first, each padded to 4 bytes
    };
    // Palette entries stored as 0xff0000 read back as red, since the bytes are blue, green, red.
    // In the 1-bit case the bottom byte 0x40 gives indices 0 and 1 (black, white) and the top byte
    // 0x80 gives 1 and 0. In 16-bit 555, 0x7c00 is red, 0x03e0 green, 0x001f blue and 0x7fff
    // white.
    const std::vector<Case> cases = {
        {"1-bit", 1, BI_RGB, {0x000000, 0xffffff}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}},
        {"4-bit", 4, BI_RGB, {0xff0000, 0x00ff00, 0x0000ff, 0xffffff}, {0x01, 0, 0, 0, 0x23, 0, 0, 0}},
        {"8-bit", 8, BI_RGB, {0xff0000, 0x00ff00, 0x0000ff, 0xffffff}, {0, 1, 0, 0, 2, 3, 0, 0}},
        {"16-bit 555", 16, BI_RGB, {}, {0x00, 0x7c, 0xe0, 0x03, 0x1f, 0x00, 0xff, 0x7f}},
        {"16-bit 565 bitfields", 16, BI_BITFIELDS, {0xf800, 0x07e0, 0x001f},
         {0x00, 0xf8, 0xe0, 0x07, 0x1f, 0x00, 0xff, 0xff}},
        {"24-bit", 24, BI_RGB, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}},
        {"32-bit", 32, BI_RGB, {}, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The colours used field is set only where extra is a palette; for 16-bit bitfields the
        // three words are masks.
        std::vector<uint8_t> info = infoHeader(2, 2, c.bits, c.compression, c.bits <= 8 ? uint32_t(c.extra.size()) : 0);
        for (uint32_t x : c.extra)
            append32(info, x);
        const Decoded d = decode(info, c.rows);
        ASSERT_EQ(d.error, "");
        if (c.bits == 1) {
            // Palette black/white: bottom row 0,1 -> black, white; top row 1,0.
            EXPECT_EQ(d.image.pixels, (std::vector<uint32_t>{0xffffffff, 0xff000000, 0xff000000, 0xffffffff}));
            continue;
        }
        EXPECT_EQ(d.image.pixels, (std::vector<uint32_t>{0xff0000ff, 0xffffffff, 0xffff0000, 0xff00ff00}));
    }
}

TEST(Dib, TopDownBitmapKeepsItsRowOrder)
{
    // A negative height marks a top-down bitmap: the first stored row is red (bytes 0, 0, 255) and
    // comes out first. Each one-pixel row is padded to 4 bytes.
    std::vector<uint8_t> info = infoHeader(1, -2, 24, BI_RGB);
    const Decoded d = decode(info, {0, 0, 255, 0, 255, 0, 0, 0});
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.image.pixels, (std::vector<uint32_t>{0xffff0000, 0xff0000ff}));
}

TEST(Dib, FaultsAndUnsupportedForms)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> info;
        size_t bitsSize;
        const char* expected;
    };
    // In "bits too short", a 2 x 2 24-bit bitmap needs rows of 6 bytes padded to 8, which makes 16
    // bytes, but only 15 are given. In "palette missing", an 8-bit header with zero colours used
    // implies 256 entries that are not there.
    const std::vector<Case> cases = {
        {"short header", std::vector<uint8_t>(8, 0), 16, "shorter than 12 bytes"},
        {"header larger than given", infoHeader(2, 2, 24, BI_RGB), 16, ""},
        {"bits too short", infoHeader(2, 2, 24, BI_RGB), 15, "needs 16 bytes of pixels but 15"},
        {"odd depth", infoHeader(2, 2, 7, BI_RGB), 16, "7 bits per pixel"},
        {"huge", infoHeader(100000, 100000, 1, BI_RGB), 16, "too large"},
        {"palette missing", infoHeader(2, 2, 8, BI_RGB), 16, "colour table of 256 entries lies outside"},
        {"rle", [] { auto h = infoHeader(2, 2, 8, BI_RLE8, 1); append32(h, 0); return h; }(), 16,
         "run-length compressed bitmaps are not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bits(c.bitsSize, 0);
        std::vector<uint8_t> info = c.info;
        // This case keeps its 40-byte header size field but cuts the header buffer to 30 bytes,
        // and its message is checked separately below.
        if (std::string(c.name) == "header larger than given")
            info.resize(30);
        const Decoded d = decode(info, bits);
        if (std::string(c.name) == "header larger than given")
            EXPECT_NE(d.error.find("header size 40 exceeds the 30 bytes"), std::string::npos) << d.error;
        else
            EXPECT_NE(d.error.find(c.expected), std::string::npos) << d.error;
    }
}

TEST(Dib, BmpFile)
{
    // The 14-byte file header holds "BM", a file size, the reserved fields and the pixel offset,
    // here 54.
    std::vector<uint8_t> file = {'B', 'M'};
    append32(file, 0);
    append32(file, 0);
    append32(file, 14 + 40);
    const std::vector<uint8_t> info = infoHeader(1, 1, 24, BI_RGB);
    file.insert(file.end(), info.begin(), info.end());
    // One 24-bit pixel with blue 10, green 20 and red 30, padded to 4 bytes, decodes to
    // 0xff1e140a.
    file.insert(file.end(), {10, 20, 30, 0});
    Dib dib;
    ASSERT_EQ(ParseBmpFile(file.data(), file.size(), dib), "");
    gdi::DIB img;
    ASSERT_TRUE(DecodeDib(dib, img));
    EXPECT_EQ(img.pixels[0], 0xff1e140au);

    file[0] = 'X';
    EXPECT_NE(ParseBmpFile(file.data(), file.size(), dib).find("no \"BM\" signature"), std::string::npos);
    file[0] = 'B';
    // Bytes 10 to 13 hold the pixel offset; 0xffffffff points past the end of the file.
    std::memset(file.data() + 10, 0xff, 4);
    EXPECT_NE(ParseBmpFile(file.data(), file.size(), dib).find("lies outside the file"), std::string::npos);
}
