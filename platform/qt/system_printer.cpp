#include "platform/qt/system_printer.h"

#include "platform/emf/player/painter_dc.h"
#include "platform/qt/cups_queue.h"
#include "platform/gdi/printer_caps.h"
#include "platform/modal/modal.h"
#include "platform/qt/paper_size_qt.h"
#include "platform/os/temp_file.h"
#include "platform/units.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace platform {

const char* const SystemPrinter::StandInName = "PDF";

namespace {

constexpr int kStandInDpi = 600;


QString q(const std::string& s) { return QString::fromStdString(s); }

// Unlike SamePaper in paper_size_qt.cpp, this does not swap sides, so a rotated sheet counts as a
// different paper.
bool samePaperSize(const QPageSize& a, const QPageSize& b)
{
    const QSizeF x = a.size(QPageSize::Millimeter);
    const QSizeF y = b.size(QPageSize::Millimeter);
    return std::abs(x.width() - y.width()) < 0.5 && std::abs(x.height() - y.height()) < 0.5;
}

} // namespace

// The PDF writer's output device: bytes go to the replacement file through a
// buffer of our own, and the first write error is kept. (Over a QFile the
// writer's errors are lost: QFile forgets a failed write at the next one.)
class PdfOutput : public QIODevice {
public:
    // One chunk is reserved up front, so the buffer does not reallocate while it fills to the
    // drain threshold.
    explicit PdfOutput(FileReplacement& file) : m_file(file) { m_buffer.reserve(kChunk); }

    // Sequential: the writer only appends and never seeks back.
    bool isSequential() const override { return true; }
    // Writes what is buffered; false once anything failed.
    bool drain()
    {
        // Only the first failure is kept; once one is recorded, later buffers are dropped
        // unwritten. A failed write that gives no reason gets a generic one, so failure() never
        // stays empty after an error.
        if (m_failure.empty() && !m_buffer.empty() && !m_file.write(m_buffer, &m_failure) && m_failure.empty())
            m_failure = "the file cannot be written";
        // The buffer is cleared even after a failure, so a failed device holds no pending bytes.
        m_buffer.clear();
        return m_failure.empty();
    }
    const std::string& failure() const { return m_failure; }

protected:
    // The device is write-only, so every read fails.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        // After the first failure, every write is refused with -1, which QIODevice reports to the
        // writer as an error.
        if (!m_failure.empty())
            return -1;
        m_buffer.append(data, std::size_t(length));
        // Data goes to the file each time the buffer reaches 64 KiB. Smaller remainders wait for a
        // later chunk, for newPage or for endDocument.
        if (m_buffer.size() >= kChunk && !drain())
            return -1;
        return length;
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;
    FileReplacement& m_file;
    std::string m_buffer;
    std::string m_failure;
};

SystemPrinter::SystemPrinter(Printers printers) : m_printers(printers)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    m_standIn = printers == Printers::StandInOnly || installed.isEmpty();
    if (m_standIn) {
        makePrinter({});
        return;
    }
    QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty() || !installed.contains(name))
        name = installed.front();
    makePrinter(name.toStdString());
}

// An adopted printer keeps every setting of the caller's; only its paper code is read back.
// m_standIn stays false, and m_printers stays System.
SystemPrinter::SystemPrinter(std::unique_ptr<QPrinter> printer) : m_adopted(true), m_printer(std::move(printer))
{
    m_paperSize = PaperCodeFromPageSize(m_printer->pageLayout().pageSize());
}

// An unfinished document is aborted, so its partial PDF is discarded and any spool file is
// removed.
SystemPrinter::~SystemPrinter()
{
    if (isPrinting())
        abortDocument();
}

