/*
 * Implements the grid helper over a platform GridModel. Row, colour and cell operations act on the
 * grid bound by Init, reached through grid(), which throws logic_error when nothing is bound;
 * copy, merge and file functions take their grids as arguments. Clip text is the exchange format:
 * reading goes through a scoped whole-grid selection that restores current cell and selection,
 * while writing selects the whole grid, sets Clip and leaves the current cell at (0, 0). The row
 * and cell operations return false whatever happens; only Init, the file functions and
 * GetMinMaxValue return a meaningful bool.
 */
#include "measurement/clsVsFlexArray.h"

#include "common/clsString.h"
#include "common/number_text.h"
#include "platform/os/file_read.h"
#include "platform/widgets/grid_model.h"
#include "platform/os/temp_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

using platform::GridModel;

namespace {

// Remembers current cell and selection, selects the whole grid, and puts
// them back when it ends.
class WholeGridSelection {
public:
    // The current cell and selection are captured before the whole-grid selection replaces them.
    // An empty grid is not selected, since Rows() - 1 or Cols() - 1 would be -1.
    explicit WholeGridSelection(GridModel& g)
        : m_grid(g), m_row(g.Row()), m_col(g.Col()), m_rowSel(g.RowSel()), m_colSel(g.ColSel())
    {
        if (g.Rows() > 0 && g.Cols() > 0)
            g.Select(0, 0, g.Rows() - 1, g.Cols() - 1);
    }
    ~WholeGridSelection()
    {
        // Saved positions are clamped because the grid may have shrunk meanwhile; a saved row 9 in
        // a grid now of 5 rows comes back as row 4.
        if (m_grid.Rows() > 0 && m_grid.Cols() > 0)
            m_grid.Select(std::min(m_row, m_grid.Rows() - 1), std::min(m_col, m_grid.Cols() - 1),
                          std::min(m_rowSel, m_grid.Rows() - 1), std::min(m_colSel, m_grid.Cols() - 1));
    }
    // Not copyable, so the selection is restored exactly once.
    WholeGridSelection(const WholeGridSelection&) = delete;
    WholeGridSelection& operator=(const WholeGridSelection&) = delete;

private:
    GridModel& m_grid;
    int m_row, m_col, m_rowSel, m_colSel;
};

// Produces the head "rows,cols;" followed by the Clip of the whole grid; a 3 x 4 grid starts
// "3,4;". The guard must stay alive until Clip has been read.
std::string gridText(GridModel& g)
{
    WholeGridSelection whole(g);
    return std::to_string(g.Rows()) + "," + std::to_string(g.Cols()) + ";" + g.Clip();
}

// Only the columns both grids have are copied; any further columns of the target keep their text.
void copyRow(const GridModel& from, int fromRow, GridModel& to, int toRow)
{
    for (int c = 0; c < std::min(from.Cols(), to.Cols()); ++c)
        to.SetTextMatrix(toRow, c, from.TextMatrix(fromRow, c));
}

} // namespace

GridModel& clsVsFlexArray::grid() const
{
    if (!m_grid)
        throw std::logic_error("clsVsFlexArray used before Init");
    return *m_grid;
}

bool clsVsFlexArray::Init(GridModel& grid)
{
    m_grid = &grid;
    return true;
}

bool clsVsFlexArray::vsfDeleteRow(int32_t from, int32_t to)
{
    GridModel& g = grid();
    if (g.Rows() == 0)
        return false;
    // Deleting every row below the header shrinks the grid in one step instead of removing the
    // rows one by one.
    if (from == 1 && to == g.Rows() - 1) {
        g.SetRows(1);
        return false;
    }
    // Rows are removed bottom-up so that the rows still to delete keep their indexes, and `to` is
    // clamped to the last row. With 5 rows, from 2 and to 9, rows 4, 3 and 2 go.
    for (int32_t r = std::min(to, g.Rows() - 1); r >= from && r >= 0; --r)
        g.RemoveRow(r);
    return false;
}

bool clsVsFlexArray::vsfCopyRow(const GridModel& source, int32_t from, int32_t to, GridModel& target)
{
    // Negative bounds leave the target unchanged; from > to gives the target zero rows.
    if (from < 0 || to < 0)
        return false;
    // From 3 to 5, the target gets 3 rows holding source rows 3, 4 and 5 at 0, 1 and 2.
    target.SetCols(source.Cols());
    target.SetRows(std::max(to - from + 1, 0));
    for (int32_t r = from; r <= to; ++r)
        copyRow(source, r, target, r - from);
    return false;
}

