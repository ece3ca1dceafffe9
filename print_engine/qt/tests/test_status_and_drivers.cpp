// The printing and pagination status windows, and the drivers PreviewDoc
// and PrintDoc with the real windows.
#include "qt_engine_fixture.h"

#include "platform/testing/modal_windows.h"
#include "platform/testing/test_queue.h"

#include "print_engine/qt/frmLumo_PaginateStatus.h"
#include "print_engine/qt/frmLumo_Preview.h"
#include "print_engine/qt/frmLumo_Print.h"
#include "print_engine/qt/frmLumo_PrinterStatus.h"
#include "print_engine/qt/print_drivers.h"
#include "platform/qt/system_printer.h"
#include "platform/tests/child_process.h"
#include "platform/tests/scratch_folder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>

using namespace print_engine;
using namespace engine_qt_test;

namespace {

class StatusTest : public EngineWindowTest {};

// Returns the first visible top-level widget of this type, or nullptr if none is visible.
template <class Window>
Window* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// True if any top-level widget of this type exists, visible or not. This catches a window that was
// hidden but not destroyed.
template <class Window>
bool anyWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<Window*>(widget))
            return true;
    return false;
}

TEST_F(StatusTest, StopAndEscStopThePrinting)
{
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Stop");
        // The cancel flag is cleared each round, so the Esc round cannot pass on the Stop round's
        // cancel.
        job().ClearCancelPrint();
        frmLumo_PrinterStatus status(job());
        status.show();
        EXPECT_EQ(status.windowTitle(), "Printing");
        if (esc)
            QTest::keyClick(&status, Qt::Key_Escape);
        else
            status.cmdStop->click();
        EXPECT_TRUE(job().CancelPrint());
        EXPECT_FALSE(status.isVisible());
    }
}

// Records what the status window shows at every page.
class WatchedStatus : public frmLumo_PaginateStatus {
public:
    using frmLumo_PaginateStatus::frmLumo_PaginateStatus;
    // After the base class updates the labels, records them as "label/status" plus whether the
    // window was visible at that moment.
    void SetStatus(const std::string& text) override
    {
        frmLumo_PaginateStatus::SetStatus(text);
        seen.push_back(lbl->text().toStdString() + "/" + lblStatus->text().toStdString() +
                       (isVisible() ? " shown" : " hidden"));
    }
    std::vector<std::string> seen;
};