void SystemPrinter::makePrinter(const std::string& name)
{
    if (m_standIn) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setResolution(kStandInDpi);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        m_printer->setPageOrientation(QPageLayout::Portrait);
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        m_paperSize = 9;
        return;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(q(name));
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Qt starts a printer on the locale's paper; the queue's own default
    // paper is the one lp would print on.
    if (const QPageSize paper = info.defaultPageSize(); paper.isValid())
        m_printer->setPageSize(paper);
    UseDevicePrintableArea(*m_printer);
    // The code is read back after the margins are set, so it names the paper the queue actually
    // starts on.
    m_paperSize = PaperCodeFromPageSize(m_printer->pageLayout().pageSize());
}

std::string SystemPrinter::deviceName() const
{
    return m_standIn ? std::string(StandInName) : m_printer->printerName().toStdString();
}

std::vector<std::string> SystemPrinter::printerNames() const
{
    if (m_printers == Printers::StandInOnly)
        return {StandInName};
    if (m_adopted)
        return {deviceName()};
    // Asked afresh: a queue added or a scheduler started after the program
    // shows up, a removed queue goes.
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    if (m_standIn || names.empty())
        names.push_back(StandInName);
    return names;
}

bool SystemPrinter::selectPrinter(const std::string& name)
{
    if (isPrinting())
        return false;
    // Names compare without case, but makePrinter gets the spelling as listed. An adopted printer
    // lists only its own name, so it is never replaced.
    for (const std::string& known : printerNames()) {
        if (q(known).compare(q(name), Qt::CaseInsensitive) != 0)
            continue;
        // The printer in use stays as it is set up.
        if (known != deviceName()) {
            // A system queue of the stand-in's name is that queue.
            m_standIn = known == StandInName && !QPrinterInfo::availablePrinterNames().contains(q(known));
            makePrinter(known);
        }
        // The result is also true for the printer already in use, whose settings stay untouched.
        return true;
    }
    return false;
}

int SystemPrinter::orientation() const { return OrientationCode(m_printer->pageLayout().orientation()); }

bool SystemPrinter::setOrientation(int orientation)
{
    // Any code other than PrinterPortrait or PrinterLandscape fails without touching the printer.
    if (isPrinting() || (orientation != PrinterPortrait && orientation != PrinterLandscape))
        return false;
    if (!m_printer->setPageOrientation(OrientationFromCode(orientation)))
        return false;
    if (!m_standIn && !m_adopted)
        UseDevicePrintableArea(*m_printer);
    return true;
}

bool SystemPrinter::setPaperSize(int paperCode)
{
    const QPageSize size = PageSizeFromPaperCode(paperCode);
    if (isPrinting() || !size.isValid())
        return false;
    // The whole layout is saved, so a refused or substituted paper leaves orientation, margins and
    // size as they were.
    const QPageLayout before = m_printer->pageLayout();
    // A printer may put a paper of its own in place of the one asked for.
    if (!m_printer->setPageSize(size) || !samePaperSize(m_printer->pageLayout().pageSize(), size)) {
        m_printer->setPageLayout(before);
        return false;
    }
    if (!m_standIn && !m_adopted)
        UseDevicePrintableArea(*m_printer);
    // The stored code is the one requested, not one derived from Qt's size, so paperSize() returns
    // it unchanged.
    m_paperSize = paperCode;
    return true;
}

int SystemPrinter::copies() const { return m_printer->copyCount(); }

bool SystemPrinter::setCopies(int copies)
{
    if (isPrinting() || copies < 1)
        return false;
    m_printer->setCopyCount(copies);
    // Reading the count back makes a count the printer clamped or ignored into a failure, though
    // it stays set.
    return m_printer->copyCount() == copies;
}

int SystemPrinter::duplex() const { return DuplexCode(m_printer->duplex()); }

bool SystemPrinter::setDuplex(int duplex)
{
    if (isPrinting() || duplex < DuplexSimplex || duplex > DuplexHorizontal)
        return false;
    if (m_standIn)
        return duplex == DuplexSimplex; // a PDF file has no sides
    const QList<QPrinter::DuplexMode> supported = QPrinterInfo::printerInfo(m_printer->printerName()).supportedDuplexModes();
    // An empty list of supported modes is taken as unknown, and the mode is tried anyway; success
    // means the printer kept it.
    if (!supported.isEmpty() && !supported.contains(DuplexFromCode(duplex)))
        return false;
    m_printer->setDuplex(DuplexFromCode(duplex));
    return m_printer->duplex() == DuplexFromCode(duplex);
}

