#pragma once
#include <optional>
#include <string_view>

namespace measurement {

// The value of a point-table cell: exactly numtext::ToSingle(text, decimal),
// with a quick path for the plain decimal texts a table mostly holds.
std::optional<float> PointCoordinate(std::string_view text, char decimal);

} // namespace measurement
