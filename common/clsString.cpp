/*
 * Implements clsString's field extraction and search-and-replace helpers on UTF-8 bytes held in
 * string_views. Searches go through findFrom, where an empty needle never matches, so a function
 * given one finds no occurrence instead of looping. Steps use whole UTF-8 characters only where
 * charBytes or lastCharBytes is used, and a field taken after a delimiter starts one character
 * past the delimiter's first character. Results are new strings, except for TrimBlanks, which
 * returns a view into its argument.
 */
#include "common/clsString.h"

#include <algorithm>

namespace {

constexpr size_t npos = std::string_view::npos;

// An empty needle counts as not found, so no loop below can stall on it.
size_t findFrom(std::string_view text, std::string_view needle, size_t from)
{
    if (needle.empty() || from > text.size())
        return npos;
    return text.find(needle, from);
}

// Bytes of the UTF-8 character starting at `lead`.
size_t charBytes(unsigned char lead)
{
    // Continuation bytes (0x80 to 0xBF) count as one byte, so a walk that starts inside a
    // character still moves on.
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

size_t firstCharBytes(std::string_view s)
{
    // Never more than the bytes left, and 1 for empty input, so a step always advances.
    return s.empty() ? 1 : std::min(s.size(), charBytes(static_cast<unsigned char>(s[0])));
}

size_t lastCharBytes(std::string_view s)
{
    size_t n = 1;
    // Example: for "é" (two bytes) the trailing continuation byte is counted and the result is 2;
    // the count stops at the string's length.
    while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// One character on from `pos` in `text`.
size_t nextChar(std::string_view text, size_t pos)
{
    // Past the end it still advances by one, so loops end.
    return pos < text.size() ? pos + firstCharBytes(text.substr(pos)) : pos + 1;
}

std::string slice(std::string_view text, size_t from, size_t to)
{
    // Empty when the range starts at or after the end, or is empty or reversed.
    if (from >= text.size() || to <= from)
        return {};
    return std::string(text.substr(from, to - from));
}

// Moves p past `times` further occurrences of `needle`, each searched from p
// (or one character after p when `late`); npos when one is missing.
size_t skipOccurrences(std::string_view text, std::string_view needle, size_t p, int times, bool late = false)
{
    for (int k = 0; k < times; ++k) {
        const size_t q = findFrom(text, needle, late ? nextChar(text, p) : p);
        if (q == npos)
            return npos;
        // Steps past the needle's first character only, not past the whole needle.
        p = q + firstCharBytes(needle);
    }
    return p;
}

} // namespace

std::string clsString::Between(std::string_view text, std::string_view delimiter, int n)
{
    const size_t step = firstCharBytes(delimiter);
    // Example with ",": in "a,b,c", n 0 gives "a", n 1 "b", n 2 "c" and n 3 empty. Text without
    // the delimiter gives empty for n 0 but the whole text for n 1; a negative n acts as 1.
    if (n == 0) {
        const size_t q = findFrom(text, delimiter, 0);
        return q == npos ? std::string() : slice(text, 0, q);
    }
    const size_t first = findFrom(text, delimiter, 0);
    const size_t p = skipOccurrences(text, delimiter, first == npos ? 0 : first + step, n - 1);
    if (p == npos)
        return {};
    const size_t q = findFrom(text, delimiter, p);
    return slice(text, p, q == npos ? text.size() : q);
}

std::string clsString::Between2(std::string_view text, std::string_view opening,
                                std::string_view closing, int n)
{
    const size_t open = findFrom(text, opening, 0);
    if (open == npos)
        return {};
    // After the first opening, n - 1 closings are skipped. Example: "x[a]b]c" with "[" and "]"
    // gives "a" for n 1 and "b" for n 2; a missing final closing runs the field to the end.
    const size_t p = skipOccurrences(text, closing, open + firstCharBytes(opening), n - 1);
    if (p == npos)
        return {};
    const size_t q = findFrom(text, closing, p);
    return slice(text, p, q == npos ? text.size() : q);
}

std::string clsString::Between2Char(std::string_view text, std::string_view opening,
                                    std::string_view closing, int n)
{
    const size_t open = findFrom(text, opening, 0);
    if (open == npos)
        return {};
    // Each search starts one character late: an opening right after the last one does not count.
    const size_t p = skipOccurrences(text, opening, open + firstCharBytes(opening), n - 1, true);
    if (p == npos)
        return {};
    const size_t q = findFrom(text, closing, p);
    // Unlike Between2, a missing closing gives empty. Example: "(a(b)" with "(" and ")" and n 2
    // gives "b".
    return q == npos ? std::string() : slice(text, p, q);
}

std::string clsString::Between2LongCharFirstOneCharSecond(std::string_view text,
                                                          std::string_view opening,
                                                          std::string_view closing, int n)
{
    size_t open = findFrom(text, opening, 0);
    if (open == npos)
        return {};
    // Offset of the opening's last UTF-8 character within it: "ab=" gives 2.
    const size_t lastChar = opening.size() - lastCharBytes(opening);
    for (int k = 2; k <= n; ++k) {
        // Openings are counted without overlap, each search starting after the whole previous
        // opening; n of 1 or less takes the first.
        open = findFrom(text, opening, open + opening.size());
        if (open == npos)
            return {};
    }
    const size_t last = open + lastChar;        // the opening's last character
    const size_t start = open + opening.size(); // the field starts after it
    // The closing is searched from the opening's last character, so a closing equal to that
    // character is found before start and the result is empty. Example: "ab=1;" with "ab=" and ";"
    // gives "1".
    const size_t q = findFrom(text, closing, last);
    return slice(text, start, q == npos ? text.size() : q);
}

std::string clsString::Vertical(std::string_view text)
{
    std::string out;
    for (size_t p = 0; p < text.size();) {
        const size_t next = nextChar(text, p);
        // Example: "ab" becomes "a", CRLF, "b", CRLF; a multi-byte character stays whole.
        out.append(text.substr(p, next - p));
        out += "\r\n";
        p = next;
    }
    return out;
}

std::string clsString::Delete(std::string_view text, std::string_view search)
{
    std::string current(text);
    // Searching again from the start also removes occurrences formed by a removal: "aabb" without
    // "ab" becomes empty.
    for (size_t q; (q = findFrom(current, search, 0)) != npos;)
        current.erase(q, search.size());
    return current;
}

int64_t clsString::Count(std::string_view text, std::string_view search)
{
    int64_t count = 0;
    // Occurrences do not overlap: "aaa" holds "aa" once; an empty search counts 0.
    for (size_t q = findFrom(text, search, 0); q != npos; q = findFrom(text, search, q + search.size()))
        ++count;
    return count;
}

std::string clsString::Replace(std::string_view text, std::string_view search,
                               std::string_view replacement)
{
    std::string out;
    size_t start = 0;
    // Left to right without overlap; inserted replacements are not searched again, and an empty
    // search leaves the text as it is.
    for (size_t q; (q = findFrom(text, search, start)) != npos; start = q + search.size()) {
        out.append(text.substr(start, q - start));
        out.append(replacement);
    }
    out.append(text.substr(std::min(start, text.size())));
    return out;
}

std::string clsString::ReplaceUnlessComment(std::string_view text, std::string_view search,
                                            std::string_view replacement)
{
    std::string out;
    size_t start = 0;
    while (true) {
        // Lines end only at CRLF; a lone LF stays inside a line.
        const size_t end = findFrom(text, "\r\n", start);
        const std::string_view line = text.substr(start, (end == npos ? text.size() : end) - start);
        // Everything from the line's first apostrophe on is copied unchanged, wherever that
        // apostrophe stands. Example: "x = a ' a" with a replaced by b gives "x = b ' a".
        const size_t comment = line.find('\'');
        const std::string_view code = line.substr(0, comment);
        out += Replace(code, search, replacement);
        out.append(line.substr(code.size()));
        if (end == npos)
            return out;
        out += "\r\n";
        start = end + 2;
    }
}

std::string clsString::DeleteAndTrim(std::string_view text, std::string_view separator)
{
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t q = findFrom(text, separator, start);
        if (q == npos) {
            if (start < text.size())
                out.append(common::TrimBlanks(text.substr(start), " "));
            return out;
        }
        // Each piece loses its blanks at both ends and the pieces are joined with nothing between:
        // " a , b " with "," gives "ab".
        out.append(common::TrimBlanks(text.substr(start, q - start), " "));
        start = q + firstCharBytes(separator);
    }
}

std::string clsString::BetweenFirstAndLast(std::string_view text, std::string_view first,
                                           std::string_view last)
{
    const size_t open = findFrom(text, first, 0);
    if (open == npos || last.empty())
        return {};
    const size_t p = open + firstCharBytes(first);
    // The last closing in the whole text is used. Example: "f(a(b)c)" with "(" and ")" gives
    // "a(b)c"; a closing at or before the field's start gives empty.
    const size_t q = text.rfind(last);
    if (q == npos || q <= p)
        return {};
    return slice(text, p, q);
}

namespace common {

std::string_view TrimBlanks(std::string_view text, std::string_view blanks)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // The result views the caller's text and must not outlive it; text of blanks only gives an
    // empty view.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::size_t CharacterCount(std::string_view text)
{
    // Counts every byte that is not a UTF-8 continuation byte, so "é" counts as 1.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace common
