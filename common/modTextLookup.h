#pragma once
// Texts the program builds at run time, fetched by a small id per dialog or
// group of windows. Each lookup maps its ids to four-digit keys of the
// language file's "Strings" section; an id it does not know gives its two
// framing texts around the id.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace common {

std::string GetCommonText(int16_t id);
std::string GetFileInfoText(int16_t id);
std::string GetPartText(int16_t id);
std::string GetDrawingText(int16_t id);
std::string GetGlobalDataText(int16_t id);
std::string GetStartText1(int16_t id);
std::string GetStartText2(int16_t id);
std::string GetStartText3(int16_t id);
std::string GetApplicationText(int16_t id);
std::string GetGridText(int16_t id);
std::string GetMenuText(int16_t id);
std::string GetMiscText(int16_t id);
std::string GetCompanyText(int16_t id);
std::string GetGraphicText(int16_t id);
std::string GetOptionText(int16_t id);
std::string GetGraphicOptionText(int16_t id);
// These two set the message language to German first.
std::string GetFilePathText(int16_t id);
std::string GetOptionTextText(int16_t id);

// A language text with "%1", "%2", ... (up to "%9") replaced by the values
// in order; the language decides where the values stand.
std::string FillInText(std::string_view text, std::initializer_list<std::string_view> values);

// The key of a number: four decimal digits.
std::string LanguageKey(int number);

} // namespace common
