#include "common/app_context.h"
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace numtext;

TEST(NumberText, IntegerRoundingHalvesToEven)
{
    struct Case { double value; std::optional<int16_t> i16; std::optional<int32_t> i32; };
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.4999, 2, 2},
        {2.5001, 3, 3},
        {32767.4, 32767, 32767},
        {32767.5, std::nullopt, 32768},   // rounds to 32768: 16-bit overflow
        {-32768.5, -32768, -32768},       // halves to even stay in range
        {-32768.6, std::nullopt, -32769},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.4, std::nullopt, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CInt(c.value), c.i16);
        EXPECT_EQ(CLng(c.value), c.i32);
    }
    EXPECT_EQ(CLng(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(NumberText, PatternFormatting)
{
    struct Case { double value; const char* pattern; char decimal; const char* expected; };
    const Case cases[] = {
        {74.12351, "0.000", '.', "74.124"},
        {0.0005, "0.000", '.', "0.001"},          // halves away from zero
        {0.0004999, "0.000", '.', "0.000"},
        {2.5, "0", '.', "3"},
        {-2.5, "0", '.', "-3"},
        {0.125, "0.00", '.', "0.13"},
        {-0.125, "0.00", '.', "-0.13"},
        {2.675, "0.00", '.', "2.68"},             // the decimal value, not the binary one
        {1.005, "0.00", '.', "1.01"},
        {9.96, "0.0", '.', "10.0"},
        {9.9999, "0.000", '.', "10.000"},
        {1.5, "0.000", ',', "1,500"},
        {0, "0.000", ',', "0,000"},
        {-1.5, "0.00000", '.', "-1.50000"},
        {-0.00004, "0.0000", '.', "0.0000"},      // rounds to zero: no sign
        {-0.0004, "0.000", ',', "0,000"},
        {-0.0005, "0.000", '.', "-0.001"},
        {-0.0, "0.000", '.', "0.000"},
        {0, "#,#", '.', ""},
        {1234567, "#,#", '.', "1,234,567"},
        {1234567, "#,#", ',', "1.234.567"},
        {999, "#,#", '.', "999"},
        {1234.5, "#,##0.00", '.', "1,234.50"},
        {0.5, "#,##0.00", '.', "0.50"},
        {5, "00", '.', "05"},
        {1.5, "0.##", '.', "1.5"},
        {1, "0.##", '.', "1."},
        {0.5, "#.00", '.', ".50"},
        {0.1234, "0.00%", '.', "12.34%"},
        {12345, "0.00E+00", '.', "1.23E+04"},
        {0.00012345, "0.00E+00", '.', "1.23E-04"},
        {99.96, "0.0E+00", '.', "1.0E+02"},
        {-1.5, "0.0;(0.0)", '.', "(1.5)"},
        {0, "0.0;(0.0);\"zero\"", '.', "zero"},
        {3, "0\" mm\"", '.', "3 mm"},
        {74.12351, "", '.', "74.12351"},          // empty pattern: general form
        {1.5, "", ',', "1,5"},
        {1234.5, "Standard", '.', "1,234.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.value));
        const char grouping = c.decimal == ',' ? '.' : ',';
        EXPECT_EQ(Format(c.value, c.pattern, c.decimal, grouping), c.expected);
    }
}

TEST(NumberText, FloatFormatUsesItsSevenDigitValue)
{
    EXPECT_EQ(Format(74.12351f, "0.000", '.', ','), "74.124");
    EXPECT_EQ(Format(2.675f, "0.00", '.', ','), "2.68");
    EXPECT_EQ(Format(0.0005f, "0.000", '.', ','), "0.001");
    EXPECT_EQ(Format(74.12351f, "", '.', ','), "74.12351");
}

TEST(NumberText, PlainFloatTextAndItsExponentThresholds)
{
    struct Case { float value; char decimal; const char* expected; };
    const Case cases[] = {
        {1234567.0f, '.', "1234567"},
        {12345678.0f, '.', "1.234568E+07"},       // 8 digits: exponent form
        {9999999.0f, '.', "9999999"},
        {0.00001f, '.', "1E-05"},
        {0.0001f, '.', "0.0001"},                  // last plain small value
        {0.00012345f, '.', "0.00012345"},
        {0.000012345f, '.', "1.2345E-05"},
        {1e10f, '.', "1E+10"},
        {0.1f, '.', "0.1"},
        {0.1f, ',', "0,1"},
        {74.12351f, ',', "74,12351"},
        {1.0f / 3.0f, '.', "0.3333333"},
        {-2.5f, '.', "-2.5"},
        {100.0f, '.', "100"},
        {0.0f, '.', "0"},
        {-0.0f, '.', "0"},
        {1e-40f, '.', "9.999946E-41"},            // subnormal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatText(c.value, c.decimal), c.expected);
    }
    EXPECT_EQ(GeneralText(0.1 + 0.2, '.'), "0.3");
    EXPECT_EQ(GeneralText(123456789012345.0, '.'), "123456789012345");
    EXPECT_EQ(GeneralText(1e15, '.'), "1E+15");
}

TEST(NumberText, PrintFormHasLeadingBlankOrMinus)
{
    EXPECT_EQ(Str(13), " 13");
    EXPECT_EQ(Str(-13), "-13");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(Str(-0.5), "-.5");
    EXPECT_EQ(Str(12.25), " 12.25");
    EXPECT_EQ(Str(2.5f), " 2.5");
    EXPECT_EQ(Str(1e-5), " 1E-05");
    AppContext().DecimalSeparator = ",";
    EXPECT_EQ(Str(12.25), " 12.25"); // the print form always writes "."
    AppContext() = ApplicationContext{};
}

TEST(NumberText, PrintZonesOfFourteenColumns)
{
    // Date field of 20 characters, version of 5, a 13-character procedure name.
    const std::string line = PrintZones({"14.12.2026  10:15:30", "2.5.2", "ImportFileVDA", Str(13) + " ",
                                         "Fehler beim Öffnen der Datei."});
    EXPECT_EQ(line.substr(28, 5), "2.5.2");
    EXPECT_EQ(line.substr(42, 13), "ImportFileVDA");
    EXPECT_EQ(line.substr(56, 4), " 13 ");
    EXPECT_EQ(line.substr(70), "Fehler beim Öffnen der Datei.");
    EXPECT_EQ(line.find_first_not_of(' ', 20), 28u);

    // A field that fills its zone is still followed by a blank.
    EXPECT_EQ(PrintZones({"abcdefghijklmn", "x"}), "abcdefghijklmn" + std::string(14, ' ') + "x");
    EXPECT_EQ(PrintZones({"abcdefghijklm", "x"}), "abcdefghijklm x");
    EXPECT_EQ(PrintZones({"", "x"}), std::string(14, ' ') + "x");
    // Columns count characters, not bytes.
    EXPECT_EQ(PrintZones({"Öffnen", "x"}), "Öffnen" + std::string(8, ' ') + "x");
}

TEST(NumberText, ValReadsTheLeadingNumber)
{
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {" 12.5abc", 12.5},
        {"1 2 3", 123},
        {"\t-.5", -0.5},
        {"+7", 7},
        {"1e3", 1000},
        {"1D2", 100},
        {"1e", 1},
        {"12.5.3", 12.5},
        {"12,5", 12},
        {"&HFF", 255},
        {"&hffff", -1},
        {"&H10000", 65536},
        {"&O17", 15},
        {"&17", 15},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"  -12.5E-1xyz", -1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected);
    }
}

TEST(NumberText, LocaleAwareNumberTakesOneDecimalCharacterOnly)
{
    struct Case { const char* text; char decimal; std::optional<double> expected; };
    const Case cases[] = {
        {"12,5", ',', 12.5},
        {"12,5", '.', std::nullopt},
        {"12.5", ',', std::nullopt},               // never 125
        {"12.5", '.', 12.5},
        {" -3 ", '.', -3},
        {"+3", '.', 3},
        {"5,", ',', 5},
        {",5", ',', 0.5},
        {"1e3", '.', 1000},
        {"1,5E-1", ',', 0.15},
        {"1.234,5", ',', std::nullopt},
        {"1,234.5", '.', std::nullopt},
        {"1,2,3", ',', std::nullopt},
        {"", '.', std::nullopt},
        {"-", '.', std::nullopt},
        {",", ',', std::nullopt},
        {"1e", '.', std::nullopt},
        {"12a", '.', std::nullopt},
        {"1e999", '.', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.decimal);
        EXPECT_EQ(ToNumber(c.text, c.decimal), c.expected);
        EXPECT_EQ(IsNumeric(c.text, c.decimal), c.expected.has_value());
    }
    EXPECT_EQ(ToSingle("1e39", '.'), std::nullopt);
    EXPECT_EQ(ToSingle("74,124", ','), 74.124f);
}

// Texts of any length give the double their whole digits give, read in
// place: runs of zeros before and after the digits, a digit run beyond what
// decides the rounding (where only a last digit far behind tips a tie), and
// long exponents. The whole text through from_chars is the reference.
TEST(NumberText, ALongNumberTextGivesTheDoubleOfAllItsDigits)
{
    const std::string zeros(std::size_t(1) << 20, '0');
    std::string manyDigits = "3.";
    for (int k = 0; k < 5000; ++k)
        manyDigits += static_cast<char>('0' + (k * 7 + 3) % 10);
    const std::string texts[] = {
        "7." + zeros,
        zeros + "7.25" + zeros,
        "-0." + zeros + "15",
        "0." + zeros.substr(0, 320) + "4",          // below the least normal double
        "9007199254740993",                            // a tie: to even
        "9007199254740993." + zeros + "1",             // just above the tie: up
        "9007199254740993." + zeros,                   // the tie again
        "9007199254740992" + std::string(900, '9'),    // 900 nines after the tie's lower neighbour
        "-0.3" + zeros.substr(0, 802) + "25e-7",       // zeros up to the kept digits' end, then a non-zero digit
        "9007199254740993" + zeros.substr(0, 790) + "1e-790",
        manyDigits,
        "1" + zeros.substr(0, 308) + ".5",
        "0.00000000000000000000000000000000000000000000000000000000000000000000000001234e70",
        "1e-" + zeros + "5",
        "1e+" + zeros + "300",
        "123.456e-0000000000000000000000000000002",
        "2.4703282292062327e-324",                     // half the least subnormal: a tie
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60) + " (" + std::to_string(text.size()) + " characters)");
        double reference = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), reference);
        const bool number = res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(reference);
        const std::optional<double> value = ToNumber(text, '.');
        ASSERT_EQ(value.has_value(), number);
        if (value) {
            EXPECT_EQ(std::signbit(*value), std::signbit(reference));
            EXPECT_EQ(*value, reference);
            // The shortest text of the value gives it back.
            EXPECT_EQ(ToNumber(ShortestText(*value), '.'), *value);
        }
        std::string comma = text;
        std::replace(comma.begin(), comma.end(), '.', ',');
        EXPECT_EQ(ToTypedNumber(comma), value);
        EXPECT_EQ(ToNumber(comma, ','), value);
    }
    EXPECT_EQ(ToNumber("7." + zeros, '.'), 7.0);
    EXPECT_EQ(ToNumber("1" + zeros, '.'), std::nullopt) << "beyond the range of a double";
    EXPECT_EQ(ToNumber("0e" + zeros + "999", '.'), 0.0);
    EXPECT_EQ(ToNumber("7." + zeros + "x", '.'), std::nullopt);
    EXPECT_EQ(ToNumber("7." + zeros + ".", '.'), std::nullopt);
    EXPECT_EQ(ShortestText(7.0), "7");
    EXPECT_EQ(ShortestText(0.1), "0.1");
    EXPECT_EQ(ShortestText(-2.5e-7), "-2.5e-07");
}

