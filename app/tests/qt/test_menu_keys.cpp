// The menus from the keyboard while a number field or the cell editor holds
// no number: Alt, and Alt with a menu's letter, open the menus without a
// word; the command chosen checks the entry, as it does when the menu was
// opened with the mouse. The keys go in through the window system interface
// as the X11 plugin hands them over: a modifier key's own press carries the
// modifiers held before it, its release carries itself.
#include "app/tests/qt/main_window_fixture.h"
#include "common/modMessage.h"
#include "common/number_text.h"
#include "measurement/modOvalixFile.h"
#include "measurement/qt/frmValues.h"
#include "platform/qt/grid_widget.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

namespace {

void send(QWindow* window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers held, const QString& text = {})
{
    qt_handleKeyEvent(window, type, key, held, text);
}

void tap(QWindow* window, Qt::Key key, const QString& text = {})
{
    send(window, QEvent::KeyPress, key, Qt::NoModifier, text);
    send(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

// Alt pressed and released alone.
void alt(QWindow* window)
{
    send(window, QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    send(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
}

// Alt held while `key` is pressed: X11 sends the key's plain character.
void altWith(QWindow* window, Qt::Key key, const QString& text)
{
    send(window, QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    send(window, QEvent::KeyPress, key, Qt::AltModifier, text);
    send(window, QEvent::KeyRelease, key, Qt::AltModifier, text);
    send(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
}

const char* const kInvalid = "Der eingegebene Wert ist keine g\xC3\xBCltige Zahl.";

// Where the entry that is no number stands.
enum class Where { NominalEmptied, ToleranceTwoMarks, CellTwoMarks };
// How the keyboard reaches File > Beenden.
enum class Route { AltArrowsEnter, AltDMnemonic };

class MenuKeys : public MainWindowTest {
protected:
    // A copy of the sample opened and evaluated: the number fields are on.
    app::frmApplication& loadEvaluated()
    {
        std::filesystem::copy_file(sampleFile(), m_file);
        app::frmApplication& w = load({m_file, "/open"});
        w.MenuItem("mnuViewItem", 10)->trigger();
        EXPECT_TRUE(w.txtNomDiam->isEnabled());
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    QWindow* window() const { return m_window->windowHandle(); }
    std::string fileText() const
    {
        std::ifstream in(m_file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string twoMarks()
    {
        const std::string mark = AppContext().DecimalSeparator;
        return "20" + mark + "0113" + mark + "5";
    }

    // Types the entry that is no number; the focus stays where it was typed.
    void typeInvalid(Where where)
    {
        app::frmApplication& w = *m_window;
        if (where == Where::CellTwoMarks) {
            w.MenuItem("mnuViewItem", 0)->trigger();
            platform::GridWidget& table = *w.Values()->vsfInputTable;
            table.Select(2, 1, 2, 1);
            table.setFocus(Qt::OtherFocusReason);
            m_cell = table.TextMatrix(2, 1);
            tap(window(), Qt::Key_Return, QStringLiteral("\r"));
            ASSERT_TRUE(w.Values()->txtBox->isVisible());
            QLineEdit* editor = w.Values()->txtBox;
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromStdString(twoMarks()));
            ASSERT_EQ(editor->text().toStdString(), twoMarks());
            return;
        }
        QLineEdit* field = where == Where::NominalEmptied ? w.txtNomDiam : w.txtOT;
        m_shown = field->text();
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field, QStringLiteral("4")); // a typed key: the measurement counts as changed
        field->selectAll();
        if (where == Where::NominalEmptied) {
            tap(window(), Qt::Key_Delete, QStringLiteral("\x7f"));
            ASSERT_EQ(field->text(), QString());
        } else {
            QTest::keyClicks(field, QString::fromStdString(twoMarks()));
            ASSERT_EQ(field->text().toStdString(), twoMarks());
        }
    }
    QWidget* entry(Where where) const
    {
        return where == Where::CellTwoMarks ? static_cast<QWidget*>(m_window->Values()->txtBox)
               : where == Where::NominalEmptied ? m_window->txtNomDiam
                                                : m_window->txtOT;
    }
    std::string question() const { return common::LookupMessage(36, {}).box; }
    QChar mnemonic(const char* array, int index = -1) const
    {
        const QString caption = m_window->MenuItem(array, index)->text();
        return caption.at(caption.indexOf('&') + 1).toLower();
    }
    void tapLetter(QChar letter)
    {
        tap(window(), static_cast<Qt::Key>(Qt::Key_A + (letter.unicode() - 'a')), QString(letter));
    }

    std::string m_file = m_folder.file("measurement.ovx");
    QString m_shown;    // what a field showed before the entry
    std::string m_cell; // what the edited cell held
};

class BeendenFromTheKeyboard : public MenuKeys, public ::testing::WithParamInterface<std::tuple<Where, Route>> {};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Where, Route>>& info)
{
    const auto [where, route] = info.param;
    const char* at = where == Where::NominalEmptied      ? "NominalEmptied"
                     : where == Where::ToleranceTwoMarks ? "ToleranceTwoMarks"
                                                         : "CellTwoMarks";
    return std::string(at) + (route == Route::AltArrowsEnter ? "_AltArrowsEnter" : "_AltDMnemonic");
}

// The menu opens without the message; Beenden checks: the message, the entry
// back to its last valid value, the question, and the end.
TEST_P(BeendenFromTheKeyboard, OpensTheMenuAndClosingChecks)
{
    const auto [where, route] = GetParam();
    app::frmApplication& w = loadEvaluated();
    const float nominal = measurement::Measurement().Settings.NomDiam;
    const float upper = measurement::Measurement().Settings.UpperTol;
    typeInvalid(where);
    ASSERT_TRUE(entry(where)->hasFocus());
    const std::size_t asked = m_script->asked().size();

    if (route == Route::AltArrowsEnter) {
        alt(window());
        EXPECT_EQ(QApplication::focusWidget(), w.menuBar()) << "Alt: the menu bar takes the keys";
        EXPECT_EQ(m_script->asked().size(), asked) << "no message at Alt";
        tap(window(), Qt::Key_Down); // opens Datei
        ASSERT_EQ(QApplication::activePopupWidget(), w.Menu("mnuFile"));
        tap(window(), Qt::Key_Up); // from the first item round to the last: Beenden
        ASSERT_EQ(w.Menu("mnuFile")->activeAction(), w.MenuItem("mnuFileItemExit"));
    } else {
        altWith(window(), Qt::Key_D, QStringLiteral("d"));
        ASSERT_EQ(QApplication::activePopupWidget(), w.Menu("mnuFile")) << "Alt+D opens Datei";
    }
    EXPECT_EQ(m_script->asked().size(), asked) << "the menu opened without a message";

    m_script->answerMessageBox(platform::vbOK, kInvalid).answerMessageBox(platform::vbNo, question());
    if (route == Route::AltArrowsEnter)
        tap(window(), Qt::Key_Return, QStringLiteral("\r"));
    else
        tapLetter(mnemonic("mnuFileItemExit"));
    EXPECT_EQ(m_script->pending(), 0u) << "the message, then the question";
    EXPECT_FALSE(w.isVisible()) << "the program ended";

    const measurement::MeasurementContext& m = measurement::Measurement();
    EXPECT_EQ(m.Settings.NomDiam, nominal);
    EXPECT_EQ(m.Settings.UpperTol, upper);
    if (where == Where::CellTwoMarks) {
        EXPECT_EQ(w.Values()->txtBox->text().toStdString(), m_cell) << "the editor shows the cell's value again";
        EXPECT_EQ(m.PointTable.TextMatrix(2, 1), m_cell);
    } else {
        EXPECT_EQ(static_cast<QLineEdit*>(entry(where))->text(), m_shown) << "the field shows its value again";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, BeendenFromTheKeyboard,
                         ::testing::Combine(::testing::Values(Where::NominalEmptied, Where::ToleranceTwoMarks,
                                                              Where::CellTwoMarks),
                                            ::testing::Values(Route::AltArrowsEnter, Route::AltDMnemonic)),
                         CaseName);

const Where kEveryEntry[] = {Where::NominalEmptied, Where::ToleranceTwoMarks, Where::CellTwoMarks};

// Alt and Escape give the keys back to the entry unchecked; Speichern from
// the keyboard then checks it and saves nothing.
TEST_F(MenuKeys, SaveFromTheKeyboardChecksTheEntryAndStops)
{
    for (const Where where : kEveryEntry) {
        SCOPED_TRACE(static_cast<int>(where));
        app::frmApplication& w = loadEvaluated();
        const std::string before = fileText();
        typeInvalid(where);
        const QString typed = static_cast<QLineEdit*>(entry(where))->text();
        const std::size_t asked = m_script->asked().size();

        alt(window());
        tap(window(), Qt::Key_Escape, QStringLiteral("\x1b"));
        EXPECT_TRUE(entry(where)->hasFocus()) << "Escape: the keys are the entry's again";
        EXPECT_EQ(m_script->asked().size(), asked);

        altWith(window(), Qt::Key_D, QStringLiteral("d"));
        ASSERT_EQ(QApplication::activePopupWidget(), w.Menu("mnuFile"));
        m_script->answerMessageBox(platform::vbOK, kInvalid);
        tapLetter(mnemonic("mnuFileItem", 4));
        EXPECT_EQ(m_script->pending(), 0u);
        EXPECT_EQ(fileText(), before) << "nothing saved";
        EXPECT_TRUE(entry(where)->hasFocus()) << "the focus is back in the entry";
        EXPECT_EQ(static_cast<QLineEdit*>(entry(where))->text(), typed) << "the entry stays to be mended";
        if (where == Where::CellTwoMarks)
            tap(window(), Qt::Key_Escape, QStringLiteral("\x1b")); // given up: the window goes without a check
        m_window.reset();
        std::filesystem::remove(m_file);
    }
}

// The menu bar that took the keys hands the focus to another control: that
// is leaving the entry, which is checked then.
TEST_F(MenuKeys, AClickElsewhereAfterAltChecksTheEntry)
{
    for (const Where where : kEveryEntry) {
        SCOPED_TRACE(static_cast<int>(where));
        app::frmApplication& w = loadEvaluated();
        const float nominal = measurement::Measurement().Settings.NomDiam;
        typeInvalid(where);
        alt(window());
        ASSERT_EQ(QApplication::focusWidget(), w.menuBar());

        m_script->answerMessageBox(platform::vbOK, kInvalid);
        if (where == Where::CellTwoMarks) {
            platform::GridWidget& table = *w.Values()->vsfInputTable;
            const QModelIndex other = table.model()->index(4, 2);
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(other).center());
            EXPECT_EQ(measurement::Measurement().PointTable.TextMatrix(2, 1), m_cell) << "no entry reached the table";
        } else {
            QTest::mouseClick(w.txtUT, Qt::LeftButton);
            EXPECT_TRUE(entry(where)->hasFocus()) << "the focus is back in the field";
            EXPECT_EQ(measurement::Measurement().Settings.NomDiam, nominal);
        }
        EXPECT_EQ(m_script->pending(), 0u) << "the message";
        m_window.reset();
        std::filesystem::remove(m_file);
    }
}

// How the focus leaves an entry that holds no number.
enum class Away { Click, AltThenClick, AltAndLetters };

std::string AwayName(const ::testing::TestParamInfo<Away>& info)
{
    return info.param == Away::Click ? "Click" : info.param == Away::AltThenClick ? "AltThenClick" : "AltAndLetters";
}

class CorrectedWhereTyped : public MenuKeys, public ::testing::WithParamInterface<Away> {
protected:
    platform::GridWidget& table() const { return *m_window->Values()->vsfInputTable; }
    // A click on a cell of the value window (grid row and column).
    void clickCell(int row, int col)
    {
        const QModelIndex cell = table().model()->index(row, col);
        QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, table().visualRect(cell).center());
    }
    // The focus goes from the entry to cell (row, col), or to the value
    // window by View > Values from the keyboard.
    void leaveFor(Away away, int row, int col)
    {
        if (away == Away::AltAndLetters) {
            const QChar view = mnemonic("mnuView");
            altWith(window(), static_cast<Qt::Key>(Qt::Key_A + (view.unicode() - 'a')), QString(view));
            ASSERT_EQ(QApplication::activePopupWidget(), m_window->Menu("mnuView"));
            tapLetter(mnemonic("mnuViewItem", 0));
            // The offscreen platform leaves the closed menu the active window
            // when its command moved the focus; X11 never activates a menu.
            if (QApplication::activeWindow() != m_window.get())
                QApplication::setActiveWindow(m_window.get());
            return;
        }
        if (away == Away::AltThenClick) {
            alt(window());
            ASSERT_EQ(QApplication::focusWidget(), m_window->menuBar());
        }
        clickCell(row, col);
    }
    // What the keyboard types goes where the focus is, as the window system hands it over.
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            tap(window(), static_cast<Qt::Key>(Qt::Key_0 + (*c - '0')), QString(QChar(*c)));
    }
};

// An emptied nominal field left for cell Y of point 3: after the message the
// graphic window is the active one again, the field is enabled and has the
// keys, and what is typed then becomes the nominal diameter, never a point's
// coordinate.
TEST_P(CorrectedWhereTyped, TheNominalFieldKeepsTheKeys)
{
    app::frmApplication& w = loadEvaluated();
    ASSERT_EQ(w.ActiveChildForm(), "frmGraphic");
    ASSERT_NE(w.Values(), nullptr);
    const std::string y3 = table().TextMatrix(3, 2);
    typeInvalid(Where::NominalEmptied);

    m_script->answerMessageBox(platform::vbOK, kInvalid);
    leaveFor(GetParam(), 3, 2);
    QApplication::processEvents();
    EXPECT_EQ(m_script->pending(), 0u) << "the message";
    EXPECT_EQ(w.ActiveChildForm(), "frmGraphic") << "the value window did not take over";
    EXPECT_TRUE(w.txtNomDiam->isEnabled());
    EXPECT_EQ(w.focusWidget(), w.txtNomDiam) << "the keys are the field's";
    EXPECT_FALSE(w.Values()->txtBox->isVisible()) << "no cell is edited";

    type("41");
    tap(window(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(m_script->pending(), 0u) << "no further message";
    const measurement::MeasurementContext& m = measurement::Measurement();
    EXPECT_EQ(m.Settings.NomDiam, 41.0f);
    EXPECT_EQ(m.PointTable.TextMatrix(3, 2), y3) << "point 3 keeps its Y";

    // The program ends asking; "Ja" saves the nominal diameter and the points as they were.
    m_script->answerMessageBox(platform::vbYes, question());
    w.MenuItem("mnuFileItemExit")->trigger();
    EXPECT_FALSE(w.isVisible());
    measurement::MeasurementContext saved;
    std::string error;
    ASSERT_TRUE(measurement::ReadOvalixBytes(fileText(), saved, error)) << error;
    EXPECT_EQ(saved.Settings.NomDiam, 41.0f);
    EXPECT_EQ(saved.PointTable.TextMatrix(3, 2), y3);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, CorrectedWhereTyped,
                         ::testing::Values(Away::Click, Away::AltThenClick, Away::AltAndLetters), AwayName);

class CellCorrectedWhereTyped : public CorrectedWhereTyped {};

// A cell entry with two marks left by a click into another cell: after the
// message the editor is open on the cell being corrected and takes the keys
// (7, Enter, Down, Escape); the cell clicked is not entered.
TEST_P(CellCorrectedWhereTyped, TheKeysGoToTheCellBeingCorrected)
{
    app::frmApplication& w = loadEvaluated();
    typeInvalid(Where::CellTwoMarks);
    const std::string row3 = table().TextMatrix(3, 1);
    QLineEdit* editor = w.Values()->txtBox;

    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "7 and Enter");
        if (escape) {
            table().Select(2, 1, 2, 1);
            table().setFocus(Qt::OtherFocusReason);
            tap(window(), Qt::Key_Return, QStringLiteral("\r"));
            editor->selectAll();
            QTest::keyClicks(editor, QString::fromStdString(twoMarks()));
        }
        m_script->answerMessageBox(platform::vbOK, kInvalid);
        leaveFor(GetParam(), 4, 2);
        QApplication::processEvents();
        EXPECT_EQ(m_script->pending(), 0u) << "the message";
        ASSERT_TRUE(editor->isVisible()) << "the editor is open for the correction";
        EXPECT_TRUE(editor->hasFocus()) << "and has the keys";
        EXPECT_EQ(table().Row(), 2);
        EXPECT_EQ(table().Col(), 1);
        const std::string before = table().TextMatrix(2, 1);

        if (escape) {
            tap(window(), Qt::Key_Escape, QStringLiteral("\x1b"));
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(table().TextMatrix(2, 1), before);
        } else {
            EXPECT_EQ(editor->text().toStdString(), before) << "reopened on the cell's value";
            type("7");
            EXPECT_EQ(editor->text().toStdString(), before + "7");
            tap(window(), Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(table().TextMatrix(2, 1), measurement::frmValues::CellText(before + "7"));
        }
        EXPECT_EQ(m_script->pending(), 0u) << "no further message";
        EXPECT_TRUE(table().hasFocus());
        tap(window(), Qt::Key_Down);
        EXPECT_EQ(table().Row(), 3) << "Down moves on from the cell corrected";
        EXPECT_EQ(table().TextMatrix(3, 1), row3);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, CellCorrectedWhereTyped, ::testing::Values(Away::Click, Away::AltThenClick),
                         AwayName);

} // namespace
