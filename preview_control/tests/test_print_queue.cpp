// LumoEmf printing through a real CUPS queue (scripts/test-printer.sh); the
// queue's PDFs are read back. Skipped, with the reason, where CUPS cannot be used.
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/frmPreview.h"
#include "preview_control/lumo_state.h"
#include "preview_control/page_printer.h"
#include "preview_control/tests/sample_pages.h"
#include "platform/modal/modal_script.h"
#include "platform/qt/modal_qt.h"
#include "platform/testing/modal_windows.h"
#include "platform/testing/print_dialog_pages.h"
#include "platform/testing/test_queue.h"
#include "platform/tests/scratch_folder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <sys/wait.h>

namespace lumo_test {
namespace {

using kelva_test::onNextModal;

struct DemoRun {
    int exitCode = -1;
    std::string output; // stdout and stderr
};

std::string quoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// preview-demo with these arguments and the page files 1 to n of `pages`,
// with the environment's variables (NAME=VALUE ...) before it.
DemoRun previewDemo(const std::string& arguments, const std::vector<std::string>& pages,
                    const std::string& environment = {})
{
    std::string command =
        environment + " QT_QPA_PLATFORM=offscreen " + quoted(KELVA_PREVIEW_DEMO) + " " + arguments;
    for (std::size_t k = 1; k + 1 < pages.size(); ++k)
        command += " " + quoted(pages[k]);
    DemoRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The PDF files below a folder, recursively.
std::vector<std::string> pdfsIn(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".pdf")
            found.push_back(it->path().string());
    return found;
}

// preview-demo printing with a home folder of its own, where the control
// puts the PDF files it names itself (Documents), and CUPS as the case asks:
// the system's, or one that cannot be reached (a system without printers).
class DemoPrintTest : public ::testing::Test {
protected:
    DemoRun print(const std::string& arguments, bool withCups)
    {
        std::filesystem::create_directories(home);
        std::string environment = "HOME=" + quoted(home.string()) + " XDG_CONFIG_HOME=" +
                                  quoted((home / ".config").string());
        if (!withCups)
            environment += " CUPS_SERVER=" + quoted((scratch.path() / "no-cups.sock").string());
        return previewDemo(arguments, pages, environment);
    }
    platform::test::ScratchFolder scratch;
    const std::filesystem::path home = scratch.path() / "home";
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 2);
};

// A queue that does not exist is an error naming it, whether the system has
// other printers or none: nothing is printed, and no PDF file is written in
// its place.
TEST_F(DemoPrintTest, AQueueThatDoesNotExistFailsNamingIt)
{
    ASSERT_EQ(pages.size(), 4u);
    for (const bool withCups : {false, true}) {
        SCOPED_TRACE(withCups ? "the system's CUPS" : "no printer");
        if (withCups && !kelva_test::TestQueueUnavailable().empty())
            continue; // the case without printers has run
        const DemoRun run = print("--print NoSuchQueue42", withCups);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("no printer queue \"NoSuchQueue42\""), std::string::npos) << run.output;
        EXPECT_EQ(pdfsIn(home), std::vector<std::string>{}) << "no PDF file in the home folder";
    }
}

// Without any printer the dialog offers the PDF file the control names in
// the documents folder: the tool prints its name, as the windows show it,
// and the file holds the pages.
TEST_F(DemoPrintTest, APdfFileTheControlNamesIsNamedOnTheOutput)
{
    ASSERT_EQ(pages.size(), 4u);
    const DemoRun run = print("--print-default", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> written = pdfsIn(home);
    ASSERT_EQ(written.size(), 1u) << run.output;
    const std::filesystem::path pdf = written[0];
    EXPECT_EQ(pdf.parent_path(), home / "Documents");
    EXPECT_EQ(pdf.extension(), ".pdf");
    EXPECT_EQ(pdf.filename().string().rfind("LumoEmf-", 0), 0u) << pdf;
    EXPECT_NE(run.output.find(lumo::PdfFilesMessage({pdf.string()})), std::string::npos) << run.output;
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string why = kelva_test::TestQueueUnavailable(); !why.empty())
            GTEST_SKIP() << why;
        lumo::setPrinterFactory({});
        lumo::libraryState() = {};
    }
    void TearDown() override
    {
        lumo::frmPreview::unload();
        lumo::libraryState() = {};
    }
    platform::test::ScratchFolder scratch;
};

