// The page set-up dialog's drawing of the paper and its margin editing.
#include "designer/page_setup_layout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace designer;

namespace {

// Builds the aggregate in its field order: paper width and height, printable width and height
// (paper minus the strips), then the top, bottom, left and right strips.
PhysicalMargins Paper(int w, int h, int left = 0, int top = 0, int right = 0, int bottom = 0)
{
    return {w, h, w - left - right, h - top - bottom, top, bottom, left, right};
}

// Gives every dimension label the same measured size, used as the captions' sizes from the
// previous drawing.
std::array<LabelSize, kDimensionLabels> Sizes(float width, float height)
{
    std::array<LabelSize, kDimensionLabels> sizes;
    sizes.fill({width, height});
    return sizes;
}

// Positions are singles computed in another order than here: equal within a hair.
::testing::AssertionResult Near(const PreviewLine& actual, const PreviewLine& expected)
{
    const float a[] = {actual.X1, actual.Y1, actual.X2, actual.Y2};
    const float e[] = {expected.X1, expected.Y1, expected.X2, expected.Y2};
    // The lines fail to match if any of the four coordinates differ by more than 1e-4, and the
    // message then shows both lines in full.
    for (int k = 0; k < 4; ++k)
        if (std::abs(a[k] - e[k]) > 1e-4f)
            return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ")-(" << a[2] << ", " << a[3]
                                                 << ") is not (" << e[0] << ", " << e[1] << ")-(" << e[2] << ", "
                                                 << e[3] << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const PreviewBox& actual, const PreviewBox& expected)
{
    // Packs each box's left, top, width and height into a line's four fields so the line
    // comparison can be reused.
    return Near(PreviewLine{actual.Left, actual.Top, actual.Width, actual.Height},
                PreviewLine{expected.Left, expected.Top, expected.Width, expected.Height});
}

} // namespace

TEST(RefreshPageLayout, ScaleAndPaperInTheBox)
{
    struct Case {
        const char* what;
        PhysicalMargins paper;
        int scale;
        PreviewBox drawn;
    };
    // Each expected box is the paper divided by the scale and centred in a 100-unit square: A4 at
    // scale 4 is 210 ÷ 4 = 52.5 wide at (100 − 52.5) ÷ 2 = 23.75, and 297 ÷ 4 = 74.25 high at
    // 12.875.
    const Case cases[] = {
        {"A4 portrait", Paper(210, 297), 4, {23.75f, 12.875f, 52.5f, 74.25f}},
        {"A4 landscape", Paper(297, 210), 4, {12.875f, 23.75f, 74.25f, 52.5f}},
        {"A3 portrait", Paper(297, 420), 6, {25.25f, 15.0f, 49.5f, 70.0f}},
        {"square paper takes the width", Paper(200, 200), 3, {16.666666f, 16.666666f, 66.666664f, 66.666664f}},
        // 30 mm would round the scale to 0.
        {"tiny paper", Paper(20, 30), 1, {40, 35, 20, 30}},
    };
    for (const Case& c : cases) {
        // Zero label sizes are enough here, since only the scale and the paper box are checked.
        const PageLayoutDrawing d = RefreshPageLayout(c.paper, Sizes(0, 0));
        EXPECT_EQ(d.PreviewScale, c.scale) << c.what;
        EXPECT_TRUE(Near(d.shpPhysPaper, c.drawn)) << c.what;
    }
}

