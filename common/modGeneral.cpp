/*
 * Converts number texts between the file notation "." and the context's decimal character, formats
 * them through numtext, and filters the keys typed into number fields.
 */
#include "common/modGeneral.h"

#include "common/app_context.h"
#include "common/clsString.h"
#include "common/number_text.h"

std::string ToDisplayNumber(std::string_view text, bool applyFormat, std::string_view pattern)
{
    // Under a "." separator the text is kept as it is, including any ",".
    std::string out = AppContext().decimalChar() == ',' ? clsString::Replace(text, ".", ",")
                                                        : std::string(text);
    return applyFormat ? FormatText(out, pattern) : out;
}

std::string FormatText(std::string_view value, std::string_view pattern)
{
    const auto number = numtext::ToNumber(value);
    // A text numtext::ToNumber does not accept comes back unformatted.
    if (!number)
        return std::string(value);
    return numtext::Format(*number, pattern);
}

int16_t FilterNumericKey(int16_t key, bool allowMinus, bool allowDecimal)
{
    if (key == '-')
        return allowMinus ? key : 0;
    // Both marks pass: a swallowed "." turned 40.02 into 4002 under a "," locale.
    // The finished text is read with either as its one decimal mark.
    if (key == '.' || key == ',')
        return allowDecimal ? key : 0;
    // 8 is Backspace; any other key, letters and control keys included, is swallowed as 0.
    if ((key >= '0' && key <= '9') || key == 8)
        return key;
    return 0;
}

std::string ToSystemDecimal(std::string_view text, bool applyFormat)
{
    const bool comma = AppContext().decimalChar() == ',';
    // Example: under "," the text "1.5" becomes "1,5"; under "." the text "1,5" becomes "1.5". A
    // text carrying both marks ends with two of the same one.
    std::string out = comma ? clsString::Replace(text, ".", ",") : clsString::Replace(text, ",", ".");
    return applyFormat ? FormatText(out, "") : out;
}
