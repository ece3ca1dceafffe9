/*
 * Drives the row and cell commands of the values window through their menu handlers and checks the
 * point table, the row clipboard vsfTmpTable, the system clipboard and the measurement state
 * afterwards. RowCommands starts from five point rows and sets nominal values, tolerances,
 * magnification, scale, results and one graphic text. Each row test can then tell, by ExpectReset,
 * that a change cleared the results and closed the graphic while keeping the part's settings, or,
 * by ExpectNothingChanged, that all of it stayed. Row 0 is the header, and the column-1 text of a
 * filled row, such as "2,1", shows which row it came from after rows move.
 */
#include "values_fixture.h"

#include "common/modTextLookup.h"
#include "measurement/qt/modEditCommands.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace measurement::testing {

namespace {

// Row command indexes for mnuRowItem_Click and the mnuRowItem actions, valued 0 to 4 in
// declaration order.
enum { CutRow, CopyRow, PasteRow, DelRow, AddRow };
// Cell command indexes for mnuEditItem_Click and the mnuEditItem actions, Del being 3.
enum { Cut, Copy, Paste, Del };

} // namespace

class RowCommands : public ValuesFixture {
protected:
    // Values that differ from a fresh measurement make a reset visible: ActDiam 50.012 must turn
    // uncomputed after a change, while NomDiam 50 and the one graphic text must survive it.
    void SetUp() override
    {
        ValuesFixture::SetUp();
        FillPoints(5);
        Measurement().Settings.NomDiam = 50;
        Measurement().Settings.UpperTol = 0.1f;
        Measurement().Settings.LowerTol = -0.05f;
        Measurement().Settings.Magnification = 200;
        Measurement().Settings.Scale = 1.5f;
        Measurement().Results.ActDiam = 50.012f;
        Measurement().Results.MaxRadius = 25.01f;
        GraphicText text;
        text.Text = "Text";
        Measurement().GraphicTexts.Texts.push_back(text);
        Measurement().GraphicTexts.Count = 1;
    }

    // Runs a row command on the window with the fixture's host, whose recorded label texts and
    // graphic unloads the expectations read.
    void Row(int index) { mnuRowItem_Click(*values, host, index); }

    // Column 1 of every point row, which still tells where each row came from.
    std::vector<std::string> Origins() const
    {
        std::vector<std::string> out;
        for (int r = 1; r < Measurement().PointTable.Rows(); ++r)
            out.push_back(Cell(r, 1));
        return out;
    }

    // Row r must read "Punkt  " with two spaces, then r, so after a cut or delete the remaining
    // rows are numbered 1, 2, 3 again.
    void ExpectLabels() const
    {
        for (int r = 1; r < Measurement().PointTable.Rows(); ++r)
            EXPECT_EQ(Cell(r, 0), "Punkt  " + std::to_string(r));
    }

    // The points changed: results gone, graphic closed; the part's nominal
    // values, tolerances, magnification, scale and graphic texts stay.
    void ExpectReset() const
    {
        const MeasurementSettings& s = Measurement().Settings;
        EXPECT_EQ(s.NomDiam, 50.0f);
        EXPECT_EQ(s.UpperTol, 0.1f);
        EXPECT_EQ(s.LowerTol, -0.05f);
        EXPECT_EQ(s.Magnification, 200);
        EXPECT_EQ(s.Scale, 1.5f);
        EXPECT_EQ(Measurement().GraphicTexts.Count, 1);
        EXPECT_FALSE(IsComputed(Measurement().Results.ActDiam));
        EXPECT_FALSE(IsComputed(Measurement().Results.MaxRadius));
        EXPECT_EQ(host.texts.at("lblActDiam"), "-----");
        EXPECT_EQ(host.texts.at("txtNomDiam"), "50");
        EXPECT_EQ(host.graphicUnloads, 1);
        EXPECT_TRUE(Measurement().Document.Modified);
    }

    // The points are as they were: results, graphic and texts stay, nothing to save.
    void ExpectNothingChanged() const
    {
        EXPECT_EQ(Measurement().Settings.NomDiam, 50.0f);
        EXPECT_EQ(Measurement().GraphicTexts.Count, 1);
        EXPECT_EQ(Measurement().Results.ActDiam, 50.012f);
        EXPECT_EQ(Measurement().Results.MaxRadius, 25.01f);
        EXPECT_EQ(host.texts.count("lblActDiam"), 0u) << "no result blanked";
        EXPECT_EQ(host.graphicUnloads, 0);
        EXPECT_FALSE(Measurement().Document.Modified);
    }
};

