/*
 * Keeps one process-wide printer font, read by copy and replaced whole.
 */
#include "canvas/printer_font.h"

namespace canvas {
namespace {
PrinterFont g_font;
}

PrinterFont CurrentPrinterFont() { return g_font; }
void SetPrinterFont(const PrinterFont& font) { g_font = font; }

} // namespace canvas
