/*
 * Appends timestamped lines to a log file while logging is on. Every Log call opens the file for
 * appending, writes one line ending in CR LF and closes it again. Logging(true) records the start
 * time and writes two start lines naming the program, its version, the date and the executable.
 * Turning logging off, or destroying the object while it is on, writes stop lines with the elapsed
 * seconds. The clock can be injected; without one the current local time is used.
 */
#include "designer/clsApplicationLog.h"

#include "common/locations.h"
#include "platform/os/program_folder.h"
#include "platform/os/version_info.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace designer {
namespace {

// The modulo keeps each field to two digits, so the text always fits the 16-byte buffer.
std::string TimeText(const common::LocalTime& t)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return buffer;
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
long long DaysFromCivil(int year, int month, int day)
{
    // Counts years from March, so a leap day falls at a year's end. Example: 1970-01-01 gives year
    // 1969, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2;
    // Subtracting 399 floors the division for negative years.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

clsApplicationLog::clsApplicationLog(std::string filename, common::ClockFunction clock)
    : m_filename(std::move(filename)), m_clock(std::move(clock))
{
}

clsApplicationLog::~clsApplicationLog()
{
    if (m_logActive)
        WriteStopLines();
}

std::string clsApplicationLog::DefaultFilename()
{
    return locations::JoinPath(locations::DataFolder(), "Sheetsmith.log");
}

// %b takes the month abbreviation of the current C locale; if the text did not fit, strftime
// returns 0 and the result is empty.
std::string clsApplicationLog::DateText(const common::LocalTime& t)
{
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%d %b %Y", &tm);
    return std::string(buffer, n);
}

// Compares local wall-clock times, so a daylight saving change during a run shifts the result by
// an hour.
long long clsApplicationLog::SecondsBetween(const common::LocalTime& from, const common::LocalTime& to)
{
    auto seconds = [](const common::LocalTime& t) {
        return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
    };
    return seconds(to) - seconds(from);
}

common::LocalTime clsApplicationLog::Now() const
{
    return m_clock ? m_clock() : common::CurrentLocalTime();
}

// An appendOverwrite of 1 deletes the file before the start lines; any other value, or none,
// appends. Turning logging on while it is already on writes start lines again without stop lines.
bool clsApplicationLog::Logging(bool state, std::optional<int> appendOverwrite)
{
    bool written = true;
    if (!state && m_logActive)
        written = WriteStopLines();
    m_logActive = state;
    if (m_logActive) {
        if (appendOverwrite == 1) {
            std::error_code ignored; // a missing or locked file is no error
            std::filesystem::remove(m_filename, ignored);
        }
        written = WriteStartLines();
    }
    return written;
}

bool clsApplicationLog::Log(const std::string& text)
{
    // While logging is off, nothing is written and the call reports success.
    if (!m_logActive)
        return true;
    std::ofstream file(m_filename, std::ios::binary | std::ios::app);
    if (!file)
        return false;
    file << TimeText(Now()) << ": " << text << "\r\n";
    file.close();
    // Checking after close also catches a write error that shows only when the buffer is flushed.
    return !file.fail();
}

bool clsApplicationLog::WriteStartLines()
{
    m_logStartTime = Now();
    const platform::VersionInfo& version = platform::programVersion();
    const bool first = Log("### Logging Started: " + version.name + " " + version.versionText() + " on " +
                           DateText(m_logStartTime));
    // The executable itself; Linux programs carry no ".exe".
    const bool second = Log("### " + locations::JoinPath(platform::programFolder(), platform::programFileName()));
    return first && second;
}

bool clsApplicationLog::WriteStopLines()
{
    const bool first = Log("### Logging stopped");
    // The extra line break leaves an empty line after each run.
    const bool second =
        Log("### Total Logging Time: " + std::to_string(SecondsBetween(m_logStartTime, Now())) + " seconds\r\n");
    return first && second;
}

} // namespace designer
