/*
 * Tests clsString's static text helpers and two free functions from common. Between picks the n-th
 * field between delimiters, and the Between2 family takes text between pairs of delimiters. Count,
 * Delete, Replace, ReplaceUnlessComment, DeleteAndTrim, BetweenFirstAndLast and Vertical search
 * and rewrite text. TrimBlanks returns a view of the text without blanks and tabs at its ends, and
 * CharacterCount counts UTF-8 characters. Most tests are tables of input and expected output run
 * in a loop, with SCOPED_TRACE naming the row that fails.
 */
#include "common/clsString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

TEST(clsString, Between)
{
    struct Case { const char* text; const char* delimiter; int n; const char* expected; };
    // Field 0 is the text before the first delimiter and is empty when there is none. Field n is
    // what follows the n-th delimiter up to the next one, but text without a delimiter comes back
    // whole as field 1, and -1 acts as 1. The search steps one character past a match, so ", "
    // leaves " b".
    const Case cases[] = {
        {"a;b;c", ";", 0, "a"},
        {"a;b;c", ";", 1, "b"},
        {"a;b;c", ";", 2, "c"},
        {"a;b;c", ";", 3, ""},
        {"a;b;c", ";", -1, "b"},
        {"abc", ";", 0, ""},
        {"abc", ";", 1, "abc"},
        {"abc", ";", 2, ""},
        {";x", ";", 0, ""},
        {";x", ";", 1, "x"},
        {"a;;c", ";", 1, ""},
        {"a, b", ", ", 1, " b"},
        // CR LF: the LF stays at the start of every later field.
        {"a\r\nb\r\nc", "\r\n", 0, "a"},
        {"a\r\nb\r\nc", "\r\n", 1, "\nb"},
        {"a\r\nb\r\nc", "\r\n", 2, "\nc"},
        {"a\tb", "\t", 1, "b"},
        // An empty delimiter is never found.
        {"abc", "", 0, ""},
        {"abc", "", 1, "abc"},
        {"abc", "", 2, ""},
        // A multi-byte delimiter steps one whole character.
        {"aäöb", "äö", 1, "öb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.delimiter + " / " + std::to_string(c.n));
        EXPECT_EQ(clsString::Between(c.text, c.delimiter, c.n), c.expected);
    }
}

TEST(clsString, BetweenHasNoSixteenBitLimit)
{
    // Each part here is longer than 32767 bytes. Vertical adds CR LF after each character, so
    // 40000 characters grow to 120000 bytes.
    const std::string text = std::string(40000, 'x') + ";tail;" + std::string(40000, 'y');
    EXPECT_EQ(clsString::Between(text, ";", 1), "tail");
    EXPECT_EQ(clsString::Between(text, ";", 2).size(), 40000u);
    EXPECT_EQ(clsString::Count(std::string(70000, 'a'), "a"), 70000);
    EXPECT_EQ(clsString::Vertical(std::string(40000, 'v')).size(), 120000u);
}

TEST(clsString, BetweenPairs)
{
    struct Case { const char* method; const char* text; const char* open; const char* close; int n; const char* expected; };
    // Between2 ends a field at each closing delimiter: field 1 lies between "[" and the first "]",
    // and later fields run between successive closes, with the tail as the last. Between2Char
    // needs both delimiters; Between2LongCharFirstOneCharSecond runs to the end without a close
    // and gives "" for an empty opening delimiter.
    const Case cases[] = {
        {"2", "x[a]b]c", "[", "]", 1, "a"},
        {"2", "x[a]b]c", "[", "]", 2, "b"},
        {"2", "x[a]b]c", "[", "]", 3, "c"},
        {"2", "x[a]b]c", "[", "]", 4, ""},
        {"2", "x[a]b]c", "[", "]", 5, ""},
        {"2", "xab", "[", "]", 1, ""},
        {"2c", "[a][b]", "[", "]", 1, "a"},
        {"2c", "[a][b]", "[", "]", 2, "b"},
        {"2c", "[[a]", "[", "]", 2, ""},
        {"2c", "[a", "[", "]", 1, ""},   // no closing delimiter: empty, unlike Between2
        {"2l", "<<a>", "<<", ">", 1, "a"},
        {"2l", "<<a", "<<", ">", 1, "a"},
        {"2l", "<<a><<b>", "<<", ">", 2, "b"},
        {"2l", "<<>", "<<", ">", 1, ""},
        {"2l", "<<a>", "<<", ">", 3, ""},
        {"2l", "a>", "", ">", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.text + " " + std::to_string(c.n));
        const std::string m = c.method;
        const std::string got = m == "2"    ? clsString::Between2(c.text, c.open, c.close, c.n)
                                : m == "2c" ? clsString::Between2Char(c.text, c.open, c.close, c.n)
                                            : clsString::Between2LongCharFirstOneCharSecond(c.text, c.open, c.close, c.n);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(clsString, CountDeleteReplace)
{
    // Matches do not overlap, so "aaaa" holds two "aa" and "aaa" one; an empty needle counts 0.
    EXPECT_EQ(clsString::Count("a\tb\tc", "\t"), 2);
    EXPECT_EQ(clsString::Count("aaaa", "aa"), 2);
    EXPECT_EQ(clsString::Count("aaa", "aa"), 1);
    EXPECT_EQ(clsString::Count("", "\r\n"), 0);
    EXPECT_EQ(clsString::Count("abc", ""), 0);

    // Deletion goes on until no match is left: removing "ab" from "aabb" leaves "ab", which goes
    // as well.
    EXPECT_EQ(clsString::Delete("aabb", "ab"), "");
    EXPECT_EQ(clsString::Delete("xaybz", "y"), "xabz");
    EXPECT_EQ(clsString::Delete("abc", ""), "abc");

    // Inserted text is not searched again, so replacing "a" with "aa" doubles "aaa" once, to six
    // a's.
    EXPECT_EQ(clsString::Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(clsString::Replace("a.b.c", ".", ","), "a,b,c");
    EXPECT_EQ(clsString::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(clsString::Replace("abab", "ab", ""), "");
    EXPECT_EQ(clsString::Replace("", "a", "b"), "");

    // CR LF follows each character, and the two bytes of "ä" stay together.
    EXPECT_EQ(clsString::Vertical("ab"), "a\r\nb\r\n");
    EXPECT_EQ(clsString::Vertical(""), "");
    EXPECT_EQ(clsString::Vertical("äb"), "ä\r\nb\r\n");
}

TEST(clsString, ReplaceUnlessCommentReplacesOnlyCodeOfEachLine)
{
    // In each CR LF line, everything from the first apostrophe on is left as it is, and a line
    // that starts with one is not changed at all. Only the code part is rewritten, without
    // rescanning: "xx" becomes "xxxx".
    EXPECT_EQ(clsString::ReplaceUnlessComment("a = x ' x\r\nx\r\n' x\r\ny = x", "x", "y"),
              "a = y ' x\r\ny\r\n' x\r\ny = y");
    EXPECT_EQ(clsString::ReplaceUnlessComment("xx'xx", "x", "xx"), "xxxx'xx");
    EXPECT_EQ(clsString::ReplaceUnlessComment("abc", "", "x"), "abc");
    EXPECT_EQ(clsString::ReplaceUnlessComment("", "a", "b"), "");
}

TEST(clsString, DeleteAndTrimAndBetweenFirstAndLast)
{
    // Each piece between separators is trimmed and the pieces are joined, so " a , b ,c " gives
    // "abc"; with no separator, or an empty one, only the ends are trimmed.
    EXPECT_EQ(clsString::DeleteAndTrim(" a , b ,c ", ","), "abc");
    EXPECT_EQ(clsString::DeleteAndTrim("  no separator  ", ","), "no separator");
    EXPECT_EQ(clsString::DeleteAndTrim(" a ", ""), "a");
    EXPECT_EQ(clsString::DeleteAndTrim("a,", ","), "a");

    // Takes the text between the first opening and the last closing delimiter, so nested pairs
    // stay inside. A close before the open, a missing close or an empty delimiter gives "".
    EXPECT_EQ(clsString::BetweenFirstAndLast("(a(b)c)", "(", ")"), "a(b)c");
    EXPECT_EQ(clsString::BetweenFirstAndLast(")x(", "(", ")"), "");
    EXPECT_EQ(clsString::BetweenFirstAndLast("()", "(", ")"), "");
    EXPECT_EQ(clsString::BetweenFirstAndLast("(abc", "(", ")"), "");
    EXPECT_EQ(clsString::BetweenFirstAndLast("(abc)", "", ")"), "");
    EXPECT_EQ(clsString::BetweenFirstAndLast("(abc)", "(", ""), "");
}

// The one trim of the programs: blanks and tabs at both ends, nothing inside
// and no other character (line ends, the no-break space, a zero byte stay);
// the callers that trim only blanks, or CRs too, name their characters.
TEST(StringHelpers, TrimBlanksTakesBlanksAndTabsAtTheEndsOnly)
{
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string blanks; // empty: blanks and tabs
        std::string expected;
    };
    // With a given set only its characters go, so a tab at an edge keeps the blanks behind it. The
    // hex escapes are split into separate literals because "b" would otherwise be read as one more
    // hex digit.
    const Case cases[] = {
        {"", "", ""},
        {" ", "", ""},
        {" \t \t", "", ""},
        {"a", "", "a"},
        {"  a b  ", "", "a b"},
        {"\t1.5\t", "", "1.5"},
        {" \ta\t b \t", "", "a\t b"},
        {"\r\n a \r\n", "", "\r\n a \r\n"},
        {"a\r", "", "a\r"},
        {"\xC2\xA0" "a\xC2\xA0", "", "\xC2\xA0" "a\xC2\xA0"},
        {" \0a\0 "s, "", "\0a\0"s},
        {" \xC3\x9C" "ber ", "", "\xC3\x9C" "ber"},
        {"\t a \t", " ", "\t a \t"},
        {"  a\t  ", " ", "a\t"},
        {"\r\t 5 \r", " \t\r", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" without \"" + c.blanks + "\"");
        // The ternary picks the one-argument overload for the default set of blanks and tabs.
        const std::string_view trimmed =
            c.blanks.empty() ? common::TrimBlanks(c.text) : common::TrimBlanks(c.text, c.blanks);
        EXPECT_EQ(trimmed, c.expected);
        // A view into the text, not a copy.
        if (!trimmed.empty()) {
            // c is a reference into the array, so its text outlives the view being checked against
            // its storage.
            EXPECT_GE(trimmed.data(), c.text.data());
            EXPECT_LE(trimmed.data() + trimmed.size(), c.text.data() + c.text.size());
        }
    }
}

// Characters of a UTF-8 text: one for each lead byte of one to four bytes,
// none for a continuation byte; a byte that is not UTF-8 (a stray
// Windows-1252 letter) counts as one.
TEST(StringHelpers, CharacterCountCountsCharactersNotBytes)
{
    // "Ø 12,000 µm" has 13 bytes but 11 characters, each two-byte letter counting once. A zero
    // byte counts as a character too.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\x9C" "bersicht", 9},        // Ü: two bytes
        {"\xC3\x98 12,000 \xC2\xB5m", 11}, // Ø and µ
        {"\xE2\x82\xAC", 1},                // €: three bytes
        {"\xF0\x9F\x98\x80x", 2},           // a four-byte character
        {"Pr\xFC" "fung", 7},               // ü in Windows-1252
        {std::string("a\0b", 3), 3},
    };
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(common::CharacterCount(text), count);
    }
}
