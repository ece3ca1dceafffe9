#pragma once
#include <cfloat>
#include <cmath>
#include <limits>

namespace measurement {

// A 64-bit result stored in a 32-bit field: rounded, and infinite beyond the
// 32-bit range (a plain conversion of such a value is undefined in C++).
inline float Float32(double value)
{
    if (std::fabs(value) > FLT_MAX && std::isfinite(value))
        return std::signbit(value) ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace measurement
