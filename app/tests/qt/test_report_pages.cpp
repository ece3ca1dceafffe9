/*
 * Checks how ReportPages prints the value report: it writes the report's pages as files, hands
 * their names to a PreviewHandOff, and removes them once the hand-off returns. A template it
 * cannot read is reported through ShowFailure, and nothing is handed over. RecordingHandOff keeps
 * what it was given and whether each page existed at that moment, while circle supplies the
 * measurement to report on.
 */
#include "app/report_pages.h"

#include "app/modRegistry.h"
#include "measurement/measurement_state.h"
#include "measurement/modGrid.h"
#include "report/modGraphicState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The value report's template, found relative to the folder that KELVA_TEST_DATA names.
const std::string kValueTemplate = std::string(KELVA_TEST_DATA) + "/../../../data/Ovalix-Value-Template.slz";

// Records what the composer hands over, and whether the pages exist then.
struct RecordingHandOff : report::PreviewHandOff {
    int calls = 0;
    bool printed = false;
    int pageCount = 0;
    bool pagesExisted = true;
    std::vector<std::string> pages;
    void Preview(std::int16_t count, const std::vector<std::string>& files) override { take(count, files, false); }
    void PrintDirect(std::int16_t count, const std::vector<std::string>& files, std::int16_t, std::int16_t,
                     bool) override
    {
        take(count, files, true);
    }
    void take(int count, const std::vector<std::string>& files, bool print)
    {
        ++calls;
        printed = print;
        pageCount = count;
        pages = files;
        // Names are read from index 1 to count, so files[0] is never checked; one missing page
        // leaves pagesExisted false for good, and zero pages leave it true.
        for (int k = 1; k <= count; ++k)
            pagesExisted = pagesExisted && fs::exists(files[static_cast<std::size_t>(k)]);
    }
};

// Points evenly spaced on a circle of radius 20 about the origin, in rows 1 to points. With 100
// points, row 25 has angle π/2, so x is 0 and y is 20, written with six decimals by
// std::to_string.
measurement::MeasurementContext circle(int points)
{
    measurement::MeasurementContext m;
    measurement::InitInputGrid(m.PointTable);
    m.PointTable.SetRows(points + 1);
    for (int k = 1; k <= points; ++k) {
        const double a = 2 * M_PI * k / points;
        m.PointTable.SetTextMatrix(k, 0, "Punkt  " + std::to_string(k));
        m.PointTable.SetTextMatrix(k, 1, std::to_string(20 * std::cos(a)));
        m.PointTable.SetTextMatrix(k, 2, std::to_string(20 * std::sin(a)));
        m.PointTable.SetTextMatrix(k, 3, "0.000000");
    }
    m.Settings.Plane = "XY";
    return m;
}

} // namespace

// Every page reaches the preview control while it exists, and none is left afterwards.
TEST(ReportPages, TheValueReportHandsOverItsPagesAndLeavesNone)
{
    const measurement::MeasurementContext m = circle(100);
    RecordingHandOff handOff;
    app::ReportPages pages({m, app::AppSettings(), report::Graphic()}, handOff);
    // Any message shown during a print that is meant to succeed fails the test.
    pages.ShowFailure = [](const std::string& message) { ADD_FAILURE() << message; };
    ASSERT_TRUE(pages.PrintReport(report::ReportKind::Values, kValueTemplate, true));
    EXPECT_EQ(handOff.calls, 1);
    EXPECT_TRUE(handOff.printed);
    EXPECT_GE(handOff.pageCount, 2) << "100 points need more than one table page";
    EXPECT_TRUE(handOff.pagesExisted);
    // PrintReport has returned by now, so each page that existed at the hand-off must be gone.
    for (int k = 1; k <= handOff.pageCount; ++k)
        EXPECT_FALSE(fs::exists(handOff.pages[static_cast<std::size_t>(k)])) << "report page " << k;
}

TEST(ReportPages, ATemplateThatCannotBeReadIsShownAndHandsNothingOver)
{
    const measurement::MeasurementContext m = circle(3);
    RecordingHandOff handOff;
    app::ReportPages pages({m, app::AppSettings(), report::Graphic()}, handOff);
    std::string shown;
    pages.ShowFailure = [&](const std::string& message) { shown = message; };
    EXPECT_FALSE(pages.PrintReport(report::ReportKind::Values, "/nonexistent/report.slz", false));
    EXPECT_NE(shown.find("report.slz"), std::string::npos) << shown;
    EXPECT_EQ(handOff.calls, 0);
}
