// The text table: header row on top, right-aligned texts, skipped cells,
// lines by frame mode, the printer's font given back on every exit.
#include "canvas/printer_font.h"
#include "canvas_page.h"

using namespace canvas_test;
using gdi::RGB;

namespace {

// One text record: its string and its reference point in page units.
struct Drawn {
    std::string text;
    int x, y;
};

// Collects every EMR_EXTTEXTOUTW record's text in record order; each code unit is narrowed to a
// char, which keeps the ASCII cell texts of these tests intact.
std::vector<Drawn> texts(const std::vector<emf::EmfRecord>& records)
{
    std::vector<Drawn> found;
    for (const auto* r : ofType(records, emf::EMR_EXTTEXTOUTW)) {
        const auto& t = data<emf::TextArg>(r);
        found.push_back({std::string(t.text.begin(), t.text.end()), t.reference.x, t.reference.y});
    }
    return found;
}

// A table of `rows` rows of one height and the given columns; text "r.c".
struct TableData {
    // Index 0 of widths, heights and texts is an unused placeholder, so columns and rows count
    // from 1, as TextTable is given them.
    std::vector<int32_t> widths{0};
    std::vector<int32_t> heights{0};
    std::vector<std::vector<std::string>> texts;
    TableData(std::vector<int32_t> columns, int rows, int32_t height)
    {
        widths.insert(widths.end(), columns.begin(), columns.end());
        // Resizing to rows + 1 keeps the placeholder at index 0 and gives every row the same
        // height; a test then changes single rows.
        heights.resize(std::size_t(rows) + 1, height);
        texts.resize(std::size_t(rows) + 1, std::vector<std::string>(columns.size() + 1));
        // Cell (r, c) holds "r.c", so a drawn text names the cell it came from: row 22, column 1
        // gives "22.1".
        for (int r = 1; r <= rows; ++r)
            for (std::size_t c = 1; c <= columns.size(); ++c)
                texts[std::size_t(r)][c] = std::to_string(r) + "." + std::to_string(c);
    }
};

bool draw(clsEnhMetaFile& c, const TableData& t, int32_t x2, int32_t y2, int32_t firstRow, int32_t lastRow,
          int16_t frameMode, int32_t headerMode = 0)
{
    std::string font = "Arial";
    // The column and row counts passed leave out the placeholder at index 0; the table's top left
    // corner is always (0, 0).
    return c.TextTable(0, 0, x2, y2, t.widths, t.heights, int32_t(t.widths.size() - 1),
                       int32_t(t.heights.size() - 1), t.texts, firstRow, lastRow, headerMode, 1, 0, 0, 0, 10,
                       font, 0, 400, 0, 0, frameMode);
}

} // namespace

TEST(CanvasTextTable, HeaderTakesThePlaceOfTheFirstRowDrawn)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    TableData t({300}, 40, 50);
    // Row 21 is the first row drawn, so its 70 becomes the header's height.
    t.heights[21] = 70;
    ASSERT_TRUE(draw(c, t, 300, 5000, 21, 40, 0));
    expectPageAsOpened(c);
    const auto drawn = texts(page.close());
    // The header plus rows 22 to 40: 1 + 19 = 20 texts.
    ASSERT_EQ(drawn.size(), 20u);
    EXPECT_EQ(drawn[0].text, "1.1") << "the header on top";
    EXPECT_EQ(drawn[0].y, 0);
    EXPECT_EQ(drawn[1].text, "22.1");
    EXPECT_EQ(drawn[1].y, 70) << "below the header, by the height of row 21";
    EXPECT_EQ(drawn.back().text, "40.1");
    // Right-aligned: the text and "--" end at the cell's right edge.
    EXPECT_GT(drawn[0].x, 200);
    EXPECT_LT(drawn[0].x, 290);
}

