/*
 * Implements GridModel over three vectors: a row-major vector of cell texts, an optional colour
 * vector of the same length, and a vector of per-column width and alignment. Every change of shape
 * goes through eachLayer, so a colour moves with its text. Every change of text or size calls
 * changed, which draws a new revision from one process-wide counter. After a size change,
 * clampCursor pulls the current cell and the selection back inside the grid. An index outside the
 * grid makes a setter return false before it touches anything, and makes a getter return a
 * default.
 */
#include "platform/widgets/grid_model.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace platform {

namespace {

// Getters hand out references, so a read outside the grid needs an empty string that outlives the
// call.
const std::string kNoText;

// Always yields at least one part. "a\tb" gives {"a", "b"}, an empty text gives {""}, and a
// trailing separator gives an empty last part. On the last part end is npos, and substr stops at
// the end of the text.
std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// The cells of a rows x oldCols grid rearranged for cols columns.
template <typename T>
void reshape(std::vector<T>& cells, int rows, int oldCols, int cols)
{
    // New cells start default-constructed, and only the first min(cols, oldCols) cells of each row
    // are moved over. Turning a 2x2 grid into 2x3 moves cell (1,0) from index 2 to index 3, so it
    // stays at row 1, column 0.
    std::vector<T> out(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    const int keep = std::min(cols, oldCols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < keep; ++c)
            out[static_cast<std::size_t>(r) * cols + c] = std::move(cells[static_cast<std::size_t>(r) * oldCols + c]);
    cells = std::move(out);
}

} // namespace

// The colour layer is touched only once it exists, so it stays either empty or the same length as
// m_cells.
template <typename Op>
void GridModel::eachLayer(Op op)
{
    op(m_cells);
    if (!m_colors.empty())
        op(m_colors);
}

void GridModel::changed()
{
    // One sequence for all grids: a grid that replaces another never shows its revision.
    static std::atomic<std::uint64_t> last{0};
    // Relaxed ordering is enough, since only distinct values matter. The + 1 makes every drawn
    // revision at least 1, so it never equals the 0 that a grid starts with.
    m_revision = last.fetch_add(1, std::memory_order_relaxed) + 1;
}

GridModel::GridModel(int rows, int cols)
{
    // With no rows yet, SetCols only sizes the column settings, and SetRows then grows the cells
    // to rows * cols. A negative count is refused and leaves that dimension at 0.
    SetCols(cols);
    SetRows(rows);
}

bool GridModel::SetRows(int rows)
{
    if (rows < 0)
        return false;
    if (rows != m_rows)
        changed();
    // Rows sit in turn along the row-major vector, so resizing adds or drops whole rows at the end
    // and leaves every kept cell at its index. The product is taken in size_t so it cannot
    // overflow int.
    eachLayer([&](auto& v) { v.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(m_cols)); });
    m_rows = rows;
    // The fixed rows never outnumber the rows.
    m_fixedRows = std::min(m_fixedRows, rows);
    clampCursor();
    return true;
}

void GridModel::ReserveRows(int rows)
{
    // Only the text layer is reserved, so a colour layer can still reallocate when rows are added.
    if (rows > m_rows)
        m_cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(m_cols));
}

bool GridModel::SetCols(int cols)
{
    if (cols < 0)
        return false;
    if (cols != m_cols) {
        changed();
        // reshape needs the old column count, so m_cols changes only after it.
        eachLayer([&](auto& v) { reshape(v, m_rows, m_cols, cols); });
        m_cols = cols;
    }
    // New columns take the default width -1 and alignment 9. Shrinking drops the settings of the
    // columns that are cut off.
    m_columns.resize(static_cast<std::size_t>(cols));
    m_fixedCols = std::min(m_fixedCols, cols);
    clampCursor();
    return true;
}

bool GridModel::SetFixedRows(int n)
{
    // n may equal m_rows, which makes every row fixed.
    if (n < 0 || n > m_rows)
        return false;
    m_fixedRows = n;
    return true;
}

bool GridModel::SetFixedCols(int n)
{
    if (n < 0 || n > m_cols)
        return false;
    m_fixedCols = n;
    return true;
}

std::size_t GridModel::index(int row, int col) const
{
    // Computed in size_t so that a large grid does not overflow int. Callers check the bounds
    // first.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) + static_cast<std::size_t>(col);
}

