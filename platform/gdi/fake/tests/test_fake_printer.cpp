/*
 * Checks the fake printer through its public calls. Each test builds a fresh FakePrinter and
 * drives it as printing code would. It then compares the recorded call strings, the documents list
 * and the page metafiles, which it reads back with ReadEmfFile. Geometry tests set the resolution
 * and unprintable strips first, then trace the pixel sizes of paper and printable area through
 * metrics, paperRect, printableRect and the page's GetDeviceCaps. One test nests two fakes to show
 * that the current printer is restored in reverse order.
 */
#include "platform/gdi/fake/fake_printer.h"

#include "platform/emf/emf_reader.h"
#include "platform/gdi/device_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

using platform::FakePrinter;
using platform::PrintStatus;
namespace emf = platform::emf;

namespace {

using Strings = std::vector<std::string>;

// Reads a page file back. A failed read is reported with EXPECT, not ASSERT, so the test goes on
// with an empty document and its later record checks fail too.
emf::EmfDocument readPage(const std::string& path)
{
    emf::EmfDocument doc;
    std::string error;
    EXPECT_TRUE(emf::ReadEmfFile(path, doc, error)) << path << ": " << error;
    return doc;
}

// True when any record of the page has the given EMF record type; an empty document has none.
bool hasRecord(const emf::EmfDocument& doc, std::uint32_t type)
{
    for (const emf::EmfRecord& r : doc.records)
        if (r.type == type)
            return true;
    return false;
}

} // namespace

TEST(FakePrinter, TwoPageDocumentRecordsTheCallsAndOneMetafilePerPage)
{
    FakePrinter printer;
    printer.setUnprintable(100, 120, 80, 60);
    // beginDocument already opens the first page, so one newPage gives two pages, and page() is
    // drawn on between them.
    ASSERT_TRUE(printer.beginDocument("Report").ok());
    printer.page().Rectangle(10, 10, 500, 400);
    ASSERT_TRUE(printer.newPage().ok());
    printer.page().Ellipse(0, 0, 300, 300);
    ASSERT_TRUE(printer.endDocument().ok());
    EXPECT_FALSE(printer.isPrinting());

    // setUnprintable is a test setting and does not show up among the calls.
    EXPECT_EQ(printer.calls(), (Strings{"beginDocument Report", "newPage", "endDocument"}));
    ASSERT_EQ(printer.documents().size(), 1u);
    const FakePrinter::Document& doc = printer.documents()[0];
    EXPECT_TRUE(doc.ended);
    EXPECT_FALSE(doc.aborted);
    ASSERT_EQ(doc.pages.size(), 2u);

    const emf::EmfDocument first = readPage(doc.pages[0]);
    const emf::EmfDocument second = readPage(doc.pages[1]);
    EXPECT_TRUE(hasRecord(first, emf::EMR_RECTANGLE));
    EXPECT_FALSE(hasRecord(first, emf::EMR_ELLIPSE));
    EXPECT_TRUE(hasRecord(second, emf::EMR_ELLIPSE));
    EXPECT_FALSE(hasRecord(second, emf::EMR_RECTANGLE));
    // The page is the printable area: A4 at 600 dpi less the strips.
    const platform::PrinterMetrics m = printer.metrics();
    // A4 is 4961 pixels wide at 600 dpi, and the left and right strips take 100 + 80 = 180 of
    // them.
    EXPECT_EQ(m.printableWidth, 4961 - 180);
    // The EMF frame is in 0.01 mm, so pixels scale by 2540 / dpi: 4781 pixels give lround(4781 ×
    // 4.2333…) = 20240.
    EXPECT_EQ(first.header.frame.right, std::lround(m.printableWidth * 2540.0 / 600));
    EXPECT_EQ(first.header.frame.bottom, std::lround(m.printableHeight * 2540.0 / 600));
}

TEST(FakePrinter, AbortAfterBeginIsRecordedAndEndsTheDocument)
{
    FakePrinter printer;
    ASSERT_TRUE(printer.beginDocument("Job").ok());
    printer.abortDocument();
    EXPECT_FALSE(printer.isPrinting());
    // After the abort nothing is printing, so newPage fails and is recorded with " failed", and
    // page() throws.
    EXPECT_TRUE(printer.newPage().failed());
    EXPECT_THROW(printer.page(), std::logic_error);

    EXPECT_EQ(printer.calls(), (Strings{"beginDocument Job", "abortDocument", "newPage failed"}));
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents()[0].aborted);
    EXPECT_FALSE(printer.documents()[0].ended);
    // The page opened by beginDocument stays in the list even though the document was dropped.
    EXPECT_EQ(printer.documents()[0].pages.size(), 1u);
}

