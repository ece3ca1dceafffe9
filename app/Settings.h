#pragma once
// The option values of Ovalix, kept for the whole run and stored as texts in
// the registry tree "Software\KELVA\Ovalix\" below HKEY_LOCAL_MACHINE. Every
// member is described once in SettingsFields(): key, value name, text form,
// default and empty-text value; modRegistry reads and writes the tree from
// that table. "Format" and "Language" live in the application context
// (NumberFormat, Language), which every service reads.
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace app {

struct Settings {
    // Options\General
    std::string Auditor;
    std::string Division;
    int32_t BackColor = 0;
    // Options\Print
    bool PrintHeaderGraphic = false;
    bool PrintHeaderValue = false;
    int16_t PrinterDrawWith = 0;
    int32_t MarginTop = 0;
    int32_t MarginBottom = 0;
    int32_t MarginLeft = 0;
    // Options\Show ("Format" is AppContext().NumberFormat)
    int16_t NumberAfterDecimal = 0;
    int16_t PointDistance = 0;
    bool CoordAxisMiddle = false;
    bool RememberGraphicButton = false;
    // Options\Values
    bool PrintValueCart = false;
    bool PrintValuePol = false;
    // Options\Path
    std::string PathOpen;
    std::string PathSave;
    std::string PathImport;
    std::string PathGlobal;
    std::string PathFileGraphicTemplate;
    std::string PathFileValueTemplate;
    // Options\CoordSys
    bool Manual = false;
    bool TransValue = false;
    int16_t LeftTop = 0;
    int16_t WidthHeight = 0;
    int16_t DiffX = 0;
    int16_t DiffY = 0;
    // Options\Graphic: 1 top, 2 bottom, 3 left, 4 right
    int16_t PosToolbar = 0;
    // GraphicOptions\Style: line styles 0 to 4
    int16_t StyleLine = 0;
    int16_t StyleMiddleAxis = 0;
    int16_t StyleCoordAxis = 0;
    int16_t StyleActDiam = 0;
    int16_t StyleMaxDiam = 0;
    int16_t StyleMinDiam = 0;
    int16_t StyleNomDiam = 0;
    int16_t StyleUpperTol = 0;
    int16_t StyleLowerTol = 0;
    int16_t StyleEnvelopingDiam = 0;
    int16_t StyleFittingInDiam = 0;
    int16_t StyleMiddleAxisEnveloping = 0;
    int16_t StyleMiddleAxisFittingIn = 0;
    // GraphicOptions\Color: colours with red in the lowest byte
    int32_t ColorLine = 0;
    int32_t ColorMiddleAxis = 0;
    int32_t ColorCoordAxis = 0;
    int32_t ColorActDiam = 0;
    int32_t ColorMaxDiam = 0;
    int32_t ColorMinDiam = 0;
    int32_t ColorNomDiam = 0;
    int32_t ColorUpperTol = 0;
    int32_t ColorLowerTol = 0;
    int32_t ColorNomPoint = 0;
    int32_t ColorEnvelopingDiam = 0;
    int32_t ColorFittingInDiam = 0;
    int32_t ColorMiddleAxisEnveloping = 0;
    int32_t ColorMiddleAxisFittingIn = 0;
    // Company
    std::string Company;
    std::string Street;
    std::string Place;
    std::string Tel;
    std::string Fax;
    std::string Mobil;
    std::string eMail;
    std::string WWW;
    // General ("Language" is AppContext().Language): 1 portrait, 2 landscape
    int16_t PrinterOrientation = 0;
    // Written, never read; True only in a run that reset the settings.
    bool SetFeatRow = false;
};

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

} // namespace app
