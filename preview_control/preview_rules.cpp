/*
 * Implements the preview window's rules as plain functions over numbers, strings and the printer
 * dialog's settings, with no window state of their own. Paging takes the shown page and the button
 * state in and gives both back. The page box and the zoom list read typed text through
 * parseNumber, and drawableZoom uses zoomedPixels to keep a redraw under a pixel cap. The layout
 * functions turn window sizes into bars, area and scroll ranges. pagesToPrint picks the chosen
 * pages, which planPrintDocuments splits into print documents by copies, collation and target.
 */
#include "preview_control/preview_rules.h"

#include "platform/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lumo {

// All rounding here goes through this, so layout and zoom texts round 2.5 to 2 and 3.5 to 4.
int roundHalfEven(double value) { return platform::units::Round(value); }

NavButtons initialButtons(int pageCount)
{
    // Back always starts off; forward is on for every count but 1, zero included.
    const bool many = pageCount != 1;
    return {false, many};
}

bool isPagingCommand(int button)
{
    // Every index not listed here counts as paging, including indexes with no command such as 2 or
    // 23; pagingCommand takes those to page 1.
    switch (button) {
    case btnSaveAs:
    case btnPrint:
    case btnZoom100:
    case btnWholePage:
    case btnZoomIn:
    case btnZoomOut:
    case btnClose:
    case btnAbout: return false;
    default: return true;
    }
}

PagingStep pagingCommand(int button, int shownPage, int currentPage, int pageCount, NavButtons buttons)
{
    const int n = pageCount;
    int p = shownPage;
    switch (button) {
    // Only the end reached is touched: Previous from page 4 of 5 with back on and forward off
    // gives page 3 with both on, and back goes off only on reaching page 1.
    case btnPrevious:
        p = p - 1;
        if (p <= 1) {
            p = 1;
            buttons.back = false;
        }
        if (p < n)
            buttons.forward = true;
        break;
    case btnNext:
        // Shown page 0 means nothing is shown yet, so the first Next lands on page 2 as if from
        // page 1.
        if (p == 0)
            p = 1;
        p = p + 1;
        // Reaching or passing the last page clamps to it and switches forward off; Next from 4 of
        // 5 gives 5 with forward off.
        if (p >= n) {
            p = n;
            buttons.forward = false;
        }
        if (p <= n)
            buttons.back = true;
        break;
    case btnLast:
        p = n;
        buttons = {true, false};
        break;
    // Takes the page the caller remembers, not the shown one; with one page or none the page is
    // taken unclamped and the buttons stay as they were.
    case btnGoToPage:
        p = currentPage;
        if (n > 1) {
            if (p <= 1) {
                p = 1;
                buttons = {false, true};
            } else if (p < n) {
                buttons = {true, true};
            } else {
                p = n;
                buttons = {true, false};
            }
        }
        break;
    default: // first page, and every index without a command of its own
        p = 1;
        buttons = {false, n > 1};
        break;
    }
    return {p, buttons};
}

