#pragma once
// Measures a text for laying out texts on the result graphic.
#include <string>

class QFont;
class QPaintDevice;

namespace common {

// Extent of the text in `font` on `device` (null: the screen), in pixels:
// the advance width of the line and the font's height.
void GetTextSize(const QFont& font, QPaintDevice* device, const std::string& text, float& width, float& height);

} // namespace common