bool clsVsFlexArray::vsfCutRow(const GridModel& source, int32_t from, int32_t to, GridModel& target)
{
    // The copy must come first, or the rows would already be gone.
    vsfCopyRow(source, from, to, target);
    vsfDeleteRow(from, to);
    return false;
}

bool clsVsFlexArray::vsfInsertRow(GridModel& target, int32_t& insertRow, const GridModel& source)
{
    if (insertRow == -1)
        insertRow = 0;
    const int n = source.Rows();
    // The target grows first so the n empty rows sit at its end; ShiftRowsDown then brings them to
    // insertRow, where they are filled. With 4 target rows, 2 source rows and insertRow 1, the
    // result has 6 rows and the source rows land at 1 and 2.
    target.SetRows(target.Rows() + n);
    ShiftRowsDown(target, insertRow, n);
    for (int r = 0; r < n; ++r)
        copyRow(source, r, target, insertRow + r);
    return false;
}

void clsVsFlexArray::ShiftRowsDown(GridModel& g, int32_t insertRow, int count)
{
    // Works from the last row up, taking each row from count places above. Nothing moves when
    // insertRow + count is at or past the end.
    for (int32_t r = g.Rows() - 1; r >= insertRow + count; --r)
        g.MoveRow(r - count, r);
}

bool clsVsFlexArray::vsfNumRow(int32_t start, int column, const std::string& prefix)
{
    GridModel& g = grid();
    // The label is the row index itself; with prefix "P", start 1 and 4 rows, rows 1 to 3 read P1,
    // P2, P3.
    for (int32_t r = start; r < g.Rows(); ++r)
        g.SetTextMatrix(r, column, prefix + std::to_string(r));
    return false;
}

bool clsVsFlexArray::vsfStringToRows(int32_t from, int32_t to, int column, const std::string& text)
{
    // Nothing is written when from > to.
    for (int32_t r = from; r <= to; ++r)
        grid().SetTextMatrix(r, column, text);
    return false;
}

bool clsVsFlexArray::vsfDeleteCell()
{
    grid().SetTextMatrix(grid().Row(), grid().Col(), {});
    return false;
}

bool clsVsFlexArray::vsfDeleteCol(int column, int32_t from, int32_t to)
{
    // The column stays; only its text in rows from..to is emptied.
    return vsfStringToRows(from, to, column, {});
}

int64_t clsVsFlexArray::AIx(int32_t row, int col) const
{
    // Widened to 64 bits before the multiply; row 3, col 2 in 5 columns gives 17.
    return static_cast<int64_t>(row) * grid().Cols() + col;
}

bool clsVsFlexArray::vsfAddBlankRow()
{
    grid().AddRow();
    return false;
}

bool clsVsFlexArray::vsfInsertBlankRow(int32_t insertRow, int count)
{
    // Same growth-then-shift as vsfInsertRow, leaving the count new rows empty.
    grid().SetRows(grid().Rows() + count);
    ShiftRowsDown(grid(), insertRow, count);
    return false;
}

void clsVsFlexArray::vsfInsertCol(int insertCol, int count)
{
    GridModel& g = grid();
    g.SetCols(g.Cols() + count);
    // Columns move right-to-left for the same reason rows move bottom-up.
    for (int c = g.Cols() - 1; c >= insertCol + count; --c)
        g.MoveCol(c - count, c);
}

void clsVsFlexArray::AktivCell(int32_t row, int col)
{
    grid().Select(row, col, row, col);
}

void clsVsFlexArray::AktivRow(int32_t row)
{
    grid().Select(row, 0, row, grid().Cols() - 1);
}

void clsVsFlexArray::SetCellColor(int32_t row, int col, int32_t back, int32_t fore)
{
    // The coloured cell also becomes the current cell.
    AktivCell(row, col);
    grid().SetCellColors(row, col, back, fore);
}

std::string clsVsFlexArray::GetCellValue(int32_t row, int col)
{
    // Reading a value also moves the current cell to it.
    AktivCell(row, col);
    return grid().TextMatrix(row, col);
}

