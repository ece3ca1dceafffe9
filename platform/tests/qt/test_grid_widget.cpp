/*
 * Tests GridWidget, a Qt table view over a GridModel whose rows and columns are sized in twips,
 * shown at 15 twips per pixel. The model's fixed row and column become Qt's headers, so view index
 * (r, c) is model cell (r + 1, c + 1), and the centre helper does that shift. Each fixture test
 * changes the model and the widget from both sides and checks the other: selection, the LeaveCell,
 * KeyPress and Scroll signals, Refresh after model changes, the checkbox column, and what the grid
 * paints, read back through grab().
 */
#include "platform/qt/grid_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace platform {
namespace {

// A point-table-like grid: one fixed row and column, 4 x 4.
class GridWidgetTest : public ::testing::Test {
protected:
    // Each cell holds "row/column", so any index shows where it came from. Column 0 is 1500 twips
    // wide and column 1 is 1000 twips with alignment code 7.
    void SetUp() override
    {
        model.SetFixedRows(1);
        model.SetFixedCols(1);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                model.SetTextMatrix(r, c, std::to_string(r) + "/" + std::to_string(c));
        model.SetColWidth(0, 1500);
        model.SetColWidth(1, 1000);
        model.SetColAlignment(1, 7);
        grid = std::make_unique<GridWidget>(model);
        grid->resize(400, 200);
        grid->show();
        // visualRect and the pixel checks need a laid-out, exposed window; without one the test
        // stops here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    // Takes model coordinates. centre(3, 2) asks for view index (2, 1).
    QPoint centre(int row, int col) const
    {
        return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    }

    // Declared before `grid`, so it is destroyed after it; the grid reads this model (see the
    // Refresh test).
    GridModel model{4, 4};
    std::unique_ptr<GridWidget> grid;
};

TEST_F(GridWidgetTest, FixedRowAndColumnAreTheHeaders)
{
    // Four model rows minus the fixed one leaves three data rows.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->columnCount(), 3);
    // Model row 0 is the column header: header 0 is cell (0, 1). Vertical header 2 is cell (3, 0).
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "0/1");
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical).toString(), "3/0");
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "1/1");
    // 1500 / 15 = 100 pixels; 1000 / 15 = 66.7, which rounds to 67.
    EXPECT_EQ(grid->verticalHeader()->width(), 100) << "1500 twips";
    EXPECT_EQ(grid->columnWidth(0), 67) << "1000 twips, rounded";
    // ColWidth takes model columns and gives back the twips as set.
    EXPECT_EQ(grid->ColWidth(1), 1000);
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
}

TEST_F(GridWidgetTest, NoFixedRowsHidesTheHeaders)
{
    // Without fixed rows, every model row is a data row.
    GridModel plain(2, 7);
    GridWidget view(plain);
    EXPECT_TRUE(view.horizontalHeader()->isHidden());
    EXPECT_TRUE(view.verticalHeader()->isHidden());
    EXPECT_EQ(view.model()->rowCount(), 2);
}

TEST(GridAlignment, CodesMapToQtAlignment)
{
    EXPECT_EQ(gridAlignment(0), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(gridAlignment(1), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(gridAlignment(4), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(gridAlignment(7), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(gridAlignment(8), Qt::AlignRight | Qt::AlignBottom);
    // Code 9 gives the same alignment as code 1.
    EXPECT_EQ(gridAlignment(9), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(GridWidgetTest, SelectionFollowsTheModelBothWays)
{
    // Select(row, col, rowSel, colSel) in model cells: rows 1–2 times columns 1–3 makes 6 cells.
    // The moving end (2, 3) is view index (1, 2).
    grid->Select(1, 1, 2, 3);
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), 6);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 2)) << "Qt's current index is the moving end";

    // A plain click moves the current cell and the selection end to model (3, 2).
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(3, 2));
    EXPECT_EQ(model.Row(), 3);
    EXPECT_EQ(model.Col(), 2);
    EXPECT_EQ(model.RowSel(), 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(1, 1));
    EXPECT_EQ(model.Row(), 3) << "the current cell stays the anchor";
    EXPECT_EQ(model.RowSel(), 1);
    EXPECT_EQ(model.ColSel(), 1);
    // The block spans rows 1–3 and columns 1–2; cells are joined by tabs and rows by "\r".
    EXPECT_EQ(model.Clip(), "1/1\t1/2\r2/1\t2/2\r3/1\t3/2");
}

TEST_F(GridWidgetTest, LeaveCellSeesTheOldCell)
{
    grid->Select(1, 1, 1, 1);
    std::vector<std::pair<int, int>> left;
    // The model is read inside the handler, so the current cell has not yet moved when LeaveCell
    // fires; it fires once.
    QObject::connect(grid.get(), &GridWidget::LeaveCell, [&] { left.emplace_back(model.Row(), model.Col()); });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 3));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], std::make_pair(1, 1));
}

