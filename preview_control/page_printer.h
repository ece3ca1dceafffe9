#pragma once
// The page holder (a page file loaded as a picture with its natural size)
// and printing pages on the system printer or into a PDF file.
#include "platform/emf/player/picture.h"
#include "platform/modal/modal.h"
#include "preview_control/lumo_result.h"
#include "preview_control/preview_rules.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPrinter;

namespace lumo {

struct PageHolder {
    platform::emf::Picture picture;
    double widthMm = 0; // natural size (the metafile's frame)
    double heightMm = 0;
};

// Loads a page file; false with a message naming the file.
bool LoadPage(const std::string& path, PageHolder& holder, std::string& error);

// Loads a page file as the preview window shows it. A frame given right to
// left or bottom to top shows at its extent, drawn as the player draws (and
// prints) it; an empty frame gives way to the rectangle around the drawing,
// the frame a metafile made without one gets. False with a message when
// the page has no size either way.
bool LoadShownPage(const std::string& path, PageHolder& holder, std::string& error);

// Copies a page file byte for byte. The target is replaced only by a whole
// copy; false with a message when the source cannot be read or the target written.
bool CopyPageFile(const std::string& from, const std::string& to, std::string& error);

// The printer dialog of the control: no selection; printing into a PDF file
// is offered, and without any printer the dialog suggests the file in the
// user's documents. Pages minPage..maxPage may be chosen; with shownFrom and
// shownTo above 0 it opens on that page range, else on all pages. nullopt
// when the user cancels.
std::optional<platform::PrinterSettings> AskPrinter(int minPage, int maxPage, int shownFrom = 0, int shownTo = 0);

// The pages the dialog's answer prints within first..last (pagesToPrint):
// first and last are the lowest and highest of them. Choices that leave no
// page (a range or list wholly outside, a page set none of the pages has)
// are refused with the message for the user.
struct PageSpanChoice {
    int first = 0;
    int last = 0;
    std::string refusal; // set when nothing of the range can be printed
};
PageSpanChoice ChosenPages(const platform::PrinterSettings& chosen, int first, int last);

// Prints pages first..last of `files` (page k is files[k]) on the printer
// chosen, as far as its page list and page set take them, in its order
// (pagesToPrint): on a printer each page is a job of its own (collated copies of
// several pages copy by copy, a job of one copy per page), into a PDF file
// all pages are one document, with the copies asked for repeated in it in
// the printer's order (planPrintDocuments). A failure stops at that page
// with a German message naming it; a printer chosen that the system no
// longer has prints nothing (PrinterGoneMessage).
// Each page is loaded into `holder` for printing.
LumoResult PrintPages(const std::vector<std::string>& files, int first, int last,
                      const platform::PrinterSettings& chosen, const Margins& margins, PageHolder& holder);

// Makes the printer for job number `job` (1, 2, … within one call) on the
// printer chosen in the dialog (empty name: the default printer). The
// default makes a CUPS printer, or a PDF writer when the dialog chose a PDF
// file or the system has no printer. Tests install their own.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>(const platform::PrinterSettings& chosen, int job)>;
void setPrinterFactory(PrinterFactory factory); // empty: back to the default
std::unique_ptr<QPrinter> makePrinter(const platform::PrinterSettings& chosen, int job);

// Where the default writes PDF jobs when the system has no printer and the
// dialog named no file.
std::string defaultPdfPath(int job);

// What one print command prints into: the chosen settings, with the PDF file
// the control names itself when the default printer maker has no printer to
// print on and no file was chosen.
platform::PrinterSettings PrintTarget(const platform::PrinterSettings& chosen);

// True when the pages of one print command go into one PDF file as one
// document; a printer takes each page as a job of its own.
bool PrintsIntoOneFile(const platform::PrinterSettings& target);

// True when the dialog chose a printer (not a file) that the system no
// longer has, e.g. a queue deleted while the dialog was open. The test
// printer makers (setPrinterFactory) have every printer.
bool GonePrinter(const platform::PrinterSettings& chosen);
std::string PrinterGoneMessage(const std::string& printerName);

// One print document: begin() makes the printer for job `job` and opens the
// document, add() draws a page on a sheet of its own, end() finishes it. A
// failure aborts the document (a PDF file written so far goes, an earlier
// file of that name stays).
class PageDocument {
public:
    PageDocument();
    ~PageDocument();
    PageDocument(const PageDocument&) = delete;
    PageDocument& operator=(const PageDocument&) = delete;

    // The job is named after the library state's JobName.
    LumoResult begin(const platform::PrinterSettings& chosen, int job);
    bool isOpen() const;
    // Played as vectors at the margins' top-left, stretched over the
    // printable area less the margins.
    LumoResult add(const PageHolder& page, const Margins& margins);
    // Done, with the PDF file in pdfFiles when the control named it.
    LumoResult end();

private:
    struct Open;
    std::unique_ptr<Open> m_open;
};

// What the user is told after printing into PDF files the control named.
std::string PdfFilesMessage(const std::vector<std::string>& files);

} // namespace lumo
