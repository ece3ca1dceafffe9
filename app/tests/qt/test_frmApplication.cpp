// The main window started as the program starts it, with a temporary
// registry, data folder and runtime folder; dialogs answered by script.
#include "app/modRegistry.h"
#include "app/qt/Main.h"
#include "app/qt/app_icons.h"
#include "app/qt/frmApplication.h"
#include "app/qt/frmOption.h"
#include "app/qt/single_instance.h"
#include "app/tests/qt/main_window_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modLanguage.h"
#include "common/modTextLookup.h"
#include "measurement/measurement_state.h"
#include "preview_control/page_printer.h"
#include "report/modGraphicState.h"
#include "report/qt/frmGraphic.h"
#include "platform/testing/screenshots.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sys/stat.h>

namespace {

// Left-toolbar indices that act as commands. Three tests check them against the active child
// window. Index 32 is the only one of them that stays on when the value window is active. The list
// leaves out other indices, among them 33, which ToolbarsAsBuilt shows is a separator.
const int kLeftCommandButtons[] = {1, 2, 3, 4, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 20, 22, 24, 26, 28, 30, 32};

// Plain start with no file, read through the fixture's item and button helpers as on/off states.
// File items 4, 7 and 8 and the Save, Print, Preview and Graphic buttons (3, 5, 6, 24) stay off
// because nothing is open or evaluated yet.
TEST_F(MainWindowTest, StatesAfterStart)
{
    app::frmApplication& w = load();
    EXPECT_EQ(AppContext().ProductCode, "OVALIX");
    EXPECT_EQ(AppContext().AppVersion, "2.5.2");
    EXPECT_EQ(w.windowTitle(), "Ovalix");

    for (int index : {0, 1, 2, 5, 9})
        EXPECT_TRUE(item("mnuFileItem", index)) << "File item " << index;
    EXPECT_TRUE(item("mnuFileItemExit"));
    for (int index : {4, 7, 8})
        EXPECT_FALSE(item("mnuFileItem", index)) << "File item " << index;
    EXPECT_FALSE(item("mnuViewItem", 10));
    EXPECT_FALSE(item("mnuViewItem", 11));
    EXPECT_FALSE(item("mnuGlobalItem", 2));
    // Button 3 is File > Save, 5 and 6 are Print and Preview, and 24 is View > Graphic, as
    // ToolbarDispatchTable exercises them.
    for (int index : {3, 5, 6, 24})
        EXPECT_FALSE(button("tbrAppFile", index)) << "button " << index;
    for (int index : {1, 2, 14, 15, 17, 18, 19, 20, 21, 22})
        EXPECT_TRUE(button("tbrAppFile", index)) << "button " << index;
    // The value window is the active child: its row commands and menus are on, and the copy button.
    ASSERT_NE(child("frmValues"), nullptr);
    EXPECT_EQ(w.MdiArea()->activeSubWindow(), child("frmValues"));
    for (int index : {8, 9, 10, 11, 12})
        EXPECT_TRUE(button("tbrAppFile", index)) << "button " << index;
    EXPECT_TRUE(item("mnuEdit"));
    EXPECT_TRUE(item("mnuRow"));
    // With the value window active, only 32 of the command buttons is enabled. None of them starts
    // checked.
    for (int index : kLeftCommandButtons) {
        EXPECT_EQ(button("tbrGraphicLeft", index), index == 32) << "left button " << index;
        EXPECT_FALSE(w.Button("tbrGraphicLeft", index)->action->isChecked());
    }
    EXPECT_TRUE(iconIsGrey("imgRound", 1));
    EXPECT_TRUE(iconIsGrey("imgFittingInDiamXY", 9));
    // The tolerance fields stay disabled until a graphic window is active.
    EXPECT_FALSE(w.txtNomDiam->isEnabled());
    // The recent-file items stay hidden.
    EXPECT_FALSE(w.MenuItem("mnuLastFileItem", 1)->isVisible());
    EXPECT_FALSE(w.MenuItem("mnuLastFileItemBar")->isVisible());
}

// Counts, keys, styles, images and widths as the window builds its toolbars. tbrGraphicValues is
// expected to have no buttons at all.
TEST_F(MainWindowTest, ToolbarsAsBuilt)
{
    app::frmApplication& w = load();
    ASSERT_EQ(w.ButtonCount("tbrAppFile"), 27);
    ASSERT_EQ(w.ButtonCount("tbrGraphicTop"), 4);
    ASSERT_EQ(w.ButtonCount("tbrGraphicLeft"), 33);
    EXPECT_EQ(w.ButtonCount("tbrGraphicValues"), 0);
    // The file toolbar's keys run Key1 to Key27 in index order, while the left toolbar's buttons
    // carry no key.
    for (int i = 1; i <= 27; ++i)
        EXPECT_EQ(w.Button("tbrAppFile", i)->Key, QString("Key%1").arg(i));
    for (int i = 1; i <= 33; ++i)
        EXPECT_TRUE(w.Button("tbrGraphicLeft", i)->Key.isEmpty());
    struct Row {
        const char* toolbar;
        int index;
        int style;
        int image;
    };
    // Spot checks across all three toolbars: separators and placeholders have image 0, and check
    // buttons sit among the left toolbar's commands.
    const Row rows[] = {
        {"tbrAppFile", 1, app::tbrDefault, 1},      {"tbrAppFile", 4, app::tbrSeparator, 0},
        {"tbrAppFile", 24, app::tbrDefault, 19},    {"tbrAppFile", 26, app::tbrPlaceholder, 0},
        {"tbrGraphicTop", 1, app::tbrPlaceholder, 0}, {"tbrGraphicTop", 2, app::tbrSeparator, 0},
        {"tbrGraphicLeft", 18, app::tbrCheck, 14},  {"tbrGraphicLeft", 19, app::tbrCheck, 15},
        {"tbrGraphicLeft", 24, app::tbrDefault, 18}, {"tbrGraphicLeft", 28, app::tbrCheck, 20},
        {"tbrGraphicLeft", 32, app::tbrDefault, 22}, {"tbrGraphicLeft", 33, app::tbrSeparator, 0},
    };
    // Button is dereferenced without a check, so every toolbar and index in the table must exist.
    for (const Row& r : rows) {
        const app::ToolbarButton* b = w.Button(r.toolbar, r.index);
        EXPECT_EQ(b->Style, r.style) << r.toolbar << " " << r.index;
        EXPECT_EQ(b->Image, r.image) << r.toolbar << " " << r.index;
    }
    // Only placeholders and the top toolbar's wide entry carry a set width; the numbers are
    // compared as the builder stores them.
    EXPECT_EQ(w.Button("tbrAppFile", 26)->Width, 1200);
    EXPECT_EQ(w.Button("tbrGraphicTop", 3)->Width, 4900);
}

// Every expected text is fetched through the same lookups the window uses, so the test holds for
// whichever language file is installed.
TEST_F(MainWindowTest, TextsFromTheLanguageFile)
{
    app::frmApplication& w = load();
    EXPECT_EQ(w.Menu("mnuFile")->title().toStdString(), common::GetLanguageString("0203"));
    EXPECT_EQ(w.Menu("mnuGlobal")->title().toStdString(), common::GetLanguageString("0400"));
    EXPECT_EQ(w.MenuItem("mnuFileItemExit")->text().toStdString(), common::GetLanguageString("0212"));
    EXPECT_EQ(w.MenuItem("mnuViewItem", 11)->text().toStdString(), common::GetLanguageString("0236"));
    const app::ToolbarButton* open = w.Button("tbrAppFile", 2);
    EXPECT_EQ(open->action->toolTip().toStdString(), common::GetLanguageString("0146"));
    // For an ordinary button the description and the tooltip are the same text.
    EXPECT_EQ(open->Description, open->action->toolTip());
    EXPECT_EQ(w.Button("tbrAppFile", 8)->action->toolTip().toStdString(), common::GetLanguageString("0100"));
    EXPECT_EQ(w.Button("tbrGraphicLeft", 26)->Description.toStdString(), common::GetLanguageString("0178"));
    // Placeholders and separators: a description only.
    EXPECT_EQ(w.Button("tbrAppFile", 26)->Description.toStdString(), common::GetLanguageString("0144"));
    EXPECT_EQ(w.Button("tbrAppFile", 26)->action->toolTip().toStdString(), "");
    EXPECT_EQ(w.Button("tbrGraphicTop", 3)->Description.toStdString(), common::GetLanguageString("0143"));
    // A separator's description comes from the common text table, not from the language file.
    EXPECT_EQ(w.Button("tbrAppFile", 4)->Description.toStdString(), common::GetCommonText(10));
    EXPECT_EQ(w.Label("lblRound")->toolTip().toStdString(), common::GetLanguageString("0188"));
    EXPECT_EQ(w.txtOT->toolTip().toStdString(), common::GetLanguageString("0187"));
    EXPECT_EQ(w.lblImportFileFix->text().toStdString(), common::GetLanguageString("0265"));
    // The fixed label gets its text, but the import file name stays empty because nothing has been
    // imported.
    EXPECT_TRUE(w.lblImportFile->text().isEmpty());
    // Not touched by the texts: the pop-up of the graphic texts.
    EXPECT_EQ(w.MenuItem("PopUpItem", 1)->text(), QString::fromUtf8("Löschen"));
    // Guards the comparisons above: if the lookup gave empty strings, they would pass while
    // comparing nothing.
    EXPECT_FALSE(common::GetLanguageString("0203").empty());
}

// Shortcuts and help topics hang on the QActions themselves, the topics as a dynamic HelpContextID
// property.
TEST_F(MainWindowTest, MenusCarryShortcutsAndHelpTopics)
{
    app::frmApplication& w = load();
    EXPECT_EQ(w.MenuItem("mnuEditItem", 0)->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(w.MenuItem("mnuEditItem", 2)->shortcut(), QKeySequence("Ctrl+V"));
    EXPECT_TRUE(w.MenuItem("mnuEditItem", 3)->shortcut().isEmpty());
    EXPECT_EQ(w.MenuItem("mnuFileItem", 0)->property("HelpContextID").toInt(), 61);
    EXPECT_EQ(w.MenuItem("mnuInfoItem", 1)->property("HelpContextID").toInt(), 22);
    EXPECT_EQ(w.MenuItem("mnuExtras")->property("HelpContextID").toInt(), 48);
    // In the View menu, indices 1, 3, 7 and 9 are separator actions, not commands.
    for (int index : {1, 3, 7, 9})
        EXPECT_TRUE(w.MenuItem("mnuViewItem", index)->isSeparator());
}

// Every topic that F1 on a menu, the Help item (topic 1) or the company
// dialog (61) opens has its anchor in the shipped help.
TEST_F(MainWindowTest, HelpCoversEveryTopicTheProgramOpens)
{
    // The help file is looked up next to the executable and must be the German page.
    app::frmApplication& w = load();
    QFile file(QString::fromStdString(platform::programFolder() + "/ovalix.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("lang=\"de\""));
    // Topics 1 and 61 are added by hand because no action carries them. Every action of the window
    // that has a positive HelpContextID adds its own topic.
    std::set<int> topics{1, 61};
    for (QAction* action : w.findChildren<QAction*>())
        if (const int topic = action->property("HelpContextID").toInt(); topic > 0)
            topics.insert(topic);
    // The set removes duplicates, so more than ten distinct topics shows the scan actually found
    // the menus.
    EXPECT_GT(topics.size(), 10u);
    for (int topic : topics)
        EXPECT_TRUE(html.contains(QString("id=\"topic%1\"").arg(topic))) << topic;
    // The main road: open or import, evaluate, graphic, reports, print.
    for (const char* section : {"Öffnen", "Importieren", "Grafik", "Seitenansicht", "Drucken"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(section))) << section;
}

// Opening the options and confirming them unchanged leaves the toolbars where
// they are: the graphic toolbar is not taken off and docked again.
TEST_F(MainWindowTest, OptionsOkWithoutEditsDoesNotReflowTheToolbars)
{
    // The two spies count any hide or show and any undock or redock of the left toolbar during the
    // round trip.
    app::frmApplication& w = load();
    QToolBar* left = w.Toolbar("tbrGraphicLeft");
    const Qt::ToolBarArea area = w.toolBarArea(left);
    QSignalSpy hidden(left, &QToolBar::visibilityChanged);
    QSignalSpy moved(left, &QToolBar::topLevelChanged);
    // Extras item 0 opens the options form as a child of the main window, which is how findChild
    // finds it.
    w.mnuExtrasItem_Click(0);
    auto* options = w.findChild<app::frmOption*>();
    ASSERT_NE(options, nullptr);
    options->btnOK->click();
    // Lets queued layout work run before counting, so a reflow posted by the OK handler would
    // still be seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(hidden.count(), 0);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(w.toolBarArea(left), area);
}

// File > Drucken into the PDF file the dialog suggested: afterwards a message
// names the file that was written.
TEST_F(MainWindowTest, PrintingIntoASuggestedPdfSaysWhereItWent)
{
    // HOME is saved, pointed at the test folder for the run and put back at the end.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", m_folder.path().c_str(), 1);
    app::frmApplication& w = load();
    w.OpenFileByName(sampleFile());
    w.ShowGraphic();
    platform::PrinterSettings suggested;
    // The printer dialog is answered with the default PDF path unchanged, as if the user accepted
    // the suggestion.
    suggested.outputFileName = lumo::defaultPdfPath(1);
    // Answers are queued in the order the dialogs appear: the printer dialog first, then a message
    // box whose text must contain the given phrase.
    m_script->answerPrinter(suggested).answerMessageBox(platform::vbOK, "Gedruckt wurde in die PDF-Datei");
    w.mnuFileItem_Click(7);
    // Nothing is left pending, so both dialogs came up. The last dialog shown must name the PDF
    // path, and the file must exist on disk.
    EXPECT_EQ(m_script->pending(), 0u);
    ASSERT_FALSE(m_script->asked().empty());
    EXPECT_NE(m_script->asked().back().text.find(suggested.outputFileName), std::string::npos)
        << m_script->asked().back().text;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(suggested.outputFileName)));
    setenv("HOME", home.c_str(), 1);
}

