/*
 * Scans for the first CR or LF and lets a bounded CR run before an LF count as one line end;
 * CountLines hops from end to end.
 */
#include "common/line_ends.h"

#include <algorithm>

namespace common {

LineEnd FindLineEnd(std::string_view text, std::size_t at)
{
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    if (end == text.size() || text[end] == '\n')
        return {end, end + 1};
    std::size_t p = end;
    while (p < text.size() && p - end < kMaxCrRun && text[p] == '\r')
        ++p;
    // Example: "a\r\r\nb" gives end 1, next 4. Without an LF after the run, only the first CR is
    // taken.
    if (p < text.size() && text[p] == '\n')
        return {end, p + 1};
    return {end, end + 1};
}

std::size_t CountLines(std::string_view text)
{
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines)
        at = FindLineEnd(text, at).next;
    return lines;
}

} // namespace common
