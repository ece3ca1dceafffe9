/*
 * Stands in for a real printer: the constructor installs it as the current printer and the
 * destructor puts the previous one back. Settings calls change its state only when accepted, and
 * every call is logged, with a suffix when refused or failed. beginDocument, newPage and
 * endDocument drive one EmfRecorder per page, writing doc<N>-page<M>.emf files into a temporary or
 * given folder. metrics() builds the page frame from paper, resolution, margins and orientation,
 * and sheets() lists the pages of ended documents once per copy.
 */
#include "platform/gdi/fake/fake_printer.h"

#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/printer_caps.h"
#include "platform/printing/paper_codes.h"
#include "platform/os/temp_file.h"
#include "platform/os/text_encoding.h"
#include "platform/units.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <utility>

namespace platform {

namespace {

std::string makeFolder()
{
    // mkdtemp replaces the trailing XXXXXX in place, so pattern becomes the created folder's path;
    // on failure an empty string makes beginDocument refuse every document.
    std::string pattern = tempFolder() + "/kelva_fake_printer_XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace

FakePrinter::FakePrinter(std::string pageFolder) : m_folder(std::move(pageFolder))
{
    if (m_folder.empty()) {
        m_folder = makeFolder();
        m_ownsFolder = !m_folder.empty();
    }
    m_previous = installCurrentPrinter(this);
}

FakePrinter::~FakePrinter()
{
    // The open page is destroyed first so its recorder writes its file before the folder is
    // removed.
    m_page.reset();
    installCurrentPrinter(m_previous);
    if (m_ownsFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

void FakePrinter::setPrinterNames(std::vector<std::string> names)
{
    m_names = std::move(names);
    // The selection is kept if it is still listed, otherwise it falls back to the first name, or
    // to empty for an empty list.
    const bool kept = std::any_of(m_names.begin(), m_names.end(),
                                  [this](const std::string& n) { return n == m_selected; });
    if (!kept)
        m_selected = m_names.empty() ? std::string() : m_names.front();
}

void FakePrinter::setResolution(int dpiX, int dpiY)
{
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

void FakePrinter::setUnprintable(int left, int top, int right, int bottom)
{
    m_strips[0] = left;
    m_strips[1] = top;
    m_strips[2] = right;
    m_strips[3] = bottom;
}

void FakePrinter::refusePaperSize(int paperCode) { m_refusedPaper.insert(paperCode); }
void FakePrinter::refuseOrientation(int orientation) { m_refusedOrientation.insert(orientation); }
void FakePrinter::refuseDuplex(int duplex) { m_refusedDuplex.insert(duplex); }

void FakePrinter::failNextBegin(PrintResult result)
{
    m_failBegin = true;
    m_beginResult = std::move(result);
}

bool FakePrinter::record(std::string call, bool accepted)
{
    // A rejected call is logged as "<call> refused", and the flag is passed back so setters can
    // return it directly.
    m_calls.push_back(accepted ? std::move(call) : std::move(call) + " refused");
    return accepted;
}

PrintResult FakePrinter::record(std::string call, PrintResult result)
{
    if (result.cancelled())
        call += " cancelled";
    else if (result.failed())
        call += " failed";
    m_calls.push_back(std::move(call));
    return result;
}

bool FakePrinter::selectPrinter(const std::string& name)
{
    // The match ignores case, and the selection stores the list's spelling, while the log line
    // keeps the caller's spelling.
    auto it = std::find_if(m_names.begin(), m_names.end(),
                           [&name](const std::string& n) { return equalsNoCase(n, name); });
    if (it != m_names.end())
        m_selected = *it;
    return record("selectPrinter " + name, it != m_names.end());
}

bool FakePrinter::setOrientation(int orientation)
{
    const bool ok = (orientation == PrinterPortrait || orientation == PrinterLandscape)
                 && !m_refusedOrientation.count(orientation);
    if (ok)
        m_orientation = orientation;
    return record("setOrientation " + std::to_string(orientation), ok);
}

bool FakePrinter::setPaperSize(int paperCode)
{
    const bool ok = FindPaperCode(paperCode).has_value() && !m_refusedPaper.count(paperCode);
    if (ok)
        m_paperSize = paperCode;
    return record("setPaperSize " + std::to_string(paperCode), ok);
}

bool FakePrinter::setCopies(int copies)
{
    const bool ok = copies >= 1;
    if (ok)
        m_copies = copies;
    return record("setCopies " + std::to_string(copies), ok);
}

bool FakePrinter::setDuplex(int duplex)
{
    const bool ok = duplex >= DuplexSimplex && duplex <= DuplexHorizontal && !m_refusedDuplex.count(duplex);
    if (ok)
        m_duplex = duplex;
    return record("setDuplex " + std::to_string(duplex), ok);
}

PrinterMetrics FakePrinter::metrics() const
{
    const std::optional<PaperCode> paper = FindPaperCode(m_paperSize);
    // Inch papers are converted to millimetres first, so a width of 8.5 becomes 215.9 mm; an
    // unknown code gives zero paper and printable sizes.
    const double unit = paper && paper->inches ? 25.4 : 1.0;
    PrinterMetrics m;
    m.dpiX = m_dpiX;
    m.dpiY = m_dpiY;
    m.paperWidth = paper ? units::MmToDevicePixels(paper->width * unit, m_dpiX) : 0;
    m.paperHeight = paper ? units::MmToDevicePixels(paper->height * unit, m_dpiY) : 0;
    m.offsetX = m_strips[0];
    m.offsetY = m_strips[1];
    // The strips are given in portrait terms; only left and top become offsets, and printable
    // sizes are clamped at zero when the strips are wider than the paper.
    m.printableWidth = std::max(0, m.paperWidth - m_strips[0] - m_strips[2]);
    m.printableHeight = std::max(0, m.paperHeight - m_strips[1] - m_strips[3]);
    // Landscape swaps every axis pair, so offsetX then comes from the top strip.
    if (m_orientation == PrinterLandscape) {
        std::swap(m.dpiX, m.dpiY);
        std::swap(m.paperWidth, m.paperHeight);
        std::swap(m.printableWidth, m.printableHeight);
        std::swap(m.offsetX, m.offsetY);
    }
    return m;
}

PrintResult FakePrinter::startPage()
{
    Document& doc = m_documents.back();
    // N is the 1-based document index and M the next page number, for example doc2-page3.emf. The
    // path is listed before the page is written.
    const std::string path = m_folder + "/doc" + std::to_string(m_documents.size()) + "-page"
                           + std::to_string(doc.pages.size() + 1) + ".emf";
    const PrinterMetrics m = metrics();
    // The frame is the printable area, in 0.01 mm.
    const gdi::RECT frame{0, 0, gdi::LONG(std::lround(m.printableWidth * 2540.0 / m.dpiX)),
                          gdi::LONG(std::lround(m.printableHeight * 2540.0 / m.dpiY))};
    m_page = std::make_unique<gdi::EmfRecorder>(path, frame, gdi::EmfRecorder::makeDescription("FakePrinter", doc.name),
                                                gdi::printerPageCaps(m));
    doc.pages.push_back(path);
    return {};
}

PrintResult FakePrinter::closePage()
{
    // Moving the page out leaves m_page empty whatever close() returns, and the recorder is
    // destroyed on return.
    std::unique_ptr<gdi::EmfRecorder> page = std::move(m_page);
    if (page && !page->close())
        return {PrintStatus::Failed, page->error()};
    return {};
}

PrintResult FakePrinter::beginDocument(const std::string& documentName, const std::string& outputFile)
{
    const std::string call = "beginDocument " + documentName;
    if (isPrinting())
        return record(call, PrintResult{PrintStatus::Failed, "a document is already being printed"});
    // A forced result is used once and then cleared; no document is added in that case.
    if (m_failBegin) {
        m_failBegin = false;
        return record(call, m_beginResult);
    }
    if (m_folder.empty())
        return record(call, PrintResult{PrintStatus::Failed, "the fake printer has no folder for its pages"});
    m_documents.push_back({documentName, outputFile, {}, false, false, m_copies});
    return record(call, startPage());
}

PrintResult FakePrinter::newPage()
{
    if (!isPrinting())
        return record("newPage", PrintResult{PrintStatus::Failed, "no document is being printed"});
    PrintResult closed = closePage();
    // When the old page fails to close, no new page is started, so page() throws until the next
    // document.
    if (!closed.ok())
        return record("newPage", closed);
    return record("newPage", startPage());
}

PrintResult FakePrinter::endDocument()
{
    if (!isPrinting())
        return record("endDocument", PrintResult{PrintStatus::Failed, "no document is being printed"});
    PrintResult closed = closePage();
    // A document counts as ended only if its last page was written. Its copy count is read again
    // here, so setCopies during printing still applies.
    m_documents.back().ended = closed.ok();
    m_documents.back().copies = m_copies;
    return record("endDocument", closed);
}

std::vector<std::string> FakePrinter::sheets() const
{
    std::vector<std::string> out;
    for (const Document& document : m_documents)
        if (document.ended)
            for (const std::string& page : document.pages)
                out.insert(out.end(), std::size_t(std::max(1, document.copies)), page);
    return out;
}

void FakePrinter::abortDocument()
{
    const bool printing = isPrinting();
    // The close result is ignored, and the page is closed even when no document is being printed.
    closePage();
    if (printing)
        m_documents.back().aborted = true;
    m_calls.push_back(printing ? "abortDocument" : "abortDocument failed");
}

gdi::DeviceContext& FakePrinter::page()
{
    if (!m_page)
        throw std::logic_error("FakePrinter: no page is being printed");
    return *m_page;
}

} // namespace platform
