#pragma once
// Where the option values of Ovalix (report::ProgramSettings) are stored: as texts in
// the registry tree "Software\KELVA\Ovalix\" below HKEY_LOCAL_MACHINE. Every
// member is described once in SettingsFields(): key, value name, text form,
// default and empty-text value; modRegistry reads and writes the tree from
// that table. "Format" and "Language" live in the application context
// (NumberFormat, Language), which every service reads.
#include "report/program_settings.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace app {

// The members live below the report, which reads them.
using Settings = report::ProgramSettings;

// The eleven keys below "Software\KELVA\Ovalix\", in reading and writing order.
enum class SettingsKey {
    OptionsGeneral,
    OptionsPrint,
    OptionsShow,
    OptionsValues,
    OptionsPath,
    OptionsCoordSys,
    OptionsGraphic,
    GraphicStyle,
    GraphicColor,
    Company,
    General,
};
inline constexpr int SettingsKeyCount = 11;

// "Software\KELVA\Ovalix\Options\General\" and so on, with the trailing backslash.
std::string SettingsKeyPath(SettingsKey key);

// Where a member lives, as one of the four stored types.
using SettingRef = std::variant<std::string*, int16_t*, int32_t*, bool*>;

// What differs from the plain text conversion of a member.
enum class SettingRule {
    Plain,
    InProgramFolder,  // default: the program folder with a trailing "/" + defaultText
    FormatDigits,     // empty text also sets "Number After Decimal" to 3
    ZeroReadsAsOne,   // a text whose numeric value is 0 reads as 1
    ToolbarSide,      // a number outside 1..4 reads as 1
    NotRead,          // written only
};

struct SettingField {
    SettingsKey key;
    const char* name;                 // registry value name
    SettingRef (*bind)(Settings&);    // the member in a store
    const char* defaultText;          // default in stored text form
    const char* emptyText;            // value of an empty stored text; nullptr: the default
    SettingRule rule = SettingRule::Plain;
};

// All 67 values in writing order (key by key, each key in table order).
std::span<const SettingField> SettingsFields();

// Reading order: the writing order, except that "Color NomPoint" is read
// right after "Color MiddleAxis".
std::span<const SettingField* const> SettingsReadOrder();

// The stored text of a member: decimal digits for numbers, "True"/"False".
std::string SettingText(const SettingRef& ref);

// Converts a stored text into the member. Numbers: a decimal number ("."
// as the point), rounded half to even when it has a fraction; Booleans:
// "True"/"False" in any case, or a number (0 false). False, and the member
// unchanged, when the text does not convert or does not fit.
bool SetSettingFromText(const SettingRef& ref, const std::string& text);

// The default of a field; folder fields start in programFolder.
std::string SettingDefaultText(const SettingField& field, const std::string& programFolder);

// The view the graphic's scroll bars pan ("Manual", "LeftTop", "WidthHeight",
// "DiffX", "DiffY"): copied from one store into another.
void CopyView(const Settings& from, Settings& to);

} // namespace app
