// libFuzzer target for the reader of typed numbers: any text, never a crash;
// "." and "," read alike, the float reader agrees with the double one, and
// the value is the one from_chars gives for the whole text (the reader keeps
// only the digits that decide the rounding).
#include "common/number_text.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The whole text as from_chars takes it: blanks around, either mark as ".",
// one mark at most, no "+", a digit before and after the mark.
std::optional<double> WholeTextValue(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::string s;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        s += text[i++] == '-' ? "-" : "";
    bool digits = false, mark = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            s += c;
            digits = true;
        } else if ((c == '.' || c == ',') && !mark) {
            s += s.empty() || s == "-" ? "0." : ".";
            mark = true;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (s.back() == '.')
        s += '0';
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        s += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            s += text[i++];
        if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    }
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        s += text[i];
    if (i != text.size())
        return std::nullopt;
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = numtext::ToTypedNumber(text);
    const std::optional<float> single = numtext::ToTypedSingle(text);

    // Either mark is the decimal mark: swapping them changes nothing.
    std::string swapped(text);
    for (char& c : swapped)
        c = c == ',' ? '.' : c == '.' ? ',' : c;
    const std::optional<double> again = numtext::ToTypedNumber(swapped);
    if (value.has_value() != again.has_value() || (value && !(*value == *again)))
        std::abort();

    const std::optional<double> whole = WholeTextValue(text);
    if (value.has_value() != whole.has_value() ||
        (value && (!(*value == *whole) || std::signbit(*value) != std::signbit(*whole))))
        std::abort();

    // The float is the double rounded, whenever the double fits a float.
    const bool fits = value && std::fabs(*value) <= static_cast<double>(FLT_MAX);
    if (single.has_value() != fits || (single && !(*single == static_cast<float>(*value))))
        std::abort();
    return 0;
}
