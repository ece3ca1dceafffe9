// Measurement data survives the ordinary commands: a cell still being typed
// into, a cancelled question, a refused file. Driven through the main
// window's menus and the value window with QTest.
#include "app/tests/qt/main_window_fixture.h"
#include "common/modTextLookup.h"
#include "common/modMessage.h"
#include "measurement/modOvalixFile.h"
#include "measurement/qt/frmValues.h"
#include "platform/modal/modal_script.h"
#include "platform/qt/grid_widget.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string sample(const char* name) { return platform::programFolder() + "/samples/" + name; }

// Everything a save would write, plus what the document and results hold.
std::string StateOf(measurement::MeasurementContext& m)
{
    std::string bytes, error;
    EXPECT_TRUE(measurement::OvalixFileBytes(m, bytes, error)) << error;
    const measurement::DocumentState& d = m.Document;
    bytes += "|" + d.CurrentFile + "|" + d.CurrentFileTitle + "|" + d.CurrentFilePath + "|" +
             std::to_string(d.Modified) + "|" + std::to_string(d.HeaderLines.size());
    const measurement::CircleResults& r = m.Results;
    for (float v : {r.ActDiam, r.MaxRadius, r.MinRadius, r.Roundness, r.CentreU, r.EnvelopingDiam})
        bytes += "|" + std::to_string(v);
    return bytes;
}

class NoLostData : public MainWindowTest {
protected:
    void trigger(const char* array, int index) { m_window->MenuItem(array, index)->trigger(); }

    platform::GridWidget& grid() { return *m_window->Values()->vsfInputTable; }
    QLineEdit& editor() { return *m_window->Values()->txtBox; }

    // Starts typing `text` into point cell (row, col) and leaves the editor open.
    void typeInto(int row, int col, const char* text)
    {
        m_window->mnuViewItem_Click(0); // the value window active
        grid().setFocus();
        grid().Select(row, col, row, col);
        QTest::keyClick(&grid(), text[0]);
        ASSERT_TRUE(editor().isVisible());
        QTest::keyClicks(&editor(), text + 1);
        ASSERT_EQ(editor().text().toStdString(), text);
    }

    // A mouse click on point cell (row, col): leaving the edited cell.
    void clickCell(int row, int col)
    {
        const QModelIndex index = grid().model()->index(row - 1, col - 1);
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(index).center());
    }

    // A loaded sample, evaluated, with settings of the user's own.
    app::frmApplication& loadEvaluated()
    {
        app::frmApplication& w = load();
        EXPECT_TRUE(w.Files().OpenFileByName(sample("bearing_seat_d40.ovx")));
        w.mnuViewItem_Click(10); // evaluate, graphic shown
        measurement::MeasurementContext& m = measurement::Measurement();
        m.Settings.NomDiam = 40.01f;
        m.Settings.UpperTol = 0.02f;
        m.Settings.LowerTol = -0.01f;
        m.Settings.Magnification = 250;
        m.Settings.Scale = 1.5f;
        m.GraphicTexts.Texts.push_back({3, 4, "Lage A", "Arial", "10", 0});
        m.GraphicTexts.Count = 1;
        return w;
    }
};

