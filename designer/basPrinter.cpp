/*
 * Wraps the platform's current printer. It offers a print dialog whose OK applies the choice to
 * the printer at once, and it moves to another printer when the one in use has left the system. It
 * also reports the paper measurements in a chosen unit. Printer names are compared after
 * uppercasing, so case differences never count as another printer. Measurements come from the
 * printer's pixel metrics, or from the reference device's virtual A4 sheet when there is no
 * printer, and each value is converted on its own.
 */
#include "designer/basPrinter.h"

#include "platform/gdi/reference_device.h"
#include "platform/modal/modal.h"
#include "platform/units.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace designer {
namespace {

// Uppercases byte by byte; the cast to unsigned char keeps bytes above 127 defined for toupper,
// and multi-byte characters stay as they are.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Twips per unit; 0 for pixels, which are not converted.
float Divisor(int16_t unit)
{
    // Twips per unit; 567 is 1440 twips per inch divided by 2.54 and rounded. Pixels fall to the
    // default 0, which makes PhysicalMarginsOf return the values unconverted.
    switch (unit) {
    case UnitMillimetres: return static_cast<float>(platform::units::kTwipsPerMm);
    case UnitCentimetres: return 567.0f;
    case UnitTwips: return 1.0f;
    case UnitInches: return float(platform::units::kTwipsPerInch);
    default: return 0.0f;
    }
}

// The braced list follows the order of PrinterMetrics: dpi, paper size, printable size, then the
// offsets of the printable area.
platform::PrinterMetrics CurrentMetrics()
{
    if (const platform::PrinterDevice* printer = platform::currentPrinter())
        return printer->metrics();
    const gdi::DeviceCaps a4 = gdi::virtualA4();
    return {a4.dpiX,           a4.dpiY,            a4.pageWidthPx, a4.pageHeightPx,
            a4.printableWidthPx, a4.printableHeightPx, a4.offsetXPx,  a4.offsetYPx};
}

} // namespace

std::string PrinterGoneMessage(const std::string& printerName)
{
    return "Der Drucker \"" + printerName + "\" ist nicht mehr vorhanden. Bitte wählen Sie einen anderen Drucker.";
}

// The owner argument is ignored.
bool ShowPrinterDialog(void* /*owner: the seam parents its dialogs itself*/, int flags)
{
    platform::PrinterDevice* printer = platform::currentPrinter();
    if (!printer)
        return false;
    platform::PrinterRequest request;
    request.settings.printerName = printer->deviceName();
    request.settings.copies = printer->copies();
    request.settings.orientation = printer->orientation() == platform::PrinterLandscape
                                       ? platform::PageOrientation::Landscape
                                       : platform::PageOrientation::Portrait;
    request.settings.paperSize = printer->paperSize();
    request.settings.duplex = printer->duplex();
    // Clearing PD_PRINTSETUP makes the full print dialog open even for a page set-up request; all
    // other flags pass through.
    request.flags = flags & ~platform::PD_PRINTSETUP;
    const platform::PrinterResult answer = platform::printerDialog(request);
    if (answer.cancelled)
        return false;

    const platform::PrinterSettings& chosen = answer.settings;
    const std::string name = Upper(chosen.printerName);
    // An empty name is the dialog's own file output: the printer in use stays.
    if (!name.empty() && Upper(printer->deviceName()) != name) {
        bool selected = false;
        // The installed spelling is what goes to selectPrinter, not the name the dialog returned.
        for (const std::string& installed : printer->printerNames())
            if (Upper(installed) == name) {
                selected = printer->selectPrinter(installed);
                break;
            }
        // Printers come and go while the program runs: one removed since the
        // dialog listed it is not silently replaced by the old one.
        if (!selected) {
            platform::messageBox(PrinterGoneMessage(chosen.printerName), platform::vbExclamation);
            return false;
        }
    }
    // Each setting on its own: a refusal keeps that one old value.
    printer->setCopies(chosen.copies);
    if (chosen.duplex > 0)
        printer->setDuplex(chosen.duplex);
    printer->setOrientation(int(chosen.orientation));
    if (chosen.paperSize > 0)
        printer->setPaperSize(chosen.paperSize);
    return true;
}

