/*
 * Implements the print job's page set-up and option setters. The constructor copies orientation,
 * paper and copies from the current printer and runs ApplyPageSetup. ApplyPageSetup pushes
 * orientation and paper to the printer, or uses the virtual A4 sheet when there is none, then
 * converts the sizes read back into millimetres and caps the margins. SetOrientation and
 * SetPageSize go through ApplyPageSetup and store the new value only when it reports success. The
 * other options are range-checked by setWithin or setMargin, and a refused value keeps the old
 * one.
 */
#include "print_engine/clsLumo_Print.h"

#include "common/number_text.h"
#include "platform/gdi/device_context.h"
#include "platform/printing/printer_device.h"

#include <algorithm>
#include <limits>

namespace print_engine {

namespace {

// True only for the int16_t range −32768 to 32767. A larger value such as 70000 is refused here
// and never reaches the printer.
bool fitsInteger(int32_t value)
{
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

// Computes pixels × 25.4 ÷ dpi in double, so the product cannot overflow an int. For example, 4960
// px at 600 dpi gives 209.97 mm. A dpi of 0 or less gives 0 instead of dividing by zero.
float millimetres(int pixels, int dpi) { return dpi > 0 ? float(pixels * 25.4 / dpi) : 0.0f; }

// Without any printer installed (a tool, a test that installs none) the job
// lays out on the virtual A4 sheet the reference device stands in with.
platform::PrinterMetrics virtualSheet()
{
    // The six sizes come from a default-constructed reference device; the two trailing metrics are
    // 0.
    const gdi::DeviceCaps a4;
    return {a4.dpiX, a4.dpiY, a4.pageWidthPx, a4.pageHeightPx, a4.printableWidthPx, a4.printableHeightPx, 0, 0};
}

} // namespace

clsLumo_Print::clsLumo_Print()
{
    // Without a printer the member defaults stay: portrait (1), paper 9, one copy. The copies are
    // clamped to 1 to 32767 before the int16_t cast, so a printer reporting 0 gives 1.
    if (const platform::PrinterDevice* printer = platform::currentPrinter()) {
        m_orientation = printer->orientation();
        m_pageSize = printer->paperSize();
        m_copies = int16_t(std::clamp(printer->copies(), 1, int(std::numeric_limits<int16_t>::max())));
    }
    (void)ApplyPageSetup(m_pageSize, m_orientation);
}

clsLumo_Print::~clsLumo_Print() = default;

bool clsLumo_Print::ApplyPageSetup(int32_t paperSize, int32_t orientation)
{
    // Every step runs even when an earlier one failed; the result tells.
    bool ok = true;
    // Missing printer: the result is false, yet the sizes below still come from the virtual sheet.
    platform::PrinterDevice* printer = platform::currentPrinter();
    if (!printer)
        ok = false;
    // Orientation is set before paper. When fitsInteger fails, the && short-circuits, so the
    // printer is not asked at all.
    if (printer && !(fitsInteger(orientation) && printer->setOrientation(orientation)))
        ok = false;
    if (printer && !(fitsInteger(paperSize) && printer->setPaperSize(paperSize)))
        ok = false;

    // Read whether or not the printer took the settings, so the sizes always describe the sheet in
    // force.
    const platform::PrinterMetrics sheet = printer ? printer->metrics() : virtualSheet();
    // A dpi of 0 or less makes millimetres return 0, so every size below becomes 0 and the call
    // reports failure.
    if (sheet.dpiX <= 0 || sheet.dpiY <= 0)
        ok = false;
    m_height = millimetres(sheet.paperHeight, sheet.dpiY);
    m_width = millimetres(sheet.paperWidth, sheet.dpiX);
    m_printableHeight = millimetres(sheet.printableHeight, sheet.dpiY);
    m_printableWidth = millimetres(sheet.printableWidth, sheet.dpiX);

    // For A4 (210 × 297 mm) the shorter side is 210, which gives a MaxMargin of 84 mm.
    const float shorter = m_width > m_height ? m_height : m_width;
    m_maxMargin = 0.4f * shorter;
    // Margins are only ever lowered to the new maximum. A margin cut by a change to smaller paper
    // stays cut after a return to larger paper.
    for (float* margin : {&m_leftMargin, &m_topMargin, &m_rightMargin, &m_bottomMargin})
        if (*margin > m_maxMargin)
            *margin = m_maxMargin;
    return ok;
}

// For 600 dpi this gives 8.33 pixels per point and 23.62 pixels per millimetre. The point value
// uses the vertical dpi and the millimetre value the horizontal.
void clsLumo_Print::SetDeviceMetrics(int dpiX, int dpiY)
{
    m_pixelsPerPoint = float(dpiY) / 72.0f;
    m_pixelsPerMM = float(dpiX) / 25.4f;
}

namespace {

// Both bounds are inclusive. On refusal the field is untouched and the refusal text becomes the
// error message.
template <class T>
Result<> setWithin(T& field, T value, T low, T high, const char* refusal)
{
    if (value < low || value > high)
        return InvalidValue(refusal);
    field = value;
    return {};
}

} // namespace

Result<> clsLumo_Print::SetCopies(int16_t value)
{
    return setWithin<int16_t>(m_copies, value, 1, 999, "Valid range is from 1 to 999");
}

Result<> clsLumo_Print::SetFromPage(int16_t value)
{
    return setWithin<int16_t>(m_fromPage, value, 0, 999, "Valid range is from 0 to 999");
}

Result<> clsLumo_Print::SetToPage(int16_t value)
{
    return setWithin<int16_t>(m_toPage, value, 0, 999, "Valid range is from 0 to 999");
}

Result<> clsLumo_Print::SetRange(int32_t value)
{
    return setWithin<int32_t>(m_range, value, 0, 2, "Valid range is from 0 to 2");
}

// Only a value outside 1 to 2 is an error. A printer refusal still returns success but keeps the
// old orientation, so without any printer the orientation can never change.
Result<> clsLumo_Print::SetOrientation(int32_t value)
{
    if (value < 1 || value > 2)
        return InvalidValue("Valid value is 1 or 2");
    if (ApplyPageSetup(m_pageSize, value))
        m_orientation = value;
    return {};
}

// No range check of its own. A value outside int16_t fails in ApplyPageSetup, so it is dropped
// without an error.
void clsLumo_Print::SetPageSize(int32_t value)
{
    if (ApplyPageSetup(value, m_orientation))
        m_pageSize = value;
}

// The bound is the MaxMargin left by the last ApplyPageSetup, and both 0 and exactly MaxMargin are
// accepted.
Result<> clsLumo_Print::setMargin(float& margin, float value)
{
    // Written so that NaN is refused too.
    if (!(value >= 0 && value <= m_maxMargin))
        return InvalidValue("Valid range is from 0 to " + numtext::FloatText(m_maxMargin));
    margin = value;
    return {};
}

Result<> clsLumo_Print::SetLeftMargin(float value) { return setMargin(m_leftMargin, value); }
Result<> clsLumo_Print::SetTopMargin(float value) { return setMargin(m_topMargin, value); }
Result<> clsLumo_Print::SetRightMargin(float value) { return setMargin(m_rightMargin, value); }
Result<> clsLumo_Print::SetBottomMargin(float value) { return setMargin(m_bottomMargin, value); }

} // namespace print_engine
