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
#include <utility>
#include <vector>

namespace emf_test {

// A page `wide` x `high` device units at `dpi`: at that resolution one unit
// of the file is one pixel of the image.
inline EmfBuilder pageAt(int32_t wide, int32_t high, int32_t dpi, uint16_t handles = 4)
{
    EmfBuilder page(handles);
    const auto put = [&](size_t word, uint32_t v) { page.set(8 + 4 * word, v); };
    const uint32_t w100 = uint32_t(int64_t(wide) * 2540 / dpi), h100 = uint32_t(int64_t(high) * 2540 / dpi);
    const uint32_t wmm = std::max<uint32_t>(1, w100 / 100), hmm = std::max<uint32_t>(1, h100 / 100);
    put(2, uint32_t(wide - 1)), put(3, uint32_t(high - 1));  // bounds
    put(6, w100), put(7, h100);                              // frame
    put(16, uint32_t(wide)), put(17, uint32_t(high));        // reference device in pixels
    put(18, wmm), put(19, hmm);                              // and in millimetres
    put(23, wmm * 1000), put(24, hmm * 1000);
    return page;
}

inline EmfBuilder pageAt600Dpi(int32_t side) { return pageAt(side, side, 600); }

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

// The same on a yellow box, the background transparent again after it.
inline void opaqueTextAt(EmfBuilder& page, int32_t x, int32_t y, const std::u16string& text)
{
    page.record(platform::emf::EMR_SETBKMODE, {2});  // opaque
    page.record(platform::emf::EMR_SETBKCOLOR, {0x00FFFF});
    textAt(page, x, y, text);
    page.record(platform::emf::EMR_SETBKMODE, {1});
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

// ---- Clips of one run a row, tiny squares and sparse strips, and the
// drawings played under them.

struct ClipRect {
    int32_t left, top, right, bottom;
};

// One EXTSELECTCLIPRGN of the rectangles in `mode` (5: RGN_COPY).
inline void selectClipRects(EmfBuilder& page, const std::vector<ClipRect>& rects, uint32_t mode = 5)
{
    const uint32_t n = uint32_t(rects.size());
    ClipRect box = rects.empty() ? ClipRect{0, 0, 0, 0} : rects.front();
    for (const ClipRect& r : rects)
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    std::vector<uint32_t> words = {32 + 16 * n, mode, 32, 1, n, 16 * n, uint32_t(box.left), uint32_t(box.top),
                                   uint32_t(box.right), uint32_t(box.bottom)};
    for (const ClipRect& r : rects)
        words.insert(words.end(), {uint32_t(r.left), uint32_t(r.top), uint32_t(r.right), uint32_t(r.bottom)});
    page.record(platform::emf::EMR_EXTSELECTCLIPRGN, words);
}

// A band `width` wide from the top left to the bottom right of a page
// `wide` x `high`: one rectangle a row, moving right as the rows go down.
inline std::vector<ClipRect> diagonalBand(int32_t wide, int32_t high, int32_t width)
{
    std::vector<ClipRect> rects;
    for (int32_t y = 0; y < high; ++y) {
        const int32_t x = int32_t(int64_t(y) * std::max(0, wide - width) / std::max(1, high));
        rects.push_back({x, y, x + width, y + 1});
    }
    return rects;
}

// `count` squares `side` x `side` down the diagonal of a page `page` square.
inline std::vector<ClipRect> diagonalSquares(int32_t count, int32_t side, int32_t page)
{
    std::vector<ClipRect> rects;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t at = int32_t(int64_t(i) * (page - side) / std::max(1, count - 1));
        rects.push_back({at, at, at + side, at + side});
    }
    return rects;
}

// `count` squares `side` pixels wide at places over the page drawn by a
// fixed linear congruential sequence, overlapping where they fall so.
inline std::vector<ClipRect> scatteredSquares(int32_t count, int32_t side, int32_t page)
{
    std::vector<ClipRect> rects;
    uint32_t state = 12345;
    const auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 8; };
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = int32_t(next() % uint32_t(page - side)), y = int32_t(next() % uint32_t(page - side));
        rects.push_back({x, y, x + side, y + side});
    }
    return rects;
}

