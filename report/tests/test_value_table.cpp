/*
 * Checks the value table's functions against worked numbers. PageTable splits a grid's rows into
 * pages, PolarValue turns a point into a radius and an angle, and TableColumnWidths turns a
 * template's widths into column widths. FillTableDetail fills a grid from the measurement's point
 * table according to the print options. The FillTable fixture resets the application context and
 * puts points P1 and P2 into plane "YZ". Each test then sets the options and calls Fill, which
 * expects success and returns the filled cells.
 */
#include "report/modValueTable.h"

#include "common/app_context.h"
#include "common/modTextLookup.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

struct PagingCase {
    int height, rowHeight, rows, fixedRows;
    std::vector<std::pair<int, int>> pages; // grid rows of points per page
};

TEST(ValueTablePaging, RowsFallOntoPagesWithoutRepeatOrGap)
{
    // Rows per page are height / rowHeight, truncated: 2400/240 = 10 and 2544/240 = 10.6 gives 10.
    // With one fixed row a page takes the heading plus nine data rows, so 28 grid rows give pages
    // 1–9, 10–18 and 19–27. A heading-only table gives one page whose FirstRow 1 lies above its
    // LastRow 0. With no fixed row, pages start at row 0 and take ten rows each.
    const PagingCase cases[] = {
        {2400, 240, 28, 1, {{1, 9}, {10, 18}, {19, 27}}},
        {2400, 240, 19, 1, {{1, 9}, {10, 18}}},
        {2544, 240, 12, 1, {{1, 9}, {10, 11}}},  // 10.6 rows high: R = 10
        {2400, 240, 1, 1, {{1, 0}}},             // no points: one empty page
        {2400, 240, 25, 0, {{0, 9}, {10, 19}, {20, 24}}}, // no heading: all rows, R a page
    };
    for (const auto& c : cases) {
        TablePaging paging;
        std::string error;
        ASSERT_TRUE(PageTable(c.height, c.rowHeight, c.rows, c.fixedRows, paging, error)) << error;
        EXPECT_EQ(paging.RowsPerPage, 10);
        ASSERT_EQ(paging.Pages.size(), c.pages.size()) << c.rows;
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            // Every page carries the heading exactly when the table has a fixed row, so the
            // heading repeats on each page.
            EXPECT_EQ(paging.Pages[p].Heading, c.fixedRows == 1);
            EXPECT_EQ(paging.Pages[p].FirstRow, c.pages[p].first) << c.rows << " page " << p;
            EXPECT_EQ(paging.Pages[p].LastRow, c.pages[p].second) << c.rows << " page " << p;
        }
    }
}

TEST(ValueTablePaging, ATableLowerThanOneDataRowIsAnError)
{
    TablePaging paging;
    std::string error;
    // 479/240 truncates to one row, which only the heading fills. 480 gives two rows, heading plus
    // one data row, so 27 data rows make 27 pages. A zero row height or no whole row also fails.
    EXPECT_FALSE(PageTable(479, 240, 28, 1, paging, error)); // heading only
    // Compared with the looked-up text rather than a literal, so the check holds in every report
    // language.
    EXPECT_EQ(error, common::GetGraphicText(999)); // the language file's text, German in a German report
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PageTable(200, 240, 28, 0, paging, error));
    EXPECT_FALSE(PageTable(2400, 0, 28, 1, paging, error));
    EXPECT_TRUE(PageTable(480, 240, 28, 1, paging, error));
    EXPECT_EQ(paging.Pages.size(), 27u);
}

TEST(ValueTablePolar, AnglesCounterClockwiseFromTheFirstAxis)
{
    const struct {
        float x, y, radius, angle;
    } cases[] = {{0, 1, 1, 90}, {0, -1, 1, 270}, {-1, 0, 1, 180}, {0, 0, 0, 0}, {3, 4, 5, 53.130102f}, {1, -1, 1.4142135f, 315}};
    for (const auto& c : cases) {
        // Preset to -1 so that a value left unwritten by PolarValue fails the check.
        float radius = -1, angle = -1;
        PolarValue(c.x, c.y, radius, angle);
        EXPECT_FLOAT_EQ(radius, c.radius) << c.x << "," << c.y;
        EXPECT_NEAR(angle, c.angle, 1e-4) << c.x << "," << c.y;
    }
}

class FillTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh context on each test keeps a changed decimal separator from reaching the next
        // test.
        AppContext() = ApplicationContext{};
        m.Settings.Plane = "YZ";
        // Row 0 is the point table's heading; rows 1 and 2 hold the points. Their first value
        // column holds 9, the next two the plane's coordinates.
        m.PointTable.SetRows(3);
        const char* rows[2][4] = {{"P1", "9", "0", "-1"}, {"P2", "9", "-1", "0"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                m.PointTable.SetTextMatrix(r + 1, c, rows[r][c]);
        // Five header cells while the filled grid has three columns: the output's columns come
        // from FillTableDetail, not from the template's header count.
        table.HeaderCells = {"Nr", "A", "B", "C", "D"};
    }
    platform::GridModel Fill()
    {
        platform::GridModel cells;
        std::string error;
        EXPECT_TRUE(FillTableDetail(table, m, settings, cells, error)) << error;
        return cells;
    }
    measurement::MeasurementContext m;
    templates::TableElement table;
    ProgramSettings settings;
};

