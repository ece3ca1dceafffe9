#pragma once
// The device capabilities of a printer's page (platform/printing/printer_device.h):
// what a device context drawing that page reports.
#include "platform/gdi/device_context.h"
#include "platform/printing/printer_device.h"

namespace gdi {

// printableWidthMm/HeightMm: the printable area as the printer states it;
// 0 takes it from the pixels.
DeviceCaps printerPageCaps(const platform::PrinterMetrics& metrics, double printableWidthMm = 0,
                           double printableHeightMm = 0);

} // namespace gdi
