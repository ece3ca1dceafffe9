/*
 * Exercises SystemPrinter in its StandInOnly mode, where the one printer is virtual and writes PDF
 * files, and once with an adopted QPrinter. Each test gets a fresh scratch folder and a scripted
 * modal, so file dialogs are answered or cancelled without a user. Output is checked by counting
 * PDF pages and rendering pages with pdftoppm. A document runs beginDocument, drawing on page(),
 * newPage between pages, then endDocument or abortDocument. The last tests check that a PDF
 * replaces an earlier file of its name only once it is whole, even when a small tmpfs fills up.
 */
#include "platform/qt/system_printer.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/reference_device.h"
#include "platform/modal/modal_script.h"
#include "platform/printing/paper_codes.h"
#include "platform/qt/paper_size_qt.h"
#include "platform/testing/test_queue.h"
#include "platform/tests/child_process.h"
#include "platform/tests/scratch_folder.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <sys/stat.h>

using platform::PrintStatus;
using platform::SystemPrinter;

namespace {

class SystemPrinterStandIn : public ::testing::Test {
protected:
    // Any message the scripted modal passes to this callback is recorded as a non-fatal test
    // failure.
    SystemPrinterStandIn() : script([](const std::string& m) { ADD_FAILURE() << m; }) {}

    // pdfinfo's "Pages:" of a PDF file; -1 when it cannot read it.
    static int pdfPages(const std::string& pdf)
    {
        const kelva_test::PdfFacts facts = kelva_test::ReadPdf(pdf);
        return facts.error.empty() ? facts.pages : -1;
    }

    // Page `page` of a PDF rendered in grey at `dpi`.
    QImage renderPage(const std::string& pdf, int page, int dpi)
    {
        const QString prefix = QString::fromStdString(scratch.file("render"));
        const QString n = QString::number(page);
        QProcess ppm;
        // pdftoppm renders only page n (-f and -l), in grey, at dpi pixels per inch. With
        // -singlefile it writes prefix.pgm without a page-number suffix.
        ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                               QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                               QStringLiteral("-singlefile"), QString::fromStdString(pdf), prefix});
        // A run longer than 30 seconds or a non-zero exit gives a null QImage, which the callers
        // assert against.
        if (!ppm.waitForFinished(30000) || ppm.exitCode() != 0)
            return {};
        return QImage(prefix + QStringLiteral(".pgm"));
    }

    // A black square of one inch at the page's origin.
    static void drawInchSquare(platform::PrinterDevice& printer)
    {
        gdi::DeviceContext& dc = printer.page();
        dc.SelectObject(dc.CreateSolidBrush(0));
        // dpiX and dpiY pixels make one inch on each side, so at the virtual printer's 600 dpi the
        // square spans pixels 0 to 600.
        dc.Rectangle(0, 0, printer.dpiX(), printer.dpiY());
    }

    // Declared first, so the folder exists before the printer is built and is removed only after
    // the printer is destroyed.
    platform::test::ScratchFolder scratch;
    platform::ScriptedModal script;
    // In StandInOnly mode the printer list holds only StandInName, as the first test checks.
    SystemPrinter printer{SystemPrinter::Printers::StandInOnly};
};

} // namespace

TEST_F(SystemPrinterStandIn, OneVirtualPrinterSelectedByNameInAnyCase)
{
    EXPECT_TRUE(printer.isStandIn());
    ASSERT_EQ(printer.printerNames(), std::vector<std::string>{SystemPrinter::StandInName});
    EXPECT_EQ(printer.deviceName(), SystemPrinter::StandInName);
    // selectPrinter accepts "pdf" as naming the virtual printer. An unknown name is refused and
    // leaves the selection as it was.
    EXPECT_TRUE(printer.selectPrinter("pdf"));
    EXPECT_EQ(printer.deviceName(), SystemPrinter::StandInName);
    EXPECT_FALSE(printer.selectPrinter("Laser"));
    EXPECT_EQ(printer.deviceName(), SystemPrinter::StandInName);
}

TEST_F(SystemPrinterStandIn, MetricsAreTheVirtualA4AndLandscapeSwapsThem)
{
    const gdi::DeviceCaps a4 = gdi::virtualA4();
    EXPECT_EQ(printer.orientation(), platform::PrinterPortrait);
    EXPECT_EQ(printer.paperSize(), 9);
    const platform::PrinterMetrics portrait{a4.dpiX,           a4.dpiY,           a4.pageWidthPx, a4.pageHeightPx,
                                            a4.printableWidthPx, a4.printableHeightPx, a4.offsetXPx, a4.offsetYPx};
    EXPECT_EQ(printer.metrics(), portrait);

    ASSERT_TRUE(printer.setOrientation(platform::PrinterLandscape));
    EXPECT_EQ(printer.orientation(), platform::PrinterLandscape);
    // Landscape swaps the width and height of both rectangles, and their origins stay at 0, 0.
    EXPECT_EQ(printer.paperRect(), (platform::PixelRect{0, 0, a4.pageHeightPx, a4.pageWidthPx}));
    EXPECT_EQ(printer.printableRect(), (platform::PixelRect{0, 0, a4.printableHeightPx, a4.printableWidthPx}));
    // 3 is not an orientation code, so it is refused and the landscape set just before stays.
    EXPECT_FALSE(printer.setOrientation(3));
    EXPECT_EQ(printer.orientation(), platform::PrinterLandscape);
}

