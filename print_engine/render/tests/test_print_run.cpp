// The print run on the test printer: which pages go on which sheets of
// which documents, the options that change it, Stop, and the errors shown.
#include "render_test_support.h"

#include "platform/modal/modal_script.h"
#include "print_engine/render/PrintRun.h"

#include <functional>
#include <optional>

using namespace print_engine;
using namespace render_test;

namespace {

// The windows of a run as a test sees them: what was shown, in order.
class FakeWindows : public PrintRunWindows {
public:
    // Keeps the job, so that Stop and closing the status window can call KillDoc on it.
    explicit FakeWindows(clsLumo_Print& job) : m_job(job) {}

    void DisableOwner() override { calls.push_back("disable owner"); }
    void EnableOwner() override { calls.push_back("enable owner"); }
    // Records the dialog, lets a test change the job through `dialog`, and answers with `confirm`;
    // false cancels the run.
    bool AskPrintOptions(clsLumo_Print& job) override
    {
        calls.push_back("print dialog");
        if (dialog)
            dialog(job);
        return confirm;
    }
    void ShowStatus(const std::string& printerName) override { calls.push_back("status " + printerName); }
    // Every counter is kept. When one equals stopAt, Stop is armed and then served by the next
    // DoEvents.
    void SetStatus(const std::string& counter) override
    {
        counters.push_back(counter);
        if (counter == stopAt)
            m_stopNext = true;
    }
    void CloseStatus() override
    {
        // Closing the status also kills the job's document; in the cancelled-dialog case it is
        // called before any document was begun.
        calls.push_back("close status");
        m_job.KillDoc();
    }
    // Stop is served while events run before the page is drawn.
    void DoEvents() override
    {
        if (m_stopNext) {
            m_stopNext = false;
            m_job.KillDoc();
        }
    }
    void EngineBox(const std::string& title, const std::string& text, int img) override
    {
        // Each box is kept as title|text|image number, so tests compare whole strings.
        boxes.push_back(title + "|" + text + "|" + std::to_string(img));
    }

    bool confirm = true;
    std::function<void(clsLumo_Print&)> dialog;
    std::string stopAt; // the counter at which the user presses Stop
    std::vector<std::string> calls;
    std::vector<std::string> counters;
    std::vector<std::string> boxes;

private:
    clsLumo_Print& m_job;
    bool m_stopNext = false;
};

class PrintRunTest : public RenderTest {
protected:
    PrintRunTest()
    {
        // Every print-run test starts with a job and a printer at 100 dpi.
        useDevice(100);
        printer.setResolution(100, 100);
    }

    // `pages` pages, each with its number as a label.
    void fill(int pages)
    {
        // A page break goes before every label after the first, so page p holds only the label
        // "page p".
        for (int p = 1; p <= pages; ++p) {
            if (p > 1) {
                ASSERT_TRUE(job().PageBreaks.Add());
            }
            ASSERT_TRUE(job().Labels.Add("page " + std::to_string(p), 0, 0, 50, 10));
        }
    }

    // The page number on a printed page file.
    static int pageNumber(const std::string& file)
    {
        // Reads a sheet file and returns the number after the last "page " text on it, or 0 when
        // there is none.
        Rendered sheet;
        std::string error;
        EXPECT_TRUE(platform::emf::ReadEmfFile(file, sheet.doc, error)) << error;
        int number = 0;
        // rfind at position 0 tests for a prefix; the five characters of "page " are skipped
        // before stoi.
        for (const std::u16string& text : sheet.texts())
            if (text.rfind(u"page ", 0) == 0)
                number = std::stoi(std::string(text.begin() + 5, text.end()));
        return number;
    }

    // The page numbers on the sheets of each document begun.
    std::vector<std::vector<int>> printed() const
    {
        // The printer keeps every document begun since it was made, including those from earlier
        // cases in the same test, so callers erase the first `before` of them.
        std::vector<std::vector<int>> documents;
        for (const platform::FakePrinter::Document& document : printer.documents()) {
            std::vector<int> sheets;
            for (const std::string& file : document.pages)
                sheets.push_back(pageNumber(file));
            documents.push_back(sheets);
        }
        return documents;
    }