// `count` one-pixel strips `every` pixels apart, `rows` tall.
inline std::vector<ClipRect> sparseStrips(int32_t count, int32_t every, int32_t rows)
{
    std::vector<ClipRect> rects;
    for (int32_t i = 0; i < count; ++i)
        rects.push_back({every * i, 0, every * i + 1, rows});
    return rects;
}

// Blocks of `rows` rows, each of `count` one-pixel strips across the page,
// with `gap` rows of no run between them: a header and a footer of fine
// hatching, text lines clipped apart.
inline std::vector<ClipRect> blocksOfStrips(int32_t count, int32_t rows, int32_t gap, int32_t side)
{
    std::vector<ClipRect> rects;
    const int32_t every = side / count;
    for (int32_t top = every; top + rows < side; top += rows + gap)
        for (int32_t x = every / 2; x < side; x += every)
            rects.push_back({x, top, x + 1, top + rows});
    return rects;
}

// A disc of one rectangle a row about (cx, cy).
inline std::vector<ClipRect> discRows(int32_t cx, int32_t cy, int32_t radius)
{
    std::vector<ClipRect> rects;
    for (int32_t y = -radius; y < radius; ++y) {
        const double mid = y + 0.5;
        const int32_t half = int32_t(std::lround(std::sqrt(double(radius) * radius - mid * mid)));
        if (half > 0)
            rects.push_back({cx - half, cy + y, cx + half, cy + y + 1});
    }
    return rects;
}

// A solid blue brush selected as handle 1.
inline void blueBrush(EmfBuilder& page)
{
    page.record(platform::emf::EMR_CREATEBRUSHINDIRECT, {1, 0, 0xFF0000, 0});
    page.record(platform::emf::EMR_SELECTOBJECT, {1});
}

// `count` rectangles over the page in the blue brush.
inline void pageRectangles(EmfBuilder& page, int32_t wide, int32_t high, int32_t count)
{
    blueBrush(page);
    for (int32_t i = 0; i < count; ++i)
        page.record(platform::emf::EMR_RECTANGLE, {0, 0, uint32_t(wide), uint32_t(high)});
}

// `count` rectangles over a 6000-unit page at 600 dpi under the clip.
inline std::vector<uint8_t> pageRectanglesUnder(const std::vector<ClipRect>& clip, int32_t count, int32_t side = 6000)
{
    EmfBuilder page = pageAt(side, side, 600);
    selectClipRects(page, clip);
    pageRectangles(page, side, side, count);
    return page.finish();
}

// Rounds of a small rectangle under a disc in the middle of the page, then
// SAVEDC, INTERSECTCLIPRECT of 100 x 100, a small rectangle and RESTOREDC:
// the disc is one EXTSELECTCLIPRGN of a rectangle a row, or (asPath) the
// clip path of an ellipse.
inline std::vector<uint8_t> roundsUnderDisc(int32_t rounds, bool asPath, int32_t side = 6000)
{
    EmfBuilder page = pageAt(side, side, 600);
    const int32_t c = side / 2, radius = side / 2 - 100;
    if (asPath) {
        page.record(platform::emf::EMR_BEGINPATH, {});
        page.record(platform::emf::EMR_ELLIPSE,
                    {uint32_t(c - radius), uint32_t(c - radius), uint32_t(c + radius), uint32_t(c + radius)});
        page.record(platform::emf::EMR_ENDPATH, {});
        page.record(platform::emf::EMR_SELECTCLIPPATH, {5});
    } else {
        selectClipRects(page, discRows(c, c, radius));
    }
    blueBrush(page);
    for (int32_t i = 0; i < rounds; ++i) {
        // Along the disc's rows, inside it and across its edge in turn.
        const int32_t x = c - radius + int32_t(int64_t(i) * 2 * radius / std::max(1, rounds));
        const int32_t y = c - 200 + (i % 4) * 100;
        page.record(platform::emf::EMR_RECTANGLE, {uint32_t(x), uint32_t(y), uint32_t(x + 80), uint32_t(y + 80)});
        page.record(platform::emf::EMR_SAVEDC, {});
        page.record(platform::emf::EMR_INTERSECTCLIPRECT, {uint32_t(x), uint32_t(y), uint32_t(x + 100), uint32_t(y + 100)});
        page.record(platform::emf::EMR_RECTANGLE,
                    {uint32_t(x + 10), uint32_t(y + 10), uint32_t(x + 90), uint32_t(y + 90)});
        page.record(platform::emf::EMR_RESTOREDC, {uint32_t(-1)});
    }
    return page.finish();
}

