#include "preview_control/page_printer.h"

#include "platform/emf/player/painter_dc.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cmath>

namespace lumo {

namespace {

PrinterFactory& factorySlot()
{
    static PrinterFactory factory;
    return factory;
}

// "report.pdf" for the first job, "report-2.pdf" for the second, …: every
// page is a job of its own and must not overwrite the one before.
QString numberedPdf(const std::string& path, int job)
{
    QString name = QString::fromStdString(path);
    if (job <= 1)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const QString suffix = QStringLiteral("-%1").arg(job);
    return dot > slash ? name.left(dot) + suffix + name.mid(dot) : name + suffix;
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
        return pdfPrinter(numberedPdf(chosen.outputFileName, job), chosen.orientation);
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
    QFile in(QString::fromStdString(from));
    if (!in.open(QIODevice::ReadOnly)) {
        error = "\"" + from + "\" cannot be read: " + in.errorString().toStdString();
        return false;
    }
    // Read whole first: the target may be the source itself.
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        error = "\"" + from + "\" cannot be read: " + in.errorString().toStdString();
        return false;
    }
    in.close();
    QSaveFile out(QString::fromStdString(to));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        error = "\"" + to + "\" cannot be written: " + out.errorString().toStdString();
        return false;
    }
    return true;
}

std::optional<platform::PrinterSettings> AskPrinter()
{
    platform::PrinterRequest request;
    request.flags = platform::PD_HIDEPRINTTOFILE | platform::PD_NOSELECTION;
    platform::PrinterResult result = platform::printerDialog(request);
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
    return (folder + QStringLiteral("/LumoEmf-%1-%2.pdf").arg(stamp).arg(job)).toStdString();
}

LumoResult PrintPage(const PageHolder& page, const platform::PrinterSettings& chosen, int job,
                     const Margins& margins)
{
    std::unique_ptr<QPrinter> printer = makePrinter(chosen, job);
    if (!printer)
        return LumoResult::failed("no printer is available");
    QPainter painter;
    if (!painter.begin(printer.get()))
        return LumoResult::failed("the printer \"" + printer->printerName().toStdString()
                                  + "\" cannot start a document");
    // The painter's origin is the printable area's corner, in device pixels.
    const QRectF area = printer->pageLayout().paintRect(QPageLayout::Millimeter);
    const RectMm target = pageInMargins(area.width(), area.height(), margins);
    const double dpi = printer->resolution();
    const auto px = [dpi](double mm) { return gdi::LONG(std::lround(mm * dpi / 25.4)); };
    gdi::DeviceCaps caps;
    caps.dpiX = caps.dpiY = int(dpi);
    caps.pageWidthPx = caps.printableWidthPx = px(area.width());
    caps.pageHeightPx = caps.printableHeightPx = px(area.height());
    caps.printableWidthMm = area.width();
    caps.printableHeightMm = area.height();
    bool drawn = false;
    {
        platform::emf::PainterDC dc(painter, caps);
        const gdi::RECT dest{px(target.left), px(target.top), px(target.left + target.width),
                             px(target.top + target.height)};
        drawn = platform::emf::DrawPicture(dc, page.picture, dest);
    }
    if (!drawn) {
        printer->abort();
        painter.end();
        return LumoResult::failed("the page cannot be drawn on the printer");
    }
    if (!painter.end())
        return LumoResult::failed("the printer \"" + printer->printerName().toStdString()
                                  + "\" failed to finish the document");
    return {};
}

} // namespace lumo
