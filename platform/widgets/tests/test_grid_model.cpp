/*
 * Tests GridModel's behaviour. Linear and matrix indexing agree, and resizing keeps cells at their
 * row and column. Bad indexes are refused by result with nothing changed. Clip reads and writes a
 * selection made in any direction, and setting the current cell collapses the selection. Row and
 * column moves keep the order of the other rows and columns, and colours follow their cells
 * through each change of shape. The revision moves with every change of text or size and with
 * nothing else. Row order is checked through the namedRows and rowNames helpers.
 */
#include "platform/widgets/grid_model.h"
#include "platform/tests/grid_rows.h"

#include <gtest/gtest.h>

#include <functional>


using platform::GridModel;


TEST(GridModel, LinearIndexIsRowTimesColsPlusCol)
{
    GridModel g(3, 7);
    g.SetTextMatrix(2, 3, "x");
    // At 7 columns, cell (2, 3) is 2 * 7 + 3 = 17, and index 8 is cell (1, 1).
    EXPECT_EQ(g.TextArray(17), "x");
    g.SetTextArray(8, "y");
    EXPECT_EQ(g.TextMatrix(1, 1), "y");
}

TEST(GridModel, ResizingKeepsCellsInPlace)
{
    GridModel g(2, 2);
    g.SetTextMatrix(0, 0, "a");
    g.SetTextMatrix(0, 1, "b");
    g.SetTextMatrix(1, 0, "c");
    // Widening to 3 columns moves cell (1, 0) from linear index 2 to 3, yet it stays at row 1,
    // column 0.
    g.SetCols(3);
    EXPECT_EQ(g.TextMatrix(0, 1), "b");
    EXPECT_EQ(g.TextMatrix(1, 0), "c");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    // Narrowing to one column and then to one row leaves only cell (0, 0).
    g.SetCols(1);
    g.SetRows(1);
    EXPECT_EQ(g.Cols(), 1);
    EXPECT_EQ(g.TextMatrix(0, 0), "a");
}

// A bad index is told by the result and changes nothing; nothing is thrown
// across the modules that share the model.
TEST(GridModel, InvalidIndexesAreRefusedByResult)
{
    GridModel g(2, 2);
    g.SetTextMatrix(1, 1, "kept");
    g.SetCellColors(1, 1, 0x112233, 0x445566);
    g.SetColWidth(1, 900);
    g.Select(1, 1, 1, 1);
    // Clip of the selected cell (1, 1), kept to show that none of the failing calls below changes
    // it.
    const std::string before = g.Clip();

    EXPECT_FALSE(g.HasCell(2, 0));
    EXPECT_FALSE(g.HasCell(0, -1));
    EXPECT_TRUE(g.HasCell(1, 1));
    EXPECT_EQ(g.TextMatrix(2, 0), "");
    EXPECT_EQ(g.TextArray(4), "");
    EXPECT_EQ(g.TextArray(-1), "");
    EXPECT_EQ(g.ColWidth(2), -1);
    EXPECT_EQ(g.ColAlignment(-1), 9);
    EXPECT_EQ(g.CellBackColor(0, 2), GridModel::DefaultColor);
    EXPECT_EQ(g.CellForeColor(-1, 0), GridModel::DefaultColor);

    EXPECT_FALSE(g.SetTextMatrix(0, -1, "x"));
    EXPECT_FALSE(g.SetTextArray(4, "x"));
    EXPECT_FALSE(g.SetRows(-1));
    EXPECT_FALSE(g.SetCols(-1));
    // 3 fixed rows exceed the grid's 2 rows.
    EXPECT_FALSE(g.SetFixedRows(3));
    EXPECT_FALSE(g.SetRow(5));
    EXPECT_FALSE(g.SetCol(-1));
    EXPECT_FALSE(g.SetRowSel(2));
    EXPECT_FALSE(g.SetColSel(2));
    // The far corner (2, 0) lies below the last row.
    EXPECT_FALSE(g.Select(0, 0, 2, 0));
    EXPECT_FALSE(g.RemoveRow(2));
    EXPECT_FALSE(g.MoveRow(0, 2));
    EXPECT_FALSE(g.MoveCol(-1, 0));
    EXPECT_FALSE(g.SetColWidth(2, 100));
    EXPECT_FALSE(g.SetColAlignment(-1, 1));
    EXPECT_FALSE(g.SetCellColors(2, 2, 1, 2));

    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 0);
    // The cursor is still where Select put it.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Clip(), before);
    EXPECT_EQ(g.TextMatrix(1, 1), "kept");
    EXPECT_EQ(g.CellBackColor(1, 1), 0x112233);
    EXPECT_EQ(g.ColWidth(1), 900);
    EXPECT_TRUE(g.SetTextMatrix(0, 0, "a"));
    // Valid calls still succeed. Moving row 0 to row 1 in a two-row grid swaps the two rows.
    EXPECT_TRUE(g.MoveRow(0, 1));
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
}

