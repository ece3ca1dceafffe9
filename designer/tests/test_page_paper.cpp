/*
 * Checks how the designer reports the current paper and applies an orientation and paper size to
 * the printer. With no printer, a virtual A4 answers and nothing is stored. A fake printer takes
 * the settings, shows them back through CurrentPaper, and can refuse a chosen size or orientation.
 */
#include "designer/page_paper.h"

#include "platform/gdi/fake/fake_printer.h"

#include <gtest/gtest.h>

using namespace designer;

TEST(PagePaper, WithoutPrinterTheVirtualA4)
{
    ASSERT_EQ(platform::currentPrinter(), nullptr);
    EXPECT_EQ(CurrentPaper(), (templates::PageFormat{1, 9, 11906, 16838}));
    std::string error;
    EXPECT_EQ(ApplyPageFormatToPrinter(2, 8, error), (platform::PageSizeTwips{23811, 16838}));
    // Paper size 256 gives no page size, even though no printer is there to refuse it.
    EXPECT_EQ(ApplyPageFormatToPrinter(1, 256, error), std::nullopt);
}

TEST(PagePaper, TheCurrentPrintersPaper)
{
    platform::FakePrinter printer;
    EXPECT_EQ(CurrentPaper(), (templates::PageFormat{1, 9, 11906, 16838}));
    std::string error;
    EXPECT_EQ(ApplyPageFormatToPrinter(2, 8, error), (platform::PageSizeTwips{23811, 16838}));
    EXPECT_EQ(printer.orientation(), 2);
    EXPECT_EQ(printer.paperSize(), 8);
    EXPECT_EQ(CurrentPaper(), (templates::PageFormat{2, 8, 23811, 16838}));
}

TEST(PagePaper, RefusedPaperLeavesThePrinterAsItWas)
{
    platform::FakePrinter printer;
    printer.refusePaperSize(5);
    std::string error;
    EXPECT_EQ(ApplyPageFormatToPrinter(2, 5, error), std::nullopt);
    EXPECT_EQ(error, "Fake Printer refuses it");
    // The refusal leaves orientation 1 and size 9 untouched, so no part of the call is half
    // applied.
    EXPECT_EQ(printer.orientation(), 1);
    EXPECT_EQ(printer.paperSize(), 9);
    printer.refuseOrientation(2);
    EXPECT_EQ(ApplyPageFormatToPrinter(2, 9, error), std::nullopt);
    EXPECT_EQ(error, "Fake Printer refuses orientation 2");
}
