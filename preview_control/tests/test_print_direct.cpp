#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/tests/control_fixture.h"
#include "platform/testing/test_queue.h"
#include "platform/tests/child_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

// The dialog offers the caller's pages and opens on all of them; a range
// chosen there is printed, cut to the caller's pages, and one wholly outside
// them is refused with a message and prints nothing.
TEST_F(PrintDirectTest, TheDialogsPageRangeIsPrinted)
{
    const auto files = report(6);
    struct Case {
        short callerFrom, callerTo;
        int from, to; // chosen in the dialog; 0, 0: all
        std::vector<int> printed;
    };
    const Case cases[] = {
        {1, 6, 2, 4, {2, 3, 4}}, {1, 6, 0, 0, {1, 2, 3, 4, 5, 6}}, {2, 5, 0, 0, {2, 3, 4, 5}},
        {2, 5, 4, 9, {4, 5}},    {1, 6, 5, 5, {5}},               {2, 3, 5, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.callerFrom) + "-" + std::to_string(c.callerTo) + " chosen " +
                     std::to_string(c.from) + "-" + std::to_string(c.to));
        jobs.clear();
        const std::size_t asked = script.asked().size();
        platform::PrinterSettings chosen;
        chosen.fromPage = c.from;
        chosen.toPage = c.to;
        script.answerPrinter(chosen);
        const LumoResult r = control.PrintDirect(6, files, c.callerFrom, c.callerTo, QVariant(true));
        const auto& request = std::get<platform::PrinterRequest>(script.asked().at(asked).request);
        EXPECT_EQ(request.minPage, c.callerFrom);
        EXPECT_EQ(request.maxPage, c.callerTo);
        EXPECT_EQ(request.settings.fromPage, 0) << "opens on all pages";
        if (c.printed.empty()) {
            EXPECT_EQ(r.status, LumoResult::Failed);
            EXPECT_NE(r.message.find("liegen nicht im Druckbereich"), std::string::npos) << r.message;
            EXPECT_TRUE(jobs.empty());
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.message;
        ASSERT_EQ(jobs.size(), c.printed.size());
        for (std::size_t k = 0; k < c.printed.size(); ++k) {
            const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(scratch.file("job" + std::to_string(k + 1) + ".pdf"));
            EXPECT_NE(pdf.text.find("Seite " + std::to_string(c.printed[k]) + " von 6"), std::string::npos) << k;
        }
    }
}

// Copies asked for with a PDF file as the target are in the file.
TEST_F(PrintDirectTest, CopiesIntoAPdfFileAreInTheFile)
{
    const auto files = report(3);
    lumo::setPrinterFactory({});
    platform::PrinterSettings chosen;
    chosen.outputFileName = scratch.file("copies.pdf");
    chosen.copies = 2;
    chosen.fromPage = 2;
    chosen.toPage = 3;
    script.answerPrinter(chosen);
    const LumoResult r = control.PrintDirect(3, files, 1, 3, QVariant(true));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(countPdfPages(scratch.file("copies.pdf")), 4);
}

// The page numbers of a PDF's sheets, in order.
std::vector<int> pagesIn(const std::string& pdfFile)
{
    const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(pdfFile);
    EXPECT_EQ(pdf.error, "") << pdfFile;
    return pageNumbersIn(pdf.text);
}

// Two copies of a two-page report on a printer, from PrintDirect and from the
// preview's print button: collated they go copy by copy, a job of one copy
// for each page, so the sheets come out 1, 2, 1, 2; uncollated each page is
// one job that the printer copies (1, 1, 2, 2).
TEST_F(PrintDirectTest, CollatedCopiesGoToThePrinterCopyByCopy)
{
    const auto files = report(2);
    using Job = std::pair<int, int>; // the page, its copies
    struct Case {
        bool collate;
        std::vector<Job> jobs;
    };
    const Case cases[] = {{true, {{1, 1}, {2, 1}, {1, 1}, {2, 1}}}, {false, {{1, 2}, {2, 2}}}};
    for (const bool fromPreview : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fromPreview ? "preview's print button" : "PrintDirect") +
                         (c.collate ? ", collated" : ", not collated"));
            jobs.clear();
            platform::PrinterSettings chosen;
            chosen.copies = 2;
            chosen.collate = c.collate;
            script.answerPrinter(chosen); // all pages
            if (fromPreview) {
                ASSERT_TRUE(lumo::PreparePreview(2, files).ok());
                lumo::frmPreview::instance().tbrPreview_ButtonClick(lumo::btnPrint);
            } else {
                const LumoResult r = control.PrintDirect(2, files, 1, 2, QVariant(true));
                ASSERT_TRUE(r.ok()) << r.message;
            }
            std::vector<Job> made;
            for (std::size_t k = 0; k < jobs.size(); ++k) {
                const std::vector<int> pages = pagesIn(scratch.file("job" + std::to_string(k + 1) + ".pdf"));
                EXPECT_EQ(pages.size(), 1u) << "job " << k + 1;
                made.push_back({pages.empty() ? 0 : pages[0], jobs[k].chosen.copies});
            }
            EXPECT_EQ(made, c.jobs);
        }
}