TEST(GridModel, ClipReadsAndWritesTheSelectionInAnyDirection)
{
    GridModel g(3, 3);
    // The selection spans rows 0 to 2 and columns 1 to 2. The third line's third field and the
    // whole fourth line fall outside it and are dropped, and column 0 stays empty.
    g.Select(2, 2, 0, 1); // selected upwards and leftwards
    g.SetClip("a\tb\rc\td\re\tf\tignored\rignored");
    EXPECT_EQ(g.TextMatrix(0, 1), "a");
    EXPECT_EQ(g.TextMatrix(2, 2), "f");
    EXPECT_EQ(g.TextMatrix(0, 0), "");
    EXPECT_EQ(g.Clip(), "a\tb\rc\td\re\tf");
    g.Select(1, 1, 1, 1);
    // A single selected cell gives its text with no separators.
    EXPECT_EQ(g.Clip(), "c");
}

TEST(GridModel, SettingTheCurrentCellCollapsesTheSelection)
{
    GridModel g(4, 4);
    g.Select(0, 0, 3, 3);
    // ColSel follows Col, which is still 0.
    g.SetRow(2);
    EXPECT_EQ(g.RowSel(), 2);
    EXPECT_EQ(g.ColSel(), 0);
    // Shrinking to 2 rows pulls the current row from 2 back to 1.
    g.SetRows(2);
    EXPECT_EQ(g.Row(), 1);
}

TEST(GridModel, RowAndColumnMovesKeepOrderOfTheOthers)
{
    GridModel g = namedRows("habcd");
    g.MoveRow(1, 3);
    EXPECT_EQ(rowNames(g), "hbcad");
    // Moving the last row to the top shifts every other row down by one.
    g.MoveRow(4, 0);
    EXPECT_EQ(rowNames(g), "dhbca");
    g.RemoveRow(0);
    EXPECT_EQ(rowNames(g), "hbca");
    g.AddRow();
    EXPECT_EQ(rowNames(g), "hbca.");

    GridModel c(1, 3);
    c.SetTextMatrix(0, 0, "x");
    c.SetColWidth(0, 500);
    // In a 1x3 grid, both the text and the width of column 0 end up at column 2, and column 0
    // takes the default width that column 1 had.
    c.MoveCol(0, 2);
    EXPECT_EQ(c.TextMatrix(0, 2), "x");
    EXPECT_EQ(c.ColWidth(2), 500);
    EXPECT_EQ(c.ColWidth(0), -1);
}

TEST(GridModel, ClearTextsKeepsSizeAndColours)
{
    GridModel g(2, 2);
    g.SetTextMatrix(1, 1, "x");
    g.SetCellColors(1, 1, 0xFF, 0);
    g.ClearTexts();
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(g.CellBackColor(1, 1), 0xFF);
    EXPECT_EQ(g.Rows(), 2);
}

