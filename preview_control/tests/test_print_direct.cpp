#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/tests/control_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace lumo_test {
namespace {

using lumo::LumoResult;

class PrintDirectTest : public ControlTest {
protected:
    lumo::PrintPreviewEmf control;
};

TEST_F(PrintDirectTest, OnePageIsOneJob)
{
    const auto files = report(3);
    const LumoResult r = control.PrintDirect(3, files, 2, 2, QVariant(false));
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(pdfPages(1), 1);
    EXPECT_EQ(script.asked().size(), 0u);
}

TEST_F(PrintDirectTest, AllPagesAreOneJobEach)
{
    const auto files = report(3);
    script.answerPrinter({});
    const LumoResult r = control.PrintDirect(3, files, 1, 3, QVariant(true));
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_EQ(jobs.size(), 3u);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(pdfPages(k), 1) << k;
    ASSERT_EQ(script.asked().size(), 1u);
    const auto& request = std::get<platform::PrinterRequest>(script.asked()[0].request);
    EXPECT_EQ(request.flags, 0x4) << "print into a file is offered, selection is not";
}

TEST_F(PrintDirectTest, OnlyTheBooleanTrueShowsTheDialog)
{
    const auto files = report(1);
    ASSERT_TRUE(control.PrintDirect(1, files, 1, 1, QVariant(1)).ok());
    EXPECT_EQ(script.asked().size(), 0u);
    EXPECT_EQ(jobs.size(), 1u);
}

TEST_F(PrintDirectTest, TheChosenPrinterIsUsed)
{
    const auto files = report(2);
    platform::PrinterSettings chosen;
    chosen.printerName = "Labor";
    script.answerPrinter(chosen);
    ASSERT_TRUE(control.PrintDirect(2, files, 1, 2, QVariant(true)).ok());
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].chosen.printerName, "Labor");
    EXPECT_EQ(jobs[1].number, 2);
}

TEST_F(PrintDirectTest, ACancelledDialogIsCancelledAndPrintsNothing)
{
    const auto files = report(2);
    script.cancel(platform::DialogKind::Printer);
    const LumoResult r = control.PrintDirect(2, files, 1, 2, QVariant(true));
    EXPECT_EQ(r.status, LumoResult::Cancelled);
    EXPECT_TRUE(jobs.empty());
}

TEST_F(PrintDirectTest, BadCountsAndRangesFailBeforeAnythingOpens)
{
    const auto files = report(3); // elements 0..4
    struct Case {
        short count, from, to;
        std::size_t listSize;
    };
    const Case cases[] = {
        {0, 1, 1, 5}, {-2, 1, 1, 5}, {3, 0, 2, 5}, {3, 1, 4, 5}, {3, 3, 2, 5}, {5, 1, 5, 5},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list(files.begin(), files.begin() + std::ptrdiff_t(c.listSize));
        const LumoResult r = control.PrintDirect(c.count, list, c.from, c.to, QVariant(false));
        EXPECT_EQ(r.status, LumoResult::Failed) << c.count << " " << c.from << " " << c.to;
        EXPECT_FALSE(r.message.empty());
    }
    EXPECT_TRUE(jobs.empty());
    EXPECT_FALSE(lumo::frmPreview::isLoaded());
}

TEST_F(PrintDirectTest, AnUnreadablePageStopsAfterTheJobsBeforeIt)
{
    auto files = report(3);
    platform::test::writeWholeFile(files[2], "not a metafile");
    const LumoResult r = control.PrintDirect(3, files, 1, 3, QVariant(false));
    EXPECT_EQ(r.status, LumoResult::Failed);
    EXPECT_NE(r.message.find("Seite 2"), std::string::npos) << r.message;
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(pdfPages(1), 1);
}

TEST_F(PrintDirectTest, APrinterThatCannotStartFailsTheCall)
{
    const auto files = report(2);
    lumo::setPrinterFactory([this](const platform::PrinterSettings&, int) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(scratch.file("missing/folder/out.pdf")));
        return printer;
    });
    const LumoResult r = control.PrintDirect(2, files, 1, 2, QVariant(false));
    EXPECT_EQ(r.status, LumoResult::Failed);
    EXPECT_NE(r.message.find("Seite 1"), std::string::npos) << r.message;
}

TEST_F(PrintDirectTest, PrintingLeavesTheWindowLoadedAndHidden)
{
    const auto files = report(2);
    ASSERT_TRUE(control.PrintDirect(2, files, 1, 2, QVariant(false)).ok());
    ASSERT_TRUE(lumo::frmPreview::isLoaded());
    EXPECT_FALSE(lumo::frmPreview::instance().isVisible());
    EXPECT_NEAR(lumo::frmPreview::instance().pageHolder().widthMm, 210, 0.01);
}

