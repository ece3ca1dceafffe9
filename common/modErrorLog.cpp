/*
 * Builds and writes error-log entries. LogError takes the time and system information, makes the
 * report texts, and cuts the description so the finished block stays within kMaxLogEntryBytes. It
 * then appends the block plus CR LF to the month's log in the data folder. Clock and system source
 * are function-local std::function statics; an empty one selects the real source. The kernel
 * release text from uname is split into major, minor, build and a remainder.
 */
#include "common/modErrorLog.h"

#include "common/locations.h"
#include "common/runtime_errors.h"
#include "platform/os/text_encoding.h"
#include "platform/os/version_info.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace common {

namespace {
ClockFunction& clockOverride()
{
    static ClockFunction clock;
    return clock;
}

SystemInfoFunction& systemOverride()
{
    static SystemInfoFunction source;
    return source;
}

std::tm toTm(const LocalTime& t)
{
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // -1 marks daylight saving as unknown; only date and time fields are filled.
    tm.tm_isdst = -1;
    return tm;
}

std::string formatTime(const LocalTime& t, const char* format)
{
    const std::tm tm = toTm(t);
    char buffer[128];
    // strftime returns 0 when the result does not fit in 128 bytes, which gives an empty text.
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    return std::string(buffer, n);
}

std::string twoDigits(int value)
{
    char buffer[8];
    // value % 100 keeps two digits: March 2024 gives "03" and "24", hence "ERR_0324.log".
    std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
    return buffer;
}

// Reads the leading decimal number at pos and moves pos past it.
uint32_t takeNumber(const std::string& text, std::size_t& pos)
{
    uint32_t value = 0;
    // The guard stops once the value reaches nine digits, so value * 10 + 9 stays far below the
    // uint32_t limit. Later digits stay at pos and end up in the remainder text.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && value < 100000000u)
        value = value * 10 + static_cast<uint32_t>(text[pos++] - '0');
    return value;
}

} // namespace

void SetErrorLogClock(ClockFunction clock) { clockOverride() = std::move(clock); }
void SetSystemInfoSource(SystemInfoFunction source) { systemOverride() = std::move(source); }

LocalTime CurrentLocalTime()
{
    // A set clock replaces the system time entirely, fixing the date texts and the log file name.
    if (clockOverride())
        return clockOverride()();
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r is the reentrant POSIX form. tm counts years from 1900 and months from 0, hence
    // the offsets.
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

SystemInfo CurrentSystemInfo()
{
    return systemOverride() ? systemOverride()() : ReadSystemInfo();
}

SystemInfo SystemInfoFromRelease(const std::string& release)
{
    SystemInfo info;
    info.platformName = "Linux";
    std::size_t pos = 0;
    info.major = takeNumber(release, pos);
    // Example: "6.1.0-18-amd64" gives 6, 1, 0 and "-18-amd64". A bare "6" leaves minor and build 0
    // and an empty remainder.
    if (pos < release.size() && release[pos] == '.') {
        ++pos;
        info.minor = takeNumber(release, pos);
        if (pos < release.size() && release[pos] == '.') {
            ++pos;
            info.build = takeNumber(release, pos);
        }
    }
    info.servicePack = release.substr(pos);
    return info;
}

SystemInfo ReadSystemInfo()
{
    utsname names{};
    // If uname fails, the info reads "Linux", 0.0, build 0, with no remainder.
    if (uname(&names) != 0)
        return SystemInfoFromRelease("");
    return SystemInfoFromRelease(names.release);
}

std::string LocaleDateText(const LocalTime& t) { return formatTime(t, "%x"); }
std::string LocaleTimeText(const LocalTime& t) { return formatTime(t, "%X"); }

std::string ErrorLogFileName(const LocalTime& t)
{
    return "ERR_" + twoDigits(t.month) + twoDigits(t.year) + ".log";
}

std::string ErrorLogPath(const LocalTime& t)
{
    return locations::JoinPath(locations::DataFolder(), ErrorLogFileName(t));
}

std::optional<std::string> AppendToErrorLog(const std::string& text, const LocalTime& now)
{
    const std::string path = ErrorLogPath(now);
    // Binary mode writes the block's CR LF bytes unchanged; app creates a missing file and always
    // writes at its end.
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file)
        return std::nullopt;
    file << text;
    // close flushes the stream, and a failed write or flush sets failbit, so this one check after
    // close covers both.
    file.close();
    if (file.fail())
        return std::nullopt;
    return path;
}

