#pragma once
// The forms in which a text file of lines comes back from transfers and
// editors: other line ends, a line end converted twice, blank lines added.
#include <algorithm>
#include <string>
#include <vector>

namespace measurement::test {

// The lines joined with ends[i % ends.size()] after line i; without an end
// after the last line when `lastEnd` is false.
inline std::string JoinWithEnds(const std::vector<std::string>& lines, const std::vector<std::string>& ends,
                                bool lastEnd = true)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (lastEnd || i + 1 < lines.size())
            bytes += ends[i % ends.size()];
    }
    return bytes;
}

// CR LF, LF, CR CR LF and a lone CR in turn. A lone CR is not put before an
// empty line: "a" CR, "" CR LF is "a" CR CR LF, one line end, so that form
// loses a line (a case of its own).
inline std::string MixedEnds(const std::vector<std::string>& lines)
{
    static const char* const ends[] = {"\r\n", "\n", "\r\r\n", "\r"};
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string end = ends[i % 4];
        if (end == "\r" && (i + 1 == lines.size() || lines[i + 1].empty()))
            end = "\r\n";
        bytes += lines[i] + end;
    }
    return bytes;
}

// CR LF after every line but a lone CR before the first empty line at index
// `from` or later: "a" CR, "" CR LF reads as one line end, so the empty line
// is lost and the reader must notice. Empty when the lines hold no empty line.
inline std::vector<std::string> LoneCrBeforeFirstEmpty(const std::vector<std::string>& lines, std::size_t from)
{
    std::vector<std::string> ends(lines.size(), "\r\n");
    for (std::size_t i = std::max<std::size_t>(from, 1); i < lines.size(); ++i) {
        if (lines[i].empty()) {
            ends[i - 1] = "\r";
            return ends;
        }
    }
    return {};
}

// One form of a file in a reader's table: it reads as written (Reads), or
// is refused naming any line (AnyLine) or the line given.
inline constexpr int Reads = -1;
inline constexpr int AnyLine = 0;
struct LineEndCase {
    const char* form;
    std::string bytes;
    int refusedAt;
};

// The lines with `line` put in before index `at`.
inline std::vector<std::string> Inserted(std::vector<std::string> lines, std::size_t at, std::string line = "")
{
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return lines;
}

// Whether a reader's message names line n ("Zeile n: …"); any line when n is 0.
inline bool NamesLine(const std::string& message, int n)
{
    const std::string prefix = n > 0 ? "Zeile " + std::to_string(n) + ": " : "Zeile ";
    return message.rfind(prefix, 0) == 0;
}

} // namespace measurement::test
