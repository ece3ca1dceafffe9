/*
 * Describes every stored option once, in one table, and converts members to and from their stored
 * text. Each field reaches its member through a function that takes a store, except number format
 * and language, which go to the shared application context. The pointer type held in SettingRef
 * then chooses the conversion in SettingText and SetSettingFromText. SettingsFields gives the
 * table in writing order, SettingsReadOrder gives pointers into it in reading order, and
 * SettingDefaultText gives a field's default.
 */
#include "app/Settings.h"

#include "common/app_context.h"
#include "common/number_text.h"
#include "platform/os/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace app {

namespace {

// This is instantiated once per member pointer, so the table can hold a plain function pointer
// that finds the same member in whichever store is passed. The member's type picks the SettingRef
// alternative.
template <auto Member>
SettingRef member(Settings& s)
{
    return &(s.*Member);
}

// Ignores the store. Converting "Format" or "Language" into any Settings object writes the single
// application context instead.
SettingRef numberFormat(Settings&) { return &AppContext().NumberFormat; }
SettingRef language(Settings&) { return &AppContext().Language; }

using K = SettingsKey;
using R = SettingRule;
using S = Settings;

// The tree as the program has always written it. Colours are decimal
// COLORREF values (8421376 is red 0, green 128, blue 128).
const std::array<SettingField, 67> kFields{{
    // A fresh installation names no inspector or department: a report must not
    // print a made-up "Auditor" above the signature line.
    {K::OptionsGeneral, "Auditor", member<&S::Auditor>, "", nullptr},
    {K::OptionsGeneral, "Division", member<&S::Division>, "", nullptr},
    {K::OptionsGeneral, "BackColor", member<&S::BackColor>, "8421376", nullptr},

    {K::OptionsPrint, "Print HeaderGraphic", member<&S::PrintHeaderGraphic>, "False", nullptr},
    {K::OptionsPrint, "Print HeaderValue", member<&S::PrintHeaderValue>, "False", nullptr},
    {K::OptionsPrint, "Printer DrawWith", member<&S::PrinterDrawWith>, "1", nullptr},
    {K::OptionsPrint, "Margin Top", member<&S::MarginTop>, "0", nullptr},
    {K::OptionsPrint, "Margin Bottom", member<&S::MarginBottom>, "0", nullptr},
    {K::OptionsPrint, "Margin Left", member<&S::MarginLeft>, "0", nullptr},

    {K::OptionsShow, "Number After Decimal", member<&S::NumberAfterDecimal>, "3", nullptr},
    {K::OptionsShow, "Format", numberFormat, "0.000", nullptr, R::FormatDigits},
    {K::OptionsShow, "Point Distance", member<&S::PointDistance>, "0", nullptr},
    {K::OptionsShow, "Coord AxisMiddle", member<&S::CoordAxisMiddle>, "False", nullptr},
    {K::OptionsShow, "Remember GraphicButton", member<&S::RememberGraphicButton>, "False", nullptr},

    {K::OptionsValues, "Print Value Cart", member<&S::PrintValueCart>, "False", nullptr},
    {K::OptionsValues, "Print Value Pol", member<&S::PrintValuePol>, "False", nullptr},

    {K::OptionsPath, "Path Open", member<&S::PathOpen>, "", "---", R::InProgramFolder},
    {K::OptionsPath, "Path Save", member<&S::PathSave>, "", "---", R::InProgramFolder},
    {K::OptionsPath, "Path Import", member<&S::PathImport>, "", "---", R::InProgramFolder},
    {K::OptionsPath, "Path Global", member<&S::PathGlobal>, "", "---", R::InProgramFolder},
    {K::OptionsPath, "Path/File GraphicTemplate", member<&S::PathFileGraphicTemplate>,
     "Ovalix-Graphic-Template.slz", "---", R::InProgramFolder},
    {K::OptionsPath, "Path/File ValueTemplate", member<&S::PathFileValueTemplate>,
     "Ovalix-Value-Template.slz", "---", R::InProgramFolder},

    {K::OptionsCoordSys, "Manual", member<&S::Manual>, "False", nullptr},
    {K::OptionsCoordSys, "TransValue", member<&S::TransValue>, "False", nullptr},
    {K::OptionsCoordSys, "LeftTop", member<&S::LeftTop>, "0", nullptr},
    {K::OptionsCoordSys, "WidthHeight", member<&S::WidthHeight>, "0", nullptr},
    {K::OptionsCoordSys, "DiffX", member<&S::DiffX>, "0", nullptr},
    {K::OptionsCoordSys, "DiffY", member<&S::DiffY>, "0", nullptr},

    {K::OptionsGraphic, "Pos Toolbar", member<&S::PosToolbar>, "1", nullptr, R::ToolbarSide},

    // An empty "Style Line" has always read as 0 although its default is 1.
    {K::GraphicStyle, "Style Line", member<&S::StyleLine>, "1", "0"},
    {K::GraphicStyle, "Style MiddleAxis", member<&S::StyleMiddleAxis>, "1", nullptr},
    {K::GraphicStyle, "Style CoordAxis", member<&S::StyleCoordAxis>, "1", nullptr},
    {K::GraphicStyle, "Style ActDiam", member<&S::StyleActDiam>, "1", nullptr},
    {K::GraphicStyle, "Style MaxDiam", member<&S::StyleMaxDiam>, "1", nullptr},
    {K::GraphicStyle, "Style MinDiam", member<&S::StyleMinDiam>, "1", nullptr},
    {K::GraphicStyle, "Style NomDiam", member<&S::StyleNomDiam>, "1", nullptr},
    {K::GraphicStyle, "Style UpperTol", member<&S::StyleUpperTol>, "1", nullptr},
    {K::GraphicStyle, "Style LowerTol", member<&S::StyleLowerTol>, "1", nullptr},
    {K::GraphicStyle, "Style Enveloping Diam", member<&S::StyleEnvelopingDiam>, "1", nullptr},
    {K::GraphicStyle, "Style FittingIn Diam", member<&S::StyleFittingInDiam>, "1", nullptr},
    {K::GraphicStyle, "Style MiddleAxis Enveloping", member<&S::StyleMiddleAxisEnveloping>, "1", nullptr},
    {K::GraphicStyle, "Style MiddleAxis FittingIn", member<&S::StyleMiddleAxisFittingIn>, "1", nullptr},

    {K::GraphicColor, "Color Line", member<&S::ColorLine>, "8421504", nullptr},
    {K::GraphicColor, "Color MiddleAxis", member<&S::ColorMiddleAxis>, "0", nullptr},
    {K::GraphicColor, "Color CoordAxis", member<&S::ColorCoordAxis>, "0", nullptr},
    {K::GraphicColor, "Color ActDiam", member<&S::ColorActDiam>, "8388608", nullptr},
    {K::GraphicColor, "Color MaxDiam", member<&S::ColorMaxDiam>, "32768", nullptr},
    {K::GraphicColor, "Color MinDiam", member<&S::ColorMinDiam>, "32768", nullptr},
    {K::GraphicColor, "Color NomDiam", member<&S::ColorNomDiam>, "16711680", nullptr},
    {K::GraphicColor, "Color UpperTol", member<&S::ColorUpperTol>, "255", nullptr},
    {K::GraphicColor, "Color LowerTol", member<&S::ColorLowerTol>, "255", nullptr},
    {K::GraphicColor, "Color NomPoint", member<&S::ColorNomPoint>, "8388608", nullptr},
    {K::GraphicColor, "Color EnvelopingDiam", member<&S::ColorEnvelopingDiam>, "8388608", nullptr},
    {K::GraphicColor, "Color FittingInDiam", member<&S::ColorFittingInDiam>, "8388608", nullptr},
    {K::GraphicColor, "Color MiddleAxis Enveloping", member<&S::ColorMiddleAxisEnveloping>, "8388608", nullptr},
    {K::GraphicColor, "Color MiddleAxis FittingIn", member<&S::ColorMiddleAxisFittingIn>, "8388608", nullptr},

    {K::Company, "Company", member<&S::Company>, "---", nullptr},
    {K::Company, "Street", member<&S::Street>, "---", nullptr},
    {K::Company, "Place", member<&S::Place>, "---", nullptr},
    {K::Company, "Tel", member<&S::Tel>, "---", nullptr},
    {K::Company, "Fax", member<&S::Fax>, "---", nullptr},
    {K::Company, "Mobil", member<&S::Mobil>, "---", nullptr},
    {K::Company, "eMail", member<&S::eMail>, "---", nullptr},
    {K::Company, "WWW", member<&S::WWW>, "---", nullptr},

    {K::General, "Language", language, "1", nullptr},
    {K::General, "Printer Orientation", member<&S::PrinterOrientation>, "1", nullptr, R::ZeroReadsAsOne},
    {K::General, "SetFeatRow", member<&S::SetFeatRow>, "True", nullptr, R::NotRead},
}};

// Builds pointers to the table entries and rotates one of them; the table itself keeps writing
// order. In the colour key, the order Line, MiddleAxis, CoordAxis … LowerTol, NomPoint becomes
// Line, MiddleAxis, NomPoint, CoordAxis … LowerTol, and the seven entries in between move one
// place later.
std::array<const SettingField*, kFields.size()> makeReadOrder()
{
    std::array<const SettingField*, kFields.size()> order{};
    std::transform(kFields.begin(), kFields.end(), order.begin(), [](const SettingField& f) { return &f; });
    // strcmp compares whole names, so "Color MiddleAxis" finds that entry and not "Color
    // MiddleAxis Enveloping". Both names looked up below must be in the table for the rotate to be
    // valid.
    auto named = [&](const char* name) {
        return std::find_if(order.begin(), order.end(),
                            [&](const SettingField* f) { return std::strcmp(f->name, name) == 0; });
    };
    // Move "Color NomPoint" to just after "Color MiddleAxis".
    const auto nomPoint = named("Color NomPoint");
    // rotate(first, middle, last) moves the one element in [nomPoint, nomPoint + 1) to first. This
    // requires "Color MiddleAxis" to come before "Color NomPoint" in the table.
    std::rotate(named("Color MiddleAxis") + 1, nomPoint, nomPoint + 1);
    return order;
}

// Converts text to a number with "." as the decimal point; an empty optional means the text does
// not convert.
std::optional<double> number(const std::string& text) { return numtext::ToNumber(text, '.'); }

} // namespace