TEST_F(GridWidgetTest, TypedCharactersAreReportedNotEdited)
{
    // KeyPress gives the character code, with Return as 13 and Backspace as 8. The unchanged cell
    // shows that no editor opened.
    QSignalSpy keys(grid.get(), &GridWidget::KeyPress);
    grid->setFocus();
    QTest::keyClicks(grid.get(), "7a");
    QTest::keyClick(grid.get(), Qt::Key_Return);
    QTest::keyClick(grid.get(), Qt::Key_Backspace);
    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(keys[0][0].toInt(), '7');
    EXPECT_EQ(keys[1][0].toInt(), 'a');
    EXPECT_EQ(keys[2][0].toInt(), 13);
    EXPECT_EQ(keys[3][0].toInt(), 8);
    EXPECT_EQ(model.TextMatrix(1, 1), "1/1");
}

TEST_F(GridWidgetTest, RefreshReadsAModelChangedBehindItsBack)
{
    // A fifth model row, whose header text and selection the grid only sees after Refresh.
    model.AddRow();
    model.SetTextMatrix(4, 0, "new");
    model.Select(4, 2, 4, 2);
    grid->Refresh();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->model()->headerData(3, Qt::Vertical).toString(), "new");
    // Model cell (4, 2) is view index (3, 1).
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(3, 1));
}

TEST_F(GridWidgetTest, CellRectangleInTwips)
{
    // Model (2, 1) is view (1, 0). The Cell* values add the viewport's offset in the widget to the
    // cell's rectangle and multiply by 15.
    grid->Select(2, 1, 2, 1);
    const QRect r = grid->visualRect(grid->model()->index(1, 0));
    EXPECT_EQ(grid->CellLeft(), (r.left() + grid->viewport()->x()) * 15);
    EXPECT_EQ(grid->CellTop(), (r.top() + grid->viewport()->y()) * 15);
    EXPECT_EQ(grid->CellWidth(), 1000);
    EXPECT_GT(grid->CellHeight(), 0);
}

TEST_F(GridWidgetTest, OptimalWidthFitsTheWidestText)
{
    // View column 1 is model column 2. Its twips are the pixel width of the widest text times 15.
    model.SetTextMatrix(2, 2, "a much longer cell text");
    grid->SetOptimalColWidth();
    const int widest = grid->fontMetrics().horizontalAdvance("a much longer cell text");
    EXPECT_EQ(grid->ColWidth(2), widest * 15);
    EXPECT_EQ(grid->columnWidth(1), widest);
}

TEST_F(GridWidgetTest, CheckboxColumn)
{
    // The current row is 2, and the conversion leaves row 1 as it was.
    grid->Select(2, 1, 2, 1);
    grid->SetColToCheckbox(3);
    EXPECT_EQ(model.TextMatrix(1, 3), "1/3") << "rows above the current one stay";
    EXPECT_EQ(model.TextMatrix(2, 3), "\xC3\xBE");
    EXPECT_EQ(model.ColWidth(3), 350);
    // The view shows QChar 0x2611 for the stored value.
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QString(QChar(0x2611)));
    // After the call the current cell is expected at model (1, 1).
    EXPECT_EQ(model.Row(), 1);
    EXPECT_EQ(model.Col(), 1);
}