TEST_F(StatusTest, PaginationStatusCountsThePagesAtTheOwnersLowerRightThenGoes)
{
    fill(3);
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    WatchedStatus status(&owner);
    job().SetViewPaginateStatus(true);
    // With the flag on, one entry is recorded per page, each while the window is shown. The window
    // is hidden once pagination ends.
    ASSERT_TRUE(job().Paginate(&status));
    EXPECT_EQ(status.seen,
              (std::vector<std::string>{"Making/Page: 1 shown", "Making/Page: 2 shown", "Making/Page: 3 shown"}));
    EXPECT_FALSE(status.isVisible());
    const QRect ownerArea(owner.mapToGlobal(QPoint(0, 0)), owner.size());
    // The status window's bottom-right corner matches the owner's bottom-right corner in global
    // coordinates.
    EXPECT_EQ(status.geometry().bottomRight(), ownerArea.bottomRight());
    EXPECT_EQ(status.lblStatus->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(status.lblStatus->font().pointSizeF(), 6.75);
    EXPECT_TRUE(status.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(status.windowFlags() & Qt::WindowDoesNotAcceptFocus);

    // Without the flag nothing is shown.
    WatchedStatus quiet(&owner);
    job().SetViewPaginateStatus(false);
    // With the flag off, SetStatus is never reached.
    ASSERT_TRUE(job().Paginate(&quiet));
    EXPECT_TRUE(quiet.seen.empty());
}

TEST_F(StatusTest, PreviewDocOfAnEmptyJobFailsWithError18AndShowsNoWindow)
{
    QWidget owner;
    const Result<> shown = PreviewDoc(job(), &owner, true);
    ASSERT_FALSE(shown);
    // An empty job fails with number 18 and this exact description. No preview is ever created.
    EXPECT_EQ(shown.error().Number, 18);
    EXPECT_EQ(shown.error().Description, "There is no job for print, before you must create a job.");
    EXPECT_FALSE(anyWindow<frmLumo_Preview>());
    EXPECT_FALSE(shownWindow<frmLumo_PaginateStatus>());
}

TEST_F(StatusTest, PreviewDocShowsThePreviewModallyUntilItCloses)
{
    fill(2);
    QWidget owner;
    owner.show();
    int pages = 0;
    QRect normal, available;
    // The handler runs inside PreviewDoc's modal loop. It reads the page count and geometry, then
    // closes the preview with command 16, which lets PreviewDoc return.
    kelva_test::onNextModal<frmLumo_Preview>([&](frmLumo_Preview& preview) {
        pages = preview.PageCount();
        // Without a window manager the maximised state is not honoured: the
        // window's own size must fill the screen already.
        normal = preview.normalGeometry();
        available = preview.screen()->availableGeometry();
        preview.tbToolBar_ButtonClick(16);
    });
    const Result<> shown = PreviewDoc(job(), &owner, true);
    EXPECT_TRUE(shown);
    EXPECT_EQ(pages, 2);
    // Requires at least 90 % of the available area. For example, 1920 × 1040 available needs at
    // least 1728 × 936.
    EXPECT_GE(normal.width(), available.width() * 9 / 10);
    EXPECT_GE(normal.height(), available.height() * 9 / 10);
    // PreviewDoc leaves the owner stored in the job.
    EXPECT_EQ(job().Owner_hWnd(), &owner);
    EXPECT_FALSE(anyWindow<frmLumo_Preview>());
    EXPECT_FALSE(shownWindow<frmLumo_PaginateStatus>());
}

TEST_F(StatusTest, PrintDocPrintsWithTheStatusWindowAndEnablesTheOwnerAgain)
{
    fill(3);
    QWidget owner;
    owner.show();
    std::string printerLabel;
    bool ownerDisabled = false;
    // Served while the run lets events run before page 1.
    QTimer::singleShot(0, [&] {
        ownerDisabled = !owner.isEnabled();
        if (auto* status = shownWindow<frmLumo_PrinterStatus>())
            printerLabel = status->lblPrinter->text().toStdString() + " " + status->lblStatus[1]->text().toStdString();
    });
    PrintDoc(job(), &owner, false);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(printerLabel, "Fake Printer 1 / 3");
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_EQ(printer.documents()[0].pages.size(), 3u);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(shownWindow<frmLumo_PrinterStatus>());
    // After printing, the job's cancel flag is set.
    EXPECT_TRUE(job().CancelPrint()) << "closing the status window at the end stops the job";
}

TEST_F(StatusTest, StopInTheStatusWindowAbortsTheDocument)
{
    fill(3);
    // Stop is clicked from inside the run. A single document is then recorded, marked aborted.
    QTimer::singleShot(0, [] {
        if (auto* status = shownWindow<frmLumo_PrinterStatus>())
            status->cmdStop->click();
        else
            ADD_FAILURE() << "no status window";
    });
    PrintDoc(job(), nullptr, false);
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents()[0].aborted);
}

TEST_F(StatusTest, PrintDocPresetsTheDialogAndACancelPrintsNothing)
{
    fill(2);
    ASSERT_TRUE(job().SetCopies(3));
    QWidget owner;
    owner.show();
    QString copies;
    // The dialog opens with the job's 3 copies. Cancel leaves no document, keeps 3 copies and
    // re-enables the owner.
    kelva_test::onNextModal<frmLumo_Print>([&copies](frmLumo_Print& dialog) {
        copies = dialog.txtCopies->text();
        dialog.cmdCancel->click();
    });
    PrintDoc(job(), &owner, true);
    EXPECT_EQ(copies, "3");
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(job().Copies(), 3);
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(StatusTest, PrintDocReportsAnEmptyJobInTheCriticalBox)
{
    // An empty job is reported through the message box titled "Printer error", not through the
    // engine's own box.
    script.answerMessageBox(platform::vbOK, "18  There is no job for print, before you must create a job.");
    PrintDoc(job(), nullptr, false);
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].title, "Printer error");
}