// The command-line check: pages 2 to 4 of a 55-page report are three jobs of
// one page each, pages 2, 3 and 4.
TEST_F(QueueTest, PagesTwoToFourOfA55PageReportPrintThreePages)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 55);
    ASSERT_EQ(pages.size(), 57u);
    kelva_test::QueueSession queue;
    const DemoRun run = previewDemo(std::string("--print ") + kelva_test::kTestQueue + " --pages 2-4", pages);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> pdfs = queue.WaitForPdfs(3, std::chrono::seconds(60));
    ASSERT_EQ(pdfs.size(), 3u);
    for (std::size_t k = 0; k < pdfs.size(); ++k) {
        const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(pdfs[k]);
        ASSERT_EQ(pdf.error, "");
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_NE(pdf.text.find("Seite " + std::to_string(k + 2) + " von 55"), std::string::npos) << pdf.text;
    }
}

// A queue whose default paper is Letter gets Letter pages, as lp gives it.
TEST_F(QueueTest, ALetterQueueGetsLetterPages)
{
    kelva_test::ExtraQueue letter("Letter", "Letter");
    if (!letter.Unavailable().empty())
        GTEST_SKIP() << letter.Unavailable();
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 2);
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    platform::PrinterSettings chosen;
    chosen.printerName = letter.Name(); // properties not opened: the printer's own paper
    script.answerPrinter(chosen);
    lumo::PrintPreviewEmf control;
    control.JobName("Ovalix - points_2000");
    const lumo::LumoResult printed = control.PrintDirect(2, pages, 1, 2, QVariant(true));
    ASSERT_TRUE(printed.ok()) << printed.message;
    const std::vector<std::string> pdfs = letter.WaitForPdfs(2);
    ASSERT_EQ(pdfs.size(), 2u);
    for (const std::string& file : pdfs) {
        SCOPED_TRACE(file);
        const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(file);
        ASSERT_EQ(pdf.error, "");
        EXPECT_NEAR(pdf.widthPt, 612, 1.5);
        EXPECT_NEAR(pdf.heightPt, 792, 1.5);
        // cups-pdf names its file after the job.
        EXPECT_NE(file.find("Ovalix_-_points_2000"), std::string::npos) << "the job's name";
    }
}

// A queue that rejects jobs: the command fails with the user's message and
// nothing reaches the queue; the control's result is not ok.
TEST_F(QueueTest, ARejectingQueueGivesTheFailureAndTheMessage)
{
    kelva_test::ExtraQueue rejecting("Reject", "A4", kelva_test::ExtraQueue::Jobs::Rejected);
    if (!rejecting.Unavailable().empty())
        GTEST_SKIP() << rejecting.Unavailable();
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 2);

    const DemoRun run = previewDemo("--print " + rejecting.Name(), pages);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Der Drucker \"" + rejecting.Name() + "\" nimmt keinen Druckauftrag an"),
              std::string::npos)
        << run.output;

    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    platform::PrinterSettings chosen;
    chosen.printerName = rejecting.Name();
    script.answerPrinter(chosen);
    lumo::PrintPreviewEmf control;
    const lumo::LumoResult printed = control.PrintDirect(2, pages, 1, 2, QVariant(true));
    EXPECT_EQ(printed.status, lumo::LumoResult::Failed);
    EXPECT_NE(printed.message.find("Seite 1 kann nicht gedruckt werden"), std::string::npos) << printed.message;

    // The preview's print button says so too.
    ASSERT_TRUE(lumo::PreparePreview(2, pages).ok());
    platform::PrinterSettings shown = chosen;
    shown.fromPage = 1;
    shown.toPage = 1;
    script.answerPrinter(shown).answerMessageBox(platform::vbOK, "Es konnte nicht gedruckt werden.");
    lumo::frmPreview::instance().tbrPreview_ButtonClick(lumo::btnPrint);
    EXPECT_EQ(script.pending(), 0u) << "the message was shown";
    EXPECT_NE(script.asked().back().text.find("nimmt keinen Druckauftrag an"), std::string::npos)
        << script.asked().back().text;
    EXPECT_TRUE(rejecting.Pdfs().empty());
}

