/*
 * Tests how PageView lays out an A4 page in a resizable window, with a toolbar 420 twips high set
 * before each test. SetPageDef sizes the frame and the page holder from the paper. FormResize
 * places the head, detail and foot bands and the shadow inside the document's margins, sizes and
 * shows the scroll bars, and returns false when it skips a step. The scroll-change handlers move
 * only the page holder. MaxBandHeight and Limits give the band dialogs their height limits, and
 * WriteBandSizes copies the band sizes back into a document.
 */
#include "designer/page_view.h"

#include "templates/TemplateDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace designer;

namespace {

constexpr double kA4Width = 11906;
constexpr double kA4Height = 16838;
constexpr double kToolbar = 420;

// The tolerance allows for the fractional twips that the millimetre conversions produce, for
// example 56.7 twips per millimetre.
void ExpectRect(const TwipsRect& r, double left, double top, double width, double height)
{
    EXPECT_NEAR(r.Left, left, 1e-6);
    EXPECT_NEAR(r.Top, top, 1e-6);
    EXPECT_NEAR(r.Width, width, 1e-6);
    EXPECT_NEAR(r.Height, height, 1e-6);
}

class PageViewTest : public ::testing::Test {
protected:
    // SetUp alone is enough to size the frame and the page holder, so tests may read picContainer
    // before any FormResize.
    void SetUp() override { m_view.SetPageDef(kA4Width, kA4Height, kToolbar); }

    // A window of the given inner size; its outer height adds caption and menu.
    WindowMetrics Window(double innerWidth, double innerHeight)
    {
        WindowMetrics w;
        w.InnerWidth = innerWidth;
        w.InnerHeight = innerHeight;
        w.OuterHeight = innerHeight + 600;
        w.ToolbarHeight = kToolbar;
        return w;
    }

    PageView m_view;
    templates::TemplateDocument m_doc;
};

} // namespace

TEST_F(PageViewTest, PageDefSizesFrameAndPageFromThePaper)
{
    // The page holder is 170.1 twips larger than the paper, and the frame is 170.1 twips larger
    // again, with its top offset below the toolbar.
    ExpectRect(m_view.picContainer, 283.5, kToolbar + 283.5, kA4Width + 340.2, kA4Height + 340.2);
    ExpectRect(m_view.picSubContainer, 0, 0, kA4Width + 170.1, kA4Height + 170.1);
}

TEST_F(PageViewTest, ZeroMarginsFillThePaperWithTheShadowOneMillimetreOff)
{
    EXPECT_TRUE(m_view.FormResize(Window(15360, 10000), m_doc));
    // A fresh TemplateDocument gives a head band 1500 twips high and a foot band 500 high; the
    // detail band fills what is left, 16838 - 2000 twips.
    ExpectRect(m_view.picHead, 0, 0, kA4Width, 1500);
    ExpectRect(m_view.picDetail, 0, 1500, kA4Width, kA4Height - 2000);
    ExpectRect(m_view.picFoot, 0, kA4Height - 500, kA4Width, 500);
    ExpectRect(m_view.shpFormularShadow, 56.7, 56.7, kA4Width, kA4Height);
    EXPECT_FLOAT_EQ(m_view.Limits.MaxElementWidth, kA4Width);
    EXPECT_FLOAT_EQ(m_view.Limits.MaxHeightHead, 1500);
    EXPECT_FLOAT_EQ(m_view.Limits.MaxHeightFoot, 500);
    EXPECT_FLOAT_EQ(m_view.Limits.MaxHeightDetail, kA4Height - 2000);
}

TEST_F(PageViewTest, MarginsNarrowAndMoveTheBands)
{
    m_doc.MarginLeft = 20;
    m_doc.MarginRight = 20;
    m_doc.MarginTop = 10;
    m_doc.MarginBottom = 15;
    m_view.FormResize(Window(15360, 10000), m_doc);
    // Margins of 20 mm on each side are 2 × 1134 = 2268 twips; the head starts at 1134 twips in
    // from the left and 567 twips (10 mm) down from the top.
    const double width = kA4Width - 2268;
    // Top and bottom margins of 10 + 15 mm take 25 × 56.7 = 1417.5 twips off the printable height.
    const double height = kA4Height - 25 * 56.7;
    ExpectRect(m_view.picHead, 1134, 567, width, 1500);
    ExpectRect(m_view.picDetail, 1134, 567 + 1500, width, height - 2000);
    ExpectRect(m_view.picFoot, 1134, 567 + height - 500, width, 500);
    ExpectRect(m_view.shpFormularShadow, 1134 + 56.7, 567 + 56.7, width, height);

    templates::TemplateDocument saved;
    m_view.WriteBandSizes(saved);
    EXPECT_FLOAT_EQ(saved.picHead.Width, static_cast<float>(width));
    EXPECT_FLOAT_EQ(saved.picFoot.Width, static_cast<float>(width));
    // The saved sizes are floats, so the expected doubles are cast before comparing.
    EXPECT_FLOAT_EQ(saved.picDetail.Height, static_cast<float>(height - 2000));
}

