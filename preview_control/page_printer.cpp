#include "preview_control/page_printer.h"

#include "platform/emf/emf_reader.h"
#include "platform/emf/player/picture.h"
#include "platform/os/file_read.h"
#include "platform/qt/paper_size_qt.h"
#include "platform/qt/system_printer.h"
#include "platform/os/temp_file.h"
#include "platform/units.h"
#include "preview_control/control_dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cmath>
#include <set>

namespace lumo {

namespace {

PrinterFactory& factorySlot()
{
    static PrinterFactory factory;
    return factory;
}

std::unique_ptr<QPrinter> pdfPrinter(const QString& file, platform::PageOrientation orientation)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientation == platform::PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer;
}

std::unique_ptr<QPrinter> defaultFactory(const platform::PrinterSettings& chosen, int job)
{
    if (!chosen.outputFileName.empty())
        return pdfPrinter(QString::fromStdString(chosen.outputFileName), chosen.orientation);
    QPrinterInfo info = chosen.printerName.empty() ? QPrinterInfo::defaultPrinter()
                                                   : QPrinterInfo::printerInfo(QString::fromStdString(chosen.printerName));
    if (info.isNull() && !chosen.printerName.empty())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return pdfPrinter(QString::fromStdString(defaultPdfPath(job)), chosen.orientation);
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setCopyCount(std::max(1, chosen.copies));
    printer->setPageOrientation(chosen.orientation == platform::PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                          : QPageLayout::Portrait);
    platform::UseDevicePrintableArea(*printer);
    return printer;
}

} // namespace

bool LoadPage(const std::string& path, PageHolder& holder, std::string& error)
{
    PageHolder loaded;
    if (path.empty()) {
        error = "no page file is given";
        return false;
    }
    if (!platform::emf::LoadPicture(path, loaded.picture, error))
        return false;
    loaded.widthMm = loaded.picture.widthHimetric / 100.0;
    loaded.heightMm = loaded.picture.heightHimetric / 100.0;
    holder = std::move(loaded);
    return true;
}

bool CopyPageFile(const std::string& from, const std::string& to, std::string& error)
{
    // Read whole first: the target may be the source itself.
    std::string bytes;
    const platform::FileReadResult read = platform::readWholeFile(from, platform::emf::kMaxMetafileBytes, bytes);
    if (!read.ok()) {
        error = "\"" + from + "\" cannot be read: " +
                (read.failure == platform::ReadFailure::TooLarge
                     ? "larger than " + platform::capText(platform::emf::kMaxMetafileBytes)
                     : read.failure == platform::ReadFailure::NotAFile ? std::string("not a regular file")
                                                                       : read.reason);
        return false;
    }
    std::string reason;
    if (!platform::writeFileAtomically(to, bytes, &reason)) {
        error = "\"" + to + "\" cannot be written: " + reason;
        return false;
    }
    return true;
}

namespace {
// The PDF files the control named itself (defaultPdfPath): printing into one
// of them, the user must be told where the pages went.
std::set<std::string>& controlNamed()
{
    static std::set<std::string> names;
    return names;
}
} // namespace

std::optional<platform::PrinterSettings> AskPrinter()
{
    platform::PrinterRequest request;
    // Printing into a file (a PDF) is offered; without any printer it is the
    // only way, and the dialog shows the file it will write.
    request.flags = platform::PD_NOSELECTION;
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        request.settings.outputFileName = defaultPdfPath(1);
    platform::PrinterResult result = ControlDialogs().choosePrinter(request);
    if (result.cancelled)
        return std::nullopt;
    return result.settings;
}

void setPrinterFactory(PrinterFactory factory) { factorySlot() = std::move(factory); }

std::unique_ptr<QPrinter> makePrinter(const platform::PrinterSettings& chosen, int job)
{
    return factorySlot() ? factorySlot()(chosen, job) : defaultFactory(chosen, job);
}

std::string defaultPdfPath(int job)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const std::string path = (folder + QStringLiteral("/LumoEmf-%1-%2.pdf").arg(stamp).arg(job)).toStdString();
    controlNamed().insert(path);
    return path;
}