GridModel::Cell& GridModel::cell(int row, int col) { return m_cells[index(row, col)]; }

const GridModel::Cell& GridModel::cell(int row, int col) const { return m_cells[index(row, col)]; }

const std::string& GridModel::TextMatrix(int row, int col) const
{
    return HasCell(row, col) ? cell(row, col) : kNoText;
}

bool GridModel::SetTextMatrix(int row, int col, std::string text)
{
    if (!HasCell(row, col))
        return false;
    Cell& target = cell(row, col);
    // Writing the same text leaves the revision alone.
    if (target != text) {
        target = std::move(text);
        changed();
    }
    return true;
}

const std::string& GridModel::TextArray(std::int64_t index) const
{
    // The index is 64-bit so that a caller's row * Cols() + col need not overflow. It is checked
    // against the present cell count.
    if (index < 0 || index >= static_cast<std::int64_t>(m_cells.size()))
        return kNoText;
    return m_cells[static_cast<std::size_t>(index)];
}

bool GridModel::SetTextArray(std::int64_t index, std::string text)
{
    if (index < 0 || index >= static_cast<std::int64_t>(m_cells.size()))
        return false;
    Cell& target = m_cells[static_cast<std::size_t>(index)];
    if (target != text) {
        target = std::move(text);
        changed();
    }
    return true;
}

void GridModel::clampCursor()
{
    // For an empty grid the last row and column are taken as 0, not -1, so the cursor stays at 0
    // rather than going negative.
    const int lastRow = std::max(m_rows - 1, 0);
    const int lastCol = std::max(m_cols - 1, 0);
    m_row = std::min(m_row, lastRow);
    m_rowSel = std::min(m_rowSel, lastRow);
    m_col = std::min(m_col, lastCol);
    m_colSel = std::min(m_colSel, lastCol);
}

bool GridModel::SetRow(int row)
{
    if (!hasRow(row))
        return false;
    // The selection collapses onto the new cell: after Select(0, 0, 3, 3), SetRow(2) leaves RowSel
    // at 2 and ColSel equal to Col, which is 0.
    m_row = m_rowSel = row;
    m_colSel = m_col;
    return true;
}

bool GridModel::SetCol(int col)
{
    if (!hasCol(col))
        return false;
    m_col = m_colSel = col;
    m_rowSel = m_row;
    return true;
}

// Moves only the far corner, so the selection stretches from the current cell.
bool GridModel::SetRowSel(int row)
{
    if (!hasRow(row))
        return false;
    m_rowSel = row;
    return true;
}

bool GridModel::SetColSel(int col)
{
    if (!hasCol(col))
        return false;
    m_colSel = col;
    return true;
}

bool GridModel::Select(int row, int col, int rowSel, int colSel)
{
    // Both corners must be cells, or nothing changes.
    if (!HasCell(row, col) || !HasCell(rowSel, colSel))
        return false;
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    return true;
}

std::string GridModel::Clip() const
{
    // With no cells, the cursor (0, 0) names no cell, so there is nothing to read.
    if (m_rows == 0 || m_cols == 0)
        return {};
    // Sorting the corners lets a selection made upwards or leftwards read from the top-left first.
    // For example, Row 2, Col 2, RowSel 0, ColSel 1 spans rows 0 to 2 and columns 1 to 2.
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    std::string out;
    for (int r = r1; r <= r2; ++r) {
        if (r > r1)
            out += '\r';
        for (int c = c1; c <= c2; ++c) {
            if (c > c1)
                out += '\t';
            out += cell(r, c);
        }
    }
    return out;
}

void GridModel::SetClip(const std::string& text)
{
    if (m_rows == 0 || m_cols == 0)
        return;
    const int r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    const int c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    // On a non-empty grid the revision moves on every call, even if the text written equals what
    // was already there.
    changed();
    const std::vector<std::string> lines = split(text, '\r');
    // Lines past the selection's last row and fields past its last column are dropped. A short
    // line, or too few lines, leaves the remaining selected cells as they were.
    for (std::size_t i = 0; i < lines.size() && r1 + static_cast<int>(i) <= r2; ++i) {
        const std::vector<std::string> fields = split(lines[i], '\t');
        for (std::size_t j = 0; j < fields.size() && c1 + static_cast<int>(j) <= c2; ++j)
            cell(r1 + static_cast<int>(i), c1 + static_cast<int>(j)) = fields[j];
    }
}

