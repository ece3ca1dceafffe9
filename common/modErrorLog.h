#pragma once
// The monthly error log "ERR_mmyy.log" and the report block that ErrorMsg
// writes into it. Clock and system information are injectable so the block
// can be checked byte for byte.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// A run-time failure as the failing procedure saw it.
struct ErrorRecord {
    int32_t number = 0;
    std::string source;
    std::string description;
};

struct LocalTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// What line 11 of a report block tells about the operating system.
struct SystemInfo {
    std::string platformName;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    std::string servicePack;
};

using ClockFunction = std::function<LocalTime()>;
using SystemInfoFunction = std::function<SystemInfo()>;

// Empty functions restore the real clock and the real system.
void SetErrorLogClock(ClockFunction clock);
void SetSystemInfoSource(SystemInfoFunction source);
LocalTime CurrentLocalTime();
SystemInfo CurrentSystemInfo();

// "Linux", the kernel's major.minor as version, its patch level as build and
// the rest of the release text (such as "-18-amd64") as service-pack text.
SystemInfo ReadSystemInfo();
SystemInfo SystemInfoFromRelease(const std::string& release);

// Date and time as the user's locale writes them (short date, long time).
std::string LocaleDateText(const LocalTime& t);
std::string LocaleTimeText(const LocalTime& t);

// "ERR_" + mmyy + ".log".
std::string ErrorLogFileName(const LocalTime& t);

// The log lies in the writable data folder.
std::string ErrorLogPath(const LocalTime& t);

// Appends text to the log of the month of `now` (created when missing).
// Returns the file's path, or nothing when it could not be written.
std::optional<std::string> AppendToErrorLog(const std::string& text, const LocalTime& now);

// Fixed design texts of the error dialog; the report block repeats them.
namespace ErrTexts {
inline constexpr const char* Caption = "#Der folgende Fehler ist aufgetreten...";
inline constexpr const char* DateTimeFix = "#Date/Time";
inline constexpr const char* SourceFrame = "#Fehlerquelle";
inline constexpr const char* SourceFix = "#Source";
inline constexpr const char* ModulFix = "#Modul";
inline constexpr const char* ProcedureFix = "#Procedure";
inline constexpr const char* ErrorNoFix = "#Error No.";
inline constexpr const char* DescriptionFrame = "#Fehlerbeschreibung";
inline constexpr const char* DescriptionFix = "#Description";
inline constexpr const char* ProgInfoFrame = "# Programm Info";
inline constexpr const char* ProgInfoDesign = "#lblDescriptionFoot";
inline constexpr const char* SaveFileFrame = "#Fehler gespeichert in Datei:";
inline constexpr const char* NotSaved = "nicht gespeichert";
} // namespace ErrTexts

// The fixed captions of the dialog as it shows them (translated, or the
// design texts without a language file); the report block repeats them.
struct ErrorCaptions {
    std::string caption = ErrTexts::Caption;
    std::string sourceFix = ErrTexts::SourceFix;
    std::string modulFix = ErrTexts::ModulFix;
    std::string procedureFix = ErrTexts::ProcedureFix;
    std::string errorNoFix = ErrTexts::ErrorNoFix;
    std::string descriptionFix = ErrTexts::DescriptionFix;
    std::string progInfoFrame = ErrTexts::ProgInfoFrame;
};

// The texts the dialog shows for one failure.
struct ErrorReport {
    ErrorCaptions captions;
    std::string dateTime;  // lblDateTime
    std::string progInfo;  // lblProgInfo
    std::string source;
    std::string modul;
    std::string procedure;
    std::string errorNo;
    std::string description;
};

// product name, three blanks, "Version ", major.minor.revision
std::string ProgInfoText(const std::string& productName, const std::string& version);

ErrorReport MakeErrorReport(const ErrorRecord& error, const std::string& modul,
                            const std::string& procedure, const LocalTime& now);

// The twelve lines, CR LF between them, none after the last.
std::string BuildErrorReport(const ErrorReport& report, const SystemInfo& system);

// The most a log entry takes, its line ends included: under 1 KiB, however
// long the text a caller passes. A description of megabytes (a whole field
// of a file) would bloat the log and keep the dialog from showing.
inline constexpr std::size_t kMaxLogEntryBytes = 1023;

// `text` as it is when it has at most maxBytes bytes; otherwise its excerpt
// (platform::excerpt: whole characters, control characters as blanks, "…"
// at the cut) with as many characters as fit in maxBytes.
std::string ExcerptWithin(std::string_view text, std::size_t maxBytes);

// Builds the report for the failure, appends it to the log and returns the
// report with the log's path and whether the block could be written there.
// A description too long for the entry to stay within kMaxLogEntryBytes is
// cut to fit, in the log and in the returned report (what the dialog shows).
struct LoggedError {
    ErrorReport report;
    std::string logPath;
    bool saved = false;
};
LoggedError LogError(const ErrorRecord& error, const std::string& modul,
                     const std::string& procedure, const ErrorCaptions& captions = {});

} // namespace common
