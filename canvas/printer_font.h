#pragma once
// The default printer's current font as the canvas uses it: the font of text
// drawn with size 0 or without a font name, and the font the text table
// measures with. Process-wide, as the printer is.
#include <cstdint>
#include <string>

namespace canvas {

struct PrinterFont {
    std::string name = "Arial";
    int32_t size = 10;  // points
};

PrinterFont CurrentPrinterFont();
void SetPrinterFont(const PrinterFont& font);

} // namespace canvas
