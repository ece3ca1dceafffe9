// libFuzzer target for the reader of typed numbers: any text, never a crash;
// "." and "," read alike, and the float reader agrees with the double one.
#include "common/number_text.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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

    // The float is the double rounded, whenever the double fits a float.
    const bool fits = value && std::fabs(*value) <= static_cast<double>(FLT_MAX);
    if (single.has_value() != fits || (single && !(*single == static_cast<float>(*value))))
        std::abort();
    return 0;
}