std::string SettingsKeyPath(SettingsKey key)
{
    // Indexed by the enumerator's value, so these eleven entries must stay in SettingsKey's order.
    static constexpr const char* kKeys[SettingsKeyCount] = {
        "Options\\General\\", "Options\\Print\\",   "Options\\Show\\",         "Options\\Values\\",
        "Options\\Path\\",    "Options\\CoordSys\\", "Options\\Graphic\\",      "GraphicOptions\\Style\\",
        "GraphicOptions\\Color\\", "Company\\",      "General\\",
    };
    return std::string("Software\\KELVA\\Ovalix\\") + kKeys[static_cast<int>(key)];
}

std::span<const SettingField> SettingsFields() { return kFields; }

std::span<const SettingField* const> SettingsReadOrder()
{
    // Built on the first call only. The returned span refers to this static array, so it stays
    // valid for the rest of the program.
    static const auto order = makeReadOrder();
    return order;
}

std::string SettingText(const SettingRef& ref)
{
    // The alternative held picks the branch at compile time. Strings are returned as they are,
    // bool as "True"/"False", and both integer types as signed decimal text, so -5 gives "-5".
    return std::visit(
        [](auto* p) -> std::string {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::string>)
                return *p;
            else if constexpr (std::is_same_v<T, bool>)
                return *p ? "True" : "False";
            else
                return std::to_string(*p);
        },
        ref);
}

