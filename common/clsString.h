#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Stateless helpers for delimited fields and for counting, deleting and
// replacing substrings. Positions are byte offsets into UTF-8 text, but a
// step of "one character" always skips a whole character. Comparisons are
// exact. An empty search text or delimiter is never found.
class clsString {
public:
    // Field n (from 0) between delimiters. A field starts one character after
    // the start of the delimiter before it, so with CR LF every field from 1
    // on starts with the LF; callers rely on that.
    static std::string Between(std::string_view text, std::string_view delimiter, int n);
    // Field n (from 1) after the first opening delimiter, split at the closing one.
    static std::string Between2(std::string_view text, std::string_view opening,
                                std::string_view closing, int n);
    // The text after the n-th opening delimiter up to the next closing one.
    static std::string Between2Char(std::string_view text, std::string_view opening,
                                    std::string_view closing, int n);
    // As Between2Char for an opening delimiter of several characters.
    static std::string Between2LongCharFirstOneCharSecond(std::string_view text,
                                                          std::string_view opening,
                                                          std::string_view closing, int n);
    // Every character followed by CR LF.
    static std::string Vertical(std::string_view text);
    // Removes every occurrence, also those that a removal brings together.
    static std::string Delete(std::string_view text, std::string_view search);
    // Occurrences without overlap.
    static int64_t Count(std::string_view text, std::string_view search);
    // Replaces every occurrence; the replacement is never searched again.
    static std::string Replace(std::string_view text, std::string_view search,
                               std::string_view replacement);
    // Replace within each CR LF line, only before the line's first "'".
    static std::string ReplaceUnlessComment(std::string_view text, std::string_view search,
                                            std::string_view replacement);
    // The pieces between separators, blanks trimmed, joined without anything between.
    static std::string DeleteAndTrim(std::string_view text, std::string_view separator);
    // The text between the first `first` and the last `last`.
    static std::string BetweenFirstAndLast(std::string_view text, std::string_view first,
                                           std::string_view last);
};

namespace common {

// The text without the blanks and tabs at its ends (without the characters
// of `blanks` where a caller trims others).
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = " \t");
// Characters of a UTF-8 text, not bytes: every byte but a continuation byte
// starts one.
std::size_t CharacterCount(std::string_view text);

} // namespace common