// A new clip of `strips` one-pixel strips with one-pixel gaps, `rows` tall,
// before each of `count` small rectangles.
inline std::vector<uint8_t> newStripsBeforeEachDrawing(int32_t strips, int32_t rows, int32_t count, int32_t side = 6000)
{
    EmfBuilder page = pageAt(side, side, 600);
    blueBrush(page);
    std::vector<ClipRect> clip;
    for (int32_t i = 0; i < strips; ++i)
        clip.push_back({2 * i, 0, 2 * i + 1, rows});
    for (int32_t i = 0; i < count; ++i) {
        selectClipRects(page, clip);
        const int32_t x = 20 + int32_t(int64_t(i) * 97 % std::max(1, side - 100));
        const int32_t y = 20 + int32_t(int64_t(i) * 104729 % std::max(1, rows - 100));
        page.record(platform::emf::EMR_RECTANGLE, {uint32_t(x), uint32_t(y), uint32_t(x + 60), uint32_t(y + 60)});
    }
    return page.finish();
}

// A tall preview page, `wide` x `high` at 96 dpi, under a band `band` wide
// down its diagonal: `count` nested rectangles with a one-pixel black pen.
inline std::vector<uint8_t> tallPreviewUnderBand(int32_t wide, int32_t high, int32_t band, int32_t count)
{
    EmfBuilder page = pageAt(wide, high, 96);
    selectClipRects(page, diagonalBand(wide, high, band));
    page.record(platform::emf::EMR_CREATEPEN, {2, 0 /* PS_SOLID */, 1, 0, 0x000000});
    page.record(platform::emf::EMR_SELECTOBJECT, {2});
    for (int32_t i = 0; i < count; ++i)
        page.record(platform::emf::EMR_RECTANGLE,
                    {uint32_t(10 * i), uint32_t(30 * i), uint32_t(wide - 10 * i), uint32_t(high - 30 * i)});
    return page.finish();
}

// ---- Clips whose rows hold many runs spread across the page, past the
// runs' cap: a cover of a few ranges a band cannot part them.

// A comb `rows` tall on a page `page` wide: every `every`-th row from the
// top holds `teeth` strips `width` pixels wide spread evenly across the page,
// the rows between one short run near its left edge, so every row is a band
// of the region of its own.
inline std::vector<ClipRect> comb(int32_t teeth, int32_t width, int32_t rows, int32_t page, int32_t top = 0,
                                  int32_t every = 2)
{
    std::vector<ClipRect> rects;
    const int32_t pitch = page / std::max(1, teeth);
    for (int32_t y = top; y < top + rows; ++y) {
        if ((y - top) % std::max(1, every)) {
            rects.push_back({pitch / 20, y, pitch / 3, y + 1});
            continue;
        }
        for (int32_t i = 0; i < teeth; ++i) {
            const int32_t x = pitch * i + (pitch - width) / 2;
            rects.push_back({x, y, x + width, y + 1});
        }
    }
    return rects;
}