std::string ExcerptWithin(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    // Characters take one to four bytes (more for Windows-1252 bytes turned
    // into UTF-8): fewer characters until the excerpt fits. Each try looks at
    // no more than four bytes a character, so a huge text costs no more.
    std::size_t chars = maxBytes;
    for (;;) {
        // Each try asks for fewer characters. Example: maxBytes 10, and 10 characters cut to 20
        // bytes, gives min(9, 10 * 10 / 20) = 5 next. The count drops by at least one per try, so
        // the loop ends.
        std::string cut = platform::excerpt(text, chars);
        if (cut.size() <= maxBytes || chars == 0)
            return cut.size() <= maxBytes ? cut : std::string();
        chars = std::min(chars - 1, chars * maxBytes / cut.size());
    }
}

std::string ProgInfoText(const std::string& productName, const std::string& version)
{
    return productName + "   " + "Version " + version;
}

ErrorReport MakeErrorReport(const ErrorRecord& error, const std::string& modul,
                            const std::string& procedure, const LocalTime& now)
{
    const platform::VersionInfo& program = platform::programVersion();
    ErrorReport report;
    report.dateTime = LocaleDateText(now) + " / " + LocaleTimeText(now);
    report.progInfo = ProgInfoText(program.name, program.versionText());
    report.source = error.source;
    report.modul = modul;
    report.procedure = procedure;
    // Failures found by the program's own checks come without a number; the
    // number of the run-time error their description names, or none at all:
    // "0" would read as a real error number.
    const int32_t number = error.number != 0 ? error.number : RuntimeErrorNumber(error.description);
    report.errorNo = number != 0 ? std::to_string(number) : std::string();
    report.description = error.description;
    return report;
}

std::string BuildErrorReport(const ErrorReport& r, const SystemInfo& system)
{
    const std::string dashes(70, '-');
    const std::string crlf = "\r\n";
    const std::string indent = "   ";
    const ErrorCaptions& fix = r.captions;
    std::string progInfoCaption = fix.progInfoFrame;
    // Only ASCII letters are upper-cased; any non-ASCII letters of a translated caption stay as
    // they are.
    for (char& c : progInfoCaption)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');

    std::string block;
    block += dashes + crlf;
    block += r.dateTime + "\t" + fix.caption + crlf;
    block += progInfoCaption + crlf;
    block += indent + r.progInfo + crlf;
    block += indent + fix.sourceFix + "\t" + r.source + crlf;
    block += indent + fix.modulFix + "\t" + r.modul + crlf;
    block += indent + fix.procedureFix + "\t" + r.procedure + crlf;
    block += indent + fix.errorNoFix + "\t" + r.errorNo + crlf;
    block += indent + fix.descriptionFix + "\t" + r.description + crlf;
    block += "SYSTEMINFO:" + crlf;
    // Platform, version, build and remainder share the eleventh line, each after three blanks,
    // with no line end between them.
    block += indent + "Plattform:\t" + system.platformName;
    block += indent + "Version:\t" + std::to_string(system.major) + "." + std::to_string(system.minor);
    block += indent + "Build:\t" + std::to_string(system.build);
    block += indent + system.servicePack + crlf;
    // No CR LF after the closing dashes; LogError adds one when appending.
    block += dashes;
    return block;
}

LoggedError LogError(const ErrorRecord& error, const std::string& modul, const std::string& procedure,
                     const ErrorCaptions& captions)
{
    const LocalTime now = CurrentLocalTime();
    LoggedError result;
    result.report = MakeErrorReport(error, modul, procedure, now);
    result.report.captions = captions;
    const SystemInfo system = CurrentSystemInfo();
    // The room the rest of the entry leaves the description.
    std::string description = std::move(result.report.description);
    result.report.description.clear();
    // A block with an empty description measures the rest of the entry; the 2 covers the CR LF
    // appended below. Example: a 400-byte rest leaves 1023 - 402 = 621 bytes for the description.
    const std::size_t others = BuildErrorReport(result.report, system).size() + 2;
    // Room is 0 when the rest alone reaches the limit, which leaves a non-empty description
    // emptied.
    const std::size_t room = others < kMaxLogEntryBytes ? kMaxLogEntryBytes - others : 0;
    result.report.description = ExcerptWithin(description, room);
    // The path is filled in even when the append fails; saved tells which happened.
    result.logPath = ErrorLogPath(now);
    // The block is built again, now with the cut description, so the log and the returned report
    // agree.
    result.saved = AppendToErrorLog(BuildErrorReport(result.report, system) + "\r\n", now).has_value();
    return result;
}

} // namespace common