// The preview's print button on a printer: the page shown by default, every
// page when the user chooses all.
TEST_F(QueueTest, ThePreviewsPrintButtonPrintsTheShownPageOrAll)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 3);
    ASSERT_TRUE(lumo::PreparePreview(3, pages).ok());
    lumo::frmPreview& window = lumo::frmPreview::instance();
    window.tbrPreview_ButtonClick(lumo::btnNext);
    window.tbrPreview_ButtonClick(lumo::btnNext);
    ASSERT_EQ(window.shownPage(), 3);

    kelva_test::QueueSession queue;
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    platform::PrinterSettings shown;
    shown.printerName = kelva_test::kTestQueue;
    shown.fromPage = 3; // the dialog's range, left as it opened
    shown.toPage = 3;
    script.answerPrinter(shown);
    window.tbrPreview_ButtonClick(lumo::btnPrint);
    std::vector<std::string> pdfs = queue.WaitForPdfs(1, std::chrono::seconds(60));
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(kelva_test::ReadPdf(pdfs[0]).text.find("Seite 3 von 3"), std::string::npos);

    platform::PrinterSettings all;
    all.printerName = kelva_test::kTestQueue;
    script.answerPrinter(all);
    window.tbrPreview_ButtonClick(lumo::btnPrint);
    pdfs = queue.WaitForPdfs(4, std::chrono::seconds(60));
    EXPECT_EQ(pdfs.size(), 4u) << "one more job for each of the three pages";
}

// Two copies of a two-page report as the queue receives them. Collated:
// four jobs of one copy, pages 1, 2, 1, 2, so the sheets come out set by
// set. Not collated: a job per page with two copies, which the printer makes
// page by page (1, 1, 2, 2).
TEST_F(QueueTest, CollatedCopiesReachTheQueueCopyByCopy)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 2);
    ASSERT_EQ(pages.size(), 4u);
    using Sent = std::pair<int, int>; // the page, its copies
    struct Case {
        bool collate;
        std::vector<Sent> jobs;
    };
    const Case cases[] = {{true, {{1, 1}, {2, 1}, {1, 1}, {2, 1}}}, {false, {{1, 2}, {2, 2}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collate ? "collated" : "not collated");
        kelva_test::QueueSession queue;
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        platform::PrinterSettings chosen;
        chosen.printerName = kelva_test::kTestQueue;
        chosen.copies = 2;
        chosen.collate = c.collate;
        script.answerPrinter(chosen);
        lumo::PrintPreviewEmf control;
        control.JobName("Ovalix - copies");
        const lumo::LumoResult printed = control.PrintDirect(2, pages, 1, 2, QVariant(true));
        ASSERT_TRUE(printed.ok()) << printed.message;

        const std::vector<std::string> pdfs = queue.WaitForPdfs(c.jobs.size(), std::chrono::seconds(60));
        std::string error;
        const std::vector<kelva_test::QueueJob> jobs = queue.Jobs(&error);
        ASSERT_EQ(jobs.size(), c.jobs.size()) << error;
        ASSERT_EQ(pdfs.size(), jobs.size());
        std::vector<Sent> sent;
        for (std::size_t k = 0; k < jobs.size(); ++k) {
            SCOPED_TRACE(pdfs[k]);
            EXPECT_EQ(kelva_test::PdfJobNumber(pdfs[k]), jobs[k].id);
            EXPECT_EQ(jobs[k].name, "Ovalix - copies");
            const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(pdfs[k]);
            ASSERT_EQ(pdf.error, "");
            const std::vector<int> numbers = pageNumbersIn(pdf.text);
            ASSERT_EQ(numbers.size(), 1u) << pdf.text;
            sent.push_back({numbers[0], jobs[k].copies});
        }
        EXPECT_EQ(sent, c.jobs);
    }
}