TEST(FakePrinter, RefusedSettingsKeepTheOldValue)
{
    FakePrinter printer;
    printer.refusePaperSize(8);
    printer.refuseDuplex(3);
    EXPECT_TRUE(printer.setPaperSize(11));
    EXPECT_FALSE(printer.setPaperSize(8));    // refused by the test
    // The test did not refuse 256 or 9999; the fake refuses them because its paper-code table does
    // not know them.
    EXPECT_FALSE(printer.setPaperSize(256));  // no size in the table
    EXPECT_FALSE(printer.setPaperSize(9999));
    EXPECT_EQ(printer.paperSize(), 11);
    // 3 is not on any refused list either, and the orientation stays portrait (1).
    EXPECT_FALSE(printer.setOrientation(3));
    EXPECT_EQ(printer.orientation(), 1);
    EXPECT_TRUE(printer.setDuplex(2));
    EXPECT_FALSE(printer.setDuplex(3));
    EXPECT_EQ(printer.duplex(), 2);
    // Zero copies are refused, and the count stays at the default of one.
    EXPECT_FALSE(printer.setCopies(0));
    EXPECT_EQ(printer.copies(), 1);
    EXPECT_EQ(printer.calls(), (Strings{"setPaperSize 11", "setPaperSize 8 refused", "setPaperSize 256 refused",
                                        "setPaperSize 9999 refused", "setOrientation 3 refused", "setDuplex 2",
                                        "setDuplex 3 refused", "setCopies 0 refused"}));
}

TEST(FakePrinter, PaperFollowsTheCodeAndLandscapeTransposesThePage)
{
    FakePrinter printer;
    printer.setResolution(300, 600);
    printer.setUnprintable(10, 20, 30, 40);
    ASSERT_TRUE(printer.setPaperSize(8)); // A3, 297 × 420 mm
    // A3 at 300 × 600 dpi: 297 mm gives 3508 pixels across and 420 mm gives 9921 down.
    EXPECT_EQ(printer.paperRect(), (platform::PixelRect{0, 0, 3508, 9921}));
    // The last two values are the paper less both strips of that axis: 3508 − 10 − 30 and 9921 −
    // 20 − 40.
    EXPECT_EQ(printer.printableRect(), (platform::PixelRect{10, 20, 3508 - 40, 9921 - 60}));

    // Landscape swaps the axes for dpi, paper size and strips, so the left offset becomes the top
    // strip of 20 and the width loses 20 + 40.
    ASSERT_TRUE(printer.setOrientation(2));
    EXPECT_EQ(printer.dpiX(), 600);
    EXPECT_EQ(printer.dpiY(), 300);
    EXPECT_EQ(printer.paperRect(), (platform::PixelRect{0, 0, 9921, 3508}));
    EXPECT_EQ(printer.printableRect(), (platform::PixelRect{20, 10, 9921 - 60, 3508 - 40}));
}

TEST(FakePrinter, SelectionIgnoresLetterCase)
{
    FakePrinter printer;
    // The list lacks the default name, so its first entry, Laser, becomes selected.
    printer.setPrinterNames({"Laser", "Färbig Tinte"});
    EXPECT_EQ(printer.deviceName(), "Laser");
    // Case is ignored for non-ASCII letters too (Ä against ä), and the device name keeps the
    // spelling from the list.
    EXPECT_TRUE(printer.selectPrinter("FÄRBIG tinte"));
    EXPECT_EQ(printer.deviceName(), "Färbig Tinte");
    // An unknown name is rejected and leaves the selection as it was.
    EXPECT_FALSE(printer.selectPrinter("Plotter"));
    EXPECT_EQ(printer.deviceName(), "Färbig Tinte");
}