PrinterMetrics SystemPrinter::metrics() const
{
    const QPageLayout layout = m_printer->pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    PrinterMetrics m;
    m.dpiX = m_printer->logicalDpiX();
    m.dpiY = m_printer->logicalDpiY();
    m.paperWidth = units::MmToDevicePixels(paper.width(), m.dpiX);
    m.paperHeight = units::MmToDevicePixels(paper.height(), m.dpiY);
    m.printableWidth = units::MmToDevicePixels(printable.width(), m.dpiX);
    m.printableHeight = units::MmToDevicePixels(printable.height(), m.dpiY);
    m.offsetX = units::MmToDevicePixels(printable.left(), m.dpiX);
    m.offsetY = units::MmToDevicePixels(printable.top(), m.dpiY);
    return m;
}

PrintResult SystemPrinter::beginDocument(const std::string& documentName, const std::string& outputFile)
{
    if (isPrinting())
        return {PrintStatus::Failed, "a document is already being printed"};
    std::string file = outputFile;
    if (m_standIn && file.empty()) {
        FileDialogRequest request;
        request.fileName = documentName.empty() ? std::string() : documentName + ".pdf";
        request.filter = "PDF|*.pdf";
        request.defaultExt = "pdf";
        request.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
        const FileDialogResult chosen = saveFileDialog(request);
        if (chosen.cancelled)
            return {PrintStatus::Cancelled, {}};
        file = chosen.fileName;
    }
    // A printer set up to write a PDF file writes it the same way.
    if (file.empty() && m_printer->outputFormat() == QPrinter::PdfFormat)
        file = m_printer->outputFileName().toStdString();
    // The document name is set before beginPdf, which copies it into the writer's title.
    if (!documentName.empty())
        m_printer->setDocName(q(documentName));
    // Any file name, whether given, chosen, or taken from a PDF-format printer, is written through
    // beginPdf rather than the printer's own PDF output.
    if (!file.empty())
        return beginPdf(file);
    // A native system queue is printed by spooling. A queue that already refuses jobs fails here,
    // flagged as refused, before any file is made.
    if (!m_standIn && m_printer->outputFormat() == QPrinter::NativeFormat) {
        const std::string queue = deviceName();
        if (const std::string refusal = CupsQueueRefusal(queue); !refusal.empty())
            return {PrintStatus::Failed, "the printer \"" + queue + "\" takes no job: " + refusal, true};
        std::string error;
        const std::string spool = createTempFile("kelva-print-", ".pdf", &error);
        if (spool.empty())
            return {PrintStatus::Failed, "the printer \"" + queue + "\" cannot start a document: " + error};
        // When the PDF cannot start, the spool file is removed. On success, the queue and the
        // spool file are kept for submitToQueue at endDocument.
        PrintResult begun = beginPdf(spool);
        if (!begun.ok()) {
            std::remove(spool.c_str());
            return {PrintStatus::Failed, "the printer \"" + queue + "\" cannot start a document: " + begun.error};
        }
        // m_queue is set only after success. A non-empty m_queue is what tells newPage and
        // endDocument that this is a queue job.
        m_queue = queue;
        m_spoolFile = spool;
        m_documentName = documentName;
        return begun;
    }
    // Otherwise the painter draws on the QPrinter itself.
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        return {PrintStatus::Failed, "the printer \"" + deviceName() + "\" cannot start a document"};
    }
    startPageContext();
    return {};
}