std::string PrinterReplacedMessage(const std::string& goneName, const std::string& usedName)
{
    return "Der Drucker \"" + goneName + "\" ist nicht mehr vorhanden. Verwendet wird jetzt der Drucker \"" +
           usedName + "\".";
}

// Returns false while a job is printing, so a printer is never switched under a running job.
bool ReplaceGonePrinter()
{
    platform::PrinterDevice* printer = platform::currentPrinter();
    if (!printer || printer->isPrinting())
        return false;
    const std::string gone = printer->deviceName();
    const std::vector<std::string> installed = printer->printerNames();
    if (installed.empty())
        return false;
    for (const std::string& name : installed)
        if (Upper(name) == Upper(gone))
            return false;
    // Orientation and paper are read before the switch so the same values can be asked of the new
    // printer.
    const int orientation = printer->orientation();
    const int paper = printer->paperSize();
    // The first of the list, as the engine's print dialog offers it when the
    // printer in use is not listed.
    if (!printer->selectPrinter(installed.front()))
        return false;
    if (printer->orientation() != orientation)
        printer->setOrientation(orientation);
    if (printer->paperSize() != paper)
        printer->setPaperSize(paper);
    platform::messageBox(PrinterReplacedMessage(gone, printer->deviceName()), platform::vbExclamation);
    return true;
}

// Bottom and right strips are derived. Example: a sheet 4960 px wide at 600 dpi, printable 4760,
// offsetX 100, gives a right strip of 100 px. In centimetres the width is 4960 * 2.4 / 567 =
// 20.99, rounded to 21.
PhysicalMargins PhysicalMarginsOf(const platform::PrinterMetrics& m, int16_t unit)
{
    PhysicalMargins p;
    p.PhysWidth = m.paperWidth;
    p.PhysHeight = m.paperHeight;
    p.PrintWidth = m.printableWidth;
    p.PrintHeight = m.printableHeight;
    p.PhysMarginTop = m.offsetY;
    p.PhysMarginBottom = p.PhysHeight - (p.PrintHeight + p.PhysMarginTop);
    p.PhysMarginLeft = m.offsetX;
    p.PhysMarginRight = p.PhysWidth - (p.PrintWidth + p.PhysMarginLeft);
    const float divisor = Divisor(unit);
    // A dpiX of 0 or less would divide by zero, so the pixel values are returned as they are.
    if (unit == UnitPixels || divisor == 0.0f || m.dpiX <= 0)
        return p;
    const float twipsPerPixel = float(platform::units::kTwipsPerInch) / float(m.dpiX);
    // Vertical values use the horizontal dpi as well, and each is rounded on its own.
    for (int32_t* value : {&p.PhysWidth, &p.PhysHeight, &p.PrintWidth, &p.PrintHeight, &p.PhysMarginTop,
                           &p.PhysMarginBottom, &p.PhysMarginLeft, &p.PhysMarginRight})
        *value = platform::units::Round(double(twipsPerPixel) * *value / divisor);
    return p;
}

PhysicalMargins GetPhysicalMargins(int16_t unit) { return PhysicalMarginsOf(CurrentMetrics(), unit); }

// Out-parameter form of the overload above; it fills all eight references from one measurement.
void GetPhysicalMargins(int32_t& PhysWidth, int32_t& PhysHeight, int32_t& PrintWidth, int32_t& PrintHeight,
                        int32_t& PhysMarginTop, int32_t& PhysMarginBottom, int32_t& PhysMarginLeft,
                        int32_t& PhysMarginRight, int16_t unit)
{
    const PhysicalMargins p = GetPhysicalMargins(unit);
    PhysWidth = p.PhysWidth;
    PhysHeight = p.PhysHeight;
    PrintWidth = p.PrintWidth;
    PrintHeight = p.PrintHeight;
    PhysMarginTop = p.PhysMarginTop;
    PhysMarginBottom = p.PhysMarginBottom;
    PhysMarginLeft = p.PhysMarginLeft;
    PhysMarginRight = p.PhysMarginRight;
}

} // namespace designer