using Sent = std::pair<int, int>; // a job's page, its copies

// What the test queue received in the session, job by job in the order it
// received them: the page each job holds and the copies it asks for. Waits
// for `count` jobs; a job that is not one report page fails the test.
std::vector<Sent> sentToTheQueue(const kelva_test::QueueSession& queue, std::size_t count)
{
    const std::vector<std::string> pdfs = queue.WaitForPdfs(count, std::chrono::seconds(60));
    std::string error;
    const std::vector<kelva_test::QueueJob> jobs = queue.Jobs(&error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(pdfs.size(), jobs.size()) << "a PDF for every job";
    std::vector<Sent> sent;
    for (std::size_t k = 0; k < jobs.size() && k < pdfs.size(); ++k) {
        SCOPED_TRACE(pdfs[k]);
        EXPECT_EQ(kelva_test::PdfJobNumber(pdfs[k]), jobs[k].id);
        const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(pdfs[k]);
        EXPECT_EQ(pdf.error, "");
        const std::vector<int> numbers = pageNumbersIn(pdf.text);
        EXPECT_EQ(numbers.size(), 1u) << pdf.text;
        sent.push_back({numbers.empty() ? 0 : numbers[0], jobs[k].copies});
    }
    return sent;
}

// The dialog's page list, page set and order with copies and collation, as
// the queue receives them: a job per page, the pages chosen only, in the
// order chosen, every copy alike.
TEST_F(QueueTest, TheQueueReceivesThePagesTheDialogChoseInItsOrder)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 4);
    ASSERT_EQ(pages.size(), 6u);
    using platform::PageSet;
    struct Case {
        const char* what;
        std::vector<platform::PageRange> list;
        PageSet set;
        bool reverse;
        int copies;
        bool collate;
        std::vector<Sent> jobs;
    };
    const Case cases[] = {
        {"pages 1,3", {{1, 1}, {3, 3}}, PageSet::All, false, 1, true, {{1, 1}, {3, 1}}},
        {"reverse", {}, PageSet::All, true, 1, true, {{4, 1}, {3, 1}, {2, 1}, {1, 1}}},
        {"odd pages", {}, PageSet::Odd, false, 1, true, {{1, 1}, {3, 1}}},
        {"even pages", {}, PageSet::Even, false, 1, true, {{2, 1}, {4, 1}}},
        {"pages 1,3 in two collated copies", {{1, 1}, {3, 3}}, PageSet::All, false, 2, true,
         {{1, 1}, {3, 1}, {1, 1}, {3, 1}}},
        {"pages 1,3 in two copies, not collated", {{1, 1}, {3, 3}}, PageSet::All, false, 2, false, {{1, 2}, {3, 2}}},
        {"odd pages reversed in two collated copies", {}, PageSet::Odd, true, 2, true,
         {{3, 1}, {1, 1}, {3, 1}, {1, 1}}},
        {"even pages of 2-4 reversed, not collated", {{2, 4}}, PageSet::Even, true, 3, false, {{4, 3}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kelva_test::QueueSession queue;
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        platform::PrinterSettings chosen;
        chosen.printerName = kelva_test::kTestQueue;
        chosen.pageList = c.list;
        if (!c.list.empty()) {
            chosen.fromPage = c.list.front().first;
            chosen.toPage = c.list.back().last;
        }
        chosen.pageSet = c.set;
        chosen.reverse = c.reverse;
        chosen.copies = c.copies;
        chosen.collate = c.collate;
        script.answerPrinter(chosen);
        lumo::PrintPreviewEmf control;
        const lumo::LumoResult printed = control.PrintDirect(4, pages, 1, 4, QVariant(true));
        ASSERT_TRUE(printed.ok()) << printed.message;
        EXPECT_EQ(sentToTheQueue(queue, c.jobs.size()), c.jobs);
    }
}

// The same through Qt's own print dialog, as a host without a modal handler
// shows it: "Seiten: 1,3" with "Umgekehrt" on the queue prints page 3, then 1.
TEST_F(QueueTest, ThePageListTypedInTheDialogReachesTheQueue)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 4);
    platform::ModalHandler* const handler = platform::installModalHandler(nullptr);
    kelva_test::QueueSession queue;
    onNextModal<QPrintDialog>([](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* pagesButton = dialog.findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
        auto* list = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        auto* reverse = dialog.findChild<QAbstractButton*>(QStringLiteral("reverse"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(printers && pagesButton && list && reverse && buttons);
        printers->setCurrentIndex(printers->findText(QString::fromLatin1(kelva_test::kTestQueue)));
        pagesButton->click();
        QTest::keyClicks(list, QStringLiteral("1,3"));
        reverse->click();
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    lumo::PrintPreviewEmf control;
    const lumo::LumoResult printed = control.PrintDirect(4, pages, 1, 4, QVariant(true));
    platform::installModalHandler(handler);
    ASSERT_TRUE(printed.ok()) << printed.message;
    EXPECT_EQ(sentToTheQueue(queue, 2), (std::vector<Sent>{{3, 1}, {1, 1}}));
}

// Odd or even pages chosen in Qt's dialog, with a range or list that begins
// on an even page as well as on page 1, reach the queue as the pages of that
// set by their own numbers, in the order chosen, a job each.
TEST_F(QueueTest, TheOddOrEvenPagesChosenInTheDialogReachTheQueue)
{
    const std::vector<std::string> six = recordReport(scratch.path().string(), 6);
    std::filesystem::create_directories(scratch.path() / "two");
    const std::vector<std::string> two = recordReport((scratch.path() / "two").string(), 2);
    ASSERT_EQ(six.size(), 8u);
    ASSERT_EQ(two.size(), 4u);
    enum { All, Odd, Even };
    struct Case {
        const char* what;
        kelva_test::PrintDialogPages chosen;
        int pageCount;
        std::vector<Sent> jobs;
    };
    const Case cases[] = {
        {"Seiten: 2-5, even", {QStringLiteral("2-5"), 0, 0, Even, false}, 6, {{2, 1}, {4, 1}}},
        {"Seiten von 2 bis 5, odd", {{}, 2, 5, Odd, false}, 6, {{3, 1}, {5, 1}}},
        {"Seiten: 2-5, even, reversed", {QStringLiteral("2-5"), 0, 0, Even, true}, 6, {{4, 1}, {2, 1}}},
        {"Seiten: 2,4,6, even", {QStringLiteral("2,4,6"), 0, 0, Even, false}, 6, {{2, 1}, {4, 1}, {6, 1}}},
        {"Seiten: 2,3,5, odd", {QStringLiteral("2,3,5"), 0, 0, Odd, false}, 6, {{3, 1}, {5, 1}}},
        {"a two-page report, Seiten: 2, even", {QStringLiteral("2"), 0, 0, Even, false}, 2, {{2, 1}}},
        {"Seiten: 1-4, even", {QStringLiteral("1-4"), 0, 0, Even, false}, 6, {{2, 1}, {4, 1}}},
        {"Seiten von 1 bis 5, odd, reversed", {{}, 1, 5, Odd, true}, 6, {{5, 1}, {3, 1}, {1, 1}}},
        {"Seiten: 1,3, odd", {QStringLiteral("1,3"), 0, 0, Odd, false}, 6, {{1, 1}, {3, 1}}},
    };
    platform::ModalHandler* const handler = platform::installModalHandler(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kelva_test::QueueSession queue;
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            kelva_test::ChoosePagesAndPrint(dialog, QString::fromLatin1(kelva_test::kTestQueue), c.chosen);
        });
        const std::vector<std::string>& pages = c.pageCount == 2 ? two : six;
        lumo::PrintPreviewEmf control;
        const lumo::LumoResult printed = control.PrintDirect(c.pageCount, pages, 1, c.pageCount, QVariant(true));
        EXPECT_TRUE(printed.ok()) << printed.message;
        EXPECT_EQ(printed.message, "");
        EXPECT_EQ(sentToTheQueue(queue, c.jobs.size()), c.jobs);
    }
    platform::installModalHandler(handler);
}

// A text in "Seiten:" that the dialog cannot read prints nothing, from
// Datei > Drucken (PrintDirect, the dialog opened on all pages) as from the
// preview's print button (the dialog opened on page 3, the page shown): the
// dialog names the text and stays open, and when the user cancels it the
// queue has received no job. Corrected, or read at once, the text prints the
// pages it names; a page the report has not is refused after the dialog.
TEST_F(QueueTest, APageTextTheDialogCannotReadPrintsNothing)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 3);
    ASSERT_EQ(pages.size(), 5u);
    enum From { PrintDirect, PrintButton };
    struct Case {
        QString typed;
        From from;
        QString correction; // typed after the message; empty: the dialog is cancelled
        std::vector<Sent> jobs;
    };
    const Case cases[] = {
        {QStringLiteral("5-3"), PrintDirect, {}, {}},
        {QStringLiteral("4-"), PrintButton, {}, {}},
        {QStringLiteral("0"), PrintDirect, {}, {}},
        {QStringLiteral("0"), PrintButton, {}, {}},
        {QStringLiteral("2-3-4"), PrintDirect, {}, {}},
        {QStringLiteral("2,,3"), PrintButton, {}, {}},
        {QStringLiteral("2-1"), PrintButton, {}, {}},
        {QStringLiteral("4-"), PrintDirect, QStringLiteral("2"), {{2, 1}}},
        {QStringLiteral("5-3"), PrintButton, QStringLiteral("1-2"), {{1, 1}, {2, 1}}},
    };
    platform::ModalHandler* const handler = platform::installModalHandler(nullptr);
    const QString queueName = QString::fromLatin1(kelva_test::kTestQueue);
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed.toStdString() + (c.from == PrintDirect ? "\", PrintDirect" : "\", print button"));
        kelva_test::QueueSession queue;
        std::string told;
        bool stayedOpen = false;
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            onNextModal<QMessageBox>([&](QMessageBox& box) { told = box.text().toStdString(); });
            kelva_test::ChoosePagesAndPrint(dialog, queueName, {c.typed});
            stayedOpen = dialog.isVisible();
            if (stayedOpen && !c.correction.isEmpty())
                kelva_test::ChoosePagesAndPrint(dialog, queueName, {c.correction});
        });
        lumo::LumoResult printed;
        if (c.from == PrintDirect) {
            lumo::PrintPreviewEmf control;
            printed = control.PrintDirect(3, pages, 1, 3, QVariant(true));
        } else {
            ASSERT_TRUE(lumo::PreparePreview(3, pages).ok());
            lumo::frmPreview& window = lumo::frmPreview::instance();
            window.tbrPreview_ButtonClick(lumo::btnLast);
            ASSERT_EQ(window.shownPage(), 3);
            window.tbrPreview_ButtonClick(lumo::btnPrint);
            lumo::frmPreview::unload();
        }
        EXPECT_EQ(told, platform::pageTextRefusal(c.typed).toStdString());
        EXPECT_NE(told.find("\"" + c.typed.toStdString() + "\""), std::string::npos) << "names the text";
        EXPECT_TRUE(stayedOpen);
        if (c.correction.isEmpty()) {
            EXPECT_EQ(printed.status, c.from == PrintDirect ? lumo::LumoResult::Cancelled : lumo::LumoResult::Ok);
            std::string error;
            EXPECT_EQ(queue.Jobs(&error), std::vector<kelva_test::QueueJob>{}) << "nothing reached the queue " << error;
        } else {
            EXPECT_TRUE(printed.ok()) << printed.message;
            EXPECT_EQ(sentToTheQueue(queue, c.jobs.size()), c.jobs);
        }
    }
    platform::installModalHandler(handler);
}