// Saves killed in an earlier run left temporaries beside the files: at start
// they go from the recent files' folders, however young: no running save
// holds them.
TEST_F(MainWindowTest, StartRemovesKilledSavesTemporariesBesideTheRecentFiles)
{
    // A recent-file entry points at work/m.ovx, so the start looks into that folder.
    const std::filesystem::path work(m_folder.file("work"));
    std::filesystem::create_directories(work);
    store("LastFiles\\", "LastFile1", (work / "m.ovx").string());
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Three leftovers sit beside it. Two of them are aged one hour, and one of those is not named
    // after the recent file at all.
    for (const char* name : {"m.ovx.tmp-AbC123", "other.ovx.tmp-x1Y2z3", "young.ovx.tmp-AbC123"}) {
        std::ofstream(work / name) << "left over";
        // rfind with position 0 tests for the prefix, so only the file whose name starts with
        // "young" keeps its fresh timestamp.
        if (std::string(name).rfind("young", 0) != 0)
            std::filesystem::last_write_time(work / name, old);
    }
    load();
    // All three are gone after load, whatever their name or age, as long as they share the folder
    // and the tmp- suffix.
    EXPECT_FALSE(std::filesystem::exists(work / "m.ovx.tmp-AbC123"));
    EXPECT_FALSE(std::filesystem::exists(work / "other.ovx.tmp-x1Y2z3"));
    EXPECT_FALSE(std::filesystem::exists(work / "young.ovx.tmp-AbC123"));
}