// The copy puts source rows 2 and 3 into the row clipboard as its rows 0 and 1, so its row 1,
// column 6 holds "3,6". The current row returns to 1.
TEST_F(RowCommands, CopyTwoRowsThenPasteInFrontOfRowFour)
{
    Table().Select(2, 1, 3, 1);
    Row(CopyRow);
    EXPECT_EQ(values->vsfTmpTable.Rows(), 2);
    EXPECT_EQ(values->vsfTmpTable.Cols(), 7);
    EXPECT_EQ(values->vsfTmpTable.TextMatrix(1, 6), "3,6");
    EXPECT_EQ(Table().Row(), 1);
    EXPECT_EQ(Origins(), (std::vector<std::string>{"1,1", "2,1", "3,1", "4,1", "5,1"}));
    ExpectNothingChanged();

    // With row 4 current, the paste inserts both clipboard rows before it: rows 4 and 5 become
    // copies of 2 and 3, and the old row 4 moves to 6.
    Table().Select(4, 1, 4, 1);
    Row(PasteRow);
    EXPECT_EQ(Origins(), (std::vector<std::string>{"1,1", "2,1", "3,1", "2,1", "3,1", "4,1", "5,1"}));
    ExpectLabels();
    EXPECT_EQ(Table().Row(), 4);
    EXPECT_EQ(values->vsfTmpTable.Rows(), 2) << "pasting keeps the row clipboard";
    ExpectReset();
}

// Copying rows of a table whose labels are not the program's numbering
// renumbers them, which the file then holds: that is a change.
TEST_F(RowCommands, CopyRenumberingForeignLabelsIsAChange)
{
    // "P3" is not the program's label, so even a copy relabels row 3 and marks the document
    // modified.
    Measurement().PointTable.SetTextMatrix(3, 0, "P3");
    Table().Select(1, 1, 1, 1);
    Row(CopyRow);
    EXPECT_EQ(Cell(3, 0), "Punkt  3");
    ExpectReset();
}

// A value still being typed belongs to its row: it moves with it.
TEST_F(RowCommands, AnOpenEditGoesIntoItsOwnRowFirst)
{
    // The first "7" typed on the table opens the editor holding "7", and the second makes "77".
    // The cut commits that text into row 2 before removing it, so the clipboard row holds "77".
    Table().Select(2, 1, 2, 1);
    Table().setFocus();
    QTest::keyClicks(&Table(), "7");
    QTest::keyClicks(values->txtBox, "7");
    ASSERT_TRUE(values->txtBox->isVisible());
    Row(CutRow);
    EXPECT_FALSE(values->txtBox->isVisible());
    ASSERT_EQ(values->vsfTmpTable.Rows(), 1);
    EXPECT_EQ(values->vsfTmpTable.TextMatrix(0, 1), "77");
    EXPECT_EQ(Origins(), (std::vector<std::string>{"1,1", "3,1", "4,1", "5,1"}));
}

TEST_F(RowCommands, CutRowsTwoToThree)
{
    Table().Select(2, 1, 3, 1);
    Row(CutRow);
    EXPECT_EQ(Origins(), (std::vector<std::string>{"1,1", "4,1", "5,1"}));
    ExpectLabels();
    EXPECT_EQ(values->vsfTmpTable.Rows(), 2);
    ExpectReset();
}

// Deleting rows 1 to 5 leaves only row 0, whose column-1 header is grid text 21 (20 plus the
// column).
TEST_F(RowCommands, DeleteAllPointRowsLeavesTheHeader)
{
    Table().Select(1, 1, 5, 1);
    Row(DelRow);
    EXPECT_EQ(Measurement().PointTable.Rows(), 1);
    EXPECT_EQ(Cell(0, 1), common::GetGridText(21));
    ExpectReset();
}

TEST_F(RowCommands, AnUpwardSelectionIsTakenInOrder)
{
    // The selection runs from row 4 up to row 2; rows 2 to 4 go, leaving rows 1 and 5.
    Table().Select(4, 1, 2, 1);
    Row(DelRow);
    EXPECT_EQ(Origins(), (std::vector<std::string>{"1,1", "5,1"}));
    ExpectLabels();
}

TEST_F(RowCommands, HeaderRowCurrentCountsAsTheFirstPointRow)
{
    // Row 0 current is treated as row 1, so only the first point row is deleted.
    Measurement().PointTable.Select(0, 1, 1, 1);
    Row(DelRow);
    EXPECT_EQ(Origins(), (std::vector<std::string>{"2,1", "3,1", "4,1", "5,1"}));
}

