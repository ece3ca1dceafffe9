/*
 * Sets up the point table as a single header row of seven columns, with their texts, widths and
 * alignments.
 */
#include "measurement/modGrid.h"

#include "common/modTextLookup.h"
#include "platform/widgets/grid_model.h"

namespace measurement {

namespace {

// Alignment codes of the grid control.
constexpr int AlignLeftCenter = 1;
constexpr int AlignRightCenter = 7;
// The label column 0 and six value columns; the header of column c is text 20 + c, so texts 20 to
// 26.
constexpr int ColumnCount = 7;

} // namespace

void InitInputGrid(platform::GridModel& table)
{
    table.SetCols(ColumnCount);
    // A single row that is also the fixed row, so the table holds only the header until points are
    // added.
    table.SetRows(1);
    table.SetFixedRows(1);
    table.SetFixedCols(1);
    SetInputGridHeaders(table);
    SetInputGridColWidths(table);
    SetInputGridColAlignment(table);
}

void SetInputGridHeaders(platform::GridModel& table)
{
    for (int c = 0; c < ColumnCount; ++c) {
        table.Select(0, c, 0, c);
        table.SetTextMatrix(0, c, common::GetGridText(static_cast<int16_t>(20 + c)));
    }
}

void SetInputGridColWidths(platform::GridModel& table)
{
    for (int c = 0; c < ColumnCount; ++c)
        table.SetColWidth(c, 1000);
}

void SetInputGridColAlignment(platform::GridModel& table)
{
    // K is aligned like the label column, not like I and J.
    for (int c = 0; c < ColumnCount; ++c)
        table.SetColAlignment(c, (c == 0 || c == 6) ? AlignLeftCenter : AlignRightCenter);
}

} // namespace measurement
