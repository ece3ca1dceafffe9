/*
 * Turns the print dialog's and preview window's inputs into plain decisions and numbers, with no
 * state kept between calls. Typed text becomes a whole number through LeadingNumber, which
 * GotoPage also uses; PreviewZoom, PageBoxStart, BarEnabled, Pan and LayoutPreview compute in
 * millimetres, and Pan's scroll value is the inverse of PageBoxStart's placement. InformationText
 * formats the page details with a caller-chosen decimal separator, and PreviewKeyAction maps a key
 * and the current modifier and enable flags to an action.
 */
#include "print_engine/window_rules.h"

#include "common/number_text.h"

#include <algorithm>
#include <cmath>

namespace print_engine {

int16_t LeadingNumber(const std::string& text)
{
    // value_or(0) turns an empty entry, a non-number or a value without an int16_t result into 0.
    return numtext::CInt(numtext::Val(text)).value_or(0);
}

PrintChoiceCheck CheckPrintChoice(bool pagesOption, int from, int to, int copies)
{
    // The range matters only with the pages option and is checked before the copies, so both
    // errors never come at once.
    if (pagesOption && (to < from || from < 1 || to < 1))
        return PrintChoiceCheck::InvalidRange;
    if (copies < 1 || copies > 999)
        return PrintChoiceCheck::InvalidCopies;
    return PrintChoiceCheck::Ok;
}

std::string PrinterPictureKey(const std::string& deviceName, const std::string& portName)
{
    // rfind at position 0 tests only the prefix, so a name with two backslashes elsewhere is not
    // treated as a network name.
    auto network = [](const std::string& name) { return name.size() > 1 && name.rfind("\\\\", 0) == 0; };
    return network(portName) || network(deviceName) ? "pn" : "pl";
}

float PreviewZoom(int16_t tag, float cw, float ch, float paperWidth, float paperHeight)
{
    if (tag > 0)
        return float(tag) / 100.0f;
    // The larger paper-to-container ratio marks the limiting side; on a tie height wins, and a
    // negative tag skips to the width; 6 mm is left as a margin.
    if (tag == 0 && paperHeight / ch >= paperWidth / cw)
        return (ch - 6) / paperHeight;
    return (cw - 6) / paperWidth;
}

float PageBoxStart(int value, int maximum, float box, float container)
{
    // Value 0 puts the box's start at the container's middle and value maximum puts its end there,
    // moving linearly between.
    return -float(value) * box / float(maximum) + container / 2;
}

bool BarEnabled(float box, float container) { return container - 3 < box; }

PanStep Pan(float wantedStart, float box, float container, int maximum)
{
    const float half = container / 2;
    // Clamping keeps the box between those two placements; the value then inverts PageBoxStart,
    // and a box of 0 or less gives 0 instead of dividing by it.
    const float start = std::clamp(wantedStart, half - box, half);
    const int value = box > 0 ? numtext::CInt((half - start) * float(maximum) / box).value_or(0) : 0;
    return {start, value};
}

NavState NavigationState(int page, int pageCount) { return {page > 1, page < pageCount}; }

GotoStep GotoPage(const std::string& text, int pageCount)
{
    const int n = LeadingNumber(text);
    if (n >= 1 && n <= pageCount)
        return {GotoStep::Go, n};
    // With a single page an entry outside the range calls for no warning.
    return {pageCount > 1 ? GotoStep::Warn : GotoStep::Nothing, 0};
}

std::string GotoWarning(int pageCount) { return "Enter number between 1 and " + std::to_string(pageCount) + "."; }

namespace {

// Rounded to `decimals`, halves to the even neighbour, in the shortest form.
std::string rounded(float value, int decimals, char decimal)
{
    // A decimals value of 1 scales by 10, anything else by 100.
    const float scale = decimals == 1 ? 10.0f : 100.0f;
    return numtext::FloatText(std::nearbyint(value * scale) / scale, decimal);
}

const char* paperName(int32_t pageSize)
{
    switch (pageSize) {
    case 1: return "Letter";
    case 8: return "A3";
    case 9: return "A4";
    case 11: return "A5";
    case 12: return "B4";
    case 13: return "B5";
    case 256: return "Custom";
    // Any other size code has no name and shows as empty.
    default: return "";
    }
}

} // namespace

std::string InformationText(int32_t orientation, int32_t pageSize, float width, float height,
                            float printableWidth, float printableHeight, float drawnWidth, char decimal)
{
    // Rounds the drawn-to-paper width ratio to two decimals, which is a whole percentage: 123.9 /
    // 210 gives 0.59, shown as 59.
    const float zoom = std::nearbyint(drawnWidth / width * 100.0f) / 100.0f;
    return std::string("Orientation:  ") + (orientation == 1 ? "Portrait" : "Landscape") + "\r\n" +
           "Page format:  " + paperName(pageSize) + "\r\n" + "Size:  " + rounded(width, 1, decimal) + " x " +
           rounded(height, 1, decimal) + " mm\r\n" + "Printable area:  " + rounded(printableWidth, 1, decimal) +
           " x " + rounded(printableHeight, 1, decimal) + " mm\r\n" + "Zoom:  " +
           numtext::FloatText(zoom * 100.0f, decimal) + "%";
}

PreviewLayout LayoutPreview(float W, float H, float toolbarHeight)
{
    const float T = toolbarHeight + 0.5f;
    // T is the toolbar plus 0.5; both bars are 4.5 wide, and the horizontal bar stops 5 short of
    // the right edge.
    return {{W - 4.5f, T, 4.5f, H - 5 - T}, {0, H - 4.5f, W - 5, 4.5f}, {0, T, W - 4.5f, H - 4.5f - T}};
}

KeyAction PreviewKeyAction(PreviewKey key, const KeyState& s)
{
    // Ctrl makes the arrow keys scroll one step instead of four.
    const int step = s.ctrlOnly ? 1 : 4;
    switch (key) {
    case PreviewKey::AltF4: return s.altOnly ? KeyAction{KeyAction::Discard} : KeyAction{};
    case PreviewKey::Up: return s.vsEnabled ? KeyAction{KeyAction::ScrollV, -step} : KeyAction{};
    case PreviewKey::Down: return s.vsEnabled ? KeyAction{KeyAction::ScrollV, step} : KeyAction{};
    case PreviewKey::Right: return s.hsEnabled ? KeyAction{KeyAction::ScrollH, step} : KeyAction{};
    case PreviewKey::Left: return s.hsEnabled ? KeyAction{KeyAction::ScrollH, -step} : KeyAction{};
    case PreviewKey::Home: return s.vsEnabled ? KeyAction{KeyAction::VHome} : KeyAction{};
    case PreviewKey::End: return s.vsEnabled ? KeyAction{KeyAction::VEnd} : KeyAction{};
    case PreviewKey::PageDown:
        // Ctrl jumps to the last page only when that is enabled; otherwise it falls back to the
        // next page.
        if (s.ctrlOnly && s.lastEnabled)
            return {KeyAction::Command, 5};
        return s.nextEnabled ? KeyAction{KeyAction::Command, 4} : KeyAction{};
    case PreviewKey::PageUp:
        if (s.ctrlOnly && s.firstEnabled)
            return {KeyAction::Command, 1};
        return s.previousEnabled ? KeyAction{KeyAction::Command, 2} : KeyAction{};
    case PreviewKey::P: return s.ctrlOnly ? KeyAction{KeyAction::Command, 12} : KeyAction{};
    case PreviewKey::I: return s.ctrlOnly ? KeyAction{KeyAction::Command, 14} : KeyAction{};
    case PreviewKey::Keypad:
        // Only keypad digits 1 to 6 with ctrl zoom; any other digit does nothing.
        return s.ctrlOnly && s.keypadDigit >= 1 && s.keypadDigit <= 6 ? KeyAction{KeyAction::Zoom, s.keypadDigit}
                                                                      : KeyAction{};
    case PreviewKey::Other: return {};
    }
    // Reached only for a key value outside the listed enumerators.
    return {};
}

} // namespace print_engine