PrintResult SystemPrinter::beginPdf(const std::string& file)
{
    // Every failure after m_outputFile is set goes through here, dropping the writer, the device
    // and the partial file, and clearing the document state.
    const auto refused = [&](const std::string& reason) {
        closePdf(false);
        finishDocument();
        return PrintResult{PrintStatus::Failed, "\"" + file + "\" cannot be written: " + reason};
    };
    m_outputFile = file;
    m_pdfFile = std::make_unique<FileReplacement>();
    std::string reason;
    if (!m_pdfFile->open(file, &reason))
        return refused(reason);
    m_pdfDevice = std::make_unique<PdfOutput>(*m_pdfFile);
    m_pdfDevice->open(QIODevice::WriteOnly);
    // The printer's page, resolution and names, drawn by a writer whose device we see.
    m_pdfWriter = std::make_unique<QPdfWriter>(m_pdfDevice.get());
    // Resolution and layout are copied from m_printer because startPageContext and metrics still
    // read m_printer, so the PDF pages must match it.
    m_pdfWriter->setResolution(m_printer->resolution());
    m_pdfWriter->setPageLayout(m_printer->pageLayout());
    m_pdfWriter->setTitle(m_printer->docName());
    m_pdfWriter->setCreator(m_printer->creator());
    m_painter = std::make_unique<QPainter>();
    // If begin fails, m_painter is reset, so isPrinting stays false.
    if (!m_painter->begin(m_pdfWriter.get())) {
        m_painter.reset();
        return refused("the PDF writer cannot start");
    }
    startPageContext();
    return {};
}

// The page target is the PDF writer while a file or spool PDF is written, and the QPrinter
// otherwise.
QPagedPaintDevice& SystemPrinter::device()
{
    if (m_pdfWriter)
        return *m_pdfWriter;
    return *m_printer;
}

void SystemPrinter::startPageContext()
{
    // Device caps come from m_printer's layout and metrics, also when drawing into the PDF writer
    // that shares its layout. Each page gets a new PainterDC.
    const QRectF printable = m_printer->pageLayout().paintRect(QPageLayout::Millimeter);
    const gdi::DeviceCaps caps = gdi::printerPageCaps(metrics(), printable.width(), printable.height());
    m_page = std::make_unique<emf::PainterDC>(*m_painter, caps);
}

std::string SystemPrinter::pdfError() const { return m_pdfDevice ? m_pdfDevice->failure() : std::string(); }

PrintResult SystemPrinter::newPage()
{
    if (!isPrinting())
        return {PrintStatus::Failed, "no document is being printed"};
    // The page context is dropped before the device turns the page, so it never outlives its page.
    m_page.reset();
    // The PDF writer puts the finished page into the file here: a full disk
    // shows now, not only at the end.
    const bool started = device().newPage();
    // Draining after each page makes a write error surface now; the error is then read from the
    // device.
    if (m_pdfDevice)
        m_pdfDevice->drain();
    const std::string failure = pdfError();
    // A failed page turn, a PDF write error, or a direct printer in error state aborts the whole
    // document.
    if (!started || !failure.empty() || (!m_pdfWriter && m_printer->printerState() == QPrinter::Error)) {
        // The file name is captured before abortDocument clears it. A queue job reports the
        // printer instead of its spool file.
        const std::string file = m_queue.empty() ? m_outputFile : std::string();
        abortDocument();
        return {PrintStatus::Failed, !file.empty() ? "\"" + file + "\" cannot be written: " +
                                                         (failure.empty() ? "no new page" : failure)
                                                   : "the printer \"" + deviceName() + "\" cannot start a new page"};
    }
    startPageContext();
    return {};
}

