// Every change that Save would write marks the measurement as changed, so
// closing the program asks and "Ja" saves it; the commands that change
// nothing saved (Open, Import, Print, Preview, the evaluation) ask nothing.
// Driven through the main window's menus, toolbars, fields and the graphic
// window's mouse; every dialog is scripted, so an unexpected question fails.
#include "app/tests/qt_wiring/reporting_window_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/app_context.h"
#include "common/modMessage.h"
#include "measurement/modGlobalDataFile.h"
#include "measurement/modOvalixFile.h"
#include "measurement/qt/frmDateiInfo.h"
#include "measurement/qt/frmDrawing.h"
#include "measurement/qt/frmValues.h"
#include "measurement/qt/header_form.h"
#include "platform/qt/grid_widget.h"
#include "platform/testing/modal_windows.h"
#include "report/modGraphicState.h"
#include "report/program_settings.h"
#include "report/qt/frmGraphic.h"
#include "report/qt/frmOptionText.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;

// Builds the path as the program folder plus "/samples/" plus the name; nothing checks that the
// file is there.
std::string sample(const char* name) { return platform::programFolder() + "/samples/" + name; }

// Reads the whole file in binary mode, so the result can be compared byte for byte with
// m_original; a file that cannot be opened yields an empty string.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

measurement::MeasurementContext readOvx(const std::string& path)
{
    measurement::MeasurementContext m;
    std::string error;
    // A failed read is only a non-fatal failure naming the path and the reader's error, so the
    // test still gets the context, possibly partly filled, and goes on.
    EXPECT_TRUE(measurement::ReadOvalixBytes(readBytes(path), m, error)) << path << ": " << error;
    return m;
}

// The text that the measurement file brings along.
const measurement::GraphicText kText{5, 5, "Lage A", "Arial", "12", 0};

// Shares the fixture file, the helpers that reach the graphic and header windows, and the two
// probes (question text, modified flag) between the parameterised suites below.
class ModifiedFlag : public ReportingWindowTest {
public:
    // For the tables' steps.
    platform::ScriptedModal& script() { return *m_script; }
    std::string file(const std::string& name) { return m_folder.file(name); }

    // The picture's pixel of a point given in metafile mm (no view offset).
    QPoint pixelOf(float xs, float ys) const
    {
        // The pixels per mm of the picture divided by the graphic state's view factor; e.g. 4
        // pixels per mm and a view factor of 2 give k = 2, so (6, 6) mm lands on pixel (12, 12).
        const double k = m_window->Graphic()->PixelsPerMm() / report::Graphic().ViewFactor;
        return {int(std::lround(xs * k)), int(std::lround(ys * k))};
    }
    // A point 1 mm inside the box of the file's text.
    QPoint onTheText() const { return pixelOf(kText.X + 1, kText.Y + 1); }

    // A click with the other button on the text opens the pop-up menu at it;
    // the user's choice in it is the item triggered next.
    void popUpOnTheText()
    {
        QTest::mouseClick(m_window->Graphic()->picGraphic, Qt::RightButton, {}, onTheText());
        // The menu must be visible right after the click; it is then hidden so that no open pop-up
        // remains while the caller triggers the chosen item directly.
        QMenu* popUp = m_window->Menu("PopUp");
        EXPECT_TRUE(popUp->isVisible());
        popUp->hide();
    }