platform::PrinterSettings PrintTarget(const platform::PrinterSettings& chosen)
{
    platform::PrinterSettings target = chosen;
    if (target.outputFileName.empty() && !factorySlot() && QPrinterInfo::availablePrinterNames().isEmpty())
        target.outputFileName = defaultPdfPath(1);
    return target;
}

bool PrintsIntoOneFile(const platform::PrinterSettings& target) { return !target.outputFileName.empty(); }

struct PageDocument::Open {
    std::unique_ptr<platform::SystemPrinter> printer;
    std::string pdf; // the PDF file being written; empty on a printer
    int pages = 0;
};

PageDocument::PageDocument() = default;

PageDocument::~PageDocument()
{
    if (m_open && m_open->printer->isPrinting())
        m_open->printer->abortDocument();
}

bool PageDocument::isOpen() const { return m_open != nullptr; }

LumoResult PageDocument::begin(const platform::PrinterSettings& chosen, int job)
{
    m_open.reset();
    std::unique_ptr<QPrinter> made = makePrinter(chosen, job);
    if (!made)
        return LumoResult::failed("Es ist kein Drucker verf\xC3\xBCgbar.");
    auto open = std::make_unique<Open>();
    open->pdf = made->outputFormat() == QPrinter::PdfFormat ? made->outputFileName().toStdString() : std::string();
    open->printer = std::make_unique<platform::SystemPrinter>(std::move(made));
    const platform::PrintResult begun = open->printer->beginDocument({});
    if (!begun.ok())
        return LumoResult::failed(begun.error);
    m_open = std::move(open);
    return {};
}

LumoResult PageDocument::add(const PageHolder& page, const Margins& margins)
{
    if (!m_open)
        return LumoResult::failed("no document is being printed");
    platform::SystemPrinter& printer = *m_open->printer;
    const auto fail = [&](std::string message) {
        printer.abortDocument();
        m_open.reset();
        return LumoResult::failed(std::move(message));
    };
    if (m_open->pages > 0) {
        const platform::PrintResult sheet = printer.newPage();
        if (!sheet.ok())
            return fail(sheet.error);
    }
    // The page's origin is the printable area's corner, in device pixels.
    const platform::PrinterMetrics m = printer.metrics();
    const auto mm = [](int pixels, int dpi) { return pixels * platform::units::kMmPerInch / dpi; };
    const RectMm target = pageInMargins(mm(m.printableWidth, m.dpiX), mm(m.printableHeight, m.dpiY), margins);
    const auto px = platform::units::MmToDevicePixels;
    const gdi::RECT dest{px(target.left, m.dpiX), px(target.top, m.dpiY), px(target.left + target.width, m.dpiX),
                         px(target.top + target.height, m.dpiY)};
    if (!platform::emf::DrawPicture(printer.page(), page.picture, dest))
        return fail("the page cannot be drawn on the printer");
    ++m_open->pages;
    return {};
}

LumoResult PageDocument::end()
{
    if (!m_open)
        return LumoResult::failed("no document is being printed");
    const std::unique_ptr<Open> open = std::move(m_open);
    const platform::PrintResult ended = open->printer->endDocument();
    if (!ended.ok())
        return LumoResult::failed(ended.error);
    LumoResult done;
    if (!open->pdf.empty() && controlNamed().count(open->pdf))
        done.pdfFiles.push_back(open->pdf);
    return done;
}

LumoResult PrintPage(const PageHolder& page, const platform::PrinterSettings& chosen, int job,
                     const Margins& margins)
{
    PageDocument document;
    LumoResult result = document.begin(chosen, job);
    if (result.ok())
        result = document.add(page, margins);
    return result.ok() ? document.end() : result;
}

std::string PdfFilesMessage(const std::vector<std::string>& files)
{
    std::string text = files.size() == 1 ? "Gedruckt wurde in die PDF-Datei:"
                                         : "Gedruckt wurde in die PDF-Dateien:";
    for (const std::string& file : files)
        text += "\n" + file;
    return text;
}

} // namespace lumo
