#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Number text of the whole system: rounding to integers, pattern formatting,
// the plain and the print form of numbers, and reading numbers back. Every
// subsystem formats and parses numbers through here so that results agree to
// the last digit.
namespace numtext {

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
// nullopt when the result does not fit (overflow) or the value is not finite.
std::optional<int16_t> CInt(double value);
std::optional<int32_t> CLng(double value);

// Formats a value with a number pattern: "0" a digit always shown, "#" a digit
// shown when significant, the first "." the decimal point, "," between digit
// places groups thousands, "%" multiplies by 100, "E+0"/"E-0" exponent form,
// quoted text and "\x" literal, up to three ";"-separated sections (positive,
// negative, zero). Fixed decimals round halves away from zero on the decimal
// value. The empty pattern gives the general form. `decimal` and `grouping`
// are the characters written for the point and the thousands separator.
std::string Format(double value, std::string_view pattern, char decimal, char grouping);
// A 32-bit float's decimal value is its seven-digit form (2.675f counts as 2.675).
std::string Format(float value, std::string_view pattern, char decimal, char grouping);
template <typename I, typename = std::enable_if_t<std::is_integral_v<I>>>
std::string Format(I value, std::string_view pattern, char decimal, char grouping)
{
    return Format(static_cast<double>(value), pattern, decimal, grouping);
}
// The same with the separators of the application context.
std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
template <typename I, typename = std::enable_if_t<std::is_integral_v<I>>>
std::string Format(I value, std::string_view pattern)
{
    return Format(static_cast<double>(value), pattern);
}

// General form: at most 15 (double) or 7 (float) significant digits, no
// trailing zeros, no leading blank, exponent form ("1E+15", "1.5E-05") when
// the decimal exponent is below -4 or reaches the digit count.
std::string GeneralText(double value, char decimal);
std::string FloatText(float value, char decimal);
// FloatText with the application context's decimal separator.
std::string FloatText(float value);

// Print form: a leading blank for non-negative numbers or "-", always ".",
// no zero before the point (" .5"), exponent form as GeneralText.
std::string Str(double value);
std::string Str(float value);
std::string Str(long long value);
inline std::string Str(int value) { return Str(static_cast<long long>(value)); }
inline std::string Str(long value) { return Str(static_cast<long long>(value)); }

// Reads the leading number of a text: blanks, tabs and line feeds are skipped
// anywhere, "." is the decimal point, an optional exponent (E or D), "&H" hex
// and "&O" (or "&") octal; stops at the first other character; 0 when no number.
double Val(std::string_view text);

// The locale-aware test and conversion: surrounding blanks, an optional sign,
// digits with at most one `decimal` character, an optional exponent. Grouping
// characters and the other decimal character make the text not a number.
// Any length is read in one pass without a copy.
bool IsNumeric(std::string_view text, char decimal);
std::optional<double> ToNumber(std::string_view text, char decimal);
// As ToNumber, but nullopt too when the value does not fit a 32-bit float.
std::optional<float> ToSingle(std::string_view text, char decimal);
// With the application context's decimal separator.
bool IsNumeric(std::string_view text);
std::optional<double> ToNumber(std::string_view text);
std::optional<float> ToSingle(std::string_view text);

// A measured value as the user types it into a point cell or a number field:
// "." and "," alike as its one decimal mark, whatever the locale's separator
// (a measured value has no thousands grouping). A text with two marks is no
// number. ToTypedSingle: nullopt too when it does not fit a 32-bit float.
std::optional<double> ToTypedNumber(std::string_view text);
std::optional<float> ToTypedSingle(std::string_view text);

// The shortest text that ToNumber(text, '.') reads back as the same double:
// "7" for 7.0, "0.1", "1e+300"; "." is its decimal mark.
std::string ShortestText(double value);

// Joins fields into print zones of 14 columns (starting at columns 1, 15, 29,
// ...): each field after the first starts at the next zone start after the
// print position, so at least one blank separates two fields (a field that
// fills its zone to the last column pushes the next one a zone further).
std::string PrintZones(const std::vector<std::string>& fields);

} // namespace numtext