TEST_F(MainWindowTest, ToolbarDispatchTable)
{
    app::frmApplication& w = load();
    // Separators and the placeholder do nothing: no dialog (the script would fail), no window.
    const auto visibleWindows = [] {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            n += top->isVisible() ? 1 : 0;
        return n;
    };
    const int windows = visibleWindows();
    // Index 4 is a separator and 26 a placeholder, as ToolbarsAsBuilt shows. None of these eight
    // clicks may open a window.
    for (int index : {4, 7, 13, 16, 23, 25, 26, 27}) {
        w.tbrAppFile_ButtonClick(index);
        EXPECT_EQ(visibleWindows(), windows) << "button " << index;
    }
    // 12: Rows > AddRow on the value window's point table.
    const int rowsBefore = measurement::Measurement().PointTable.Rows();
    w.tbrAppFile_ButtonClick(12);
    EXPECT_EQ(measurement::Measurement().PointTable.Rows(), rowsBefore + 1);
    // 18, 20, 21, 22: the header-data windows, not modal.
    const std::pair<int, const char*> headers[] = {{18, "frmGlobalData"}, {20, "frmDrawing"}, {21, "frmPart"},
                                                   {22, "frmDateiInfo"}};
    // A header window counts only if it is visible, carries the expected object name and is not
    // modal.
    for (auto [index, name] : headers) {
        w.tbrAppFile_ButtonClick(index);
        bool shown = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            shown = shown || (top->objectName() == name && top->isVisible() && !top->isModal());
        EXPECT_TRUE(shown) << name;
    }
    // 19: View > Absender without header lines shows the notice.
    m_script->answerMessageBox(platform::vbOK, common::GetMiscText(100));
    w.tbrAppFile_ButtonClick(19);
    // 24: View > Graphic evaluates; an empty table brings message 201 and still enables Print and Preview.
    m_script->answerMessageBox(platform::vbOK, common::GetApplicationText(201));
    w.tbrAppFile_ButtonClick(24);
    // Even with message 201, Print (File item 8) and Preview (View item 11) come on.
    EXPECT_TRUE(item("mnuFileItem", 8));
    EXPECT_TRUE(item("mnuViewItem", 11));
    // 17: View > Values.
    w.tbrAppFile_ButtonClick(17);
    EXPECT_TRUE(item("mnuEdit"));
    EXPECT_TRUE(button("tbrAppFile", 8));
    // 1: File > New asks for the number of points, after the question about a changed measurement.
    measurement::Measurement().Document.Modified = true;
    m_script->answerMessageBox(platform::vbNo, "Wollen Sie Ihr").answerInput("2", common::GetApplicationText(202));
    w.tbrAppFile_ButtonClick(1);
    EXPECT_EQ(measurement::Measurement().PointTable.Rows(), 3);
    // 2: File > Open asks for a file; 3: File > Save of a new measurement asks for a name.
    m_script->cancel(platform::DialogKind::OpenFile).cancel(platform::DialogKind::SaveFile);
    w.tbrAppFile_ButtonClick(2);
    w.tbrAppFile_ButtonClick(3);
    // 14: Extras > Optionen, not modal.
    w.tbrAppFile_ButtonClick(14);
    bool options = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        options = options || (top->objectName() == "frmOption" && top->isVisible() && !top->isModal());
    EXPECT_TRUE(options);
    // 5 and 6 (Print, Preview) are tested with the report wiring.
}

