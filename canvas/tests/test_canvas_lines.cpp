// Lines, vectors, grids and the table frame.
#include "canvas_page.h"

using namespace canvas_test;
using gdi::RGB;
using P = emf::PointL;

// With width, colour and style all 0 the pen takes the properties set above; the second line, with
// colour 255, takes its three arguments as given, width 0 included.
TEST(CanvasLine, PenFromPropertiesOrExactlyAsGiven)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    c.LineWidth(4);
    c.LineColor(RGB(0, 128, 0));
    c.LineStyle(1);
    // The properties were set before the page was opened and still apply to it.
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.L_Line(100, 200, 300, 400, 0, 0, 0));
    ASSERT_TRUE(c.L_Line(100, 200, 100, 200, 0, 255, 0));
    expectPageAsOpened(c);
    const auto records = page.close();
    const auto pens = ofType(records, emf::EMR_CREATEPEN);
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(data<emf::PenArg>(pens[0]).width, 4u);
    EXPECT_EQ(data<emf::PenArg>(pens[0]).style, 1u);
    EXPECT_EQ(data<emf::PenArg>(pens[0]).color, RGB(0, 128, 0));
    EXPECT_EQ(data<emf::PenArg>(pens[1]).width, 0u);
    EXPECT_EQ(data<emf::PenArg>(pens[1]).color, 255u);
    const auto lines = polys(records, Poly::Line);
    ASSERT_EQ(lines.size(), 2u);
    // At the default 600 dpi, 100 units (10 mm) are 10 / 25.4 × 600 = 236.2, so 236; 300 gives
    // 708.7, so 709.
    EXPECT_EQ(lines[0], (std::vector<P>{{236, 472}, {709, 945}}));
    EXPECT_EQ(lines[1], (std::vector<P>{{236, 472}, {236, 472}})) << "two equal points";
    // Every pen created for the lines has been deleted by the time the page closes.
    EXPECT_EQ(liveObjects(records), 0);
}

TEST(CanvasVector, AnglesTurnClockwiseAndTheLengthTakesTheVerticalResolution)
{
    // 600 dpi across and 300 down, so the vectors show which resolution scales the length.
    CanvasPage page(600, 300);
    clsEnhMetaFile& c = page.canvas();
    const std::string report = page.file("report.txt");
    ASSERT_TRUE(c.WithReport(report));
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.Vector(1000, 1000, 100, 90, 0, 0, 0));
    ASSERT_TRUE(c.Vector(1000, 1000, 100, -90, 0, 0, 0));
    ASSERT_TRUE(c.Vector(1000, 1000, 100, 0, 0, 0, 0));
    ASSERT_TRUE(c.Vector(1000, 1000, 100, 22.5f, 0, 0, 0));
    ASSERT_TRUE(c.Vector(1000, 1000, 100, 0.5f, 0, 0, 0));
    const auto lines = polys(page.close(), Poly::Line);
    ASSERT_EQ(lines.size(), 5u);
    // Start (2362, 1181); length 100 at 300 dpi is 118 pixels, in every direction.
    EXPECT_EQ(lines[0], (std::vector<P>{{2362, 1181}, {2362, 1299}})) << "90: straight down";
    // Positive angles turn clockwise on the page, because device y grows downwards.
    EXPECT_EQ(lines[1], (std::vector<P>{{2362, 1181}, {2362, 1063}})) << "-90: straight up";
    EXPECT_EQ(lines[2], (std::vector<P>{{2362, 1181}, {2480, 1181}})) << "0: to the right";
    // Only the report's tail from the 22.5 call on is compared: angles are written as given, 0.5
    // as ".5", fields are separated by "_ ", lines end in CRLF, and CloseMeta comes last.
    EXPECT_EQ(readFile(report).substr(readFile(report).find("Vector_ 1000_ 1000_ 100_ 22.5")),
              "Vector_ 1000_ 1000_ 100_ 22.5_ 0_ 0_ 0\r\nVector_ 1000_ 1000_ 100_ .5_ 0_ 0_ 0\r\nCloseMeta\r\n");
}

TEST(CanvasGrid, WholePixelCellsEndShortOfTheBox)
{
    // One grid per case; the horizontal count stays 3, for the 2 rows.
    struct Case {
        int width, columns;
        std::size_t verticals;
        int right;  // device x of the last vertical line
    } cases[] = {
        {1000, 7, 8, 2359},  // W 2362, cw 337: three pixels short
        {1000, 0, 2, 2362},  // 0 columns draw one
        {-1000, 2, 3, -2362},  // a negative width runs to the left
    };
    // A width of 1000 is 2362 pixels at 600 dpi; 2362 / 7 is 337 whole pixels per cell, and 7 ×
    // 337 = 2359.
    for (const Case& k : cases) {
        CanvasPage page;
        clsEnhMetaFile& c = page.canvas();
        ASSERT_TRUE(page.open());
        ASSERT_TRUE(c.L_Grid(0, 0, k.width, 500, k.columns, 2, 0, 0, 0));
        const auto lines = segments(page.close());
        // Three horizontals for two rows plus one vertical more than there are columns.
        ASSERT_EQ(lines.size(), 3 + k.verticals) << k.columns;
        EXPECT_EQ(lines[0][1].x, k.right) << "horizontal lines end at the last column";
        EXPECT_EQ(lines.back()[0].x, k.right);
        // A height of 500 is 1181 pixels; two whole rows of 590 end at 1180.
        EXPECT_EQ(lines.back()[1].y, 1180) << "2 rows of 590";
    }
}

