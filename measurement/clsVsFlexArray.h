#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace platform {
class GridModel;
}

// Grid helper over a grid model: row and column operations, row labels,
// colours, the Clip text of a whole grid, the grid file and grid record.
// Bind it with Init first. Every cell of another grid is addressed in that
// grid's own columns. Invalid rows or columns change nothing, as in the grid
// model. (The window side — in-cell editor, clipboard, column widths from
// text, cell pictures — belongs to the grid widget.)
class clsVsFlexArray {
public:
    bool Init(platform::GridModel& grid);

    // Removes rows from..to of the bound grid (nothing when from > to);
    // exactly 1..Rows-1 leaves the header row only.
    bool vsfDeleteRow(int32_t from, int32_t to);
    // target becomes rows from..to of source, with source's columns.
    bool vsfCopyRow(const platform::GridModel& source, int32_t from, int32_t to, platform::GridModel& target);
    // vsfCopyRow, then vsfDeleteRow on the bound grid.
    bool vsfCutRow(const platform::GridModel& source, int32_t from, int32_t to, platform::GridModel& target);
    // Inserts every row of source in front of row insertRow of target (the
    // bound grid); -1 becomes 0 and is handed back.
    bool vsfInsertRow(platform::GridModel& target, int32_t& insertRow, const platform::GridModel& source);
    // Cell (r, column) = prefix + r for r = start .. Rows-1.
    bool vsfNumRow(int32_t start, int column, const std::string& prefix);
    bool vsfStringToRows(int32_t from, int32_t to, int column, const std::string& text);
    // Empties the current cell.
    bool vsfDeleteCell();
    bool vsfDeleteCol(int column, int32_t from, int32_t to);
    // Linear cell index row * Cols + col of the bound grid.
    int64_t AIx(int32_t row, int col) const;
    bool vsfAddBlankRow();
    bool vsfInsertBlankRow(int32_t insertRow, int count);
    void vsfInsertCol(int insertCol, int count);

    void AktivCell(int32_t row, int col);
    // Current row, column 0, selection to the last column.
    void AktivRow(int32_t row);
    void SetCellColor(int32_t row, int col, int32_t back, int32_t fore);
    std::string GetCellValue(int32_t row, int col);
    bool vsfSetColor(int32_t row1, int32_t row2, int32_t col1, int32_t col2, int32_t back, int32_t fore);

    // Appends the rows of source to target: all with withHeader -1, all but
    // the first with 0; any other value copies only the column count.
    bool vsfMergeGrids(const platform::GridModel& source, platform::GridModel& target, int16_t withHeader);

    // The whole grid as Clip text; current cell and selection stay.
    std::string FlexGrid_GetData(platform::GridModel& grid);
    // Fills the whole grid from Clip text (its size stays); current cell (0, 0).
    void FlexGrid_SetData(const std::string& text, platform::GridModel& grid);
    // Grid file "rows,cols;" + Clip text, written in one step.
    bool FlexGrid_Save(const std::string& fileName, platform::GridModel& grid);
    // Grid record: the same text, "<<<<<>>>>>", CR LF, CR LF.
    bool FlexGrid_SaveInOpenFile(std::ostream& file, platform::GridModel& grid);
    // Reads a grid file; false when it is missing or has no "rows,cols;" head.
    bool FlexGrid_Read(const std::string& fileName, platform::GridModel& grid);

    // Smallest and largest number in a column; false (outputs unchanged) when
    // no cell of it holds a number.
    bool GetMinMaxValue(platform::GridModel& grid, int column, float& minimum, float& maximum);

    // Height of a cell whose text wraps after charsPerLine characters.
    static int32_t vsf_CELLHOEHE(const std::string& text, int charsPerLine, int lineHeight);

private:
    platform::GridModel& grid() const;
    // Moves the rows from insertRow on down by count; the count empty rows
    // at the end of the grid end up in front of insertRow.
    static void ShiftRowsDown(platform::GridModel& g, int32_t insertRow, int count);

    platform::GridModel* m_grid = nullptr;
};