bool SetSettingFromText(const SettingRef& ref, const std::string& text)
{
    return std::visit(
        [&](auto* p) -> bool {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::string>) {
                *p = text;
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                // Words are tried before numbers. Otherwise any number converts: "2" or "-1" sets
                // true and "0" sets false. A text such as "yes" returns false and leaves the
                // member as it was.
                if (platform::equalsNoCase(text, "True") || platform::equalsNoCase(text, "False")) {
                    *p = platform::equalsNoCase(text, "True");
                    return true;
                }
                const auto n = number(text);
                if (n)
                    *p = *n != 0;
                return n.has_value();
            } else {
                // The number is rounded into the member's own width, with CInt for int16_t and
                // CLng for int32_t. If the number is missing or the rounding gives nothing, value
                // stays empty and the member is not written.
                const auto n = number(text);
                std::optional<T> value;
                if (n) {
                    if constexpr (std::is_same_v<T, int16_t>)
                        value = numtext::CInt(*n);
                    else
                        value = numtext::CLng(*n);
                }
                if (value)
                    *p = *value;
                return value.has_value();
            }
        },
        ref);
}

std::string SettingDefaultText(const SettingField& field, const std::string& programFolder)
{
    // Only InProgramFolder fields are joined to the folder. Every other field returns its table
    // default unchanged, whatever its rule, and emptyText is not consulted here.
    if (field.rule != SettingRule::InProgramFolder)
        return field.defaultText;
    std::string folder = programFolder;
    // Adds "/" only when it is missing, so "/opt/x" and "/opt/x/" both give "/opt/x/" plus
    // defaultText. An empty folder gives "/" plus defaultText, so Path Open, whose default is "",
    // becomes "/".
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder + field.defaultText;
}

void CopyView(const Settings& from, Settings& to)
{
    to.Manual = from.Manual;
    // A list of pointers to the four int16_t view members lets one loop copy them. TransValue,
    // which is stored under the same coordinate-system key, is not copied.
    for (int16_t Settings::*m : {&Settings::LeftTop, &Settings::WidthHeight, &Settings::DiffX, &Settings::DiffY})
        to.*m = from.*m;
}

} // namespace app
