#pragma once
// Pictures whose clip has many rectangles in one row or many rows: strips side
// by side, one-pixel cuts down many rows and a grid of holes, each followed by
// one rectangle over the page; and sequences of drawings under the strips. The
// page is `side` device units square at 600 dpi, so at 600 dpi one unit of the
// file is one pixel of the image.
#include "emf_builder.h"
#include "platform/emf/emf_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace emf_test {

inline EmfBuilder pageAt600Dpi(int32_t side)
{
    EmfBuilder page(4);
    const auto put = [&](size_t word, uint32_t v) { page.set(8 + 4 * word, v); };
    const uint32_t hundredths = uint32_t(int64_t(side) * 2540 / 600);  // 0.01 mm
    const uint32_t mm = hundredths / 100 > 0 ? hundredths / 100 : 1;
    put(2, uint32_t(side - 1)), put(3, uint32_t(side - 1));  // bounds
    put(6, hundredths), put(7, hundredths);                    // frame
    put(16, uint32_t(side)), put(17, uint32_t(side));         // reference device in pixels
    put(18, mm), put(19, mm);                                  // and in millimetres
    put(23, mm * 1000), put(24, mm * 1000);
    return page;
}

// A blue brush and a rectangle over the whole page.
inline std::vector<uint8_t> fillPage(EmfBuilder& page, int32_t side)
{
    page.record(platform::emf::EMR_CREATEBRUSHINDIRECT, {1, 0, 0xFF0000, 0});
    page.record(platform::emf::EMR_SELECTOBJECT, {1});
    page.record(platform::emf::EMR_RECTANGLE, {0, 0, uint32_t(side), uint32_t(side)});
    return page.finish();
}

// One EXTSELECTCLIPRGN of `count` one-pixel strips with one-pixel gaps,
// `rows` pixels tall, on a page of its own.
inline EmfBuilder stripsClipPage(int32_t count, int32_t rows, int32_t side)
{
    EmfBuilder page = pageAt600Dpi(side);
    const uint32_t n = uint32_t(count);
    std::vector<uint32_t> words = {32 + 16 * n, 5 /* RGN_COPY */, 32, 1, n, 16 * n, 0, 0, uint32_t(2 * count),
                                   uint32_t(rows)};
    for (int32_t i = 0; i < count; ++i)
        words.insert(words.end(), {uint32_t(2 * i), 0, uint32_t(2 * i + 1), uint32_t(rows)});
    page.record(platform::emf::EMR_EXTSELECTCLIPRGN, words);
    return page;
}

inline std::vector<uint8_t> stripsClip(int32_t count, int32_t rows, int32_t side = 6000)
{
    EmfBuilder page = stripsClipPage(count, rows, side);
    return fillPage(page, side);
}

