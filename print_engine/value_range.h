#pragma once
// The lengths and font sizes the engine takes. Every one of them ends as a
// whole number of device pixels; a value that is not a number, infinite or
// far beyond any paper would overflow that conversion, so the add operations
// refuse it and pagination refuses a record whose fields were set to one
// after Add. Both give error 380 naming the value.
#include "print_engine/engine_error.h"
#include "print_engine/job_records.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace print_engine {

// Millimetres either side of the origin: 100 m, far beyond any paper, and
// at 2400 dpi and a zoom of 10 still inside the drawing layer's coordinates.
inline constexpr float MaxLength = 100000.0f;
// Points either side of 0 (a character of 76 cm).
inline constexpr float MaxFontSize = 2160.0f;

// Error 380 for NaN, an infinity or a value beyond ±MaxLength.
Result<> CheckLength(float value, const std::string& name);
// The same for each (value, name) pair, the first refused one reported.
Result<> CheckLengths(std::initializer_list<std::pair<float, const char*>> values);
// Error 380 for NaN, an infinity or a value beyond ±MaxFontSize.
Result<> CheckFontSize(float value, const std::string& name);
// Every element of the array as a length.
Result<> CheckPointArray(const PointArray& points);

// A record's lengths and font sizes as pagination reads them.
Result<> CheckRecord(const clsLumo_LabelAttributes& label);
Result<> CheckRecord(const clsLumo_LabelExAttributes& label);
Result<> CheckRecord(const clsLumo_LineAttributes& line);
Result<> CheckRecord(const clsLumo_PointAttributes& points);
Result<> CheckRecord(const clsLumo_RectangleAttributes& rectangle);
Result<> CheckRecord(const clsLumo_ImageAttributes& image);
Result<> CheckRecord(const clsLumo_TableAttributes& table);

} // namespace print_engine