TEST_F(MainWindowTest, EditorThatCannotStartIsReported)
{
    app::frmApplication& w = load();
    // EditorCommand splits the variable at the space into program and argument.
    setenv("OVALIX_EDITOR", "/nonexistent/editor --new-window", 1);
    EXPECT_EQ(app::frmApplication::EditorCommand(), (std::vector<std::string>{"/nonexistent/editor", "--new-window"}));
    // Launching fails, and the message reporting it must contain the program path.
    m_script->answerMessageBox(platform::vbOK, "/nonexistent/editor");
    w.tbrAppFile_ButtonClick(15);
    // The variable is removed so later tests see no editor override.
    unsetenv("OVALIX_EDITOR");
}

TEST_F(MainWindowTest, OpenFromTheCommandLineThenGraphicAndValues)
{
    // The build copies data/samples next to the executables.
    const std::string sample = platform::programFolder() + "/samples/bearing_seat_d40.ovx";
    // A file name followed by "/open" opens that file during load.
    app::frmApplication& w = load({sample, "/open"});
    const measurement::DocumentState& doc = measurement::Measurement().Document;
    EXPECT_EQ(doc.CurrentFile, sample);
    // Once a file is open, File item 4, the Save button and View > Graphic come on. File item 8
    // waits for an evaluation.
    EXPECT_TRUE(item("mnuFileItem", 4));
    EXPECT_TRUE(button("tbrAppFile", 3));
    EXPECT_TRUE(item("mnuViewItem", 10));
    EXPECT_FALSE(item("mnuFileItem", 8));
    QMdiSubWindow* values = child("frmValues");
    ASSERT_NE(values, nullptr);
    // The value window's title ends with the file path in lower case.
    EXPECT_TRUE(values->windowTitle().endsWith(QString::fromStdString(sample).toLower()));
    EXPECT_TRUE(w.MenuItem("mnuLastFileItem", 1)->isVisible());
    // The first recent-file entry shows "&1 " followed by the full path, and it becomes visible.
    EXPECT_EQ(w.MenuItem("mnuLastFileItem", 1)->text().toStdString(), "&1 " + sample);
    // The nominal diameter field is filled from the opened file.
    EXPECT_EQ(w.txtNomDiam->text().left(2), "40");

    // View > Graphic: evaluation, graphic window active, graphic controls on.
    w.mnuViewItem_Click(10);
    ASSERT_NE(child("frmGraphic"), nullptr);
    EXPECT_EQ(w.MdiArea()->activeSubWindow(), child("frmGraphic"));
    EXPECT_FALSE(w.Label("lblActDiam")->text().isEmpty());
    EXPECT_TRUE(w.Label("lblActDiam")->text().startsWith("40"));
    for (int index : kLeftCommandButtons)
        EXPECT_TRUE(button("tbrGraphicLeft", index)) << "left button " << index;
    EXPECT_TRUE(item("mnuFileItem", 7));
    EXPECT_TRUE(item("mnuFileItem", 8));
    EXPECT_FALSE(iconIsGrey("imgRound", 1));
    EXPECT_TRUE(w.txtNomDiam->isEnabled());
    EXPECT_FALSE(w.cboScale->isHidden());

    // To the value window: graphic controls off except the copy button, Preview stays.
    w.MdiArea()->setActiveSubWindow(values);
    for (int index : kLeftCommandButtons)
        EXPECT_EQ(button("tbrGraphicLeft", index), index == 32) << "left button " << index;
    EXPECT_FALSE(item("mnuFileItem", 7));
    EXPECT_TRUE(item("mnuFileItem", 8));
    EXPECT_TRUE(w.cboScale->isHidden());
    EXPECT_TRUE(w.vscMagnification->isHidden());
    EXPECT_TRUE(iconIsGrey("imgEnvelopingDiam", 8));
    EXPECT_FALSE(w.txtUT->isEnabled());
    EXPECT_TRUE(item("mnuEdit"));
    EXPECT_TRUE(item("mnuPlane"));
    EXPECT_TRUE(item("mnuRow"));

    // And back: button 32 stays enabled, the rest returns.
    w.MdiArea()->setActiveSubWindow(child("frmGraphic"));
    EXPECT_TRUE(button("tbrGraphicLeft", 1));
    EXPECT_TRUE(button("tbrGraphicLeft", 32));
    EXPECT_FALSE(item("mnuEdit"));
    EXPECT_TRUE(item("mnuFileItem", 7));

    // The picture is taken only when a screenshot path is configured. The fixed size and the
    // side-by-side arrangement from Window item 1 make the result repeatable.
    if (!kelva_test::screenshotPath("ovalix_main.png").empty()) {
        w.resize(1100, 760);
        w.mnuWindowItem_Click(1);
        kelva_test::grabAndKeep(w, "ovalix_main.png");
    }
}

