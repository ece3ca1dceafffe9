#pragma once
// The printer of the tests. The test sets the printer list, resolution and
// unprintable strips and which settings are refused; the fake records every
// call that selects, sets or prints, and records each page into an EMF file
// of its own (gdi::EmfRecorder), so a test reads the pages back with
// platform::emf::ReadEmfFile.
//
// While it lives the fake is the program's current printer
// (installCurrentPrinter); the previous one comes back when it ends.
#include "platform/printing/printer_device.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gdi {
class EmfRecorder;
}

namespace platform {

class FakePrinter : public PrinterDevice {
public:
    // One printer "Fake Printer": A4 portrait at 600 dpi, the whole sheet
    // printable, one copy, simplex. Page files go into pageFolder; without
    // one into a fresh temporary folder, removed with the fake.
    explicit FakePrinter(std::string pageFolder = {});
    ~FakePrinter() override;
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    // ---- set by the test ----------------------------------------------------
    // Not recorded as calls. A list without the selected name selects its
    // first entry.
    void setPrinterNames(std::vector<std::string> names);
    void setResolution(int dpiX, int dpiY);
    // Unprintable strips along the edges of the portrait sheet, device
    // pixels; the printable area's offsets are left and top. In landscape the
    // page is the portrait one transposed (left↔top, right↔bottom, dpiX↔dpiY).
    void setUnprintable(int left, int top, int right, int bottom);
    // These values are refused from now on (the set-up call returns false).
    // Paper codes the paper-code table does not know are always refused.
    void refusePaperSize(int paperCode);
    void refuseOrientation(int orientation);
    void refuseDuplex(int duplex);
    // The next beginDocument answers this and starts nothing (a cancelled
    // file dialog, a printer that cannot start).
    void failNextBegin(PrintResult result);

    // ---- recorded ---------------------------------------------------------------
    // "selectPrinter Laser", "setOrientation 2", "setPaperSize 8",
    // "setCopies 3", "setDuplex 2", "beginDocument Report", "newPage",
    // "endDocument", "abortDocument"; a call that was refused or failed ends
    // in " refused", " cancelled" or " failed".
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    struct Document {
        std::string name;
        std::string outputFile;
        std::vector<std::string> pages; // one EMF file per page begun, in order
        bool ended = false;   // endDocument succeeded
        bool aborted = false; // abortDocument dropped it
        int copies = 1;       // the copies it went to the printer with (set when it ended), which the printer makes
    };
    // Every document begun, in order. Page files are complete once the
    // document has ended or was aborted.
    const std::vector<Document>& documents() const { return m_documents; }
    // The sheets that come out, as page files in order: the pages of each
    // ended document, each page in the document's copies (a printer told
    // only the copies makes them page by page, 1, 1, 2, 2).
    std::vector<std::string> sheets() const;
    const std::string& pageFolder() const { return m_folder; }

    // ---- PrinterDevice --------------------------------------------------------
    std::string deviceName() const override { return m_selected; }
    std::vector<std::string> printerNames() const override { return m_names; }
    bool selectPrinter(const std::string& name) override;
    int orientation() const override { return m_orientation; }
    bool setOrientation(int orientation) override;
    int paperSize() const override { return m_paperSize; }
    bool setPaperSize(int paperCode) override;
    int copies() const override { return m_copies; }
    bool setCopies(int copies) override;
    int duplex() const override { return m_duplex; }
    bool setDuplex(int duplex) override;
    PrinterMetrics metrics() const override;
    PrintResult beginDocument(const std::string& documentName, const std::string& outputFile = {}) override;
    PrintResult newPage() override;
    PrintResult endDocument() override;
    void abortDocument() override;
    bool isPrinting() const override { return m_page != nullptr; }
    gdi::DeviceContext& page() override;

private:
    bool record(std::string call, bool accepted);
    PrintResult record(std::string call, PrintResult result);
    PrintResult startPage();
    PrintResult closePage();

    std::string m_folder;
    bool m_ownsFolder = false;
    PrinterDevice* m_previous = nullptr;

    std::vector<std::string> m_names{"Fake Printer"};
    std::string m_selected = "Fake Printer";
    int m_dpiX = 600;
    int m_dpiY = 600;
    int m_strips[4] = {0, 0, 0, 0}; // left, top, right, bottom (portrait)
    int m_orientation = PrinterPortrait;
    int m_paperSize = 9;
    int m_copies = 1;
    int m_duplex = DuplexSimplex;
    std::set<int> m_refusedPaper;
    std::set<int> m_refusedOrientation;
    std::set<int> m_refusedDuplex;
    bool m_failBegin = false;
    PrintResult m_beginResult;

    std::vector<std::string> m_calls;
    std::vector<Document> m_documents;
    std::unique_ptr<gdi::EmfRecorder> m_page;
};

} // namespace platform
