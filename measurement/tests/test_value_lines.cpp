#include "measurement/value_lines.h"

#include <gtest/gtest.h>

#include <string>

using namespace measurement;

namespace {

// The message of the failure that `read` throws.
template <typename Read>
std::string FailureOf(Read read)
{
    try {
        read();
    } catch (const FileFormatError& e) {
        return e.what();
    }
    return "(no failure)";
}

} // namespace

// An integer line is blanks or tabs, an optional sign, digits, blanks or
// tabs: the writer's " 5 " and "-5 " and what an editor makes of them.
TEST(ValueLines, AWholeNumberIsTheWholeLine)
{
    const std::pair<const char*, int64_t> accepted[] = {
        {" 5 ", 5},       {"-5 ", -5},  {"5", 5},     {"\t7\t", 7},  {"+3", 3},
        {"007", 7},       {" 0 ", 0},   {"-0", 0},    {"  32767  ", 32767},
        {"-2147483648", -2147483648LL}, {"99999999999999999999999", 1'000'000'000'000'000'000},
        {"-99999999999999999999999", -1'000'000'000'000'000'000},
    };
    for (const auto& [text, value] : accepted)
        EXPECT_EQ(ReadWholeNumber(text), value) << "'" << text << "'";
    for (const char* text : {"1,234.5", "1.2,3", "  4 0", "40,5", " 36.4 ", "", " \t ", "-", "+", "- 5", "5-",
                             "--5", "1e3", "0x10", "5 6", "fünf", "3,", ".5", "5.", "5\r"}) {
        EXPECT_EQ(ReadWholeNumber(text), std::nullopt) << "'" << text << "'";
    }
}

TEST(ValueLines, ANumberLineOutsideItsRangeNamesItsLine)
{
    const std::string bytes = "Kopf\r\n 11 \r\n 99999999999999999999999 \r\n-1 \r\n 10 \r\n";
    LineReader in(bytes);
    in.Line("der Kopf");
    EXPECT_EQ(FailureOf([&] { in.Number("die Zahl", 0, 10); }), "Zeile 2: die Zahl 11 liegt nicht zwischen 0 und 10.");
    EXPECT_EQ(FailureOf([&] { in.Number("die Zahl", 0, 10); }),
              "Zeile 3: die Zahl 99999999999999999999999 liegt nicht zwischen 0 und 10.");
    EXPECT_EQ(FailureOf([&] { in.Number("die Zahl", 0, 10); }), "Zeile 4: die Zahl -1 liegt nicht zwischen 0 und 10.");
    EXPECT_EQ(in.Number("die Zahl", 0, 10), 10);
}

// After the last section only blank lines may follow: a line added anywhere
// before shifts the rest, and the file's last line is left over.
TEST(ValueLines, OnlyBlankLinesMayFollowTheEnd)
{
    for (const char* tail : {"", "\r\n", "\r\n  \r\n\t\r\n", "\r\n\x1A", "\n\r\n\r"}) {
        const std::string bytes = std::string("a") + tail;
        LineReader in(bytes);
        in.Line("a");
        EXPECT_NO_THROW(in.RequireEnd()) << "'" << tail << "'";
    }
    const std::string bytes = "a\r\n\r\nnoch etwas\r\n";
    LineReader in(bytes);
    in.Line("a");
    EXPECT_EQ(FailureOf([&] { in.RequireEnd(); }), "Zeile 3: nach dem Ende der Daten folgt noch \"noch etwas\".");
}

// A line of megabytes is quoted by a short excerpt, whatever kind of value
// line it stands for.
TEST(ValueLines, AMessageQuotesAnExcerptOfTheLine)
{
    const std::string huge(std::size_t(4) << 20, 'x');
    const std::string bytes = huge + "\r\n" + huge + "\r\n" + huge + "\r\n";
    LineReader in(bytes);
    for (const std::string& message : {FailureOf([&] { in.Number("die Zahl", 0, 10); }),
                                       FailureOf([&] { in.Float("der Wert"); }),
                                       FailureOf([&] { in.Boolean("AZ"); })}) {
        EXPECT_LT(message.size(), 120u) << message.substr(0, 200);
        EXPECT_NE(message.find("\"" + std::string(40, 'x') + "\xE2\x80\xA6\""), std::string::npos)
            << message.substr(0, 200);
    }
}
