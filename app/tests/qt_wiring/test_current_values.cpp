// What the main window shows, prints and saves is what the table and the
// fields hold: a change of the points drops the results of the earlier ones,
// a nominal value or tolerance typed into its field is the one saved and
// printed, and either decimal mark is read as the user meant it. Driven
// through the real main window, its value window, graphic window and the
// preview control.
#include "app/tests/qt_wiring/reporting_window_fixture.h"
#include "common/modMessage.h"
#include "common/modTextLookup.h"
#include "measurement/modEvaluation.h"
#include "measurement/qt/frmValues.h"
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"
#include "platform/testing/emf_texts.h"
#include "platform/qt/grid_widget.h"
#include "platform/testing/modal_windows.h"
#include "preview_control/lumo_state.h"
#include "report/graphic_settings.h"
#include "report/qt/frmGraphic.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace emf = platform::emf;

std::string sample(const char* name) { return platform::programFolder() + "/samples/" + name; }

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> out;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Anything but white on the picture.
bool drawnOn(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

bool holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The evaluation's labels as a quiet main window would show them.
struct LabelView : measurement::ResultView {
    std::map<std::string, std::string> texts;
    void SetText(const std::string& control, const std::string& text) override { texts[control] = text; }
    std::string ApplicationText(int) override { return {}; }
    void ShowMessage(int id) override { ADD_FAILURE() << "message " << id; }
    void ShowFailure(const std::string& d) override { ADD_FAILURE() << d; }
    void ReportError(const std::string&, const std::string&, const std::string& d) override { ADD_FAILURE() << d; }
    void SetBusy(bool) override {}
    void ShowGraphic() override {}
    void DisableCircleControls() override {}
};

const char* const kResultLabels[] = {"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblRound", "lblEnvelopingDiam",
                                     "lblFittingInDiam"};

class CurrentValues : public ReportingWindowTest {
protected:
    measurement::MeasurementContext& m() { return measurement::Measurement(); }
    platform::GridWidget& grid() { return *m_window->Values()->vsfInputTable; }
    QLineEdit& editor() { return *m_window->Values()->txtBox; }
    void trigger(const char* array, int index) { m_window->MenuItem(array, index)->trigger(); }

    // A copy of the bearing sample (saving it changes no shipped file), opened
    // and evaluated: the graphic window is the active one. `separator` stands
    // for the locale's decimal separator, settled at start-up for the run.
    app::frmApplication& openEvaluated(const char* separator = ".")
    {
        app::frmApplication& w = load();
        AppContext().DecimalSeparator = separator;
        m_file = m_folder.file("bearing.ovx");
        fs::copy_file(sample("bearing_seat_d40.ovx"), m_file, fs::copy_options::overwrite_existing);
        EXPECT_TRUE(w.Files().OpenFileByName(m_file));
        w.mnuViewItem_Click(10);
        EXPECT_EQ(w.ActiveChildForm(), "frmGraphic");
        return w;
    }

    std::map<std::string, std::string> shownResults()
    {
        std::map<std::string, std::string> shown;
        for (const char* name : kResultLabels)
            shown[name] = m_window->Label(name)->text().toStdString();
        return shown;
    }

    // The results the labels show for the measurement as it is now, with one cell changed.
    std::map<std::string, std::string> resultsWith(int row, int col, const std::string& text)
    {
        measurement::MeasurementContext copy = m();
        copy.PointTable.SetTextMatrix(row, col, text);
        LabelView view;
        measurement::CalculateResults(copy, view);
        std::map<std::string, std::string> expected;
        for (const char* name : kResultLabels)
            expected[name] = view.texts[name];
        return expected;
    }

    // Types `text` into point cell (row, col) of the value window and presses Enter.
    void typeIntoCell(int row, int col, const std::string& text)
    {
        m_window->mnuViewItem_Click(0);
        grid().setFocus();
        grid().Select(row, col, row, col);
        QTest::keyClick(&grid(), text[0]);
        ASSERT_TRUE(editor().isVisible());
        QTest::keyClicks(&editor(), QString::fromStdString(text.substr(1)));
        QTest::keyClick(&editor(), Qt::Key_Return);
    }

    // A click into the graphic window's picture, as the user comes back to it.
    void clickIntoGraphic()
    {
        report::frmGraphic* graphic = m_window->Graphic();
        ASSERT_NE(graphic, nullptr);
        QTest::mouseClick(graphic->picGraphic, Qt::LeftButton, {}, graphic->picGraphic->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(m_window->ActiveChildForm(), "frmGraphic");
        QApplication::processEvents();
    }

    // File > Preview: the texts of every page shown.
    std::vector<std::string> previewTexts()
    {
        std::vector<std::string> texts;
        bool shown = false;
        kelva_test::onNextModal("frmPreview", [&](QWidget&) {
            shown = true;
            for (const std::string& page : lumo::libraryState().PageFiles)
                if (!page.empty())
                    for (const std::string& t : kelva_test::EmfFileTexts(page))
                        texts.push_back(t);
        });
        trigger("mnuFileItem", 8);
        EXPECT_TRUE(shown) << "no preview";
        return texts;
    }

    // Types into a number field of the graphic window's controls.
    void typeIntoField(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    std::string m_file;
};

} // namespace

// The edited cell's value is on screen, on paper and on disk; nothing of the
// earlier point set is shown or printed once the cell is changed.
TEST_F(CurrentValues, ACellEditIsEvaluatedBeforeTheResultsAreShownOrPrinted)
{
    app::frmApplication& w = openEvaluated();
    const std::map<std::string, std::string> before = shownResults();
    const std::map<std::string, std::string> after = resultsWith(1, 1, "30");
    ASSERT_NE(before.at("lblActDiam"), after.at("lblActDiam"));

    typeIntoCell(1, 1, "30");
    ASSERT_EQ(m().PointTable.TextMatrix(1, 1), "30");
    for (const char* name : kResultLabels)
        EXPECT_EQ(shownResults().at(name), "-----") << name << ": a result of the earlier points stays on show";
    EXPECT_FALSE(drawnOn(w.Graphic()->Image())) << "the graphic of the earlier points stays on show";

    clickIntoGraphic();
    EXPECT_EQ(shownResults(), after) << "the graphic window evaluates the edited points when it is back";
    EXPECT_TRUE(drawnOn(w.Graphic()->Image())) << "the graphic of the edited points is drawn";

    const std::vector<std::string> report = previewTexts();
    EXPECT_TRUE(holds(report, after.at("lblActDiam"))) << "the report prints the edited points' diameter";
    EXPECT_TRUE(holds(report, after.at("lblEnvelopingDiam")));
    EXPECT_FALSE(holds(report, before.at("lblActDiam"))) << "the report prints the earlier diameter";
    EXPECT_FALSE(holds(report, before.at("lblEnvelopingDiam")));

    trigger("mnuFileItem", 4); // Save: the opened file, no dialog
    const std::vector<std::string> saved = lines(readFile(m_file));
    ASSERT_GT(saved.size(), 3u);
    EXPECT_EQ(saved[3], "30|-0.0022|12.5000|0|0|1");
    EXPECT_FALSE(m().Document.Modified);
}

// Every way the point set changes drops the results at once: the labels show
// "-----" and the value report prints none of the earlier numbers.
TEST_F(CurrentValues, EveryChangeOfThePointSetDropsTheEarlierResults)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        bool printable = true; // the value report refuses an empty cell with its own message
    };
    const Case cases[] = {
        {"cell typed", [this] { typeIntoCell(2, 2, "5"); }},
        {"cell deleted", [this] {
             m_window->mnuViewItem_Click(0);
             grid().Select(2, 1, 2, 1);
             trigger("mnuEditItem", 3);
         }, false},
        {"cell pasted", [this] {
             m_window->mnuViewItem_Click(0);
             QApplication::clipboard()->setText("19.5");
             grid().Select(3, 1, 3, 1);
             trigger("mnuEditItem", 2);
         }},
        {"row deleted", [this] {
             m_window->mnuViewItem_Click(0);
             grid().Select(4, 1, 4, 1);
             trigger("mnuRowItem", 3);
         }},
        {"plane changed", [this] {
             m_window->mnuViewItem_Click(0);
             m_window->mnuPlaneItem_Click(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEvaluated();
        const std::map<std::string, std::string> before = shownResults();
        c.change();
        ASSERT_EQ(m_script->pending(), 0u);
        for (const char* name : kResultLabels)
            EXPECT_EQ(shownResults().at(name), "-----") << name;
        EXPECT_FALSE(measurement::IsComputed(m().Results.ActDiam));
        if (!c.printable) {
            m_window.reset();
            continue;
        }

        m_window->mnuViewItem_Click(0);
        ASSERT_EQ(m_window->ActiveChildForm(), "frmValues");
        const std::vector<std::string> report = previewTexts();
        EXPECT_FALSE(report.empty());
        for (const char* name : {"lblActDiam", "lblEnvelopingDiam", "lblFittingInDiam"})
            EXPECT_FALSE(holds(report, before.at(name))) << name << " " << before.at(name) << " printed";
        m_window.reset();
    }
}

// Enter commits a nominal value or tolerance: Save writes it, the report
// prints it, and a committed change is a change the program asks about.
TEST_F(CurrentValues, EnterCommitsAFieldThatSaveWritesAndTheReportPrints)
{
    app::frmApplication& w = openEvaluated(",");
    typeIntoField(w.txtOT, "0,04");
    QTest::keyClick(w.txtOT, Qt::Key_Return);
    EXPECT_EQ(m().Settings.UpperTol, 0.04f);
    EXPECT_TRUE(w.txtOT->hasFocus()) << "Enter keeps the field";
    typeIntoField(w.txtNomDiam, "41");
    QTest::keyClick(w.txtNomDiam, Qt::Key_Return);
    EXPECT_EQ(m().Settings.NomDiam, 41.0f);

    trigger("mnuFileItem", 4); // Save, the focus still in the field
    const std::vector<std::string> saved = lines(readFile(m_file));
    // Magnification, scale, nominal, upper and lower tolerance follow the header data.
    const auto magnification = std::find(saved.begin(), saved.end(), " 200 ");
    ASSERT_NE(magnification, saved.end());
    ASSERT_LT(magnification + 4, saved.end());
    EXPECT_EQ(*(magnification + 2), " 41 ");
    EXPECT_EQ(*(magnification + 3), " 0,04 ") << "numbers are written with the locale's mark";

    const std::vector<std::string> report = previewTexts();
    EXPECT_TRUE(holds(report, "41,000")) << "the nominal diameter the field shows";
    EXPECT_FALSE(holds(report, "40,000"));
}

// Save, Preview and Exit first commit what the fields show, also when the
// text arrived without key presses (an input method's text) and without Enter.
TEST_F(CurrentValues, CommandsCommitWhatTheFieldsShowFirst)
{
    // The text as an input method hands it over: no key press reaches the field.
    const auto composeInto = [](QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    };
    {
        app::frmApplication& w = openEvaluated(".");
        composeInto(w.txtNomDiam, "40.5");
        ASSERT_EQ(w.txtNomDiam->text(), "40.5");
        trigger("mnuFileItem", 4);
        EXPECT_EQ(m().Settings.NomDiam, 40.5f);
        EXPECT_NE(readFile(m_file).find("\r\n 40.5 \r\n"), std::string::npos) << "Save wrote another nominal";
        EXPECT_FALSE(m().Document.Modified);

        composeInto(w.txtUT, "-0.02");
        const std::vector<std::string> report = previewTexts();
        EXPECT_EQ(m().Settings.LowerTol, -0.02f);
        EXPECT_TRUE(holds(report, "-0.02")) << "the lower tolerance the field shows";
        EXPECT_TRUE(m().Document.Modified) << "a committed change is a change";
        m_window.reset();
    }
    {
        // Exit after a save: the field's new text is a change the program asks about.
        app::frmApplication& w = openEvaluated();
        trigger("mnuFileItem", 4);
        ASSERT_FALSE(m().Document.Modified);
        composeInto(w.txtNomDiam, "42");
        m_script->answerMessageBox(platform::vbCancel, common::LookupMessage(36, {}).box);
        w.mnuFileItemExit_Click();
        EXPECT_EQ(m_script->pending(), 0u) << "Exit did not ask about the typed nominal diameter";
        EXPECT_EQ(m().Settings.NomDiam, 42.0f);
        EXPECT_TRUE(w.isVisible()) << "Cancel keeps the program";
    }
    {
        // A field that holds no number stops Save with the field's message; nothing is written.
        app::frmApplication& w = openEvaluated();
        const std::string bytes = readFile(m_file);
        composeInto(w.txtOT, "0.0.4");
        m_script->answerMessageBox(platform::vbOK, common::GetCommonText(60));
        trigger("mnuFileItem", 4);
        EXPECT_EQ(m_script->pending(), 0u);
        EXPECT_EQ(readFile(m_file), bytes);
        EXPECT_TRUE(w.txtOT->hasFocus());
    }
}

// Under a "," and a "." locale, "." and "," are both the decimal mark of a
// nominal value and of a point cell; two marks are refused with the message
// "keine gültige Zahl".
TEST_F(CurrentValues, EitherDecimalMarkInTheFieldsUnderEitherLocale)
{
    struct Case { const char* separator; const char* typed; std::optional<float> stored; const char* saved; };
    const Case cases[] = {
        {",", "40.02", 40.02f, " 40,02 "},
        {",", "40,02", 40.02f, " 40,02 "},
        {".", "40,02", 40.02f, " 40.02 "},
        {".", "40.02", 40.02f, " 40.02 "},
        {",", "40.0,2", std::nullopt, nullptr},
        {".", "4,0.02", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " under " + c.separator);
        app::frmApplication& w = openEvaluated(c.separator);
        const float before = m().Settings.NomDiam;
        if (!c.stored)
            m_script->answerMessageBox(platform::vbOK, common::GetCommonText(60));
        typeIntoField(w.txtNomDiam, c.typed);
        EXPECT_EQ(w.txtNomDiam->text().toStdString(), c.typed) << "no mark is swallowed";
        QTest::keyClick(w.txtNomDiam, Qt::Key_Return);
        EXPECT_EQ(m_script->pending(), 0u);
        EXPECT_EQ(m().Settings.NomDiam, c.stored.value_or(before));
        // The same entry as X of point 1: the table holds it in the locale's notation.
        const std::string cell = std::string("40") + c.separator + "02";
        if (!c.stored) {
            w.txtNomDiam->setText("40"); // corrected: leaving the field asks no more
            m_script->answerMessageBox(platform::vbOK, common::GetCommonText(60));
        }
        typeIntoCell(1, 1, c.typed);
        EXPECT_EQ(m_script->pending(), 0u);
        if (!c.stored) {
            EXPECT_TRUE(editor().isVisible()) << "the wrong entry stays for correction";
            QTest::keyClick(&editor(), Qt::Key_Escape);
            EXPECT_EQ(m().PointTable.TextMatrix(1, 1), std::string("20") + c.separator + "0113");
        } else {
            EXPECT_EQ(m().PointTable.TextMatrix(1, 1), cell);
            trigger("mnuFileItem", 4);
            const std::string bytes = readFile(m_file);
            EXPECT_NE(bytes.find(std::string("\r\n") + c.saved + "\r\n"), std::string::npos) << "nominal";
            EXPECT_EQ(lines(bytes).at(3).rfind(cell + "|", 0), 0u) << lines(bytes).at(3);
        }
        m_window.reset();
    }
}
