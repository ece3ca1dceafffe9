/*
 * Turns control input into checked values and settings changes without touching any window.
 * Magnification text and keys become a bar value kept within 1..10000. The three nominal fields
 * are parsed in order, stopping at the first bad one. Scroll-bar values go into the view members
 * of Settings. A fixed table maps toolbar button indices to DrawFlags members, and
 * KindOfLeftButton also uses that table to tell switches from separators.
 */
#include "app/graphic_controls.h"

#include "app/Settings.h"
#include "common/modGeneral.h"
#include "common/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace app {

int MagnificationOfText(std::string_view text)
{
    const double t = numtext::Val(text);
    // For example, "12.5" reads as 12.5 and CInt rounds it to 12. "0.4" is above 0 but rounds to
    // 0, which max lifts to 1. If CInt gives nothing, the minimum is used.
    if (t < kMagnificationMax && t > 0)
        return std::max(kMagnificationMin, static_cast<int>(numtext::CInt(t).value_or(kMagnificationMin)));
    // Only an exact 0 gets the minimum here; negatives and values of 10000 or more fall through to
    // the maximum.
    if (t == 0)
        return kMagnificationMin;
    return kMagnificationMax;
}

int MagnificationStep(int value, int keyCode)
{
    int step = 0;
    switch (keyCode) {
    case 38: step = -1; break;
    case 40: step = 1; break;
    case 33: step = -10; break;
    case 34: step = 10; break;
    default: return value;
    }
    // There is no clamping: a step past either end is dropped. So 5 with a step of −10 stays 5
    // instead of becoming 1, and 9995 with +10 stays 9995.
    const int next = value + step;
    return next < kMagnificationMin || next > kMagnificationMax ? value : next;
}

int16_t NumberFieldKey(NumberField field, int16_t key)
{
    // The second argument is true only for the two tolerance fields; the third is true for all
    // three.
    return FilterNumericKey(key, field != NumberField::NomDiam, true);
}

std::optional<float> NumberFieldValue(std::string_view text)
{
    return numtext::ToTypedSingle(text);
}

NominalValues CheckNominalFields(std::string_view nomDiam, std::string_view ot, std::string_view ut)
{
    NominalValues result;
    const std::pair<NumberField, std::string_view> fields[] = {
        {NumberField::NomDiam, nomDiam}, {NumberField::OT, ot}, {NumberField::UT, ut}};
    float values[3] = {};
    // Stops at the first field that does not parse. On failure, invalid names that field and all
    // three values keep their zero defaults, even those read before it.
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<float> value = NumberFieldValue(fields[i].second);
        if (!value) {
            result.invalid = fields[i].first;
            return result;
        }
        values[i] = *value;
    }
    // The OT field fills UpperTol and the UT field fills LowerTol.
    result.NomDiam = values[0];
    result.UpperTol = values[1];
    result.LowerTol = values[2];
    return result;
}

void SetViewOffsetX(Settings& settings, int barValue)
{
    // Clamping before the cast keeps an out-of-range bar value at the nearest int16_t end, so
    // 40000 stores 32767.
    settings.DiffX = static_cast<int16_t>(std::clamp(barValue, -32768, 32767));
}

namespace {

// A view measure as a stored 16-bit whole number of millimetres.
int16_t StoredMillimetres(float value)
{
    // Uses ±32767, so the stored range is symmetric and −32768 is never produced.
    constexpr double limit = std::numeric_limits<int16_t>::max();
    // Infinities go to the matching end. NaN is neither finite nor above 0, so it stores −32767.
    if (!std::isfinite(value))
        return value > 0 ? static_cast<int16_t>(limit) : static_cast<int16_t>(-limit);
    return numtext::CInt(std::clamp(static_cast<double>(value), -limit, limit)).value_or(0);
}

} // namespace

void SetViewOffsetY(Settings& settings, const report::GraphicState& view, int barValue)
{
    // The value is negated before clamping, so a bar value of −40000 stores 32767.
    settings.DiffY = static_cast<int16_t>(std::clamp(-barValue, -32768, 32767));
    settings.Manual = true;
    settings.LeftTop = StoredMillimetres(view.ViewScaleTop);
    settings.WidthHeight = StoredMillimetres(view.ViewScaleWidth);
}

namespace {

struct SwitchButton {
    int index;
    bool report::DrawFlags::* flag;
};
using F = report::DrawFlags;
// Indices missing from this list, such as 5, 8 or 12, are not draw switches; KindOfLeftButton
// treats them as separators unless it names them itself.
constexpr SwitchButton kSwitchButtons[] = {
    {1, &F::PointNr},         {2, &F::ConnectionLine},       {3, &F::ConnectionLineFirstLast},
    {4, &F::Star},            {6, &F::MiddleAxis},           {7, &F::CoordAxis},
    {9, &F::ActDiam},         {10, &F::MaxDiam},             {11, &F::MinDiam},
    {13, &F::NomDiam},        {14, &F::UT},                  {15, &F::OT},
    {17, &F::EnvelopingDiam}, {18, &F::MiddleAxisEnveloping}, {19, &F::FittingInDiam},
    {20, &F::MiddleAxisFittingIn}, {22, &F::Legend},         {28, &F::PrintArea},
};

} // namespace

bool report::DrawFlags::* DrawFlagOfButton(int index)
{
    // A linear search over the 18 entries; each index appears once, so the first match is the only
    // one.
    for (const SwitchButton& b : kSwitchButtons)
        if (b.index == index)
            return b.flag;
    return nullptr;
}

void SwitchOffDrawFlags(report::DrawFlags& flags)
{
    // Legend and Text are saved first because assigning a value-initialised DrawFlags overwrites
    // every member.
    const bool legend = flags.Legend;
    const bool text = flags.Text;
    flags = report::DrawFlags{};
    flags.Legend = legend;
    flags.Text = text;
}

LeftButtonKind KindOfLeftButton(int index)
{
    switch (index) {
    case 24: return LeftButtonKind::GraphicOptions;
    case 26: return LeftButtonKind::AddText;
    case 30: return LeftButtonKind::ApplyNominal;
    case 32: return LeftButtonKind::CopyToClipboard;
    // The four fixed action buttons are checked first. Any other index is a draw switch if the
    // table has it and a separator otherwise, so 5 or 99 give Separator.
    default: return DrawFlagOfButton(index) ? LeftButtonKind::DrawSwitch : LeftButtonKind::Separator;
    }
}

} // namespace app
