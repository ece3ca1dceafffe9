#include "report/modTablePages.h"

#include "canvas/clsEnhMetaFile.h"
#include "canvas/printer_orientation.h"
#include "common/modSystem.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "measurement/modEvaluation.h"
#include "report/modTemplateElements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace report {

namespace {

// The grid's background is the window colour; templates do not store it.
constexpr std::int32_t kGridBackColor = 0xFFFFFF;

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

// The text table's frame mode: 5 frame and grid lines, 1 frame, 4 grid lines, 0 none.
std::int16_t FrameModeOf(const templates::TableElement& table)
{
    const bool frame = table.BorderStyle == 1, grid = table.GridLines == 1;
    return frame ? (grid ? 5 : 1) : (grid ? 4 : 0);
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
                    std::string& error, bool* narrowed)
{
    const int C = cells.Cols(), N = cells.Rows();
    // The text table reads its arrays from index 1.
    std::vector<std::int32_t> widths{0};
    for (std::int32_t w : TableColumnWidths(table, C))
        widths.push_back(w);
    const std::int32_t x1 = RoundHalfEven(10.0 * marginLeft), y1 = RoundHalfEven(10.0 * marginTop);
    const std::int32_t x2 = RoundHalfEven(10.0 * marginLeft + TwipsToTenthMm(table.Width));
    const std::int32_t y2 = RoundHalfEven(10.0 * marginTop + TwipsToTenthMm(table.Height));
    const std::int32_t rowHeight = RoundHalfEven(TwipsToTenthMm(rowHeightTwips));
    // The text table draws a row line for every row of the table that lies
    // in the box; a page hands it only the rows that can (a line lies in the
    // box only when its distance from the top is at most the box's height
    // and one and a half device pixels of rounding), not the whole table.
    int lineRows = N;
    if (rowHeight > 0) {
        const double slack = 1.5 * 254.0 / std::max(canvas.resolutionY(), 1);
        lineRows = static_cast<int>(std::clamp<double>(std::floor((y2 - y1 + slack) / rowHeight) + 1, 0, N));
    }
    // Only this page's rows, heading first: the text table writes its first
    // text row in the place of the first row it draws, which would hide the
    // first point of a later page of a table without heading.
    std::vector<std::vector<std::string>> texts(1);
    const std::string& font = table.FontName;
    const int italic = table.FontItalic ? 1 : 0, weight = table.FontBold ? 700 : 400,
              underline = table.FontUnderline ? 1 : 0;
    // A value wider than its column would be drawn into the column on its
    // left, its digits mixed with the neighbour's: it prints as "-----". The
    // table ends each text "--" before the cell's right edge.
    auto fitted = [&](const std::string& text, int c) {
        const std::optional<double> width =
            canvas.TextWidthTenthMm(text + "--", FontPoints(table.FontSize), font, italic, weight, underline);
        if (!width || *width <= widths[static_cast<std::size_t>(c) + 1])
            return text;
        if (narrowed)
            *narrowed = true;
        return std::string(measurement::NotShownText);
    };
    auto addRow = [&](int gridRow) {
        std::vector<std::string>& row = texts.emplace_back(1);
        for (int c = 0; c < C; ++c) {
            const std::string& text = cells.TextMatrix(gridRow, c);
            // The values of the points; the heading and the point labels are words.
            row.push_back(gridRow >= cells.FixedRows() && c > 0 ? fitted(text, c) : text);
        }
    };
    if (page.Heading)
        addRow(0);
    for (int r = page.FirstRow; r <= page.LastRow; ++r)
        addRow(r);
    const int textRows = static_cast<int>(texts.size()) - 1;
    const std::vector<std::int32_t> heights(static_cast<std::size_t>(std::max(lineRows, textRows)) + 1, rowHeight);

    canvas.GradientFill(true);
    canvas.BeginColor(kGridBackColor);
    canvas.EndColor(kGridBackColor);
    canvas.TextColor(table.ForeColor);
    std::string tableFont = font;
    const bool ok = canvas.TextTable(x1, y1, x2, y2, widths, heights, C, lineRows, texts, 1, textRows,
                                     page.Heading ? 1 : 0, 1, 0, 0, 0, FontPoints(table.FontSize), tableFont, italic,
                                     weight, underline, 0, FrameModeOf(table));
    canvas.GradientFill(false);
    if (!ok)
        error = canvas.LastError();
    return ok;
}

bool CreateTableGraphic(const templates::TemplateDocument& doc, const measurement::MeasurementContext& m,
                        const ProgramSettings& settings, TablePageFiles& files, std::string& error)
{
    const templates::TableElement* table = FindTable(doc);
    if (!table) {
        error = common::GetGraphicText(1002);
        return false;
    }
    platform::GridModel cells;
    if (!FillTableDetail(*table, m, settings, cells, error, &files.narrowed))
        return false;
    const std::int32_t rowHeight = TableRowHeight(*table);
    TablePaging paging;
    if (!PageTable(table->Height, rowHeight, cells.Rows(), cells.FixedRows(), paging, error))
        return false;
    // Checked before any page is written: a measurement of millions of points
    // would otherwise fill the disk with pages that can never be shown.
    if (paging.Pages.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        error = "The report has too many pages (" + std::to_string(paging.Pages.size()) + ").";
        return false;
    }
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
        if (!CreateTableEmf(canvas, *table, cells, page, rowHeight, doc.MarginLeft, doc.MarginTop, error,
                            &files.narrowed))
            return false;
        if (!canvas.CloseMeta()) {
            error = canvas.LastError();
            return false;
        }
    }
    return true;
}

} // namespace report
