// The message box's layout in twips: the sixteen caption patterns, the
// minimum widths, the window's size from its text, and its position.
#include "print_engine/box_layout.h"

#include <gtest/gtest.h>

using namespace print_engine;

namespace {

// One row of the pattern table: the four captions, where an empty caption hides its button, the
// expected window width, and each button's expected left edge.
struct PatternCase {
    std::array<std::string, 4> captions;
    int32_t width;                // W for a short text
    std::array<int32_t, 4> left;  // 0: hidden
};

// Button width 1140 (the design), text 1000 × 200: W is the row's minimum.
const PatternCase kPatterns[] = {
    {{"", "", "", "D"}, 3800, {0, 0, 0, 1330}},
    {{"", "", "C", ""}, 3800, {0, 0, 1330, 0}},
    {{"", "", "C", "D"}, 3800, {0, 0, 720, 1940}},
    {{"", "B", "", ""}, 3800, {0, 1330, 0, 0}},
    {{"", "B", "", "D"}, 3800, {0, 720, 0, 1940}},
    {{"", "B", "C", ""}, 3800, {0, 720, 1940, 0}},
    {{"", "B", "C", "D"}, 4500, {0, 460, 1680, 2900}},
    {{"A", "", "", ""}, 3800, {1330, 0, 0, 0}},
    {{"A", "", "", "D"}, 3800, {720, 0, 0, 1940}},
    {{"A", "", "C", ""}, 3800, {720, 0, 1940, 0}},
    {{"A", "", "C", "D"}, 4500, {460, 0, 1680, 2900}},
    {{"A", "B", "", ""}, 3800, {720, 1940, 0, 0}},
    {{"A", "B", "", "D"}, 4500, {460, 1680, 0, 2900}},
    {{"A", "B", "C", ""}, 4500, {460, 1680, 2900, 0}},
    {{"A", "B", "C", "D"}, 5400, {300, 1520, 2740, 3960}},
};

} // namespace

// The text is 1000 wide, so 1000 + 1100 = 2100 is below every row minimum and W comes from the
// number of buttons: 3800 for one or two, 4500 for three, 5400 for four. Shown buttons sit 80
// apart around W / 2; for example, two buttons on 3800 give 1900 - 1140 - 40 = 720 and 1900 + 40 =
// 1940.
TEST(BoxLayout, EachCaptionPatternShowsItsButtonsInARowCentredOnTheWindow)
{
    for (const PatternCase& c : kPatterns) {
        auto layout = LayoutMsgBox(c.captions, 1000, 200, 1140);
        ASSERT_TRUE(layout);
        SCOPED_TRACE(layout->pattern);
        EXPECT_EQ(layout->Width, c.width);
        // The height is the text height plus 1350, so 200 gives 1550.
        EXPECT_EQ(layout->Height, 1550);
        EXPECT_EQ(layout->buttonTop, 980);
        EXPECT_EQ(layout->image4Left, c.width - 350);
        EXPECT_EQ(layout->titleWidth, c.width - 55);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(layout->shown[i], !c.captions[i].empty()) << "button " << i + 1;
            EXPECT_EQ(layout->left[i], c.left[i]) << "button " << i + 1;
        }
    }
}

TEST(BoxLayout, NoCaptionAtAllIsErrorThirteen)
{
    auto layout = LayoutMsgBox({"", "", "", ""}, 1000, 200, 1140);
    ASSERT_FALSE(layout);
    EXPECT_EQ(layout.error().Number, 13);
    // ButtonPattern writes 1 for each non-empty caption and 0 for each empty one, in button order.
    EXPECT_EQ(ButtonPattern({"", "", "", ""}), "0000");
    EXPECT_EQ(ButtonPattern({"OK", "", "x", ""}), "1010");
}

TEST(BoxLayout, ALongLineMakesTheWindowThatLineWidePlus1100AndTheRowFollowsIt)
{
    // 9000 + 1100 = 10100 passes the one-button minimum of 3800, so the text sets W. The height is
    // 600 + 1350 = 1950, and the single button is centred at 4480.
    auto layout = LayoutMsgBox({"OK", "", "", ""}, 9000, 600, 1140);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Width, 10100);
    EXPECT_EQ(layout->Height, 1950);
    EXPECT_EQ(layout->left[0], (10100 - 1140) / 2);
    // Four buttons on an odd width: c = W \ 2 truncates.
    auto four = LayoutMsgBox({"A", "B", "C", "D"}, 4301, 200, 1140);
    // 4301 + 1100 = 5401 passes the four-button minimum of 5400. The centre 2700 drops the half,
    // so the row starts at 300 and the fourth button at 3960.
    ASSERT_TRUE(four);
    EXPECT_EQ(four->Width, 5401);
    EXPECT_EQ(four->left[0], 2700 - 2280 - 120);
    EXPECT_EQ(four->left[3], 2700 + 1140 + 120);
}

