#pragma once
// Fonts and text metrics for every device context, from Qt's font engine.
// Windows face names map to installed metric-compatible families, so text
// measured for a page fits when any device draws it. Metrics are linear in
// the font size (no hinting), so they do not depend on the screen.
#include "platform/gdi/gdi_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// Qt's font database and printer list need a QGuiApplication (or
// QApplication), which the program, tool or test makes before it measures or
// draws text; this layer never makes one. Without it the process stops with
// a message saying so.
void requireGuiApplication();

// "Arial" -> "Liberation Sans", "Times New Roman" -> "Liberation Serif",
// "Courier New"/"courier" -> "Liberation Mono", "MS Sans Serif"/"Tahoma"/
// empty -> a sans family; other names are kept (case-insensitive match).
std::string mapFaceName(const std::string& faceName);

// `deviceFont` has height/width in device pixels (see LOGFONT).
TEXTMETRIC fontTextMetrics(const LOGFONT& deviceFont);
// One advance per UTF-16 unit in device pixels, rounded so that their sum
// is the rounded width of the whole string.
std::vector<int> fontCharAdvances(const LOGFONT& deviceFont, std::u16string_view text);
// Pixel size of the em square (character height without internal leading).
double fontEmPixels(const LOGFONT& deviceFont);

} // namespace gdi
