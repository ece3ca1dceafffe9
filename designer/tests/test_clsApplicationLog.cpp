/*
 * Tests the application log by building a clsApplicationLog on a file in a temporary folder, with
 * a clock that returns the fixture's m_now. Because of that clock, each test sets the time stamp
 * of the next line by changing m_now between calls. The fixture installs a known program version
 * for the start line and puts the previous one back after each test. The tests cover start and
 * stop lines, overwriting versus appending, writing only while logging is on, failures on an
 * unwritable path, switching files, and the static time and default-path helpers.
 */
#include "designer/clsApplicationLog.h"

#include "common/locations.h"
#include "common/tests/temp_folder.h"
#include "platform/os/version_info.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

using designer::clsApplicationLog;

namespace {

class ApplicationLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = platform::programVersion();
        platform::setProgramVersion({"Sheetsmith", "", 1, 0, 3, "KELVA", "(c) KELVA"});
        // Setting the C locale for time keeps the month name in the start line, such as "Mar", the
        // same whatever the machine's locale.
        std::setlocale(LC_TIME, "C");
    }
    void TearDown() override { platform::setProgramVersion(m_saved); }

    common::ClockFunction Clock()
    {
        // The lambda captures this rather than a copy of m_now, so changing m_now after
        // construction changes the stamp on the next line the log writes.
        return [this] { return m_now; };
    }
    std::string LogText() const { return m_folder.read("Sheetsmith.log"); }
    std::string LogPath() const { return m_folder.file("Sheetsmith.log"); }

    TempFolder m_folder;
    common::LocalTime m_now{2024, 3, 5, 10, 0, 0};
    platform::VersionInfo m_saved;
};

} // namespace

TEST_F(ApplicationLogTest, StartLinesNameProgramVersionDateAndExecutable)
{
    clsApplicationLog log(LogPath(), Clock());
    // Passing 1 as the second argument starts a fresh file; StartWithoutOverwriteAppends shows
    // that the call without it keeps the existing text.
    EXPECT_TRUE(log.Logging(true, 1));
    m_now.second = 7;
    EXPECT_TRUE(log.Log("Fehler"));
    const std::string text = LogText();
    // The second start line names the running executable, which is read here from /proc/self/exe,
    // so this expectation depends on Linux.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(text, "10:00:00: ### Logging Started: Sheetsmith 1.0.3 on 05 Mar 2024\r\n"
                    "10:00:00: ### " + exe + "\r\n"
                    "10:00:07: Fehler\r\n");
}

TEST_F(ApplicationLogTest, SecondStartDeletesTheFileWithoutStopLines)
{
    clsApplicationLog log(LogPath(), Clock());
    log.Logging(true, 1);
    log.Log("first run");
    m_now.minute = 5;
    // Starting again with 1 while already logging replaces the file, and the first run leaves
    // neither its lines nor any stop lines behind.
    log.Logging(true, 1);
    const std::string text = LogText();
    EXPECT_EQ(text.find("first run"), std::string::npos);
    EXPECT_EQ(text.find("stopped"), std::string::npos);
    EXPECT_TRUE(text.starts_with("10:05:00: ### Logging Started: "));
}

TEST_F(ApplicationLogTest, StartWithoutOverwriteAppends)
{
    m_folder.write("Sheetsmith.log", "old\r\n");
    clsApplicationLog log(LogPath(), Clock());
    log.Logging(true);
    EXPECT_TRUE(LogText().starts_with("old\r\n10:00:00: ### Logging Started: "));
}

TEST_F(ApplicationLogTest, LogWhileOffWritesNothing)
{
    clsApplicationLog log(LogPath(), Clock());
    EXPECT_TRUE(log.Log("nobody listens"));
    log.Logging(false);
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

TEST_F(ApplicationLogTest, StopLinesCountTheSecondsAndLeaveAnEmptyLine)
{
    clsApplicationLog log(LogPath(), Clock());
    log.Logging(true, 1);
    // From 10:00:00 to 10:01:30 is 60 + 30 = 90 seconds, the total the stop line must report.
    m_now = {2024, 3, 5, 10, 1, 30};
    log.Logging(false);
    const std::string text = LogText();
    EXPECT_TRUE(text.ends_with("10:01:30: ### Logging stopped\r\n"
                               "10:01:30: ### Total Logging Time: 90 seconds\r\n\r\n"))
        << text;
    EXPECT_FALSE(log.LogActive());
}

TEST_F(ApplicationLogTest, ReleasedWhileOnWritesTheStopLines)
{
    {
        clsApplicationLog log(LogPath(), Clock());
        log.Logging(true, 1);
        // Leaving the scope destroys the log while it is still on; one hour later gives the 3600
        // seconds expected in the stop line.
        m_now.hour = 11;
    }
    EXPECT_NE(LogText().find("### Total Logging Time: 3600 seconds"), std::string::npos);
}

TEST_F(ApplicationLogTest, UnwritableLogOnlyAnswersFalse)
{
    // The folder "missing" is never created, so every write fails; the log still counts as active,
    // and each call only returns false.
    clsApplicationLog log(m_folder.file("missing/Sheetsmith.log"), Clock());
    EXPECT_FALSE(log.Logging(true, 1));
    EXPECT_TRUE(log.LogActive());
    EXPECT_FALSE(log.Log("lost"));
    EXPECT_FALSE(log.Logging(false));
}

TEST_F(ApplicationLogTest, NewFilenameTakesTheFollowingLines)
{
    clsApplicationLog log(LogPath(), Clock());
    log.Logging(true, 1);
    const std::string before = LogText();
    // After the switch the old file keeps only its start lines, and the new file gets the
    // following line without any start lines of its own.
    log.setFilename(m_folder.file("other.log"));
    log.Log("moved");
    EXPECT_EQ(LogText(), before);
    EXPECT_EQ(m_folder.read("other.log"), "10:00:00: moved\r\n");
}

TEST(ApplicationLogTime, SecondsAcrossMidnightAndYears)
{
    // The first case crosses the 2024 leap day, 23:59:59 to 00:00:01, which is 2 seconds; the
    // second crosses a year end, 23:00 to 01:00, which is 7200 seconds.
    EXPECT_EQ(clsApplicationLog::SecondsBetween({2024, 2, 28, 23, 59, 59}, {2024, 2, 29, 0, 0, 1}), 2);
    EXPECT_EQ(clsApplicationLog::SecondsBetween({2023, 12, 31, 23, 0, 0}, {2024, 1, 1, 1, 0, 0}), 7200);
}

TEST(ApplicationLogTime, DefaultFileIsInTheDataFolder)
{
    TempFolder folder;
    locations::OverrideDataFolder(folder.path());
    EXPECT_EQ(clsApplicationLog::DefaultFilename(), folder.file("Sheetsmith.log"));
    // Clearing the override lets later tests see the default data folder again.
    locations::OverrideDataFolder({});
}