std::optional<double> parseNumber(const std::string& text)
{
    // Only blanks and tabs are trimmed; any other whitespace at either end makes the parse fail
    // further down.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    std::string s = text.substr(first, last - first + 1);
    // Every comma becomes a decimal point, so "12,5" reads 12.5, while "1,234.5" turns into two
    // points and is refused by the end check below.
    std::replace(s.begin(), s.end(), ',', '.');
    bool negative = false;
    std::size_t i = 0;
    // The sign is taken off by hand and applied after parsing, so a leading '+' is accepted, which
    // from_chars alone refuses.
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    // Digits or a decimal point must follow: no "inf", "nan" or hex.
    if (i >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'))
        return std::nullopt;
    double value = 0;
    const char* begin = s.data() + i;
    const char* end = s.data() + s.size();
    // from_chars in its general format reads plain and exponent forms such as "1e3"; any text left
    // after the number fails the parse.
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return negative ? -value : value;
}

PageBoxEnter pageBoxEnter(const std::string& text, int currentPage, int pageCount, int shownPage)
{
    const std::optional<double> number = parseNumber(text);
    if (!number)
        return {};
    // A nullopt from CheckedRound never equals currentPage, so it falls through to the range check
    // below.
    const std::optional<int> value = platform::units::CheckedRound(*number);
    // Entering the page already remembered does nothing, e.g. "1" while on page 1.
    if (value == currentPage)
        return {};
    // A shownPage of 0, nothing shown yet, is put back as 1, so the box never shows 0.
    if (!value || *value < 1 || *value > pageCount)
        return {PageBoxEnter::ShowShownPage, std::max(1, shownPage)};
    return {PageBoxEnter::GoToPage, *value};
}

float zoomFromText(const std::string& text)
{
    std::string digits;
    // Every '%' goes, wherever it stands, so "%1%5%0" reads as 150.
    for (char c : text)
        if (c != '%')
            digits += c;
    const std::optional<double> number = parseNumber(digits);
    // Zero, negatives and unreadable text fall back to 1.0; above 500 % the factor is cut to 5.0,
    // so "750" gives 5.0.
    if (!number || !(*number > 0))
        return 1.0f;
    return static_cast<float>(std::min(*number / 100.0, 5.0));
}

// A factor of 0.125 gives 12.5, which rounds to the even 12 and shows "12%".
std::string zoomText(float factor) { return std::to_string(roundHalfEven(double(factor) * 100.0)) + "%"; }

float zoomStep(float factor, int direction)
{
    const double next = double(factor) + (direction > 0 ? 0.05 : -0.05);
    // Rounding to 1e-4 removes the float residue: one step down from 0.05f leaves a value under
    // 1e-9, which this makes exactly 0 for effectiveZoom to read as 100 %.
    return static_cast<float>(std::round(next * 10000.0) / 10000.0);
}

float effectiveZoom(float factor) { return factor <= 0 ? 1.0f : factor; }

long long zoomedPixels(double pageWidth, double pageHeight, float factor, double pxPerMm)
{
    // Each side is rounded on its own before multiplying; a side of 0 or below gives 0 pixels, so
    // an empty page always fits.
    const long long w = std::llround(pageWidth * factor * pxPerMm);
    const long long h = std::llround(pageHeight * factor * pxPerMm);
    return w > 0 && h > 0 ? w * h : 0;
}

float drawableZoom(double pageWidth, double pageHeight, float wanted, float lastDrawn, double pxPerMm,
                   long long maxPixels)
{
    const auto fits = [&](float factor) {
        // A factor of 0 or below never fits, so a lastDrawn of 0 passes on to the search.
        return factor > 0 && zoomedPixels(pageWidth, pageHeight, factor, pxPerMm) <= maxPixels;
    };
    if (fits(wanted))
        return wanted;
    if (fits(lastDrawn))
        return lastDrawn;
    // The exact bound, from which rounding to whole pixels takes a step or two.
    const double atOne = pageWidth * pxPerMm * pageHeight * pxPerMm;
    // bound is where the unrounded area meets the cap: A3 at 96 px per inch has about 1,781,900
    // pixels at factor 1, and a cap of 40 << 20 gives a bound near 4.8517, so the search starts at
    // 485 % and takes 4.85.
    const double bound = std::sqrt(double(maxPixels) / atOne);
    // Rounding each side can push the percent at the bound over the cap, so the search walks down
    // one percent at a time, down to 1 %.
    for (double percent = std::floor(bound * 100); percent >= 1; --percent)
        if (fits(static_cast<float>(percent / 100)))
            return static_cast<float>(percent / 100);
    // Below 1 %, as for a page of kilometres, the loop above never runs; the factor shrinks from
    // the bound by 1 % a step, at most 100 times, and the last value tried is returned.
    float factor = static_cast<float>(bound);
    for (int step = 0; step < 100 && !fits(factor); ++step)
        factor *= 0.99f;
    return factor;
}

float wholePageZoom(const WholePageInput& in)
{
    // Each direction leaves room for its bar and 10 around the box and adds 5 to the page; the
    // height also loses the toolbar. The smaller factor fits both ways.
    const double fx = (in.innerWidth - in.vbarWidth - 10) / std::abs(in.pageWidth + 5);
    const double fy = (in.innerHeight - in.hbarHeight - 10 - in.toolbarHeight) / std::abs(in.pageHeight + 5);
    double factor = fy < fx ? fy : fx;
    // A window smaller than those allowances gives 0 or less, which is raised to 1 %.
    if (!(factor > 0))
        factor = 0.01;
    return static_cast<float>(factor);
}

RectMm pageInMargins(double width, double height, const Margins& m)
{
    // Nothing is clamped: margins wider than the area give a negative width.
    return {m.left, m.top, width - m.left - m.right, height - m.top - m.bottom};
}

ZoomedBox zoomedBox(double pageWidth, double pageHeight, float factor, double areaWidth, double areaHeight)
{
    ZoomedBox box;
    box.width = pageWidth * factor;
    box.height = pageHeight * factor;
    // A bar is wanted only when the zoomed side exceeds the area; equal sizes show none.
    box.hbarVisible = box.width > areaWidth;
    box.vbarVisible = box.height > areaHeight;
    return box;
}

ScrollRange scrollRange(double area, double box)
{
    ScrollRange r;
    // The maximum is the overhang plus 5, with minimum and value left at -5; area 236 and box
    // 148.5 give round(87.5) = 88, maximum 93 and page step 9. The absolute value gives a range
    // even when the box is smaller than the area.
    const int d = roundHalfEven(area - box);
    r.maximum = std::abs(d) + 5;
    r.pageStep = r.maximum / 10;
    return r;
}

Layout computeLayout(const LayoutInput& in)
{
    // The toolbar's height plus 2, rounded half to even: 7.5 gives 9.5 and then 10.
    const int t = roundHalfEven(in.toolbarHeight + 2);
    Layout l;
    l.vbar = {in.innerWidth - in.vbarWidth - 2, double(t), in.vbarWidth, in.innerHeight - in.hbarHeight - t};
    l.hbar = {2, in.innerHeight - in.hbarHeight, in.innerWidth - in.vbarWidth - 2, in.hbarHeight};
    l.area = {2, double(t), l.vbar.left - 2, l.hbar.top - t};
    // Centred across the area but never nearer than 5 to its left edge, so a box wider than the
    // area starts at 5.
    l.boxLeft = std::max(5, roundHalfEven((l.area.width - in.boxWidth) / 2));
    l.boxTop = 5;
    l.vrange = scrollRange(l.area.height, in.boxHeight);
    l.hrange = scrollRange(l.area.width, in.boxWidth);
    return l;
}

std::optional<std::string> checkPages(int pageCount, std::size_t arraySize)
{
    if (pageCount < 1)
        return "page count " + std::to_string(pageCount) + " is below 1";
    // Page k sits at index k, so page pageCount needs an element at that index: 3 pages need at
    // least 4 elements.
    if (arraySize <= static_cast<std::size_t>(pageCount))
        return "the page list holds no file for page " + std::to_string(pageCount) + " (it has "
               + std::to_string(arraySize) + " elements)";
    return std::nullopt;
}

std::optional<std::string> checkPrintRange(int from, int to, int pageCount)
{
    // Bounds are checked before order, so 0..2 of 3 reports the bounds and 3..2 of 3 reports the
    // order.
    if (from < 1 || to > pageCount || from > pageCount || to < 1)
        return "print range " + std::to_string(from) + " to " + std::to_string(to) + " is outside pages 1 to "
               + std::to_string(pageCount);
    if (from > to)
        return "print range " + std::to_string(from) + " to " + std::to_string(to)
               + ": the first page is after the last";
    return std::nullopt;
}

std::string withDefaultExtension(const std::string& path, const std::string& ext)
{
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the part after the last '/' counts, so a dot in a folder name does not stop the
    // extension. Any dot in the name, leading or trailing, keeps the path as it is, and so does an
    // empty extension or a path ending in '/'.
    if (ext.empty() || name.empty() || name.find('.') != std::string::npos)
        return path;
    return path + "." + ext;
}

std::vector<PrintDocumentPlan> planPrintDocuments(const std::vector<int>& pages, int copies, bool collate,
                                                  bool oneFile)
{
    std::vector<PrintDocumentPlan> plan;
    if (pages.empty())
        return plan;
    // A copy count of 0 or below prints one copy.
    copies = std::max(1, copies);
    // Collation only orders the sheets of several pages.
    const bool setBySet = collate && pages.size() > 1;
    const int sets = setBySet ? copies : 1; // passes over the pages
    const int each = setBySet ? 1 : copies; // copies of a page in one pass
    // Into one file, a single plan holds every sheet and keeps its copies at 1; each page goes in
    // `each` times per pass, giving 1,1,2,2 uncollated or 1,2,1,2 over two collated passes.
    if (oneFile)
        plan.emplace_back();
    for (int set = 0; set < sets; ++set)
        for (const int page : pages) {
            if (oneFile)
                plan.back().pages.insert(plan.back().pages.end(), std::size_t(each), page);
            else
                plan.push_back({{page}, each});
        }
    return plan;
}

std::vector<PrintDocumentPlan> planPrintDocuments(int first, int last, int copies, bool collate, bool oneFile)
{
    std::vector<int> pages;
    // A first after last leaves the list empty, and so the plan.
    for (int page = first; page <= last; ++page)
        pages.push_back(page);
    return planPrintDocuments(pages, copies, collate, oneFile);
}

namespace {
// The ranges the dialog chose, none for all pages.
std::vector<platform::PageRange> chosenRanges(const platform::PrinterSettings& chosen)
{
    // A page list wins over the range; a range of 0..0 means all pages, and any other range is
    // taken as given and cut later.
    if (!chosen.pageList.empty())
        return chosen.pageList;
    if (chosen.fromPage == 0 && chosen.toPage == 0)
        return {};
    return {{chosen.fromPage, chosen.toPage}};
}
} // namespace

std::vector<int> pagesToPrint(const platform::PrinterSettings& chosen, int first, int last)
{
    std::vector<platform::PageRange> ranges = chosenRanges(chosen);
    if (ranges.empty())
        ranges.push_back({first, last});
    std::vector<int> pages;
    for (const platform::PageRange& range : ranges)
        for (int page = std::max(first, range.first); page <= std::min(last, range.last); ++page) {
            // Odd and even go by page number, not by place in the list: the range 2-5 with odd
            // pages gives 3 and 5.
            if ((chosen.pageSet == platform::PageSet::Odd && page % 2 == 0) ||
                (chosen.pageSet == platform::PageSet::Even && page % 2 != 0))
                continue;
            pages.push_back(page);
        }
    // A list naming a page twice ("1-3,2") prints it once.
    std::sort(pages.begin(), pages.end());
    // Sorting also puts a list typed as "3,1" out as 1, 3.
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    // Reversal comes after sorting, so the highest chosen page goes first.
    if (chosen.reverse)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

std::string pageListText(const platform::PrinterSettings& chosen)
{
    std::string text;
    // All pages give empty text; the ranges are written as chosen, not cut to the pages offered.
    for (const platform::PageRange& range : chosenRanges(chosen)) {
        if (!text.empty())
            text += ",";
        text += std::to_string(range.first);
        // A range of one page is written as the bare number.
        if (range.last != range.first)
            text += "-" + std::to_string(range.last);
    }
    return text;
}

} // namespace lumo
