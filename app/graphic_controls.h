#pragma once
// The rules behind the graphic controls of the main window: the magnification
// box and its keys, the nominal and tolerance fields, the view offsets and
// which draw switch each check button of the left graphic toolbar toggles. No windows here; the main
// window's handlers read their controls, call these and write back.
#include "report/modGraphicState.h"
#include "report/program_settings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

using Settings = report::ProgramSettings;

// ---- magnification -------------------------------------------------------------

inline constexpr int kMagnificationMin = 1;
inline constexpr int kMagnificationMax = 10000;
// The bar value for the box's text on Enter: the leading number, read with a
// decimal point only ("12,7" is 12), rounded halves to even; 0 (or a text that
// starts with no number) gives the minimum, a negative number or one at the
// maximum or above gives the maximum. A fraction that rounds to 0 gives the
// minimum, so the bar never leaves its range.
int MagnificationOfText(std::string_view text);
// Up (38) −1, Down (40) +1, Page Up (33) −10, Page Down (34) +10; a step
// that would leave 1..10000 and every other key leave the value as it is.
int MagnificationStep(int value, int keyCode);

// ---- nominal diameter and tolerances ----------------------------------------------

enum class NumberField { NomDiam, OT, UT };
// Digits, Backspace and the decimal separator in all three; the minus sign in
// the tolerances only. 0 swallows the key.
int16_t NumberFieldKey(NumberField field, int16_t key);
// A field's value: read as a single-precision number with "." or "," as its
// one decimal mark. Nothing when it is not a number (two marks included) or
// does not fit.
std::optional<float> NumberFieldValue(std::string_view text);

// The result of checking the three fields in the order nominal, upper, lower
// tolerance: the first field that is not a number, or all three values.
struct NominalValues {
    std::optional<NumberField> invalid;
    float NomDiam = 0;
    float UpperTol = 0;
    float LowerTol = 0;
};
NominalValues CheckNominalFields(std::string_view nomDiam, std::string_view ot, std::string_view ut);

// ---- view offsets -------------------------------------------------------------------

// hscLeft: DiffX := the bar's value.
void SetViewOffsetX(Settings& settings, int barValue);
// vscTop: DiffY := −value, the manual system on, and the current view's top and
// width kept as LeftTop and WidthHeight (clamped to ±32767, their stored range).
void SetViewOffsetY(Settings& settings, const report::GraphicState& view, int barValue);

// ---- left graphic toolbar -------------------------------------------------------------

enum class LeftButtonKind { Separator, DrawSwitch, GraphicOptions, AddText, ApplyNominal, CopyToClipboard };
LeftButtonKind KindOfLeftButton(int index);
// The draw switch of a check button (1 to 4, 6, 7, 9 to 11, 13 to 15, 17 to 20,
// 22, 28); null for any other index. Buttons 18 and 19 switch the enveloping
// circle's axis cross and the fitting-in circle.
bool report::DrawFlags::* DrawFlagOfButton(int index);
// The reset of all settings: every switch from PointNr to MiddleAxisFittingIn
// and PrintArea off; Legend and Text keep their values.
void SwitchOffDrawFlags(report::DrawFlags& flags);

} // namespace app