// At 254 dpi one unit of 0.1 mm is one pixel, so the box is 100 × 50 pixels.
TEST(CanvasGrid, GradientFillsTheWholeBoxBeforeTheLines)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    c.GradientFill(true);
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.L_Grid(0, 0, 100, 50, 3, 2, 0, 0, 0));
    // The failed call must leave the page as it was opened, which the check after it confirms.
    EXPECT_FALSE(c.L_Grid(0, 0, 100, 50, 32767, 1, 0, 0, 0)) << "the counts stop at 32766";
    expectPageAsOpened(c);
    const auto& records = page.close();
    const auto gradient = gradientLines(records, true);
    // One gradient line per pixel column, 0 to 100 inclusive.
    ASSERT_EQ(gradient.size(), 101u);
    EXPECT_EQ(gradient[100].from.x, 100) << "the gradient reaches the box's right edge";
    const auto lines = segments(records);
    ASSERT_EQ(lines.size(), 3u + 4u);
    EXPECT_EQ(lines[0][1].x, 99) << "the grid stops at 3 × 33";
    // The last gradient rectangle comes before the first grid line, so the lines are drawn over
    // it.
    EXPECT_LT(ofType(records, emf::EMR_RECTANGLE).back(), ofType(records, emf::EMR_POLYLINE16).front())
        << "lines over the gradient";
}

TEST(CanvasTable, HeaderModesShadeRowColumnBothOrNothing)
{
    struct Case {
        int mode;
        std::size_t rectangles;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 3}, {7, 1}, {-1, 1}};
    for (const Case& k : cases) {
        CanvasPage page(254, 254);
        clsEnhMetaFile& c = page.canvas();
        ASSERT_TRUE(page.open());
        // Four columns of 50 and three rows of 20 from (100, 100) end at (300, 160).
        ASSERT_TRUE(c.Table(100, 100, 50, 20, 4, 3, k.mode, 0, 0, 0));
        expectPageAsOpened(c);
        const auto records = page.close();
        const auto rects = ofType(records, emf::EMR_RECTANGLE);
        ASSERT_EQ(rects.size(), k.rectangles) << "mode " << k.mode;
        const emf::RectL background = data<emf::RectArg>(rects[0]).rect;
        EXPECT_EQ(background.right, 300);
        EXPECT_EQ(background.bottom, 160);
        if (k.mode == 1 || k.mode == 3) {
            // The header row is the first row: 100 + 20.
            EXPECT_EQ(data<emf::RectArg>(rects[1]).rect.bottom, 120) << "the header row";
        }
        if (k.mode == 2 || k.mode == 3) {
            // The header column is the first column: 100 + 50.
            EXPECT_EQ(data<emf::RectArg>(rects.back()).rect.right, 150) << "the header column";
        }
        const auto brushes = ofType(records, emf::EMR_CREATEBRUSHINDIRECT);
        // Whatever headers are shaded share one grey brush besides the background's.
        ASSERT_EQ(brushes.size(), k.rectangles > 1 ? 2u : 1u);
        if (brushes.size() == 2) {
            EXPECT_EQ(data<emf::BrushArg>(brushes[1]).color, RGB(220, 220, 220));
        }
        // Three rows need 4 horizontal lines, four columns 5 vertical ones.
        EXPECT_EQ(segments(records).size(), 4u + 5u) << "4 horizontal and 5 vertical lines";
        EXPECT_EQ(liveObjects(records), 0);
    }
}

TEST(CanvasTable, GradientReplacesTheBackgroundAndMakesNoBrush)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    c.GradientFill(true);
    c.FillStyle(2);
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.Table(0, 0, 50, 20, 2, 2, 0, 2, RGB(0, 0, 255), 0));
    ASSERT_TRUE(c.Table(0, 0, 50, 20, 2, 1, 1, 0, 0, 0));
    expectPageAsOpened(c);
    const auto records = page.close();
    // withoutBands leaves out the gradient's rectangles; the first table has no header, so only
    // the second table's header row remains.
    const auto rects = withoutBands(records, emf::EMR_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u) << "only the header row of the second table";
    std::vector<const emf::EmfRecord*> brushes;  // but the gradient's
    for (const auto* b : ofType(records, emf::EMR_CREATEBRUSHINDIRECT))
        if (data<emf::BrushArg>(b).style != 0)
            brushes.push_back(b);
    ASSERT_EQ(brushes.size(), 1u);
    // The header's hatch matches the FillStyle(2) set before the page opened.
    EXPECT_EQ(data<emf::BrushArg>(brushes[0]).style, 2u) << "the header hatched in grey";
    // Per table 101 gradient lines, then 3 + 3 and 2 + 3 grid lines.
    EXPECT_EQ(gradientLines(records, true).size(), 101u + 101u);
    EXPECT_EQ(segments(records).size(), 6u + 5u);
}
