/*
 * These tests check Region, a list of rectangles grouped into horizontal bands, against plain
 * references. Hand-checked shapes cover rectangles, ellipses, star polygons and round rectangles,
 * and area sums cover the combine modes. Randomised builds and combinations are compared rectangle
 * for rectangle with a grid reference. The reference takes every rectangle edge as a grid line,
 * decides each cell by its top-left corner, and rebuilds the bands row by row in cellsToRects.
 * That pins down the exact band layout, not only the covered set. Large inputs check that extreme
 * coordinates and many rectangles stay within bounded sizes.
 */
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <utility>

using namespace gdi;

namespace {

// This sums widths times heights, so it gives the covered area only because a region's rectangles
// do not overlap. It uses long long because one 32-bit span times another can exceed 32 bits.
long long area(const Region& r)
{
    long long a = 0;
    for (const RECT& x : r.rects())
        a += (long long)(x.right - x.left) * (x.bottom - x.top);
    return a;
}

// The banded rectangle list of a set of grid cells, built the plain way: the
// grid lines xs and ys (sorted, distinct) include every edge of the set, each
// row of cells becomes its runs of covered cells, and equal rows that meet
// become one band.
std::vector<RECT> cellsToRects(const std::vector<LONG>& xs, const std::vector<LONG>& ys,
                               const std::function<bool(std::size_t, std::size_t)>& covered)
{
    using Row = std::vector<std::pair<LONG, LONG>>;
    std::vector<RECT> out;
    Row open;
    LONG openTop = 0, openBottom = 0;
    // This emits every span of the open band with the band's top and bottom, then empties it.
    const auto close = [&] {
        for (const auto& [l, r] : open)
            out.push_back({l, openTop, r, openBottom});
        open.clear();
    };
    // Row j is the strip between grid lines ys[j] and ys[j + 1].
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        Row row;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            if (!covered(i, j))
                continue;
            // A covered cell that starts where the last span ends extends that span. For example,
            // cells [0, 5) and [5, 9) become {0, 9}.
            if (!row.empty() && row.back().second == xs[i])
                row.back().second = xs[i + 1];
            else
                row.push_back({xs[i], xs[i + 1]});
        }
        // A row joins the open band only if its spans are identical and it starts where the band
        // ends. An empty row closes the band and emits nothing.
        if (!open.empty() && row == open && openBottom == ys[j]) {
            openBottom = ys[j + 1];
            continue;
        }
        close();
        open = row;
        openTop = ys[j];
        openBottom = ys[j + 1];
    }
    // This emits the band still open after the last row.
    close();
    return out;
}

void addEdges(const RECT& r, std::vector<LONG>& xs, std::vector<LONG>& ys)
{
    xs.insert(xs.end(), {r.left, r.right});
    ys.insert(ys.end(), {r.top, r.bottom});
}

// Duplicate grid lines would give zero-width cells, so they are removed.
void sortDistinct(std::vector<LONG>& v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Rectangles with corners in any order, some empty, some at the ends of 32 bits.
std::vector<RECT> randomRects(std::mt19937& rng, int count, int spread)
{
    constexpr LONG lo = std::numeric_limits<LONG>::min(), hi = std::numeric_limits<LONG>::max();
    std::uniform_int_distribution<int> coordinate(-spread, spread);
    // Four of the twenty picks give an extreme value, so about a fifth of all coordinates lie at
    // or beside the 32-bit ends.
    std::uniform_int_distribution<int> pick(0, 19);
    const auto value = [&]() -> LONG {
        switch (pick(rng)) {
        case 0: return lo;
        case 1: return hi;
        case 2: return lo + 1;
        case 3: return hi - 1;
        default: return coordinate(rng);
        }
    };
    std::vector<RECT> rects;
    for (int i = 0; i < count; ++i)
        rects.push_back({value(), value(), value(), value()});
    return rects;
}

// The cells of a built region, as a reference sees them.
std::vector<RECT> referenceOf(const std::vector<RECT>& rects)
{
    std::vector<LONG> xs, ys;
    std::vector<RECT> valid;
    for (const RECT& r : rects) {
        // The corners are put in order first, as Region::fromRect also accepts them in any order.
        const RECT n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                     std::max(r.top, r.bottom)};
        // A rectangle that is empty after ordering contributes neither cells nor grid lines.
        if (n.isEmpty())
            continue;
        valid.push_back(n);
        addEdges(n, xs, ys);
    }
    sortDistinct(xs);
    sortDistinct(ys);
    // A cell is covered if its top-left corner lies in a valid rectangle, using half-open edges.
    // Because every rectangle edge is a grid line, each cell lies wholly inside or outside each
    // rectangle.
    return cellsToRects(xs, ys, [&](std::size_t i, std::size_t j) {
        return std::any_of(valid.begin(), valid.end(), [&](const RECT& r) {
            return r.left <= xs[i] && xs[i] < r.right && r.top <= ys[j] && ys[j] < r.bottom;
        });
    });
}

} // namespace

