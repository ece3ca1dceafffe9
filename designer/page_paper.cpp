/*
 * Works out the page the designer lays out from the installed printer, or from the reference
 * device's virtual A4 sheet when no printer is installed, and gives a template's orientation and
 * paper code to that printer. ApplyPageFormatToPrinter sets both settings and then reads the size
 * back through CurrentPaper, so its answer comes from the paper table or the printer's metrics.
 */
#include "designer/page_paper.h"

#include "platform/gdi/reference_device.h"
#include "platform/printing/printer_device.h"

#include <cmath>

namespace designer {
namespace {

// Converts pixels to twips at 1440 per inch, rounded to nearest: 300 px at 150 dpi gives 2880. A
// dpi of 0 or less gives 0 rather than dividing by zero.
std::int32_t Twips(int pixels, int dpi)
{
    return dpi > 0 ? static_cast<std::int32_t>(std::lround(pixels * 1440.0 / dpi)) : 0;
}

} // namespace

templates::PageFormat CurrentPaper()
{
    const platform::PrinterDevice* printer = platform::currentPrinter();
    if (!printer) {
        const gdi::DeviceCaps a4 = gdi::virtualA4();
        return {platform::PrinterPortrait, 9, Twips(a4.pageWidthPx, a4.dpiX), Twips(a4.pageHeightPx, a4.dpiY)};
    }
    const int orientation = printer->orientation();
    const int paper = printer->paperSize();
    templates::PageFormat page{static_cast<std::int16_t>(orientation), static_cast<std::int16_t>(paper), 0, 0};
    // A known paper has its exact size; the pixels are rounded at the printer's resolution.
    if (const auto size = platform::PaperSizeTwips(paper, orientation)) {
        page.PageWidth = size->width;
        page.PageHeight = size->height;
    } else {
        const platform::PrinterMetrics m = printer->metrics();
        page.PageWidth = Twips(m.paperWidth, m.dpiX);
        page.PageHeight = Twips(m.paperHeight, m.dpiY);
    }
    return page;
}

std::optional<platform::PageSizeTwips> ApplyPageFormatToPrinter(int orientation, int paperSize, std::string& error)
{
    platform::PrinterDevice* printer = platform::currentPrinter();
    // With no printer the size comes from the paper table alone and is empty for a code the table
    // lacks.
    if (!printer)
        return platform::PaperSizeTwips(paperSize, orientation);
    // The reader names the paper size; the reason names the printer.
    const int oldOrientation = printer->orientation();
    if (!printer->setOrientation(orientation)) {
        error = printer->deviceName() + " refuses orientation " + std::to_string(orientation);
        return std::nullopt;
    }
    if (!printer->setPaperSize(paperSize)) {
        // Restores the orientation set just before, so a refused paper size leaves the printer as
        // it was.
        printer->setOrientation(oldOrientation);
        error = printer->deviceName() + " refuses it";
        return std::nullopt;
    }
    const templates::PageFormat page = CurrentPaper();
    return platform::PageSizeTwips{page.PageWidth, page.PageHeight};
}

} // namespace designer
