#include "platform/qt/system_printer.h"

#include "platform/emf/player/painter_dc.h"
#include "platform/gdi/printer_caps.h"
#include "platform/modal.h"
#include "platform/qt/paper_size_qt.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <stdexcept>

namespace platform {

const char* const SystemPrinter::StandInName = "PDF";

namespace {

constexpr int kStandInDpi = 600;

int toPixels(double mm, int dpi) { return int(std::lround(mm * dpi / 25.4)); }

QString q(const std::string& s) { return QString::fromStdString(s); }

bool samePaperSize(const QPageSize& a, const QPageSize& b)
{
    const QSizeF x = a.size(QPageSize::Millimeter);
    const QSizeF y = b.size(QPageSize::Millimeter);
    return std::abs(x.width() - y.width()) < 0.5 && std::abs(x.height() - y.height()) < 0.5;
}

} // namespace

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

SystemPrinter::SystemPrinter(std::unique_ptr<QPrinter> printer) : m_adopted(true), m_printer(std::move(printer))
{
    m_paperSize = PaperCodeFromPageSize(m_printer->pageLayout().pageSize());
}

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
    m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(q(name)), QPrinter::HighResolution);
    UseDevicePrintableArea(*m_printer);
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
    for (const std::string& known : printerNames()) {
        if (q(known).compare(q(name), Qt::CaseInsensitive) != 0)
            continue;
        // The printer in use stays as it is set up.
        if (known != deviceName()) {
            // A system queue of the stand-in's name is that queue.
            m_standIn = known == StandInName && !QPrinterInfo::availablePrinterNames().contains(q(known));
            makePrinter(known);
        }
        return true;
    }
    return false;
}

int SystemPrinter::orientation() const { return OrientationCode(m_printer->pageLayout().orientation()); }

bool SystemPrinter::setOrientation(int orientation)
{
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
    const QPageLayout before = m_printer->pageLayout();
    // A printer may put a paper of its own in place of the one asked for.
    if (!m_printer->setPageSize(size) || !samePaperSize(m_printer->pageLayout().pageSize(), size)) {
        m_printer->setPageLayout(before);
        return false;
    }
    if (!m_standIn && !m_adopted)
        UseDevicePrintableArea(*m_printer);
    m_paperSize = paperCode;
    return true;
}

int SystemPrinter::copies() const { return m_printer->copyCount(); }

bool SystemPrinter::setCopies(int copies)
{
    if (isPrinting() || copies < 1)
        return false;
    m_printer->setCopyCount(copies);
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
    m.paperWidth = toPixels(paper.width(), m.dpiX);
    m.paperHeight = toPixels(paper.height(), m.dpiY);
    m.printableWidth = toPixels(printable.width(), m.dpiX);
    m.printableHeight = toPixels(printable.height(), m.dpiY);
    m.offsetX = toPixels(printable.left(), m.dpiX);
    m.offsetY = toPixels(printable.top(), m.dpiY);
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
    if (!file.empty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(q(file));
    }
    if (!documentName.empty())
        m_printer->setDocName(q(documentName));
    m_outputFile = file;
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        finishDocument();
        return {PrintStatus::Failed, file.empty() ? "the printer \"" + deviceName() + "\" cannot start a document"
                                                  : "\"" + file + "\" cannot be written"};
    }
    startPageContext();
    return {};
}

void SystemPrinter::startPageContext()
{
    const QRectF printable = m_printer->pageLayout().paintRect(QPageLayout::Millimeter);
    const gdi::DeviceCaps caps = gdi::printerPageCaps(metrics(), printable.width(), printable.height());
    m_page = std::make_unique<emf::PainterDC>(*m_painter, caps);
}

PrintResult SystemPrinter::newPage()
{
    if (!isPrinting())
        return {PrintStatus::Failed, "no document is being printed"};
    m_page.reset();
    if (!m_printer->newPage()) {
        abortDocument();
        return {PrintStatus::Failed, "the printer \"" + deviceName() + "\" cannot start a new page"};
    }
    startPageContext();
    return {};
}

PrintResult SystemPrinter::endDocument()
{
    if (!isPrinting())
        return {PrintStatus::Failed, "no document is being printed"};
    m_page.reset();
    const bool ended = m_painter->end() && m_printer->printerState() != QPrinter::Error;
    const std::string file = m_outputFile;
    m_painter.reset();
    finishDocument();
    if (!ended)
        return {PrintStatus::Failed, file.empty() ? "the printer \"" + deviceName() + "\" failed to finish the document"
                                                  : "\"" + file + "\" cannot be written"};
    return {};
}

void SystemPrinter::abortDocument()
{
    if (!isPrinting())
        return;
    m_page.reset();
    m_printer->abort();
    m_painter->end();
    m_painter.reset();
    // A PDF writer finishes the file even when aborted: an aborted print leaves none.
    if (!m_outputFile.empty())
        QFile::remove(q(m_outputFile));
    finishDocument();
}

void SystemPrinter::finishDocument()
{
    // A real printer goes back to printing on paper after a PDF document.
    if (!m_standIn && !m_outputFile.empty()) {
        m_printer->setOutputFileName(QString());
        m_printer->setOutputFormat(QPrinter::NativeFormat);
    }
    m_outputFile.clear();
}

bool SystemPrinter::isPrinting() const { return m_painter != nullptr; }

gdi::DeviceContext& SystemPrinter::page()
{
    if (!m_page)
        throw std::logic_error("SystemPrinter: no page is being printed");
    return *m_page;
}

} // namespace platform
