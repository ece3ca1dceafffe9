#pragma once
// Numbered German messages: a message box for the user and one line in the
// month's error log.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

struct MessageText {
    std::string box; // what the message box shows
    std::string log; // what is logged; empty: nothing is logged
};

// The built-in table; numbers 54 and 55 take the first parameter.
MessageText LookupMessage(int32_t number, const std::string& firstParameter);

// One log line in print zones: date and time, version, procedure, number, text.
std::string MessageLogLine(const std::string& dateTime, const std::string& version,
                           const std::string& procedure, int32_t number, const std::string& logText);

// The longest box text ShowMessage shows; a longer text is cut to fit.
inline constexpr std::size_t kMaxMessageBoxBytes = 500;

// Shows message `number` of the table (or `text` when it is not empty), logs
// it, and returns the button pressed (1 OK .. 7 No). On return `text` holds
// the log text when the table was used. A log that cannot be written never
// keeps the box from showing. A text too long for a log line under 1 KiB or
// for the box is logged and shown as its excerpt; `text` itself stays whole.
int16_t ShowMessage(int32_t number, std::string& text, int16_t style,
                    const std::string& firstParameter = {}, const std::string& secondParameter = {});

// The question before a Windows-1252 file is saved that cannot hold some of
// its characters: the lead, then each character with its code point on a
// line of its own ("    Ω  (U+03A9)"), then the question.
std::string MissingCharactersText(std::string_view lead, const std::u32string& missing, std::string_view question);

} // namespace common
