#pragma once
// The print run behind PrintDoc: options, page set-up, pagination for the
// printer, the page range, and the passes that send pages to the printer.
// The windows it shows (owner, print dialog, status window, the engine's
// message box) are reached through PrintRunWindows, so the loop runs in
// tests on the test printer.
#include "print_engine/clsLumo_Print.h"

#include <string>

namespace platform {
class PrinterDevice;
}

namespace print_engine {

// The printer layer's error number: a document that cannot begin, a sheet
// that cannot start, a document that cannot end.
inline constexpr int32_t ErrPrinter = 482;

class PrintRunWindows {
public:
    virtual ~PrintRunWindows() = default;
    // The owner takes no input during the run; at its end it is enabled and raised.
    virtual void DisableOwner() = 0;
    virtual void EnableOwner() = 0;
    // The print dialog, preset from the job and shown modally. True when the
    // user confirmed: the dialog has written its choices into the job and
    // may have made another printer the current one.
    virtual bool AskPrintOptions(clsLumo_Print& job) = 0;
    // The status window of a pass: shown with the printer's name, then the
    // page counter ("3 / 12"); closing it stops the job (KillDoc).
    virtual void ShowStatus(const std::string& printerName) = 0;
    virtual void SetStatus(const std::string& counter) = 0;
    virtual void CloseStatus() = 0;
    // Lets pending window events run, so that Stop can act between pages.
    virtual void DoEvents() = 0;
    // The engine's message box with one "OK" button; img 0 stop, 2 exclamation.
    virtual void EngineBox(const std::string& title, const std::string& text, int img) = 0;
};

// The run as PrintDoc makes it, on the program's current printer. Errors are
// shown here: the printer's (482) in the engine's box "Printer error.", any
// other in the critical box "Printer error" as "<number>  <description>";
// the document is then aborted. The end steps (status window closed, owner
// enabled) run on every path.
void RunPrintDoc(clsLumo_Print& job, void* owner, bool showPrinterWindow, PrintRunWindows& windows);

// First and last page to print of pageCount pages: all when FromPage and
// ToPage are both 0; a FromPage of 0 with a ToPage counts from page 1;
// ToPage beyond the pages stops at the last. first > last is no range.
struct PageSpan {
    int first = 1;
    int last = 0;
    bool operator==(const PageSpan&) const = default;
};
PageSpan PrintSpan(int fromPage, int toPage, int pageCount);

// The first page and the step of a range (0 all, 1 odd, 2 even pages).
struct PageWalk {
    int start = 1;
    int step = 1;
    bool operator==(const PageWalk&) const = default;
};
PageWalk WalkPages(int first, int range);

} // namespace print_engine