TEST_F(FillTable, CartesianTakesThePlaneAxes)
{
    settings.PrintValueCart = true;
    const auto cells = Fill();
    ASSERT_EQ(cells.Rows(), 3);
    // Name plus two values; the 9 of the first value column never appears.
    ASSERT_EQ(cells.Cols(), 3);
    EXPECT_EQ(cells.TextMatrix(0, 0), common::GetGraphicText(995));
    EXPECT_EQ(cells.TextMatrix(0, 1), "Y");
    EXPECT_EQ(cells.TextMatrix(0, 2), "Z");
    EXPECT_EQ(cells.TextMatrix(1, 0), "P1");
    // Values print with three decimals.
    EXPECT_EQ(cells.TextMatrix(1, 1), "0.000");
    EXPECT_EQ(cells.TextMatrix(1, 2), "-1.000");
}

TEST_F(FillTable, PolarGivesRadiusAndAngle)
{
    settings.PrintValuePol = true;
    AppContext().DecimalSeparator = ",";
    const auto cells = Fill();
    EXPECT_EQ(cells.TextMatrix(0, 2), common::GetGraphicText(997));
    // P1 at (0,-1) has radius 1 and angle 270; P2 at (-1,0) has angle 180. Both use the context's
    // comma.
    EXPECT_EQ(cells.TextMatrix(1, 1), "1,000");
    EXPECT_EQ(cells.TextMatrix(1, 2), "270,000");
    EXPECT_EQ(cells.TextMatrix(2, 2), "180,000");
}

// A fresh installation has neither option on; the report must still show
// the measured points, not zeros. Both on also prints cartesian values
// under a matching heading.
TEST_F(FillTable, NeitherOrBothOptionsPrintCartesianValues)
{
    // Covers both options off and both on; in each case the cartesian layout wins.
    for (bool both : {false, true}) {
        settings.PrintValueCart = both;
        settings.PrintValuePol = both;
        const auto cells = Fill();
        EXPECT_EQ(cells.TextMatrix(0, 0), common::GetGraphicText(995));
        EXPECT_EQ(cells.TextMatrix(0, 1), "Y");
        EXPECT_EQ(cells.TextMatrix(0, 2), "Z");
        EXPECT_EQ(cells.TextMatrix(1, 1), "0.000");
        EXPECT_EQ(cells.TextMatrix(1, 2), "-1.000");
    }
}

// Points at the end of the 32-bit range: their radius about the centre does
// not fit 32 bits and prints as not computed, never as 0.000; their angle
// prints as a number, their coordinates, too wide for their place, as "-----".
TEST_F(FillTable, ARadiusBeyondTheFloatRangePrintsAsNotComputed)
{
    // Each coordinate is near the float maximum, so the radius, about 1.414 × 3.4e38 ≈ 4.8e38,
    // exceeds it. The corner angles 45, 135, 225 and 315 stay computable.
    const char* corners[4][2] = {{"3.4e38", "3.4e38"}, {"-3.4e38", "3.4e38"}, {"-3.4e38", "-3.4e38"}, {"3.4e38", "-3.4e38"}};
    m.PointTable.SetRows(5);
    for (int r = 0; r < 4; ++r) {
        m.PointTable.SetTextMatrix(r + 1, 0, "P" + std::to_string(r + 1));
        m.PointTable.SetTextMatrix(r + 1, 1, "0");
        m.PointTable.SetTextMatrix(r + 1, 2, corners[r][0]);
        m.PointTable.SetTextMatrix(r + 1, 3, corners[r][1]);
    }
    settings.PrintValuePol = true;
    auto cells = Fill();
    const char* angles[] = {"45.000", "135.000", "225.000", "315.000"};
    for (int r = 1; r <= 4; ++r) {
        // Column 1 holds the radius.
        EXPECT_EQ(cells.TextMatrix(r, 1), "-----") << r;
        EXPECT_EQ(cells.TextMatrix(r, 2), angles[r - 1]) << r;
    }
    settings.PrintValuePol = false;
    settings.PrintValueCart = true;
    cells = Fill();
    // Coordinates within the range but too wide for a value's place print
    // "-----" too, never the digits a cell would cut.
    EXPECT_EQ(cells.TextMatrix(1, 1), "-----");
    // Row 3 is the third corner, whose second coordinate is -3.4e38.
    EXPECT_EQ(cells.TextMatrix(3, 2), "-----");
}

TEST_F(FillTable, ACoordinateThatIsNoNumberIsNamed)
{
    settings.PrintValueCart = true;
    // P2's last coordinate becomes text that is no number.
    m.PointTable.SetTextMatrix(2, 3, "abc");
    platform::GridModel cells;
    std::string error;
    EXPECT_FALSE(FillTableDetail(table, m, settings, cells, error));
    // The message is text 998 filled with the grid row and the offending text, so the row number
    // appears in it.
    EXPECT_EQ(error, common::FillInText(common::GetGraphicText(998), {"2", "abc"}));
    EXPECT_NE(error.find("2"), std::string::npos);
}

TEST(ValueTableColumns, VariableEqualPartsFixedTheTemplateWidths)
{
    templates::TableElement table;
    table.Width = 3000;
    table.ColWidth = {567, 1134, 1701, 500, 500};
    table.Tag = "VAR";
    // Widths come out divided by 5.67 (567 → 100, 1134 → 200). "VAR" splits Width equally: 3000/3
    // = 1000 twips gives 176 each. "FIX" takes the first three template widths; the two extra
    // ColWidth entries are ignored.
    EXPECT_EQ(TableColumnWidths(table, 3), (std::vector<std::int32_t>{176, 176, 176}));
    table.Tag = "FIX";
    EXPECT_EQ(TableColumnWidths(table, 3), (std::vector<std::int32_t>{100, 200, 300}));
    table.Tag = "fix";
    // The tag match is case-sensitive; an unknown tag yields zero widths.
    EXPECT_EQ(TableColumnWidths(table, 3), (std::vector<std::int32_t>{0, 0, 0}));
}

} // namespace