    // The page numbers on the sheets that come out of the printer, in order.
    std::vector<int> sheetsOut() const
    {
        // Sheets include the copies the printer makes itself, so an uncollated page printed three
        // times appears three times here.
        std::vector<int> sheets;
        for (const std::string& file : printer.sheets())
            sheets.push_back(pageNumber(file));
        return sheets;
    }

    void run(FakeWindows& windows, bool showDialog = false)
    {
        // The address of `owner` is passed as the owner window that the run disables and enables
        // again.
        RunPrintDoc(job(), &owner, showDialog, windows);
    }

    int owner = 0;
};

// range 0 means every page, 1 the odd pages and 2 the even ones. `documents` lists the page
// numbers of each document begun and is empty when none is.
struct RangeCase {
    const char* name;
    int pages;
    int16_t from, to;
    int32_t range;
    std::vector<std::vector<int>> documents;
};

TEST_F(PrintRunTest, PrintsThePagesOfTheRangeEachOnASheet)
{
    // A "to" past the last page is held to the last page, and a "from" of 0 starts at page 1. A
    // range with no page of the chosen parity begins no document at all.
    const RangeCase cases[] = {
        {"all of three, no trailing sheet", 3, 0, 0, 0, {{1, 2, 3}}},
        {"to beyond the last page", 5, 2, 99, 0, {{2, 3, 4, 5}}},
        {"odd pages of 2 to 7", 7, 2, 7, 1, {{3, 5, 7}}},
        {"even pages of 1 to 5", 5, 1, 5, 2, {{2, 4}}},
        {"from 0 counts from the first page", 5, 0, 3, 0, {{1, 2, 3}}},
        {"a single page", 5, 4, 4, 0, {{4}}},
        {"odd pages of an even single page: nothing begun", 5, 2, 2, 1, {}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        useDevice(100);
        printer.clearCalls();
        // Documents from earlier cases stay on the printer; only those begun after this count are
        // compared.
        const size_t before = printer.documents().size();
        fill(c.pages);
        ASSERT_TRUE(job().SetFromPage(c.from));
        ASSERT_TRUE(job().SetToPage(c.to));
        ASSERT_TRUE(job().SetRange(c.range));
        FakeWindows windows(job());
        run(windows);
        std::vector<std::vector<int>> documents = printed();
        documents.erase(documents.begin(), documents.begin() + long(before));
        EXPECT_EQ(documents, c.documents);
        for (size_t d = before; d < printer.documents().size(); ++d)
            EXPECT_TRUE(printer.documents()[d].ended);
        EXPECT_TRUE(windows.boxes.empty());
        // Whatever the case, the owner is disabled first and enabled last.
        EXPECT_EQ(windows.calls.front(), "disable owner");
        EXPECT_EQ(windows.calls.back(), "enable owner");
    }
}

TEST_F(PrintRunTest, ARangeEndingBeforeItStartsPrintsNothing)
{
    // From 4 to 2: the run shows one box and begins no document.
    fill(5);
    ASSERT_TRUE(job().SetFromPage(4));
    ASSERT_TRUE(job().SetToPage(2));
    FakeWindows windows(job());
    run(windows);
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"Attention|Invalid print range.|2"}));
    EXPECT_EQ(windows.calls.back(), "enable owner");
}