bool clsVsFlexArray::vsfSetColor(int32_t row1, int32_t row2, int32_t col1, int32_t col2, int32_t back, int32_t fore)
{
    if (row1 < 0 || row2 < 0)
        return false;
    // Corners may come in any order; rows 5 and 2 cover rows 2 to 5.
    for (int32_t r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
        for (int32_t c = std::min(col1, col2); c <= std::max(col1, col2); ++c)
            SetCellColor(r, c, back, fore);
    return false;
}

bool clsVsFlexArray::vsfMergeGrids(const GridModel& source, GridModel& target, int16_t withHeader)
{
    // The column count is copied even when withHeader is rejected.
    target.SetCols(source.Cols());
    if (withHeader != -1 && withHeader != 0)
        return false;
    const int first = withHeader == -1 ? 0 : 1;
    const int s = target.Rows();
    // New rows go after the target's existing ones. With 3 target rows, 4 source rows and
    // withHeader 0, source rows 1 to 3 become target rows 3 to 5.
    const int added = std::max(source.Rows() - first, 0);
    target.SetRows(s + added);
    for (int i = 0; i < added; ++i)
        copyRow(source, first + i, target, s + i);
    return false;
}

std::string clsVsFlexArray::FlexGrid_GetData(GridModel& grid)
{
    WholeGridSelection whole(grid);
    return grid.Clip();
}

void clsVsFlexArray::FlexGrid_SetData(const std::string& text, GridModel& grid)
{
    // An empty grid is left alone, since no selection can cover it.
    if (grid.Rows() == 0 || grid.Cols() == 0)
        return;
    grid.Select(0, 0, grid.Rows() - 1, grid.Cols() - 1);
    grid.SetClip(text);
    grid.Select(0, 0, 0, 0);
}

bool clsVsFlexArray::FlexGrid_Save(const std::string& fileName, GridModel& grid)
{
    return platform::writeFileAtomically(fileName, gridText(grid));
}

bool clsVsFlexArray::FlexGrid_SaveInOpenFile(std::ostream& file, GridModel& grid)
{
    // A grid with no rows writes only its head, such as "0,4;".
    if (grid.Rows() > 0)
        file << gridText(grid);
    else
        file << "0," << grid.Cols() << ";";
    file << "<<<<<>>>>>\r\n\r\n";
    return true;
}

bool clsVsFlexArray::FlexGrid_Read(const std::string& fileName, GridModel& grid)
{
    // 50 million cells of a few characters each at the most (see below).
    std::string text;
    if (!platform::readWholeFile(fileName, std::uint64_t(512) << 20, text).ok())
        return false;
    // The head runs up to the first ';' and is split at its first ','. In "3,4;..." this gives
    // rows 3 and cols 4; a part that fails to parse reads nothing.
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string::npos)
        return false;
    const std::string head = text.substr(0, semicolon);
    const std::size_t comma = head.find(',');
    if (comma == std::string::npos)
        return false;
    const auto rows = numtext::CLng(numtext::Val(head.substr(0, comma)));
    const auto cols = numtext::CLng(numtext::Val(head.substr(comma + 1)));
    // A head that names no cell, or more than a grid can hold, reads nothing.
    constexpr int32_t MaxCells = 50'000'000;
    if (!rows || !cols || *rows <= 0 || *cols <= 0 || static_cast<int64_t>(*rows) * *cols > MaxCells)
        return false;
    // Texts are cleared, and the grid only grows, so a larger grid keeps its size and the Clip
    // fills just its top-left rows x cols block.
    grid.ClearTexts();
    grid.SetRows(std::max(grid.Rows(), *rows));
    grid.SetCols(std::max(grid.Cols(), *cols));
    grid.Select(0, 0, *rows - 1, *cols - 1);
    grid.SetClip(text.substr(semicolon + 1));
    grid.Select(0, 0, 0, 0);
    return true;
}

bool clsVsFlexArray::GetMinMaxValue(GridModel& grid, int column, float& minimum, float& maximum)
{
    bool any = false;
    // Each cell is made current while read, so the current cell ends on the column's last row.
    // Cells that are not numbers are skipped, and the first number sets both outputs. Cells "3",
    // "x" and "1.5" give min 1.5 and max 3.
    for (int r = 0; r < grid.Rows(); ++r) {
        grid.Select(r, column, r, column);
        const std::optional<float> v = numtext::ToSingle(grid.TextMatrix(r, column));
        if (!v)
            continue;
        if (!any || *v < minimum)
            minimum = *v;
        if (!any || *v > maximum)
            maximum = *v;
        any = true;
    }
    return any;
}

int32_t clsVsFlexArray::vsf_CELLHOEHE(const std::string& text, int charsPerLine, int lineHeight)
{
    if (charsPerLine <= 0)
        return lineHeight;
    const auto length = static_cast<int64_t>(common::CharacterCount(text));
    // Lines come from a ceiling division with at least one line, so empty text is one line high.
    // For example, 25 characters at 10 per line with lineHeight 240 give 3 lines, 720.
    const int64_t lines = std::max<int64_t>(1, (length + charsPerLine - 1) / charsPerLine);
    return static_cast<int32_t>(lines * lineHeight);
}
