/*
 * Tests the monthly error log. LogError builds a report block from an error, its module and its
 * procedure, appends the block to ERR_MMYY.log in the data folder, and returns the path, the
 * report and whether the write succeeded. The fixture supplies a temporary folder m_folder and the
 * time m_now, which tests move to another month. The helpers are tested on their own too: the file
 * name from a date, system info parsed from a kernel release, and ExcerptWithin, which cuts a
 * description to a byte budget and marks the cut so an entry stays under 1 KiB.
 */
#include "common/modErrorLog.h"

#include "common/tests/error_log_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace common;

using ErrorLogTest = ErrorLogFixture;

TEST_F(ErrorLogTest, ReportBlockIsByteExact)
{
    // The block is twelve CRLF-ended lines framed by 70 dashes. The time is written as
    // month/day/two-digit-year, then " / ", then the clock time. The same month and year name the
    // file ERR_1226.log.
    const LoggedError logged = LogError({13, "Ovalix", "File not found"}, "frmApplication", "OpenOvalixFile");
    const std::string expected =
        std::string(70, '-') + "\r\n"
        "12/14/26 / 09:05:07\t#Der folgende Fehler ist aufgetreten...\r\n"
        "# PROGRAMM INFO\r\n"
        "   Ovalix   Version 2.5.2\r\n"
        "   #Source\tOvalix\r\n"
        "   #Modul\tfrmApplication\r\n"
        "   #Procedure\tOpenOvalixFile\r\n"
        "   #Error No.\t13\r\n"
        "   #Description\tFile not found\r\n"
        "SYSTEMINFO:\r\n"
        "   Plattform:\tLinux   Version:\t6.1   Build:\t76   -18-amd64\r\n" +
        std::string(70, '-') + "\r\n";
    EXPECT_EQ(m_folder.read("ERR_1226.log"), expected);
    EXPECT_TRUE(logged.saved);
    EXPECT_EQ(logged.logPath, m_folder.file("ERR_1226.log"));
    EXPECT_EQ(logged.report.dateTime, "12/14/26 / 09:05:07");
}

TEST_F(ErrorLogTest, EmptyDescriptionAndNegativeNumber)
{
    // MakeErrorReport takes the time as an argument and BuildErrorReport takes the system info, so
    // a block can be built from empty fields. Each empty field still leaves its tab, and the
    // negative error number keeps its sign.
    const ErrorReport r = MakeErrorReport({-2147467259, "", ""}, "m", "p", m_now);
    const std::string block = BuildErrorReport(r, {"", 0, 0, 0, ""});
    EXPECT_NE(block.find("   #Description\t\r\n"), std::string::npos);
    EXPECT_NE(block.find("   #Error No.\t-2147467259\r\n"), std::string::npos);
    // No platform name: "Version:" follows the tab at once.
    EXPECT_NE(block.find("   Plattform:\t   Version:\t0.0   Build:\t0   \r\n"), std::string::npos);
    // The block from BuildErrorReport ends with the 70 dashes and no line break, unlike the file
    // entry above, which ends in CRLF.
    EXPECT_EQ(block.substr(block.size() - 70), std::string(70, '-'));
}

TEST_F(ErrorLogTest, SameMonthAppendsNextMonthStartsNewFile)
{
    // Two errors in one month go into one file, in call order. Moving m_now to January 2027 sends
    // the third error to ERR_0127.log instead.
    LogError({5, "a", "first"}, "m", "p");
    LogError({6, "a", "second"}, "m", "p");
    m_now = {2027, 1, 1, 0, 0, 1};
    LogError({7, "a", "third"}, "m", "p");

    const std::string december = m_folder.read("ERR_1226.log");
    EXPECT_NE(december.find("first"), std::string::npos);
    EXPECT_NE(december.find("second"), std::string::npos);
    EXPECT_LT(december.find("first"), december.find("second"));
    EXPECT_EQ(december.find("third"), std::string::npos);
    EXPECT_NE(m_folder.read("ERR_0127.log").find("third"), std::string::npos);
}

TEST_F(ErrorLogTest, UnwritableFolderGivesNoPath)
{
    // A plain file named blocker sits where a folder on the data path has to be, so the folder
    // cannot be created. LogError still returns the path it tried and the full report, with saved
    // false.
    m_folder.write("blocker", "a file where the folder should be");
    locations::OverrideDataFolder(m_folder.file("blocker/folder"));
    const LoggedError logged = LogError({1, "", "x"}, "m", "p");
    EXPECT_FALSE(logged.saved);
    EXPECT_EQ(logged.logPath, m_folder.file("blocker/folder/ERR_1226.log"));
    EXPECT_EQ(logged.report.description, "x");
}

TEST(ErrorLogNames, FileNameIsMonthAndYear)
{
    // The name is ERR_ followed by the two-digit month and the last two digits of the year, so
    // March 2000 gives ERR_0300.log.
    EXPECT_EQ(ErrorLogFileName({2026, 12, 1}), "ERR_1226.log");
    EXPECT_EQ(ErrorLogFileName({2000, 3, 1}), "ERR_0300.log");
    locations::OverrideDataFolder("/");
    // ErrorLogPath joins the data folder and the file name, and the root folder gives a single
    // slash.
    EXPECT_EQ(ErrorLogPath({2026, 5, 1}), "/ERR_0526.log");
    locations::OverrideDataFolder({});
}

