/*
 * Tests clsVsFlexArray's row, column, cell and file operations on a GridModel bound to it by Init,
 * plus InitInputGrid's header row. Most cases build grids with namedRows and read the row names
 * back as one string through rowNames, so each expectation reads as the row order after the call.
 * The file tests write to and read from temporary files and a string stream and compare the exact
 * text, including separators and the record end marker.
 */
#include "common/app_context.h"
#include "common/modLanguage.h"
#include "measurement/clsVsFlexArray.h"
#include "measurement/modGrid.h"
#include "platform/widgets/grid_model.h"
#include "platform/os/program_folder.h"
#include "platform/os/temp_file.h"
#include "platform/tests/grid_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using platform::GridModel;

namespace {

// Binary mode keeps the "\r" separators as written, so the file text compares exactly.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(clsVsFlexArray, IndexAndLabels)
{
    GridModel g(4, 7);
    clsVsFlexArray a;
    EXPECT_TRUE(a.Init(g));
    // On a 4 x 7 grid, row 2 column 3 gives 2 * 7 + 3 = 17.
    EXPECT_EQ(a.AIx(2, 3), 17);
    g.SetTextMatrix(0, 0, "head");
    // Numbering starts at row 1, so the header cell in row 0 keeps "head".
    a.vsfNumRow(1, 0, measurement::PointLabelPrefix);
    EXPECT_EQ(g.TextMatrix(0, 0), "head");
    EXPECT_EQ(g.TextMatrix(3, 0), "Punkt  3");
    g.SetRows(13);
    // After growing to 13 rows, the new last row 12 gets its label too.
    a.vsfNumRow(12, 0, measurement::PointLabelPrefix);
    EXPECT_EQ(g.TextMatrix(12, 0), "Punkt  12");
}

TEST(clsVsFlexArray, DeleteRows)
{
    struct Case {
        int from, to;
        std::string left;
    };
    // All rows go only for exactly 1..Rows-1; (0, 4) is five rows of six, not "all".
    for (const Case& c : {Case{2, 3, "had."}, Case{1, 5, "h"}, Case{3, 2, "habcd."}, Case{0, 4, "."},
                          Case{5, 9, "habcd"}}) {
        GridModel g = namedRows("habcd.");
        // The last row has an empty name so it shows as "." and the deleted rows can be told
        // apart.
        g.SetTextMatrix(5, 0, "");
        clsVsFlexArray a;
        a.Init(g);
        a.vsfDeleteRow(c.from, c.to);
        // A reversed range (3, 2) deletes nothing; (5, 9) is cut to the last row and removes only
        // it; (0, 4) also removes the header.
        EXPECT_EQ(rowNames(g), c.left) << c.from << ".." << c.to;
    }
}

TEST(clsVsFlexArray, CopyCutAndInsertRows)
{
    GridModel table = namedRows("habcd", 3);
    GridModel clip;
    clsVsFlexArray a;
    a.Init(table);
    // Copies rows 2..3 without the header: clip gets exactly 2 rows and the table's 3 columns.
    a.vsfCopyRow(table, 2, 3, clip);
    EXPECT_EQ(clip.Rows(), 2);
    EXPECT_EQ(clip.Cols(), 3);
    EXPECT_EQ(rowNames(clip), "bc");
    EXPECT_EQ(clip.TextMatrix(1, 2), "c!");

    a.vsfCutRow(table, 1, 1, clip);
    EXPECT_EQ(rowNames(table), "hbcd");
    EXPECT_EQ(rowNames(clip), "a");

    GridModel target = namedRows("hab", 3);
    GridModel source = namedRows("st", 3);
    a.Init(target);
    int32_t at = 1;
    // All source rows, its row 0 included, go in before target row 1.
    a.vsfInsertRow(target, at, source);
    EXPECT_EQ(rowNames(target), "hstab");
    EXPECT_EQ(target.TextMatrix(2, 2), "t!");
    at = -1;
    a.vsfInsertRow(target, at, source);
    // A negative position is taken as 0 and written back through the reference.
    EXPECT_EQ(at, 0);
    EXPECT_EQ(rowNames(target), "sthstab");
}

TEST(clsVsFlexArray, BlankRowsAndColumns)
{
    GridModel g = namedRows("hab");
    clsVsFlexArray a;
    a.Init(g);
    // Two blank rows go in at row 1, before "a".
    a.vsfInsertBlankRow(1, 2);
    EXPECT_EQ(rowNames(g), "h..ab");
    a.vsfAddBlankRow();
    EXPECT_EQ(rowNames(g), "h..ab.");

    GridModel c(1, 3);
    c.SetTextMatrix(0, 0, "h");
    c.SetTextMatrix(0, 1, "a");
    c.SetTextMatrix(0, 2, "b");
    a.Init(c);
    // Two empty columns go in at column 1, so "a" and "b" shift to columns 3 and 4.
    a.vsfInsertCol(1, 2);
    ASSERT_EQ(c.Cols(), 5);
    EXPECT_EQ(c.TextMatrix(0, 0) + "|" + c.TextMatrix(0, 1) + "|" + c.TextMatrix(0, 2) + "|" + c.TextMatrix(0, 3) +
                  "|" + c.TextMatrix(0, 4),
              "h|||a|b");
}

TEST(clsVsFlexArray, MergeGrids)
{
    // Header -1 appends all 3 source rows (5), 0 skips the source header (4), 1 adds nothing (2);
    // the columns grow to the source's 4 in every case.
    for (const auto& [header, rows] : std::vector<std::pair<int16_t, int>>{{-1, 5}, {0, 4}, {1, 2}}) {
        GridModel target = namedRows("xy", 2);
        const GridModel source = namedRows("hab", 4);
        clsVsFlexArray a;
        a.Init(target);
        a.vsfMergeGrids(source, target, header);
        EXPECT_EQ(target.Rows(), rows) << header;
        EXPECT_EQ(target.Cols(), 4);
    }
    GridModel target = namedRows("xy", 2);
    clsVsFlexArray a;
    a.Init(target);
    a.vsfMergeGrids(namedRows("hab", 2), target, 0);
    EXPECT_EQ(rowNames(target), "xyab");
}

TEST(clsVsFlexArray, CellsColoursAndColumnRanges)
{
    GridModel g(4, 4);
    clsVsFlexArray a;
    a.Init(g);
    a.vsfStringToRows(1, 3, 2, "7");
    EXPECT_EQ(a.GetCellValue(2, 2), "7");
    // Writing cells moves the cursor row to 2.
    EXPECT_EQ(g.Row(), 2);
    a.vsfDeleteCell();
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    a.vsfDeleteCol(2, 1, 3);
    EXPECT_EQ(g.TextMatrix(3, 2), "");
    a.vsfSetColor(2, 1, 3, 2, 0xFF0000, 0xFF);
    EXPECT_EQ(g.CellBackColor(1, 2), 0xFF0000);
    EXPECT_EQ(g.CellForeColor(2, 3), 0xFF);
    // Row 0 lies outside the range 1..3 and keeps the default colour.
    EXPECT_EQ(g.CellBackColor(0, 2), GridModel::DefaultColor);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 3);
    // Selects row 3 across all columns: the selection ends at the last column 3 and the cursor
    // column goes to 0.
    a.AktivRow(3);
    EXPECT_EQ(g.ColSel(), 3);
    EXPECT_EQ(g.Col(), 0);
}