// Texts the dialog reads print what they name as before, from the page shown
// too; a page the report has not ("9" of three pages) prints nothing and says so.
TEST_F(QueueTest, APageTextTheDialogReadsPrintsThePagesItNames)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 3);
    ASSERT_EQ(pages.size(), 5u);
    struct Case {
        QString typed;
        std::vector<Sent> jobs;
        std::string told; // the message after the dialog
    };
    const Case cases[] = {
        {QStringLiteral("2-3"), {{2, 1}, {3, 1}}, {}},
        {QStringLiteral("1"), {{1, 1}}, {}},
        {QStringLiteral("3, 1"), {{1, 1}, {3, 1}}, {}},
        {QStringLiteral("9"), {}, "Die Seiten 9 liegen nicht im Druckbereich 1 bis 3. Es wurde nichts gedruckt."},
    };
    platform::ModalHandler* const handler = platform::installModalHandler(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        kelva_test::QueueSession queue;
        std::string told;
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            kelva_test::ChoosePagesAndPrint(dialog, QString::fromLatin1(kelva_test::kTestQueue), {c.typed});
        });
        if (!c.told.empty())
            onNextModal<QMessageBox>([&](QMessageBox& box) { told = box.text().toStdString(); });
        ASSERT_TRUE(lumo::PreparePreview(3, pages).ok());
        lumo::frmPreview& window = lumo::frmPreview::instance();
        window.tbrPreview_ButtonClick(lumo::btnLast);
        window.tbrPreview_ButtonClick(lumo::btnPrint);
        lumo::frmPreview::unload();
        EXPECT_EQ(told, c.told);
        if (c.jobs.empty()) {
            std::string error;
            EXPECT_EQ(queue.Jobs(&error), std::vector<kelva_test::QueueJob>{}) << error;
        } else {
            EXPECT_EQ(sentToTheQueue(queue, c.jobs.size()), c.jobs);
        }
    }
    platform::installModalHandler(handler);
}

