#include "measurement/point_text.h"

#include "common/number_text.h"

#include <cstdint>

namespace measurement {

namespace {

constexpr double PowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int MaxQuickDigits = 15; // every integer of 15 digits is an exact double

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

std::optional<float> PointCoordinate(std::string_view text, char decimal)
{
    // Blanks, a sign, at most 15 digits with at most one decimal mark, blanks.
    // Such a text is the integer of its digits over a power of ten, both exact
    // doubles, so one correctly rounded division gives the double the full
    // reader gives; the float is then rounded from it in the same way.
    std::size_t i = 0, end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++count > MaxQuickDigits)
                break;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point;
        } else if (c == decimal && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i != end || count == 0)
        return numtext::ToSingle(text, decimal); // exponent, long digit runs, or no number
    const double magnitude = static_cast<double>(digits) / PowersOfTen[decimals];
    return static_cast<float>(negative ? -magnitude : magnitude);
}

} // namespace measurement