// Colours live beside the texts: every change of shape moves them with their cells.
TEST(GridModel, ColoursFollowTheirCellsThroughEveryChangeOfShape)
{
    // Each change is applied to a fresh 4x3 grid with one coloured cell at (2, 1). The row and col
    // fields give where that cell must be afterwards; for example, removing row 0 takes it to (1,
    // 1).
    struct Case {
        const char* what;
        void (*change)(GridModel&);
        int row, col;  // where the coloured cell "c" is afterwards
    } cases[] = {
        {"rows added", [](GridModel& g) { g.SetRows(6); }, 2, 1},
        {"row removed above", [](GridModel& g) { g.RemoveRow(0); }, 1, 1},
        {"row moved to the top", [](GridModel& g) { g.MoveRow(2, 0); }, 0, 1},
        {"column moved to the left", [](GridModel& g) { g.MoveCol(1, 0); }, 2, 0},
        {"columns added", [](GridModel& g) { g.SetCols(5); }, 2, 1},
        {"rows reserved", [](GridModel& g) { g.ReserveRows(100); }, 2, 1},
    };
    for (const Case& k : cases) {
        GridModel g(4, 3);
        g.SetTextMatrix(2, 1, "c");
        g.SetCellColors(2, 1, 0x0000FF, 0x00FF00);
        k.change(g);
        EXPECT_EQ(g.TextMatrix(k.row, k.col), "c") << k.what;
        EXPECT_EQ(g.CellBackColor(k.row, k.col), 0x0000FF) << k.what;
        EXPECT_EQ(g.CellForeColor(k.row, k.col), 0x00FF00) << k.what;
        // Counting the coloured cells catches a colour that was left behind or copied, not only
        // one that was lost.
        int coloured = 0;
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                coloured += g.CellBackColor(r, c) != GridModel::DefaultColor;
        EXPECT_EQ(coloured, 1) << k.what;
    }
    // A grid without colours answers the default colour everywhere.
    GridModel plain(3, 3);
    EXPECT_EQ(plain.CellForeColor(2, 2), GridModel::DefaultColor);
}

// Whoever keeps what it computed from the cells tells by the revision whether
// the cells are still those; every change of text or size moves it, nothing else does.
TEST(GridModel, RevisionMovesWithEveryChangeOfTextOrSizeOnly)
{
    GridModel grid(3, 3);
    grid.SetTextMatrix(1, 1, "a");
    // The steps run in order on one grid, so each relies on the state the earlier ones left. The
    // "same text" at (1, 1) is the "a" written above, and linear index 4 at 3 columns is that same
    // cell.
    struct Step { const char* what; std::function<void(GridModel&)> change; bool changes; };
    const Step steps[] = {
        {"text", [](GridModel& g) { g.SetTextMatrix(2, 2, "7"); }, true},
        {"the same text", [](GridModel& g) { g.SetTextMatrix(1, 1, "a"); }, false},
        {"linear text", [](GridModel& g) { g.SetTextArray(4, "b"); }, true},
        {"rows", [](GridModel& g) { g.SetRows(5); }, true},
        {"the same rows", [](GridModel& g) { g.SetRows(g.Rows()); }, false},
        {"cols", [](GridModel& g) { g.SetCols(4); }, true},
        {"added row", [](GridModel& g) { g.AddRow(); }, true},
        {"removed row", [](GridModel& g) { g.RemoveRow(1); }, true},
        {"moved row", [](GridModel& g) { g.MoveRow(1, 2); }, true},
        {"moved col", [](GridModel& g) { g.MoveCol(1, 2); }, true},
        {"clip", [](GridModel& g) { g.Select(1, 1, 1, 2); g.SetClip("x\ty"); }, true},
        {"cleared", [](GridModel& g) { g.ClearTexts(); }, true},
        {"selection", [](GridModel& g) { g.Select(0, 0, 2, 2); }, false},
        {"width", [](GridModel& g) { g.SetColWidth(1, 900); }, false},
        {"colour", [](GridModel& g) { g.SetCellColors(1, 1, 255, 0); }, false},
        {"invalid cell", [](GridModel& g) { g.SetTextMatrix(99, 1, "z"); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::uint64_t before = grid.Revision();
        step.change(grid);
        // Compares with the revision taken just before the step, so a step counts as changing only
        // if its own calls moved the revision.
        EXPECT_EQ(grid.Revision() != before, step.changes);
    }
    // A grid made afresh never takes a revision another grid had.
    GridModel copy = grid;
    // A copy carries its original's revision until either of them changes.
    EXPECT_EQ(copy.Revision(), grid.Revision());
    GridModel fresh(3, 3);
    fresh.SetTextMatrix(1, 1, "a");
    // The same content in a fresh grid still draws its own revision from the shared counter.
    EXPECT_NE(fresh.Revision(), grid.Revision());
    copy.SetTextMatrix(1, 1, "changed");
    // Changing the copy draws a new value, so the two grids no longer match.
    EXPECT_NE(copy.Revision(), grid.Revision());
}