// A queue deleted while the print dialog is open: nothing is printed, not on
// the default printer nor into a PDF file of the control's, and the user is
// told that the printer is gone. Through PrintDirect and the preview's
// print button, with and without a default printer.
TEST_F(QueueTest, AQueueDeletedWhileTheDialogIsOpenPrintsNothingAndSaysSo)
{
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 2);
    const std::filesystem::path documents = scratch.path() / "home" / "Documents";
    const std::optional<std::string> home =
        std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
    ::setenv("HOME", (scratch.path() / "home").c_str(), 1);
    for (const bool withDefault : {false, true}) {
        SCOPED_TRACE(withDefault ? "the test queue is the default printer" : "no default printer");
        if (withDefault)
            ::setenv("LPDEST", kelva_test::kTestQueue, 1);
        else
            ::unsetenv("LPDEST");
        const QString defaultPrinter = QPrinterInfo::defaultPrinter().printerName();
        if (withDefault)
            ASSERT_EQ(defaultPrinter.toStdString(), kelva_test::kTestQueue);
        else if (!defaultPrinter.isEmpty())
            continue; // the machine has a default of its own: the other case shows it
        kelva_test::QueueSession queue;

        // Qt's dialog on the queue; the queue goes before Print is pressed.
        kelva_test::ExtraQueue gone("Gone", "A4");
        ASSERT_EQ(gone.Unavailable(), "");
        platform::ModalHandler* const handler = platform::installModalHandler(nullptr);
        std::string removed = "not removed";
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_TRUE(printers && buttons);
            const int index = printers->findText(QString::fromStdString(gone.Name()));
            ASSERT_GE(index, 0) << "the dialog lists the queue";
            printers->setCurrentIndex(index);
            removed = gone.Remove();
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        lumo::PrintPreviewEmf control;
        const lumo::LumoResult printed = control.PrintDirect(2, pages, 1, 2, QVariant(true));
        platform::installModalHandler(handler);
        ASSERT_EQ(removed, "");
        EXPECT_EQ(printed.status, lumo::LumoResult::Failed);
        EXPECT_EQ(printed.message, "Der Drucker \"" + gone.Name() + "\" ist nicht mehr vorhanden. Es wurde nichts gedruckt.");
        EXPECT_EQ(printed.pdfFiles, std::vector<std::string>{});

        // The preview's print button, its dialog answered with the gone queue.
        ASSERT_TRUE(lumo::PreparePreview(2, pages).ok());
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        platform::PrinterSettings shown;
        shown.printerName = gone.Name();
        shown.fromPage = 1;
        shown.toPage = 1;
        script.answerPrinter(shown).answerMessageBox(platform::vbOK, "Es konnte nicht gedruckt werden.");
        lumo::frmPreview::instance().tbrPreview_ButtonClick(lumo::btnPrint);
        EXPECT_EQ(script.pending(), 0u) << "the message was shown";
        EXPECT_NE(script.asked().back().text.find("Der Drucker \"" + gone.Name() + "\" ist nicht mehr vorhanden."),
                  std::string::npos)
            << script.asked().back().text;
        lumo::frmPreview::unload();

        std::string error;
        EXPECT_EQ(queue.Jobs(&error), std::vector<kelva_test::QueueJob>{}) << "nothing on the default printer " << error;
        EXPECT_EQ(pdfsIn(documents), std::vector<std::string>{}) << "no PDF file in its place";
        EXPECT_EQ(gone.Pdfs(), std::vector<std::string>{});
    }
    ::unsetenv("LPDEST");
    if (home)
        ::setenv("HOME", home->c_str(), 1);
}