// The commands that replace the point table drop an edit still open; it
// never lands in the new measurement.
TEST_F(NoLostData, AnOpenCellEditDoesNotSurviveACommandThatReplacesTheTable)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        std::string firstX; // X of point 1 afterwards: the new measurement's own
    };
    const std::string ring = sample("ring_d30.asc");
    // The typing made the measurement modified: each command asks first, answered "Nein".
    const std::string question = common::LookupMessage(36, {}).box;
    const Case cases[] = {
        {"Import", [&] {
             m_script->answerOpenFile(ring).answerMessageBox(platform::vbNo, question);
             trigger("mnuFileItem", 2);
         }, ""},
        {"Open", [&] {
             m_script->answerOpenFile(sample("shaft_d25_oval.ovx")).answerMessageBox(platform::vbNo, question);
             trigger("mnuFileItem", 1);
         }, ""},
        {"New", [&] {
             m_script->answerMessageBox(platform::vbNo, question).answerInput("4");
             trigger("mnuFileItem", 0);
         }, ""},
        {"recent file", [&] {
             m_script->answerMessageBox(platform::vbNo, question);
             trigger("mnuLastFileItem", 1);
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::frmApplication& w = load();
        ASSERT_TRUE(w.Files().OpenFileByName(sample("bore_d62_yz.ovx"))); // also the first recent file
        typeInto(1, 1, "999");
        c.run();
        ASSERT_EQ(m_script->pending(), 0u);
        const std::string afterCommand = measurement::Measurement().PointTable.TextMatrix(1, 1);
        EXPECT_NE(afterCommand, "999");
        EXPECT_FALSE(editor().isVisible());
        clickCell(2, 2);
        EXPECT_EQ(measurement::Measurement().PointTable.TextMatrix(1, 1), afterCommand)
            << "the old edit was written into the new measurement";
        m_window.reset();
    }
}

// Save takes the value still being typed: it is what the user sees.
TEST_F(NoLostData, SaveCommitsAnOpenCellEdit)
{
    app::frmApplication& w = load();
    const std::string file = m_folder.file("edited.ovx");
    fs::copy_file(sample("bearing_seat_d40.ovx"), file);
    ASSERT_TRUE(w.Files().OpenFileByName(file));
    typeInto(1, 1, "19.5");
    trigger("mnuFileItem", 4);
    measurement::MeasurementContext reread;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    ASSERT_TRUE(measurement::ReadOvalixBytes(bytes, reread, error)) << error;
    EXPECT_EQ(reread.PointTable.TextMatrix(1, 1), "19.5");
    EXPECT_FALSE(measurement::Measurement().Document.Modified);
}

// Cancel (or Escape) at the save question leaves everything as it was.
TEST_F(NoLostData, CancelAtTheSaveQuestionChangesNothing)
{
    struct Case {
        const char* name;
        const char* file; // answered in the file dialog before the question, if any
        const char* array;
        int index;
    };
    const Case cases[] = {
        {"New", nullptr, "mnuFileItem", 0},
        {"Open", "shaft_d25_oval.ovx", "mnuFileItem", 1},
        {"Import", "pin_d18.txt", "mnuFileItem", 2},
        {"recent file", nullptr, "mnuLastFileItem", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadEvaluated();
        measurement::MeasurementContext& m = measurement::Measurement();
        m.Document.Modified = true;
        const std::string before = StateOf(m);
        if (c.file)
            m_script->answerOpenFile(sample(c.file));
        m_script->cancel(platform::DialogKind::MessageBox, common::LookupMessage(36, {}).box);
        trigger(c.array, c.index);
        ASSERT_EQ(m_script->pending(), 0u);
        EXPECT_EQ(StateOf(m), before);
        EXPECT_NE(child("frmGraphic"), nullptr) << "the graphic went";
        m_window.reset();
    }
}

// Closing the main window asks the same question; Cancel keeps it open.
TEST_F(NoLostData, CancelAtTheClosingQuestionKeepsTheProgramRunning)
{
    app::frmApplication& w = loadEvaluated();
    measurement::Measurement().Document.Modified = true;
    m_script->cancel(platform::DialogKind::MessageBox);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(measurement::Measurement().Document.Modified);
    m_script->answerMessageBox(platform::vbNo);
    EXPECT_TRUE(w.close());
}

// A cancelled or wrong point count leaves the measurement, its results and
// its graphic alone.
TEST_F(NoLostData, CancelledNewChangesNothing)
{
    for (const char* answer : {"", "0", "abc", "32767"}) {
        SCOPED_TRACE(answer);
        loadEvaluated();
        measurement::MeasurementContext& m = measurement::Measurement();
        const std::string before = StateOf(m);
        // A wrong count is refused naming the range and asked again; Cancel then leaves it.
        if (*answer)
            m_script->answerInput(answer)
                .answerMessageBox(platform::vbOK, "32766")
                .cancel(platform::DialogKind::InputBox);
        else
            m_script->cancel(platform::DialogKind::InputBox);
        trigger("mnuFileItem", 0);
        EXPECT_EQ(StateOf(m), before);
        EXPECT_NE(child("frmValues"), nullptr);
        EXPECT_NE(child("frmGraphic"), nullptr);
        m_window.reset();
    }
}

// A refused file, opened or imported over a loaded measurement, changes nothing.
TEST_F(NoLostData, ARefusedFileChangesNothing)
{
    const std::string bad = m_folder.file("bad.ovx");
    std::ofstream(bad, std::ios::binary) << "not a measurement\r\n";
    const std::string badImport = m_folder.file("bad.asc");
    std::ofstream(badImport, std::ios::binary) << "no points here\r\n";
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Open", [&] {
             m_script->answerOpenFile(bad); // the reader's error goes to the error dialog
             trigger("mnuFileItem", 1);
         }},
        {"Import", [&] {
             m_script->answerOpenFile(badImport);
             m_script->answerMessageBox(platform::vbOK); // the importer's message
             m_script->answerMessageBox(platform::vbOK); // "import failed"
             trigger("mnuFileItem", 2);
         }},
        {"Global > Load", [&] {
             m_script->answerOpenFile(bad);
             m_script->answerMessageBox(platform::vbOK);
             trigger("mnuGlobalItem", 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadEvaluated();
        m_modals.start(); // the error dialog of the file reader
        measurement::MeasurementContext& m = measurement::Measurement();
        const std::string before = StateOf(m);
        const std::string nominal = m_window->findChild<QLineEdit*>("txtNomDiam")->text().toStdString();
        c.run();
        EXPECT_EQ(m_script->pending(), 0u);
        EXPECT_EQ(StateOf(m), before);
        EXPECT_EQ(m_window->findChild<QLineEdit*>("txtNomDiam")->text().toStdString(), nominal);
        m_modals.stop();
        m_window.reset();
    }
}

} // namespace

// Closing the window with a graphic text the Windows-1252 measurement file
// cannot hold: "Ja" to the closing question, then "Nein" when the characters
// are named keeps the program running, the measurement modified and the file
// as it was; "Ja" to both saves them as '?' and closes.
TEST_F(NoLostData, ClosingWithCharactersTheFileCannotHoldAsksBeforeSaving)
{
    app::frmApplication& w = load();
    const std::string file = m_folder.file("omega.ovx");
    fs::copy_file(sample("bearing_seat_d40.ovx"), file);
    ASSERT_TRUE(w.Files().OpenFileByName(file));
    measurement::MeasurementContext& m = measurement::Measurement();
    m.GraphicTexts.Texts.push_back({3, 4, "Rz ≤ 4 Ω µ", "Arial", "10", 0});
    m.GraphicTexts.Count = 1;
    m.Document.Modified = true;
    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string before = bytes();
    const std::string closing = common::LookupMessage(36, {}).box;
    // In the program's language, from its language file.
    const std::string question = common::MissingCharactersText(common::GetApplicationText(230), U"≤Ω",
                                                               common::GetApplicationText(232));
    ASSERT_NE(common::GetApplicationText(230).find("(Windows-1252)"), std::string::npos);

    m_script->answerMessageBox(platform::vbYes, closing).answerMessageBox(platform::vbNo, question);
    EXPECT_FALSE(w.close());
    ASSERT_EQ(m_script->pending(), 0u);
    EXPECT_EQ(m_script->asked().back().text, question);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(m.Document.Modified);
    EXPECT_EQ(bytes(), before);

    m_script->answerMessageBox(platform::vbYes, closing).answerMessageBox(platform::vbYes, question);
    EXPECT_TRUE(w.close());
    EXPECT_NE(bytes().find("\"Rz ? 4 ? \xB5\""), std::string::npos);
}