TEST_F(PageViewTest, BandsTallerThanThePrintableAreaSkipOnlyTheDetailStep)
{
    m_view.FormResize(Window(15360, 10000), m_doc);
    const TwipsRect detailBefore = m_view.picDetail;
    // A head of 9000 twips plus a foot of 8000 is more than the 16838 twips of printable height,
    // so no height is left for the detail band.
    m_doc.picHead.Height = 9000;
    m_doc.picFoot.Height = 8000;
    m_doc.MarginLeft = 10;
    EXPECT_FALSE(m_view.FormResize(Window(15360, 10000), m_doc));
    // Only the detail step is skipped: the detail band keeps the rectangle from the previous
    // resize, while the head, foot and shadow still move to the new 10 mm left margin.
    EXPECT_EQ(m_view.picDetail, detailBefore);
    ExpectRect(m_view.picHead, 567, 0, kA4Width - 567, 9000);
    ExpectRect(m_view.picFoot, 567, kA4Height - 8000, kA4Width - 567, 8000);
    ExpectRect(m_view.shpFormularShadow, 567 + 56.7, 56.7, kA4Width - 567, kA4Height);
    EXPECT_TRUE(m_view.vscPicture.Visible);
    EXPECT_FLOAT_EQ(m_view.Limits.MaxHeightHead, 9000);
}

TEST_F(PageViewTest, WideWindowHidesTheHorizontalBarAndScrollsBack)
{
    const double frameWidth = m_view.picContainer.Width;
    // A window exactly as wide as the frame, 12246.2 twips, still gives a positive range, so the
    // horizontal bar stays visible.
    m_view.FormResize(Window(frameWidth, 10000), m_doc);
    ASSERT_TRUE(m_view.hscPicture.Visible);
    EXPECT_EQ(m_view.hscPicture.Max, 830); // 12076.1 - 12246.2 + 1000, rounded
    m_view.hscPicture_Change(600);
    EXPECT_DOUBLE_EQ(m_view.picSubContainer.Left, -600);

    // At 1001 twips wider the rule gives 12076.1 - 13247.2 + 1000 = -171.1. The bar is hidden, and
    // its value and the page offset are reset to 0.
    m_view.FormResize(Window(frameWidth + 1001, 10000), m_doc);
    EXPECT_FALSE(m_view.hscPicture.Visible);
    EXPECT_EQ(m_view.hscPicture.Value, 0);
    EXPECT_DOUBLE_EQ(m_view.picSubContainer.Left, 0);
}

TEST_F(PageViewTest, ScrollPositionSurvivesAResizeWhileTheBarStays)
{
    m_view.FormResize(Window(8000, 6000), m_doc);
    m_view.vscPicture_Change(3000);
    // The vertical bar is visible both before and after the resize, so its value of 3000 is kept
    // and reapplied to the page.
    m_view.FormResize(Window(8500, 6500), m_doc);
    EXPECT_EQ(m_view.vscPicture.Value, 3000);
    EXPECT_DOUBLE_EQ(m_view.picSubContainer.Top, -3000);
}

TEST_F(PageViewTest, ScrollBarRangesFollowTheWindow)
{
    m_view.FormResize(Window(8000, 6000), m_doc);
    EXPECT_TRUE(m_view.hscPicture.Visible);
    EXPECT_TRUE(m_view.vscPicture.Visible);
    EXPECT_EQ(m_view.hscPicture.Max, 5076); // 12076.1 - 8000 + 1000
    // LargeChange is a tenth of Max using integer division: 5076 / 10 gives 507.
    EXPECT_EQ(m_view.hscPicture.LargeChange, 507);
    EXPECT_EQ(m_view.vscPicture.Max, 12408); // 17008.1 - (6000 - 1400)
    EXPECT_EQ(m_view.vscPicture.LargeChange, 1240);
    // The vertical bar is 255 twips wide against the right edge and runs from the toolbar down to
    // the top of the horizontal bar.
    ExpectRect(m_view.vscPicture.geometry, 8000 - 255, kToolbar, 255, 6000 - kToolbar - 255);
    ExpectRect(m_view.hscPicture.geometry, 0, 6000 - 255, 8000 - 255, 255);
}

