/*
 * Tests the canvas's defaults and the life of one page: OpenMeta creates the file, sets the frame,
 * file name and device context, and CloseMeta writes the page and drops the context. A zero right
 * or bottom takes the printable page in the current printer orientation, while a given frame turns
 * that orientation to its shape. That orientation is global, so each case sets it before opening.
 * Failures appear as message boxes, which a ScriptedModal answers in order while any unscripted
 * message fails the test; a failed open leaves the frame and file name of the previous page
 * unchanged.
 */
#include "canvas_page.h"
#include "common/runtime_errors.h"

#include "platform/gdi/emf_recorder.h"
#include "platform/modal/modal_script.h"

#include <filesystem>

using namespace canvas_test;

namespace {
// A reporter that turns any message the script did not expect into a test failure.
platform::ScriptedModal::Reporter failTest()
{
    return [](const std::string& m) { ADD_FAILURE() << m; };
}
} // namespace

TEST(CanvasObject, StartsWithTheDefaults)
{
    // The canvas takes its resolution from the reference device alive when it is created.
    ReferenceDevice device(600, 300);
    clsEnhMetaFile c;
    EXPECT_EQ(c.LineWidth(), 1);
    EXPECT_EQ(c.LineStyle(), 0);
    EXPECT_EQ(c.LineColor(), 0);
    // 16777215 is 0xFFFFFF, white; the end colour has the same default.
    EXPECT_EQ(c.FillColor(), 16777215);
    EXPECT_EQ(c.FillStyle(), 8);
    EXPECT_EQ(c.BeginColor(), 0);
    EXPECT_EQ(c.EndColor(), 16777215);
    EXPECT_FALSE(c.GradientFill());
    EXPECT_EQ(c.GradientAngle(), 0);
    EXPECT_EQ(c.GradientType(), 0);
    EXPECT_TRUE(c.MetaFileName.empty());
    EXPECT_EQ(c.MetaHandle, 0);
    EXPECT_EQ(c.dc(), nullptr);
    EXPECT_EQ(c.resolutionX(), 600);
    EXPECT_EQ(c.resolutionY(), 300);
}

TEST(CanvasObject, KeepsTheResolutionItWasCreatedWith)
{
    CanvasPage page(600, 600);
    // A new reference device after creation leaves the canvas at the 600 dpi it started with.
    gdi::setReferenceDevice(gdi::virtualA4(300, 300));
    EXPECT_EQ(page.canvas().resolutionY(), 600);
    std::string font = "Arial";
    ASSERT_TRUE(page.open());
    page.canvas().SetText("A", 0, 0, 0, 10, font, 0, 400, 0);
    const auto fonts = ofType(page.close(), emf::EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_EQ(fonts.size(), 1u);
    // 10 pt at 600 dpi is 10 / 72 × 600 = 83.3 pixels, so -83; at the new 300 dpi it would have
    // been -42.
    EXPECT_EQ(data<emf::FontArg>(fonts[0]).font.height, -83);
}

TEST(CanvasPageLifeCycle, OpenSetsFrameHeaderAndPageState)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    // Width and height are right − left and bottom − top: 5100 − 100 and 3200 − 200.
    gdi::DeviceContext* dc = c.OpenMeta(page.path(), 100, 200, 5100, 3200);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(c.FrameWidth, 5000);
    EXPECT_EQ(c.FrameHeight, 3000);
    EXPECT_EQ(c.MetaFileName, page.path());
    EXPECT_EQ(dc->GetMapMode(), gdi::MM_TEXT);
    EXPECT_EQ(dc->GetBkMode(), gdi::TRANSPARENT);
    EXPECT_TRUE(std::filesystem::exists(page.path())) << "the file exists from the start, as the system makes it";
    page.close();
    // After closing, the handle of the written metafile stays set while the device context is
    // gone.
    EXPECT_NE(c.MetaHandle, 0);
    EXPECT_EQ(c.dc(), nullptr);
    const emf::EmfHeader& h = page.document().header;
    EXPECT_EQ(h.frame.left, 100);
    EXPECT_EQ(h.frame.top, 200);
    EXPECT_EQ(h.frame.right, 5100);
    EXPECT_EQ(h.frame.bottom, 3200);
    // The first 15 characters of the description are the name and its terminating NUL.
    EXPECT_EQ(h.description.substr(0, 15), std::u16string(u"KELVA-Software\0", 15));
}