namespace {

// The exact decimal text of odd x 2^-k, whose last digit is a 5: odd x 5^k
// with the point k digits from the right; (2^53 + 1) x 2^-53 gives
// "1.00000000000000011102230246251565404236316680908203125".
std::string ExactDecimal(std::uint64_t odd, std::size_t k)
{
    std::string digits = std::to_string(odd);
    for (std::size_t i = 0; i < k; ++i) {
        int carry = 0;
        for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
            const int product = (*d - '0') * 5 + carry;
            *d = static_cast<char>('0' + product % 10);
            carry = product / 10;
        }
        if (carry > 0)
            digits.insert(digits.begin(), static_cast<char>('0' + carry));
    }
    if (digits.size() <= k)
        digits.insert(0, k + 1 - digits.size(), '0');
    digits.insert(digits.size() - k, ".");
    return digits;
}

} // namespace

// A text that is exactly the midpoint of two neighbouring doubles rounds to
// the even one; a non-zero digit far behind the midpoint's last digit tips it
// up, a text just short of it goes down. Midpoints of 1 and 1 + 2^-52 (54
// significant digits) and of subnormals (up to 767 digits at the top of the
// subnormal range): every digit up to the last one decides.
TEST(NumberText, AMidpointWrittenInFullRoundsByItsLastDigits)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* what;
        std::uint64_t odd; // the midpoint is odd x 2^-k
        std::size_t k;
        std::optional<double> down; // the even neighbour (not checked when it is 0: underflow)
        double up;                  // the odd one
        const char* behind;         // digits after the last one that tip it up
    };
    const Case cases[] = {
        {"1 + 2^-53", (std::uint64_t(1) << 53) + 1, 53, 1.0, std::nextafter(1.0, 2.0), "000001"},
        {"2^-1075", 1, 1075, std::nullopt, tiny, "0001"},
        {"5 x 2^-1075", 5, 1075, 2 * tiny, 3 * tiny, "0001"},
        {"below the least normal", (std::uint64_t(1) << 53) - 3, 1075,
         std::nextafter(std::nextafter(DBL_MIN, 0.0), 0.0), std::nextafter(DBL_MIN, 0.0), "0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string midpoint = ExactDecimal(c.odd, c.k);
        ASSERT_EQ(midpoint.back(), '5');
        std::vector<std::pair<std::string, double>> texts{{midpoint + c.behind, c.up}};
        if (c.down) {
            texts.emplace_back(midpoint, *c.down);
            texts.emplace_back(midpoint.substr(0, midpoint.size() - 1) + "4999999", *c.down);
        }
        for (const auto& [text, expected] : texts) {
            SCOPED_TRACE(text.substr(0, 30) + "..." + text.substr(text.size() - 30) + " (" +
                         std::to_string(text.size()) + " characters)");
            // The C library reads it the same.
            ASSERT_EQ(std::strtod(text.c_str(), nullptr), expected);
            EXPECT_EQ(ToNumber(text, '.'), expected);
            std::string comma = text;
            std::replace(comma.begin(), comma.end(), '.', ',');
            EXPECT_EQ(ToTypedNumber(comma), expected);
            // The same digits with the point moved into the exponent.
            std::string digits = text;
            digits.erase(digits.find('.'), 1);
            const std::size_t fraction = text.size() - text.find('.') - 1;
            EXPECT_EQ(ToNumber("-" + digits + "e-" + std::to_string(fraction), '.'), -expected);
        }
    }
}