TEST_F(SystemPrinterStandIn, PaperCodesOfTheTableAreTakenOthersRefused)
{
    struct Case { int code; double widthMm, heightMm; };
    const Case taken[] = {{9, 210, 297}, {8, 297, 420}, {12, 257, 364}, {13, 182, 257}, {1, 215.9, 279.4}};
    for (const Case& c : taken) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(printer.setPaperSize(c.code));
        EXPECT_EQ(printer.paperSize(), c.code);
        // paperRect is in 600 dpi pixels, and × 25.4 / 600 gives millimetres: for A4, 4961 px ×
        // 25.4 / 600 ≈ 210.0 mm.
        EXPECT_NEAR(printer.paperRect().width * 25.4 / 600, c.widthMm, 0.1);
        EXPECT_NEAR(printer.paperRect().height * 25.4 / 600, c.heightMm, 0.1);
        // The virtual printer has no margins: the printable area is the whole sheet.
        EXPECT_EQ(printer.printableRect(), printer.paperRect());
    }
    ASSERT_TRUE(printer.setPaperSize(8));
    const platform::PixelRect a3 = printer.paperRect();
    const int custom = platform::PaperCodeFromPageSize(QPageSize(QSizeF(123, 77), QPageSize::Millimeter));
    EXPECT_EQ(custom, platform::PaperCodeUser);
    // A user-defined code, an unknown code and zero are each refused, and the A3 set just before
    // stays, both its code and its rectangle.
    for (int refused : {custom, 9999, 0}) {
        EXPECT_FALSE(printer.setPaperSize(refused)) << refused;
        EXPECT_EQ(printer.paperSize(), 8);
        EXPECT_EQ(printer.paperRect(), a3);
    }
}

TEST_F(SystemPrinterStandIn, CopiesAndDuplex)
{
    EXPECT_TRUE(printer.setCopies(3));
    EXPECT_EQ(printer.copies(), 3);
    // Zero copies is refused, and the earlier count of 3 stays.
    EXPECT_FALSE(printer.setCopies(0));
    EXPECT_EQ(printer.copies(), 3);
    EXPECT_TRUE(printer.setDuplex(platform::DuplexSimplex));
    EXPECT_FALSE(printer.setDuplex(platform::DuplexVertical)) << "a PDF file has no sides";
    EXPECT_EQ(printer.duplex(), platform::DuplexSimplex);
}

TEST_F(SystemPrinterStandIn, ADocumentWithoutAFileAsksForOneAndWritesItsPages)
{
    const std::string pdf = scratch.file("report.pdf");
    // Queues this path as the answer to the next save-file dialog.
    script.answerSaveFile(pdf);
    ASSERT_TRUE(printer.beginDocument("report").ok());
    EXPECT_TRUE(printer.isPrinting());
    EXPECT_EQ(printer.page().GetDeviceCaps(gdi::PHYSICALWIDTH), gdi::virtualA4().pageWidthPx);
    // page() answers GDI-style device caps: the virtual A4's physical width and 600 pixels per
    // inch.
    EXPECT_EQ(printer.page().GetDeviceCaps(gdi::LOGPIXELSY), 600);
    drawInchSquare(printer);
    ASSERT_TRUE(printer.newPage().ok());
    drawInchSquare(printer);
    ASSERT_TRUE(printer.endDocument().ok());
    EXPECT_FALSE(printer.isPrinting());

    // Exactly one dialog was asked for: a save-file request filtered to PDF files, with pdf as the
    // default extension.
    ASSERT_EQ(script.asked().size(), 1u);
    const auto& request = std::get<platform::FileDialogRequest>(script.asked()[0].request);
    EXPECT_EQ(request.filter, "PDF|*.pdf");
    EXPECT_EQ(request.defaultExt, "pdf");
    EXPECT_EQ(pdfPages(pdf), 2);
    // The page's origin is the sheet's top-left, in 600 dpi pixels: the square
    // covers the first inch and nothing beyond it.
    const QImage page = renderPage(pdf, 2, 50);
    ASSERT_FALSE(page.isNull());
    // At 50 dpi the A4 page is 210 / 25.4 × 50 ≈ 413 pixels wide.
    EXPECT_NEAR(page.width(), 210 / 25.4 * 50, 1);
    // At 50 dpi the square ends at pixel 50. Pixels 25 and 47 fall inside it, while (53, 53) on
    // the diagonal and (25, 60) below it fall outside.
    EXPECT_LT(qGray(page.pixel(25, 25)), 64);
    EXPECT_LT(qGray(page.pixel(47, 47)), 64);
    EXPECT_GT(qGray(page.pixel(53, 53)), 192);
    EXPECT_GT(qGray(page.pixel(25, 60)), 192);
}