// The value window hides its edit box on Scroll: it comes once for each move
// of the rows, by the bar, the wheel or a cell brought into sight, and not
// when nothing moves.
TEST_F(GridWidgetTest, ScrollingIsReported)
{
    // Sixty rows leave something to scroll; Refresh makes the view see them.
    model.SetRows(60);
    grid->Refresh();
    QSignalSpy scrolls(grid.get(), &GridWidget::Scroll);
    ASSERT_EQ(grid->rowAt(0), 0);

    // A bar value of 5 puts view row 5 at the top.
    grid->verticalScrollBar()->setValue(5);
    EXPECT_EQ(scrolls.size(), 1);
    EXPECT_EQ(grid->rowAt(0), 5) << "the rows moved with the bar";
    grid->verticalScrollBar()->setValue(5);
    EXPECT_EQ(scrolls.size(), 1) << "no move, no report";

    // A delta of -120 is one notch towards the user, moving the rows down past 5. It is sent to
    // the viewport directly.
    QWheelEvent wheel(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_EQ(scrolls.size(), 2);
    EXPECT_GT(grid->rowAt(0), 5);

    // Row 0 is out of sight here, so bringing it in scrolls back to the top.
    grid->scrollTo(grid->model()->index(0, 0));
    EXPECT_EQ(scrolls.size(), 3);
    EXPECT_EQ(grid->rowAt(0), 0);
    grid->scrollTo(grid->model()->index(1, 0));
    EXPECT_EQ(scrolls.size(), 3) << "a cell in sight already moves nothing";
}

} // namespace
} // namespace platform

namespace platform {
namespace {

// Pixels of `colour` in the rectangle of the grabbed grid.
int CountColour(const QImage& image, const QRect& area, QColor colour)
{
    // QRect's right() and bottom() are inclusive, so the loops use <=.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)) == colour)
                ++n;
    return n;
}

TEST_F(GridWidgetTest, LinesColoursBorderAndFontShowAsSet)
{
    // With the default lines, more than 20 body pixels have this colour.
    const QColor line(0xD4, 0xD0, 0xC8); // the grid's line colour
    const QRect body = grid->viewport()->geometry();
    const QImage before = grid->grab().toImage();
    EXPECT_GT(CountColour(before, body, line), 20);

    grid->SetGridLines(0);
    // Colours are 0x00BBGGRR: 0x0000FF sets red to 0xFF, so it is red, and 0xFF0000 is blue.
    grid->SetForeColor(0x0000FF);      // red body text
    grid->SetForeColorFixed(0xFF0000); // blue header text
    QFont bold(grid->font());
    bold.setBold(true);
    bold.setPointSizeF(12);
    grid->SetGridFont(bold);
    grid->SetBorderStyle(0);
    const QImage after = grid->grab().toImage();
    // Geometry is read again, as the font and the border change where the viewport lies.
    const QRect body2 = grid->viewport()->geometry();
    EXPECT_EQ(CountColour(after, body2, line), 0);
    EXPECT_GT(CountColour(after, body2, QColor(255, 0, 0)), 5);
    const QRect header = grid->horizontalHeader()->geometry();
    EXPECT_GT(CountColour(after, header, QColor(0, 0, 255)), 5);
    EXPECT_EQ(grid->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(grid->GridLines(), 0);
    EXPECT_EQ(grid->ForeColor(), 0x0000FF);
    EXPECT_TRUE(grid->horizontalHeader()->font().bold());
    // The 12 pt bold font makes the default row height taller than an 8 pt line of the same
    // family.
    EXPECT_GT(grid->verticalHeader()->defaultSectionSize(), QFontMetrics(QFont(grid->font().family(), 8)).height());
}

} // namespace
} // namespace platform