    // The header window of View item `index` (Zeichnung 5, Teil-Messmittel 6,
    // Dateiinfo 8), shown by the menu.
    measurement::HeaderDialog& headerWindow(int index, const char* name)
    {
        // Showing a header window goes through the View menu, as for the user, and the window is
        // then looked up by its object name.
        trigger("mnuViewItem", index);
        // dynamic_cast yields null when no dialog has that name or it is no HeaderDialog; the
        // EXPECTs then report the name.
        auto* dialog = dynamic_cast<measurement::HeaderDialog*>(m_window->findChild<QDialog*>(name));
        EXPECT_NE(dialog, nullptr) << name;
        EXPECT_TRUE(dialog && dialog->isVisible()) << name;
        return *dialog;
    }
    // OK pressed as the user does; the window unloads.
    static void pressOk(measurement::HeaderDialog& dialog)
    {
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        // Processes the pending deleteLater calls, so the unloaded window is really gone before
        // the next step looks for windows or closes the program.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A key pressed and released in the control with the focus.
    static void key(QWidget* to, Qt::Key code)
    {
        // Both events go to the given widget, so it must be the one that handles the key.
        QTest::keyPress(to, code);
        QTest::keyRelease(to, code);
    }

protected:
    void TearDown() override
    {
        // Cases replace this static hook with a scripted one; putting back the plain modal exec
        // keeps a script from reaching later tests.
        report::frmGraphic::ShowOptionText = [](report::frmOptionText& dialog) { dialog.exec(); };
        ReportingWindowTest::TearDown();
    }

    // The bearing sample with one graphic text, a scale that is no list value
    // and no nominal diameter: opening it and evaluating it brings the scale
    // onto the list and sets the nominal diameter, which are no changes of
    // the user's.
    void writeFixture()
    {
        // Texts are indexed from 1 in the checks below, so kText, pushed here with Count 1, is
        // text 1.
        measurement::MeasurementContext m = readOvx(sample("bearing_seat_d40.ovx"));
        m.GraphicTexts.Texts.push_back(kText);
        m.GraphicTexts.Count = 1;
        // 0.25 and NomDiam 0 are chosen so that opening and evaluating adjust them; the test then
        // shows that such adjustments do not set the flag.
        m.Settings.Scale = 0.25f;
        m.Settings.NomDiam = 0;
        std::string bytes, error;
        ASSERT_TRUE(measurement::OvalixFileBytes(m, bytes, error)) << error;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the program opens it.
        std::ofstream(m_file, std::ios::binary) << bytes;
        // Kept to prove later that the file on disk was or was not rewritten.
        m_original = bytes;
    }

    // The fixture opened from the command line and shown as a graphic (View > Graphic).
    app::frmApplication& openEvaluated()
    {
        writeFixture();
        // Loads with the file and "/open" as command-line arguments, then View item 10 evaluates
        // and shows the graphic.
        app::frmApplication& w = load({m_file, "/open"});
        trigger("mnuViewItem", 10);
        EXPECT_NE(w.Graphic(), nullptr);
        EXPECT_EQ(w.ActiveChildForm(), "frmGraphic");
        // Makes the main window active so that the focus set on its fields takes effect and typed
        // keys reach them.
        QApplication::setActiveWindow(&w);
        return w;
    }

public:
    void trigger(const char* array, int index = -1) { m_window->MenuItem(array, index)->trigger(); }

protected:
    // Message 36 is the closing question; scripted answers are matched against this text, so any
    // other question stays unanswered.
    std::string question() const { return common::LookupMessage(36, {}).box; }
    // Reads the flag of the global measurement document, the same one the exit command tests
    // before it asks.
    bool modified() const { return measurement::Measurement().Document.Modified; }

    // Lives in the fixture's own folder, so writing and saving never touch the samples.
    std::string m_file = m_folder.file("measurement.ovx");
    std::string m_original;
};

// One change of something the measurement file holds, and what the saved file
// shows of it.
struct Change {
    const char* name;
    // Makes the change through the user interface only, on the already evaluated fixture.
    std::function<void(ModifiedFlag&, app::frmApplication&)> make;
    // Gets the measurement read back from the saved file, not the one in memory.
    std::function<void(const measurement::MeasurementContext& saved)> check;
};

class EveryChangeAsks : public ModifiedFlag, public ::testing::WithParamInterface<Change> {};

TEST_P(EveryChangeAsks, ClosingAsksAndJaSavesTheChange)
{
    const Change& change = GetParam();
    app::frmApplication& w = openEvaluated();
    // Without this the later check of the flag would prove nothing, since the evaluation itself
    // must not count as a change.
    ASSERT_FALSE(modified()) << "opened and evaluated: nothing to save yet";
    change.make(*this, w);
    // Every scripted answer the change needed must have been used up, else the change took another
    // path than the one meant.
    ASSERT_EQ(m_script->pending(), 0u);
    EXPECT_TRUE(modified());

    // The "Ja" is queued before Exit, bound to the question's text.
    m_script->answerMessageBox(platform::vbYes, question());
    trigger("mnuFileItemExit");
    EXPECT_FALSE(w.isVisible()) << "saved, and the program ended";
    EXPECT_FALSE(modified());
    // The bytes must differ from the fixture's, so the save really wrote; check then looks for the
    // change itself.
    EXPECT_NE(readBytes(m_file), m_original) << "the change was written";
    change.check(readOvx(m_file));
}

const Change kChanges[] = {
    {"TextAdded",
     [](ModifiedFlag&, app::frmApplication& w) { w.Button("tbrGraphicLeft", 26)->action->trigger(); },
     [](const measurement::MeasurementContext& saved) {
         // Adding makes a second text; it gets index 2 and the default wording "Ihre Eingabe" with
         // its number.
         ASSERT_EQ(saved.GraphicTexts.Count, 2);
         EXPECT_EQ(saved.GraphicTexts.Texts[2].Text, "Ihre Eingabe 2");
     }},
    {"TextMoved",
     [](ModifiedFlag& t, app::frmApplication& w) {
         QWidget* picture = w.Graphic()->picGraphic;
         const QPoint start = t.pixelOf(kText.X + 1, kText.Y + 1);
         const QPoint end = start + QPoint(60, 40);
         // Pressing on the text starts the drag, which shows the moving box at once.
         QTest::mousePress(picture, Qt::LeftButton, {}, start);
         ASSERT_TRUE(w.Graphic()->shpTextbox->isVisible()) << "the text is dragged";
         QTest::mouseMove(picture, end);
         QTest::mouseRelease(picture, Qt::LeftButton, {}, end);
     },
     [](const measurement::MeasurementContext& saved) {
         ASSERT_EQ(saved.GraphicTexts.Count, 1);
         // Compared with the pressed point, kText plus 1 mm, so the text must have moved right and
         // down.
         EXPECT_GT(saved.GraphicTexts.Texts[1].X, kText.X + 1);
         EXPECT_GT(saved.GraphicTexts.Texts[1].Y, kText.Y + 1);
     }},
    {"WordingChanged",
     [](ModifiedFlag& t, app::frmApplication& w) {
         t.popUpOnTheText();
         // The input box is answered with the new wording, matched by its prompt text.
         t.script().answerInput("Lage B", "Geben Sie bitte den gew\xC3\xBCnschten Text ein.");
         w.MenuItem("PopUpSubItem", 0)->trigger();
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_EQ(saved.GraphicTexts.Texts.at(1).Text, "Lage B"); }},
    {"FontSizeChanged",
     [](ModifiedFlag& t, app::frmApplication& w) {
         t.popUpOnTheText();
         // Picks the first row of the size list and confirms; TearDown puts the plain dialog back.
         report::frmGraphic::ShowOptionText = [](report::frmOptionText& dialog) {
             dialog.List1->setCurrentRow(0); // 20.0
             dialog.btnOK_Click();
         };
         w.MenuItem("PopUpSubItem", 1)->trigger();
     },
     [](const measurement::MeasurementContext& saved) {
         // Only the first two characters are compared, since the stored size may carry decimals
         // with the locale's separator.
         EXPECT_EQ(saved.GraphicTexts.Texts.at(1).FontSize.substr(0, 2), "20");
     }},
    {"ColourChanged",
     [](ModifiedFlag& t, app::frmApplication& w) {
         t.popUpOnTheText();
         // The colour dialog is answered with 0x0000FF, which must then be stored as the text's
         // Color unchanged.
         t.script().answerColor(0x0000FF);
         w.MenuItem("PopUpSubItem", 2)->trigger();
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_EQ(saved.GraphicTexts.Texts.at(1).Color, 0x0000FF); }},
    {"TextDeleted",
     [](ModifiedFlag& t, app::frmApplication& w) {
         t.popUpOnTheText();
         w.MenuItem("PopUpItem", 1)->trigger();
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_EQ(saved.GraphicTexts.Count, 0); }},
    {"PlaneChanged",
     [](ModifiedFlag&, app::frmApplication& w) {
         // The value window is shown first because the plane menu belongs to it.
         w.MenuItem("mnuViewItem", 0)->trigger(); // the plane menu is the value window's
         w.MenuItem("mnuPlaneItem", 1)->trigger();
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_EQ(saved.Settings.Plane, "YZ"); }},
    {"MagnificationByItsBox",
     [](ModifiedFlag& t, app::frmApplication& w) {
         w.txtMagnification->setFocus(Qt::OtherFocusReason);
         // Up lowers the magnification by one: from 200 in the fixture to 199.
         t.key(w.txtMagnification, Qt::Key_Up); // one less
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_EQ(saved.Settings.Magnification, 199); }},
    {"MagnificationByItsBar",
     [](ModifiedFlag&, app::frmApplication& w) {
         // Only "more than 200" is checked, so the bar's page step size is not pinned.
         w.vscMagnification->triggerAction(QAbstractSlider::SliderPageStepAdd);
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_GT(saved.Settings.Magnification, 200); }},
    {"ScaleChosen",
     [](ModifiedFlag& t, app::frmApplication& w) {
         w.cboScale->setFocus(Qt::OtherFocusReason);
         // The check expects exactly 0.4 after one step down the list.
         t.key(w.cboScale, Qt::Key_Down); // from 0.3 to 0.4
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_FLOAT_EQ(saved.Settings.Scale, 0.4f); }},
    {"NominalDiameterTyped",
     [](ModifiedFlag& t, app::frmApplication& w) {
         w.txtNomDiam->setFocus(Qt::OtherFocusReason);
         // Everything is selected first, so typing replaces the old value instead of adding to it.
         w.txtNomDiam->selectAll();
         QTest::keyClicks(w.txtNomDiam, "41");
         // Return commits the typed 41 as the nominal diameter.
         t.key(w.txtNomDiam, Qt::Key_Return);
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_FLOAT_EQ(saved.Settings.NomDiam, 41); }},
    {"HeaderDataLoaded",
     [](ModifiedFlag& t, app::frmApplication& w) {
         // Copies the current header data, so the loaded file differs from them only in the
         // customer.
         measurement::GlobalData other = measurement::Measurement().Header;
         other.Drawing.Knd = "Andere GmbH";
         std::string bytes, error;
         ASSERT_TRUE(measurement::GlobalDataFileBytes(other, bytes, error)) << error;
         const std::string file = t.file("other.gda");
         std::ofstream(file, std::ios::binary) << bytes;
         // The open-file dialog of Global > Load is answered with the file written just before.
         t.script().answerOpenFile(file);
         w.MenuItem("mnuGlobalItem", 0)->trigger();
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_EQ(saved.Header.Drawing.Knd, "Andere GmbH"); }},
    {"DrawingDataTyped",
     [](ModifiedFlag& t, app::frmApplication&) {
         // The static_cast relies on headerWindow having found the frmDrawing window.
         auto& drawing = static_cast<measurement::frmDrawing&>(t.headerWindow(5, "frmDrawing"));
         drawing.txtKnd->selectAll();
         QTest::keyClicks(drawing.txtKnd, "Kunde C");
         t.pressOk(drawing);
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_EQ(saved.Header.Drawing.Knd, "Kunde C"); }},
    {"DrawingOptionChosen",
     [](ModifiedFlag& t, app::frmApplication&) {
         auto& drawing = static_cast<measurement::frmDrawing&>(t.headerWindow(5, "frmDrawing"));
         // Clicks whichever of the two options is not set, so the click changes the option
         // whatever the file held.
         QRadioButton* other = drawing.optAZ->isChecked() ? drawing.optWZ : drawing.optAZ;
         QTest::mouseClick(other, Qt::LeftButton);
         ASSERT_TRUE(other->isChecked());
         t.pressOk(drawing);
     },
     [](const measurement::MeasurementContext& saved) {
         // Compared with the sample's own AZ value, which writeFixture leaves unchanged.
         EXPECT_NE(saved.Header.Drawing.AZ, readOvx(sample("bearing_seat_d40.ovx")).Header.Drawing.AZ);
     }},
    {"PartDataTyped",
     [](ModifiedFlag& t, app::frmApplication&) {
         measurement::HeaderDialog& part = t.headerWindow(6, "frmPart");
         // FieldBox finds the edit box of the part data field MesNr in that window.
         QLineEdit* box = measurement::FieldBox(&part, "MesNr");
         box->selectAll();
         QTest::keyClicks(box, "4711");
         t.pressOk(part);
     },
     [](const measurement::MeasurementContext& saved) { EXPECT_EQ(saved.Header.Part.MesNr, "4711"); }},
    {"FileInfoTyped",
     [](ModifiedFlag& t, app::frmApplication&) {
         auto& info = static_cast<measurement::frmDateiInfo&>(t.headerWindow(8, "frmDateiInfo"));
         // Box 1 of the file info lines; the check reads FileInfoLines[1].
         info.Datei_Info_Txt[1]->selectAll();
         QTest::keyClicks(info.Datei_Info_Txt[1], "Serie 7");
         t.pressOk(info);
     },
     [](const measurement::MeasurementContext& saved) {
         EXPECT_EQ(saved.Header.FileInfoLines[1], "Serie 7");
     }},
};

// The failure messages and the test names name the case.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

// The case names become the test names, so each must be unique and made of letters, digits or
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Changes, EveryChangeAsks, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A command that writes nothing the file holds, or a change back to the same
// value: closing ends the program without a question.
struct Quiet {
    const char* name;
    // Runs a command that must leave the modified flag unset.
    std::function<void(ModifiedFlag&, app::frmApplication&)> run;
};

class NothingToSaveAsksNothing : public ModifiedFlag, public ::testing::WithParamInterface<Quiet> {};

TEST_P(NothingToSaveAsksNothing, ClosingEndsWithoutAQuestion)
{
    app::frmApplication& w = openEvaluated();
    const Quiet& command = GetParam();
    command.run(*this, w);
    // The command must have used up every scripted answer; one left over means a dialog was not
    // shown.
    ASSERT_EQ(m_script->pending(), 0u);
    EXPECT_FALSE(modified());
    trigger("mnuFileItemExit"); // a question here is a dialog nobody answers: the test fails
    EXPECT_FALSE(w.isVisible()) << "the program ended";
    // The file keeps the fixture's exact bytes, so nothing was saved either.
    EXPECT_EQ(readBytes(m_file), m_original) << "nothing was written";
}

const Quiet kQuiet[] = {
    {"Evaluation", [](ModifiedFlag&, app::frmApplication& w) {
         // Switching to the value window and back to the graphic evaluates the measurement again.
         w.MenuItem("mnuViewItem", 0)->trigger();
         w.MenuItem("mnuViewItem", 10)->trigger();
         ASSERT_EQ(w.ActiveChildForm(), "frmGraphic");
     }},
    {"Open", [](ModifiedFlag& t, app::frmApplication& w) {
         // Another magnification and scale: the graphic controls show the file's.
         t.script().answerOpenFile(sample("shaft_d25_oval.ovx"));
         w.MenuItem("mnuFileItem", 1)->trigger();
         // The current file proves the sample replaced the fixture, with its own magnification and
         // scale.
         ASSERT_EQ(measurement::Measurement().Document.CurrentFile, sample("shaft_d25_oval.ovx"));
         w.MenuItem("mnuViewItem", 10)->trigger();
     }},
    {"RecentFile", [](ModifiedFlag&, app::frmApplication& w) {
         // Recent file item 1 reopens a file from the list; the graphic of it is then shown.
         w.MenuItem("mnuLastFileItem", 1)->trigger();
         w.MenuItem("mnuViewItem", 10)->trigger();
     }},
    {"Import", [](ModifiedFlag& t, app::frmApplication& w) {
         t.script().answerOpenFile(sample("ring_d30.asc"));
         // File item 2 imports the scripted file; the graphic of the import is then shown.
         w.MenuItem("mnuFileItem", 2)->trigger();
         w.MenuItem("mnuViewItem", 10)->trigger();
     }},
    // A change dropped with "Nein" before an import: the import is untouched.
    {"ImportAfterNein", [](ModifiedFlag& t, app::frmApplication& w) {
         auto& drawing = static_cast<measurement::frmDrawing&>(t.headerWindow(5, "frmDrawing"));
         drawing.txtMatNr->selectAll();
         QTest::keyClicks(drawing.txtMatNr, "M-17");
         t.pressOk(drawing);
         // The typed material number must have set the flag, so the import that follows has
         // something to drop.
         ASSERT_TRUE(measurement::Measurement().Document.Modified);
         t.script().answerOpenFile(sample("ring_d30.asc"));
         // "Nein" drops the change; after the import the flag is unset, so closing stays quiet.
         t.script().answerMessageBox(platform::vbNo, common::LookupMessage(36, {}).box);
         w.MenuItem("mnuFileItem", 2)->trigger();
         // The import replaced the document, so its path is now the imported file's.
         EXPECT_EQ(measurement::Measurement().Document.CurrentFilePath, sample("ring_d30.asc"));
         w.MenuItem("mnuViewItem", 10)->trigger();
     }},
    {"Print", [](ModifiedFlag& t, app::frmApplication& w) {
         platform::PrinterSettings printer;
         // The scripted printer writes into a PDF file in the test folder, whose existence proves
         // the print ran.
         printer.outputFileName = t.file("graphic.pdf");
         t.script().answerPrinter(printer);
         w.MenuItem("mnuFileItem", 7)->trigger();
         EXPECT_TRUE(fs::exists(printer.outputFileName));
     }},
    {"Preview", [](ModifiedFlag&, app::frmApplication& w) {
         bool shown = false;
         // The hook runs when frmPreview is shown modally, which sets shown.
         kelva_test::onNextModal("frmPreview", [&](QWidget&) { shown = true; });
         w.MenuItem("mnuFileItem", 8)->trigger();
         EXPECT_TRUE(shown);
     }},
    {"TextClickedWithoutMoving", [](ModifiedFlag& t, app::frmApplication& w) {
         // A click without a move picks the text (PickedText 1) but leaves it where it was.
         QTest::mouseClick(w.Graphic()->picGraphic, Qt::LeftButton, {}, t.onTheText());
         EXPECT_EQ(report::Graphic().PickedText, 1);
     }},
    {"SamePlaneChosen", [](ModifiedFlag&, app::frmApplication& w) {
         w.MenuItem("mnuViewItem", 0)->trigger();
         // Plane item 0 chooses XY again, the plane the file already has.
         w.MenuItem("mnuPlaneItem", 0)->trigger(); // XY, the file's
     }},
    {"SameScaleChosen", [](ModifiedFlag&, app::frmApplication& w) {
         QComboBox* scale = w.cboScale;
         // Emitting activated with the current index acts as choosing the shown entry again.
         emit scale->activated(scale->currentIndex());
     }},
    // Copying rows fills the row clipboard only: the points, their results,
    // the graphic and its texts stay as they were.
    {"RowsCopied", [](ModifiedFlag& t, app::frmApplication& w) {
         // Results and the shown actual diameter are taken before the copy, to be compared
         // afterwards.
         const measurement::CircleResults results = measurement::Measurement().Results;
         const std::string shown = w.findChild<QLabel*>("lblActDiam")->text().toStdString();
         t.trigger("mnuViewItem", 0);
         platform::GridWidget& table = *w.Values()->vsfInputTable;
         // Selects rows 2 to 3 of column 1 of the point table.
         table.Select(2, 1, 3, 1);
         t.trigger("mnuRowItem", 1);
         EXPECT_EQ(w.Values()->vsfTmpTable.Rows(), 2) << "the rows are on the row clipboard";
         // The row clipboard's row 1 must hold the same text as the table's row 3.
         EXPECT_EQ(w.Values()->vsfTmpTable.TextMatrix(1, 1), table.TextMatrix(3, 1));
         ASSERT_NE(w.Graphic(), nullptr) << "the graphic stays";
         EXPECT_EQ(measurement::Measurement().GraphicTexts.Count, 1);
         EXPECT_EQ(measurement::Measurement().Results.ActDiam, results.ActDiam);
         EXPECT_EQ(measurement::Measurement().Results.Roundness, results.Roundness);
         EXPECT_EQ(w.findChild<QLabel*>("lblActDiam")->text().toStdString(), shown);
         // Makes sure the compared label text is not the dash string.
         EXPECT_NE(shown, "-----");
     }},
    // OK in a header window on the data as they were shown.
    {"DrawingOkUnchanged", [](ModifiedFlag& t, app::frmApplication&) {
         // OK on a header window that was shown and left untouched.
         t.pressOk(t.headerWindow(5, "frmDrawing"));
     }},
    {"PartOkUnchanged", [](ModifiedFlag& t, app::frmApplication&) {
         t.pressOk(t.headerWindow(6, "frmPart"));
     }},
    {"FileInfoOkUnchanged", [](ModifiedFlag& t, app::frmApplication&) {
         t.pressOk(t.headerWindow(8, "frmDateiInfo"));
     }},
    // The size the text has, chosen with OK: the file wrote it as "12".
    {"SameFontSizeChosen", [](ModifiedFlag& t, app::frmApplication& w) {
         t.popUpOnTheText();
         std::string listed;
         report::frmGraphic::ShowOptionText = [&listed](report::frmOptionText& dialog) {
             // Records the entry the dialog has selected on opening, then confirms it.
             listed = dialog.List1->currentItem()->text().toStdString();
             dialog.btnOK_Click();
         };
         w.MenuItem("PopUpSubItem", 1)->trigger();
         // The listed size starts with "12" and the program's decimal separator, e.g. "12," when
         // the separator is a comma.
         EXPECT_EQ(listed.substr(0, 3), "12" + AppContext().DecimalSeparator) << "the dialog showed the text's size";
         // The stored size keeps the file's "12", so choosing the same size rewrote nothing.
         EXPECT_EQ(measurement::Measurement().GraphicTexts.Texts.at(1).FontSize, kText.FontSize);
     }},
};

// Failure messages name the command instead of printing the struct's bytes.
void PrintTo(const Quiet& command, std::ostream* out) { *out << command.name; }

// Test names come from the command names, which must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(Commands, NothingToSaveAsksNothing, ::testing::ValuesIn(kQuiet),
                         [](const ::testing::TestParamInfo<Quiet>& info) { return std::string(info.param.name); });

} // namespace
