/*
 * Tests the drawing report: ReportLine joins a keyword and its values with "_", and the canvas
 * appends one CR LF line per reported call to the file set by WithReport. Setters and shapes are
 * written as given, whether or not a page is open, and CloseMeta is written last and ends the
 * report. TextColor and SetText write nothing.
 */
#include "canvas/drawing_report.h"
#include "canvas_page.h"

using canvas::ReportLine;
using canvas_test::CanvasPage;
using canvas_test::readFile;

TEST(ReportLine, NumbersTextsAndBooleans)
{
    // Non-negative numbers carry a leading space where a sign would stand, so each value reads "_
    // 100".
    EXPECT_EQ(ReportLine("LBox", {100, 200, 300, 400, 0, 0, 0}), "LBox_ 100_ 200_ 300_ 400_ 0_ 0_ 0");
    EXPECT_EQ(ReportLine("LineColor", {255}), "LineColor_ 255");
    // A negative number fills that place with its minus: "_-16777216".
    EXPECT_EQ(ReportLine("LineColor", {-16777216}), "LineColor_-16777216");
    EXPECT_EQ(ReportLine("GradientFill", {true}), "GradientFill_True");
    EXPECT_EQ(ReportLine("GradientFill", {false}), "GradientFill_False");
    EXPECT_EQ(ReportLine("CloseMeta", {}), "CloseMeta");
    // Floats: "." whatever the locale, no zero before the point, seven digits.
    EXPECT_EQ(ReportLine("LArc", {0.5f, -0.25f, 1.5f, 90.0f, 1.0f / 3.0f}), "LArc_ .5_-.25_ 1.5_ 90_ .3333333");
    // Texts as they are, "_" included.
    EXPECT_EQ(ReportLine("Bitmap", {"C:\\a b_c.bmp", 1, 2, 1.5f}), "Bitmap_C:\\a b_c.bmp_ 1_ 2_ 1.5");
}

TEST(DrawingReport, PropertySettersWriteOnlyWhileTheReportIsOn)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    // No report file is set yet, so this call must leave no line.
    c.LineColor(255);  // report off: nothing
    const std::string report = page.file("report.txt");
    ASSERT_TRUE(c.WithReport(report));
    EXPECT_EQ(c.ReportFileName, report);
    c.LineColor(255);
    c.GradientFill(true);
    c.GradientAngle(45);
    c.GradientType(3);
    c.BeginColor(0);
    c.EndColor(16777215);
    c.LineWidth(2);
    c.LineStyle(1);
    c.FillColor(65280);
    c.FillStyle(2);
    c.TextColor(255);  // never reported
    ASSERT_TRUE(page.open());
    c.L_Box(100, 200, 300, 400, 0, 0, 0);
    c.L_Arc(1000, 1000, 100, 0.5f, 90, 2, 255, 0);
    std::string font;
    // Calls made while the page is open are reported between OpenMeta and CloseMeta, but SetText
    // is not among them.
    c.SetText("not reported", 0, 0, 0, 10, font, 0, 400, 0);
    page.close();
    c.LineColor(1);  // CloseMeta ended the report
    // OpenMeta is written by page.open() with the page file's path and the frame 0, 0, 10000,
    // 10000; L_Arc's values appear exactly as passed, 0.5 as ".5".
    EXPECT_EQ(readFile(report), "LineColor_ 255\r\nGradientFill_True\r\nGradientAngle_ 45\r\nGradientType_ 3\r\n"
                                "BeginColor_ 0\r\nEndColor_ 16777215\r\nLineWidth_ 2\r\nLineStyle_ 1\r\n"
                                "FillColor_ 65280\r\nFillStyle_ 2\r\n"
                                "OpenMeta_" + page.path() + "_ 0_ 0_ 10000_ 10000\r\n"
                                "LBox_ 100_ 200_ 300_ 400_ 0_ 0_ 0\r\n"
                                "LArc_ 1000_ 1000_ 100_ .5_ 90_ 2_ 255_ 0\r\n"
                                "CloseMeta\r\n");
}

TEST(DrawingReport, EveryShapeWritesItsKeywordAndValuesAsGiven)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    const std::string report = page.file("shapes.txt");
    {
        // The file is filled beforehand; the expected text below holds no trace of it, so
        // WithReport starts the report file afresh.
        std::ofstream(report) << "old content that must go\n";
    }
    ASSERT_TRUE(c.WithReport(report));
    // No page open: nothing is drawn but the lines are still written.
    c.L_Circle(500, 300, 100, 0, 0, 0);
    c.F_Circle(1, 2, 3, 4);
    c.LF_Circle(1, 2, 3, 4, 5, 6, 7);
    c.L_Ellipse(1, 2, 3, 4, 5, 6, 7, 8);
    c.F_Ellipse(1, 2, 3, 4, 5, 6);
    c.LF_Ellipse(1, 2, 3, 4, 5, 6, 7, 8, 9);
    c.L_Chord(1, 2, 3, 4.5f, -5, 6, 7, 8);
    c.LF_Chord(1, 2, 3, 4, 5, 6, 7, 8, 9);
    c.F_Chord(1, 2, 3, 4, 5, 6);
    c.L_Pie(1, 2, 3, 4, 5, 6, 7, 8);
    c.LF_Pie(1, 2, 3, 4, 5, 6, 7, 8, 9);
    c.F_Pie(1, 2, 3, 4, 5, 6);
    c.LF_Box(1, 2, 3, 4, 5, 6, 7, 8);
    // The -5 shows that a negative value has no leading space here either.
    c.F_Box(1, 2, 3, 4, -5);
    EXPECT_EQ(readFile(report), "LCircle_ 500_ 300_ 100_ 0_ 0_ 0\r\n"
                                "FCircle_ 1_ 2_ 3_ 4\r\n"
                                "LFCircle_ 1_ 2_ 3_ 4_ 5_ 6_ 7\r\n"
                                "LEllipse_ 1_ 2_ 3_ 4_ 5_ 6_ 7_ 8\r\n"
                                "FEllipse_ 1_ 2_ 3_ 4_ 5_ 6\r\n"
                                "LFEllipse_ 1_ 2_ 3_ 4_ 5_ 6_ 7_ 8_ 9\r\n"
                                "LChord_ 1_ 2_ 3_ 4.5_-5_ 6_ 7_ 8\r\n"
                                "LFChord_ 1_ 2_ 3_ 4_ 5_ 6_ 7_ 8_ 9\r\n"
                                "FChord_ 1_ 2_ 3_ 4_ 5_ 6\r\n"
                                "LPie_ 1_ 2_ 3_ 4_ 5_ 6_ 7_ 8\r\n"
                                "LFPie_ 1_ 2_ 3_ 4_ 5_ 6_ 7_ 8_ 9\r\n"
                                "FPie_ 1_ 2_ 3_ 4_ 5_ 6\r\n"
                                "LFBox_ 1_ 2_ 3_ 4_ 5_ 6_ 7_ 8\r\n"
                                "FBox_ 1_ 2_ 3_ 4_-5\r\n");
}

TEST(DrawingReport, EmptyNameDoesNothingAndAnUncreatableFileFails)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    // An empty name succeeds without setting a report file.
    EXPECT_TRUE(c.WithReport(""));
    EXPECT_TRUE(c.ReportFileName.empty());
    // The parent folder does not exist, so the file cannot be created; the error names the file
    // and no report file is kept.
    EXPECT_FALSE(c.WithReport(page.file("missing-folder/report.txt")));
    EXPECT_NE(c.LastError().find("report.txt"), std::string::npos);
    EXPECT_TRUE(c.ReportFileName.empty());
}
