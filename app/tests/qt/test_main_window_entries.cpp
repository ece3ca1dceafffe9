// Typing into the main window's number fields and the point table's cell
// editor with the keys as X11 delivers them, closing the program with a
// field that holds no number, and the cell an evaluation stops at.
#include "app/tests/qt/main_window_fixture.h"
#include "common/number_text.h"
#include "common/qt/frmErrMsg.h"
#include "measurement/qt/frmValues.h"
#include "platform/qt/grid_widget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

namespace {

// A key pressed and released as X11 delivers it: the key code with the
// character the key produces ("\x7f" for Delete, "\b" for Backspace).
void press(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &up);
}

const QString kDelete = QStringLiteral("\x7f");
const QString kBackspace = QStringLiteral("\b");

// One edit of the text "12,5": the caret (or the selection from `from` to
// `to`) is placed, then the key is pressed.
struct KeyCase {
    const char* name;
    int from;
    int to; // == from: no selection, the caret at `from`
    Qt::Key key;
    QString text;
    QString expected;
};

const KeyCase kEditingKeys[] = {
    {"Home, Delete", -1, -1, Qt::Key_Delete, kDelete, QStringLiteral("2,5")},
    {"Delete in the middle", 2, 2, Qt::Key_Delete, kDelete, QStringLiteral("125")},
    {"Delete at the end", 4, 4, Qt::Key_Delete, kDelete, QStringLiteral("12,5")},
    {"Delete a selection", 1, 3, Qt::Key_Delete, kDelete, QStringLiteral("15")},
    {"Backspace at the end", 4, 4, Qt::Key_Backspace, kBackspace, QStringLiteral("12,")},
    {"Backspace at the start", 0, 0, Qt::Key_Backspace, kBackspace, QStringLiteral("12,5")},
    {"Backspace a selection", 0, 2, Qt::Key_Backspace, kBackspace, QStringLiteral(",5")},
};

// Puts "12,5" into the line edit as if the user had typed it and applies the case.
QString edited(QLineEdit* field, const KeyCase& c)
{
    field->setText(QStringLiteral("12,5"));
    field->setModified(true);
    if (c.from < 0) {
        field->setCursorPosition(4);
        press(field, Qt::Key_Home, {});
    } else if (c.from == c.to) {
        field->setCursorPosition(c.from);
    } else {
        field->setSelection(c.from, c.to - c.from);
    }
    press(field, c.key, c.text);
    return field->text();
}