TEST(NumberText, ContextSeparatorIsTheOneSource)
{
    AppContext().DecimalSeparator = ",";
    EXPECT_EQ(ToNumber("12,5"), 12.5);
    EXPECT_FALSE(IsNumeric("12.5"));
    EXPECT_EQ(Format(1234567.5, "#,##0.0"), "1.234.567,5");
    EXPECT_EQ(FloatText(0.5f), "0,5");
    AppContext().DecimalSeparator = ".";
    EXPECT_EQ(ToNumber("12.5"), 12.5);
    EXPECT_EQ(Format(1234567.5, "#,##0.0"), "1,234,567.5");
    AppContext() = ApplicationContext{};
}

// What a user types is read with "." and "," alike as the one decimal mark,
// under either locale: dropping the other mark multiplied the value by 10^n.
TEST(NumberText, TypedNumbersTakeEitherMarkUnderEitherLocale)
{
    struct Case { const char* text; std::optional<double> expected; };
    const Case cases[] = {
        {"40.02", 40.02},
        {"40,02", 40.02},
        {"20.0113", 20.0113},
        {"-0,04", -0.04},
        {",5", 0.5},
        {"5.", 5},
        {"1,5E-1", 0.15},
        {" 7 ", 7},
        {"1.234,5", std::nullopt}, // grouping is no part of a measured value
        {"1,234.5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2,3", std::nullopt},
        {"..5", std::nullopt},
        {",", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
    };
    for (const char* separator : {",", "."}) {
        AppContext().DecimalSeparator = separator;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " under " + separator);
            EXPECT_EQ(ToTypedNumber(c.text), c.expected);
            const std::optional<float> single = ToTypedSingle(c.text);
            EXPECT_EQ(single.has_value(), c.expected.has_value());
            if (single && c.expected) {
                EXPECT_EQ(*single, static_cast<float>(*c.expected));
            }
        }
    }
    EXPECT_EQ(ToTypedSingle("1e39"), std::nullopt);
    AppContext() = ApplicationContext{};
}
