#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The cell model of a grid control: rows and columns of text cells, fixed
// rows and columns, the current cell and the selection, the Clip text, column
// widths (twips) and alignment, cell colours. Plain C++ so that the point
// table, the template tables and the value-report tables share it with or
// without a widget over it.
//
// Rows and columns are 0-based. An index outside the grid is the grid's
// "invalid row or column" failure, told by the result: a setter returns false
// and changes nothing, a getter returns the empty text, the default width,
// alignment or colour (HasCell tells a caller that must know).
class GridModel {
public:
    // Cell colour that means "the grid's default colour".
    static constexpr std::int32_t DefaultColor = -1;

    GridModel() = default;
    GridModel(int rows, int cols);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    // Growing adds empty cells; shrinking drops the cells beyond. Current cell
    // and selection are pulled inside the new size. A negative count is refused.
    bool SetRows(int rows);
    bool SetCols(int cols);
    // Makes room for `rows` rows at the present column count, so rows added
    // up to that count move no cell. Size and content stay as they are.
    void ReserveRows(int rows);

    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    bool SetFixedRows(int n);
    bool SetFixedCols(int n);

    bool HasCell(int row, int col) const { return hasRow(row) && hasCol(col); }
    const std::string& TextMatrix(int row, int col) const;
    bool SetTextMatrix(int row, int col, std::string text);

    // Linear cell text: index row * Cols() + col.
    const std::string& TextArray(std::int64_t index) const;
    bool SetTextArray(std::int64_t index, std::string text);

    // Current cell and the far corner of the selection (Row/Col and RowSel/ColSel).
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    int RowSel() const { return m_rowSel; }
    int ColSel() const { return m_colSel; }
    // Setting the current cell collapses the selection onto it.
    bool SetRow(int row);
    bool SetCol(int col);
    bool SetRowSel(int row);
    bool SetColSel(int col);
    bool Select(int row, int col, int rowSel, int colSel);

    // Text of the selected cells: cells separated by tab, rows by CR.
    std::string Clip() const;
    // Fills the selection from Clip text, starting at its top-left cell; text
    // beyond the selection or the grid is dropped.
    void SetClip(const std::string& text);

    // Empties every cell text (size, colours and widths stay).
    void ClearTexts();

    // Changes with every change of a cell's text or of the grid's size, to a
    // value no grid had before (a copy starts with its original's). A reader
    // that keeps the revision of what it read tells whether the cells are
    // still those it read.
    std::uint64_t Revision() const { return m_revision; }

    bool AddRow();
    bool RemoveRow(int row);
    // Moves the row at position from to position to (the rows between shift).
    bool MoveRow(int from, int to);
    bool MoveCol(int from, int to);

    // Column width in twips; -1 means the grid's default width.
    int ColWidth(int col) const;
    bool SetColWidth(int col, int twips);
    // Alignment code of the grid control (0 left-top … 9 general).
    int ColAlignment(int col) const;
    bool SetColAlignment(int col, int alignment);

    std::int32_t CellBackColor(int row, int col) const;
    std::int32_t CellForeColor(int row, int col) const;
    bool SetCellColors(int row, int col, std::int32_t back, std::int32_t fore);

private:
    // Cell texts alone, so a large point table holds one string a cell;
    // colours in a layer of their own, made when the first one is set.
    using Cell = std::string;
    struct CellColors {
        std::int32_t back = DefaultColor;
        std::int32_t fore = DefaultColor;
    };
    struct Column {
        int width = -1;
        int alignment = 9;
    };

    bool hasRow(int row) const { return row >= 0 && row < m_rows; }
    bool hasCol(int col) const { return col >= 0 && col < m_cols; }
    std::size_t index(int row, int col) const;
    Cell& cell(int row, int col);
    const Cell& cell(int row, int col) const;
    void clampCursor();
    void changed();
    // Applies an operation on the row-major cell vector to each layer.
    template <typename Op>
    void eachLayer(Op op);

    std::uint64_t m_revision = 0;
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    std::vector<Cell> m_cells; // row-major
    std::vector<CellColors> m_colors; // empty, or one per cell as m_cells
    std::vector<Column> m_columns;
};

} // namespace platform