TEST(RefreshPageLayout, DimensionLinesTicksAndLabels)
{
    // A4 with strips 4 mm left and right, 6 top, 10 bottom: s 4, dx 1, dy 2.
    const PhysicalMargins paper = Paper(210, 297, 4, 6, 4, 10);
    const PageLayoutDrawing d = RefreshPageLayout(paper, Sizes(5, 3));
    ASSERT_EQ(d.PreviewScale, 4);
    EXPECT_EQ(d.dx, 1);
    EXPECT_EQ(d.dy, 2);
    // The printable area sits inside the drawn paper by the left strip 4 ÷ 4 = 1 and the top strip
    // 6 ÷ 4 = 1.5, and is 202 ÷ 4 = 50.5 wide and 281 ÷ 4 = 70.25 high.
    const float PL = 23.75f, PT = 12.875f, AL = PL + 1, AT = PT + 1.5f;
    EXPECT_TRUE(Near(d.shpPrintPaper, PreviewBox{AL, AT, 50.5f, 70.25f}));
    // The top dimension line lies 2 × dy = 4 above the printable area, and its ticks reach dy = 2
    // to either side of it.
    const float yT = AT - 4;
    EXPECT_TRUE(Near(d.linMeasLineTop, PreviewLine{PL, yT, PL + 52.5f, yT}));
    EXPECT_TRUE(Near(d.linMeasLineTopHelpLeft, PreviewLine{AL, yT - 2, AL, yT + 2}));
    // The right tick stands at the printable area's right edge, one right strip (4 ÷ 4 = 1) in
    // from the paper's edge.
    EXPECT_TRUE(Near(d.linMeasLineTopHelpRight, PreviewLine{PL + 52.5f - 1, yT - 2, PL + 52.5f - 1, yT + 2}));
    // The right dimension line stands 2 × dx = 2 outside the paper, with ticks reaching dx = 1 to
    // each side.
    const float xR = PL + 52.5f + 2;
    EXPECT_TRUE(Near(d.linMeasLineRightHelpBottom, PreviewLine{xR - 1, AT + 70.25f, xR + 1, AT + 70.25f}));
    EXPECT_TRUE(Near(d.linMeasLineLeft, PreviewLine{PL - 2, PT, PL - 2, PT + 74.25f}));
    EXPECT_TRUE(Near(d.linMeasLineBottom, PreviewLine{PL, PT + 74.25f + 4, PL + 52.5f, PT + 74.25f + 4}));
    // Placed with the previous captions' sizes (5 × 3), captioned anew.
    EXPECT_FLOAT_EQ(d.labels[lblLeftPhysMargin].Top, yT - 2 - 3);
    // The height label ends 2 left of the left dimension line at PL − 2, so its left edge is that
    // less its width 5.
    EXPECT_FLOAT_EQ(d.labels[lblPhysHeight].Left, PL - 2 - 2 - 5);
    EXPECT_FLOAT_EQ(d.labels[lblPhysWidth].Top, PT + 74.25f + 4 - 2 + 3);
    EXPECT_FLOAT_EQ(d.labels[lblTopPhysMargin].Left, xR + 2);
    // Captions are whole numbers: the paper height 297, the printable width 210 − 4 − 4 = 202 and
    // the bottom strip 10.
    EXPECT_EQ(d.labels[lblPhysHeight].Caption, "297");
    EXPECT_EQ(d.labels[lblPrintWidth].Caption, "202");
    EXPECT_EQ(d.labels[lblBottomPhysMargin].Caption, "10");
}

TEST(RefreshPageLayout, TicksWithoutLengthWhenTheStripsRoundToZero)
{
    // (297 − 293) ÷ 2 ÷ 4 = 0.5 and (210 − 206) ÷ 2 ÷ 4 = 0.5 round to 0 (halves to even).
    const PageLayoutDrawing d = RefreshPageLayout(Paper(210, 297, 2, 2, 2, 2), Sizes(0, 0));
    ASSERT_EQ(d.dy, 0);
    ASSERT_EQ(d.dx, 0);
    // With dy 0 the top line lies on the printable area's top and its ticks shrink to a point, and
    // with dx 0 the left line lies on the paper's edge.
    EXPECT_FLOAT_EQ(d.linMeasLineTop.Y1, d.shpPrintPaper.Top);
    EXPECT_FLOAT_EQ(d.linMeasLineTopHelpStart.Y1, d.linMeasLineTopHelpStart.Y2);
    EXPECT_FLOAT_EQ(d.linMeasLineBottom.Y1, d.shpPhysPaper.Top + d.shpPhysPaper.Height);
    EXPECT_FLOAT_EQ(d.linMeasLineLeft.X1, d.shpPhysPaper.Left);
}