TEST(CanvasTextTable, CellsThatDoNotFitAreLeftOut)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    // Columns end at 50, 450 and 480; with x2 at 100, column 2 cannot fit, and the test expects
    // column 3 in the cell from 50 to 80.
    TableData t({50, 400, 30}, 5, 100);
    // Rows of 100 end at 100, 200, 300; only the first two end within y2 = 250, so 2 rows × 2
    // columns = 4 texts.
    ASSERT_TRUE(draw(c, t, 100, 250, 1, 5, 0));  // two rows fit
    const auto drawn = texts(page.close());
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].text, "1.1");
    EXPECT_EQ(drawn[1].text, "1.3") << "column 2 skipped, column 3 drawn where it would have been";
    EXPECT_LT(drawn[1].x, 80) << "in the cell from 50 to 80";
    EXPECT_EQ(drawn[3].text, "2.3");
    EXPECT_EQ(drawn[3].y, 100);
}

TEST(CanvasTextTable, FrameModesDrawTheirLinesAndTheOuterFrameEndsTheGradient)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    TableData t({100, 300, 200}, 2, 50);
    // Frame mode 3 with widths 100, 300 and 200: lines between columns at x 100 and 400, none at
    // the outer edges, each running down to the table's bottom at 2 × 50 = 100.
    ASSERT_TRUE(draw(c, t, 600, 100, 1, 2, 3));
    const auto columnLines = polys(page.close(), Poly::Line);
    ASSERT_EQ(columnLines.size(), 2u);
    EXPECT_EQ(columnLines[0][0].x, 100);
    EXPECT_EQ(columnLines[1][0].x, 400);
    EXPECT_EQ(columnLines[1][1].y, 100);

    CanvasPage framed(254, 254);
    clsEnhMetaFile& f = framed.canvas();
    // Set before drawing so the test can see frame mode 1 switch it off.
    f.GradientFill(true);
    ASSERT_TRUE(framed.open());
    ASSERT_TRUE(draw(f, t, 600, 100, 1, 2, 1, 1));
    EXPECT_FALSE(f.GradientFill()) << "frame mode 1 switches the gradient off";
    expectPageAsOpened(f);
    const auto records = framed.close();
    // One gradient line per x from 0 to 600 inclusive: 601.
    EXPECT_EQ(gradientLines(records, true).size(), 601u) << "the first row's gradient band";
    const auto lines = polys(records, Poly::Line);
    ASSERT_EQ(lines.size(), 1u) << "then the frame";
    // A closed rectangle as one polyline: four corners plus the start again.
    EXPECT_EQ(lines.back().size(), 5u);
    EXPECT_EQ(withoutBands(records, emf::EMR_RECTANGLE).size(), 1u) << "the grey header by F_Box; no background";
    EXPECT_EQ(texts(records).size(), 6u);
}

TEST(CanvasTextTable, AFailureIsReportedAndThePrinterFontGivenBack)
{
    // A printer font other than the table's Arial, so that restoring it after each call can be
    // checked.
    canvas::SetPrinterFont({"Courier New", 12});
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    TableData t({100, 100}, 3, 50);
    ASSERT_TRUE(draw(c, t, 200, 200, 1, 3, 4));
    EXPECT_EQ(canvas::CurrentPrinterFont().name, "Courier New");
    EXPECT_EQ(canvas::CurrentPrinterFont().size, 12);
    // Rows run from 1 to 3, so lastRow 4 indexes past heights; the draw must fail and still leave
    // the page, the printer font and the GDI objects as they were.
    EXPECT_FALSE(draw(c, t, 200, 200, 1, 4, 0)) << "row 4 has no height";
    EXPECT_EQ(c.LastError(), "Subscript out of range");
    EXPECT_EQ(canvas::CurrentPrinterFont().name, "Courier New");
    expectPageAsOpened(c);
    const auto records = page.close();
    EXPECT_EQ(liveObjects(records), 0);
    // Resets the printer font so later tests start from the default.
    canvas::SetPrinterFont({});
}
