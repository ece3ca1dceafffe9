#pragma once
// The drawing report of the canvas: one text line per drawing call, the
// keyword and the call's values as the caller gave them, read back by the
// replay. Numbers use the print form (" 100", "-5", " .5") with "." as the
// decimal point whatever the locale, so a report reads the same everywhere.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace canvas {

// One value of a report line.
class ReportValue {
public:
    ReportValue(int value) : m_value(static_cast<long long>(value)) {}
    ReportValue(long value) : m_value(static_cast<long long>(value)) {}
    ReportValue(long long value) : m_value(value) {}
    ReportValue(float value) : m_value(value) {}
    ReportValue(bool value) : m_value(value) {}
    ReportValue(std::string_view text) : m_value(text) {}
    ReportValue(const std::string& text) : m_value(std::string_view(text)) {}
    ReportValue(const char* text) : m_value(std::string_view(text)) {}

    std::string text() const;

private:
    std::variant<long long, float, bool, std::string_view> m_value;
};

// "LBox_ 100_ 200_ 300_ 400_ 0_ 0_ 0": the keyword, then "_" before each value.
// No line end.
std::string ReportLine(std::string_view keyword, std::initializer_list<ReportValue> values);

// What a replay of a drawing report did. Lines outside folder are counted
// among the skipped ones too.
struct ReplayOutcome {
    bool readable = false;  // false: the report file could not be opened
    int pagesWritten = 0;
    int linesReplayed = 0;
    int linesSkipped = 0;
    int outsideFolder = 0;
    // Why lines were skipped where the line itself does not tell
    // ("line 4: … is a symbolic link"), in line order.
    std::vector<std::string> reasons;
    // "Report File <name>: 1 pages written, 12 lines replayed, 0 lines skipped"
    std::string text(const std::string& fileName) const;
    // text() and, below it, the reasons (the first twenty).
    std::string message(const std::string& fileName) const;
};

class DrawingReport {
public:
    DrawingReport() = default;
    DrawingReport(const DrawingReport&) = delete;
    DrawingReport& operator=(const DrawingReport&) = delete;

    // Creates (or empties) the file and switches the report on. A report
    // already open is closed first. False with a message when the file
    // cannot be created; the report then stays as it was.
    bool Open(const std::string& fileName, std::string& error);
    void Close();
    bool IsOn() const { return m_file.is_open(); }
    const std::string& FileName() const { return m_fileName; }

    // Writes one line ended by CR LF while the report is on.
    void Write(std::string_view keyword, std::initializer_list<ReportValue> values);

private:
    std::ofstream m_file;
    std::string m_fileName;
};

} // namespace canvas
