/*
 * Checks the rounding rules and unit conversions of platform::units. A parameterized table fixes
 * what Round, CheckedRound, Truncate and RoundHalfAway give for each value, from halves and the
 * edges of the range to infinities and NaN. A seeded random sweep compares three of the rules with
 * nearbyint, trunc and lround inside the 32-bit range. Static asserts show that the conversions
 * work in constant expressions. Further tables and tests pin twips-to-pixels at 15 twips a pixel,
 * the exact millimetre and point factors, and printer page sizes in device pixels.
 */
#include "platform/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>

namespace units = platform::units;

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct RoundCase {
    double value;
    std::int32_t round;               // the rule, saturating
    // No value where CheckedRound refuses: NaN, the infinities and results beyond 32 bits.
    std::optional<std::int32_t> checked;
    std::int32_t truncate;
    std::int32_t halfAway;
};

// gtest finds this overload by argument-dependent lookup and uses it to name a failing parameter
// by its value, not its raw bytes.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << "value " << c.value; }

// Traced through CheckedRound: 2147483647.5 has the odd whole part 2147483647 and a rest of 0.5,
// so it goes to 2147483648, which is outside 32 bits. It therefore has no checked value, while
// Round saturates to kMax. -2147483648.5 has the even whole part -2147483648, so it stays there
// and is still in range.
const RoundCase kRoundCases[] = {
    {0.0, 0, 0, 0, 0},
    {0.4, 0, 0, 0, 0},
    {0.5, 0, 0, 0, 1},
    {1.5, 2, 2, 1, 2},
    {2.5, 2, 2, 2, 3},
    {2.5000001, 3, 3, 2, 3},
    {3.49, 3, 3, 3, 3},
    {-0.5, 0, 0, 0, -1},
    {-1.5, -2, -2, -1, -2},
    {-2.5, -2, -2, -2, -3},
    {-2.6, -3, -3, -2, -3},
    {94.5, 94, 94, 94, 95},
    {2147483646.5, 2147483646, 2147483646, 2147483646, kMax},
    {2147483647.4, kMax, kMax, kMax, kMax},
    {2147483647.5, kMax, std::nullopt, kMax, kMax},
    {-2147483648.5, kMin, kMin, kMin, kMin},
    {-2147483649.0, kMin, std::nullopt, kMin, kMin},
    {1e30, kMax, std::nullopt, kMax, kMax},
    {-1e30, kMin, std::nullopt, kMin, kMin},
    {kInf, kMax, std::nullopt, kMax, kMax},
    {-kInf, kMin, std::nullopt, kMin, kMin},
    {kNaN, 0, std::nullopt, 0, 0},
};

class Rounding : public testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, EachRuleGivesItsDefinedResult)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(units::Round(c.value), c.round);
    EXPECT_EQ(units::CheckedRound(c.value), c.checked);
    EXPECT_EQ(units::Truncate(c.value), c.truncate);
    EXPECT_EQ(units::RoundHalfAway(c.value), c.halfAway);
}

INSTANTIATE_TEST_SUITE_P(Units, Rounding, testing::ValuesIn(kRoundCases));

// Inside the range the rules are the C library's: nearbyint in the default
// mode, trunc and lround, so replacing those copies changes no result.
TEST(Units, InsideTheRangeTheRulesAreTheLibrarys)
{
    // The fixed seed makes every run draw the same values. The wide range stays inside ±2^31, so
    // casting the library results to 32 bits is defined.
    std::mt19937_64 random(46);
    std::uniform_real_distribution<double> wide(-2.1e9, 2.1e9);
    std::uniform_int_distribution<int> whole(-100000, 100000);
    for (int i = 0; i < 20000; ++i) {
        // Every other value is a half, where the rules part.
        const double v = i % 2 ? wide(random) : whole(random) + 0.5;
        // Only halves tell nearbyint (halves to even in the default mode) apart from lround
        // (halves away from zero). The streamed value names the input that failed.
        ASSERT_EQ(units::Round(v), static_cast<std::int32_t>(std::nearbyint(v))) << v;
        ASSERT_EQ(units::Truncate(v), static_cast<std::int32_t>(std::trunc(v))) << v;
        ASSERT_EQ(units::RoundHalfAway(v), static_cast<std::int32_t>(std::lround(v))) << v;
    }
}

