#include "report/modTablePages.h"

#include "canvas/clsEnhMetaFile.h"
#include "canvas/printer_orientation.h"
#include "common/modSystem.h"
#include "common/number_text.h"
#include "report/modTemplateElements.h"

namespace report {

namespace {

constexpr std::int32_t kHeadingShade = 0xDCDCDC;
constexpr std::int32_t kCellPadding = 10; // 1 mm beside the text

// Gives the printer back its orientation: opening a table page turns it to
// the table's shape.
class OrientationGuard {
public:
    OrientationGuard() : m_orientation(canvas::PrinterOrientation()) {}
    ~OrientationGuard() { canvas::SetPrinterOrientation(m_orientation); }
    OrientationGuard(const OrientationGuard&) = delete;
    OrientationGuard& operator=(const OrientationGuard&) = delete;

private:
    int m_orientation;
};

bool DrawRow(clsEnhMetaFile& canvas, const templates::TableElement& table, const platform::GridModel& cells, int row,
             bool heading, const std::vector<std::int32_t>& widths, std::int32_t x, std::int32_t y, std::int32_t h)
{
    const int textHeight = RoundHalfEven(table.FontSize * 3.528 * 1.15); // points to 0.1 mm, with leading
    const std::int32_t textTop = y + std::max(0, (h - textHeight) / 2);
    for (int c = 0; c < cells.Cols() && c < static_cast<int>(widths.size()); ++c) {
        const std::int32_t x2 = x + widths[c];
        if (heading && !canvas.F_Box(x, y, x2, y + h, kHeadingShade))
            return false;
        if (table.GridLines == 1 && !canvas.L_Box(x, y, x2, y + h, 1, 0, 0))
            return false;
        std::string font = table.FontName;
        // Headings centred, values right-aligned as the grid's columns are.
        if (!canvas.TextBox(cells.TextMatrix(row, c), x + kCellPadding, textTop, x2 - kCellPadding, y + h, 0,
                            FontPoints(table.FontSize), font, table.FontItalic ? 1 : 0, table.FontBold || heading ? 700 : 400,
                            table.FontUnderline ? 1 : 0, heading ? 1 : 2, 0))
            return false;
        x = x2;
    }
    return true;
}

} // namespace

std::vector<std::string> TablePageFiles::Files() const
{
    std::vector<std::string> files{std::string()};
    for (const auto& page : pages)
        files.push_back(page.path());
    files.emplace_back();
    return files;
}

bool CreateTableEmf(clsEnhMetaFile& canvas, const templates::TableElement& table, const platform::GridModel& cells,
                    const TablePage& page, std::int32_t rowHeightTwips, float marginLeft, float marginTop,
                    std::string& error)
{
    const std::vector<std::int32_t> widths = TableColumnWidths(table, cells.Cols());
    const std::int32_t h = RoundHalfEven(TwipsToTenthMm(rowHeightTwips));
    const std::int32_t x1 = RoundHalfEven(10.0 * marginLeft);
    const std::int32_t y1 = RoundHalfEven(10.0 * marginTop);
    std::int32_t y = y1;
    canvas.TextColor(table.ForeColor);
    bool ok = !page.Heading || DrawRow(canvas, table, cells, 0, true, widths, x1, y, h);
    if (page.Heading)
        y += h;
    for (int row = page.FirstRow; ok && row <= page.LastRow; ++row, y += h)
        ok = DrawRow(canvas, table, cells, row, false, widths, x1, y, h);
    std::int32_t width = 0;
    for (std::int32_t w : widths)
        width += w;
    if (ok && table.BorderStyle == 1 && y > y1)
        ok = canvas.L_Box(x1, y1, x1 + width, y, 1, 0, 0);
    if (!ok)
        error = canvas.LastError();
    return ok;
}

bool CreateTableGraphic(const templates::TemplateDocument& doc, const measurement::MeasurementContext& m,
                        const ReportSettings& settings, TablePageFiles& files, std::string& error)
{
    const templates::TableElement* table = FindTable(doc);
    if (!table) {
        error = "The template has no table.";
        return false;
    }
    platform::GridModel cells;
    if (!FillTableDetail(*table, m, settings, cells, error))
        return false;
    const std::int32_t rowHeight = TableRowHeight(*table);
    TablePaging paging;
    if (!PageTable(table->Height, rowHeight, cells.Rows(), cells.FixedRows(), paging, error))
        return false;
    // The frame takes the margins in too: the table is drawn from them, and
    // a frame of the table's size alone would cut its right and bottom part.
    const std::int32_t frameW = RoundHalfEven((TwipsToTenthMm(table->Width) + 10.0 * doc.MarginLeft) * 10);
    const std::int32_t frameH = RoundHalfEven((TwipsToTenthMm(table->Height) + 10.0 * doc.MarginTop) * 10);
    OrientationGuard orientation;
    for (const TablePage& page : paging.Pages) {
        files.pages.emplace_back(CreateTempFile(&error));
        const std::string& file = files.pages.back().path();
        if (file.empty())
            return false;
        clsEnhMetaFile canvas;
        if (!canvas.OpenMeta(file, 0, 0, frameW, frameH)) {
            error = "The table page " + file + " cannot be created.";
            return false;
        }
        if (!CreateTableEmf(canvas, *table, cells, page, rowHeight, doc.MarginLeft, doc.MarginTop, error))
            return false;
        if (!canvas.CloseMeta()) {
            error = canvas.LastError();
            return false;
        }
    }
    return true;
}

} // namespace report
