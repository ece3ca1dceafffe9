// The whole menu table: every item, by its array and index, shows the caption
// of its command and, clicked, runs that command. What a command did is read
// from what it asked (the scripted dialogs record each request) and which
// window it opened.
#include "app/tests/qt/main_window_fixture.h"
#include "common/modTextLookup.h"
#include "common/qt/modHelp.h"
#include "measurement/measurement_state.h"
#include "measurement/qt/frmValues.h"
#include "platform/os/program_folder.h"
#include "platform/qt/grid_widget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::DialogKind;

// What a command does that the test can see.
struct Effect {
    DialogKind dialog = DialogKind::MessageBox;
    bool asks = false;             // the command asks through a dialog of this kind
    std::string detail;            // a piece of the request (a filter, a text) that names the command
    int flag = 0;                  // printer dialog: a flag the request must hold (0: must not be set up)
    const char* window = nullptr;  // or: the window the command shows
    std::function<bool()> check;   // or: what changed
};

// Builds an effect whose reply the loop queues before the trigger: OK for a message box, cancel
// for any other kind. The loop then expects exactly one new request of this kind, with detail
// found in its text, title and file filter. An empty detail matches any request, since find of an
// empty string returns 0.
Effect Asks(DialogKind kind, std::string detail = {}, int flag = 0)
{
    Effect e;
    e.dialog = kind;
    e.asks = true;
    e.detail = std::move(detail);
    e.flag = flag;
    return e;
}
// The loop accepts this name if it is among the visible windows or among the modal windows the
// timer closed while the command ran.
Effect Shows(const char* window)
{
    Effect e;
    e.window = window;
    return e;
}
// The check runs after the trigger and processEvents, and may change test state as well; the Copy
// row, for example, sets copied.
Effect Changes(std::function<bool()> check)
{
    Effect e;
    e.check = std::move(check);
    return e;
}

// One menu item, found by its array name and index through MenuItem, with the effect its command
// must show.
struct Row {
    const char* array;
    int index;
    int16_t caption; // GetMenuText id of the item's caption
    const char* command;
    Effect effect;
};

class MenuTable : public MainWindowTest {
protected:
    // The names of the visible windows: top-level ones and the active child.
    std::set<std::string> VisibleWindows() const
    {
        std::set<std::string> names;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                names.insert(top->objectName().toStdString());
        // The active child gets an "active:" prefix, so a table entry such as "active:frmValues"
        // names only the active MDI child and never a top-level window of the same name.
        if (QMdiSubWindow* active = m_window->MdiArea()->activeSubWindow())
            names.insert("active:" + active->widget()->objectName().toStdString());
        return names;
    }
    // Filled by the closer timer with the name of each modal window it closes, and cleared before
    // each trigger, so it holds only what the current row opened.
    std::set<std::string> m_seenModal;
};

} // namespace

