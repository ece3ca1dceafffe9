/*
 * Checks that PointCoordinate returns bit-for-bit the same float, or the same absence of one, as
 * numtext::ToSingle. It does this for a fixed list of edge-case texts and for 200000 random
 * decimals, each read once with '.' and once with ',' as the decimal mark.
 */
#include "common/number_text.h"
#include "measurement/point_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using measurement::PointCoordinate;

namespace {

// The quick path must give the very float the number-text reader gives.
void expectSameAsReader(const std::string& text, char decimal)
{
    const std::optional<float> expected = numtext::ToSingle(text, decimal);
    const std::optional<float> got = PointCoordinate(text, decimal);
    // Asserting here ends the helper, so *got is never read when only one side has a value.
    ASSERT_EQ(expected.has_value(), got.has_value()) << '"' << text << '"';
    if (expected) {
        // Comparing bit patterns keeps -0 and 0 apart, which a float equality check would treat as
        // equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*expected), std::bit_cast<std::uint32_t>(*got)) << '"' << text << '"';
    }
}

TEST(PointCoordinate, AgreesWithTheReaderOnEveryForm)
{
    const std::vector<std::string> texts = {
        "12.3456", "-12.3456", "+7", "0", "-0", "-0.000", "5.", ".5", "-.5", " \t1.25\t ", "1 2", "", " ", "-", "+",
        ".", "-.", "1..2", "1.2.3", "1e3", "-2.5E-2", "1e", "1,5", "0x10", "12a", "123456789012345",
        "1234567890123456", "0.123456789012345", "0.1234567890123456", "000000000000000000001.5",
        "340282356779733661637539395458142568448", "1e39", "99999999999999.9", "0.000000000000001", "16777217",
        "1.00000005960464477539", "0.30000001192092896"};
    for (const std::string& t : texts) {
        expectSameAsReader(t, '.');
        expectSameAsReader(t, ',');
    }
}

TEST(PointCoordinate, AgreesWithTheReaderOnRandomDecimals)
{
    // The fixed seed makes every run test the same texts.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> length(1, 17), digit(0, 9), choice(0, 9);
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        // Four in ten texts get a sign, and eight in ten of those a '-'.
        if (choice(rng) < 4)
            text += choice(rng) < 8 ? '-' : '+';
        const int digits = length(rng);
        // A point equal to digits never matches i, so no point is written (digits 3, point 3 gives
        // "123"). A point of 0 gives a leading point, as in ".5".
        const int point = std::uniform_int_distribution<int>(0, digits)(rng);
        for (int i = 0; i < digits; ++i) {
            if (i == point)
                text += '.';
            text += static_cast<char>('0' + digit(rng));
        }
        expectSameAsReader(text, '.');
        std::replace(text.begin(), text.end(), '.', ',');
        expectSameAsReader(text, ',');
    }
}

} // namespace
