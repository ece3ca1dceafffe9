/*
 * Supplies the device that pages are laid out for. An override set through setReferenceDevice
 * comes first, then the default printer as Qt reports it, then a virtual A4 page. The printer is
 * queried once, and the result (including no printer at all) is cached in the file's globals.
 */
#include "platform/gdi/reference_device.h"

#include "platform/gdi/font_engine.h"
#include "platform/units.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <optional>

namespace gdi {
namespace {

std::optional<DeviceCaps> g_override;
std::optional<DeviceCaps> g_printer;  // read once
// Kept apart from g_printer so that a failed read is also remembered, and the query is not
// repeated.
bool g_printerRead = false;


std::optional<DeviceCaps> readDefaultPrinter()
{
    // Called first, because the Qt printing classes used below need a GUI application.
    requireGuiApplication();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    // High resolution mode makes the logical DPI the printer's own resolution rather than the
    // screen's.
    QPrinter printer(info, QPrinter::HighResolution);
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    if (dpiX <= 0 || dpiY <= 0)
        return std::nullopt;
    const QPageLayout layout = printer.pageLayout();
    const QRectF page = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    DeviceCaps caps;
    caps.dpiX = dpiX;
    caps.dpiY = dpiY;
    caps.pageWidthPx = platform::units::MmToDevicePixels(page.width(), dpiX);
    caps.pageHeightPx = platform::units::MmToDevicePixels(page.height(), dpiY);
    caps.printableWidthPx = platform::units::MmToDevicePixels(printable.width(), dpiX);
    caps.printableHeightPx = platform::units::MmToDevicePixels(printable.height(), dpiY);
    // The printable area's top-left corner, in millimetres from the paper edge, gives the
    // unprintable offsets.
    caps.offsetXPx = platform::units::MmToDevicePixels(printable.left(), dpiX);
    caps.offsetYPx = platform::units::MmToDevicePixels(printable.top(), dpiY);
    caps.printableWidthMm = printable.width();
    caps.printableHeightMm = printable.height();
    if (caps.pageWidthPx <= 0 || caps.pageHeightPx <= 0)
        return std::nullopt;
    return caps;
}

} // namespace

DeviceCaps virtualA4(int dpiX, int dpiY)
{
    DeviceCaps caps;
    caps.dpiX = dpiX;
    caps.dpiY = dpiY;
    // At 600 dpi, 210 mm is about 4961 pixels; the printable area equals the whole page, and the
    // offsets are not set.
    caps.pageWidthPx = platform::units::MmToDevicePixels(210.0, dpiX);
    caps.pageHeightPx = platform::units::MmToDevicePixels(297.0, dpiY);
    caps.printableWidthPx = caps.pageWidthPx;
    caps.printableHeightPx = caps.pageHeightPx;
    caps.printableWidthMm = 210.0;
    caps.printableHeightMm = 297.0;
    return caps;
}

DeviceCaps referenceDevice()
{
    if (g_override)
        return *g_override;
    if (!g_printerRead) {
        g_printerRead = true;
        g_printer = readDefaultPrinter();
    }
    // A missing printer falls back to a fresh virtual A4 page on each call.
    return g_printer.value_or(virtualA4());
}

void setReferenceDevice(const DeviceCaps& caps) { g_override = caps; }
void resetReferenceDevice() { g_override.reset(); }

bool referenceIsPrinter()
{
    // Forces the one-time printer read, so g_printer is filled in before it is tested.
    referenceDevice();
    return !g_override && g_printer.has_value();
}

} // namespace gdi