TEST(Region, RectangleExcludesRightAndBottom)
{
    const Region r = Region::fromRect({10, 20, 30, 40});
    EXPECT_EQ(r.complexity(), SIMPLEREGION);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_FALSE(r.contains(30, 20));
    EXPECT_FALSE(r.contains(10, 40));
    EXPECT_EQ(Region::fromRect({30, 40, 10, 20}), r);  // corners in any order
    // A zero-width rectangle is empty.
    EXPECT_TRUE(Region::fromRect({5, 5, 5, 10}).isEmpty());
}

TEST(Region, EllipseIsSymmetricAndRound)
{
    const Region e = Region::fromEllipse({0, 0, 200, 100});
    EXPECT_EQ(e.bounds(), (RECT{0, 0, 200, 100}));
    EXPECT_TRUE(e.contains(100, 50));
    EXPECT_FALSE(e.contains(1, 1));
    // (198, 98) lies in the corner cut off by the curve.
    EXPECT_FALSE(e.contains(198, 98));
    // π × 100 × 50 ≈ 15708, and the area may differ by up to 200.
    EXPECT_NEAR(double(area(e)), 3.14159265 * 100 * 50, 200);
    // Mirror symmetry means each band starts as far from x = 0 as it ends from x = 200.
    for (const RECT& r : e.rects())
        EXPECT_EQ(r.left, 200 - r.right);
}

TEST(Region, PolygonAlternateLeavesTheStarCentreOut)
{
    // Five-pointed star drawn in one stroke: alternate fill leaves the pentagon open.
    const std::vector<POINT> star = {{100, 0}, {159, 181}, {5, 69}, {195, 69}, {41, 181}};
    const Region alternate = Region::fromPolygon(star, ALTERNATE);
    const Region winding = Region::fromPolygon(star, WINDING);
    EXPECT_FALSE(alternate.contains(100, 100));
    EXPECT_TRUE(winding.contains(100, 100));
    // (100, 30) is in the top point of the star, which alternate fill keeps.
    EXPECT_TRUE(alternate.contains(100, 30));
}

TEST(Region, CombineModes)
{
    const Region a = Region::fromRect({0, 0, 100, 100});
    const Region b = Region::fromRect({50, 50, 150, 150});
    // The overlap is 50 × 50 = 2500. OR is 10000 + 10000 − 2500 = 17500, XOR is 17500 − 2500 =
    // 15000, and DIFF is 10000 − 2500 = 7500.
    EXPECT_EQ(area(a.combined(b, RGN_AND)), 2500);
    EXPECT_EQ(area(a.combined(b, RGN_OR)), 17500);
    EXPECT_EQ(area(a.combined(b, RGN_XOR)), 15000);
    EXPECT_EQ(area(a.combined(b, RGN_DIFF)), 7500);
    EXPECT_EQ(a.combined(b, RGN_COPY), b);
    EXPECT_EQ(Region::fromRects({{0, 0, 100, 100}, {50, 50, 150, 150}}), a.combined(b, RGN_OR));
    // The intersection, moved back by 50 on both axes, starts at the origin.
    EXPECT_EQ(a.combined(b, RGN_AND).offset(-50, -50), Region::fromRect({0, 0, 50, 50}));
}

TEST(Region, AbsurdCoordinatesStayCheap)
{
    const LONG big = std::numeric_limits<LONG>::max();
    const Region e = Region::fromEllipse({-big, -big, big, big});
    EXPECT_TRUE(e.contains(0, 0));
    // The ellipse spans the whole 32-bit range and must still stay at or below 131072 rectangles.
    EXPECT_LE(e.rects().size(), 2u * 65536u);
    const Region p = Region::fromPolygon({{-big, -big}, {big, -big}, {0, big}});
    EXPECT_TRUE(p.contains(0, 0));
}

TEST(Region, RoundRectEndsOnePixelShortAndSmallCornersCutTheCornerPixel)
{
    // Pixels 0 .. 8 by 0 .. 5: the box's last column and row are not in it.
    const Region r = Region::fromRoundRect({0, 0, 10, 7}, 3, 3);
    // The bounds are one short of the box: the right edge is 9 instead of 10 and the bottom 6
    // instead of 7.
    EXPECT_EQ(r.bounds(), (RECT{0, 0, 9, 6}));
    for (const POINT corner : {POINT{0, 0}, POINT{8, 0}, POINT{0, 5}, POINT{8, 5}})
        EXPECT_FALSE(r.contains(corner.x, corner.y)) << corner.x << "," << corner.y;
    for (const POINT next : {POINT{1, 0}, POINT{0, 1}, POINT{7, 5}, POINT{8, 4}})
        EXPECT_TRUE(r.contains(next.x, next.y)) << next.x << "," << next.y;
    // This is the 54 pixels of the one-short box minus the four corner pixels.
    EXPECT_EQ(area(r), 9 * 6 - 4);
    // Square corners (size 1 or less) leave the whole one-short box.
    EXPECT_EQ(Region::fromRoundRect({0, 0, 10, 7}, 0, 0), Region::fromRect({0, 0, 9, 6}));
    // A 1 × 1 box, one short, has no pixels.
    EXPECT_TRUE(Region::fromRoundRect({0, 0, 1, 1}, 3, 3).isEmpty());
}

