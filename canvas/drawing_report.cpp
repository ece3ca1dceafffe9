/*
 * Turns drawing calls into report lines: each value is rendered by the type it holds, joined to
 * the keyword with underscores, and written with CR LF to the open file; Write does nothing while
 * none is open. The replay outcome formats its counts and up to twenty skip reasons.
 */
#include "canvas/drawing_report.h"

#include "common/number_text.h"

namespace canvas {

std::string ReportValue::text() const
{
    struct Visitor {
        std::string operator()(long long v) const { return numtext::Str(v); }
        std::string operator()(float v) const { return numtext::Str(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(std::string_view v) const { return std::string(v); }
    };
    return std::visit(Visitor{}, m_value);
}

std::string ReportLine(std::string_view keyword, std::initializer_list<ReportValue> values)
{
    std::string line(keyword);
    for (const ReportValue& v : values) {
        line += '_';
        line += v.text();
    }
    return line;
}

std::string ReplayOutcome::text(const std::string& fileName) const
{
    return "Report File " + fileName + ": " + std::to_string(pagesWritten) + " pages written, "
        + std::to_string(linesReplayed) + " lines replayed, " + std::to_string(linesSkipped) + " lines skipped";
}

std::string ReplayOutcome::message(const std::string& fileName) const
{
    constexpr std::size_t kShown = 20;
    std::string out = text(fileName);
    for (std::size_t i = 0; i < reasons.size() && i < kShown; ++i)
        out += "\n" + reasons[i];
    // One ellipsis line stands for every reason past the twentieth.
    if (reasons.size() > kShown)
        out += "\n…";
    return out;
}

bool DrawingReport::Open(const std::string& fileName, std::string& error)
{
    // Created before the old report is closed, so a failure returns with the running report
    // untouched.
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "The drawing report " + fileName + " cannot be created";
        return false;
    }
    Close();
    m_file = std::move(file);
    m_fileName = fileName;
    return true;
}

void DrawingReport::Close()
{
    if (m_file.is_open())
        m_file.close();
}

void DrawingReport::Write(std::string_view keyword, std::initializer_list<ReportValue> values)
{
    if (!m_file.is_open())
        return;
    m_file << ReportLine(keyword, values) << "\r\n";
    // Flushed per line so each line reaches the file when it is written, not when the stream
    // closes.
    m_file.flush();
}

} // namespace canvas