TEST_F(MenuTable, EveryItemShowsItsCommandsCaptionAndRunsIt)
{
    // A copy of a sample, so Save writes nothing the other tests read.
    const std::string file = m_folder.file("teil.ovx");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(sampleFile()), QString::fromStdString(file)));
    // The program folder as installed, with the help file under the name the
    // running program looks for, so ? > Hilfe finds it.
    const std::filesystem::path installed = platform::programFolder();
    const std::filesystem::path program = m_folder.file("program");
    // A link to each installed entry, so the copied folder behaves as the installed one.
    std::filesystem::create_directories(program);
    for (const auto& entry : std::filesystem::directory_iterator(installed))
        std::filesystem::create_symlink(entry.path(), program / entry.path().filename());
    const std::filesystem::path help = program / common::HelpFileName(platform::programExeName());
    // The help file is linked only when absent, because create_symlink throws if the name already
    // exists.
    if (!std::filesystem::exists(help))
        std::filesystem::create_symlink(installed / "ovalix.html", help);
    // This is set before load, so the window reads the copied folder from its start.
    platform::overrideProgramFolder(program.string());
    app::frmApplication& w = load();
    // Opened and shown as a user does: File > Open, then View > Graphic.
    m_script->answerOpenFile(file);
    w.MenuItem("mnuFileItem", 1)->trigger();
    w.MenuItem("mnuViewItem", 10)->trigger();
    // Zero pending means the scripted file answer was used by Open.
    ASSERT_EQ(m_script->pending(), 0u);
    measurement::MeasurementContext& m = measurement::Measurement();
    m.Document.HeaderLines.clear();
    // The Editor row expects a message box whose text contains this path.
    setenv("OVALIX_EDITOR", "/nonexistent/editor", 1);
    std::vector<std::string> helpUrls;
    // Help URLs are recorded instead of opened; the Hilfe row checks the last one.
    common::SetHelpOpener([&](const std::string& url) {
        helpUrls.push_back(url);
        return true;
    });
    // Modal windows that a command opens are noted and closed.
    QTimer closer;
    // A modal window runs its own event loop inside trigger, so only a timer can reach it. Every
    // 20 ms, each visible modal window other than the main one is recorded and closed, which lets
    // trigger return.
    QObject::connect(&closer, &QTimer::timeout, [this] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isModal() && top != m_window.get()) {
                m_seenModal.insert(top->objectName().toStdString());
                top->close();
            }
    });
    closer.start(20);

    // The row count before the row commands. Their order keeps the count alternating: CopyRow
    // leaves rows, PasteRow makes rows + 1, CutRow returns to rows, AddRow makes rows + 1, and
    // DelRow returns to rows.
    const int rows = m.PointTable.Rows();
    // The value window's current cell, read by the Edit commands.
    auto cell = [&w] {
        const platform::GridWidget& grid = *w.Values()->vsfInputTable;
        return grid.TextMatrix(grid.Row(), grid.Col());
    };
    auto clipboard = [] { return QApplication::clipboard()->text().trimmed().toStdString(); };
    std::string copied;
    auto geometry = [this](const char* name) { return child(name)->geometry(); };
    // The order of the rows matters. The Edit rows run Copy, Del, Paste, Cut: Copy stores copied,
    // Del empties the cell, Paste must bring copied back, and Cut empties it again while the
    // clipboard still holds copied.
    const Row table[] = {
        {"mnuFileItem", 0, 201, "New", Asks(DialogKind::InputBox, common::GetApplicationText(202))},
        {"mnuFileItem", 1, 202, "Open", Asks(DialogKind::OpenFile, "*.ovx")},
        {"mnuFileItem", 2, 203, "Import", Asks(DialogKind::OpenFile, "*.vda")},
        {"mnuFileItem", 4, 204, "Save", Changes([&] { return !m.Document.Modified; })},
        {"mnuFileItem", 5, 205, "Save as", Asks(DialogKind::SaveFile, "*.ovx")},
        {"mnuFileItem", 7, 206, "Print", Asks(DialogKind::Printer)},
        {"mnuFileItem", 8, 207, "Preview", Shows("frmPreview")},
        {"mnuFileItem", 9, 208, "Printer set-up", Asks(DialogKind::Printer, {}, platform::PD_PRINTSETUP)},
        {"mnuViewItem", 0, 401, "Values", Shows("active:frmValues")},
        {"mnuViewItem", 2, 402, "Global", Shows("frmGlobalData")},
        {"mnuViewItem", 4, 403, "Absender", Asks(DialogKind::MessageBox, common::GetMiscText(100))},
        {"mnuViewItem", 5, 404, "Zeichnung", Shows("frmDrawing")},
        {"mnuViewItem", 6, 405, "Teil-Meßmittel", Shows("frmPart")},
        {"mnuViewItem", 8, 406, "Dateiinfo", Shows("frmDateiInfo")},
        {"mnuViewItem", 10, 407, "Graphic", Shows("active:frmGraphic")},
        {"mnuViewItem", 11, 408, "Druckvorschau", Shows("frmPreview")},
        {"mnuGlobalItem", 0, 451, "Global load", Asks(DialogKind::OpenFile, "*.gda")},
        {"mnuGlobalItem", 3, 453, "Global save as", Asks(DialogKind::SaveFile, "*.gda")},
        {"mnuExtrasItem", 0, 501, "Optionen", Shows("frmOption")},
        {"mnuExtrasItem", 1, 502, "Firma", Shows("frmCompany")},
        {"mnuExtrasItem", 3, 503, "Editor", Asks(DialogKind::MessageBox, "/nonexistent/editor")},
        {"mnuInfoItem", 0, 651, "Hilfe", Changes([&] { return !helpUrls.empty() && helpUrls.back().ends_with("#topic1"); })},
        {"mnuInfoItem", 1, 652, "Info", Shows("frmAboutApplication")},
        {"mnuWindowItem", 1, 602, "Nebeneinander", Changes([&] {
             // Side by side means the same top edge but different left edges.
             return geometry("frmValues").y() == geometry("frmGraphic").y() &&
                    geometry("frmValues").x() != geometry("frmGraphic").x();
         })},
        {"mnuWindowItem", 2, 603, "Übereinander", Changes([&] {
             return geometry("frmValues").x() == geometry("frmGraphic").x() &&
                    geometry("frmValues").y() != geometry("frmGraphic").y();
         })},
        {"mnuWindowItem", 0, 601, "Überlappend", Changes([&] {
             return geometry("frmValues").x() != geometry("frmGraphic").x() &&
                    geometry("frmValues").y() != geometry("frmGraphic").y();
         })},
        {"mnuWindowItem", 3, 604, "Symbole anordnen", Changes([&] {
             const QRect icon = geometry("frmGraphic");
             // Before this row the minimized window is moved to (40, 0). After arranging, its icon
             // must sit at x 0 with its bottom on the viewport's bottom; bottom() + 1 is used
             // because a QRect's bottom is top + height - 1.
             return icon.x() == 0 && icon.bottom() + 1 == w.MdiArea()->viewport()->height();
         })},
        {"mnuEditItem", 1, 252, "Copy", Changes([&] {
             // Kept for the later Paste and Cut rows.
             copied = cell();
             return !copied.empty() && clipboard() == copied;
         })},
        {"mnuEditItem", 3, 254, "Del", Changes([&] { return cell().empty(); })},
        {"mnuEditItem", 2, 253, "Paste", Changes([&] { return cell() == copied; })},
        {"mnuEditItem", 0, 251, "Cut", Changes([&] { return cell().empty() && clipboard() == copied; })},
        {"mnuPlaneItem", 1, 352, "Plane YZ", Changes([&] { return m.Settings.Plane == "YZ"; })},
        {"mnuPlaneItem", 2, 353, "Plane ZX", Changes([&] { return m.Settings.Plane == "ZX"; })},
        {"mnuPlaneItem", 0, 351, "Plane XY", Changes([&] { return m.Settings.Plane == "XY"; })},
        {"mnuRowItem", 1, 302, "CopyRow", Changes([&] { return m.PointTable.Rows() == rows; })},
        {"mnuRowItem", 2, 303, "PasteRow", Changes([&] { return m.PointTable.Rows() == rows + 1; })},
        {"mnuRowItem", 0, 301, "CutRow", Changes([&] { return m.PointTable.Rows() == rows; })},
        {"mnuRowItem", 4, 305, "AddRow", Changes([&] { return m.PointTable.Rows() == rows + 1; })},
        {"mnuRowItem", 3, 304, "DelRow", Changes([&] { return m.PointTable.Rows() == rows; })},
    };
    for (const Row& row : table) {
        // Labels each failure with the item, for example "mnuFileItem(1) Open".
        SCOPED_TRACE(std::string(row.array) + "(" + std::to_string(row.index) + ") " + row.command);
        QAction* item = w.MenuItem(row.array, row.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), common::GetMenuText(row.caption)) << "caption of the command";
        // Row, plane and edit commands act on the value window. It is shown through View > Values
        // and made the active child first.
        if (row.array == std::string("mnuRowItem") || row.array == std::string("mnuPlaneItem") ||
            row.array == std::string("mnuEditItem")) {
            w.MenuItem("mnuViewItem", 0)->trigger(); // the value window's commands
            m_window->MdiArea()->setActiveSubWindow(child("frmValues"));
        }
        // The window is minimized and moved away from the arranged spot, so the check can tell
        // that arranging moved it.
        if (row.command == std::string("Symbole anordnen")) {
            child("frmGraphic")->showMinimized();
            child("frmGraphic")->move(40, 0);
        }
        // The document is marked modified, so Save has a flag to clear.
        if (row.command == std::string("Save"))
            m.Document.Modified = true;
        // View > Graphic is triggered so the graphic window is active when Print or Preview runs.
        if (row.command == std::string("Print") || row.command == std::string("Preview"))
            w.MenuItem("mnuViewItem", 10)->trigger(); // the graphic window is the report's
        ASSERT_TRUE(item->isEnabled());
        const Effect& e = row.effect;
        // The reply is queued before the trigger, because the command asks while trigger is
        // running.
        if (e.asks) {
            if (e.dialog == DialogKind::MessageBox)
                m_script->answerMessageBox(platform::vbOK);
            else
                m_script->cancel(e.dialog);
        }
        // Requests made before this row, compared after the trigger to count the new ones.
        const std::size_t asked = m_script->asked().size();
        m_seenModal.clear();
        item->trigger();
        // Lets work queued by the command run before its effect is read.
        QCoreApplication::processEvents();
        if (e.asks) {
            ASSERT_EQ(m_script->asked().size(), asked + 1) << "asks once";
            const auto& request = m_script->asked().back();
            EXPECT_EQ(request.kind, e.dialog);
            // Text, title and any file filter are joined, so detail may appear in any of them.
            std::string said = request.text + " " + request.title;
            if (const auto* file = std::get_if<platform::FileDialogRequest>(&request.request))
                said += " " + file->filter;
            if (const auto* printer = std::get_if<platform::PrinterRequest>(&request.request)) {
                // The set-up bit must equal flag: Print (flag 0) requires it clear, while Printer
                // set-up requires PD_PRINTSETUP.
                EXPECT_EQ(printer->flags & platform::PD_PRINTSETUP, e.flag);
            }
            EXPECT_NE(said.find(e.detail), std::string::npos) << said;
        } else {
            EXPECT_EQ(m_script->asked().size(), asked) << "asks nothing";
        }
        if (e.window) {
            const std::set<std::string> now = VisibleWindows();
            EXPECT_TRUE(now.count(e.window) || m_seenModal.count(e.window)) << e.window;
            // These windows are closed after their row, so they are not left visible for the rows
            // that follow.
            for (const char* name : {"frmGlobalData", "frmDrawing", "frmPart", "frmDateiInfo", "frmOption"})
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->objectName() == name)
                        top->close();
        }
        if (e.check) {
            EXPECT_TRUE(e.check());
        }
        // Undoes the minimizing, so later rows find the graphic window normal.
        if (row.command == std::string("Symbole anordnen"))
            child("frmGraphic")->showNormal();
    }
    // The timer, help opener and environment are reset here, since they reference locals of this
    // test.
    closer.stop();
    common::SetHelpOpener({});
    unsetenv("OVALIX_EDITOR");
    // Every scripted answer must have been used by some row.
    EXPECT_EQ(m_script->pending(), 0u);
}