TEST_F(PrintRunTest, CollatedCopiesAreDocumentsOfTheirOwnOtherwiseThePrinterCopies)
{
    // Collated: three documents of both pages, with the printer asked for one copy. The status
    // window opens once per document.
    fill(2);
    ASSERT_TRUE(job().SetCopies(3));
    job().Collate = true;
    {
        FakeWindows windows(job());
        run(windows);
        EXPECT_EQ(printed(), (std::vector<std::vector<int>>{{1, 2}, {1, 2}, {1, 2}}));
        EXPECT_EQ(printer.copies(), 1);
        EXPECT_EQ(sheetsOut(), (std::vector<int>{1, 2, 1, 2, 1, 2}));
        EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "status Fake Printer"), 3);
    }
    // Not collated: one document with copies set to 3, so the printer repeats each sheet itself
    // and the counter runs only once, 1 / 2 then 2 / 2.
    job().Collate = false;
    const size_t before = printer.documents().size();
    FakeWindows windows(job());
    run(windows);
    EXPECT_EQ(printer.documents().size(), before + 1);
    EXPECT_EQ(printer.documents().back().pages.size(), 2u);
    EXPECT_EQ(printer.copies(), 3);
    EXPECT_EQ(printer.documents().back().copies, 3);
    EXPECT_EQ(sheetsOut(), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 1, 1, 2, 2, 2}))
        << "after the collated run, the printer copies page by page";
    EXPECT_EQ(windows.counters, (std::vector<std::string>{"1 / 2", "2 / 2"}));
}

// The page set of the dialog holds in every copy: collated, each copy is a
// document of the set's pages; not collated, the printer copies each of them.
TEST_F(PrintRunTest, ThePageSetHoldsInEveryCopy)
{
    struct Case {
        const char* name;
        int32_t range;
        bool collate;
        std::vector<std::vector<int>> documents;
        std::vector<int> sheets;
    };
    // Of five pages, the odd ones are 1, 3, 5 and the even ones 2, 4; each case prints two copies.
    const Case cases[] = {
        {"odd pages, collated", 1, true, {{1, 3, 5}, {1, 3, 5}}, {1, 3, 5, 1, 3, 5}},
        {"odd pages, not collated", 1, false, {{1, 3, 5}}, {1, 1, 3, 3, 5, 5}},
        {"even pages, collated", 2, true, {{2, 4}, {2, 4}}, {2, 4, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useDevice(100); // a new job
        printer.clearCalls();
        const size_t before = printer.documents().size();
        // Sheets from earlier cases are skipped the same way as documents.
        const size_t sheetsBefore = sheetsOut().size();
        fill(5);
        ASSERT_TRUE(job().SetCopies(2));
        ASSERT_TRUE(job().SetRange(c.range));
        job().Collate = c.collate;
        FakeWindows windows(job());
        run(windows);
        std::vector<std::vector<int>> documents = printed();
        documents.erase(documents.begin(), documents.begin() + long(before));
        EXPECT_EQ(documents, c.documents);
        std::vector<int> sheets = sheetsOut();
        sheets.erase(sheets.begin(), sheets.begin() + long(sheetsBefore));
        EXPECT_EQ(sheets, c.sheets);
    }
}

TEST_F(PrintRunTest, StopAbortsTheDocumentAndStartsNoFurtherCopy)
{
    fill(3);
    ASSERT_TRUE(job().SetCopies(2));
    job().Collate = true;
    FakeWindows windows(job());
    // Stop is pressed when the counter reads 2 / 3, and the next DoEvents kills the document. It
    // ends up aborted rather than ended, and the second collated copy is never begun.
    windows.stopAt = "2 / 3";
    run(windows);
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents()[0].aborted);
    EXPECT_FALSE(printer.documents()[0].ended);
    // Page 2 was still drawn after the press; page 3 never was.
    EXPECT_EQ(windows.counters, (std::vector<std::string>{"1 / 3", "2 / 3"}));
    EXPECT_EQ(windows.calls.back(), "enable owner");
}

TEST_F(PrintRunTest, ACancelledDialogPrintsNothingAndLeavesTheJob)
{
    fill(3);
    ASSERT_TRUE(job().SetCopies(2));
    FakeWindows windows(job());
    // With showDialog, the dialog is asked; refusing it ends the run before any document, and the
    // job keeps its two copies.
    windows.confirm = false;
    run(windows, true);
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(job().Copies(), 2);
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"disable owner", "print dialog", "close status", "enable owner"}));
}

