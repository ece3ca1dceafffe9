#pragma once
// The system's printers behind PrinterDevice: Qt's printers (any CUPS
// printer), the page drawn through the EMF player's painter device context.
//
// Where the system has no printer, the list holds one stand-in printer that
// writes PDF files: A4 portrait at 600 dpi, the whole sheet printable (the
// metrics of gdi::virtualA4()). Beginning a document on it without an output
// file asks for the file with the save dialog; a cancel there ends the run as
// a cancelled print.
//
// A PDF file is written beside its name and put in its place only when the
// whole document is on disk: a print that fails (a full disk) reports the
// failure and leaves an earlier file of that name as it was. A name that is
// not a regular file (a FIFO, a device) is refused when the document begins.
//
// A document for a CUPS queue is written into a PDF file of its own and
// handed to the queue when it ends, with the printer's paper, copies and
// sides, named after the document: a queue that rejects jobs, at the start or
// on the hand-over, makes the document fail as refused.
#include "platform/printing/printer_device.h"

#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace platform {

namespace emf {
class PainterDC;
}
class FileReplacement;
class PdfOutput;

class SystemPrinter : public PrinterDevice {
public:
    enum class Printers {
        System,      // the system's printers; the stand-in when it has none
        StandInOnly, // the stand-in whatever is installed (tests)
    };
    // The stand-in's device name.
    static const char* const StandInName;

    // Selects the system's default printer (or the first one), else the stand-in.
    explicit SystemPrinter(Printers printers = Printers::System);
    // Over a printer the caller has set up (its printer, paper, copies, or a
    // PDF file to write): the list holds that one printer, and a document
    // goes where the printer was set to send it.
    explicit SystemPrinter(std::unique_ptr<QPrinter> printer);
    ~SystemPrinter() override;
    SystemPrinter(const SystemPrinter&) = delete;
    SystemPrinter& operator=(const SystemPrinter&) = delete;

    bool isStandIn() const { return m_standIn; }

    std::string deviceName() const override;
    // The system's printers as they are now: printers added or removed while
    // the program runs are seen the next time the list is asked for. The
    // stand-in is listed while it is in use or the system has no printer.
    std::vector<std::string> printerNames() const override;
    // Another printer starts with its own default set-up; selecting the
    // printer in use changes nothing. False for a name not (or no longer) listed.
    bool selectPrinter(const std::string& name) override;
    int orientation() const override;
    bool setOrientation(int orientation) override;
    int paperSize() const override { return m_paperSize; }
    // A code without a size in the paper-code table is refused like a paper
    // the printer does not take.
    bool setPaperSize(int paperCode) override;
    int copies() const override;
    bool setCopies(int copies) override;
    int duplex() const override;
    bool setDuplex(int duplex) override;
    PrinterMetrics metrics() const override;
    PrintResult beginDocument(const std::string& documentName, const std::string& outputFile = {}) override;
    PrintResult newPage() override;
    PrintResult endDocument() override;
    void abortDocument() override;
    bool isPrinting() const override;
    gdi::DeviceContext& page() override;

private:
    void makePrinter(const std::string& name);
    PrintResult beginPdf(const std::string& file);
    PrintResult submitToQueue();
    void startPageContext();
    QPagedPaintDevice& device();
    // The PDF writer's first write error; empty while there is none.
    std::string pdfError() const;
    void closePdf(bool keep);
    void finishDocument();

    Printers m_printers = Printers::System;
    bool m_standIn = false;
    bool m_adopted = false;
    std::unique_ptr<QPrinter> m_printer;
    int m_paperSize = 9;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<emf::PainterDC> m_page;
    std::string m_outputFile; // the PDF file of the document being printed
    // Printing on a CUPS queue: the queue, and the spool file that goes to it.
    std::string m_queue;
    std::string m_spoolFile;
    std::string m_documentName;
    // Printing into a PDF file: the file that replaces it, the device
    // writing into it that keeps its write errors (the printer's own PDF
    // writer loses them) and the writer drawing on it.
    std::unique_ptr<FileReplacement> m_pdfFile;
    std::unique_ptr<PdfOutput> m_pdfDevice;
    std::unique_ptr<QPdfWriter> m_pdfWriter;
};

} // namespace platform
