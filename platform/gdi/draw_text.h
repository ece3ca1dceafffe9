#pragma once
// DrawText: the text layout every device context shares. It lays the text out
// in lines and emits one ExtTextOut per line (with the line's advances), so a
// recorded metafile and a painted surface show the same lines.
//
// Flags: DT_LEFT/DT_CENTER/DT_RIGHT, DT_TOP/DT_VCENTER/DT_BOTTOM (vertical
// placement applies to DT_SINGLELINE only), DT_SINGLELINE, DT_WORDBREAK,
// DT_EXTERNALLEADING, DT_NOCLIP, DT_NOPREFIX, DT_CALCRECT, DT_EXPANDTABS.
// Word break breaks at blanks; a word longer than the line is broken at the
// last character that still fits. "\r\n", "\n" and "\r" break lines unless
// DT_SINGLELINE is given. Without DT_NOPREFIX "&x" underlines x and "&&"
// draws "&".
#include "platform/gdi/gdi_types.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gdi {

class DeviceContext;

struct DrawTextLine {
    std::u16string text;             // what is drawn (prefix characters removed)
    std::vector<int> advances;       // one per UTF-16 unit of `text`
    LONG x = 0;                      // top-left of the line, logical units
    LONG y = 0;
    LONG width = 0;
    std::vector<std::pair<int, int>> underlines;  // (first unit, unit count) to underline
};

struct DrawTextLayout {
    std::vector<DrawTextLine> lines;
    LONG height = 0;   // total text height (the result of DrawText)
    RECT bounds{};     // rectangle DT_CALCRECT reports
};

using AdvanceFunction = std::function<std::vector<int>(std::u16string_view)>;

// Pure layout: no drawing. `metrics` is the font's, `advances` measures a
// string in the same font (logical units).
DrawTextLayout layoutDrawText(std::u16string_view text, const RECT& rect, UINT format,
                              const TEXTMETRIC& metrics, const AdvanceFunction& advances);

// Lays out and draws with the selected font and text colour. With
// DT_CALCRECT nothing is drawn and `rect` gets the text's rectangle (its
// right/bottom adjusted). Returns the text height; 0 for an empty text.
int DrawText(DeviceContext& dc, std::u16string_view text, RECT& rect, UINT format);

} // namespace gdi
