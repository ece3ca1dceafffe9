/*
 * Copies a printer's pixel metrics into the device capabilities of a page, with the printable size
 * in millimetres given separately.
 */
#include "platform/gdi/printer_caps.h"

namespace gdi {

DeviceCaps printerPageCaps(const platform::PrinterMetrics& m, double printableWidthMm, double printableHeightMm)
{
    DeviceCaps caps;
    caps.dpiX = m.dpiX;
    caps.dpiY = m.dpiY;
    caps.pageWidthPx = m.paperWidth;
    caps.pageHeightPx = m.paperHeight;
    caps.printableWidthPx = m.printableWidth;
    caps.printableHeightPx = m.printableHeight;
    caps.offsetXPx = m.offsetX;
    caps.offsetYPx = m.offsetY;
    // A value of 0 is passed through unchanged; the header says the millimetre size is then taken
    // from the pixels.
    caps.printableWidthMm = printableWidthMm;
    caps.printableHeightMm = printableHeightMm;
    return caps;
}

} // namespace gdi
