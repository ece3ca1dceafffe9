/*
 * Holds the current printer as an atomic pointer that installCurrentPrinter swaps and
 * currentPrinter reads, without owning it.
 */
#include "platform/printing/printer_device.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<PrinterDevice*> g_printer{nullptr};
}

PrinterDevice* installCurrentPrinter(PrinterDevice* printer) { return g_printer.exchange(printer); }

PrinterDevice* currentPrinter() { return g_printer.load(); }

} // namespace platform
