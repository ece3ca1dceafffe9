/*
 * Tests the colour helpers with worked values. ShiftColor adds f × 255 to each channel, clamping
 * and rounding ties to even; BlendColors averages channels; GradientPixels fills red-high pixels
 * in each direction; RoundRectRegionRows cuts rounded corners as row spans.
 */
#include <gtest/gtest.h>

#include "button_control/button_colors.h"

using namespace kelva_btn;

namespace {

// Builds a red-low COLORREF: Rgb(100, 200, 40) is 100 + 51200 + 2621440, that is 0x28C864.
constexpr ColorRef Rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

} // namespace

TEST(ShiftColor, LightensAndDarkensEachChannel)
{
    struct Case {
        ColorRef in;
        float f;
        ColorRef out;
    };
    const Case cases[] = {
        {Rgb(100, 150, 200), 0.1f, Rgb(126, 176, 226)},   // 0.1f × 255 lies a hair above 25.5
        {Rgb(100, 150, 200), -0.1f, Rgb(74, 124, 174)},   // and a hair below 74.5 here
        {Rgb(250, 10, 128), 0.05f, Rgb(255, 23, 141)},    // clamps at 255 when lightening
        {Rgb(5, 250, 128), -0.05f, Rgb(0, 237, 115)},     // clamps at 0 when darkening
        {Rgb(12, 34, 56), 0.0f, Rgb(12, 34, 56)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftColor(c.in, c.f), c.out) << std::hex << c.in << " by " << c.f;
}

TEST(ShiftColor, HalvesRoundToEven)
{
    // 0.5 × 255 = 127.5: 0 + 127.5 -> 128, 1 + 127.5 -> 128 (ties to even).
    EXPECT_EQ(ShiftColor(Rgb(0, 1, 2), 0.5f), Rgb(128, 128, 130));
}

TEST(BlendColors, MeanPerChannelWithTiesToEven)
{
    EXPECT_EQ(BlendColors(0xFFFFFF, 0x000000), Rgb(128, 128, 128)); // 127.5 -> 128
    EXPECT_EQ(BlendColors(Rgb(1, 2, 3), Rgb(2, 2, 6)), Rgb(2, 2, 4)); // 1.5 -> 2, 4.5 -> 4
    EXPECT_EQ(BlendColors(0x9EF0FE, 0x9EF0FE), 0x9EF0FE);
}

TEST(GradientPixels, VerticalRunsFromFirstColourAtTheTopToSecondAtTheBottom)
{
    const auto px = GradientPixels(3, 5, Rgb(0, 0, 0), Rgb(100, 200, 40), gdVertical);
    // Pixels are row-major with index y × width + x, so px[2] is the end of row 0 and px[6] starts
    // row 2. The pixels are red-high, the reverse of the COLORREF input.
    ASSERT_EQ(px.size(), 15u);
    EXPECT_EQ(px[0], 0x000000u);
    EXPECT_EQ(px[2], 0x000000u);
    EXPECT_EQ(px[14], 0x64C828u);           // 0x00RRGGBB: red high
    EXPECT_EQ(px[3 * 2], 0x326414u);        // row 2 of 0..4: half way
}

TEST(GradientPixels, StepsUseIntegerDivisionTowardZero)
{
    // dR = -10 over n = 3: entries 10, 10 - 3, 10 - 6, 0 (truncated, not floored).
    const auto px = GradientPixels(4, 1, Rgb(10, 0, 0), Rgb(0, 0, 0), gdHorizontal);
    ASSERT_EQ(px.size(), 4u);
    EXPECT_EQ(px[0] >> 16, 10u);
    EXPECT_EQ(px[1] >> 16, 7u);
    EXPECT_EQ(px[2] >> 16, 4u);
    EXPECT_EQ(px[3] >> 16, 0u);
}

TEST(GradientPixels, SingleColumnIsTheHalvedSumOfBothEnds)
{
    const auto px = GradientPixels(1, 4, Rgb(255, 3, 0), Rgb(255, 5, 9), gdHorizontal);
    ASSERT_EQ(px.size(), 4u);
    for (auto p : px)
        EXPECT_EQ(p, (254u << 16) | (3u << 8) | 4u); // 127+127, 1+2, 0+4
}

TEST(GradientPixels, DiagonalsAndBadInput)
{
    // In a 2 × 2 downward diagonal, index 1 (top-right) sits half way: 30 / 2 = 15.
    const auto down = GradientPixels(2, 2, 0, Rgb(0, 0, 30), gdDownwardDiagonal);
    EXPECT_EQ(down[0], 0u);        // top-left first colour
    EXPECT_EQ(down[3], 30u);       // bottom-right second
    EXPECT_EQ(down[1], 15u);
    const auto up = GradientPixels(2, 2, 0, Rgb(0, 0, 30), gdUpwardDiagonal);
    EXPECT_EQ(up[2], 0u);          // bottom-left first colour
    EXPECT_EQ(up[1], 30u);         // top-right second
    // A zero width gives no pixels at all.
    EXPECT_TRUE(GradientPixels(0, 5, 0, 0, gdVertical).empty());
    // Direction 7 is none of the named ones: the right number of pixels comes back, all black.
    const auto black = GradientPixels(2, 2, 0xFFFFFF, 0xFFFFFF, 7);
    ASSERT_EQ(black.size(), 4u);
    EXPECT_EQ(black[0], 0u);
}

namespace {

// Looks up row y's span; a row missing from the list counts as outside. Only the first span found
// for y is checked, so this assumes one span per row.
bool Inside(const std::vector<RegionRow>& rows, int x, int y)
{
    for (const RegionRow& r : rows)
        if (r.y == y)
            return x >= r.x0 && x < r.x1;
    return false;
}

} // namespace

TEST(RoundRectRegion, SmallCornersCutTheCornerPixels)
{
    // (0, 0, W + 1, H + 1) with 3 × 3 corners covers the W × H window less one pixel per corner.
    const int W = 10, H = 6;
    const auto rows = RoundRectRegionRows(0, 0, W + 1, H + 1, 3, 3);
    ASSERT_EQ(rows.size(), size_t(H));
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}})
        EXPECT_FALSE(Inside(rows, x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {W - 2, 0}, {W - 1, 1}, {W - 1, H - 2}})
        EXPECT_TRUE(Inside(rows, x, y)) << x << "," << y;
    EXPECT_FALSE(Inside(rows, W, 2)); // one short on the right

    // Corners of 4 × 4 cut one more pixel each way at the top-left than 3 × 3: (1, 0) and (0, 1)
    // go, while (1, 1) and (2, 0) stay.
    const auto four = RoundRectRegionRows(0, 0, W + 1, H + 1, 4, 4);
    EXPECT_FALSE(Inside(four, 1, 0));
    EXPECT_FALSE(Inside(four, 0, 1));
    EXPECT_TRUE(Inside(four, 1, 1));
    EXPECT_TRUE(Inside(four, 2, 0));
}

TEST(RoundRectRegion, EllipseWiderThanTheBoxIsClamped)
{
    const auto rows = RoundRectRegionRows(0, 0, 6, 6, 40, 40); // 5 × 5 pixels, a disc
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].x0, 0);
    EXPECT_EQ(rows[2].x1, 5);
    EXPECT_EQ(rows[0].x0, 2);
    EXPECT_EQ(rows[0].x1, 3);
    // A 1 × 1 box covers no pixel once right and bottom are excluded, so no rows come back.
    EXPECT_TRUE(RoundRectRegionRows(0, 0, 1, 1, 3, 3).empty());
}