// A grid of lines `line` pixels wide every `every` pixels, turned `degrees`,
// over a page `page` square: the runs of each row, pixel centre by pixel centre.
inline std::vector<ClipRect> turnedGrid(int32_t page, int32_t every, int32_t line, double degrees)
{
    const double turn = degrees * std::numbers::pi / 180, c = std::cos(turn), s = std::sin(turn);
    const auto onLine = [&](double v) { return v - std::floor(v / every) * every < line; };
    std::vector<ClipRect> rects;
    for (int32_t y = 0; y < page; ++y) {
        int32_t from = -1;
        for (int32_t x = 0; x <= page; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const bool in = x < page && (onLine(px * c + py * s) || onLine(py * c - px * s));
            if (in && from < 0)
                from = x;
            if (!in && from >= 0) {
                rects.push_back({from, y, x, y + 1});
                from = -1;
            }
        }
    }
    return rects;
}

// The outline of a spiral band of `turns` turns about the middle of a page
// `side` square, as wide as the gaps between its turns: out along its inner
// edge, back along its outer one.
inline std::vector<std::pair<int32_t, int32_t>> spiralOutline(int32_t turns, int32_t side)
{
    const double c = side / 2.0, most = side / 2.0 - side / 60.0;
    const double a = most / (2 * std::numbers::pi * (turns + 0.25));  // the inner edge runs at a * angle
    const double width = std::numbers::pi * a;
    const int32_t steps = turns * 180;
    std::vector<std::pair<int32_t, int32_t>> points;
    const auto at = [&](int32_t i, double more) {
        const double angle = 2 * std::numbers::pi * turns * i / steps, r = a * angle + more;
        points.emplace_back(int32_t(std::lround(c + r * std::cos(angle))), int32_t(std::lround(c + r * std::sin(angle))));
    };
    for (int32_t i = 0; i <= steps; ++i)
        at(i, 0);
    for (int32_t i = steps; i >= 0; --i)
        at(i, width);
    return points;
}

// SELECTCLIPPATH of that spiral's outline.
inline void spiralClipPath(EmfBuilder& page, int32_t turns, int32_t side)
{
    const auto points = spiralOutline(turns, side);
    std::vector<uint32_t> words = {0, 0, uint32_t(side), uint32_t(side), uint32_t(points.size())};
    for (const auto& [x, y] : points)
        words.insert(words.end(), {uint32_t(x), uint32_t(y)});
    page.record(platform::emf::EMR_BEGINPATH, {});
    page.record(platform::emf::EMR_POLYGON, words);
    page.record(platform::emf::EMR_ENDPATH, {});
    page.record(platform::emf::EMR_SELECTCLIPPATH, {5});
}

// `count` rectangles over the page with a black pen `pen` units wide and the
// blue brush.
inline void penRectangles(EmfBuilder& page, int32_t side, int32_t count, int32_t pen)
{
    page.record(platform::emf::EMR_CREATEPEN, {2, 0 /* PS_SOLID */, uint32_t(pen), 0, 0x000000});
    page.record(platform::emf::EMR_SELECTOBJECT, {2});
    pageRectangles(page, side, side, count);
}

inline std::vector<uint8_t> penRectanglesUnder(const std::vector<ClipRect>& clip, int32_t count, int32_t pen,
                                               int32_t side = 6000)
{
    EmfBuilder page = pageAt(side, side, 600);
    selectClipRects(page, clip);
    penRectangles(page, side, count, pen);
    return page.finish();
}

inline std::vector<uint8_t> penRectanglesUnderSpiral(int32_t turns, int32_t count, int32_t pen, int32_t side = 6000)
{
    EmfBuilder page = pageAt(side, side, 600);
    spiralClipPath(page, turns, side);
    penRectangles(page, side, count, pen);
    return page.finish();
}

// `count` bitmaps over the page under the clip, plain and turned 30 degrees in turn.
inline std::vector<uint8_t> pageBitmapsUnder(const std::vector<ClipRect>& clip, int32_t count, int32_t side = 6000)
{
    EmfBuilder page = pageAt(side, side, 600);
    selectClipRects(page, clip);
    for (int32_t i = 0; i < count; ++i) {
        worldTransform(page, i % 2 ? 30 : 0, i % 2 ? float(side) / 3 : 0, 0);
        quadBitmap(page, 0, 0, side, side);
    }
    return page.finish();
}

