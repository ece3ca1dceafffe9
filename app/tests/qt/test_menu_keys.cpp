// The menus from the keyboard while a number field or the cell editor holds
// no number: Alt, and Alt with a menu's letter, open the menus without a
// word; the command chosen checks the entry, as it does when the menu was
// opened with the mouse. The keys go in through the window system interface
// as the X11 plugin hands them over: a modifier key's own press carries the
// modifiers held before it, its release carries itself.
#include "app/tests/qt/main_window_fixture.h"
#include "common/modMessage.h"
#include "common/number_text.h"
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

} // namespace