PrintResult SystemPrinter::endDocument()
{
    if (!isPrinting())
        return {PrintStatus::Failed, "no document is being printed"};
    // The page context and painter end first, so the last page is finished before the output is
    // checked.
    m_page.reset();
    const bool ended = m_painter->end();
    m_painter.reset();
    const std::string file = m_outputFile;
    if (m_pdfWriter) {
        // An error already recorded is read before the writer goes. The final drain runs only when
        // nothing has failed and the painter ended cleanly.
        std::string reason = pdfError();
        m_pdfWriter.reset();
        if (reason.empty() && ended) {
            // Whatever the device still holds goes to the file before it is checked.
            m_pdfDevice->drain();
            reason = pdfError();
        }
        m_pdfDevice.reset();
        if (reason.empty() && !ended)
            reason = "the PDF writer failed";
        // Only a complete document is committed into the target's place. A commit that fails
        // without a reason gets a generic one.
        if (reason.empty() && !m_pdfFile->commit(true, &reason) && reason.empty())
            reason = "the file cannot be written";
        if (!reason.empty()) {
            closePdf(false);
            // A queue job names the printer and a file job names the file.
            const std::string printer = m_queue.empty() ? "\"" + file + "\"" : "the printer \"" + m_queue + "\"";
            finishDocument();
            return {PrintStatus::Failed, printer + " cannot be written: " + reason};
        }
        closePdf(true);
        // The spool PDF is complete and closed before it is submitted; finishDocument then removes
        // the local copy either way.
        const PrintResult submitted = m_queue.empty() ? PrintResult{} : submitToQueue();
        finishDocument();
        return submitted;
    }
    // A direct print succeeds only when the painter ended and the printer is not in an error
    // state.
    const bool printed = ended && m_printer->printerState() != QPrinter::Error;
    finishDocument();
    if (!printed)
        return {PrintStatus::Failed, "the printer \"" + deviceName() + "\" failed to finish the document"};
    return {};
}

void SystemPrinter::abortDocument()
{
    if (!isPrinting())
        return;
    m_page.reset();
    // Only a QPrinter painted on directly is told to abort; a file or spool job is simply
    // abandoned.
    if (!m_pdfWriter)
        m_printer->abort();
    m_painter->end();
    m_painter.reset();
    // An aborted print leaves no file, and an earlier one stays.
    closePdf(false);
    finishDocument();
}

void SystemPrinter::closePdf(bool keep)
{
    // The writer is destroyed before the device it writes through is closed.
    m_pdfWriter.reset();
    if (m_pdfDevice)
        m_pdfDevice->close();
    m_pdfDevice.reset();
    // Written in place (a folder that takes no new file), the file is half a
    // document now: it goes.
    if (m_pdfFile && !keep)
        m_pdfFile->discard(true);
    m_pdfFile.reset();
}

// The options carry the page size's key as media, copies only above one, and sides for every
// duplex mode except automatic. The title falls back to the application name.
PrintResult SystemPrinter::submitToQueue()
{
    std::vector<std::pair<std::string, std::string>> options;
    options.emplace_back("media", m_printer->pageLayout().pageSize().key().toStdString());
    if (m_printer->copyCount() > 1)
        options.emplace_back("copies", std::to_string(m_printer->copyCount()));
    switch (m_printer->duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
    case QPrinter::DuplexAuto: break;
    }
    const std::string title =
        !m_documentName.empty() ? m_documentName : QCoreApplication::applicationName().toStdString();
    const CupsSubmission sent = SubmitPdfToCups(m_queue, m_spoolFile, title, options);
    if (!sent.ok())
        return {PrintStatus::Failed, "the printer \"" + m_queue + "\" took no job: " + sent.error, true};
    return {};
}

void SystemPrinter::finishDocument()
{
    m_outputFile.clear();
    // The queue has its own copy of the spool file by now, or never gets one.
    if (!m_spoolFile.empty())
        std::remove(m_spoolFile.c_str());
    m_spoolFile.clear();
    m_queue.clear();
    m_documentName.clear();
}

// Every path that ends a document resets m_painter, so this flag cannot outlive a document.
bool SystemPrinter::isPrinting() const { return m_painter != nullptr; }

gdi::DeviceContext& SystemPrinter::page()
{
    // This throws between documents and after a failed newPage, since the page context is gone
    // then.
    if (!m_page)
        throw std::logic_error("SystemPrinter: no page is being printed");
    return *m_page;
}

} // namespace platform
