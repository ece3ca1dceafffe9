#pragma once
// Twips, millimetres, points and device pixels, and the rounding that turns a
// measure into whole units. Plain C++, header only, usable by every layer.
//
// The rule: round to the nearest whole number, halves to the even neighbour
// (what the default floating-point mode and the old Basic conversions do).
// Every rounding here is checked: NaN gives 0, and a value beyond the 32-bit
// range gives the nearest end of the range (`Round`), or no value at all
// (`CheckedRound`) where the caller reports the error itself.
//
// A few screens always truncated or rounded halves away from zero, and their
// controls would move by a pixel under the rule: they keep their own rule by
// name (`Truncate`, `RoundHalfAway` and the conversions built on them).
// Device coordinates of the drawing layer (regions and clips, mapped points,
// font metrics) round halves away from zero as GDI does: `RoundHalfAway`.
#include <cstdint>
#include <limits>
#include <optional>

namespace platform::units {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kPointsPerInch = 72;
inline constexpr double kMmPerInch = 25.4;
// The system's own factor, kept for its files: 1440 / 25.4 would be 56.6929.
inline constexpr double kTwipsPerMm = 56.7;
// Screens are laid out at 96 dots per inch, 15 twips a pixel.
inline constexpr int kScreenDpi = 96;
inline constexpr int kTwipsPerPixel = kTwipsPerInch / kScreenDpi;

namespace detail {

inline constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
inline constexpr double kHighest = std::numeric_limits<std::int32_t>::max();

// Whole part toward zero of a value known to lie strictly inside (-2^31 - 1, 2^31).
constexpr std::int64_t Whole(double v) { return static_cast<std::int64_t>(v); }

} // namespace detail

// The rule, or no value for NaN, an infinity or a result outside 32 bits.
constexpr std::optional<std::int32_t> CheckedRound(double v)
{
    if (!(v > detail::kLowest - 1.0 && v < detail::kHighest + 1.0))
        return std::nullopt;
    const std::int64_t whole = detail::Whole(v);
    const double rest = v - static_cast<double>(whole); // exact: both lie within one unit
    std::int64_t r = whole;
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0))
        ++r;
    else if (rest < -0.5 || (rest == -0.5 && whole % 2 != 0))
        --r;
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

// The rule, saturating: NaN gives 0, beyond the range its nearest end.
constexpr std::int32_t Round(double v)
{
    if (v != v)
        return 0;
    if (const auto r = CheckedRound(v))
        return *r;
    return v < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
}

// Toward zero, saturating like Round.
constexpr std::int32_t Truncate(double v)
{
    if (v != v)
        return 0;
    if (v <= detail::kLowest)
        return std::numeric_limits<std::int32_t>::min();
    if (v >= detail::kHighest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(detail::Whole(v));
}

// Halves away from zero (C's lround), saturating like Round.
constexpr std::int32_t RoundHalfAway(double v)
{
    if (v != v)
        return 0;
    if (v <= detail::kLowest - 0.5)
        return std::numeric_limits<std::int32_t>::min();
    if (v >= detail::kHighest + 0.5)
        return std::numeric_limits<std::int32_t>::max();
    const std::int64_t whole = detail::Whole(v);
    const double rest = v - static_cast<double>(whole);
    return static_cast<std::int32_t>(rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole);
}

// ---- exact conversions (no rounding) ---------------------------------------

constexpr double TwipsToMm(double twips) { return twips / kTwipsPerMm; }
constexpr double MmToTwips(double mm) { return mm * kTwipsPerMm; }
constexpr double TwipsToPoints(double twips) { return twips / kTwipsPerPoint; }
constexpr double PointsToTwips(double points) { return points * kTwipsPerPoint; }
constexpr double MmToDeviceExact(double mm, double dpi) { return mm * dpi / kMmPerInch; }
constexpr double PointsToDeviceExact(double points, double dpi) { return points * dpi / kPointsPerInch; }

// ---- to whole pixels -------------------------------------------------------

// Screen pixels at 96 dpi, by the rule.
constexpr std::int32_t TwipsToPixels(double twips) { return Round(twips / kTwipsPerPixel); }
// The windows that always cut the fraction off.
constexpr std::int32_t TwipsToPixelsTruncated(double twips) { return Truncate(twips / kTwipsPerPixel); }
// The windows that always rounded halves away from zero.
constexpr std::int32_t TwipsToPixelsHalfAway(double twips) { return RoundHalfAway(twips / kTwipsPerPixel); }
constexpr std::int32_t PixelsToTwips(std::int32_t pixels) { return pixels * kTwipsPerPixel; }

// Device pixels of a printer page: its metrics have always rounded halves away
// from zero, so a page keeps its pixel size.
constexpr std::int32_t MmToDevicePixels(double mm, int dpi) { return RoundHalfAway(MmToDeviceExact(mm, dpi)); }

} // namespace platform::units
