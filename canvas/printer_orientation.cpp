/*
 * Keeps a process-wide printer orientation; until one is set it is derived on each call from the
 * reference device's page shape, and reset brings that derivation back.
 */
#include "canvas/printer_orientation.h"

#include "platform/gdi/reference_device.h"

#include <optional>

namespace canvas {
namespace {
std::optional<int> g_orientation;
}

int PrinterOrientation()
{
    if (!g_orientation) {
        const gdi::DeviceCaps caps = gdi::referenceDevice();
        return caps.pageWidthPx > caps.pageHeightPx ? kOrientationLandscape : kOrientationPortrait;
    }
    return *g_orientation;
}

void SetPrinterOrientation(int orientation) { g_orientation = orientation; }
void ResetPrinterOrientation() { g_orientation.reset(); }

} // namespace canvas