class MainWindowEntries : public MainWindowTest {
protected:
    // A copy of the sample opened and evaluated: the graphic controls are on.
    app::frmApplication& loadEvaluated()
    {
        std::filesystem::copy_file(sampleFile(), m_file);
        app::frmApplication& w = load({m_file, "/open"});
        w.mnuViewItem_Click(10);
        EXPECT_TRUE(w.txtNomDiam->isEnabled());
        QApplication::setActiveWindow(&w);
        return w;
    }
    std::string fileText() const
    {
        std::ifstream in(m_file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_file = m_folder.file("measurement.ovx");
};

} // namespace

// Delete and Backspace edit each number field as in any text field; the
// field's filter still refuses letters. The magnification box has no filter.
TEST_F(MainWindowEntries, DeleteAndBackspaceEditEveryNumberField)
{
    app::frmApplication& w = loadEvaluated();
    for (QLineEdit* field : {w.txtNomDiam, w.txtOT, w.txtUT, w.txtMagnification}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus(Qt::OtherFocusReason);
        for (const KeyCase& c : kEditingKeys)
            EXPECT_EQ(edited(field, c), c.expected) << c.name;
        field->setText(QStringLiteral("12,5"));
        if (field == w.txtMagnification)
            continue;
        field->setCursorPosition(4);
        press(field, Qt::Key_A, QStringLiteral("a"));
        EXPECT_EQ(field->text(), QStringLiteral("12,5")) << "a letter is refused";
    }
}

// Tab, sent with its character as X11 does, leaves each number field.
TEST_F(MainWindowEntries, TabWithItsCharacterLeavesEveryNumberField)
{
    app::frmApplication& w = loadEvaluated();
    for (QLineEdit* field : {w.txtNomDiam, w.txtOT, w.txtUT}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(field->hasFocus());
        const QString before = field->text();
        press(field, Qt::Key_Tab, QStringLiteral("\t"));
        EXPECT_FALSE(field->hasFocus()) << "the focus moved on";
        EXPECT_EQ(field->text(), before);
    }
}

TEST_F(MainWindowEntries, DeleteAndBackspaceEditTheCellEditor)
{
    app::frmApplication& w = loadEvaluated();
    w.mnuViewItem_Click(0);
    measurement::frmValues* values = w.Values();
    ASSERT_NE(values, nullptr);
    platform::GridWidget& table = *values->vsfInputTable;
    table.Select(2, 1, 2, 1);
    table.setFocus(Qt::OtherFocusReason);
    press(&table, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(values->txtBox->isVisible());
    for (const KeyCase& c : kEditingKeys)
        EXPECT_EQ(edited(values->txtBox, c), c.expected) << c.name;
    values->txtBox->setText(QStringLiteral("12,5"));
    values->txtBox->setCursorPosition(4);
    press(values->txtBox, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(values->txtBox->text(), QStringLiteral("12,5")) << "a letter is refused";
    press(values->txtBox, Qt::Key_Escape, QStringLiteral("\x1b"));
}

// How the user leaves a field without a number before closing.
enum class Entry { Emptied, TwoMarks };
// How the program is closed.
enum class Closing { MenuExit, CloseButton };

class ClosingWithAnInvalidField : public MainWindowEntries,
                                  public ::testing::WithParamInterface<std::tuple<Entry, Closing>> {};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Entry, Closing>>& info)
{
    return std::string(std::get<0>(info.param) == Entry::Emptied ? "Emptied" : "TwoMarks") +
           (std::get<1>(info.param) == Closing::MenuExit ? "_MenuExit" : "_CloseButton");
}

// The message is shown, the field goes back to its value, and the close goes
// on with the question about the unsaved change.
TEST_P(ClosingWithAnInvalidField, ReportsItAndCloses)
{
    const auto [entry, closing] = GetParam();
    app::frmApplication& w = loadEvaluated();
    const float nominal = measurement::Measurement().Settings.NomDiam;
    const QString shown = w.txtNomDiam->text();
    QLineEdit* field = w.txtNomDiam;
    field->setFocus(Qt::OtherFocusReason);
    press(field, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    press(field, Qt::Key_4, QStringLiteral("4")); // a typed key: the measurement counts as changed
    press(field, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    if (entry == Entry::Emptied) {
        press(field, Qt::Key_Delete, kDelete);
        ASSERT_EQ(field->text(), QString());
    } else {
        QApplication::clipboard()->setText(QStringLiteral("40,.01"));
        press(field, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
        ASSERT_EQ(field->text(), QStringLiteral("40,.01"));
    }

    m_script->answerMessageBox(platform::vbOK, "Der eingegebene Wert ist keine g\xC3\xBCltige Zahl.")
        .answerMessageBox(platform::vbNo, "Wollen Sie Ihr");
    if (closing == Closing::MenuExit)
        w.MenuItem("mnuFileItemExit")->trigger();
    else
        w.close();
    EXPECT_FALSE(w.isVisible()) << "the program ends";
    EXPECT_EQ(field->text(), shown);
    EXPECT_EQ(field->text().toStdString(), numtext::FloatText(nominal));
    EXPECT_FALSE(field->isModified());
    EXPECT_EQ(measurement::Measurement().Settings.NomDiam, nominal);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingWithAnInvalidField,
                         ::testing::Combine(::testing::Values(Entry::Emptied, Entry::TwoMarks),
                                            ::testing::Values(Closing::MenuExit, Closing::CloseButton)),
                         CaseName);

// Saving still stops at the field; only closing goes past it.
TEST_F(MainWindowEntries, SaveStopsAtAnInvalidToleranceThatClosingDrops)
{
    app::frmApplication& w = loadEvaluated();
    const std::string before = fileText();
    QLineEdit* field = w.txtOT;
    field->setFocus(Qt::OtherFocusReason);
    press(field, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    press(field, Qt::Key_Minus, QStringLiteral("-"));
    ASSERT_EQ(field->text(), QStringLiteral("-"));

    m_script->answerMessageBox(platform::vbOK, "keine g\xC3\xBCltige Zahl");
    w.mnuFileItem_Click(4);
    EXPECT_EQ(fileText(), before) << "nothing saved";
    EXPECT_EQ(field->text(), QStringLiteral("-"));
    EXPECT_TRUE(measurement::Measurement().Document.Modified);

    // Closing: the message, the field's value back, the question; Yes saves
    // the measurement with that value, which is the file as it was.
    const float upper = measurement::Measurement().Settings.UpperTol;
    std::ofstream(m_file, std::ios::binary | std::ios::trunc) << "not saved yet";
    m_script->answerMessageBox(platform::vbOK, "keine g\xC3\xBCltige Zahl")
        .answerMessageBox(platform::vbYes, "Wollen Sie Ihr");
    EXPECT_TRUE(w.close());
    EXPECT_EQ(field->text().toStdString(), numtext::FloatText(upper));
    EXPECT_FALSE(measurement::Measurement().Document.Modified);
    EXPECT_EQ(fileText(), before) << "saved on closing";
}

// Rows > Add row, or a cell emptied with Delete: the evaluation names the
// empty cell in the error dialog, as it names a cell that holds no number.
TEST_F(MainWindowEntries, AnEmptyCellIsNamedWhenTheEvaluationStops)
{
    struct Case {
        const char* name;
        std::function<void(app::frmApplication&, measurement::frmValues&)> empty;
        const char* named;
    };
    const Case cases[] = {
        {"a row added", [](app::frmApplication& w, measurement::frmValues&) { w.mnuRowItem_Click(4); },
         "Zeile 37, Spalte 1 ist leer, das ist keine Zahl."},
        {"an X cell emptied",
         [](app::frmApplication&, measurement::frmValues& values) {
             platform::GridWidget& table = *values.vsfInputTable;
             table.Select(5, 1, 5, 1);
             table.setFocus(Qt::OtherFocusReason);
             press(&table, Qt::Key_Return, QStringLiteral("\r"));
             press(values.txtBox, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
             press(values.txtBox, Qt::Key_Delete, kDelete);
             press(values.txtBox, Qt::Key_Return, QStringLiteral("\r"));
             ASSERT_FALSE(values.txtBox->isVisible()) << "the entry is committed";
             ASSERT_EQ(values.vsfInputTable->TextMatrix(5, 1), "");
         },
         "Zeile 5, Spalte 1 ist leer, das ist keine Zahl."},
    };
    app::frmApplication& w = loadEvaluated();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The error dialog of the case before has left; the frame is active again.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.mnuViewItem_Click(0);
        ASSERT_NE(w.Values(), nullptr);
        c.empty(w, *w.Values());
        QString description, procedure;
        kelva_test::onNextModal<common::frmErrMsg>([&](common::frmErrMsg& dialog) {
            description = dialog.lblDescription->text();
            procedure = dialog.lblProcedure->text();
        });
        m_script->answerMessageBox(platform::vbOK, "Die Auswertung ist fehlgeschlagen.");
        w.mnuViewItem_Click(10);
        EXPECT_TRUE(description.endsWith(QString::fromUtf8(c.named))) << description.toStdString();
        EXPECT_EQ(procedure, QStringLiteral("GetActualDiameter")) << "the step that needs every coordinate";
        // The next case starts again from the sample's points.
        w.OpenFileByName(m_file);
    }
}