TEST_F(PrintDirectTest, MarginsAreSharedByAllInstancesAndCheckedAsNumbers)
{
    lumo::PrintPreviewEmf other;
    ASSERT_TRUE(control.PrinterMarginLeft(QVariant(10)).ok());
    ASSERT_TRUE(other.PrinterMarginTop(QVariant(QStringLiteral("20.5"))).ok());
    EXPECT_FLOAT_EQ(lumo::libraryState().PrintMarginLeft, 10);
    EXPECT_FLOAT_EQ(lumo::libraryState().PrintMarginTop, 20.5f);
    EXPECT_EQ(other.PrinterMarginLeft(QVariant(QStringLiteral("abc"))).status, LumoResult::Failed);
    EXPECT_FLOAT_EQ(lumo::libraryState().PrintMarginLeft, 10);
    ASSERT_TRUE(other.PrinterMarginRight(QVariant(10.0)).ok());
    ASSERT_TRUE(control.PrinterMarginBottom(QVariant(20)).ok());
    EXPECT_FLOAT_EQ(lumo::libraryState().PrintMarginBottom, 20);
}

} // namespace
} // namespace lumo_test

namespace lumo_test {
namespace {

// The file the control names itself (the user's documents) is reported back
// so the host can say where the pages went; a file the user named is not.
TEST(DefaultPrinter, APdfTheControlNamedIsReportedOneTheUserNamedIsNot)
{
    platform::test::ScratchFolder scratch;
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", scratch.path().c_str(), 1);
    lumo::setPrinterFactory({});
    lumo::libraryState() = {};
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 2);
    lumo::PrintPreviewEmf control;

    platform::PrinterSettings suggested; // the dialog's suggestion, kept by the user
    suggested.outputFileName = lumo::defaultPdfPath(1);
    EXPECT_EQ(suggested.outputFileName.rfind(scratch.path().string(), 0), 0u) << "in the user's documents";
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    script.answerPrinter(suggested);
    const lumo::LumoResult named = control.PrintDirect(2, pages, 1, 2, QVariant(true));
    ASSERT_TRUE(named.ok()) << named.message;
    ASSERT_EQ(named.pdfFiles.size(), 2u);
    EXPECT_EQ(named.pdfFiles[0], suggested.outputFileName);
    for (const std::string& file : named.pdfFiles)
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    const std::string message = lumo::PdfFilesMessage(named.pdfFiles);
    EXPECT_NE(message.find(named.pdfFiles[0]), std::string::npos);
    EXPECT_NE(message.find(named.pdfFiles[1]), std::string::npos);

    platform::PrinterSettings own;
    own.outputFileName = scratch.file("mein-bericht.pdf");
    script.answerPrinter(own);
    const lumo::LumoResult chosen = control.PrintDirect(2, pages, 1, 1, QVariant(true));
    ASSERT_TRUE(chosen.ok()) << chosen.message;
    EXPECT_TRUE(chosen.pdfFiles.empty());
    EXPECT_TRUE(std::filesystem::exists(own.outputFileName));

    lumo::frmPreview::unload();
    lumo::libraryState() = {};
    setenv("HOME", home.c_str(), 1);
}

// A print that fails says so, naming the page.
TEST(DefaultPrinter, AFailedPrintIsReportedInGerman)
{
    platform::test::ScratchFolder scratch;
    lumo::libraryState() = {};
    lumo::setPrinterFactory([](const platform::PrinterSettings&, int) { return std::unique_ptr<QPrinter>(); });
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 1);
    lumo::PrintPreviewEmf control;
    const lumo::LumoResult r = control.PrintDirect(1, pages, 1, 1, QVariant(false));
    EXPECT_EQ(r.status, lumo::LumoResult::Failed);
    EXPECT_EQ(r.message.rfind("Seite 1 kann nicht gedruckt werden", 0), 0u) << r.message;
    lumo::setPrinterFactory({});
    lumo::frmPreview::unload();
    lumo::libraryState() = {};
}

TEST(DefaultPrinter, AChosenPdfFileGetsOneNumberedFilePerJob)
{
    lumo::setPrinterFactory({});
    platform::PrinterSettings chosen;
    chosen.outputFileName = "/tmp/out/report.pdf";
    chosen.orientation = platform::PageOrientation::Landscape;
    const auto first = lumo::makePrinter(chosen, 1);
    const auto second = lumo::makePrinter(chosen, 2);
    EXPECT_EQ(first->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(first->outputFileName(), "/tmp/out/report.pdf");
    EXPECT_EQ(second->outputFileName(), "/tmp/out/report-2.pdf");
    EXPECT_EQ(second->pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace
} // namespace lumo_test