TEST_F(PageViewTest, WithoutTheVerticalBarTheHorizontalOneIsAHundredTwipsShort)
{
    // Tall enough to show the page's bottom above the horizontal bar.
    WindowMetrics w = Window(8000, 18000);
    m_view.FormResize(w, m_doc);
    EXPECT_FALSE(m_view.vscPicture.Visible);
    EXPECT_TRUE(m_view.hscPicture.Visible);
    ExpectRect(m_view.hscPicture.geometry, 0, 18000 - 255, 7900, 255);
    ExpectRect(m_view.vscPicture.geometry, 8000 - 255, kToolbar, 255, 18000 - kToolbar - 255);
}

// The allowances of the rule guess the frame around the page; wherever they
// guess wrong the bar is shown all the same and reaches the page's far edge.
TEST_F(PageViewTest, TheScrollRangeReachesThePageAtEverySize)
{
    // The sizes run from windows smaller than the page to windows larger than it, so the bars are
    // seen both shown and hidden.
    for (double innerHeight : {12000.0, 16000.0, 17000.0, 17800.0, 17966.0, 17967.0, 20000.0})
        for (double innerWidth : {8000.0, 12500.0, 12700.0, 13000.0, 14000.0}) {
            WindowMetrics w = Window(innerWidth, innerHeight);
            w.OuterHeight = innerHeight + 300; // a maximised window: no border, a short caption
            m_view.FormResize(w, m_doc);
            const double shownHeight = innerHeight - (m_view.hscPicture.Visible ? w.HScrollHeight : 0);
            const double shownWidth = innerWidth - (m_view.vscPicture.Visible ? w.VScrollWidth : 0);
            // The far edge of the page is the frame's origin plus the page holder's size;
            // scrolling by Max must bring that edge into the shown area, give or take half a twip.
            const double bottom = m_view.picContainer.Top + m_view.picSubContainer.Height;
            const double right = m_view.picContainer.Left + m_view.picSubContainer.Width;
            const int vMax = m_view.vscPicture.Visible ? m_view.vscPicture.Max : 0;
            const int hMax = m_view.hscPicture.Visible ? m_view.hscPicture.Max : 0;
            EXPECT_LE(bottom - vMax, shownHeight + 0.5) << innerWidth << " x " << innerHeight;
            EXPECT_LE(right - hMax, shownWidth + 0.5) << innerWidth << " x " << innerHeight;
        }
}

TEST_F(PageViewTest, TinyRangesKeepLargeChangeAtOne)
{
    const double frameWidth = m_view.picContainer.Width;
    struct {
        double innerWidth;
        int max;
    } cases[] = {
        {frameWidth + 900, 0},  // the rule gives -70: no room to scroll
        {frameWidth + 825, 5},  // 4.9 rounds to 5, a tenth of it is 0
        {frameWidth + 700, 130},
    };
    for (const auto& c : cases) {
        m_view.FormResize(Window(c.innerWidth, 10000), m_doc);
        EXPECT_TRUE(m_view.hscPicture.Visible) << c.innerWidth;
        EXPECT_EQ(m_view.hscPicture.Max, c.max) << c.innerWidth;
        // LargeChange is a tenth of Max but never below 1, so a range of 0 or 5 still steps by 1.
        EXPECT_EQ(m_view.hscPicture.LargeChange, std::max(1, c.max / 10)) << c.innerWidth;
    }
}

TEST_F(PageViewTest, ScrollingMovesOnlyThePage)
{
    m_view.FormResize(Window(8000, 6000), m_doc);
    const TwipsRect frame = m_view.picContainer;
    m_view.hscPicture_Change(1200);
    m_view.vscPicture_Change(450);
    EXPECT_DOUBLE_EQ(m_view.picSubContainer.Left, -1200);
    EXPECT_DOUBLE_EQ(m_view.picSubContainer.Top, -450);
    // Scrolling changes only the page holder's offset; the frame keeps its rectangle.
    EXPECT_EQ(m_view.picContainer, frame);
    m_view.hscPicture_Change(0);
    EXPECT_DOUBLE_EQ(m_view.picSubContainer.Left, 0);
}

TEST_F(PageViewTest, TooNarrowAWindowSkipsTheScrollBarGeometry)
{
    m_view.FormResize(Window(8000, 6000), m_doc);
    const TwipsRect vertical = m_view.vscPicture.geometry;
    WindowMetrics tiny = Window(200, 300);
    // The inner height of 300 twips leaves no room for the vertical bar below the toolbar, so
    // FormResize reports a skipped step.
    EXPECT_FALSE(m_view.FormResize(tiny, m_doc));
    EXPECT_EQ(m_view.vscPicture.geometry, vertical); // 300 - 420 - 255 is negative
    // The window is still narrower than the frame, so the horizontal bar stays visible.
    EXPECT_TRUE(m_view.hscPicture.Visible);
}

