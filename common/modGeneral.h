#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Number texts between the file notation (".") and the display notation
// (the application context's DecimalSeparator), and the key filter of every
// number field.

// "." becomes "," when the separator is ","; a "," is never turned into ".".
// Formatted with `pattern` when applyFormat is set.
std::string ToDisplayNumber(std::string_view text, bool applyFormat, std::string_view pattern);

// A text that is a number under DecimalSeparator (one decimal character, no
// grouping) is formatted with the pattern (empty: general form); any other
// text comes back as it was.
std::string FormatText(std::string_view value, std::string_view pattern);

// The key to keep (0 swallows it): digits, Backspace, "-" when allowed, "."
// and "," when decimals are allowed (either is read as the decimal mark).
int16_t FilterNumericKey(int16_t key, bool allowMinus, bool allowDecimal);

// Every decimal character ("," or ".") becomes DecimalSeparator; formatted in
// the general form when applyFormat is set.
std::string ToSystemDecimal(std::string_view text, bool applyFormat);

// Empties any collection.
template <typename Collection>
void ClearCollection(Collection& collection)
{
    collection.clear();
}