TEST_F(RowCommands, AddRowAppendsAnEmptyLabelledRow)
{
    // The new row goes to the end as row 6, not after the current row 2, and row 2 stays current.
    Table().Select(2, 1, 2, 1);
    Row(AddRow);
    ASSERT_EQ(Measurement().PointTable.Rows(), 7);
    EXPECT_EQ(Cell(6, 0), "Punkt  6");
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(Cell(6, c), "");
    EXPECT_EQ(Table().Row(), 2);
    ExpectReset();
}

TEST_F(RowCommands, PasteFromTheEmptyRowClipboardChangesNothing)
{
    // Nothing was copied, so the paste inserts no row and triggers no reset.
    Table().Select(2, 1, 2, 1);
    Row(PasteRow);
    EXPECT_EQ(Origins().size(), 5u);
    EXPECT_EQ(Measurement().Settings.NomDiam, 50.0f);
    EXPECT_EQ(Measurement().GraphicTexts.Count, 1);
    EXPECT_EQ(host.graphicUnloads, 0);
    EXPECT_FALSE(Measurement().Document.Modified);
}

TEST_F(RowCommands, ActionsRunTheCommands)
{
    // The actions are built over the window and host. Cut, Copy and Paste carry Ctrl+X, C and V,
    // and Delete has no shortcut.
    EditActions actions(*values, host);
    EXPECT_EQ(actions.mnuEditItem[Cut]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(actions.mnuEditItem[Copy]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(actions.mnuEditItem[Paste]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_TRUE(actions.mnuEditItem[Del]->shortcut().isEmpty());
    Table().Select(5, 1, 5, 1);
    // Triggering the AddRow action adds a row just as Row(AddRow) does, going from 6 to 7 rows.
    actions.mnuRowItem[AddRow]->trigger();
    EXPECT_EQ(Measurement().PointTable.Rows(), 7);
    actions.setEnabled(false);
    EXPECT_FALSE(actions.mnuRowItem[AddRow]->isEnabled());
}

using CellCommands = ValuesFixture;

TEST_F(CellCommands, CopyThenPasteIntoAnotherCell)
{
    FillPoints(2);
    Table().Select(1, 2, 1, 2);
    // A cell copy sends the cell text to the system clipboard and is not a change.
    mnuEditItem_Click(*values, Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "1,2");
    EXPECT_FALSE(Measurement().Document.Modified);
    Table().Select(2, 3, 2, 3);
    mnuEditItem_Click(*values, Paste);
    EXPECT_EQ(Cell(2, 3), "1,2");
    EXPECT_TRUE(Measurement().Document.Modified);
}

TEST_F(CellCommands, CutEmptiesTheCellAfterCopying)
{
    FillPoints(2);
    Table().Select(2, 2, 2, 2);
    mnuEditItem_Click(*values, Cut);
    EXPECT_EQ(QApplication::clipboard()->text(), "2,2");
    EXPECT_EQ(Cell(2, 2), "");
    EXPECT_TRUE(Measurement().Document.Modified);
}

TEST_F(CellCommands, PasteTakesOnlyANumber)
{
    FillPoints(1);
    Table().Select(1, 1, 1, 1);
    // Pasting "abc" must raise one message box with common text 60, which the script answers; the
    // cell keeps "1,1".
    script.answerMessageBox(platform::vbOK, common::GetCommonText(60));
    QApplication::clipboard()->setText("abc");
    mnuEditItem_Click(*values, Paste);
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(Cell(1, 1), "1,1");
    EXPECT_FALSE(Measurement().Document.Modified);

    // A trailing line break is stripped before the number is checked, so "-0,25\n" pastes as
    // "-0,25".
    QApplication::clipboard()->setText("-0,25\n");
    mnuEditItem_Click(*values, Paste);
    EXPECT_EQ(Cell(1, 1), "-0,25") << "a copied spreadsheet cell ends with a line break";
}

TEST_F(CellCommands, DeleteEmptiesTheCell)
{
    FillPoints(1);
    Table().Select(1, 4, 1, 4);
    mnuEditItem_Click(*values, Del);
    EXPECT_EQ(Cell(1, 4), "");
    EXPECT_TRUE(Measurement().Document.Modified);
}

TEST_F(CellCommands, TheHeaderRowIsNeverACell)
{
    // No point rows: the current cell is a header cell.
    QApplication::clipboard()->setText("5");
    // With only the header row, paste and delete must leave the header text, grid text 20 plus the
    // column, untouched.
    mnuEditItem_Click(*values, Paste);
    mnuEditItem_Click(*values, Del);
    EXPECT_EQ(Cell(0, Measurement().PointTable.Col()), common::GetGridText(static_cast<int16_t>(20 + Measurement().PointTable.Col())));
    EXPECT_FALSE(Measurement().Document.Modified);
}

} // namespace measurement::testing
