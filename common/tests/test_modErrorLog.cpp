#include "common/modErrorLog.h"

#include "common/tests/error_log_fixture.h"

#include <gtest/gtest.h>

using namespace common;

using ErrorLogTest = ErrorLogFixture;

TEST_F(ErrorLogTest, ReportBlockIsByteExact)
{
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
    const ErrorReport r = MakeErrorReport({-2147467259, "", ""}, "m", "p", m_now);
    const std::string block = BuildErrorReport(r, {"", 0, 0, 0, ""});
    EXPECT_NE(block.find("   #Description\t\r\n"), std::string::npos);
    EXPECT_NE(block.find("   #Error No.\t-2147467259\r\n"), std::string::npos);
    // No platform name: "Version:" follows the tab at once.
    EXPECT_NE(block.find("   Plattform:\t   Version:\t0.0   Build:\t0   \r\n"), std::string::npos);
    EXPECT_EQ(block.substr(block.size() - 70), std::string(70, '-'));
}

TEST_F(ErrorLogTest, SameMonthAppendsNextMonthStartsNewFile)
{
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
    m_folder.write("blocker", "a file where the folder should be");
    locations::OverrideDataFolder(m_folder.file("blocker/folder"));
    const LoggedError logged = LogError({1, "", "x"}, "m", "p");
    EXPECT_FALSE(logged.saved);
    EXPECT_EQ(logged.logPath, m_folder.file("blocker/folder/ERR_1226.log"));
    EXPECT_EQ(logged.report.description, "x");
}

TEST(ErrorLogNames, FileNameIsMonthAndYear)
{
    EXPECT_EQ(ErrorLogFileName({2026, 12, 1}), "ERR_1226.log");
    EXPECT_EQ(ErrorLogFileName({2000, 3, 1}), "ERR_0300.log");
    locations::OverrideDataFolder("/");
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