TEST(BoxLayout, MeasuredSizesRoundHalvesToEven)
{
    struct {
        double textWidth, textHeight, buttonWidth;
        int32_t W, H, left;
    } const cases[] = {
        {9000.5, 200.5, 1140, 10100, 1550, 4480},  // 10100.5 → 10100, 1550.5 → 1550
        {9001.5, 201.5, 1140, 10102, 1552, 4481},  // 10102.5 → 10102, 1551.5 → 1552
        {9000, 200, 1140.5, 10100, 1550, 4480},    // w 1140.5 → 1140
        {9000, 200, 1141.5, 10100, 1550, 4479},    // w 1141.5 → 1142
    };
    // The width, height and button width round half to even before use. The button's left edge is
    // (W - w) / 2, for example (10100 - 1142) / 2 = 4479.
    for (const auto& c : cases) {
        auto layout = LayoutMsgBox({"OK", "", "", ""}, c.textWidth, c.textHeight, c.buttonWidth);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->Width, c.W) << c.textWidth;
        EXPECT_EQ(layout->Height, c.H) << c.textHeight;
        EXPECT_EQ(layout->left[0], c.left) << c.buttonWidth;
    }
}

TEST(BoxLayout, APositionGivenIsKeptEvenWithAZeroAndBothZeroCentreOnTheDesktop)
{
    const double desktopW = 1920 * 15.0, desktopH = 1080 * 15.0;
    // A non-zero left or top keeps both given coordinates as they are; the box is centred only
    // when both are zero.
    EXPECT_EQ(BoxPosition(0, 500, desktopW, desktopH, 3800, 1550), (TwipsPoint{0, 500}));
    EXPECT_EQ(BoxPosition(700, 0, desktopW, desktopH, 3800, 1550), (TwipsPoint{700, 0}));
    // Centred: (28800 - 3800) / 2 = 12500 and (16200 - 1550) / 2 = 7325. An odd remainder drops
    // the half toward zero, so 3801 gives 12499 and -1001 / 2 gives -500.
    EXPECT_EQ(BoxPosition(0, 0, desktopW, desktopH, 3800, 1550), (TwipsPoint{12500, 7325}));
    EXPECT_EQ(BoxPosition(0, 0, desktopW, desktopH, 3801, 1551), (TwipsPoint{12499, 7324}));
    // A box larger than the desktop goes above and left of it.
    EXPECT_EQ(BoxPosition(0, 0, 3000, 3000, 4001, 3000), (TwipsPoint{-500, 0}));
}

TEST(BoxLayout, TheInputBoxGivesTheEntryOnConfirmAndTheDefaultOtherwise)
{
    struct {
        int button;
        std::string entry, expected;
    } const cases[] = {
        {1, "typed", "typed"}, {1, "", "default"}, {1, "   ", "   "},
        {2, "typed", "default"}, {2, "", "default"}, {0, "typed", "default"},
    };
    // Only button 1 returns the entry, and only when the entry is non-empty. Blanks count as an
    // entry, and any other button, 0 included, returns the default.
    for (const auto& c : cases)
        EXPECT_EQ(InputBoxValue(c.button, c.entry, "default"), c.expected) << c.button << " '" << c.entry << "'";
}

TEST(BoxLayout, TwipsBecomePixelsAtFifteenToOne)
{
    // Pixels are twips / 15 rounded to nearest: 7 / 15 = 0.47 gives 0, 8 / 15 = 0.53 gives 1, and
    // -500 / 15 = -33.3 gives -33.
    EXPECT_EQ(TwipsToPixels(1140), 76);
    EXPECT_EQ(TwipsToPixels(5310), 354);
    EXPECT_EQ(TwipsToPixels(7), 0);
    EXPECT_EQ(TwipsToPixels(8), 1);
    EXPECT_EQ(TwipsToPixels(-500), -33);
}
