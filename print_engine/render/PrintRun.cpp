/*
 * Runs PrintDoc. RunPrintDoc disables the owner, calls printJob, reports any error and aborts an
 * open document, then closes the status window and enables the owner. printJob asks for options,
 * prepares the current printer, paginates the job at the printer's resolution and picks the page
 * span. It then runs one Pass per collated copy, or a single pass otherwise. Each Pass walks the
 * span by the job's Range step, begins its document at the first page it draws, draws each page
 * through RenderPage and checks CancelPrint before every page.
 */
#include "print_engine/render/PrintRun.h"

#include "platform/modal/modal.h"
#include "platform/printing/printer_device.h"
#include "print_engine/modLumo_Print.h"
#include "print_engine/render/RenderPage.h"

#include <algorithm>

namespace print_engine {

// With 12 pages: (0, 0) gives 1 to 12, (0, 5) gives 1 to 5, (3, 20) gives 3 to 12, and (5, 0)
// gives 5 to 0, which is no range.
PageSpan PrintSpan(int fromPage, int toPage, int pageCount)
{
    if (fromPage == 0 && toPage == 0)
        return {1, pageCount};
    // Page 0 does not exist: a range set only at its end starts at the first page.
    return {fromPage == 0 ? 1 : fromPage, std::min(toPage, pageCount)};
}

// Odd pages from 4 start at 5 and even pages from 3 start at 4, both with step 2; any other range
// value walks every page.
PageWalk WalkPages(int first, int range)
{
    if (range == 1)
        return {first % 2 == 0 ? first + 1 : first, 2};
    if (range == 2)
        return {first % 2 != 0 ? first + 1 : first, 2};
    return {first, 1};
}

namespace {

EngineError printerError(const platform::PrintResult& result)
{
    // A printer result without text is reported as "Printer error".
    return {ErrPrinter, result.error.empty() ? "Printer error" : result.error};
}

// How a pass ended.
enum class PassEnd { Printed, Stopped, Cancelled };

// Sends one pass of pages to the printer as a document of its own. The
// document begins with the first page drawn, so a pass without a page to
// print leaves nothing behind.
class Pass {
public:
    Pass(clsLumo_Print& job, platform::PrinterDevice& printer, PrintRunWindows& windows)
        : m_job(job), m_printer(printer), m_windows(windows)
    {
    }

    Result<PassEnd> run(PageSpan span, int pageCount)
    {
        // Clears a cancel left over from an earlier pass; otherwise the loop would stop before its
        // first page.
        m_job.ClearCancelPrint();
        m_windows.ShowStatus(m_printer.deviceName());
        const PageWalk walk = WalkPages(span.first, m_job.Range());
        int p = walk.start;
        for (;;) {
            // Checked before the end test, so a stop that arrives after the last page aborts the
            // document instead of ending it.
            if (m_job.CancelPrint()) {
                if (m_printer.isPrinting())
                    m_printer.abortDocument();
                return PassEnd::Stopped;
            }
            if (p > span.last) {
                // A pass that drew no page, for example odd pages of span 2 to 2 starting at 3,
                // never began a document and ends with nothing sent.
                if (m_printer.isPrinting()) {
                    const platform::PrintResult ended = m_printer.endDocument();
                    if (ended.failed())
                        return printerError(ended);
                }
                return PassEnd::Printed;
            }
            m_windows.SetStatus(std::to_string(p) + " / " + std::to_string(pageCount));
            // Lets the status window's stop set CancelPrint, which the next turn of the loop sees.
            m_windows.DoEvents();
            if (!m_printer.isPrinting()) {
                const platform::PrintResult begun = m_printer.beginDocument("Print");
                // A cancelled begin ends the pass as Cancelled, which printJob treats as the end
                // of the run without an error.
                if (begun.cancelled())
                    return PassEnd::Cancelled;
                if (!begun.ok())
                    return printerError(begun);
            }
            {
                // The braces end the target, and its destructor deletes its font before the next
                // sheet starts.
                DrawTarget target(m_printer.page());
                // Zoom 1 and no offset: the page is drawn at the printer's own size.
                Result<> drawn = RenderPage(target, int16_t(p), 1, 0, 0);
                if (!drawn)
                    return drawn.error();
            }
            p += walk.step;
            // A new sheet starts only when another page follows; for span 1 to 3 with step 2 pages
            // 1 and 3 print with one newPage between them.
            if (p <= span.last) {
                const platform::PrintResult sheet = m_printer.newPage();
                if (!sheet.ok())
                    return printerError(sheet);
            }
        }
    }

private:
    clsLumo_Print& m_job;
    platform::PrinterDevice& m_printer;
    PrintRunWindows& m_windows;
};

// Options, set-up, pagination and the passes; false at a cancelled dialog.
Result<> printJob(clsLumo_Print& job, bool showPrinterWindow, PrintRunWindows& windows)
{
    // A cancelled dialog returns success, so no message is shown.
    if (showPrinterWindow && !windows.AskPrintOptions(job))
        return {};
    platform::PrinterDevice* printer = platform::currentPrinter();
    if (!printer)
        return EngineError{ErrPrinter, "No printer"};
    (void)job.ApplyPageSetup(job.PageSize(), job.Orientation());
    (void)printer->setCopies(job.Collate ? 1 : job.Copies());
    const platform::PrinterMetrics device = printer->metrics();
    // Metrics are set before Paginate, so pagination uses the printer's resolution.
    job.SetDeviceMetrics(device.dpiX, device.dpiY);
    if (Result<> paginated = job.Paginate(); !paginated)
        return paginated;
    const int pageCount = job.PageNumber();

    const PageSpan span = PrintSpan(job.FromPage(), job.ToPage(), pageCount);
    if (span.first > span.last) {
        windows.EngineBox("Attention", "Invalid print range.", 2);
        return {};
    }
    // Copies 3 collated gives three passes over the whole span; uncollated gives one pass with the
    // printer set to 3 copies.
    const int passes = job.Collate ? job.Copies() : 1;
    for (int pass = 0; pass < passes; ++pass) {
        Result<PassEnd> end = Pass(job, *printer, windows).run(span, pageCount);
        if (!end)
            return end.error();
        // Stop ends the whole run, not only the copy being printed.
        if (*end != PassEnd::Printed)
            break;
    }
    return {};
}

} // namespace

void RunPrintDoc(clsLumo_Print& job, void* owner, bool showPrinterWindow, PrintRunWindows& windows)
{
    job.SetOwner_hWnd(owner);
    job.SetViewPaginateStatus(false);
    windows.DisableOwner();
    const Result<> run = printJob(job, showPrinterWindow, windows);
    if (!run) {
        const EngineError& error = run.error();
        // Error 484 is reported in the same box as the printer's own errors.
        if (error.Number == ErrPrinter || error.Number == 484)
            windows.EngineBox("Attention", "Printer error.", 0);
        else
            platform::messageBox(std::to_string(error.Number) + "  " + error.Description, platform::vbCritical,
                                 "Printer error");
        // An error can leave a document open; it is aborted so nothing half-printed stays queued.
        if (platform::PrinterDevice* printer = platform::currentPrinter(); printer && printer->isPrinting())
            printer->abortDocument();
    }
    windows.CloseStatus();
    windows.EnableOwner();
}

} // namespace print_engine
