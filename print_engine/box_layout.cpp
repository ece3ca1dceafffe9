/*
 * Computes the message box's geometry in twips. The window grows from the measured text, with a
 * minimum width that depends on how many buttons show. The shown buttons are then placed
 * symmetrically about the centre by Pair, Triple or a fixed four-button row. BoxPosition and
 * InputBoxValue are independent helpers for placing a box and reading the input box's answer.
 */
#include "print_engine/box_layout.h"

#include "platform/units.h"

namespace print_engine {

namespace {

using platform::units::Round;

// Two buttons in the row: a pair centred on c with 80 between them.
void Pair(MsgBoxLayout& l, int a, int b, int32_t w)
{
    // Example: W 3800 and w 1140 give c 1900, a at 760 and b at 1940, so the buttons are 80 apart.
    const int32_t c = l.Width / 2;
    l.left[a] = c - w - 40;
    l.left[b] = c + 40;
}

// Three buttons: the middle one centred, its neighbours 80 away.
void Triple(MsgBoxLayout& l, int a, int b, int d, int32_t w)
{
    const int32_t W = l.Width;
    // Example: W 4500 and w 1140 give 460, 1680 and 2900, leaving an 80-twip gap on each side of
    // the middle button.
    l.left[a] = (W - 3 * w) / 2 - 80;
    l.left[b] = (W - w) / 2;
    l.left[d] = (W + w) / 2 + 80;
}

} // namespace

std::string ButtonPattern(const std::array<std::string, 4>& captions)
{
    std::string pattern;
    for (const std::string& c : captions)
        pattern += c.empty() ? '0' : '1';
    return pattern;
}

Result<MsgBoxLayout> LayoutMsgBox(const std::array<std::string, 4>& captions, double textWidth,
                                  double textHeight, double buttonWidth)
{
    MsgBoxLayout l;
    l.pattern = ButtonPattern(captions);
    if (l.pattern == "0000")
        return EngineError{ErrTypeMismatch, "Type mismatch"};
    const int32_t w = Round(buttonWidth);
    l.Width = Round(textWidth + 1100);
    l.Height = Round(textHeight + 1350);

    std::array<int, 4> idx{};
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        l.shown[i] = l.pattern[i] == '1';
        if (l.shown[i])
            idx[n++] = i;
    }
    // The minimum width keeps all shown buttons and their gaps inside the window.
    const int32_t minimum = n <= 2 ? 3800 : n == 3 ? 4500 : 5400;
    if (l.Width < minimum)
        l.Width = minimum;
    if (n == 1) {
        l.left[idx[0]] = (l.Width - w) / 2;
    } else if (n == 2) {
        Pair(l, idx[0], idx[1], w);
    } else if (n == 3) {
        Triple(l, idx[0], idx[1], idx[2], w);
    } else {
        const int32_t c = l.Width / 2;
        // Example: W 5400 and w 1140 give 300, 1520, 2740 and 3960, with 80 between neighbours.
        l.left = {c - 2 * w - 120, c - w - 40, c + 40, c + w + 120};
    }
    l.buttonTop = l.Height - 570;
    l.image4Left = Image4Left(l.Width);
    l.titleWidth = TitleStripWidth(l.Width);
    return l;
}

TwipsPoint BoxPosition(int32_t wLeft, int32_t wTop, double desktopWidth, double desktopHeight, int32_t W,
                       int32_t H)
{
    if (wLeft != 0 || wTop != 0)
        return {wLeft, wTop};
    // Rounds the free space first, then halves it with integer division, so an odd remainder loses
    // half a twip.
    return {Round(desktopWidth - W) / 2, Round(desktopHeight - H) / 2};
}

std::string InputBoxValue(int button, const std::string& entry, const std::string& defaultValue)
{
    return button == 1 && !entry.empty() ? entry : defaultValue;
}

} // namespace print_engine