TEST(ErrorLogNames, SystemInfoFromKernelRelease)
{
    struct Case {
        const char* release;
        uint32_t major, minor, build;
        const char* rest;
    };
    // Up to three leading dot-separated numbers are read, and missing ones become zero. Whatever
    // follows the last number is kept as servicePack, so 6.1.0-18-amd64 gives 6, 1, 0 and
    // -18-amd64.
    for (const Case& c : {Case{"6.1.0-18-amd64", 6, 1, 0, "-18-amd64"}, Case{"5.15.146", 5, 15, 146, ""},
                          Case{"4.19", 4, 19, 0, ""}, Case{"", 0, 0, 0, ""}}) {
        const SystemInfo info = SystemInfoFromRelease(c.release);
        EXPECT_EQ(info.platformName, "Linux");
        EXPECT_EQ(info.major, c.major) << c.release;
        EXPECT_EQ(info.minor, c.minor) << c.release;
        EXPECT_EQ(info.build, c.build) << c.release;
        EXPECT_EQ(info.servicePack, c.rest) << c.release;
    }
}

namespace {
// The three-byte mark that ExcerptWithin appends wherever it cuts text.
const std::string kEllipsis = "\xE2\x80\xA6";

// `piece` repeated to fill at most `bytes`.
std::string Repeated(const std::string& piece, std::size_t bytes)
{
    std::string text = piece;
    // The text doubles while doubling stays within bytes, and then whole pieces from its start
    // fill the rest. For a two-byte piece and 200 bytes the text grows 2, 4, … 128, then (200 −
    // 128) / 2 × 2 = 72 bytes are appended, giving exactly 200.
    while (text.size() * 2 <= bytes)
        text += text;
    // Pieces from the start, as many as still fit.
    text.append(text, 0, (bytes - text.size()) / piece.size() * piece.size());
    return text;
}
} // namespace

// Whatever a caller passes as description, the entry stays under 1 KiB and
// the description line ends in the marked cut; the dialog gets the same cut.
TEST_F(ErrorLogTest, HugeDescriptionIsCutSoTheEntryStaysUnderOneKiB)
{
    struct Case {
        const char* name;
        std::string description;
        std::string shownStart; // what the cut description begins with
    };
    const std::string line = "Zeile 2: \"";
    // Each description is far above 1 KiB, and shownStart is what has to survive the cut, in whole
    // characters. The lone high bytes of the Windows-1252 case are expected back as two-byte
    // sequences. The line breaks of the last case are expected back as spaces, so the cut text
    // adds no line to the block.
    const Case cases[] = {
        {"16 MB field", line + std::string(16u << 20, '7'), line + std::string(100, '7')},
        {"two-byte characters", Repeated("\xC3\xA4", 1u << 20), Repeated("\xC3\xA4", 200)},
        {"four-byte characters", Repeated("\xF0\x9F\x98\x80", 1u << 20), Repeated("\xF0\x9F\x98\x80", 80)},
        {"Windows-1252 bytes", std::string(1u << 20, '\xE4'), Repeated("\xC3\xA4", 200)},
        {"one line per byte", Repeated("1\n", 1u << 20), "1 1 1 1 1 "},
    };
    for (const Case& c : cases) {
        // The file is removed before each case, so the entry read back belongs to that case alone.
        std::filesystem::remove(m_folder.file("ERR_1226.log"));
        const LoggedError logged = LogError({13, "Ovalix", c.description}, "frmApplication", "OpenOvalixFile");
        const std::string entry = m_folder.read("ERR_1226.log");
        EXPECT_LT(entry.size(), 1024u) << c.name;
        EXPECT_TRUE(logged.saved) << c.name;
        EXPECT_TRUE(logged.report.description.starts_with(c.shownStart)) << c.name;
        EXPECT_TRUE(logged.report.description.ends_with(kEllipsis)) << c.name;
        // The block keeps its twelve lines: the cut text breaks none.
        EXPECT_NE(entry.find("   #Description\t" + logged.report.description + "\r\nSYSTEMINFO:\r\n"),
                  std::string::npos)
            << c.name;
        EXPECT_TRUE(entry.ends_with(std::string(70, '-') + "\r\n")) << c.name;
        EXPECT_NE(entry.find("   #Procedure\tOpenOvalixFile\r\n"), std::string::npos) << c.name;
    }
}

TEST_F(ErrorLogTest, DescriptionThatFitsIsLoggedWhole)
{
    // Line breaks and all: only a description too long for the entry is cut.
    const std::string description = "Zeile 2:\r\n" + std::string(400, 'x');
    // The 410-byte description, CRLF included, fits within the entry, so it is logged and returned
    // unchanged.
    const LoggedError logged = LogError({13, "Ovalix", description}, "m", "p");
    EXPECT_EQ(logged.report.description, description);
    EXPECT_NE(m_folder.read("ERR_1226.log").find("\t" + description + "\r\n"), std::string::npos);
}

TEST(ErrorLogNames, ExcerptWithinFitsTheBytes)
{
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    };
    // maxBytes includes the mark. With 6 bytes the result is three characters plus the three-byte
    // mark. A two-byte character is never split, so 7 bytes hold two of them and the mark. Below
    // three bytes even the mark is dropped and the result is empty.
    const Case cases[] = {
        {"abcdef", 6, "abcdef"},                      // fits: unchanged
        {"abc\ndef", 7, "abc\ndef"},                  // fits: line break kept
        {"abcdefg", 6, "abc\xE2\x80\xA6"},            // cut: three characters and the mark
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 7, "\xC3\xA4\xC3\xA4\xE2\x80\xA6"}, // whole characters only
        {"abcdefg", 3, "\xE2\x80\xA6"},               // room for the mark alone
        {"abcdefg", 2, ""},                           // not even that
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExcerptWithin(c.text, c.maxBytes), c.expected) << c.text << " in " << c.maxBytes;
}