TEST_F(StatusTest, APrinterFailureShowsTheEnginesBox)
{
    fill(1);
    // A failing begin gives the engine's box, which ends in 0.
    printer.failNextBegin({platform::PrintStatus::Failed, "offline"});
    script.answerCustomBox(1, "Printer error.");
    PrintDoc(job(), nullptr, false);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Attention|Printer error.|0"}));
}

// A CUPS queue that rejects jobs (cupsreject): the engine's printer error,
// not a print that seems done.
TEST_F(StatusTest, ARejectingQueueIsAPrinterError)
{
    if (const std::string why = kelva_test::TestQueueUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    kelva_test::ExtraQueue rejecting("EngineReject", "A4", kelva_test::ExtraQueue::Jobs::Rejected);
    if (!rejecting.Unavailable().empty())
        GTEST_SKIP() << rejecting.Unavailable();
    fill(2);
    platform::SystemPrinter system;
    ASSERT_TRUE(system.selectPrinter(rejecting.Name()));
    // installCurrentPrinter returns the printer it replaces. That printer is restored right after
    // PrintDoc so later code uses the fake again.
    platform::PrinterDevice* previous = platform::installCurrentPrinter(&system);
    script.answerCustomBox(1, "Printer error.");
    PrintDoc(job(), nullptr, false);
    platform::installCurrentPrinter(previous);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Attention|Printer error.|0"}));
    // The system printer is no longer printing, and the queue produced no PDF.
    EXPECT_FALSE(system.isPrinting());
    EXPECT_TRUE(rejecting.Pdfs().empty());
}

// Printing into a PDF file on a disk that fills up (a small tmpfs in a child's
// own mount namespace) is a printer error, not a success: the engine's box
// says so, and an earlier file of the name stays whole.
TEST_F(StatusTest, APdfFileOnAFullDiskIsAPrinterError)
{
    fill(30);
    const platform::test::ScratchFolder scratch;
    const std::filesystem::path disk = scratch.path() / "disk";
    std::filesystem::create_directories(disk);
    // The body runs in a child process, whose return value is the verdict: 0 passes, and
    // kChildCannotSetUp reports that the tmpfs could not be mounted.
    KELVA_EXPECT_CHILD_PASSES(platform::test::runInChild([&] {
        if (!platform::test::mountSmallTmpfs(disk.string(), 16 * 1024))
            return platform::test::kChildCannotSetUp;
        const std::string pdf = (disk / "job.pdf").string();
        // An earlier file is written under the target name to show that a failed print leaves it
        // intact.
        platform::test::writeWholeFile(pdf, "earlier");
        platform::SystemPrinter standIn(platform::SystemPrinter::Printers::StandInOnly);
        platform::PrinterDevice* previous = platform::installCurrentPrinter(&standIn);
        // The save-file answer points the output at the small disk.
        script.answerSaveFile(pdf);
        script.answerCustomBox(1, "Printer error.");
        PrintDoc(job(), nullptr, false);
        platform::installCurrentPrinter(previous);
        int failures = 0;
        // Failures are written to stderr and counted; the count decides the child's return value.
        const auto check = [&](bool ok, const char* what) {
            if (!ok) {
                std::fprintf(stderr, "full disk: %s\n", what);
                ++failures;
            }
        };
        check(boxes() == std::vector<std::string>{"Attention|Printer error.|0"}, "the engine's printer error box");
        check(script.pending() == 0, "the file was asked for and the box shown");
        check(platform::test::readWholeFile(pdf) == "earlier", "the earlier file is whole");
        // The folder must hold exactly one entry, the earlier job.pdf.
        check(std::distance(std::filesystem::directory_iterator(disk), {}) == 1, "nothing is left beside it");
        return failures == 0 ? 0 : 1;
    }));
}

} // namespace