TEST(CanvasPageLifeCycle, ZeroRightOrBottomTakesThePrintablePageAndKeepsTheOrientation)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    canvas::SetPrinterOrientation(canvas::kOrientationPortrait);
    // A zero right takes the whole portrait A4 page, 21000 × 29700 in 0.01 mm; the given left, top
    // and bottom are not used, as the header's left of 0 shows.
    ASSERT_TRUE(c.OpenMeta(page.path(), 500, 500, 0, 9000));
    EXPECT_EQ(c.FrameWidth, 21000);
    EXPECT_EQ(c.FrameHeight, 29700);
    EXPECT_EQ(canvas::PrinterOrientation(), canvas::kOrientationPortrait);
    page.close();
    EXPECT_EQ(page.document().header.frame.left, 0);
    EXPECT_EQ(page.document().header.frame.right, 21000);

    // The page follows the orientation a previous page left.
    canvas::SetPrinterOrientation(canvas::kOrientationLandscape);
    // A zero bottom with the printer in landscape gives the page turned: 29700 × 21000.
    ASSERT_TRUE(c.OpenMeta(page.path(), 0, 0, 100, 0));
    EXPECT_EQ(c.FrameWidth, 29700);
    EXPECT_EQ(c.FrameHeight, 21000);
    EXPECT_EQ(canvas::PrinterOrientation(), canvas::kOrientationLandscape);
    page.close();
}

TEST(CanvasPageLifeCycle, AGivenFrameTurnsThePrinterToItsShape)
{
    // A frame taller than wide turns the printer to portrait, one wider than tall to landscape; a
    // square leaves it as it was.
    struct Case {
        int32_t right, bottom;
        int before, after;
    } cases[] = {
        {21000, 29700, canvas::kOrientationLandscape, canvas::kOrientationPortrait},
        {29700, 21000, canvas::kOrientationPortrait, canvas::kOrientationLandscape},
        {10000, 10000, canvas::kOrientationLandscape, canvas::kOrientationLandscape},
        {10000, 10000, canvas::kOrientationPortrait, canvas::kOrientationPortrait},
    };
    for (const Case& k : cases) {
        CanvasPage page;
        canvas::SetPrinterOrientation(k.before);
        ASSERT_TRUE(page.canvas().OpenMeta(page.path(), 0, 0, k.right, k.bottom));
        EXPECT_EQ(canvas::PrinterOrientation(), k.after) << k.right << " x " << k.bottom;
        page.close();
    }
}

TEST(CanvasPageLifeCycle, AFileThatCannotBeMadeIsReportedAndChangesNothing)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(c.OpenMeta(page.path(), 0, 0, 5000, 3000));
    page.close();
    // Landscape before a portrait frame shows that the failed open did not turn the printer.
    canvas::SetPrinterOrientation(canvas::kOrientationLandscape);
    platform::ScriptedModal script(failTest());
    script.answerMessageBox(platform::vbOK, "Metafile creation failed");
    EXPECT_EQ(c.OpenMeta(page.file("no-such-folder/page.emf"), 0, 0, 21000, 29700), nullptr);
    // The scripted answer was used, so the failure was shown exactly once.
    EXPECT_EQ(script.pending(), 0u);
    // The frame and file name are still those of the page closed above.
    EXPECT_EQ(c.FrameWidth, 5000);
    EXPECT_EQ(c.FrameHeight, 3000);
    EXPECT_EQ(c.MetaFileName, page.path());
    EXPECT_EQ(canvas::PrinterOrientation(), canvas::kOrientationLandscape);
    EXPECT_EQ(c.dc(), nullptr);
    // Members draw nothing and do not fail.
    EXPECT_TRUE(c.L_Circle(1000, 1000, 100, 0, 0, 0));
    EXPECT_TRUE(c.L_Box(0, 0, 100, 100, 0, 0, 0));
}