TEST_F(MainWindowTest, GraphicWindowAfterEvaluationTextsAndClosing)
{
    app::frmApplication& w = load({sampleFile(), "/open"});
    // Before the first evaluation there is no graphic window.
    EXPECT_EQ(w.Graphic(), nullptr);
    w.mnuViewItem_Click(10);
    report::frmGraphic* graphic = w.Graphic();
    ASSERT_NE(graphic, nullptr);
    QCoreApplication::processEvents();
    const QImage& image = graphic->Image();
    // Scans the top-left square of the drawn image. Masking with 0xFFFFFF drops alpha, so any
    // pixel that is not pure white counts as drawn.
    const int side = std::min(image.width(), image.height());
    ASSERT_GT(side, 0);
    int marked = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            marked += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(marked, 0);
    EXPECT_EQ(w.cboScale->count(), 99);

    // Button 26 adds a text; the pop-up menu's "Löschen" deletes the picked one.
    const int before = measurement::Measurement().GraphicTexts.UBound();
    w.tbrGraphicLeft_ButtonClick(26);
    const measurement::GraphicTextList& texts = measurement::Measurement().GraphicTexts;
    ASSERT_EQ(texts.UBound(), before + 1);
    EXPECT_EQ(texts.Texts.back().Text, "Ihre Eingabe " + std::to_string(before + 1));
    // Marks that new entry as picked, so the pop-up's delete acts on it. The test then finds the
    // last entry's text empty.
    report::Graphic().PickedText = static_cast<int16_t>(before + 1);
    w.MenuItem("PopUpItem", 1)->trigger();
    EXPECT_TRUE(texts.Texts.back().Text.empty());

    // Closing is refused: the window is hidden, the graphic controls go off,
    // and the next evaluation shows it again.
    QMdiSubWindow* sub = child("frmGraphic");
    // The close event is refused and the sub-window is hidden instead. Hiding it turns the left
    // command buttons off.
    EXPECT_FALSE(sub->close());
    EXPECT_FALSE(sub->isVisible());
    EXPECT_FALSE(button("tbrGraphicLeft", 1));
    // The next evaluation shows the same graphic object again rather than creating a new one.
    w.mnuViewItem_Click(10);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(w.Graphic(), graphic);
    EXPECT_TRUE(button("tbrGraphicLeft", 1));

    // Only UnloadGraphic actually destroys the window, after which Graphic() gives null.
    w.UnloadGraphic();
    EXPECT_EQ(w.Graphic(), nullptr);
}