TEST_F(PrintRunTest, TheDialogsChoicesAndPrinterAreUsed)
{
    printer.setPrinterNames({"Fake Printer", "Laser"});
    fill(4);
    FakeWindows windows(job());
    // The dialog callback narrows the range to pages 3 and 4 and switches the printer, so the
    // status window then names Laser.
    windows.dialog = [this](clsLumo_Print& chosen) {
        ASSERT_TRUE(chosen.SetFromPage(3));
        ASSERT_TRUE(chosen.SetToPage(4));
        ASSERT_TRUE(printer.selectPrinter("Laser"));
    };
    run(windows, true);
    EXPECT_EQ(printed(), (std::vector<std::vector<int>>{{3, 4}}));
    EXPECT_TRUE(std::find(windows.calls.begin(), windows.calls.end(), "status Laser") != windows.calls.end());
}

TEST_F(PrintRunTest, AnEmptyJobIsReportedInTheCriticalBox)
{
    // Any modal request the script does not expect fails the test; only this one message box is
    // answered.
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    script.answerMessageBox(platform::vbOK, "18  There is no job for print, before you must create a job.");
    FakeWindows windows(job());
    run(windows);
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].title, "Printer error");
    const auto& box = std::get<platform::MessageBoxRequest>(script.asked()[0].request);
    // 0x70 keeps the icon bits of the box style, which must be the critical icon.
    EXPECT_EQ(box.style & 0x70, platform::vbCritical);
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(windows.calls.back(), "enable owner");
}

TEST_F(PrintRunTest, APrinterFailureShowsPrinterErrorAndAnyOtherTheNumberedBox)
{
    fill(2);
    // The next beginDocument fails with a printer status, which is shown in the engine box with
    // image 0.
    printer.failNextBegin({platform::PrintStatus::Failed, "out of paper"});
    {
        FakeWindows windows(job());
        run(windows);
        EXPECT_EQ(windows.boxes, (std::vector<std::string>{"Attention|Printer error.|0"}));
        EXPECT_EQ(windows.calls.back(), "enable owner");
    }
    // A rotated label whose font name the renderer refuses fails on page 2:
    // the document is aborted after the critical box.
    useDevice(100);
    fill(2);
    // Added after fill(2), the label falls on page 2, so page 1 prints and the document is aborted
    // when page 2 fails.
    auto rotated = job().LabelsEx.Add("x", 0, 20, 50, 30);
    ASSERT_TRUE(rotated);
    (*rotated)->FontName = std::string(40, 'A');
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    // This failure goes through the scripted message box rather than EngineBox, so no box is
    // recorded.
    script.answerMessageBox(platform::vbOK, "9  ");
    FakeWindows windows(job());
    run(windows);
    ASSERT_FALSE(printer.documents().empty());
    EXPECT_TRUE(printer.documents().back().aborted);
    EXPECT_TRUE(windows.boxes.empty());
}

TEST_F(PrintRunTest, ACancelledOutputFileEndsTheRunQuietly)
{
    fill(2);
    // A cancelled begin shows nothing and begins no document.
    printer.failNextBegin({platform::PrintStatus::Cancelled, {}});
    FakeWindows windows(job());
    run(windows);
    EXPECT_TRUE(windows.boxes.empty());
    EXPECT_TRUE(printer.documents().empty());
}

TEST(PrintRunRules, PageWalkStartsOnTheRightParity)
{
    // WalkPages gives the first page and the step for a start page and a range. Odd pages from 2
    // start at 3 with step 2, even pages from 1 start at 2, and range 0 steps by 1 from the start.
    EXPECT_EQ(WalkPages(2, 1), (PageWalk{3, 2}));
    EXPECT_EQ(WalkPages(3, 1), (PageWalk{3, 2}));
    EXPECT_EQ(WalkPages(1, 2), (PageWalk{2, 2}));
    EXPECT_EQ(WalkPages(4, 2), (PageWalk{4, 2}));
    EXPECT_EQ(WalkPages(4, 0), (PageWalk{4, 1}));
    // With from 0 and to 0, PrintSpan covers pages 1 to 7 of seven; with from 3, a "to" of 0 is
    // returned as 0.
    EXPECT_EQ(PrintSpan(0, 0, 7), (PageSpan{1, 7}));
    EXPECT_EQ(PrintSpan(3, 0, 7), (PageSpan{3, 0}));
}

} // namespace
