#pragma once
// The virtual A4 printer as the reference device, in portrait, for as long
// as it lives; the default printer and orientation come back afterwards.
#include "canvas/printer_orientation.h"
#include "platform/gdi/reference_device.h"

namespace report::testing {

struct VirtualPrinter {
    explicit VirtualPrinter(int dpi = 600)
    {
        gdi::setReferenceDevice(gdi::virtualA4(dpi, dpi));
        canvas::ResetPrinterOrientation();
    }
    ~VirtualPrinter()
    {
        gdi::resetReferenceDevice();
        canvas::ResetPrinterOrientation();
    }
    VirtualPrinter(const VirtualPrinter&) = delete;
    VirtualPrinter& operator=(const VirtualPrinter&) = delete;
};

} // namespace report::testing