TEST(clsVsFlexArray, MinMaxLooksAtNumbersOnly)
{
    // A fresh context gives the default number format for reading the cells.
    AppContext() = ApplicationContext{};
    GridModel g(5, 2);
    // Row 0 holds "X", row 3 "x" and row 4 is empty, so only 5 and 7 count as numbers.
    for (const auto& [r, text] : std::vector<std::pair<int, std::string>>{{0, "X"}, {1, "5"}, {2, "7"}, {3, "x"}})
        g.SetTextMatrix(r, 1, text);
    clsVsFlexArray a;
    a.Init(g);
    float lo = -1, hi = -1;
    EXPECT_TRUE(a.GetMinMaxValue(g, 1, lo, hi));
    EXPECT_FLOAT_EQ(lo, 5);
    EXPECT_FLOAT_EQ(hi, 7);
    EXPECT_FALSE(a.GetMinMaxValue(g, 0, lo, hi));
    // Column 0 has no numbers, so the call returns false and leaves lo at its earlier value.
    EXPECT_FLOAT_EQ(lo, 5);
}

TEST(clsVsFlexArray, CellHeightCountsWrappedLines)
{
    struct Case {
        std::string text;
        int n, expected;
    };
    // With 4 characters per line "0123456789" wraps to 3 lines (3 x 200); an empty text or n = 0
    // still counts one line, and "äöüß" at 2 per line is 2 lines, so characters are counted, not
    // UTF-8 bytes.
    for (const Case& c : {Case{"0123456789", 4, 600}, Case{"abc", 4, 200}, Case{"abcdefgh", 4, 400},
                          Case{"", 4, 200}, Case{"abc", 0, 200}, Case{"äöüß", 2, 400}})
        EXPECT_EQ(clsVsFlexArray::vsf_CELLHOEHE(c.text, c.n, 200), c.expected) << c.text;
}