TEST(FakePrinter, IsTheCurrentPrinterWhileItLives)
{
    // No fake lives yet, so no current printer is installed.
    EXPECT_EQ(platform::currentPrinter(), nullptr);
    std::string folder;
    {
        FakePrinter outer;
        {
            // The inner fake takes over, and when it goes it hands the current printer back to the
            // outer one, not to null.
            FakePrinter inner;
            EXPECT_EQ(platform::currentPrinter(), &inner);
        }
        EXPECT_EQ(platform::currentPrinter(), &outer);
        folder = outer.pageFolder();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    EXPECT_EQ(platform::currentPrinter(), nullptr);
    // outer was made without a page folder, so it owned a temporary one and removed it in its
    // destructor.
    EXPECT_FALSE(std::filesystem::exists(folder)) << "its own page folder goes with it";
}

TEST(FakePrinter, AFailedBeginStartsNothing)
{
    FakePrinter printer;
    // The queued result is used once: the first begin answers Cancelled and adds no document.
    printer.failNextBegin({PrintStatus::Cancelled, {}});
    EXPECT_TRUE(printer.beginDocument("Job").cancelled());
    EXPECT_FALSE(printer.isPrinting());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(printer.beginDocument("Job").ok()) << "only the next begin fails";
    EXPECT_EQ(printer.calls(), (Strings{"beginDocument Job cancelled", "beginDocument Job"}));
    // Ends the job that the second begin started, before the fake goes away.
    printer.abortDocument();
}

TEST(FakePrinter, PageContextReportsThePrintersPage)
{
    FakePrinter printer;
    printer.setResolution(300, 300);
    printer.setUnprintable(20, 30, 40, 50);
    ASSERT_TRUE(printer.beginDocument("Caps").ok());
    const platform::PrinterMetrics m = printer.metrics();
    const gdi::DeviceContext& dc = printer.page();
    EXPECT_EQ(dc.GetDeviceCaps(gdi::LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(gdi::PHYSICALWIDTH), m.paperWidth);
    EXPECT_EQ(dc.GetDeviceCaps(gdi::PHYSICALHEIGHT), m.paperHeight);
    // HORZRES and VERTRES are the printable size: the paper less 20 + 40 across and 30 + 50 down.
    // The physical offsets are the left and top strips.
    EXPECT_EQ(dc.GetDeviceCaps(gdi::HORZRES), m.paperWidth - 60);
    EXPECT_EQ(dc.GetDeviceCaps(gdi::VERTRES), m.paperHeight - 80);
    EXPECT_EQ(dc.GetDeviceCaps(gdi::PHYSICALOFFSETX), 20);
    EXPECT_EQ(dc.GetDeviceCaps(gdi::PHYSICALOFFSETY), 30);
    EXPECT_TRUE(printer.endDocument().ok());
}

// The copies go with each document as it ends; the sheets that come out are
// each ended document's pages, each page in its copies. An aborted document
// puts out nothing.
TEST(FakePrinter, SheetsAreTheEndedDocumentsPagesEachInItsCopies)
{
    FakePrinter printer;
    // A fatal ASSERT inside the lambda returns only from the lambda, not from the test.
    const auto print = [&](const char* name, int pages, int copies, bool end) {
        ASSERT_TRUE(printer.setCopies(copies));
        ASSERT_TRUE(printer.beginDocument(name).ok());
        // The count starts at 1 because beginDocument has already opened the first page.
        for (int p = 1; p < pages; ++p)
            ASSERT_TRUE(printer.newPage().ok());
        if (end)
            ASSERT_TRUE(printer.endDocument().ok());
        else
            printer.abortDocument();
    };
    print("uncollated", 2, 2, true);
    print("dropped", 1, 3, false);
    print("one copy", 1, 1, true);
    ASSERT_EQ(printer.documents().size(), 3u);
    EXPECT_EQ(printer.documents()[0].copies, 2);
    EXPECT_EQ(printer.documents()[2].copies, 1);
    const FakePrinter::Document& first = printer.documents()[0];
    const std::string& kept = printer.documents()[2].pages.at(0);
    // "uncollated" gives each of its two pages twice, page by page. "dropped" was aborted and adds
    // nothing, and "one copy" adds its single page once.
    EXPECT_EQ(printer.sheets(), (Strings{first.pages.at(0), first.pages.at(0), first.pages.at(1), first.pages.at(1), kept}));
}