TEST(PrintQueue, EachPageOfTheListIsAJobOfItsOwnOnTheChosenPrinter)
{
    const std::string why = kelva_test::TestQueueUnavailable();
    if (!why.empty())
        GTEST_SKIP() << why;
    platform::test::ScratchFolder scratch;
    lumo::setPrinterFactory({});
    lumo::libraryState() = {};
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 2);
    ASSERT_FALSE(pages.empty());

    kelva_test::QueueSession queue;
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    platform::PrinterSettings chosen;
    chosen.printerName = "kelvatestpdf"; // as a user may type it
    script.answerPrinter(chosen);
    lumo::PrintPreviewEmf control;
    const lumo::LumoResult printed = control.PrintDirect(2, pages, 1, 2, QVariant(true));
    ASSERT_TRUE(printed.ok()) << printed.message;
    EXPECT_TRUE(printed.pdfFiles.empty()) << "a printer, not a PDF file of the control's";

    const std::vector<std::string> pdfs = queue.WaitForPdfs(2);
    ASSERT_EQ(pdfs.size(), 2u) << "one job per page";
    for (std::size_t k = 0; k < pdfs.size(); ++k) {
        SCOPED_TRACE(pdfs[k]);
        const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(pdfs[k]);
        ASSERT_EQ(pdf.error, "");
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_NEAR(pdf.widthPt, 595, 1.5);
        EXPECT_NEAR(pdf.heightPt, 842, 1.5);
        EXPECT_NE(pdf.text.find("Seite " + std::to_string(k + 1) + " von 2"), std::string::npos) << pdf.text;
    }
    lumo::frmPreview::unload();
    lumo::libraryState() = {};
}

} // namespace
} // namespace lumo_test
