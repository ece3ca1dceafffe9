#pragma once
// The designer's access to the current printer: its printer dialog, whose
// choice takes effect on the printer at once, and the measurements of its
// paper in a chosen unit. The page margins themselves belong to the
// template (TemplateDocument::MarginLeft and its three twins).
#include "platform/printing/printer_device.h"

#include <cstdint>
#include <string>

namespace designer {

// Units of GetPhysicalMargins.
enum PhysicalUnit : int16_t {
    UnitMillimetres = 1,
    UnitCentimetres = 2,
    UnitPixels = 3,
    UnitTwips = 4,
    UnitInches = 5,
};

// The paper of the current printer: its size, its printable area and the
// four unprintable strips along the paper edges.
struct PhysicalMargins {
    int32_t PhysWidth = 0;
    int32_t PhysHeight = 0;
    int32_t PrintWidth = 0;
    int32_t PrintHeight = 0;
    int32_t PhysMarginTop = 0;
    int32_t PhysMarginBottom = 0;
    int32_t PhysMarginLeft = 0;
    int32_t PhysMarginRight = 0;
    bool operator==(const PhysicalMargins&) const = default;
};

// Opens the print dialog on the current printer (its name, orientation,
// paper and duplex mode). OK selects the chosen printer when its name
// differs (without regard to case), then sets copies, duplex, orientation
// and paper one by one, a refused setting keeping its old value. False when
// the dialog was cancelled or there is no printer: nothing changed.
//
// The page set-up variant of the flags (PD_PRINTSETUP) is dropped: on this
// system that dialog offers no printer list and returns only name and
// orientation, so the full print dialog serves both.
// A printer that is no longer installed when the dialog returns is reported
// with PrinterGoneMessage and changes nothing (false).
bool ShowPrinterDialog(void* owner, int flags);
std::string PrinterGoneMessage(const std::string& printerName);

// A printer removed from the system since it was chosen (a deleted queue)
// is not kept on silently: the first installed printer takes its place,
// with the orientation and paper the template had set (a refused one keeps
// the new printer's own), and a message names the printer that went and the
// one used now. True when that happened; false when the printer in use is
// still installed or there is none to take its place.
bool ReplaceGonePrinter();
std::string PrinterReplacedMessage(const std::string& goneName, const std::string& usedName);

// The eight values from a printer's pixel metrics. Unit 3 keeps pixels;
// otherwise each value is converted on its own with one factor
// (1440 / horizontal dpi twips per pixel) and rounded halves to even, so the
// converted strips and printable size need not add up to the paper size.
PhysicalMargins PhysicalMarginsOf(const platform::PrinterMetrics& metrics, int16_t unit);

// The current printer's paper in `unit`; with no printer installed, the
// virtual A4 sheet of the reference device.
void GetPhysicalMargins(int32_t& PhysWidth, int32_t& PhysHeight, int32_t& PrintWidth, int32_t& PrintHeight,
                        int32_t& PhysMarginTop, int32_t& PhysMarginBottom, int32_t& PhysMarginLeft,
                        int32_t& PhysMarginRight, int16_t unit);
PhysicalMargins GetPhysicalMargins(int16_t unit);

} // namespace designer