TEST(clsVsFlexArray, GridFileRoundTripAndRecord)
{
    GridModel g(2, 2);
    g.SetTextMatrix(0, 0, "a");
    g.SetTextMatrix(0, 1, "b");
    g.SetTextMatrix(1, 0, "c");
    g.SetTextMatrix(1, 1, "d");
    g.Select(1, 1, 1, 1);
    clsVsFlexArray a;
    a.Init(g);
    // Cells are separated by tabs and rows by "\r", and reading the data leaves the cursor row at
    // 1.
    EXPECT_EQ(a.FlexGrid_GetData(g), "a\tb\rc\td");
    EXPECT_EQ(g.Row(), 1);

    platform::TempFile file(platform::createTempFile("grid", ".txt"));
    ASSERT_TRUE(a.FlexGrid_Save(file.path(), g));
    // The file holds "rows,cols;" in front of the same text.
    EXPECT_EQ(readFile(file.path()), "2,2;a\tb\rc\td");
    GridModel empty;
    EXPECT_TRUE(a.FlexGrid_Read(file.path(), empty));
    EXPECT_EQ(empty.Rows(), 2);
    EXPECT_EQ(empty.TextMatrix(1, 1), "d");
    // Reading a file moves the cursor back to row 0.
    EXPECT_EQ(empty.Row(), 0);
    EXPECT_FALSE(a.FlexGrid_Read(file.path() + ".missing", empty));

    std::ostringstream record;
    EXPECT_TRUE(a.FlexGrid_SaveInOpenFile(record, g));
    GridModel none(0, 3);
    a.FlexGrid_SaveInOpenFile(record, none);
    // Each grid in a record ends with "<<<<<>>>>>" and two CRLFs, and an empty grid writes just
    // its head "0,3;".
    EXPECT_EQ(record.str(), "2,2;a\tb\rc\td<<<<<>>>>>\r\n\r\n0,3;<<<<<>>>>>\r\n\r\n");

    // The grid keeps its 2 x 2 size: the third cell and the third row are dropped, and the cursor
    // goes to row 0.
    a.FlexGrid_SetData("w\tx\ry\tz\tdropped\rdropped", g);
    EXPECT_EQ(a.FlexGrid_GetData(g), "w\tx\ry\tz");
    EXPECT_EQ(g.Row(), 0);
}

TEST(clsVsFlexArray, GridFileWithABadHeadReadsNothing)
{
    clsVsFlexArray a;
    // A missing comma, huge, negative or zero sizes all fail, and the grid keeps its old cell.
    for (const char* text : {"no head", "2;a", "99999999,99999999;a", "-1,2;a", "0,2;"}) {
        platform::TempFile file(platform::createTempFile("grid", ".txt"));
        ASSERT_TRUE(platform::writeFileAtomically(file.path(), text));
        GridModel g(1, 1);
        g.SetTextMatrix(0, 0, "kept");
        EXPECT_FALSE(a.FlexGrid_Read(file.path(), g)) << text;
        EXPECT_EQ(g.TextMatrix(0, 0), "kept") << text;
    }
}

TEST(InputGrid, ResetsToTheHeaderRow)
{
    // The language files come from the test data; the folder is restored before any ASSERT, so a
    // failure cannot leave it set for later tests.
    platform::overrideProgramFolder(KELVA_TEST_DATA);
    common::ResetLanguageName();
    GridModel g = namedRows("habc", 3);
    measurement::InitInputGrid(g);
    platform::overrideProgramFolder({});
    common::ResetLanguageName();
    ASSERT_EQ(g.Rows(), 1);
    ASSERT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.TextMatrix(0, 0), "Point");
    EXPECT_EQ(g.TextMatrix(0, 6), "K");
    EXPECT_EQ(g.FixedRows(), 1);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(g.ColWidth(c), 1000);
    EXPECT_EQ(g.ColAlignment(0), g.ColAlignment(6));
    // Column 6 is aligned like column 0, while column 5 differs from both.
    EXPECT_NE(g.ColAlignment(5), g.ColAlignment(6));
}