TEST(MarginEdit, GuideLinesFromThePrintableArea)
{
    const PhysicalMargins paper = Paper(210, 297, 4, 6, 4, 10);
    const PageLayoutDrawing d = RefreshPageLayout(paper, Sizes(0, 0));
    MarginEdit edit({0, 20, 8, 0});
    edit.Fit(paper.PrintWidth, paper.PrintHeight);
    // Guide lines sit at margin ÷ scale 4 inside the printable area: top 20 gives 5 down, right 8
    // gives 2 in, and zero margins lie on the area's edges.
    const PreviewBox a = d.shpPrintPaper;
    EXPECT_TRUE(Near(edit.GuideLine(SideLeft, d, paper), PreviewLine{a.Left, a.Top, a.Left, a.Top + a.Height}));
    EXPECT_TRUE(Near(edit.GuideLine(SideTop, d, paper), PreviewLine{a.Left, a.Top + 5, a.Left + a.Width, a.Top + 5}));
    EXPECT_TRUE(Near(edit.GuideLine(SideRight, d, paper), PreviewLine{a.Left + a.Width - 2, a.Top, a.Left + a.Width - 2, a.Top + a.Height}));
    EXPECT_TRUE(Near(edit.GuideLine(SideBottom, d, paper), PreviewLine{a.Left, a.Top + a.Height, a.Left + a.Width, a.Top + a.Height}));
}

TEST(MarginEdit, UntouchedMarginsKeepTheirValue)
{
    MarginEdit edit({12.5f, 13.5f, 10, 10});
    edit.Fit(210, 297);
    // The bar shows the margin rounded half to even: 12.5 gives 12 and 13.5 gives 14.
    EXPECT_EQ(edit.BarValue(SideLeft), 12);
    EXPECT_EQ(edit.BarValue(SideTop), 14);
    // Setting the bar to the value it shows changes nothing.
    edit.Change(SideLeft, 12);
    EXPECT_FALSE(edit.Changed());
    EXPECT_EQ(edit.Margins(), (PageMargins{12.5f, 13.5f, 10, 10}));
    // One step down on the bar.
    edit.Change(SideLeft, 13);
    EXPECT_TRUE(edit.Changed());
    EXPECT_EQ(edit.Margins().Left, 13.0f);
}

TEST(MarginEdit, PairsStayBelowThePrintableSize)
{
    MarginEdit edit({10, 0, 20, 0});
    edit.Fit(200, 280);
    // Each side may reach the printable size less its opposite margin less 1: left 200 − 20 − 1 =
    // 179, right 200 − 10 − 1 = 189, top 280 − 0 − 1 = 279.
    EXPECT_EQ(edit.Maximum(SideLeft), 179);
    EXPECT_EQ(edit.Maximum(SideRight), 189);
    EXPECT_EQ(edit.Maximum(SideTop), 279);
    // 500 is cut to the left maximum 179, which lowers the right maximum to 200 − 179 − 1 = 20.
    edit.Change(SideLeft, 500);
    EXPECT_EQ(edit.Margins().Left, 179.0f);
    EXPECT_EQ(edit.Maximum(SideRight), 20);
    // A negative value is raised to 0.
    edit.Change(SideTop, -3);
    EXPECT_EQ(edit.Margins().Top, 0.0f);
}

TEST(MarginEdit, TemplateMarginsAboveTheLimitAreFitted)
{
    struct Case {
        const char* what;
        PageMargins from;
        PageMargins fitted;
    };
    // Left 300 becomes 200 − 10 − 1 = 189; in the vertical case top 250 becomes 280 − 250 − 1 =
    // 29, and bottom 250 then fits under 280 − 29 − 1 = 250.
    const Case cases[] = {
        {"left beyond the width", {300, 0, 10, 0}, {189, 0, 10, 0}},
        // Top first against the old bottom, then bottom against the new top.
        {"both vertical beyond", {0, 250, 0, 250}, {0, 29, 0, 250}},
        {"negative", {-5, 0, 0, 0}, {0, 0, 0, 0}},
        {"within the limits", {10, 20, 10, 20}, {10, 20, 10, 20}},
    };
    for (const Case& c : cases) {
        MarginEdit edit(c.from);
        edit.Fit(200, 280);
        EXPECT_EQ(edit.Margins(), c.fitted) << c.what;
        // Changed is true exactly when fitting moved some margin.
        EXPECT_EQ(edit.Changed(), c.from != c.fitted) << c.what;
    }
}