TEST_F(SystemPrinterStandIn, CancelledFileDialogIsACancelledPrintWithoutFile)
{
    script.cancel(platform::DialogKind::SaveFile);
    const platform::PrintResult result = printer.beginDocument("report");
    EXPECT_EQ(result.status, PrintStatus::Cancelled);
    // A cancelled dialog is not an error: the status carries it and the error text stays empty.
    EXPECT_TRUE(result.error.empty());
    EXPECT_FALSE(printer.isPrinting());
    // Nothing was created in the scratch folder, not even an empty file.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

TEST_F(SystemPrinterStandIn, ANamedFileIsNotAskedFor)
{
    const std::string pdf = scratch.file("named.pdf");
    ASSERT_TRUE(printer.setOrientation(platform::PrinterLandscape));
    ASSERT_TRUE(printer.beginDocument("named", pdf).ok());
    drawInchSquare(printer);
    ASSERT_TRUE(printer.endDocument().ok());
    // A file given to beginDocument means no save dialog is shown.
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(pdfPages(pdf), 1);
    const QImage page = renderPage(pdf, 1, 50);
    // The landscape orientation set before the document begins reaches the PDF, so the rendered
    // page is wider than it is high.
    EXPECT_GT(page.width(), page.height()) << "landscape";
}

TEST_F(SystemPrinterStandIn, AbortedDocumentLeavesNoFileAndAnUnwritableOneFails)
{
    const std::string pdf = scratch.file("aborted.pdf");
    ASSERT_TRUE(printer.beginDocument("aborted", pdf).ok());
    drawInchSquare(printer);
    printer.abortDocument();
    EXPECT_FALSE(printer.isPrinting());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // With no document open, newPage reports a failure.
    EXPECT_TRUE(printer.newPage().failed());

    const platform::PrintResult result = printer.beginDocument("x", scratch.file("no/such/folder/x.pdf"));
    EXPECT_TRUE(result.failed());
    EXPECT_NE(result.error.find("no/such/folder/x.pdf"), std::string::npos) << result.error;
    EXPECT_FALSE(printer.isPrinting());
}

TEST_F(SystemPrinterStandIn, AdoptedPrinterPrintsWhereItWasSetWithoutAsking)
{
    const std::string pdf = scratch.file("adopted.pdf");
    // The printer is built and set up outside SystemPrinter, with PDF output to a named file on
    // A3.
    auto made = std::make_unique<QPrinter>(QPrinter::HighResolution);
    made->setOutputFormat(QPrinter::PdfFormat);
    made->setOutputFileName(QString::fromStdString(pdf));
    made->setPageSize(QPageSize(QPageSize::A3));
    SystemPrinter adopted(std::move(made));
    EXPECT_FALSE(adopted.isStandIn());
    EXPECT_EQ(adopted.paperSize(), 8);
    // An adopted printer lists only its own device name.
    EXPECT_EQ(adopted.printerNames(), std::vector<std::string>{adopted.deviceName()});
    EXPECT_TRUE(adopted.selectPrinter(adopted.deviceName()));
    EXPECT_EQ(adopted.paperSize(), 8) << "selecting the printer in use keeps its set-up";

    // The title is empty and no file is given, so the QPrinter's own output file is used and no
    // dialog is scripted.
    ASSERT_TRUE(adopted.beginDocument({}).ok());
    drawInchSquare(adopted);
    ASSERT_TRUE(adopted.endDocument().ok());
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(pdfPages(pdf), 1);
    const QImage page = renderPage(pdf, 1, 50);
    // A3 is 420 mm high, which is 420 / 25.4 × 50 ≈ 827 pixels at 50 dpi.
    EXPECT_NEAR(page.height(), 420 / 25.4 * 50, 2);
}

namespace {

// Rectangles at scattered places, which a PDF's compression cannot shrink much.
void drawScatter(platform::PrinterDevice& printer, unsigned& seed, int count)
{
    gdi::DeviceContext& dc = printer.page();
    dc.SelectObject(dc.CreateSolidBrush(0));
    for (int i = 0; i < count; ++i) {
        // One linear congruential step per rectangle. seed is passed by reference, so each page
        // continues the sequence and draws new rectangles.
        seed = seed * 1103515245u + 12345u;
        // Different shifts of the same seed give x in 0 to 3999 and y in 0 to 5999. Both lie
        // within the 600 dpi A4 page of about 4961 × 7016 pixels.
        const int x = int(seed >> 8) % 4000;
        const int y = int(seed >> 4) % 6000;
        // Each rectangle is 3 to 99 pixels wide and 3 to 91 pixels high.
        dc.Rectangle(x, y, x + 3 + int(seed % 97), y + 3 + int((seed >> 16) % 89));
    }
}

} // namespace

// A name that is no regular file (here a FIFO, which would block the writer
// for ever) is refused when the document begins.
TEST_F(SystemPrinterStandIn, APdfNameThatIsNoRegularFileIsRefusedAtOnce)
{
    const std::string fifo = scratch.file("pipe.pdf");
    // A FIFO is made at the PDF's path; if mkfifo fails, the test cannot run.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const platform::PrintResult result = printer.beginDocument("x", fifo);
    EXPECT_TRUE(result.failed());
    EXPECT_NE(result.error.find("not a regular file"), std::string::npos) << result.error;
    EXPECT_FALSE(printer.isPrinting());
    // The refusal leaves the FIFO in place and creates nothing beside it, so the folder holds one
    // entry.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}

// The PDF goes into its place only whole: a failed print leaves an earlier
// file of the name as it was and nothing beside it.
TEST_F(SystemPrinterStandIn, AnAbortedPrintKeepsTheEarlierFileOfItsName)
{
    const std::string pdf = scratch.file("report.pdf");
    platform::test::writeWholeFile(pdf, "earlier");
    ASSERT_TRUE(printer.beginDocument("report", pdf).ok());
    drawInchSquare(printer);
    // While the document is open the earlier content is still at the path, so the new pages are
    // not yet there.
    EXPECT_EQ(platform::test::readWholeFile(pdf), "earlier") << "not written over while printing";
    printer.abortDocument();
    EXPECT_EQ(platform::test::readWholeFile(pdf), "earlier");
    // One entry: nothing written during the aborted print was left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);

    ASSERT_TRUE(printer.beginDocument("report", pdf).ok());
    drawInchSquare(printer);
    ASSERT_TRUE(printer.endDocument().ok());
    EXPECT_EQ(pdfPages(pdf), 1);
    // After a successful end, the new one-page PDF has replaced the earlier file and no other
    // entry remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}

// A disk that fills up while the PDF is written: the print fails (at a new
// page or at the end, whichever first finds the file short), an earlier file
// of the name stays whole and no half-written file is left. The disk is a
// small tmpfs in a mount namespace of a child process.
TEST_F(SystemPrinterStandIn, AFullDiskFailsThePrintAndKeepsTheEarlierFile)
{
    const std::filesystem::path disk = scratch.path() / "disk";
    std::filesystem::create_directories(disk);
    KELVA_EXPECT_CHILD_PASSES(platform::test::runInChild([&] {
        // If the small tmpfs cannot be mounted, the child returns kChildCannotSetUp rather than a
        // verdict.
        if (!platform::test::mountSmallTmpfs(disk.string(), 64 * 1024))
            return platform::test::kChildCannotSetUp;
        const std::string pdf = (disk / "report.pdf").string();
        platform::test::writeWholeFile(pdf, "earlier");
        int failures = 0;
        // Failures are printed and counted instead of asserted, and the child's exit code, 0 or 1,
        // carries the verdict back.
        const auto check = [&](bool ok, const std::string& what) {
            if (!ok) {
                std::fprintf(stderr, "full disk: %s\n", what.c_str());
                ++failures;
            }
        };
        platform::PrintResult result = printer.beginDocument("report", pdf);
        check(result.ok(), "the document begins: " + result.error);
        unsigned seed = 7;
        // Draws up to 12 pages of 3000 scattered rectangles each and stops at the first failed
        // newPage or endDocument. The 12th page is closed by endDocument.
        for (int page = 1; result.ok() && page <= 12; ++page) {
            drawScatter(printer, seed, 3000);
            result = page < 12 ? printer.newPage() : printer.endDocument();
        }
        check(result.failed(), "the print fails (the file has " + std::to_string(std::filesystem::file_size(pdf)) + " bytes)");
        // The error text must include the system's message for ENOSPC, the full-disk error.
        check(result.error.find(std::strerror(ENOSPC)) != std::string::npos, "the reason is the full disk: " + result.error);
        check(!printer.isPrinting(), "the document is over");
        check(platform::test::readWholeFile(pdf) == "earlier", "the earlier file is whole");
        // The directory holds only report.pdf, so no partial file remains.
        check(std::distance(std::filesystem::directory_iterator(disk), {}) == 1, "nothing is left beside it");
        return failures == 0 ? 0 : 1;
    }));
}