TEST(ScrollRange, MaxIsWholeAndNeverNegative)
{
    // Ties round to the even number (4.5 gives 4, 5.5 gives 6); negative values clamp to 0 and
    // huge ones saturate at INT_MAX.
    EXPECT_EQ(ScrollMax(4.5), 4);
    EXPECT_EQ(ScrollMax(5.5), 6);
    EXPECT_EQ(ScrollMax(-70.1), 0);
    EXPECT_EQ(ScrollMax(1e12), INT_MAX);
    EXPECT_EQ(LargeChangeFor(0), 1);
    EXPECT_EQ(LargeChangeFor(9), 1);
    EXPECT_EQ(LargeChangeFor(25), 2);
}

// The limits the band handles stop at are the band dialogs' own; a head at
// its limit leaves the detail band no height, written as 0, not as the
// rounding noise of the millimetre conversions.
TEST_F(PageViewTest, BandLimitsAreTheDialogsAndAFullHeadLeavesNoDetail)
{
    m_doc.picHead.Height = 1500;
    m_doc.picFoot.Height = 500;
    ASSERT_TRUE(m_view.FormResize(Window(15360, 10000), m_doc));
    // Limits holds floats while MaxBandHeight returns an optional integer, so the optional is
    // dereferenced and converted before comparing.
    EXPECT_EQ(m_view.Limits.MaxBandHeightHead, float(*m_view.MaxBandHeight(m_doc, true)));
    EXPECT_EQ(m_view.Limits.MaxBandHeightFoot, float(*m_view.MaxBandHeight(m_doc, false)));
    // With no detail elements, the head's limit is the printable height minus the foot's 500
    // twips.
    EXPECT_EQ(m_view.Limits.MaxBandHeightHead, float(kA4Height - 500));

    // With the head at its limit, head plus foot fill the printable height exactly, and the detail
    // band written back must be exactly 0.
    m_doc.picHead.Height = *m_view.Limits.MaxBandHeightHead;
    EXPECT_TRUE(m_view.FormResize(Window(15360, 10000), m_doc));
    m_view.WriteBandSizes(m_doc);
    EXPECT_EQ(m_doc.picDetail.Height, 0.0f);
    EXPECT_EQ(m_view.Limits.MaxBandHeightFoot, 500.0f);
}

// The tallest head and foot band the dialogs take leaves the detail band the
// height its elements reach down to; a band already taller keeps its height,
// never more than the page's room.
TEST_F(PageViewTest, BandLimitsLeaveTheDetailBandItsElements)
{
    // All margins are 0, so the printable height is the full paper height.
    const double printable = kA4Height; // margins 0
    const struct Case {
        const char* name;
        float head, foot;
        std::int32_t labelTop, labelHeight; // a detail label; height 0: none
        std::int32_t tableBottom;           // a detail table ending there; 0: none
        // maxHead and maxFoot are the expected dialog limits. A detail element that reaches past
        // the detail band leaves each band its current height, and a negative limit means the
        // other band already takes more than the page.
        std::int32_t maxHead, maxFoot;
    } cases[] = {
        {"no elements", 1500, 500, 0, 0, 0, int(printable) - 500, int(printable) - 1500},
        {"a label", 1500, 500, 2000, 300, 0, int(printable) - 500 - 2300, int(printable) - 1500 - 2300},
        {"the lower of label and table", 1500, 500, 2000, 300, 9000, int(printable) - 500 - 9000,
         int(printable) - 1500 - 9000},
        // The detail band is 14838 twips high; a label past it.
        {"an element past the detail band", 1500, 500, 14000, 1000, 0, 1500, 500},
        {"a head past the page", 17000, 500, 2000, 300, 0, int(printable) - 500, int(printable) - 17000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        templates::TemplateDocument doc;
        doc.picHead.Height = c.head;
        doc.picFoot.Height = c.foot;
        if (c.labelHeight > 0) {
            auto* label = doc.picDetail.Label.Add(1);
            label->Top = c.labelTop;
            label->Height = c.labelHeight;
        }
        if (c.tableBottom > 0) {
            auto* table = doc.vsfTableDetail.Add(1);
            table->Top = 500;
            table->Height = c.tableBottom - 500;
        }
        m_view.FormResize(Window(15360, 10000), doc);
        EXPECT_EQ(m_view.MaxBandHeight(doc, true), c.maxHead);
        EXPECT_EQ(m_view.MaxBandHeight(doc, false), c.maxFoot);
        // The handles' limit ignores the detail elements; it is always the printable height minus
        // the foot band.
        EXPECT_EQ(m_view.Limits.MaxBandHeightHead, float(int(printable) - c.foot)) << "the handles' room";
    }
}
