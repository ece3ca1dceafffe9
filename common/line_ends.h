#pragma once
// The line ends that every reader of the system's text files takes: LF,
// CR LF, a run of CRs before an LF (a CR LF file converted once more, CR CR
// LF, keeps its lines instead of gaining an empty one after each), or a CR
// with no LF after its run, which ends a line on its own (old Mac files).
#include <cstddef>
#include <string_view>

namespace common {

// The longest run of CRs before an LF that still makes one line end: a few
// conversions at most, so that a file of millions of CRs costs one pass, not
// one pass per line.
inline constexpr std::size_t kMaxCrRun = 8;

struct LineEnd {
    std::size_t end;  // where the line's text ends
    std::size_t next; // where the next line starts
};

// The end of the line that starts at `at`; a text without a line end after
// its last line ends it at the text's end.
LineEnd FindLineEnd(std::string_view text, std::size_t at);

// The lines of the text; a line end after the last line adds no empty line.
std::size_t CountLines(std::string_view text);

} // namespace common
