/*
 * Tests number text under the decimal separator held in AppContext. ToDisplayNumber and
 * ToSystemDecimal convert a text's marks to the current notation, FormatText applies a pattern,
 * and FilterNumericKey decides which key codes a numeric field accepts. The Separator guard sets
 * the separator for one scope and resets the whole context when the scope ends, so no loop case
 * leaks into the next.
 */
#include "common/app_context.h"
#include "common/modGeneral.h"
#include "common/number_text.h"

#include <gtest/gtest.h>
#include <list>

namespace {
struct Separator {
    explicit Separator(const char* sep) { AppContext().DecimalSeparator = sep; }
    // The whole context is replaced, not just the separator, so anything a case changed besides
    // the separator is reset too.
    ~Separator() { AppContext() = ApplicationContext{}; }
};
} // namespace

TEST(modGeneral, NotationsUnderBothSeparators)
{
    struct Case { const char* sep; const char* text; const char* display; const char* system; };
    // Without number formatting, only the marks are rewritten. Under a comma, points become commas
    // in both results. Under a point, ToSystemDecimal turns a comma into a point, while
    // ToDisplayNumber leaves it.
    const Case cases[] = {
        {",", "12.5", "12,5", "12,5"},
        {",", "1.000.5", "1,000,5", "1,000,5"},
        {",", "12,5", "12,5", "12,5"},
        {".", "12,5", "12,5", "12.5"},
        {".", "12.5", "12.5", "12.5"},
        {".", "-3", "-3", "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sep) + " " + c.text);
        Separator s(c.sep);
        EXPECT_EQ(ToDisplayNumber(c.text, false, ""), c.display);
        EXPECT_EQ(ToSystemDecimal(c.text, false), c.system);
    }
}

TEST(modGeneral, FormattingAsANumberTest)
{
    {
        Separator s(",");
        // With formatting on, the text is parsed as a number. Pattern 0.000 gives three decimals
        // with a comma, and ToSystemDecimal drops trailing zeros (12.50 becomes 12,5). Text that
        // is no number, such as 1,000,5, is returned as given.
        EXPECT_EQ(ToDisplayNumber("1.5", true, "0.000"), "1,500");
        EXPECT_EQ(ToSystemDecimal("12.50", true), "12,5");
        EXPECT_TRUE(numtext::IsNumeric(ToSystemDecimal("12.5", true)));
        EXPECT_EQ(ToSystemDecimal("1,000,5", true), "1,000,5"); // not a number: unchanged
        EXPECT_FALSE(numtext::IsNumeric(ToSystemDecimal("1,000,5", true)));
        EXPECT_EQ(FormatText("abc", "0.0"), "abc");
    }
    Separator s(".");
    // Under a point, #,##0.00 groups thousands with a comma, and ToSystemDecimal turns the comma
    // of 74,12351 into a point.
    EXPECT_EQ(FormatText("1234.5", "#,##0.00"), "1,234.50");
    EXPECT_EQ(ToSystemDecimal("74,12351", true), "74.12351");
}

TEST(modGeneral, FilterNumericKeyUnderBothSeparators)
{
    struct Case { const char* sep; int key; bool minus; bool decimal; int expected; };
    // Codes 44, 45 and 46 are the ASCII comma, minus and point. In these cases either mark passes
    // when decimals are allowed, whatever the separator, and minus passes only when allowed. Code
    // 8 and digits pass, while a space, a letter and 13 give 0.
    const Case cases[] = {
        {",", 44, true, true, 44},
        {",", 44, true, false, 0},
        {",", 46, true, true, 46}, // the other mark passes too: 40.02 must not become 4002
        {",", 46, true, false, 0},
        {",", 45, false, true, 0},
        {",", 45, true, true, 45},
        {",", 8, false, false, 8},
        {",", 'a', true, true, 0},
        {",", '7', false, false, '7'},
        {",", ' ', true, true, 0},
        {",", 13, true, true, 0},
        {".", 46, true, true, 46},
        {".", 46, true, false, 0},
        {".", 44, true, true, 44},
        {".", 44, true, false, 0},
        {".", '0', true, true, '0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sep) + " key " + std::to_string(c.key));
        Separator s(c.sep);
        EXPECT_EQ(FilterNumericKey(static_cast<int16_t>(c.key), c.minus, c.decimal), c.expected);
    }
}

TEST(modGeneral, ClearCollectionEmptiesAnyCollection)
{
    std::list<std::string> items{"a", "b"};
    ClearCollection(items);
    EXPECT_TRUE(items.empty());
    // A second call on the already empty list leaves it empty.
    ClearCollection(items);
    EXPECT_TRUE(items.empty());
}