inline uint32_t floatWord(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

// A STRETCHDIBITS of a 2 x 2 bitmap in four colours over the logical box.
inline void quadBitmap(EmfBuilder& page, int32_t x, int32_t y, int32_t cx, int32_t cy)
{
    const uint32_t bmi = 40, bits = 16;
    page.record(platform::emf::EMR_STRETCHDIBITS,
                {0, 0, 0, 0, uint32_t(x), uint32_t(y), 0, 0, 2, 2, 80, bmi, 80 + bmi, bits, 0, 0x00CC0020,
                 uint32_t(cx), uint32_t(cy), 40, 2, 2, 1 | 32 << 16, 0, bits, 0, 0, 0, 0, 0xffff0000u, 0xff00c000u,
                 0xff0000ffu, 0xffe0a000u});
}

// An EXTCREATEFONTINDIRECTW of Arial `height` units tall, turned `escapement` tenths of a degree.
inline void arialFont(EmfBuilder& page, uint32_t handle, int32_t height, int32_t escapement)
{
    page.record(platform::emf::EMR_EXTCREATEFONTINDIRECTW,
                {handle, uint32_t(-height), 0, uint32_t(escapement), uint32_t(escapement), 400, 0, 0,
                 'A' | 'r' << 16, 'i' | 'a' << 16, 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

// An EXTTEXTOUTW of `text` at (x, y), without spacing of its own.
inline void textAt(EmfBuilder& page, int32_t x, int32_t y, const std::u16string& text)
{
    std::vector<uint32_t> words = {0, 0, 0, 0, 1, 0, 0, uint32_t(x), uint32_t(y), uint32_t(text.size()), 76, 0,
                                   0, 0, 0, 0, 0};
    for (uint32_t word : utf16Words(text))
        words.push_back(word);
    page.record(platform::emf::EMR_EXTTEXTOUTW, words);
}

inline void worldTransform(EmfBuilder& page, double degrees, float dx, float dy)
{
    const double turn = degrees * std::numbers::pi / 180;
    const float c = float(std::cos(turn)), s = float(std::sin(turn));
    page.record(platform::emf::EMR_SETWORLDTRANSFORM,
                {floatWord(c), floatWord(s), floatWord(-s), floatWord(c), floatWord(dx), floatWord(dy)});
}

// Sequences of drawings under the strips' clip.
enum class UnderStrips {
    PageRectangles,          // rectangles over the page
    SmallRectangles,         // small rectangles, alternately near the top and the bottom
    TurnedAndPlainBitmaps,   // small bitmaps near the top, turned 30 degrees and plain alternately
    RisingLines,             // one-pixel lines from the foot of the strips on the left to their head on the right
    PageRectanglesAndTurnedBitmaps,  // a rectangle over the page and a tall bitmap turned 30 degrees, in turn
    ScatteredBitmaps,        // small bitmaps at scattered places, turned 30 degrees and plain in turn
    Texts,                   // short texts down the page, every second one at escapement 30 degrees
};

inline std::vector<uint8_t> drawingsUnderStrips(int32_t strips, int32_t rows, UnderStrips kind, int32_t count,
                                                int32_t side = 6000)
{
    EmfBuilder page = stripsClipPage(strips, rows, side);
    page.record(platform::emf::EMR_CREATEBRUSHINDIRECT, {1, 0, 0xFF0000, 0});
    page.record(platform::emf::EMR_SELECTOBJECT, {1});
    arialFont(page, 2, 60, 0);
    arialFont(page, 3, 60, 300);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = 20 + int32_t(int64_t(i) * 97 % std::max(1, side - 100));
        // Scattered over the strips by two primes.
        const int32_t sx = int32_t(int64_t(i) * 7919 % std::max(1, side - 100));
        const int32_t sy = int32_t(int64_t(i) * 104729 % std::max(1, rows - 100));
        switch (kind) {
        case UnderStrips::PageRectangles:
            page.record(platform::emf::EMR_RECTANGLE, {0, 0, uint32_t(side), uint32_t(side)});
            break;
        case UnderStrips::SmallRectangles: {
            const int32_t y = i % 2 ? 20 : std::max(0, rows - 80);
            page.record(platform::emf::EMR_RECTANGLE,
                        {uint32_t(x), uint32_t(y), uint32_t(x + 60), uint32_t(y + 60)});
            break;
        }
        case UnderStrips::TurnedAndPlainBitmaps:
            worldTransform(page, i % 2 ? 30 : 0, float(x), 100);
            quadBitmap(page, 0, 0, 40, 40);
            break;
        case UnderStrips::RisingLines:
            page.record(platform::emf::EMR_MOVETOEX, {uint32_t(i), uint32_t(rows - 1)});
            page.record(platform::emf::EMR_LINETO, {uint32_t(2 * strips - 1 - i), 0});
            break;
        case UnderStrips::PageRectanglesAndTurnedBitmaps:
            if (i % 2 == 0) {
                worldTransform(page, 0, 0, 0);
                page.record(platform::emf::EMR_RECTANGLE, {0, 0, uint32_t(side), uint32_t(side)});
            } else {
                worldTransform(page, 30, float(x + side / 3), 0);
                quadBitmap(page, 0, 0, side / 10, rows);
            }
            break;
        case UnderStrips::ScatteredBitmaps:
            worldTransform(page, i % 2 ? 30 : 0, float(sx), float(sy));
            quadBitmap(page, 0, 0, 40, 40);
            break;
        case UnderStrips::Texts:
            page.record(platform::emf::EMR_SELECTOBJECT, {uint32_t(i % 2 ? 3 : 2)});
            textAt(page, sx, 40 + int32_t(int64_t(i) * std::max(1, rows - 120) / std::max(1, count)), u"Rundheit 0,004");
            break;
        }
    }
    return page.finish();
}

// `count` EXCLUDECLIPRECT records, each a one-pixel column `rows` pixels
// tall, one pixel apart.
inline std::vector<uint8_t> cutColumns(int32_t count, int32_t rows, int32_t side = 6000)
{
    EmfBuilder page = pageAt600Dpi(side);
    for (int32_t i = 0; i < count; ++i)
        page.record(platform::emf::EMR_EXCLUDECLIPRECT,
                    {uint32_t(2 * i + 1), 0, uint32_t(2 * i + 2), uint32_t(rows)});
    return fillPage(page, side);
}

// columns x rows EXCLUDECLIPRECT records: holes one pixel wide and half a
// row of the grid tall, spread evenly over the page.
inline std::vector<uint8_t> holeGrid(int32_t columns, int32_t rows, int32_t side = 6000)
{
    EmfBuilder page = pageAt600Dpi(side);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t x = int32_t(int64_t(c) * side / columns), y = int32_t(int64_t(r) * side / rows);
            const int32_t tall = std::max<int32_t>(1, side / rows / 2);
            page.record(platform::emf::EMR_EXCLUDECLIPRECT, {uint32_t(x), uint32_t(y), uint32_t(x + 1), uint32_t(y + tall)});
        }
    return fillPage(page, side);
}

} // namespace emf_test
