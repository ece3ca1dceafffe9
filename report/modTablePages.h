#pragma once
// Table pages of the value report: the template's table filled from the
// point table, one metafile per table page, the size of the table element.
#include "platform/widgets/grid_model.h"
#include "platform/os/temp_file.h"
#include "report/modValueTable.h"
#include "report/program_settings.h"
#include "templates/TemplateDocument.h"

#include <deque>
#include <string>
#include <vector>

class clsEnhMetaFile;

namespace report {

// The table page files; deleted with the owner. Files() lists them as the
// page composer takes them: index 0 and the last index empty, page k at k.
struct TablePageFiles {
    std::deque<platform::TempFile> pages;
    // A value did not fit its column and prints as "-----".
    bool narrowed = false;
    std::vector<std::string> Files() const;
};

// Fills the first table of the template from the point table and writes its
// table pages. False with a message when the template has no table, the
// table is too low for one row of values, a coordinate is not a number or a
// page cannot be drawn. The printer orientation is the same afterwards.
bool CreateTableGraphic(const templates::TemplateDocument& doc, const measurement::MeasurementContext& m,
                        const ProgramSettings& settings, TablePageFiles& files, std::string& error);

// One table page into the open canvas: the heading row when the page has
// one, then its grid rows, from the template's left and top margins. A
// value wider than its column prints as "-----" and sets *narrowed (when given).
bool CreateTableEmf(clsEnhMetaFile& canvas, const templates::TableElement& table, const platform::GridModel& cells,
                    const TablePage& page, std::int32_t rowHeightTwips, float marginLeft, float marginTop,
                    std::string& error, bool* narrowed = nullptr);

} // namespace report