// Dialogs lay out their controls with the conversions in constant expressions.
static_assert(units::Round(2.5) == 2 && units::Round(3.5) == 4);
// 1440 twips is one inch, which is 96 pixels at 96 dpi.
static_assert(units::TwipsToPixels(1440) == 96 && units::kTwipsPerPixel == 15);

struct TwipsCase {
    double twips;
    std::int32_t pixels, truncated, halfAway;
};

void PrintTo(const TwipsCase& c, std::ostream* os) { *os << c.twips << " twips"; }

// Each value is divided by 15 before rounding. 8 twips is 0.53 pixels, so the rule gives 1 and
// truncation gives 0. 25 * 56.7 is 1417.5 twips, or 94.5 pixels, which the rule sends to the even
// 94 and halves-away sends to 95.
const TwipsCase kTwipsCases[] = {
    {0, 0, 0, 0},
    {7, 0, 0, 0},
    {8, 1, 0, 1},
    {1180, 79, 78, 79},       // 78.67
    {4900, 327, 326, 327},    // 326.67
    {-500, -33, -33, -33},    // -33.33
    {-8, -1, 0, -1},
    {22.5, 2, 1, 2},          // 1.5
    {37.5, 2, 2, 3},          // 2.5: the rule sends it to even, lround away
    {25 * 56.7, 94, 94, 95},  // a 25 mm margin, 94.5 pixels
    {kNaN, 0, 0, 0},
    {1e30, kMax, kMax, kMax},
};

class TwipsToPixels : public testing::TestWithParam<TwipsCase> {};

TEST_P(TwipsToPixels, AtFifteenTwipsAPixel)
{
    const TwipsCase& c = GetParam();
    EXPECT_EQ(units::TwipsToPixels(c.twips), c.pixels);
    EXPECT_EQ(units::TwipsToPixelsTruncated(c.twips), c.truncated);
    EXPECT_EQ(units::TwipsToPixelsHalfAway(c.twips), c.halfAway);
}

INSTANTIATE_TEST_SUITE_P(Units, TwipsToPixels, testing::ValuesIn(kTwipsCases));

TEST(Units, MillimetresAndPointsConvertExactly)
{
    // 567 / 56.7 is 10 by the system's own millimetre factor, not by 1440 / 25.4. 240 twips at 20
    // twips a point is 12 points.
    EXPECT_DOUBLE_EQ(units::TwipsToMm(567), 10.0);
    EXPECT_DOUBLE_EQ(units::MmToTwips(10), 567.0);
    EXPECT_DOUBLE_EQ(units::TwipsToPoints(240), 12.0);
    EXPECT_DOUBLE_EQ(units::PointsToTwips(12), 240.0);
    // 25.4 mm is one inch, so it is 600 device units at 600 dpi. 72 points is also one inch, so it
    // is 96 units at 96 dpi.
    EXPECT_DOUBLE_EQ(units::MmToDeviceExact(25.4, 600), 600.0);
    EXPECT_DOUBLE_EQ(units::PointsToDeviceExact(72, 96), 96.0);
    EXPECT_EQ(units::PixelsToTwips(-3), -45);
    // The single-precision factor some conversions keep is the float nearest 56.7.
    EXPECT_EQ(static_cast<float>(units::kTwipsPerMm), 56.7f);
}

TEST(Units, APrinterPageKeepsItsPixelSize)
{
    // 210 * 600 / 25.4 is 4960.63, which rounds to 4961. 12.7 mm at 1 dpi is exactly 0.5, which
    // RoundHalfAway sends to 1.
    EXPECT_EQ(units::MmToDevicePixels(210, 600), 4961);  // 4960.63
    EXPECT_EQ(units::MmToDevicePixels(297, 600), 7016);  // 7015.75
    EXPECT_EQ(units::MmToDevicePixels(12.7, 1), 1);      // half a pixel: away from zero
    EXPECT_EQ(units::MmToDevicePixels(0, 600), 0);
    // Through RoundHalfAway, NaN gives 0 and a value beyond the range saturates to kMax.
    EXPECT_EQ(units::MmToDevicePixels(kNaN, 600), 0);
    EXPECT_EQ(units::MmToDevicePixels(1e12, 600), kMax);
}

} // namespace