// `count` texts 600 units high turned 30 degrees, spread over the page under the clip.
inline std::vector<uint8_t> turnedTextsUnder(const std::vector<ClipRect>& clip, int32_t count, int32_t side = 6000)
{
    EmfBuilder page = pageAt(side, side, 600);
    selectClipRects(page, clip);
    arialFont(page, 2, 600, 300);
    page.record(platform::emf::EMR_SELECTOBJECT, {2});
    for (int32_t i = 0; i < count; ++i)
        textAt(page, 100 + int32_t(int64_t(i) * 397 % (side / 2)), 1500 + int32_t(int64_t(i) * 811 % (side - 1600)),
               u"Rundheit 0,004");
    return page.finish();
}

// Rounds of mixed drawings under the clip: a rectangle with a 3-unit pen, an
// ellipse and a text; then SAVEDC, INTERSECTCLIPRECT of part of them, a
// rectangle and an ellipse in it, and RESTOREDC; every fourth round a
// rectangle over the page.
inline std::vector<uint8_t> savedRoundsUnder(const std::vector<ClipRect>& clip, int32_t rounds, int32_t side = 6000)
{
    using namespace platform::emf;
    EmfBuilder page = pageAt(side, side, 600);
    selectClipRects(page, clip);
    blueBrush(page);
    arialFont(page, 2, 120, 0);
    page.record(EMR_SELECTOBJECT, {2});
    page.record(EMR_CREATEPEN, {3, 0 /* PS_SOLID */, 3, 0, 0x000000});
    page.record(EMR_SELECTOBJECT, {3});
    const auto u = [](int32_t v) { return uint32_t(v); };
    for (int32_t i = 0; i < rounds; ++i) {
        const int32_t x = 100 + int32_t(int64_t(i) * 577 % (side - 1200));
        const int32_t y = 100 + int32_t(int64_t(i) * 1301 % (side - 1200));
        if (i % 4 == 0)
            page.record(EMR_RECTANGLE, {0, 0, u(side), u(side)});
        page.record(EMR_RECTANGLE, {u(x), u(y), u(x + 1000), u(y + 1000)});
        page.record(EMR_ELLIPSE, {u(x + 100), u(y + 100), u(x + 900), u(y + 900)});
        textAt(page, x + 50, y + 500, u"Rundheit 0,004");
        page.record(EMR_SAVEDC, {});
        page.record(EMR_INTERSECTCLIPRECT, {u(x), u(y), u(x + 600), u(y + 600)});
        page.record(EMR_RECTANGLE, {u(x + 50), u(y + 50), u(x + 550), u(y + 550)});
        page.record(EMR_ELLIPSE, {u(x + 20), u(y + 20), u(x + 580), u(y + 580)});
        page.record(EMR_RESTOREDC, {u(-1)});
    }
    return page.finish();
}

// Rectangles and ellipses over most of the page without a brush, one of
// each for every pen style (solid, dash, dot, dash-dot, dash-dot-dot) and
// every width of `widths`, under the clip.
inline std::vector<uint8_t> penStylesUnder(const std::vector<ClipRect>& clip, const std::vector<int32_t>& widths,
                                           int32_t side = 6000)
{
    using namespace platform::emf;
    EmfBuilder page = pageAt(side, side, 600);
    selectClipRects(page, clip);
    page.record(EMR_SELECTOBJECT, {0x80000005u});  // NULL_BRUSH
    const auto u = [](int32_t v) { return uint32_t(v); };
    int32_t inset = 10;
    for (uint32_t style = 0; style <= 4; ++style) {
        for (const int32_t width : widths) {
            page.record(EMR_CREATEPEN, {2, style, u(width), 0, 0x0000A0u * (style + 1) % 0xFFFFFFu});
            page.record(EMR_SELECTOBJECT, {2});
            page.record(EMR_RECTANGLE, {u(inset), u(inset), u(side - inset), u(side - inset)});
            page.record(EMR_ELLIPSE, {u(inset + 50), u(inset + 50), u(side - inset - 50), u(side - inset - 50)});
            page.record(EMR_SELECTOBJECT, {0x80000007u});  // BLACK_PEN, so the pen can go
            page.record(EMR_DELETEOBJECT, {2});
            inset += 37;
        }
    }
    return page.finish();
}

