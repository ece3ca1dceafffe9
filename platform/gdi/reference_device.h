#pragma once
// The reference device that pages are laid out for: the default printer's
// resolution, page and printable area (read through Qt), or a virtual A4
// printer at 600 dpi where the system has no printer. Tests set it directly.
#include "platform/gdi/device_context.h"

namespace gdi {

// The device in force: the one set by setReferenceDevice, else the default
// printer (read once), else virtualA4().
DeviceCaps referenceDevice();
void setReferenceDevice(const DeviceCaps& caps);
void resetReferenceDevice();  // back to the printer
// A4 (210 × 297 mm) without unprintable margins at the given resolution.
DeviceCaps virtualA4(int dpiX = 600, int dpiY = 600);
// True when referenceDevice() comes from a real printer.
bool referenceIsPrinter();

} // namespace gdi
