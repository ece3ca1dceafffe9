/*
 * Loads metafile page files into a PageHolder, asks the user for a printer, and prints page ranges
 * to a printer or a PDF file. PrintPages drives the whole run. It refuses a printer deleted since
 * the dialog, switches to a PDF target when no printer is installed, and splits the chosen pages
 * into documents with planPrintDocuments. For each document it loads pages into the holder and
 * passes them through PageDocument's begin, add and end, in that order. makePrinter builds each
 * QPrinter through a replaceable factory. PDF paths the control names itself are remembered, so
 * results can tell the host where the pages went.
 */
#include "preview_control/page_printer.h"

#include "platform/emf/emf_reader.h"
#include "platform/emf/player/picture.h"
#include "platform/os/file_read.h"
#include "platform/qt/paper_size_qt.h"
#include "platform/qt/system_printer.h"
#include "platform/os/temp_file.h"
#include "platform/units.h"
#include "preview_control/control_dialogs.h"
#include "preview_control/lumo_state.h"

#include <QDateTime>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

namespace lumo {

namespace {

// A single process-wide slot. While it is empty, makePrinter uses defaultFactory. While it is set,
// GonePrinter and PrintTarget skip their checks of the installed printers.
PrinterFactory& factorySlot()
{
    static PrinterFactory factory;
    return factory;
}

// The paper the dialog chose (its printer's own unless the user changed it).
QPageSize chosenPaper(const platform::PrinterSettings& chosen)
{
    // A paper code of 0 or less means the dialog chose no paper. The invalid QPageSize returned
    // then tells callers to fall back to another size.
    return chosen.paperSize > 0 ? platform::PageSizeFromPaperCode(chosen.paperSize) : QPageSize();
}

// Zero margins let the page box cover the whole sheet. With no paper chosen, A4 is used.
std::unique_ptr<QPrinter> pdfPrinter(const QString& file, const platform::PrinterSettings& chosen)
{
    const platform::PageOrientation orientation = chosen.orientation;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    const QPageSize paper = chosenPaper(chosen);
    printer->setPageSize(paper.isValid() ? paper : QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientation == platform::PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer;
}

// The order of the cases matters. A file named in the dialog always becomes a PDF. A named printer
// that Qt no longer knows yields nullptr. No name and no default printer yields a PDF under a
// control-made name. Only otherwise is a real printer built.
std::unique_ptr<QPrinter> defaultFactory(const platform::PrinterSettings& chosen, int job)
{
    if (!chosen.outputFileName.empty())
        return pdfPrinter(QString::fromStdString(chosen.outputFileName), chosen);
    const QPrinterInfo info = chosen.printerName.empty()
                                  ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(QString::fromStdString(chosen.printerName));
    // A printer gone since the dialog is not replaced by another.
    if (info.isNull() && !chosen.printerName.empty())
        return nullptr;
    // Reached only when no printer name was given and there is no default printer. The control
    // names the PDF itself, so the result can report the file.
    if (info.isNull())
        return pdfPrinter(QString::fromStdString(defaultPdfPath(job)), chosen);
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Qt starts on the locale's paper: the printer's own is its queue's
    // default, or what the user chose in the dialog's properties.
    QPageSize paper = chosenPaper(chosen);
    // No paper chosen in the dialog: the queue's default is used, and Qt's locale paper only if
    // that is invalid too.
    if (!paper.isValid())
        paper = info.defaultPageSize();
    if (paper.isValid())
        printer->setPageSize(paper);
    // A copy count of 0 or below becomes 1.
    printer->setCopyCount(std::max(1, chosen.copies));
    printer->setPageOrientation(chosen.orientation == platform::PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                          : QPageLayout::Portrait);
    platform::UseDevicePrintableArea(*printer);
    return printer;
}

} // namespace

// Loads into a temporary, so `holder` is untouched on any failure. The size comes from the
// picture's HIMETRIC size (0.01 mm): 21000 by 29700 gives 210 by 297 mm.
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

namespace {

// The rectangle around a metafile's drawing (its bounds, inclusive device
// pixels) in 0.01 mm of its reference device; nothing when nothing was drawn
// or the device has no size.
std::optional<platform::emf::RectL> BoundsFrame(const platform::emf::EmfHeader& h)
{
    const platform::emf::RectL& b = h.bounds;
    // Inverted bounds mean nothing was drawn. A device size of zero would divide by zero in the
    // scale below.
    if (b.right < b.left || b.bottom < b.top || h.device.cx <= 0 || h.device.cy <= 0)
        return std::nullopt;
    // The micrometre size is used when present and positive; otherwise the millimetre size is
    // multiplied by 1000.
    const double umX = h.hasMicrometers && h.micrometers.cx > 0 ? h.micrometers.cx : h.millimeters.cx * 1000.0;
    const double umY = h.hasMicrometers && h.micrometers.cy > 0 ? h.micrometers.cy : h.millimeters.cy * 1000.0;
    if (!(umX > 0 && umY > 0))
        return std::nullopt;
    // Micrometres per device pixel, divided by 10, gives 0.01 mm per pixel. For example, 210000 µm
    // over 1000 px gives sx = 21.
    const double sx = umX / h.device.cx / 10, sy = umY / h.device.cy / 10;
    // Clamping before the cast keeps huge bounds from overflowing int32.
    const auto himetric = [](double v) {
        return std::int32_t(std::clamp<double>(std::round(v), INT32_MIN, INT32_MAX));
    };
    // Bounds are inclusive, so right and bottom get one more pixel. With sx = 21, bounds 0..99
    // give frame 0..2100, which is 21 mm.
    const platform::emf::RectL frame{himetric(b.left * sx), himetric(b.top * sy), himetric((b.right + 1.0) * sx),
                                     himetric((b.bottom + 1.0) * sy)};
    // Rounding can shrink a drawing of a pixel or two to zero width or height, which counts as no
    // size.
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        return std::nullopt;
    return frame;
}

} // namespace

// Like LoadPage, but for display. A metafile whose size comes out as zero width or height gets a
// frame derived from its drawing bounds. It fails only when those bounds are empty as well.
// `holder` changes only on success.
bool LoadShownPage(const std::string& path, PageHolder& holder, std::string& error)
{
    PageHolder loaded;
    if (!LoadPage(path, loaded, error))
        return false;
    if (loaded.picture.kind == platform::emf::Picture::Metafile && (loaded.widthMm == 0 || loaded.heightMm == 0)) {
        platform::emf::EmfHeader& header = loaded.picture.metafile.header;
        const std::optional<platform::emf::RectL> frame = BoundsFrame(header);
        if (!frame) {
            error = path + ": the page has no size: its frame and the bounds of its drawing are empty";
            return false;
        }
        // The header keeps the derived frame, so the picture and widthMm/heightMm agree.
        header.frame = *frame;
        loaded.widthMm = (double(frame->right) - frame->left) / 100.0;
        loaded.heightMm = (double(frame->bottom) - frame->top) / 100.0;
    }
    // A negative picture size is taken by its magnitude.
    loaded.widthMm = std::fabs(loaded.widthMm);
    loaded.heightMm = std::fabs(loaded.heightMm);
    holder = std::move(loaded);
    return true;
}

// The read is capped at the metafile size limit. The file is written atomically, and the error
// names the file that failed.
bool CopyPageFile(const std::string& from, const std::string& to, std::string& error)
{
    // Read whole first: the target may be the source itself.
    std::string bytes;
    const platform::FileReadResult read = platform::readWholeFile(from, platform::emf::kMaxMetafileBytes, bytes);
    if (!read.ok()) {
        // Three kinds of reason: over the size cap, not a regular file, or the reader's own
        // reason.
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

// Returns nothing when the dialog is cancelled. A page range is preset only for a valid shown
// span: (3, 5) presets pages 3 to 5, while (0, 5) or (5, 3) preset nothing.
std::optional<platform::PrinterSettings> AskPrinter(int minPage, int maxPage, int shownFrom, int shownTo)
{
    platform::PrinterRequest request;
    // Printing into a file (a PDF) is offered; without any printer it is the
    // only way, and the dialog shows the file it will write.
    request.flags = platform::PD_NOSELECTION;
    request.minPage = minPage;
    request.maxPage = maxPage;
    if (shownFrom > 0 && shownTo >= shownFrom) {
        request.flags |= platform::PD_PAGENUMS;
        request.settings.fromPage = shownFrom;
        request.settings.toPage = shownTo;
    }
    // The suggested file goes through defaultPdfPath, so it is registered and reported after
    // printing.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        request.settings.outputFileName = defaultPdfPath(1);
    platform::PrinterResult result = ControlDialogs().choosePrinter(request);
    if (result.cancelled)
        return std::nullopt;
    return result.settings;
}

// Passing an empty factory restores defaultFactory.
void setPrinterFactory(PrinterFactory factory) { factorySlot() = std::move(factory); }

// `job` numbers the PDF names that defaultFactory makes for separate documents of one run.
std::unique_ptr<QPrinter> makePrinter(const platform::PrinterSettings& chosen, int job)
{
    return factorySlot() ? factorySlot()(chosen, job) : defaultFactory(chosen, job);
}

// The Documents folder is used, or the home folder when Qt gives none, and it is created if
// missing. The name carries a timestamp to the second and the job number, e.g.
// LumoEmf-<stamp>-2.pdf for job 2. Each path is registered in controlNamed.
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

// A PDF target is filled in only when the dialog named no file, no factory is set, and no printer
// is installed.
platform::PrinterSettings PrintTarget(const platform::PrinterSettings& chosen)
{
    platform::PrinterSettings target = chosen;
    if (target.outputFileName.empty() && !factorySlot() && QPrinterInfo::availablePrinterNames().isEmpty())
        target.outputFileName = defaultPdfPath(1);
    return target;
}

bool PrintsIntoOneFile(const platform::PrinterSettings& target) { return !target.outputFileName.empty(); }

// True only for a named printer with no output file and no factory, when Qt no longer lists that
// name.
bool GonePrinter(const platform::PrinterSettings& chosen)
{
    return !factorySlot() && chosen.outputFileName.empty() && !chosen.printerName.empty() &&
           QPrinterInfo::printerInfo(QString::fromStdString(chosen.printerName)).isNull();
}

namespace {
std::string printerGoneText(const std::string& printerName)
{
    return "Der Drucker \"" + printerName + "\" ist nicht mehr vorhanden.";
}
} // namespace

// The gone-printer text plus a sentence that nothing was printed. PrintPages uses it before any
// page goes out; begin uses the shorter text alone.
std::string PrinterGoneMessage(const std::string& printerName)
{
    return printerGoneText(printerName) + " Es wurde nichts gedruckt.";
}

namespace {
// What the user reads when the printer took nothing; other failures keep their reason.
std::string refusalText(const platform::SystemPrinter& printer, const platform::PrintResult& result)
{
    if (!result.refused)
        return result.error;
    return "Der Drucker \"" + printer.deviceName() + "\" nimmt keinen Druckauftrag an.";
}
} // namespace

// State of one job in progress. `pages` counts the pages added, so newPage runs before every page
// but the first.
struct PageDocument::Open {
    std::unique_ptr<platform::SystemPrinter> printer;
    std::string pdf; // the PDF file being written; empty on a printer
    int pages = 0;
};

PageDocument::PageDocument() = default;

// A document dropped mid-job, as on PrintPages' early returns, has its job aborted rather than
// left open.
PageDocument::~PageDocument()
{
    if (m_open && m_open->printer->isPrinting())
        m_open->printer->abortDocument();
}

bool PageDocument::isOpen() const { return m_open != nullptr; }

// Any earlier open state is discarded first. On any failure the document stays closed.
LumoResult PageDocument::begin(const platform::PrinterSettings& chosen, int job)
{
    m_open.reset();
    std::unique_ptr<QPrinter> made = makePrinter(chosen, job);
    if (!made && GonePrinter(chosen)) // gone while printing: earlier pages may have gone out
        return LumoResult::failed(printerGoneText(chosen.printerName));
    if (!made)
        return LumoResult::failed("Es ist kein Drucker verf\xC3\xBCgbar.");
    auto open = std::make_unique<Open>();
    // The path is recorded only for PDF output, so end can check whether the control named it.
    open->pdf = made->outputFormat() == QPrinter::PdfFormat ? made->outputFileName().toStdString() : std::string();
    open->printer = std::make_unique<platform::SystemPrinter>(std::move(made));
    const platform::PrintResult begun = open->printer->beginDocument(libraryState().JobName);
    if (!begun.ok())
        return LumoResult::failed(refusalText(*open->printer, begun));
    m_open = std::move(open);
    return {};
}

// Requires a successful begin. Any failure here aborts the job and closes the document, so later
// add or end calls report that no document is open.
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
    // Device pixels to mm: 4960 px at 600 dpi is about 209.97 mm.
    const auto mm = [](int pixels, int dpi) { return pixels * platform::units::kMmPerInch / dpi; };
    const RectMm target = pageInMargins(mm(m.printableWidth, m.dpiX), mm(m.printableHeight, m.dpiY), margins);
    const auto px = platform::units::MmToDevicePixels;
    // The margin box, converted back to device pixels and measured from the printable area's
    // corner.
    const gdi::RECT dest{px(target.left, m.dpiX), px(target.top, m.dpiY), px(target.left + target.width, m.dpiX),
                         px(target.top + target.height, m.dpiY)};
    if (!platform::emf::DrawPicture(printer.page(), page.picture, dest))
        return fail("the page cannot be drawn on the printer");
    ++m_open->pages;
    return {};
}

// The open state is moved out first, so the document is closed whether or not ending succeeds.
LumoResult PageDocument::end()
{
    if (!m_open)
        return LumoResult::failed("no document is being printed");
    const std::unique_ptr<Open> open = std::move(m_open);
    const platform::PrintResult ended = open->printer->endDocument();
    if (!ended.ok())
        return LumoResult::failed(refusalText(*open->printer, ended));
    LumoResult done;
    if (!open->pdf.empty() && controlNamed().count(open->pdf))
        done.pdfFiles.push_back(open->pdf);
    return done;
}

// Returns the lowest and highest page to print, with no message when there are any. If printing
// every page would give some, the odd/even choice emptied the list, and the message names that
// set. Otherwise the chosen pages, as a range or list, fall outside first..last. Both empty cases
// return first..last together with the message.
PageSpanChoice ChosenPages(const platform::PrinterSettings& chosen, int first, int last)
{
    const std::vector<int> pages = pagesToPrint(chosen, first, last);
    if (!pages.empty())
        return {*std::min_element(pages.begin(), pages.end()), *std::max_element(pages.begin(), pages.end()), {}};
    platform::PrinterSettings everyPage = chosen;
    everyPage.pageSet = platform::PageSet::All;
    if (!pagesToPrint(everyPage, first, last).empty())
        return {first, last,
                std::string("Unter den gew\xC3\xA4hlten Seiten ist keine ") +
                    (chosen.pageSet == platform::PageSet::Odd ? "ungerade" : "gerade") +
                    " Seite. Es wurde nichts gedruckt."};
    const std::string chosenPages = chosen.pageList.empty()
                                        ? std::to_string(chosen.fromPage) + " bis " + std::to_string(chosen.toPage)
                                        : pageListText(chosen);
    return {first, last,
            "Die Seiten " + chosenPages + " liegen nicht im Druckbereich " + std::to_string(first) + " bis " +
                std::to_string(last) + ". Es wurde nichts gedruckt."};
}

// `files` is indexed by page number, so page k is element k. Each planned document becomes its own
// job with its own copy count.
LumoResult PrintPages(const std::vector<std::string>& files, int first, int last,
                      const platform::PrinterSettings& chosen, const Margins& margins, PageHolder& holder)
{
    // A queue deleted while the dialog was open: neither the default printer
    // nor a PDF file of the control's takes its place.
    if (GonePrinter(chosen))
        return LumoResult::failed(PrinterGoneMessage(chosen.printerName));
    const platform::PrinterSettings target = PrintTarget(chosen);
    const auto failed = [](int page, const std::string& why) {
        return LumoResult::failed("Seite " + std::to_string(page) + " kann nicht gedruckt werden: " + why);
    };
    LumoResult done;
    int job = 0;
    for (const PrintDocumentPlan& planned : planPrintDocuments(pagesToPrint(target, first, last), target.copies,
                                                               target.collate, PrintsIntoOneFile(target))) {
        platform::PrinterSettings settings = target;
        settings.copies = planned.copies;
        PageDocument document;
        // Comparing the optional with the page skips reloading when the same page repeats within a
        // document.
        std::optional<int> loaded; // the page in the holder, loaded once for its repeats
        for (const int page : planned.pages) {
            std::string error;
            // A page outside the list gets an empty name, which LoadPage rejects with its own
            // message.
            const std::string file =
                page >= 0 && static_cast<std::size_t>(page) < files.size() ? files[std::size_t(page)] : std::string();
            if (page != loaded && !LoadPage(file, holder, error))
                return failed(page, error); // the document open goes with it
            loaded = page;
            // The job opens only after the first page has loaded, so a missing first file opens no
            // job. `job` counts documents from 1.
            if (!document.isOpen())
                if (LumoResult begun = document.begin(settings, ++job); !begun.ok())
                    return failed(page, begun.message);
            if (LumoResult added = document.add(holder, margins); !added.ok())
                return failed(page, added.message);
        }
        const LumoResult ended = document.end();
        if (!ended.ok())
            return failed(planned.pages.back(), ended.message);
        // Collects the control-named PDFs of every document, in order.
        done.pdfFiles.insert(done.pdfFiles.end(), ended.pdfFiles.begin(), ended.pdfFiles.end());
    }
    return done;
}

// A singular or plural heading, then one path per line.
std::string PdfFilesMessage(const std::vector<std::string>& files)
{
    std::string text = files.size() == 1 ? "Gedruckt wurde in die PDF-Datei:"
                                         : "Gedruckt wurde in die PDF-Dateien:";
    for (const std::string& file : files)
        text += "\n" + file;
    return text;
}

} // namespace lumo