// Small pictures, 100 units square (10 mm), whose clip has so many rows x
// rectangles that it passes the fuzzer's caps of spans in its images of
// 64 x 64 and 128 x 128 pixels: one kind of drawing each under it, for the
// fuzzer's seeds.
enum class UnderClip {
    PenRectangles,     // rectangles and round rectangles with a wide pen
    Lines,             // MOVETOEX / LINETO and POLYLINE16, thin and wide pens
    Polygons,          // POLYGON16 under holes
    Ellipses,          // filled ellipses with a pen
    Texts,             // EXTTEXTOUTW plain, turned, and on an opaque background
    Bitmaps,           // STRETCHDIBITS plain and under a turned world transform
    Gradients,         // GRADIENTFILL of rectangles and of a triangle, under holes
    SavedClipChange,   // SAVEDC / INTERSECTCLIPRECT / a drawing / RESTOREDC / a drawing
    ClipPath,          // SELECTCLIPPATH of an ellipse, then drawings
    LargeAndSmall,     // rectangles, bitmaps and gradients over the page and small, plain and turned
    TurnedBitmapsAndTexts,  // page rectangles, then bitmaps and texts turned over the corners and beside them
    DashedLines,       // MOVETOEX / LINETO and a rectangle with dashed and dotted pens
};

// The clip a seed's drawings play under: the kind's own (strips, holes or a
// clip path); a block of strips at the top and blocks of finer and finer
// strips at the foot, whose rows between hold no run over whole bands of
// the cover, with a part in the page's rim beside them; strips far apart,
// whose large drawings keep more pixels than the runs they cross; or small
// squares only in the page's left rim (five units wide), which the fuzzer
// leaves beside its image in one pass; or a comb of ten one-unit teeth in
// every fourth row, whose runs pass the fuzzer's lower caps of runs and
// whose cover of four ranges a band keeps many more pixels than its runs:
// Qt takes it whole; or a comb of three teeth in every other row, at most
// four runs a row, whose cover keeps many more pixels than its runs.
enum class SeedClip { OfTheKind, BlocksWithGaps, StripsFarApart, InTheRim, Comb, FewTeeth };

