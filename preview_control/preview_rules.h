#pragma once
// The preview window's rules as plain functions: paging, the page box, zoom
// and its texts, the whole-page factor, the page box geometry with the print
// margins, the layout of bars and page area, and the argument checks of the
// control's methods. All lengths are millimetres.
#include "platform/modal/modal.h"

#include <optional>
#include <string>
#include <vector>

namespace lumo {

// Rounds to the nearest whole number, halves to the even neighbour.
int roundHalfEven(double value);

// First/Previous and Next/Last are always switched in pairs.
struct NavButtons {
    bool back = false;    // First, Previous
    bool forward = false; // Next, Last
    bool operator==(const NavButtons&) const = default;
};

// Toolbar indexes of the commands.
enum PreviewButton : int {
    btnSaveAs = 1,
    btnPrint = 3,
    btnFirst = 5,
    btnPrevious = 6,
    btnGoToPage = 8,
    btnNext = 10,
    btnLast = 11,
    btnZoom100 = 15,
    btnWholePage = 16,
    btnZoomIn = 17,
    btnZoomOut = 18,
    btnClose = 20,
    btnAbout = 22,
};
constexpr int kToolbarButtonCount = 23;

// The buttons after loading the window for pageCount pages.
NavButtons initialButtons(int pageCount);

// What a paging command (5, 6, 8, 10, 11; any other index pages like 5)
// decides: the page to show and the state of the navigation buttons.
struct PagingStep {
    int page = 1;
    NavButtons buttons;
    bool operator==(const PagingStep&) const = default;
};
PagingStep pagingCommand(int button, int shownPage, int currentPage, int pageCount, NavButtons buttons);
bool isPagingCommand(int button);

// Enter in the page box. A number outside the pages puts the page shown back
// into the box, so the box never names another page than the one on screen.
struct PageBoxEnter {
    enum Action { Nothing, ShowShownPage, GoToPage } action = Nothing;
    int page = 0; // the new current page
};
PageBoxEnter pageBoxEnter(const std::string& text, int currentPage, int pageCount, int shownPage);

// A number as a user types it: blanks around it, a sign, "." or "," as the
// decimal point, an exponent. nullopt for anything else.
std::optional<double> parseNumber(const std::string& text);

// Zoom list text → factor: every "%" removed, a number above 0 / 100,
// at most 5.0; anything else 1.0.
float zoomFromText(const std::string& text);
// "125%": the factor in whole percent.
std::string zoomText(float factor);
// Zoom in (+1) or out (-1) by 5 %, without bounds. The step is taken on
// whole hundredths of a percent so that twenty steps down from 100 % reach 0
// exactly instead of a float residue shown as "0%".
float zoomStep(float factor, int direction);
// A factor of 0 or below draws at 100 %.
float effectiveZoom(float factor);
// The pixels of a page of pageWidth × pageHeight mm at factor, each side
// rounded to whole pixels as the window draws it.
long long zoomedPixels(double pageWidth, double pageHeight, float factor, double pxPerMm);
// The factor a redraw takes so that the page is drawn within maxPixels:
// `wanted` when it fits; else `lastDrawn`, so a step beyond the cap has no
// effect; else (another page, or the first one) the largest whole percent
// that fits, below 1 % the largest factor.
float drawableZoom(double pageWidth, double pageHeight, float wanted, float lastDrawn, double pxPerMm,
                   long long maxPixels);

// Whole page: the factor that fits the page holder into the window.
struct WholePageInput {
    double innerWidth = 0, innerHeight = 0;
    double vbarWidth = 0, hbarHeight = 0, toolbarHeight = 0;
    double pageWidth = 0, pageHeight = 0;
};
float wholePageZoom(const WholePageInput& in);

struct Margins {
    double left = 0, top = 0, right = 0, bottom = 0;
};
struct RectMm {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const RectMm&) const = default;
};
// Where a page goes on an area of width × height: at (left, top) of the
// margins, stretched to the area less the margins (aspect not kept).
RectMm pageInMargins(double width, double height, const Margins& margins);

// The zoomed page box and whether the bars are wanted.
struct ZoomedBox {
    double width = 0, height = 0;
    bool hbarVisible = false, vbarVisible = false;
};
ZoomedBox zoomedBox(double pageWidth, double pageHeight, float factor, double areaWidth, double areaHeight);

// The layout of the window (Form_Resize).
struct LayoutInput {
    double toolbarHeight = 0;
    double innerWidth = 0, innerHeight = 0;
    double vbarWidth = 0, hbarHeight = 0;
    double boxWidth = 0, boxHeight = 0; // zoomed page box
};
struct ScrollRange {
    int minimum = -5, value = -5, maximum = 5, pageStep = 0;
    bool operator==(const ScrollRange&) const = default;
};
struct Layout {
    RectMm vbar, hbar, area;
    double boxLeft = 5, boxTop = 5;
    ScrollRange vrange, hrange;
};
Layout computeLayout(const LayoutInput& in);
// A bar's range for an area of `area` and a box of `box`.
ScrollRange scrollRange(double area, double box);

// Argument checks of Preview and PrintDirect; the message when they fail.
// arraySize is the number of elements of the caller's list (page k at index k).
std::optional<std::string> checkPages(int pageCount, std::size_t arraySize);
std::optional<std::string> checkPrintRange(int from, int to, int pageCount);

// A saved page name without an extension gets ".ext".
std::string withDefaultExtension(const std::string& path, const std::string& ext);

// One print document of a print command: its sheets in order (a page
// repeated where the copies are in the document) and the copies the printer
// makes of it.
struct PrintDocumentPlan {
    std::vector<int> pages;
    int copies = 1;
    bool operator==(const PrintDocumentPlan&) const = default;
};
// The documents that print `pages` in their order in `copies` copies. On a
// printer each page is a document of its own, whose copies the printer
// makes; collated copies of several pages go copy by copy, one copy per
// document, so the sheets come out 1, 2, 1, 2 and not 1, 1, 2, 2. Into one
// file all sheets are one document, in the order a printer puts them out.
std::vector<PrintDocumentPlan> planPrintDocuments(const std::vector<int>& pages, int copies, bool collate,
                                                  bool oneFile);
// The same for pages first..last.
std::vector<PrintDocumentPlan> planPrintDocuments(int first, int last, int copies, bool collate, bool oneFile);

// The pages a print command sends, in the order it sends them: those of
// first..last that the printer dialog chose (its page list, else its range
// fromPage..toPage, else all), of its page set (odd or even page numbers),
// the last first when it chose the reverse order.
std::vector<int> pagesToPrint(const platform::PrinterSettings& chosen, int first, int last);
// The page list or range chosen as the user reads it: "1,3-5", "2-4", "3".
std::string pageListText(const platform::PrinterSettings& chosen);

} // namespace lumo
