// A real CUPS queue chosen in Sheetsmith and then deleted (lpadmin -x) while
// the program runs: Datei > Seite einrichten names the queue that went and
// shows the printer used instead. The test makes and removes a queue of its
// own (cups-pdf; nothing is printed) and skips, with the reason, where CUPS
// cannot be used.
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/locations.h"
#include "common/tests/temp_folder.h"
#include "designer/qt/frmApplication.h"
#include "designer/qt/frmPrinterLayout.h"
#include "platform/modal/modal_script.h"
#include "platform/os/version_info.h"
#include "platform/qt/system_printer.h"
#include "platform/testing/modal_windows.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace {

struct Run {
    bool ok = false;
    std::string output;
};

// Returns ok only when the command ended within the wait, exited normally and with code 0. The
// output holds stdout and stderr merged, or the reason the program could not be found.
Run Command(const QString& program, const QStringList& args)
{
    QString path = QStandardPaths::findExecutable(program);
    // The fallback directories cover programs kept in sbin directories, which the test's PATH may
    // not include.
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(program, {"/usr/sbin", "/usr/bin"});
    if (path.isEmpty())
        return {false, program.toStdString() + " is not installed"};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(path, args);
    // A command still running after 30 seconds counts as failed. Whatever it printed so far is
    // still returned.
    const bool ended = p.waitForFinished(30000);
    return {ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().toStdString()};
}

// Why a queue of the test's own cannot be made here; empty when it can.
std::string CupsUnavailable()
{
    if (!QFileInfo("/usr/lib/cups/backend/cups-pdf").exists())
        return "the cups-pdf backend is not installed (printer-driver-cups-pdf)";
    // The check looks only for "is running" in the text, whatever the exit code. The message for a
    // stopped scheduler, "is not running", does not contain that text.
    const Run scheduler = Command("lpstat", {"-r"});
    if (scheduler.output.find("is running") == std::string::npos)
        return "the CUPS scheduler is not running: " + scheduler.output;
    return {};
}

// A cups-pdf queue that the test deletes itself; removed at the end in any case.
class OwnQueue {
public:
    explicit OwnQueue(std::string name) : m_name(std::move(name))
    {
        const QString q = QString::fromStdString(m_name);
        // The queue is added with a PPD given by model name first. If that fails, the PPD is given
        // by file path. -E enables the queue, so the SystemPrinter can list it.
        Run added = Command("lpadmin", {"-p", q, "-E", "-v", "cups-pdf:/" + q, "-m",
                                        "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd", "-o", "PageSize=A4"});
        if (!added.ok)
            added = Command("lpadmin", {"-p", q, "-E", "-v", "cups-pdf:/" + q, "-P",
                                        "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "-o", "PageSize=A4"});
        // A non-empty error means no queue exists, so Remove never runs lpadmin for it.
        m_error = added.ok ? std::string() : "lpadmin could not add a queue: " + added.output;
    }
    ~OwnQueue() { Remove(); }
    OwnQueue(const OwnQueue&) = delete;
    OwnQueue& operator=(const OwnQueue&) = delete;

    const std::string& Error() const { return m_error; }
    bool Remove()
    {
        // A second call after a successful removal returns true without running lpadmin again. The
        // destructor relies on this after the test's own explicit Remove. A queue that was never
        // added returns false.
        if (!m_error.empty() || m_removed)
            return m_removed;
        m_removed = Command("lpadmin", {"-x", QString::fromStdString(m_name)}).ok;
        return m_removed;
    }

private:
    std::string m_name;
    std::string m_error;
    bool m_removed = false;
};

bool Listed(const platform::PrinterDevice& printer, const std::string& name)
{
    const std::vector<std::string> names = printer.printerNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

class PrinterGoneQueue : public ::testing::Test {
protected:
    PrinterGoneQueue()
    {
        m_savedVersion = platform::programVersion();
        platform::setProgramVersion({"Sheetsmith", "Seitenvorlagen-Designer", 1, 0, 3, "KELVA", "Copyright (C) KELVA"});
        locations::OverrideDataFolder(m_folder.path());
    }
    ~PrinterGoneQueue() override
    {
        // This puts back whatever printer was current before the test. m_previous stays null when
        // the test skipped before installing its own printer.
        platform::installCurrentPrinter(m_previous);
        locations::OverrideDataFolder({});
        platform::setProgramVersion(m_savedVersion);
    }

    TempFolder m_folder;
    platform::VersionInfo m_savedVersion;
    platform::PrinterDevice* m_previous = nullptr;
    // Complaints from the modal script become test failures.
    platform::ScriptedModal m_script{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(PrinterGoneQueue, PageSetUpNamesTheDeletedQueueAndThePrinterUsedInstead)
{
    const std::string why = CupsUnavailable();
    if (!why.empty())
        GTEST_SKIP() << why;
    // The process id keeps the name apart from queues made by other test runs on the same CUPS
    // server.
    const std::string gone = "KelvaXtraGone_" + std::to_string(::getpid()); // sorts after the test queue
    OwnQueue queue(gone);
    if (!queue.Error().empty())
        GTEST_SKIP() << queue.Error();

    platform::SystemPrinter printer;
    m_previous = platform::installCurrentPrinter(&printer);
    // A newly added queue may not appear in the printer list at once, so this polls for up to 10
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed(printer, gone); }, 10000));
    ASSERT_TRUE(printer.selectPrinter(gone));
    // Landscape is selected before the window is built. The final checks expect the template to
    // keep it after the fallback.
    ASSERT_TRUE(printer.setOrientation(platform::PrinterLandscape));
    designer::frmApplication window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The queue is deleted only after the window is up, so the printer the program selected
    // disappears while it runs.
    ASSERT_TRUE(queue.Remove());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Listed(printer, gone); }, 10000));
    // The first listed queue is the one the expected message names as the printer used instead.
    const std::string used = printer.printerNames().front();
    ASSERT_NE(used, gone);

    // The answer is queued before the menu item fires, because the message box is shown while the
    // dialog opens.
    m_script.answerMessageBox(platform::vbOK, "nicht mehr vorhanden");
    QString shownName;
    designer::PhysicalMargins paper;
    int leftMost = 0;
    bool leftEnabled = false;
    // The values are copied out inside the callback, because the dialog is gone once trigger()
    // returns. The Cancel click ends its modal loop.
    kelva_test::onNextModal<designer::frmPrinterLayout>([&](designer::frmPrinterLayout& dialog) {
        shownName = dialog.lblPrinterName->text();
        paper = dialog.Paper();
        leftMost = dialog.vscMarginLeft->maximum();
        leftEnabled = dialog.vscMarginLeft->isEnabled();
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    });
    window.MenuItem("mnuFileItem", 3)->trigger();

    ASSERT_EQ(m_script.asked().size(), 1u);
    EXPECT_EQ(m_script.asked()[0].text, "Der Drucker \"" + gone +
                                            "\" ist nicht mehr vorhanden. Verwendet wird jetzt der Drucker \"" +
                                            used + "\".");
    EXPECT_EQ(shownName.toStdString(), used);
    // The paper of the printer used now, landscape as the template has it; the margins can be set.
    EXPECT_GT(paper.PhysWidth, paper.PhysHeight);
    EXPECT_GT(paper.PrintHeight, 0);
    EXPECT_TRUE(leftEnabled);
    EXPECT_GT(leftMost, 0);
    EXPECT_EQ(printer.deviceName(), used);
    EXPECT_EQ(printer.orientation(), platform::PrinterLandscape) << "the template's orientation stays";
    EXPECT_EQ(window.Document().Page.Orientation, platform::PrinterLandscape);
}