inline std::vector<uint8_t> underClipPastCap(UnderClip kind, SeedClip clip = SeedClip::OfTheKind)
{
    using namespace platform::emf;
    const int32_t side = 100;
    EmfBuilder page = pageAt(side, side, 254, 8);
    const auto u = [](int32_t v) { return uint32_t(v); };
    const bool holes = kind == UnderClip::Polygons || kind == UnderClip::Gradients;
    if (clip != SeedClip::OfTheKind) {
        std::vector<ClipRect> strips;
        if (clip == SeedClip::BlocksWithGaps) {
            struct Block {
                int32_t top, bottom, every;
            };
            for (const Block& b : {Block{0, 14, 5}, Block{86, 93, 4}, Block{93, side, 2}})
                for (int32_t x = 0; x < side; x += b.every)
                    strips.push_back({x, b.top, x + b.every / 2, b.bottom});
            strips.push_back({0, 40, 4, 60});
        } else if (clip == SeedClip::Comb) {
            strips = comb(10, 1, side, side, 0, 4);
        } else if (clip == SeedClip::FewTeeth) {
            strips = comb(3, 1, side, side);
        } else if (clip == SeedClip::StripsFarApart) {
            for (int32_t x = 2; x < side; x += 10)
                strips.push_back({x, 0, x + 1, side});
        } else {
            for (int32_t y = 0; y < side; y += 2)
                for (int32_t x = 0; x < 5; x += 2)
                    strips.push_back({x, y, x + 1, y + 1});
        }
        selectClipRects(page, strips);
    } else if (kind == UnderClip::ClipPath) {
        page.record(EMR_BEGINPATH, {});
        page.record(EMR_ELLIPSE, {5, 5, 95, 95});
        page.record(EMR_ENDPATH, {});
        page.record(EMR_SELECTCLIPPATH, {5});
        // And strips cut out of it, so the rows hold several runs.
        for (int32_t x = 10; x < side; x += 6)
            page.record(EMR_EXCLUDECLIPRECT, {u(x), 0, u(x + 2), u(side)});
    } else if (holes) {
        for (int32_t y = 2; y < side; y += 7)
            for (int32_t x = 3; x < side; x += 9)
                page.record(EMR_EXCLUDECLIPRECT, {u(x), u(y), u(x + 3), u(y + 3)});
    } else {
        std::vector<ClipRect> strips;
        for (int32_t x = 0; x < side; x += 5)
            strips.push_back({x, 0, x + 3, side});
        selectClipRects(page, strips);
    }
    page.record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0xFF0000, 0});
    page.record(EMR_SELECTOBJECT, {1});
    page.record(EMR_CREATEPEN, {2, 0, 4, 0, 0x0000FF});
    page.record(EMR_SELECTOBJECT, {2});
    switch (kind) {
    case UnderClip::PenRectangles:
        page.record(EMR_RECTANGLE, {4, 6, 90, 50});
        page.record(EMR_ROUNDRECT, {10, 40, 96, 96, 20, 20});
        break;
    case UnderClip::Lines:
        page.record(EMR_MOVETOEX, {2, 98});
        page.record(EMR_LINETO, {98, 2});
        page.record(EMR_CREATEPEN, {3, 0, 0, 0, 0x00A000});
        page.record(EMR_SELECTOBJECT, {3});
        page.record(EMR_MOVETOEX, {0, 10});
        page.record(EMR_LINETO, {99, 60});
        page.record(EMR_POLYLINE16, {0, 0, 99, 99, 5, pack16(1, 1), pack16(90, 20), pack16(10, 50), pack16(95, 95),
                                     pack16(3, 97)});
        break;
    case UnderClip::Polygons:
        page.record(EMR_POLYGON16, {0, 0, 99, 99, 5, pack16(50, 2), pack16(97, 38), pack16(80, 97), pack16(20, 97),
                                    pack16(3, 38)});
        break;
    case UnderClip::Ellipses:
        page.record(EMR_ELLIPSE, {3, 3, 97, 70});
        page.record(EMR_ELLIPSE, {30, 20, 60, 95});
        break;
    case UnderClip::Texts:
        arialFont(page, 4, 24, 0);
        arialFont(page, 5, 24, 300);
        page.record(EMR_SELECTOBJECT, {4});
        textAt(page, 2, 5, u"Rundheit");
        opaqueTextAt(page, 2, 35, u"0,004");
        page.record(EMR_SELECTOBJECT, {5});
        textAt(page, 10, 95, u"Rundheit");
        break;
    case UnderClip::Bitmaps:
        quadBitmap(page, 5, 5, 40, 90);
        worldTransform(page, 30, 55, 5);
        quadBitmap(page, 0, 0, 40, 60);
        break;
    case UnderClip::Gradients:
        // Red to blue across, in two rectangles; then a triangle of three colours.
        page.record(EMR_GRADIENTFILL, {0, 0, 99, 49, 4, 2, 0,
                                       0, 0, 0xFF00, 0, 50, 25, 0, 0xFF00, 50, 0, 0xFF00, 0xFF00, 99, 49, 0xFF000000u, 0,
                                       0, 1, 2, 3});
        page.record(EMR_GRADIENTFILL, {0, 50, 99, 99, 3, 1, 2,
                                       0, 50, 0xFF00, 0, 99, 60, 0xFF000000u, 0, 40, 99, 0, 0xFF00,
                                       0, 1, 2});
        break;
    case UnderClip::SavedClipChange:
        page.record(EMR_RECTANGLE, {0, 0, 60, 60});
        page.record(EMR_SAVEDC, {});
        page.record(EMR_INTERSECTCLIPRECT, {20, 20, 80, 80});
        page.record(EMR_ELLIPSE, {10, 10, 90, 90});
        page.record(EMR_RESTOREDC, {u(-1)});
        page.record(EMR_RECTANGLE, {40, 40, 100, 100});
        break;
    case UnderClip::ClipPath:
        page.record(EMR_RECTANGLE, {0, 0, 100, 100});
        page.record(EMR_ELLIPSE, {20, 10, 80, 60});
        arialFont(page, 4, 24, 0);
        page.record(EMR_SELECTOBJECT, {4});
        textAt(page, 5, 60, u"Rundheit");
        break;
    case UnderClip::LargeAndSmall:
        // Large and small rectangles before any bitmap or gradient, so that
        // the rectangles choose between the clip's runs and keeping; then
        // a small bitmap and gradient (the runs of their box), large ones
        // (the clip's runs), a large rectangle after them, and turned
        // bitmaps: small, large, and over the page's corners.
        page.record(EMR_RECTANGLE, {0, 0, 100, 100});
        page.record(EMR_RECTANGLE, {40, 40, 48, 48});
        quadBitmap(page, 60, 60, 8, 8);
        page.record(EMR_GRADIENTFILL, {10, 60, 16, 66, 2, 1, 0, 10, 60, 0xFF00, 0, 16, 66, 0, 0xFF00, 0, 1});
        quadBitmap(page, 2, 2, 96, 96);
        page.record(EMR_GRADIENTFILL, {0, 0, 100, 100, 2, 1, 1, 0, 0, 0xFF00, 0, 100, 100, 0xFF000000u, 0xFF00, 0, 1});
        page.record(EMR_RECTANGLE, {5, 5, 95, 95});
        worldTransform(page, 30, 50, 10);
        quadBitmap(page, 0, 0, 10, 10);
        quadBitmap(page, 0, 0, 60, 60);
        quadBitmap(page, -80, -80, 200, 200);
        break;
    case UnderClip::TurnedBitmapsAndTexts:
        // Plain rectangles take the bands' own painters; a turned drawing
        // that reaches a corner of each pair of the clip's box takes one
        // pair and has the corner pixels outside each band put back, one
        // beside a pair takes that pair.
        page.record(EMR_RECTANGLE, {0, 0, 100, 100});
        page.record(EMR_RECTANGLE, {10, 10, 90, 90});
        arialFont(page, 4, 30, 300);
        page.record(EMR_SELECTOBJECT, {4});
        textAt(page, 0, 99, u"Rundheit 0,004");
        opaqueTextAt(page, 20, 70, u"Kamm");
        worldTransform(page, 30, 50, -30);
        quadBitmap(page, -80, -80, 200, 200);
        quadBitmap(page, 10, 20, 30, 30);
        quadBitmap(page, 0, 0, 90, 60);
        break;
    case UnderClip::DashedLines:
        page.record(EMR_CREATEPEN, {3, 1 /* PS_DASH */, 0, 0, 0x00A000});
        page.record(EMR_SELECTOBJECT, {3});
        page.record(EMR_MOVETOEX, {1, 3});
        page.record(EMR_LINETO, {98, 96});
        page.record(EMR_CREATEPEN, {4, 2 /* PS_DOT */, 3, 0, 0xA00000});
        page.record(EMR_SELECTOBJECT, {4});
        page.record(EMR_RECTANGLE, {0, 0, 100, 100});
        break;
    }
    return page.finish();
}

} // namespace emf_test
