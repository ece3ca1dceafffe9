#pragma once
// The designer's application log: two start lines when logging is switched
// on, one time-stamped line per message, two stop lines when it is switched
// off. The file is opened for each line, so other programs can read it
// between lines.
#include "common/modErrorLog.h"

#include <optional>
#include <string>

namespace designer {

class clsApplicationLog {
public:
    // An empty clock function takes the error log's clock (common::CurrentLocalTime).
    explicit clsApplicationLog(std::string filename = DefaultFilename(), common::ClockFunction clock = {});
    // Released while on: the stop lines are written first.
    ~clsApplicationLog();
    clsApplicationLog(const clsApplicationLog&) = delete;
    clsApplicationLog& operator=(const clsApplicationLog&) = delete;

    // Switches logging. On with appendOverwrite 1 deletes the file first; any
    // other value, or none, appends. Switching on writes the start lines, off
    // (while on) the stop lines. False when a line could not be written.
    bool Logging(bool state, std::optional<int> appendOverwrite = std::nullopt);
    // One line "HH:MM:SS: text" while logging is on. False only when the line
    // could not be written; the callers go on regardless.
    bool Log(const std::string& text);

    const std::string& Filename() const { return m_filename; }
    void setFilename(std::string filename) { m_filename = std::move(filename); }
    bool LogActive() const { return m_logActive; }

    // "Sheetsmith.log" in the writable data folder.
    static std::string DefaultFilename();

    // "DD MMM YYYY" with the month abbreviation of the user's language.
    static std::string DateText(const common::LocalTime& t);
    // Whole seconds from `from` to `to` (calendar arithmetic, no time zone).
    static long long SecondsBetween(const common::LocalTime& from, const common::LocalTime& to);

private:
    common::LocalTime Now() const;
    bool WriteStartLines();
    bool WriteStopLines();

    std::string m_filename;
    common::ClockFunction m_clock;
    bool m_logActive = false;
    common::LocalTime m_logStartTime;
};

} // namespace designer