TEST_F(MainWindowTest, FileThatCannotBeReadOpensNothing)
{
    // The window is built and loaded by hand instead of through load(), so MDIForm_Load's own
    // result can be checked with a file that does not exist.
    m_window = std::make_unique<app::frmApplication>(measurement::Measurement());
    m_modals.start();
    // The load still reports success. The open-file item stays off, no recent entry appears, and
    // the empty value window is still created.
    EXPECT_TRUE(m_window->MDIForm_Load({m_folder.file("missing.ovx"), "/open"}));
    EXPECT_FALSE(item("mnuFileItem", 4));
    EXPECT_FALSE(m_window->MenuItem("mnuLastFileItem", 1)->isVisible());
    EXPECT_NE(child("frmValues"), nullptr);
}

// Nothing is queued in the script, so any question during close would make it fail.
TEST_F(MainWindowTest, ClosingUnmodifiedAsksNothing)
{
    app::frmApplication& w = load();
    EXPECT_TRUE(w.close());
}

TEST_F(MainWindowTest, ClosingModifiedSavesToTheCurrentFile)
{
    app::frmApplication& w = load();
    const std::string file = m_folder.file("saved.ovx");
    measurement::Measurement().Document.CurrentFile = file;
    measurement::Measurement().Document.Modified = true;
    // Yes saves to the current file, and only then does the window close.
    m_script->answerMessageBox(platform::vbYes, "Wollen Sie Ihr");
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(MainWindowTest, ClosingModifiedNewMeasurementCancelledStaysOpen)
{
    app::frmApplication& w = load();
    measurement::Measurement().Document.Modified = true;
    // A new measurement has no file name, so Yes leads to the save dialog. Cancelling it refuses
    // the close and leaves the modified flag set.
    m_script->answerMessageBox(platform::vbYes, "Wollen Sie Ihr").cancel(platform::DialogKind::SaveFile);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(measurement::Measurement().Document.Modified);
}

TEST_F(MainWindowTest, ClosingWithAFailingSaveStaysOpen)
{
    app::frmApplication& w = load();
    // The folder in this path does not exist, so the save cannot write the file.
    const std::string file = m_folder.file("no such folder/saved.ovx");
    measurement::Measurement().Document.CurrentFile = file;
    measurement::Measurement().Document.Modified = true;
    m_script->answerMessageBox(platform::vbYes, "Wollen Sie Ihr");
    m_modals.start();
    // A failed save refuses the close, keeps the modified flag and leaves no file behind.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(measurement::Measurement().Document.Modified);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(MainWindowTest, ClosingModifiedAnsweredNoEnds)
{
    app::frmApplication& w = load();
    measurement::Measurement().Document.Modified = true;
    // No discards the changes and the close goes ahead.
    m_script->answerMessageBox(platform::vbNo, "Wollen Sie Ihr");
    EXPECT_TRUE(w.close());
}

// Each Window item does what its caption says: side by side shares the width
// in columns of the full height, one above the other shares the height in
// rows of the full width, cascading staggers, arranging lines up the icons.
TEST_F(MainWindowTest, WindowItemsArrangeAsTheirCaptionsSay)
{
    app::frmApplication& w = load();
    // A fixed size gives the tiling room and a known viewport to measure against.
    w.resize(900, 700);
    w.OpenFileByName(sampleFile());
    w.ShowGraphic();
    QMdiSubWindow* values = child("frmValues");
    QMdiSubWindow* graphic = child("frmGraphic");
    // Geometries are compared against the MDI viewport, whose origin is where the sub-windows'
    // coordinates start.
    const QRect area = w.MdiArea()->viewport()->rect();
    enum Arrangement { SideBySide, Stacked, Cascade, Icons };
    struct Case {
        int index;
        const char* caption; // the German language file's
        const char* englishWord;
        Arrangement arrangement;
    };
    const Case cases[] = {
        {1, "&Nebeneinander", "vertically", SideBySide},
        {2, "&Übereinander", "horizontally", Stacked},
        {0, "Ü&berlappend", "Cascade", Cascade},
        {3, "&Symbole anordnen", "icons", Icons},
        {1, "&Nebeneinander", "vertically", SideBySide}, // again after the others
    };
    const std::string english = platform::programFolder() + "/Language/English.lng";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(w.MenuItem("mnuWindowItem", c.index)->text().toStdString(), c.caption);
        // The English caption's key is "024" followed by 5 plus the item index. Index 0 reads
        // "0245", index 1 "0246", up to index 3, which reads "0248".
        const std::optional<std::string> word =
            common::ReadLanguageValue(english, "Strings", "024" + std::to_string(5 + c.index));
        ASSERT_TRUE(word.has_value());
        EXPECT_NE(word->find(c.englishWord), std::string::npos) << *word;
        // For Icons, the graphic is minimized and pushed to x 40, so only the arrange command can
        // bring it back to x 0. Other cases restore it first if a previous case left it minimized.
        if (c.arrangement == Icons) {
            graphic->showMinimized();
            graphic->move(40, 0);
        } else if (graphic->isMinimized()) {
            graphic->showNormal();
        }
        w.MenuItem("mnuWindowItem", c.index)->trigger();
        switch (c.arrangement) {
        case SideBySide:
            // Side by side: both tiles have the full height from the top, their widths add up to
            // the viewport width, and they do not overlap.
            for (QMdiSubWindow* tile : {values, graphic}) {
                EXPECT_EQ(tile->y(), 0);
                EXPECT_EQ(tile->height(), area.height());
            }
            EXPECT_EQ(values->width() + graphic->width(), area.width());
            EXPECT_TRUE(values->geometry().right() < graphic->x() || graphic->geometry().right() < values->x());
            break;
        case Stacked:
            // One above the other: both tiles have the full width from the left, their heights add
            // up to the viewport height, and they do not overlap.
            for (QMdiSubWindow* tile : {values, graphic}) {
                EXPECT_EQ(tile->x(), 0);
                EXPECT_EQ(tile->width(), area.width());
            }
            EXPECT_EQ(values->height() + graphic->height(), area.height());
            EXPECT_TRUE(values->geometry().bottom() < graphic->y() || graphic->geometry().bottom() < values->y());
            break;
        case Cascade:
            // Cascading offsets both coordinates yet leaves the windows overlapping.
            EXPECT_NE(values->x(), graphic->x());
            EXPECT_NE(values->y(), graphic->y());
            EXPECT_TRUE(values->geometry().intersects(graphic->geometry()));
            break;
        case Icons:
            // The arranged icon lies at the left edge, with its bottom on the viewport's bottom.
            EXPECT_EQ(graphic->x(), 0);
            EXPECT_EQ(graphic->geometry().bottom(), area.bottom());
            break;
        }
    }
}

TEST_F(MainWindowTest, DecimalSeparatorQuestionUntilCommaOrPoint)
{
    app::frmApplication& w = load();
    // ";" is rejected with message 0096, then the prompt is asked again and "," is accepted. The
    // three answers are queued in that order.
    m_script->answerInput(";", common::GetLanguageString("0093"))
        .answerMessageBox(platform::vbOK, common::GetLanguageString("0096"))
        .answerInput(",");
    w.AskDecimalSeparator();
    EXPECT_EQ(AppContext().DecimalSeparator, ",");
    // After a cancelled prompt the separator ends up as ".".
    m_script->cancel(platform::DialogKind::InputBox);
    w.AskDecimalSeparator();
    EXPECT_EQ(AppContext().DecimalSeparator, ".");
}

TEST_F(MainWindowTest, LeftToolbarDocksWherePosToolbarSays)
{
    // A whole stored tree, else the first missing value resets everything.
    app::SetDefaultProfile();
    app::AppSettings().PosToolbar = 3;
    app::SetProfile();
    app::frmApplication& w = load();
    // PosToolbar 3 places the left graphic toolbar in the left area, while the file toolbar stays
    // at the top.
    EXPECT_EQ(w.toolBarArea(w.Toolbar("tbrGraphicLeft")), Qt::LeftToolBarArea);
    EXPECT_EQ(w.toolBarArea(w.Toolbar("tbrAppFile")), Qt::TopToolBarArea);
}

TEST_F(MainWindowTest, WindowMenuListsTheChildren)
{
    app::frmApplication& w = load();
    w.OpenFileByName(sampleFile());
    w.ShowGraphic();
    // Emitting aboutToShow triggers the code that fills the menu's window list, as opening the
    // menu would.
    emit w.Menu("mnuWindow")->aboutToShow();
    QStringList titles;
    for (QAction* a : w.Menu("mnuWindow")->actions())
        if (a->text().startsWith("&1") || a->text().startsWith("&2"))
            titles << a->text();
    ASSERT_EQ(titles.size(), 2);
    // Entries are numbered in order, and the second is the graphic window. Its title is "Grafik",
    // then padding spaces, then the lower-cased file path.
    EXPECT_TRUE(titles[1].contains("Grafik          " + QString::fromStdString(sampleFile()).toLower()));
}

TEST(SingleInstance, SecondHolderIsRefused)
{
    TempFolder folder;
    // The runtime folder decides where the lock file goes, here inside the temporary folder.
    setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
    {
        app::SingleInstance first("OVALIX.lock");
        ASSERT_TRUE(first.Acquire());
        EXPECT_EQ(first.LockPath(), folder.path() + "/OVALIX.lock");
        app::SingleInstance second("OVALIX.lock");
        // While the first holder keeps the lock, a second object with the same name cannot take
        // it.
        EXPECT_FALSE(second.Acquire());
    }
    // Leaving the inner scope destroyed both holders, so a new one can acquire the lock.
    app::SingleInstance later("OVALIX.lock");
    EXPECT_TRUE(later.Acquire());
    unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(MainWindowTest, SecondStartEndsSilently)
{
    std::string product = platform::programExeName();
    // The lock is named after the executable, with the same name the program uses on start.
    app::SingleInstance running(product + ".lock");
    ASSERT_TRUE(running.Acquire());
    const auto before = QApplication::topLevelWidgets();
    // With the lock already held, Main returns 0 at once.
    EXPECT_EQ(app::Main(*qApp, {}), 0);
    // No window was made, not even the splash.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_TRUE(before.contains(top)) << top->objectName().toStdString();
}

TEST(AbsoluteArgument, RelativeNamesFollowTheStartFolder)
{
    // Relative names are joined to the start folder. Anything starting with "/" stays as given,
    // whether an option or an absolute path, and an empty argument stays empty.
    EXPECT_EQ(app::AbsoluteArgument("data/a.ovx", "/home/u"), "/home/u/data/a.ovx");
    EXPECT_EQ(app::AbsoluteArgument("/open", "/home/u"), "/open");
    EXPECT_EQ(app::AbsoluteArgument("/abs/a.ovx", "/home/u"), "/abs/a.ovx");
    EXPECT_EQ(app::AbsoluteArgument("", "/home/u"), "");
}

} // namespace

TEST_F(MainWindowTest, LeftToolbarCheckButtonsSwitchTheDrawFlagsTheyShow)
{
    const std::string sample = platform::programFolder() + "/samples/bearing_seat_d40.ovx";
    app::frmApplication& w = load({sample, "/open"});
    // The graphic state is reset so the draw flags start from their defaults, whatever earlier
    // tests left.
    report::Graphic() = report::GraphicState{};
    w.mnuViewItem_Click(10);
    QToolBar* left = w.Toolbar("tbrGraphicLeft");
    // Clicks go to the button widget the toolbar made for the action, so the same toggle path as a
    // user click runs.
    auto click = [&](int index) {
        QWidget* button = left->widgetForAction(w.Button("tbrGraphicLeft", index)->action);
        ASSERT_NE(button, nullptr) << index;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // 18, 19 and 22 switch MiddleAxisEnveloping, FittingInDiam and Legend on. EnvelopingDiam and
    // MiddleAxisFittingIn stay off, and a second click on 18 clears its flag again.
    click(18);
    click(19);
    click(22);
    EXPECT_TRUE(w.Button("tbrGraphicLeft", 18)->action->isChecked());
    // The reference follows the live state, so later checks see every change.
    const report::DrawFlags& flags = report::Graphic().Flags;
    EXPECT_TRUE(flags.MiddleAxisEnveloping);
    EXPECT_TRUE(flags.FittingInDiam);
    EXPECT_TRUE(flags.Legend);
    EXPECT_FALSE(flags.EnvelopingDiam);
    EXPECT_FALSE(flags.MiddleAxisFittingIn);
    click(18);
    EXPECT_FALSE(flags.MiddleAxisEnveloping);

    // 32 with the graphic window active: its picture goes to the clipboard.
    ASSERT_NE(w.Graphic(), nullptr);
    ASSERT_FALSE(w.Graphic()->Image().isNull());
    // Placing text on the clipboard first shows that the copy replaces the clipboard content, so
    // the old text is gone afterwards.
    QApplication::clipboard()->setText("old");
    click(32);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              w.Graphic()->Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

    const QRect area = left->geometry().united(w.Toolbar("tbrGraphicTop")->geometry());
    kelva_test::keepScreenshot(w.grab(area).toImage(), "ovalix_graphic_toolbars.png");
    // The reset of all settings switches them off with their buttons.
    app::SetDefaultProfile();
    EXPECT_FALSE(flags.FittingInDiam);
    EXPECT_FALSE(w.Button("tbrGraphicLeft", 19)->action->isChecked());
    EXPECT_TRUE(flags.Legend);
}

namespace {

// A FIFO in place of the settings file used to hang the start at the splash;
// now it is set aside, and the user is told once the main window is up.
TEST_F(MainWindowTest, ADamagedSettingsFileIsSetAsideAndReportedAtStart)
{
    const std::string registry = m_folder.file("registry");
    QDir().mkpath(QString::fromStdString(registry));
    // The path the settings store uses for HKEY_LOCAL_MACHINE is taken by a FIFO instead of a
    // regular file.
    const std::string file = platform::RegistryStore(registry).filePath(platform::HKEY_LOCAL_MACHINE);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // The damage is reported once the main window is up, in a message containing this phrase.
    m_script->answerMessageBox(platform::vbOK, "not a regular file");
    QTimer leave;
    // Every 20 ms the timer ends the running event loop, but only once one is running, so Main
    // returns instead of waiting for the user.
    QObject::connect(&leave, &QTimer::timeout, [] {
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
    });
    leave.start(20);
    EXPECT_EQ(app::Main(*qApp, {}), 0);
    struct stat st {};
    // If the settings path exists after the run, it must now be a regular file.
    if (::stat(file.c_str(), &st) == 0) {
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "the settings are written anew";
    }
    bool keptAside = false;
    // QDir::System is included so that a FIFO set aside under the damaged name is listed as well.
    for (const QString& name : QDir(QString::fromStdString(registry)).entryList(QDir::System | QDir::Files))
        keptAside = keptAside || name.startsWith("HKEY_LOCAL_MACHINE.txt.damaged-");
    EXPECT_TRUE(keptAside);
}

} // namespace

namespace {

// The plane line of a measurement file is shown as it stands: markup in it
// naming a FIFO once froze the program while it opened the "image".
TEST_F(MainWindowTest, ThePlaneLineIsShownAsCharacters)
{
    app::frmApplication& w = load();
    const std::string fifo = m_folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ifstream in(sampleFile(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string markup = "<img src=\"" + fifo + "\">";
    // Finds the plane line "XY" between CRLFs in the sample. The two characters after the first
    // CRLF are replaced with markup that names the FIFO.
    const auto plane = bytes.find("\r\nXY\r\n");
    ASSERT_NE(plane, std::string::npos);
    bytes.replace(plane + 2, 2, markup);
    m_folder.write("markup.ovx", bytes);
    w.OpenFileByName(m_folder.file("markup.ovx"));
    ASSERT_NE(child("frmValues"), nullptr);
    auto* label = child("frmValues")->widget()->findChild<QLabel*>("lblEbene");
    ASSERT_NE(label, nullptr);
    // Showing the label and processing events gives rich-text rendering the chance to try loading
    // the image.
    label->show();
    QApplication::processEvents();
    // The label uses plain text and shows the markup verbatim at the start of its text.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->text().startsWith(QString::fromStdString(markup))) << label->text().toStdString();
}

} // namespace
