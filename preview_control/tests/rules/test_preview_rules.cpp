/*
 * Checks the preview rules table by table: each case names what it shows, runs one rule function
 * and compares the whole result, and SCOPED_TRACE or a streamed name points at the failing row.
 * Paging, the page box and the zoom texts feed the rules the kind of input the window gets. The
 * pixel-cap cases pin the factors drawableZoom falls back to at 96 px per inch. The layout cases
 * work out bars and ranges in millimetres. The print-document cases compare both the plan and the
 * sheets a printer would put out for it.
 */
#include "preview_control/preview_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumo {
namespace {

// One paging row: the button pressed, the shown and remembered page, the page count, the buttons
// before, and the page and buttons expected.
struct PagingCase {
    const char* what;
    int button, shown, current, count;
    NavButtons before;
    PagingStep expected;
};

TEST(PagingRules, CommandsAtBothEndsAndInTheMiddle)
{
    // The four button states, named by which pair is on.
    const NavButtons none{false, false}, back{true, false}, fwd{false, true}, both{true, true};
    // Previous from page 4 starts with back only and ends with both, since Previous switches
    // forward on but leaves back as it was.
    const std::vector<PagingCase> cases = {
        {"first from the last page", btnFirst, 5, 5, 5, back, {1, fwd}},
        {"first with one page", btnFirst, 1, 1, 1, none, {1, none}},
        {"an index without a command pages to the first", 7, 3, 3, 5, both, {1, fwd}},
        {"previous from page 2", btnPrevious, 2, 2, 5, both, {1, fwd}},
        {"previous from page 4", btnPrevious, 4, 4, 5, back, {3, both}},
        {"previous from the last", btnPrevious, 5, 5, 5, back, {4, both}},
        {"next from the first", btnNext, 1, 1, 5, fwd, {2, both}},
        {"next to the last", btnNext, 4, 4, 5, both, {5, back}},
        {"next before any page was shown", btnNext, 0, 0, 5, fwd, {2, both}},
        {"next with two pages", btnNext, 1, 1, 2, fwd, {2, back}},
        {"last from the first", btnLast, 1, 1, 5, fwd, {5, back}},
        {"go to the first page", btnGoToPage, 3, 1, 5, both, {1, fwd}},
        {"go to a middle page", btnGoToPage, 1, 3, 5, fwd, {3, both}},
        {"go to the last page", btnGoToPage, 1, 5, 5, fwd, {5, back}},
        {"go to with one page keeps the buttons", btnGoToPage, 1, 1, 1, none, {1, none}},
    };
    for (const PagingCase& c : cases)
        EXPECT_EQ(pagingCommand(c.button, c.shown, c.current, c.count, c.before), c.expected) << c.what;
}

TEST(PagingRules, OnePageDisablesAllFourNavigationButtons)
{
    // Only a single page switches forward off at load; three pages leave back off and forward on.
    EXPECT_EQ(initialButtons(1), (NavButtons{false, false}));
    EXPECT_EQ(initialButtons(3), (NavButtons{false, true}));
    // First on a single page keeps all four off, as forward needs a page after the first.
    EXPECT_EQ(pagingCommand(btnFirst, 0, 0, 1, initialButtons(1)).buttons, (NavButtons{false, false}));
}

TEST(PagingRules, ZoomSaveAndCloseAreNotPaging)
{
    for (int b : {btnSaveAs, btnPrint, btnZoom100, btnWholePage, btnZoomIn, btnZoomOut, btnClose, btnAbout})
        EXPECT_FALSE(isPagingCommand(b)) << b;
    // 2 and 23 have no command of their own and still count as paging; pagingCommand takes them to
    // page 1.
    for (int b : {int(btnFirst), int(btnPrevious), int(btnGoToPage), int(btnNext), int(btnLast), 2, 23})
        EXPECT_TRUE(isPagingCommand(b)) << b;
}

TEST(PageBox, EnterRules)
{
    struct Case {
        const char* text;
        int current, count, shown;
        PageBoxEnter::Action action;
        int page;
    };
    // Half pages round to even: 2.5 goes to page 2 and 3.5 to page 4. Entries outside the pages
    // put back the shown page, and shown page 0 puts back 1.
    const std::vector<Case> cases = {
        {"3", 1, 5, 1, PageBoxEnter::GoToPage, 3},
        {" 2.5 ", 1, 5, 1, PageBoxEnter::GoToPage, 2}, // halves to the even neighbour
        {"3.5", 1, 5, 1, PageBoxEnter::GoToPage, 4},
        {"1", 1, 5, 1, PageBoxEnter::Nothing, 0},      // the remembered page
        {"abc", 1, 5, 1, PageBoxEnter::Nothing, 0},
        {"", 2, 5, 2, PageBoxEnter::Nothing, 0},
        // A page that does not exist: the box goes back to the page on screen.
        {"0", 2, 5, 2, PageBoxEnter::ShowShownPage, 2},
        {"6", 2, 5, 2, PageBoxEnter::ShowShownPage, 2},
        {"99", 40, 55, 40, PageBoxEnter::ShowShownPage, 40},
        {"99999", 2, 5, 2, PageBoxEnter::ShowShownPage, 2}, // beyond the 16-bit range
        {"-3", 3, 5, 3, PageBoxEnter::ShowShownPage, 3},
        {"2", 1, 1, 1, PageBoxEnter::ShowShownPage, 1}, // one page: anything but 1 goes back to 1
        {"7", 1, 5, 0, PageBoxEnter::ShowShownPage, 1}, // nothing shown yet
    };
    for (const Case& c : cases) {
        const PageBoxEnter r = pageBoxEnter(c.text, c.current, c.count, c.shown);
        EXPECT_EQ(r.action, c.action) << c.text;
        // Nothing leaves the page unset, so the page is compared only for the other two actions.
        if (c.action != PageBoxEnter::Nothing) {
            EXPECT_EQ(r.page, c.page) << c.text;
        }
    }
}

TEST(Zoom, ListTexts)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // "0%", "-50", "", "abc" and "inf" all fall back to 100 %; "750" is cut to 500 %; "%1%5%0"
    // loses each '%' and reads 150; "12,5" reads 0.125, and 12.5 rounds to the even 12.
    const std::vector<Case> cases = {
        {"abc", "100%"}, {"0%", "100%"}, {"-50", "100%"}, {"", "100%"},   {"750", "500%"},
        {"125%", "125%"}, {"%1%5%0", "150%"}, {"25%", "25%"}, {"12,5", "12%"}, {"inf", "100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoomText(zoomFromText(c.text)), c.shown) << c.text;
}

TEST(Zoom, OutFromHundredStepsToFiveThenBackToHundred)
{
    float factor = 1.0f;
    // Nineteen steps down from 100 % show 95 % to 5 % in whole percents, with no float residue in
    // the text.
    for (int percent = 95; percent >= 5; percent -= 5) {
        factor = effectiveZoom(zoomStep(factor, -1));
        EXPECT_EQ(zoomText(factor), std::to_string(percent) + "%");
    }
    // The twentieth step reaches exactly 0, which effectiveZoom turns back into 100 %.
    factor = effectiveZoom(zoomStep(factor, -1));
    EXPECT_EQ(zoomText(factor), "100%");
}

TEST(Zoom, InHasNoUpperBound)
{
    // Stepping has no upper bound: 500 % steps on to 505 %, though a typed zoom stops at 500 %.
    EXPECT_EQ(zoomText(zoomStep(5.0f, 1)), "505%");
    EXPECT_EQ(zoomText(zoomStep(1.0f, 1)), "105%");
}

// A zoom whose page would pass the pixel cap is not taken: the last factor
// drawn stays; a page that cannot be drawn even at that (another page, or
// the first show) takes the largest whole percent that fits.
TEST(Zoom, BeyondThePixelCapTheLastDrawableFactorStays)
{
    // 96 pixels per inch expressed per millimetre, about 3.78.
    constexpr double kScreen = 96 / 25.4;
    // 40 << 20 is 41,943,040 pixels.
    constexpr long long kCap = 40LL << 20;
    struct Case {
        double width, height;
        float wanted, lastDrawn, taken;
    };
    // A3 at 480 % rounds to 5388 × 7620 = 41,056,560 pixels, under the cap. At 500 % it does not
    // fit, so the last factor drawn stays. When that fails too, the search from the bound near
    // 4.85 takes 4.85.
    const Case cases[] = {
        {297, 420, 4.8f, 1.0f, 4.8f},      // A3 at 480 %: just under the cap
        {297, 420, 5.0f, 4.8f, 4.8f},      // A3 at 500 % keeps 480 %
        {297, 420, 5.0f, 1.0f, 1.0f},      // typed from 100 %: stays at 100 %
        {297, 420, 5.0f, 5.0f, 4.85f},     // 500 % kept from a smaller page: the most that fits
        {100, 1000, 5.4f, 5.0f, 5.4f},     // 100 x 1000 mm at 540 % draws
        {100, 1000, 5.45f, 5.4f, 5.4f},    // and one step in keeps it
        {2000, 2000, 1.0f, 1.0f, 0.85f},   // too large at 100 % from the start
        {0, 0, 5.0f, 1.0f, 5.0f},          // nothing to draw is no cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.wanted);
        const float taken = drawableZoom(c.width, c.height, c.wanted, c.lastDrawn, kScreen, kCap);
        EXPECT_FLOAT_EQ(taken, c.taken);
        EXPECT_LE(zoomedPixels(c.width, c.height, taken, kScreen), kCap);
    }
    // One percent more than those taken passes the cap.
    EXPECT_GT(zoomedPixels(297, 420, 4.86f, kScreen), kCap);
    EXPECT_GT(zoomedPixels(100, 1000, 5.45f, kScreen), kCap);
    // At 2000 × 2000 mm, 0.85 draws 6425² = 41,280,625 pixels, while 0.86 would need 6501² =
    // 42,263,001.
    EXPECT_GT(zoomedPixels(2000, 2000, 0.86f, kScreen), kCap);
    // A page of kilometres fits only below 1 %.
    const float tiny = drawableZoom(2e6, 2e6, 1.0f, 1.0f, kScreen, kCap);
    EXPECT_GT(tiny, 0.0f);
    EXPECT_LT(tiny, 0.01f);
    EXPECT_LE(zoomedPixels(2e6, 2e6, tiny, kScreen), kCap);
    // Three percent more already passes the cap, so the shrinking stops close to the bound.
    EXPECT_GT(zoomedPixels(2e6, 2e6, tiny * 1.03f, kScreen), kCap);
}

TEST(Zoom, WholePageFitsTheSmallerDirection)
{
    WholePageInput in;
    in.innerWidth = 400;
    in.innerHeight = 250;
    in.vbarWidth = 5;
    in.hbarHeight = 5;
    in.toolbarHeight = 8;
    in.pageWidth = 210;
    in.pageHeight = 297;
    // fx = 385 / 215, fy = 227 / 302: the height decides.
    EXPECT_FLOAT_EQ(wholePageZoom(in), float(227.0 / 302.0));
    in.innerHeight = 2000;
    // With a tall window the width decides: 385 / 215 ≈ 1.79.
    EXPECT_FLOAT_EQ(wholePageZoom(in), float(385.0 / 215.0));
    in.innerWidth = 10; // a window too small gives the smallest factor
    // The width left is 10 - 5 - 10 = -5, a negative factor that is raised to 0.01.
    EXPECT_FLOAT_EQ(wholePageZoom(in), 0.01f);
}

TEST(Margins, ThePageGoesInsideTheMargins)
{
    // Margins of 10 and 20 on a 200 × 287 area leave 180 × 247 at (10, 20); no margins leave the
    // whole area.
    EXPECT_EQ(pageInMargins(200, 287, {10, 20, 10, 20}), (RectMm{10, 20, 180, 247}));
    EXPECT_EQ(pageInMargins(200, 287, {}), (RectMm{0, 0, 200, 287}));
}

TEST(ZoomedBox, BarsOnlyWhenThePageIsLarger)
{
    // At 100 %, a 210 × 297 page fits the width 300 but not the height 200, so only the vertical
    // bar is wanted.
    ZoomedBox b = zoomedBox(210, 297, 1.0f, 300, 200);
    EXPECT_DOUBLE_EQ(b.width, 210);
    EXPECT_FALSE(b.hbarVisible);
    EXPECT_TRUE(b.vbarVisible);
    // At 50 % the box is 105 × 148.5 and fits both ways.
    b = zoomedBox(210, 297, 0.5f, 300, 200);
    EXPECT_FALSE(b.hbarVisible);
    EXPECT_FALSE(b.vbarVisible);
    EXPECT_DOUBLE_EQ(b.height, 148.5);
}

TEST(Layout, BarsAreaAndCentredPage)
{
    LayoutInput in;
    in.toolbarHeight = 7.5; // T = round(9.5) = 10 (halves to even)
    in.innerWidth = 340;
    in.innerHeight = 250;
    in.vbarWidth = 4;
    in.hbarHeight = 4;
    in.boxWidth = 105;
    in.boxHeight = 148.5;
    // The vertical bar sits 2 from the right edge (340 - 4 - 2 = 334) and runs from the toolbar at
    // 10 down to the horizontal bar at 250 - 4 = 246; the area fills the rest, 332 × 236.
    const Layout l = computeLayout(in);
    EXPECT_EQ(l.vbar, (RectMm{334, 10, 4, 236}));
    EXPECT_EQ(l.hbar, (RectMm{2, 246, 334, 4}));
    EXPECT_EQ(l.area, (RectMm{2, 10, 332, 236}));
    EXPECT_EQ(l.boxLeft, 114); // (332 - 105) / 2 = 113.5 → 114
    EXPECT_EQ(l.boxTop, 5);
    EXPECT_EQ(l.vrange, (ScrollRange{-5, -5, 93, 9})); // |round(87.5)| + 5 = 93
    // Horizontally, 332 - 105 = 227 gives maximum 232 and page step 23.
    EXPECT_EQ(l.hrange, (ScrollRange{-5, -5, 232, 23}));
}

TEST(Layout, AWidePageStartsFiveFromTheLeft)
{
    LayoutInput in;
    in.innerWidth = 200;
    in.innerHeight = 200;
    in.boxWidth = 420;
    in.boxHeight = 594;
    // With no toolbar the top is 2 and the area is 196 wide. Centring would give (196 - 420) / 2 =
    // -112, so the box is held at 5. round(196 - 420) = -224 gives maximum 229, and 420 - 229 =
    // 191 = 196 - 5.
    const Layout l = computeLayout(in);
    EXPECT_EQ(l.boxLeft, 5);
    // At the maximum a larger page ends 5 mm before the far edge.
    EXPECT_DOUBLE_EQ(-l.hrange.maximum + in.boxWidth, l.area.width - 5);
}

TEST(Checks, PagesAndRanges)
{
    // A page count below 1 is refused, whatever the list.
    EXPECT_TRUE(checkPages(0, 5));
    EXPECT_TRUE(checkPages(-1, 5));
    EXPECT_TRUE(checkPages(3, 3)); // no element 3
    // Pages 1..3 need indexes up to 3, so four elements are the fewest that pass; a fifth is
    // allowed.
    EXPECT_FALSE(checkPages(3, 4));
    EXPECT_FALSE(checkPages(3, 5)); // 0..n+1 as Ovalix passes it
    EXPECT_FALSE(checkPrintRange(1, 3, 3));
    EXPECT_FALSE(checkPrintRange(2, 2, 3));
    // The bounds fail for page 0 and for page 4 of 3; 3..2 lies inside the pages but runs
    // backwards.
    EXPECT_TRUE(checkPrintRange(0, 2, 3));
    EXPECT_TRUE(checkPrintRange(1, 4, 3));
    EXPECT_TRUE(checkPrintRange(3, 2, 3));
}

TEST(SaveName, DefaultExtension)
{
    EXPECT_EQ(withDefaultExtension("/tmp/page", "emf"), "/tmp/page.emf");
    EXPECT_EQ(withDefaultExtension("/tmp/page.emf", "emf"), "/tmp/page.emf");
    // The dot in the folder a.b does not count; only the last part of the path is looked at.
    EXPECT_EQ(withDefaultExtension("/tmp/a.b/page", "emf"), "/tmp/a.b/page.emf");
    // A name with another extension keeps it; no extension is swapped.
    EXPECT_EQ(withDefaultExtension("/tmp/page.wmf", "emf"), "/tmp/page.wmf");
}

// The sheets a printer puts out for a plan: each document's pages, each
// page in the document's copies (a printer copies a one-page job page by page).
std::vector<int> sheetsOf(const std::vector<PrintDocumentPlan>& plan)
{
    // A document {{1}, 2} gives the sheets 1, 1, and {{1, 2}, 1} gives 1, 2.
    std::vector<int> sheets;
    for (const PrintDocumentPlan& document : plan)
        for (const int page : document.pages)
            sheets.insert(sheets.end(), std::size_t(document.copies), page);
    return sheets;
}

TEST(PrintDocuments, CollatedCopiesComeOutSetBySetOnAPrinterAndInAFile)
{
    struct Case {
        const char* what;
        int first, last, copies;
        bool collate, oneFile;
        std::vector<PrintDocumentPlan> plan;
        std::vector<int> sheets;
    };
    // Collation splits a printer plan only when there are several pages: one page in four collated
    // copies stays a single job of four copies. A copy count of 0 prints once, and first after
    // last gives no document.
    const std::vector<Case> cases = {
        {"collated, printer: copy by copy, a job of one copy per page", 1, 2, 2, true, false,
         {{{1}, 1}, {{2}, 1}, {{1}, 1}, {{2}, 1}}, {1, 2, 1, 2}},
        {"uncollated, printer: a job per page, the printer copies", 1, 2, 2, false, false,
         {{{1}, 2}, {{2}, 2}}, {1, 1, 2, 2}},
        {"collated, a range of three pages in three copies", 2, 4, 3, true, false,
         {{{2}, 1}, {{3}, 1}, {{4}, 1}, {{2}, 1}, {{3}, 1}, {{4}, 1}, {{2}, 1}, {{3}, 1}, {{4}, 1}},
         {2, 3, 4, 2, 3, 4, 2, 3, 4}},
        {"collated, one page: one job, the printer copies", 3, 3, 4, true, false, {{{3}, 4}}, {3, 3, 3, 3}},
        {"collated, one copy", 1, 3, 1, true, false, {{{1}, 1}, {{2}, 1}, {{3}, 1}}, {1, 2, 3}},
        {"no copy count: one", 1, 2, 0, false, false, {{{1}, 1}, {{2}, 1}}, {1, 2}},
        {"collated into a file: one document set by set", 1, 2, 2, true, true, {{{1, 2, 1, 2}, 1}}, {1, 2, 1, 2}},
        {"uncollated into a file: one document page by page", 1, 2, 2, false, true, {{{1, 1, 2, 2}, 1}},
         {1, 1, 2, 2}},
        {"one copy into a file", 2, 3, 1, false, true, {{{2, 3}, 1}}, {2, 3}},
        {"an empty range prints nothing", 3, 2, 2, true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Checking the sheets as well shows the order a user gets from each plan, e.g. 1, 2, 1, 2
        // for collated copies.
        const std::vector<PrintDocumentPlan> plan = planPrintDocuments(c.first, c.last, c.copies, c.collate, c.oneFile);
        EXPECT_EQ(plan, c.plan);
        EXPECT_EQ(sheetsOf(plan), c.sheets);
    }
}

// The pages a print command takes and the order it sends them in: the
// dialog's page list (not only its first and last page), its range, its page
// set and its reverse order, cut to the pages the caller offers.
TEST(PrintDocuments, PagesToPrintFollowTheListTheSetAndTheOrder)
{
    using platform::PageSet;
    struct Case {
        const char* what;
        std::vector<platform::PageRange> list;
        int from, to;
        PageSet set;
        bool reverse;
        int first, last; // the pages offered
        std::vector<int> pages;
        const char* text;
    };
    // Rows with an empty list and 0..0 stand for all pages and give empty text; rows with a list
    // also set from and to, but the list alone decides. The text keeps the whole list while the
    // pages are cut: 1,3,7-9 offered 2..8 prints 3, 7, 8, and a page named twice still shows twice
    // in the text.
    const std::vector<Case> cases = {
        {"all pages", {}, 0, 0, PageSet::All, false, 1, 5, {1, 2, 3, 4, 5}, ""},
        {"a range", {}, 2, 4, PageSet::All, false, 1, 5, {2, 3, 4}, "2-4"},
        {"the list 1,3: pages 1 and 3 only", {{1, 1}, {3, 3}}, 1, 3, PageSet::All, false, 1, 5, {1, 3}, "1,3"},
        {"a list of pages and ranges", {{1, 2}, {4, 5}}, 1, 5, PageSet::All, false, 1, 6, {1, 2, 4, 5}, "1-2,4-5"},
        {"a list cut to the pages offered", {{1, 1}, {3, 3}, {7, 9}}, 1, 9, PageSet::All, false, 2, 8, {3, 7, 8},
         "1,3,7-9"},
        {"a page named twice prints once", {{1, 3}, {2, 2}}, 1, 3, PageSet::All, false, 1, 5, {1, 2, 3}, "1-3,2"},
        {"reverse: the last page first", {}, 0, 0, PageSet::All, true, 1, 4, {4, 3, 2, 1}, ""},
        {"reverse of a list", {{1, 1}, {3, 4}}, 1, 4, PageSet::All, true, 1, 5, {4, 3, 1}, "1,3-4"},
        {"odd pages", {}, 0, 0, PageSet::Odd, false, 1, 5, {1, 3, 5}, ""},
        {"even pages", {}, 0, 0, PageSet::Even, false, 1, 5, {2, 4}, ""},
        {"odd by the page's number, not its place", {}, 2, 5, PageSet::Odd, false, 1, 5, {3, 5}, "2-5"},
        {"even pages of a list, reversed", {{1, 2}, {4, 6}}, 1, 6, PageSet::Even, true, 1, 6, {6, 4, 2}, "1-2,4-6"},
        {"even pages of page 1: none", {}, 1, 1, PageSet::Even, false, 1, 3, {}, "1"},
        {"a list wholly outside", {{7, 7}, {9, 9}}, 7, 9, PageSet::All, false, 1, 5, {}, "7,9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::PrinterSettings chosen;
        chosen.pageList = c.list;
        chosen.fromPage = c.from;
        chosen.toPage = c.to;
        chosen.pageSet = c.set;
        chosen.reverse = c.reverse;
        EXPECT_EQ(pagesToPrint(chosen, c.first, c.last), c.pages);
        EXPECT_EQ(pageListText(chosen), c.text);
    }
}

// The sheets that come out for the pages chosen with copies and collation:
// the list, the set and the order hold in every copy, whether the printer
// takes a job per page or a file takes one document.
TEST(PrintDocuments, ListSetAndOrderHoldInEveryCopy)
{
    struct Case {
        const char* what;
        std::vector<int> pages;
        int copies;
        bool collate, oneFile;
        std::vector<PrintDocumentPlan> plan;
        std::vector<int> sheets;
    };
    // The pages come in already chosen and ordered, so a reversed list such as 3, 2, 1 keeps its
    // order in every copy.
    const std::vector<Case> cases = {
        {"list 1,3 collated on a printer", {1, 3}, 2, true, false, {{{1}, 1}, {{3}, 1}, {{1}, 1}, {{3}, 1}},
         {1, 3, 1, 3}},
        {"list 1,3 not collated on a printer", {1, 3}, 2, false, false, {{{1}, 2}, {{3}, 2}}, {1, 1, 3, 3}},
        {"reversed, collated, into a file", {3, 2, 1}, 2, true, true, {{{3, 2, 1, 3, 2, 1}, 1}},
         {3, 2, 1, 3, 2, 1}},
        {"reversed, not collated, on a printer", {3, 2, 1}, 2, false, false, {{{3}, 2}, {{2}, 2}, {{1}, 2}},
         {3, 3, 2, 2, 1, 1}},
        {"even pages reversed, three collated copies", {4, 2}, 3, true, false,
         {{{4}, 1}, {{2}, 1}, {{4}, 1}, {{2}, 1}, {{4}, 1}, {{2}, 1}}, {4, 2, 4, 2, 4, 2}},
        {"one page of the set, collated: the printer copies", {3}, 3, true, false, {{{3}, 3}}, {3, 3, 3}},
        {"no page: no document", {}, 2, true, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PrintDocumentPlan> plan = planPrintDocuments(c.pages, c.copies, c.collate, c.oneFile);
        EXPECT_EQ(plan, c.plan);
        EXPECT_EQ(sheetsOf(plan), c.sheets);
    }
}

TEST(Rounding, HalvesToEven)
{
    // Halves go to the even neighbour on both sides of zero: 2.5 and -2.5 give 2 and -2, and 3.5
    // gives 4.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    // A value beyond int is expected to come back as the largest int.
    EXPECT_EQ(roundHalfEven(1e12), std::numeric_limits<int>::max());
}

} // namespace
} // namespace lumo