void GridModel::ClearTexts()
{
    // Only the text layer is cleared, so colours stay. The revision moves even on a grid that is
    // already empty.
    changed();
    for (Cell& c : m_cells)
        c.clear();
}

bool GridModel::AddRow()
{
    // Refused at the int maximum, where m_rows + 1 would overflow.
    return m_rows < std::numeric_limits<int>::max() && SetRows(m_rows + 1);
}

bool GridModel::RemoveRow(int row)
{
    if (!hasRow(row))
        return false;
    changed();
    eachLayer([&](auto& v) {
        // Erasing the row's m_cols cells shifts every later row up by one row in the vector.
        const auto first = v.begin() + static_cast<std::ptrdiff_t>(row) * m_cols;
        v.erase(first, first + m_cols);
    });
    --m_rows;
    m_fixedRows = std::min(m_fixedRows, m_rows);
    clampCursor();
    return true;
}

bool GridModel::MoveRow(int from, int to)
{
    if (!hasRow(from) || !hasRow(to))
        return false;
    // Moving a row onto itself leaves the revision as it is.
    if (from != to)
        changed();
    eachLayer([&](auto& v) {
        const auto rowBegin = [&](int r) { return v.begin() + static_cast<std::ptrdiff_t>(r) * m_cols; };
        // Rotating the span by one row takes the moved row to the far end and shifts the rows
        // between by one. In rows h a b c d, MoveRow(1, 3) rotates a b c to b c a, giving h b c a
        // d.
        if (from < to)
            std::rotate(rowBegin(from), rowBegin(from + 1), rowBegin(to + 1));
        else if (from > to)
            std::rotate(rowBegin(to), rowBegin(from), rowBegin(from + 1));
    });
    return true;
}

bool GridModel::MoveCol(int from, int to)
{
    if (!hasCol(from) || !hasCol(to))
        return false;
    if (from != to)
        changed();
    eachLayer([&](auto& v) {
        // A column move is the same rotation inside each row, done one row at a time.
        for (int r = 0; r < m_rows; ++r) {
            const auto rowBegin = v.begin() + static_cast<std::ptrdiff_t>(r) * m_cols;
            if (from < to)
                std::rotate(rowBegin + from, rowBegin + from + 1, rowBegin + to + 1);
            else if (from > to)
                std::rotate(rowBegin + to, rowBegin + from, rowBegin + from + 1);
        }
    });
    // The column settings rotate the same way, so a width stays with its column.
    if (from < to)
        std::rotate(m_columns.begin() + from, m_columns.begin() + from + 1, m_columns.begin() + to + 1);
    else if (from > to)
        std::rotate(m_columns.begin() + to, m_columns.begin() + from, m_columns.begin() + from + 1);
    return true;
}

int GridModel::ColWidth(int col) const
{
    // A default Column supplies the fallback width -1 and alignment 9.
    return hasCol(col) ? m_columns[static_cast<std::size_t>(col)].width : Column{}.width;
}

bool GridModel::SetColWidth(int col, int twips)
{
    if (!hasCol(col))
        return false;
    m_columns[static_cast<std::size_t>(col)].width = twips;
    return true;
}

int GridModel::ColAlignment(int col) const
{
    return hasCol(col) ? m_columns[static_cast<std::size_t>(col)].alignment : Column{}.alignment;
}

bool GridModel::SetColAlignment(int col, int alignment)
{
    if (!hasCol(col))
        return false;
    m_columns[static_cast<std::size_t>(col)].alignment = alignment;
    return true;
}

std::int32_t GridModel::CellBackColor(int row, int col) const
{
    // Without a colour layer, every cell has the default colour.
    return !HasCell(row, col) || m_colors.empty() ? DefaultColor : m_colors[index(row, col)].back;
}

std::int32_t GridModel::CellForeColor(int row, int col) const
{
    return !HasCell(row, col) || m_colors.empty() ? DefaultColor : m_colors[index(row, col)].fore;
}

bool GridModel::SetCellColors(int row, int col, std::int32_t back, std::int32_t fore)
{
    if (!HasCell(row, col))
        return false;
    // The first colour set creates the layer, with one default entry per cell.
    if (m_colors.empty())
        m_colors.resize(m_cells.size());
    m_colors[index(row, col)] = {back, fore};
    return true;
}

} // namespace platform