TEST(Region, BuiltFromRectsLikeACellByCellReference)
{
    // The fixed seed makes each trial repeatable. Counts cycle from 1 to 40, and every third trial
    // uses a spread of 6 so the rectangles overlap heavily.
    std::mt19937 rng(20261215);
    for (int trial = 0; trial < 600; ++trial) {
        const int count = 1 + trial % 40;
        const std::vector<RECT> rects = randomRects(rng, count, trial % 3 == 0 ? 6 : 60);
        const Region built = Region::fromRects(rects);
        // ASSERT stops at the first mismatching trial and prints its number.
        ASSERT_EQ(built.rects(), referenceOf(rects)) << "trial " << trial;
    }
    // Rectangles that meet side by side or end to end are one stretch; a
    // rectangle inside another adds no band.
    EXPECT_EQ(Region::fromRects({{0, 0, 5, 5}, {5, 0, 9, 5}, {0, 5, 9, 8}, {2, 2, 3, 3}}).rects(),
              (std::vector<RECT>{{0, 0, 9, 8}}));
    EXPECT_TRUE(Region::fromRects({}).isEmpty());
    // One zero-width and one zero-height rectangle still make an empty region.
    EXPECT_TRUE(Region::fromRects({{3, 3, 3, 9}, {1, 4, 8, 4}}).isEmpty());
}

TEST(Region, CombinedLikeACellByCellReference)
{
    std::mt19937 rng(61);
    // The cases are an ellipse for case 0, an empty region for case 1, and random rectangles
    // otherwise.
    const auto randomRegion = [&](int trial) {
        switch (trial % 5) {
        case 0: return Region::fromEllipse({-20, -10, 30, 25});
        case 1: return Region();
        default: return Region::fromRects(randomRects(rng, 1 + trial % 12, trial % 2 ? 8 : 40));
        }
    };
    const auto op = [](int mode, bool a, bool b) {
        switch (mode) {
        case RGN_AND: return a && b;
        case RGN_OR: return a || b;
        case RGN_XOR: return a != b;
        // The default case stands for RGN_DIFF: a covered, b not.
        default: return a && !b;
        }
    };
    for (int trial = 0; trial < 400; ++trial) {
        // Using trial / 5 + 3 for b pairs the kinds differently. For example, trial 0 pairs the
        // ellipse with case 3, which is random rectangles.
        const Region a = randomRegion(trial), b = randomRegion(trial / 5 + 3);
        std::vector<LONG> xs, ys;
        // Grid lines come from both regions' edges, so each cell lies wholly inside or outside
        // each region.
        for (const Region* r : {&a, &b})
            for (const RECT& rc : r->rects())
                addEdges(rc, xs, ys);
        sortDistinct(xs);
        sortDistinct(ys);
        for (const int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) {
            const std::vector<RECT> expected = cellsToRects(xs, ys, [&](std::size_t i, std::size_t j) {
                // Testing a cell's top-left corner decides the whole cell.
                return op(mode, a.contains(xs[i], ys[j]), b.contains(xs[i], ys[j]));
            });
            ASSERT_EQ(a.combined(b, mode).rects(), expected) << "trial " << trial << " mode " << mode;
        }
        EXPECT_EQ(a.combined(b, RGN_COPY), b);
    }
}

TEST(Region, ManyOverlappingRectanglesKeepOneSpanABand)
{
    // A diagonal of overlapping squares: every row of the union is one span.
    constexpr LONG n = 50000, side = 100;
    std::vector<RECT> rects;
    for (LONG i = 0; i < n; ++i)
        rects.push_back({i, i, i + side, i + side});
    const Region r = Region::fromRects(rects);
    // Rows 0 to n + 98 each hold one span, which gives n + side − 1 bands.
    ASSERT_EQ(r.rects().size(), std::size_t(n + side - 1));
    EXPECT_EQ(r.rects().front(), (RECT{0, 0, side, 1}));
    // Row n is covered by squares n − 99 to n − 1, so the span is [n − 99, n + 99).
    EXPECT_EQ(r.rects()[std::size_t(n)], (RECT{n - side + 1, n, n + side - 1, n + 1}));
    // The last row, n + 98, is covered only by square n − 1.
    EXPECT_EQ(r.rects().back(), (RECT{n - 1, n + side - 2, n - 1 + side, n + side - 1}));
    // Cutting every other square out of it, and back in, leaves the union.
    std::vector<RECT> odd;
    for (LONG i = 1; i < n; i += 2)
        odd.push_back({i, i, i + side, i + side});
    const Region holes = Region::fromRects(odd);
    // Every hole lies inside r, so adding the holes back after cutting them out restores r.
    EXPECT_EQ(r.combined(holes, RGN_DIFF).combined(holes, RGN_OR), r);
    // The holes lie inside r, so their intersection with r is the holes themselves.
    EXPECT_EQ(r.combined(holes, RGN_AND), holes);
}
