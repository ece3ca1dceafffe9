#pragma once
// Numbered German messages: a message box for the user and one line in the
// month's error log.
#include <cstdint>
#include <string>

namespace common {

struct MessageText {
    std::string box; // what the message box shows
    std::string log; // what is logged; empty: nothing is logged
};

// The built-in table; numbers 54 and 55 take the first parameter.
MessageText LookupMessage(int32_t number, const std::string& firstParameter);

} // namespace common