TEST(CanvasPageLifeCycle, ClosingWithoutAPageShowsTheDeleteMessage)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    page.close();
    platform::ScriptedModal script(failTest());
    script.answerMessageBox(platform::vbOK, "Delete metafile error in function clMeta !");
    // The page was already closed by page.close(), so this second close has no page and fails.
    EXPECT_FALSE(c.CloseMeta());
    EXPECT_EQ(script.pending(), 0u);
}

TEST(CanvasPageLifeCycle, OpeningAgainClosesTheFirstPageWithWhatWasDrawn)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    const std::string first = page.file("first.emf");
    ASSERT_TRUE(c.OpenMeta(first, 0, 0, 10000, 10000));
    c.F_Box(100, 100, 200, 200, 255);
    // Opening while first.emf is open closes it with the box; the circle goes to the new page
    // only.
    ASSERT_TRUE(page.open());
    c.L_Circle(100, 100, 50, 0, 0, 0);
    page.close();
    EXPECT_EQ(countInFile(first, emf::EMR_RECTANGLE), 1);
}

TEST(CanvasPageLifeCycle, ACanvasDestroyedWhileOpenLeavesAReadablePage)
{
    ReferenceDevice device(600, 600);
    QTemporaryDir dir;
    const std::string path = dir.filePath("left-open.emf").toStdString();
    {
        clsEnhMetaFile c;
        ASSERT_TRUE(c.OpenMeta(path, 0, 0, 10000, 10000));
        c.F_Circle(500, 500, 100, 255);
    }
    // The canvas going out of scope while open still leaves a page with the circle in it.
    EXPECT_EQ(countInFile(path, emf::EMR_ELLIPSE), 1);
}

TEST(CanvasPageLifeCycle, TextColorActsOnTheOpenPageOnly)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    // Without a page the colour is not kept: after opening, the text colour is still 0.
    c.TextColor(255);  // no page: no effect, no failure
    ASSERT_TRUE(page.open());
    EXPECT_EQ(c.dc()->GetTextColor(), 0u);
    c.TextColor(255);
    EXPECT_EQ(c.dc()->GetTextColor(), 255u);
    page.close();
}

TEST(CanvasPageLifeCycle, APageThatCannotBeWrittenIsReportedOnClose)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    const std::string folder = page.file("gone");
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(c.OpenMeta(folder + "/page.emf", 0, 0, 10000, 10000));
    c.F_Box(0, 0, 100, 100, 255);
    // Removing the folder before closing makes the write fail; the message is the same as for
    // closing without a page.
    std::filesystem::remove_all(folder);
    platform::ScriptedModal script(failTest());
    script.answerMessageBox(platform::vbOK, "Delete metafile error in function clMeta !");
    EXPECT_FALSE(c.CloseMeta());
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(c.dc(), nullptr) << "nothing more is drawn into the lost page";
}

TEST(CanvasPageLifeCycle, AFrameWiderThan32BitsFailsBeforeAnyFileIsMade)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    // The width, 4000000000, does not fit in 32 bits, so OpenMeta fails before creating the file
    // and the frame stays 0.
    EXPECT_EQ(c.OpenMeta(page.path(), -2000000000, 0, 2000000000, 100), nullptr);
    EXPECT_EQ(c.LastError(), common::RuntimeErrorText(common::errOverflow));
    EXPECT_FALSE(std::filesystem::exists(page.path()));
    EXPECT_EQ(c.FrameWidth, 0);
}