// Copies into a PDF file are sheets of the one document, in the order the
// printer would put them out.
TEST_F(PrintDirectTest, CopiesInAPdfFileFollowTheCollation)
{
    const auto files = report(2);
    lumo::setPrinterFactory({});
    for (const bool collate : {true, false}) {
        SCOPED_TRACE(collate ? "collated" : "not collated");
        platform::PrinterSettings chosen;
        chosen.outputFileName = scratch.file(collate ? "collated.pdf" : "uncollated.pdf");
        chosen.copies = 2;
        chosen.collate = collate;
        script.answerPrinter(chosen);
        const LumoResult r = control.PrintDirect(2, files, 1, 2, QVariant(true));
        ASSERT_TRUE(r.ok()) << r.message;
        const std::vector<int> sheets = collate ? std::vector<int>{1, 2, 1, 2} : std::vector<int>{1, 1, 2, 2};
        EXPECT_EQ(pagesIn(chosen.outputFileName), sheets);
    }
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
    // Both pages in the one file, and the message names it.
    ASSERT_EQ(named.pdfFiles.size(), 1u);
    EXPECT_EQ(named.pdfFiles[0], suggested.outputFileName);
    EXPECT_EQ(kelva_test::ReadPdf(suggested.outputFileName).pages, 2);
    const std::string message = lumo::PdfFilesMessage(named.pdfFiles);
    EXPECT_EQ(message, "Gedruckt wurde in die PDF-Datei:\n" + suggested.outputFileName);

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

// A printer the system does not have (deleted since the dialog listed it):
// the print command prints nothing and says so; should it go between two
// pages, the document that needs it names it. No other printer and no PDF
// file of the control's takes its place.
TEST(DefaultPrinter, APrinterTheSystemNoLongerHasPrintsNothing)
{
    platform::test::ScratchFolder scratch;
    lumo::libraryState() = {};
    lumo::setPrinterFactory({});
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 2);
    platform::PrinterSettings chosen;
    chosen.printerName = "KelvaNoSuchQueue" + std::to_string(::getpid());
    EXPECT_TRUE(lumo::GonePrinter(chosen));
    EXPECT_EQ(lumo::makePrinter(chosen, 1), nullptr) << "no other printer in its place";

    lumo::PageHolder holder;
    const lumo::LumoResult r = lumo::PrintPages(pages, 1, 2, chosen, {}, holder);
    EXPECT_EQ(r.status, lumo::LumoResult::Failed);
    EXPECT_EQ(r.message, "Der Drucker \"" + chosen.printerName + "\" ist nicht mehr vorhanden. Es wurde nichts gedruckt.");
    EXPECT_EQ(r.pdfFiles, std::vector<std::string>{});

    lumo::PageDocument document;
    const lumo::LumoResult begun = document.begin(chosen, 2);
    EXPECT_EQ(begun.status, lumo::LumoResult::Failed);
    EXPECT_EQ(begun.message, "Der Drucker \"" + chosen.printerName + "\" ist nicht mehr vorhanden.");
    EXPECT_FALSE(document.isOpen());

    // A file chosen in the dialog is no printer that can go.
    chosen.outputFileName = scratch.path().string() + "/report.pdf";
    EXPECT_FALSE(lumo::GonePrinter(chosen));
    lumo::frmPreview::unload();
    lumo::libraryState() = {};
}

