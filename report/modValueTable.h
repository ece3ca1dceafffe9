#pragma once
// The value table of the value report: the template's table filled from the
// point table, and how its rows fall onto table pages.
#include "measurement/measurement_state.h"
#include "platform/widgets/grid_model.h"
#include "report/program_settings.h"
#include "templates/TemplateDocument.h"

#include <cstdint>
#include <string>
#include <vector>

namespace report {

// The first table of the detail band (index order), or nullptr.
const templates::TableElement* FindTable(const templates::TemplateDocument& doc);

// Height of a table row in twips for the table's font: the font's line
// height plus two pixels of padding above and below, as the grid shows it.
std::int32_t TableRowHeight(const templates::FontStyle& font);

// One table page: the heading row when the table has one, then grid rows
// FirstRow to LastRow (inclusive; none when LastRow < FirstRow).
struct TablePage {
    bool Heading = false;
    int FirstRow = 0;
    int LastRow = 0;
};

struct TablePaging {
    int RowsPerPage = 0;     // R: grid rows a page shows, heading included
    int DataRowsPerPage = 0; // d
    std::vector<TablePage> Pages;
};

// Pages of a table of `rows` grid rows (heading included when fixedRows is
// 1) in a box `heightTwips` high with rows `rowHeightTwips` high. False with
// a message when not one data row fits on a page.
bool PageTable(std::int32_t heightTwips, std::int32_t rowHeightTwips, int rows, int fixedRows, TablePaging& paging,
               std::string& error);

// The table's cells: heading row and one row per point of the point table,
// three columns (label and two values of the plane, Cartesian or polar as
// the settings say; polar values are radius and angle about the centre of
// the points' least-squares circle, the centre of every result). False with
// the language's message when a coordinate is not a number. A value too wide
// for a result's place is "-----" and sets *narrowed (when given).
bool FillTableDetail(const templates::TableElement& table, const measurement::MeasurementContext& m,
                     const ProgramSettings& settings, platform::GridModel& cells, std::string& error,
                     bool* narrowed = nullptr);

// Polar value of a plane point: radius and angle in degrees, 0 to 360
// counter-clockwise from the first axis.
void PolarValue(float x, float y, float& radius, float& angle);

// Column widths in 0.1 mm: "FIX" the template's widths, "VAR" equal parts
// of the table's width, any other tag 0.
std::vector<std::int32_t> TableColumnWidths(const templates::TableElement& table, int cols);

} // namespace report
