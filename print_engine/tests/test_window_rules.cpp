// The arithmetic of the engine's windows: typed numbers, the print dialog's
// checks, the preview's zoom, page box, bars, panning, go-to, information
// text, layout and keys.
#include "print_engine/window_rules.h"

#include <gtest/gtest.h>

using namespace print_engine;

TEST(WindowRules, TypedNumbersAreReadByTheirLeadingNumber)
{
    // Val reads the leading number and CInt rounds halves to even ("2.5" to 2, "3.5" to 4); "1e9"
    // has no int16_t value and "abc" has no number, so both give 0.
    const std::pair<const char*, int> cases[] = {
        {"3", 3}, {" 12", 12}, {"2.5", 2}, {"3.5", 4}, {"", 0}, {"abc", 0}, {"7x", 7}, {"1e9", 0}, {"-4", -4},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(LeadingNumber(text), expected) << '"' << text << '"';
}

TEST(WindowRules, PrintChecksTheRangeFirstThenTheCopies)
{
    struct Case {
        bool pages;
        int from, to, copies;
        PrintChoiceCheck expected;
    } cases[] = {
        {true, 5, 3, 1, PrintChoiceCheck::InvalidRange}, {true, 0, 4, 1, PrintChoiceCheck::InvalidRange},
        {true, 2, 0, 1, PrintChoiceCheck::InvalidRange}, {true, 2, 2, 1, PrintChoiceCheck::Ok},
        {false, 5, 3, 1, PrintChoiceCheck::Ok},          {true, 5, 3, 0, PrintChoiceCheck::InvalidRange},
        {false, 1, 1, 0, PrintChoiceCheck::InvalidCopies}, {false, 1, 1, 1000, PrintChoiceCheck::InvalidCopies},
        {false, 1, 1, 999, PrintChoiceCheck::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPrintChoice(c.pages, c.from, c.to, c.copies), c.expected)
            << c.pages << " " << c.from << "-" << c.to << " x" << c.copies;
}

TEST(WindowRules, NetworkPrintersByTheirDoubleBackslash)
{
    // "pn" when either the port or the device name starts with two backslashes; a single backslash
    // gives "pl".
    EXPECT_EQ(PrinterPictureKey("\\\\server\\p"), "pn");
    EXPECT_EQ(PrinterPictureKey("Laser", "\\\\server\\q"), "pn");
    EXPECT_EQ(PrinterPictureKey("Laser"), "pl");
    EXPECT_EQ(PrinterPictureKey("\\"), "pl");
    EXPECT_EQ(PrinterPictureKey("\\Laser"), "pl");
}

TEST(WindowRules, ZoomOfTheEntries)
{
    // A4 in a container of 200 × 150 mm: the height limits.
    EXPECT_FLOAT_EQ(PreviewZoom(150, 200, 150, 210, 297), 1.5f);
    // Tag 0 fits the whole page: 297 / 150 = 1.98 is at least 210 / 200 = 1.05, so the height
    // limits, less a 6 mm margin.
    EXPECT_FLOAT_EQ(PreviewZoom(0, 200, 150, 210, 297), (150 - 6) / 297.0f);
    // A negative tag always fits the width.
    EXPECT_FLOAT_EQ(PreviewZoom(-1, 200, 150, 210, 297), (200 - 6) / 210.0f);
    // A wide container: the width limits the whole page.
    EXPECT_FLOAT_EQ(PreviewZoom(0, 100, 400, 210, 297), (100 - 6) / 210.0f);
    // On a tie the height decides.
    EXPECT_FLOAT_EQ(PreviewZoom(0, 210, 297, 210, 297), (297 - 6) / 297.0f);
}

TEST(WindowRules, PageBoxAlongABar)
{
    // Start = -value × box / maximum + container / 2: value 50 gives -50 × 300 / 100 + 100 = -50.
    EXPECT_FLOAT_EQ(PageBoxStart(0, 100, 300, 200), 100);   // its start at the middle
    EXPECT_FLOAT_EQ(PageBoxStart(50, 100, 300, 200), -50);  // centred
    EXPECT_FLOAT_EQ(PageBoxStart(100, 100, 300, 200), -200); // its end at the middle
    // The bar is on while the box exceeds the container less 3: 198 > 197, but 197 is not.
    EXPECT_TRUE(BarEnabled(198, 200));
    EXPECT_FALSE(BarEnabled(197, 200));
}

TEST(WindowRules, PanningStaysWithinTheBarsReach)
{
    // The start is clamped to half - box to half, here -200 to 100; the value is (100 - start) ×
    // 100 / 300, so -50 gives 50.
    const PanStep inside = Pan(-50, 300, 200, 100);
    EXPECT_FLOAT_EQ(inside.start, -50);
    EXPECT_EQ(inside.value, 50);
    const PanStep tooFar = Pan(150, 300, 200, 100);
    EXPECT_FLOAT_EQ(tooFar.start, 100);
    EXPECT_EQ(tooFar.value, 0);
    const PanStep otherEnd = Pan(-900, 300, 200, 100);
    EXPECT_FLOAT_EQ(otherEnd.start, -200);
    EXPECT_EQ(otherEnd.value, 100);
    // A start of 62.5 gives 37.5 × 100 / 300 = 12.5.
    EXPECT_EQ(Pan(100 - 37.5f, 300, 200, 100).value, 12); // 12.5 rounds to the even 12
}

TEST(WindowRules, NavigationAndGoTo)
{
    // The pair is (going back possible, going forward possible).
    EXPECT_EQ(NavigationState(1, 1), (NavState{false, false}));
    EXPECT_EQ(NavigationState(1, 5), (NavState{false, true}));
    EXPECT_EQ(NavigationState(3, 5), (NavState{true, true}));
    EXPECT_EQ(NavigationState(5, 5), (NavState{true, false}));

    // With five pages, anything that does not read as 1 to 5 warns; "2.5" reads as 2 and "3.5" as
    // 4.
    const std::pair<const char*, GotoStep> five[] = {
        {"0", {GotoStep::Warn, 0}},   {"", {GotoStep::Warn, 0}},  {"abc", {GotoStep::Warn, 0}},
        {"9", {GotoStep::Warn, 0}},   {"2.5", {GotoStep::Go, 2}}, {"3.5", {GotoStep::Go, 4}},
        {" 5", {GotoStep::Go, 5}},
    };
    for (auto [text, expected] : five)
        EXPECT_EQ(GotoPage(text, 5), expected) << '"' << text << '"';
    // With a single page an out-of-range entry does nothing instead of warning.
    EXPECT_EQ(GotoPage("7", 1), (GotoStep{GotoStep::Nothing, 0}));
    EXPECT_EQ(GotoPage("1", 1), (GotoStep{GotoStep::Go, 1}));
    EXPECT_EQ(GotoWarning(5), "Enter number between 1 and 5.");
}

TEST(WindowRules, InformationTextOfAnA4Page)
{
    // Zoom is 123.9 / 210 = 0.59, so 59%; 289.56 rounds to one decimal as 289,6 with the comma
    // separator; size code 9 names A4.
    EXPECT_EQ(InformationText(1, 9, 210, 297, 203.2f, 289.56f, 123.9f, ','),
              "Orientation:  Portrait\r\nPage format:  A4\r\nSize:  210 x 297 mm\r\n"
              "Printable area:  203,2 x 289,6 mm\r\nZoom:  59%");
    // Orientation 2 gives Landscape, code 70 has no name, 297.04 rounds to 297 and shows without
    // decimals, and equal widths give 100%.
    EXPECT_EQ(InformationText(2, 70, 297.04f, 210, 297, 210, 297.04f, '.'),
              "Orientation:  Landscape\r\nPage format:  \r\nSize:  297 x 210 mm\r\n"
              "Printable area:  297 x 210 mm\r\nZoom:  100%");
}

TEST(WindowRules, LayoutOfBarsAndContainer)
{
    // T = 9.5 + 0.5 = 10; the vertical bar is 200 - 5 - 10 = 185 high and the container 200 - 4.5
    // - 10 = 185.5.
    const PreviewLayout l = LayoutPreview(300, 200, 9.5f);
    EXPECT_EQ(l.vertical, (MmRect{295.5f, 10, 4.5f, 185}));
    EXPECT_EQ(l.horizontal, (MmRect{0, 195.5f, 295, 4.5f}));
    EXPECT_EQ(l.container, (MmRect{0, 10, 295.5f, 185.5f}));
}

TEST(WindowRules, KeysOfThePreview)
{
    KeyState bars;
    bars.hsEnabled = bars.vsEnabled = true;
    KeyState ctrlBars = bars;
    ctrlBars.ctrlOnly = true;
    KeyState nav;
    nav.firstEnabled = nav.previousEnabled = nav.nextEnabled = nav.lastEnabled = true;
    KeyState ctrlNav = nav;
    ctrlNav.ctrlOnly = true;
    KeyState alt;
    alt.altOnly = true;
    KeyState ctrl;
    ctrl.ctrlOnly = true;
    KeyState keypad7 = ctrl;
    keypad7.keypadDigit = 7;
    KeyState keypad3 = ctrl;
    keypad3.keypadDigit = 3;

    struct Case {
        PreviewKey key;
        KeyState state;
        KeyAction expected;
    } cases[] = {
        {PreviewKey::AltF4, alt, {KeyAction::Discard}},
        {PreviewKey::AltF4, ctrl, {}},
        {PreviewKey::Up, bars, {KeyAction::ScrollV, -4}},
        {PreviewKey::Up, ctrlBars, {KeyAction::ScrollV, -1}},
        {PreviewKey::Down, KeyState{}, {}},
        {PreviewKey::Right, bars, {KeyAction::ScrollH, 4}},
        {PreviewKey::Left, ctrlBars, {KeyAction::ScrollH, -1}},
        {PreviewKey::Home, bars, {KeyAction::VHome}},
        {PreviewKey::End, bars, {KeyAction::VEnd}},
        {PreviewKey::PageDown, ctrlNav, {KeyAction::Command, 5}},
        {PreviewKey::PageDown, nav, {KeyAction::Command, 4}},
        {PreviewKey::PageUp, ctrlNav, {KeyAction::Command, 1}},
        {PreviewKey::PageUp, nav, {KeyAction::Command, 2}},
        {PreviewKey::PageUp, KeyState{}, {}},
        {PreviewKey::P, ctrl, {KeyAction::Command, 12}},
        {PreviewKey::P, KeyState{}, {}},
        {PreviewKey::I, ctrl, {KeyAction::Command, 14}},
        {PreviewKey::Keypad, keypad3, {KeyAction::Zoom, 3}},
        {PreviewKey::Keypad, keypad7, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewKeyAction(c.key, c.state), c.expected) << int(c.key);
}