TEST(DefaultPrinter, AChosenPdfFileIsWrittenUnderItsOwnName)
{
    lumo::setPrinterFactory({});
    platform::PrinterSettings chosen;
    chosen.outputFileName = "/tmp/out/report.pdf";
    chosen.orientation = platform::PageOrientation::Landscape;
    EXPECT_TRUE(lumo::PrintsIntoOneFile(lumo::PrintTarget(chosen)));
    const auto made = lumo::makePrinter(chosen, 2);
    EXPECT_EQ(made->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(made->outputFileName(), "/tmp/out/report.pdf");
    EXPECT_EQ(made->pageLayout().orientation(), QPageLayout::Landscape);
}

// "In PDF-Datei drucken" with a name: every page of the command goes into that
// one file, one document, and nothing is named for the pages after the first.
class NamedPdf : public ::testing::Test {
protected:
    NamedPdf()
    {
        lumo::setPrinterFactory({});
        lumo::libraryState() = {};
    }
    ~NamedPdf() override
    {
        lumo::frmPreview::unload();
        lumo::libraryState() = {};
    }
    // The files of the folder that are no page files.
    std::vector<std::string> written(const std::filesystem::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() != ".emf")
                names.push_back(entry.path().filename().string());
        return names;
    }

    platform::test::ScratchFolder scratch;
    platform::ScriptedModal script{[](const std::string& m) { ADD_FAILURE() << m; }};
    lumo::PrintPreviewEmf control;
};

TEST_F(NamedPdf, AllPagesGoIntoTheOneFile)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 5);
    platform::PrinterSettings chosen;
    chosen.outputFileName = scratch.file("values2000.pdf");
    script.answerPrinter(chosen);
    const lumo::LumoResult r = control.PrintDirect(5, pages, 1, 5, QVariant(true));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(written(scratch.path()), std::vector<std::string>{"values2000.pdf"});
    const kelva_test::PdfFacts facts = kelva_test::ReadPdf(chosen.outputFileName);
    EXPECT_TRUE(facts.error.empty()) << facts.error;
    EXPECT_EQ(facts.pages, 5);

    // A part of the report: pages 2 to 4.
    script.answerPrinter(chosen);
    ASSERT_TRUE(control.PrintDirect(5, pages, 2, 4, QVariant(true)).ok());
    EXPECT_EQ(kelva_test::ReadPdf(chosen.outputFileName).pages, 3);
}

// A page that cannot be read ends the command: the PDF is not written and an
// earlier file of the name stays; a FIFO as the name is refused at once.
TEST_F(NamedPdf, AFailedPrintLeavesTheEarlierFile)
{
    std::vector<std::string> pages = recordReport(scratch.path().string(), 3);
    platform::test::writeWholeFile(pages[3], "not a metafile");
    platform::PrinterSettings chosen;
    chosen.outputFileName = scratch.file("values.pdf");
    platform::test::writeWholeFile(chosen.outputFileName, "earlier");
    const auto print = [&] {
        script.answerPrinter(chosen);
        return control.PrintDirect(3, pages, 1, 3, QVariant(true));
    };
    lumo::LumoResult r = print();
    EXPECT_EQ(r.status, lumo::LumoResult::Failed);
    EXPECT_NE(r.message.find("Seite 3"), std::string::npos) << r.message;
    EXPECT_EQ(platform::test::readWholeFile(chosen.outputFileName), "earlier");
    EXPECT_EQ(written(scratch.path()), std::vector<std::string>{"values.pdf"});

    chosen.outputFileName = scratch.file("pipe.pdf");
    ASSERT_EQ(::mkfifo(chosen.outputFileName.c_str(), 0644), 0);
    r = print();
    EXPECT_EQ(r.status, lumo::LumoResult::Failed);
    EXPECT_NE(r.message.find("not a regular file"), std::string::npos) << r.message;
}

// The disk fills up while the PDF is written (a small tmpfs in a child's own
// mount namespace): the control fails the call, and no file is left.
TEST_F(NamedPdf, AFullDiskFailsTheCall)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 40);
    const std::filesystem::path disk = scratch.path() / "disk";
    std::filesystem::create_directories(disk);
    KELVA_EXPECT_CHILD_PASSES(platform::test::runInChild([&] {
        if (!platform::test::mountSmallTmpfs(disk.string(), 16 * 1024))
            return platform::test::kChildCannotSetUp;
        platform::PrinterSettings chosen;
        chosen.outputFileName = (disk / "report.pdf").string();
        script.answerPrinter(chosen);
        const lumo::LumoResult r = control.PrintDirect(40, pages, 1, 40, QVariant(true));
        int failures = 0;
        if (r.status != lumo::LumoResult::Failed) {
            std::fprintf(stderr, "full disk: the call did not fail\n");
            ++failures;
        }
        if (r.message.find(std::strerror(ENOSPC)) == std::string::npos) {
            std::fprintf(stderr, "full disk: the message does not name it: %s\n", r.message.c_str());
            ++failures;
        }
        if (std::distance(std::filesystem::directory_iterator(disk), {}) != 0) {
            std::fprintf(stderr, "full disk: a file is left\n");
            ++failures;
        }
        return failures == 0 ? 0 : 1;
    }));
}

} // namespace
} // namespace lumo_test
