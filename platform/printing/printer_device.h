#pragma once
// The printer as the programs see it: the installed printers and the one
// selected, its page set-up (orientation, Windows paper code, copies,
// duplex), its metrics in device pixels, and printing a document page by
// page into a device context.
//
// One current printer serves the whole program: the program installs its
// SystemPrinter (platform/qt/system_printer.h) at start-up, tests a
// FakePrinter (platform/gdi/fake/fake_printer.h). Callers reach it through
// currentPrinter().
#include <string>
#include <vector>

namespace gdi {
class DeviceContext;
}

namespace platform {

inline constexpr int PrinterPortrait = 1;
inline constexpr int PrinterLandscape = 2;
// Windows duplex codes.
inline constexpr int DuplexSimplex = 1;
inline constexpr int DuplexVertical = 2;   // long edge
inline constexpr int DuplexHorizontal = 3; // short edge

// A rectangle in device pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The printer's page in its current orientation and paper, device pixels.
struct PrinterMetrics {
    int dpiX = 0;
    int dpiY = 0;
    int paperWidth = 0; // the whole sheet
    int paperHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    int offsetX = 0; // the printable area's top-left on the sheet
    int offsetY = 0;
    bool operator==(const PrinterMetrics&) const = default;
};

// How a document call ended. A cancelled run (the user declined to name
// the output file) is not an error: nothing was printed and nothing is to
// be reported.
enum class PrintStatus { Done, Cancelled, Failed };
struct PrintResult {
    PrintStatus status = PrintStatus::Done;
    std::string error; // Failed: what went wrong, for the message
    // Failed because the printer's queue took no job: nothing of the
    // document reached it.
    bool refused = false;

    bool ok() const { return status == PrintStatus::Done; }
    bool cancelled() const { return status == PrintStatus::Cancelled; }
    bool failed() const { return status == PrintStatus::Failed; }
};

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;

    // ---- the printers ---------------------------------------------------
    // The selected printer's device name.
    virtual std::string deviceName() const = 0;
    // The installed printers' device names, in the system's order.
    virtual std::vector<std::string> printerNames() const = 0;
    // Selects the installed printer of that name, compared without regard to
    // letter case. False for an unknown name: the selection stays.
    virtual bool selectPrinter(const std::string& name) = 0;

    // ---- page set-up ------------------------------------------------------
    // A setting the printer refuses returns false and keeps the old value.
    virtual int orientation() const = 0; // PrinterPortrait or PrinterLandscape
    virtual bool setOrientation(int orientation) = 0;
    virtual int paperSize() const = 0; // Windows paper code, 9 = A4
    virtual bool setPaperSize(int paperCode) = 0;
    virtual int copies() const = 0;
    virtual bool setCopies(int copies) = 0;
    virtual int duplex() const = 0; // DuplexSimplex, DuplexVertical, DuplexHorizontal
    virtual bool setDuplex(int duplex) = 0;

    // ---- metrics ----------------------------------------------------------
    virtual PrinterMetrics metrics() const = 0;
    int dpiX() const { return metrics().dpiX; }
    int dpiY() const { return metrics().dpiY; }
    PixelRect paperRect() const
    {
        const PrinterMetrics m = metrics();
        return {0, 0, m.paperWidth, m.paperHeight};
    }
    // Placed on the sheet: left and top are the physical offsets.
    PixelRect printableRect() const
    {
        const PrinterMetrics m = metrics();
        return {m.offsetX, m.offsetY, m.printableWidth, m.printableHeight};
    }
    int physicalOffsetX() const { return metrics().offsetX; }
    int physicalOffsetY() const { return metrics().offsetY; }

    // ---- printing ----------------------------------------------------------
    // Starts a document with its first page. outputFile, when given, sends
    // the document into that PDF file instead of the printer; a printer that
    // can only write files asks for one when none is given.
    virtual PrintResult beginDocument(const std::string& documentName, const std::string& outputFile = {}) = 0;
    // Ends the page being printed and starts the next one.
    virtual PrintResult newPage() = 0;
    virtual PrintResult endDocument() = 0;
    // Drops the document; nothing more is printed of it.
    virtual void abortDocument() = 0;
    virtual bool isPrinting() const = 0;
    // The page being printed, in device pixels with its origin at the
    // printable area's top-left. Only while isPrinting(); a new page gives a
    // new context, so callers fetch it again after newPage().
    virtual gdi::DeviceContext& page() = 0;
};

// Installs the program's current printer (nullptr removes it) and returns
// the previous one. The caller keeps ownership and keeps it alive while it
// is installed.
PrinterDevice* installCurrentPrinter(PrinterDevice* printer);
// The installed printer; nullptr when none is.
PrinterDevice* currentPrinter();

} // namespace platform
