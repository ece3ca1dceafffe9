/*
 * Drives the values window through real key, mouse, drag-and-drop and window events and checks
 * what reaches the point table, the cell editor txtBox, the labels, the status line and the host.
 * Each test starts from the fixture's freshly loaded window holding only the header row.
 * FillPoints adds point rows whose cells read "row,column" in the display notation, so a test can
 * see whether a cell changed. Typing a digit on the table opens txtBox, and Enter, Up, Down,
 * Escape or a change of focus then decides whether its text is committed, refused with a message
 * box that the script answers, or abandoned.
 */
#include "values_fixture.h"

#include "common/modTextLookup.h"

#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>

namespace measurement::testing {

namespace {

// Converts expected texts for comparison with Qt widget texts and tooltips.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Text dragged in and dropped onto the middle of the table, as a drag does:
// the drop reaches only a widget that accepted the drag's entry.
void DropText(platform::GridWidget& table, const char* text)
{
    // Both events point at this mime data; it outlives them because sendEvent delivers each one
    // before returning.
    QMimeData data;
    data.setText(QString::fromUtf8(text));
    const QPoint at = table.viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(table.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(table.viewport(), &drop);
}

} // namespace

using ValueWindow = ValuesFixture;

TEST_F(ValueWindow, LoadShowsTheHeaderRowOnlyWithTranslatedTexts)
{
    // A fresh window has one row of seven header cells, grid texts 20 to 26, and nothing modified.
    const platform::GridModel& t = Measurement().PointTable;
    EXPECT_EQ(t.Rows(), 1);
    EXPECT_EQ(t.Cols(), 7);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(t.TextMatrix(0, c), common::GetGridText(static_cast<int16_t>(20 + c)));
    EXPECT_FALSE(Measurement().Document.Modified);
    EXPECT_EQ(values->windowTitle(), qs(common::GetApplicationText(1)));
    EXPECT_EQ(values->lblSelectedFix->text(), qs(common::GetApplicationText(2)));
    EXPECT_EQ(values->lblEbene->toolTip(), qs(common::GetApplicationText(21)));
    EXPECT_EQ(values->lblSelected->toolTip(), qs(common::GetApplicationText(20)));
    // 8000 x 5000 twips at 15 twips a pixel; the table at 100, 375 twips.
    EXPECT_EQ(values->size(), QSize(533, 333));
    // Twips become pixels at 15 to a pixel: 100/15 gives 6 and 375/15 gives 25; 8000/15 = 533.3
    // gives the width 533 and 1000/15 = 66.7 gives the column 67.
    EXPECT_EQ(Table().pos(), QPoint(100 / 15, 375 / 15));
    EXPECT_LE(Table().geometry().bottom(), values->stbMessage->geometry().top()) << "the status line covers no row";
    EXPECT_EQ(Table().horizontalHeader()->sectionSize(0), 67) << "1000 twips";
    EXPECT_FALSE(values->txtBox->isVisible());
}

TEST_F(ValueWindow, DigitsAreTypedIntoTheEditorAndCommittedByEnter)
{
    FillPoints(3);
    Table().Select(2, 1, 2, 1);
    Table().setFocus();
    // The digit typed on the table opens the editor with that digit as its text, leaving the cell
    // as it was.
    QTest::keyClicks(&Table(), "7");
    ASSERT_TRUE(values->txtBox->isVisible());
    EXPECT_EQ(values->txtBox->text(), "7");
    EXPECT_EQ(Cell(2, 1), "2,1") << "the cell changes only on commit";
    // "5a.2" makes "75.2": the letter is dropped and the dot kept, and the commit stores "75,2" in
    // the comma notation.
    QTest::keyClicks(values->txtBox, "5a.2");
    EXPECT_EQ(values->txtBox->text(), "75.2") << "a letter is swallowed, either decimal mark is not";
    QTest::keyClick(values->txtBox, Qt::Key_Return);
    EXPECT_FALSE(values->txtBox->isVisible());
    EXPECT_EQ(Cell(2, 1), "75,2") << "the table holds the display notation";
    EXPECT_TRUE(Measurement().Document.Modified);
    EXPECT_TRUE(Table().hasFocus());
}

TEST_F(ValueWindow, ALetterOnTheTableOpensNoEditor)
{
    FillPoints(2);
    Table().Select(1, 2, 1, 2);
    Table().setFocus();
    // A letter typed on the table opens no editor and changes nothing.
    QTest::keyClicks(&Table(), "x");
    EXPECT_FALSE(values->txtBox->isVisible());
    EXPECT_EQ(Cell(1, 2), "1,2");
    EXPECT_FALSE(Measurement().Document.Modified);
}

TEST_F(ValueWindow, EscapeKeepsTheOldText)
{
    FillPoints(2);
    Table().Select(1, 3, 1, 3);
    Table().setFocus();
    // The "9" opens the editor; Escape then closes it with the old text kept, yet the document
    // stays modified.
    QTest::keyClicks(&Table(), "9");
    QTest::keyClick(values->txtBox, Qt::Key_Escape);
    EXPECT_FALSE(values->txtBox->isVisible());
    EXPECT_EQ(Cell(1, 3), "1,3");
    EXPECT_TRUE(Measurement().Document.Modified) << "the keystroke was a change, even abandoned";
}

TEST_F(ValueWindow, EnterOnTheTableEditsTheCellText)
{
    FillPoints(2);
    Table().Select(2, 4, 2, 4);
    Table().setFocus();
    // Enter opens the editor on the cell's text with the cursor after it: "2,4" has 3 characters,
    // and the editor accepts at most 15.
    QTest::keyClick(&Table(), Qt::Key_Return);
    ASSERT_TRUE(values->txtBox->isVisible());
    EXPECT_EQ(values->txtBox->text(), "2,4");
    EXPECT_EQ(values->txtBox->cursorPosition(), 3);
    EXPECT_EQ(values->txtBox->maxLength(), 15);
}

TEST_F(ValueWindow, UpAndDownCommitAndMoveWithinThePointRows)
{
    FillPoints(3);
    struct Case {
        int row;
        Qt::Key key;
        int rowAfter;
    };
    // Down from row 2 goes to 3 and Up to 1. Up from row 1 and Down from row 3, the last, keep the
    // row, so movement stays within the point rows after "4" is committed.
    for (const Case& c : {Case{2, Qt::Key_Down, 3}, Case{2, Qt::Key_Up, 1}, Case{1, Qt::Key_Up, 1}, Case{3, Qt::Key_Down, 3}}) {
        Table().Select(c.row, 1, c.row, 1);
        Table().setFocus();
        QTest::keyClicks(&Table(), "4");
        QTest::keyClick(values->txtBox, c.key);
        EXPECT_FALSE(values->txtBox->isVisible());
        EXPECT_EQ(Cell(c.row, 1), "4") << "row " << c.row;
        EXPECT_EQ(Table().Row(), c.rowAfter) << "row " << c.row;
    }
}

TEST_F(ValueWindow, AWrongNumberIsRefusedInEveryCoordinateColumn)
{
    FillPoints(2);
    // "1-2" is refused in column 1 and in column 5. Each round queues one answer, the editor stays
    // open with the cell unchanged, and Escape closes it before the next round.
    for (int col : {1, 5}) {
        script.answerMessageBox(platform::vbOK, common::GetCommonText(60));
        Table().Select(1, col, 1, col);
        Table().setFocus();
        QTest::keyClicks(&Table(), "1");
        QTest::keyClicks(values->txtBox, "-2");
        QTest::keyClick(values->txtBox, Qt::Key_Return);
        EXPECT_TRUE(values->txtBox->isVisible()) << "column " << col;
        EXPECT_EQ(Cell(1, col), "1," + std::to_string(col));
        QTest::keyClick(values->txtBox, Qt::Key_Escape);
    }
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_TRUE(Measurement().Document.Modified) << "the keystrokes were changes, even refused";
}

// Either mark is the decimal point of what is typed, under either locale;
// dropping the other one multiplied the value by a power of ten.
TEST_F(ValueWindow, EitherDecimalMarkIsTakenAndTwoAreRefused)
{
    // A null cell means a refusal: "1,2,3" or "4..5" holds two marks, while "20.0113" under "," is
    // taken and shown as "20,0113".
    struct Case { const char* separator; const char* typed; const char* cell; };
    const Case cases[] = {
        {",", "20.0113", "20,0113"}, {",", "20,0113", "20,0113"}, {",", "-0.5", "-0,5"},
        {".", "20,5", "20.5"},       {".", "20.5", "20.5"},       {".", "-0,5", "-0.5"},
        {",", "1.2,3", nullptr},     {",", "1,2,3", nullptr},     {".", "1,2.3", nullptr},
        {".", "4..5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " under " + c.separator);
        // The separator changes before FillPoints, and before is read after it, so a refusal is
        // checked against the cell as filled under that separator.
        AppContext().DecimalSeparator = c.separator;
        FillPoints(2);
        const std::string before = Cell(1, 1);
        if (!c.cell)
            script.answerMessageBox(platform::vbOK, common::GetCommonText(60));
        Table().Select(1, 1, 1, 1);
        Table().setFocus();
        // The first character typed on the table opens the editor; the rest are typed into it.
        QTest::keyClicks(&Table(), std::string(1, c.typed[0]).c_str());
        QTest::keyClicks(values->txtBox, c.typed + 1);
        EXPECT_EQ(values->txtBox->text().toStdString(), c.typed) << "no mark is swallowed";
        QTest::keyClick(values->txtBox, Qt::Key_Return);
        EXPECT_EQ(script.pending(), 0u);
        if (c.cell) {
            EXPECT_FALSE(values->txtBox->isVisible());
            EXPECT_EQ(Cell(1, 1), c.cell);
        } else {
            EXPECT_TRUE(values->txtBox->isVisible()) << "the wrong entry stays for correction";
            EXPECT_EQ(Cell(1, 1), before);
            QTest::keyClick(values->txtBox, Qt::Key_Escape);
        }
    }
}

TEST_F(ValueWindow, AWrongNumberIsDroppedWhenTheEditorLosesTheFocus)
{
    FillPoints(2);
    script.answerMessageBox(platform::vbOK, common::GetCommonText(60));
    Table().Select(2, 2, 2, 2);
    Table().setFocus();
    // "--" is no number: when the focus leaves, the message box comes, the cell keeps "2,2", and
    // the editor reopens on that text.
    QTest::keyClicks(&Table(), "-");
    QTest::keyClicks(values->txtBox, "-");
    Table().setFocus(); // the editor loses the focus
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(Cell(2, 2), "2,2");
    EXPECT_TRUE(values->txtBox->isVisible());
    EXPECT_EQ(values->txtBox->text(), "2,2") << "reopened on the cell's own text";
}

TEST_F(ValueWindow, DoubleClickOpensTheEditorOnlyWithPointRows)
{
    // The view's indexes are shifted by one from table rows and columns, as centre in the
    // shift-click test shows. With only the header, a double-click opens nothing.
    const QPoint cell = Table().visualRect(Table().model()->index(0, 0)).center();
    QTest::mouseDClick(Table().viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(values->txtBox->isVisible());
    EXPECT_FALSE(Measurement().Document.Modified);
    FillPoints(1);
    Table().Select(1, 1, 1, 1);
    QTest::mouseDClick(Table().viewport(), Qt::LeftButton, {}, Table().visualRect(Table().model()->index(0, 0)).center());
    EXPECT_TRUE(values->txtBox->isVisible());
    EXPECT_EQ(values->txtBox->text(), "1,1");
    EXPECT_TRUE(Measurement().Document.Modified) << "the editor opened for typing";
}

TEST_F(ValueWindow, SelectionReadOut)
{
    // The words of the read-out come from the shipped German language file.
    platform::overrideProgramFolder(std::string(KELVA_TEST_DATA) + "/../../../data");
    // The language name is reset so the read-out words come from the shipped file. A single row or
    // column is shown alone, a range as "first - last", and an upward range keeps its order, as in
    // "4 - 1".
    common::ResetLanguageName();
    FillPoints(5);
    struct Case {
        int r1, c1, r2, c2;
        const char* text;
    };
    for (const Case& c : {Case{2, 3, 2, 3, "Zeile: 2   Spalte: 3"}, Case{2, 1, 2, 4, "Zeile: 2   Spalte: 1 - 4"},
                          Case{2, 1, 4, 3, "Zeile: 2 - 4   Spalte: 1 - 3"},
                          Case{4, 2, 1, 2, "Zeile: 4 - 1   Spalte: 2"}}) {
        Table().Select(c.r1, c.c1, c.r2, c.c2);
        EXPECT_EQ(values->lblSelected->text(), c.text);
    }
}

TEST_F(ValueWindow, ShiftClickKeepsTheCurrentCellAndMovesTheSelectionEnd)
{
    FillPoints(5);
    auto centre = [this](int r, int c) { return Table().visualRect(Table().model()->index(r - 1, c - 1)).center(); };
    // The plain click makes row 2, column 1 current; the shift-click moves only RowSel and ColSel
    // to 4 and 3.
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, centre(2, 1));
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(4, 3));
    EXPECT_EQ(Table().Row(), 2);
    EXPECT_EQ(Table().Col(), 1);
    EXPECT_EQ(Table().RowSel(), 4);
    EXPECT_EQ(Table().ColSel(), 3);
    EXPECT_EQ(values->lblSelected->text(), "2 - 4   1 - 3"); // no language file here
}

struct DropCase {
    const char* name;
    const char* text;
    // Row of the selected cell in column 2; dropped lines are written from it downwards.
    int selEnd;
    std::vector<std::string> column2; // rows 1..5 afterwards
    bool modified;
};
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class ValueWindowDrop : public ValuesFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ValueWindowDrop, WritesNumbersDownFromTheSelectionEnd)
{
    const DropCase& c = GetParam();
    FillPoints(5);
    Table().Select(c.selEnd, 2, c.selEnd, 2);
    DropText(Table(), c.text);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(Cell(r, 2), c.column2[r - 1]) << "row " << r;
    EXPECT_EQ(Measurement().Document.Modified, c.modified);
}

// "7\n8\n9\n" from row 5 puts 7 in row 5, with 8 and 9 reaching none of the checked rows. In
// "abc\n7\n" from row 1, the "abc" line passes over row 1 and 7 lands in row 2. A drop of "abc"
// alone writes nothing and leaves the document unmodified.
INSTANTIATE_TEST_SUITE_P(
    Drops, ValueWindowDrop,
    ::testing::Values(DropCase{"TwoLines", "1\r\n2\r\n", 3, {"1,2", "2,2", "1", "2", "5,2"}, true},
                      DropCase{"LastLineWithoutBreak", "1\r\n2", 3, {"1,2", "2,2", "1", "2", "5,2"}, true},
                      DropCase{"DecimalKeptInDisplayNotation", "2.5\r\n", 1, {"2,5", "2,2", "3,2", "4,2", "5,2"}, true},
                      DropCase{"BeyondTheLastRow", "7\n8\n9\n", 5, {"1,2", "2,2", "3,2", "4,2", "7"}, true},
                      DropCase{"NoNumberSkipped", "abc\n7\n", 1, {"1,2", "7", "3,2", "4,2", "5,2"}, true},
                      DropCase{"NothingUsable", "abc\n", 1, {"1,2", "2,2", "3,2", "4,2", "5,2"}, false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(ValueWindow, ADropWithTabsIsRefused)
{
    FillPoints(3);
    Table().Select(1, 1, 1, 1);
    // A drop holding a tab raises application text 203 and writes no cell.
    script.answerMessageBox(platform::vbOK, common::GetApplicationText(203));
    DropText(Table(), "1\t2\r\n");
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(Cell(1, 1), "1,1");
    EXPECT_FALSE(Measurement().Document.Modified);
}

TEST_F(ValueWindow, RightButtonPopsUpTheEditMenuOnlyOverPoints)
{
    const QPoint inside = Table().viewport()->rect().center();
    // With only the header, a right-click pops up no edit menu; with points it pops up one. A
    // right-click on lblEbene pops up the plane menu.
    QTest::mouseClick(Table().viewport(), Qt::RightButton, {}, inside);
    EXPECT_EQ(host.editMenus, 0);
    FillPoints(2);
    Table().Select(1, 1, 1, 1);
    QTest::mouseClick(Table().viewport(), Qt::RightButton, {}, inside);
    EXPECT_EQ(host.editMenus, 1);
    QTest::mouseClick(values->lblEbene, Qt::RightButton);
    EXPECT_EQ(host.planeMenus, 1);
}

TEST_F(ValueWindow, ClosingMinimisesInsteadOfClosing)
{
    // close() is refused and minimises the window instead, and the window has no close button.
    EXPECT_FALSE(values->close());
    EXPECT_TRUE(values->isMinimized());
    EXPECT_FALSE(values->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(ValueWindow, StatusLineWhenTheTableLosesTheFocus)
{
    FillPoints(1);
    Table().setFocus();
    // When the editor takes the focus from the table, the status line shows application text 1007.
    values->txtBox->show();
    values->txtBox->setFocus();
    EXPECT_EQ(values->stbMessage->currentMessage(), qs(common::GetApplicationText(1007)));
}

TEST_F(ValueWindow, ActivationIsReportedToTheMainWindow)
{
    values->activateWindow();
    // The check is skipped where the platform does not activate windows; otherwise the last
    // activation reported to the host is true.
    if (!QTest::qWaitForWindowActive(values.get()))
        GTEST_SKIP() << "the platform does not activate windows";
    ASSERT_FALSE(host.activations.empty());
    EXPECT_TRUE(host.activations.back());
}

} // namespace measurement::testing
