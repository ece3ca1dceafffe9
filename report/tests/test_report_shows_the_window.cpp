// The value report read back from its page: every result prints as the
// value window shows it, "-----" included, and a polar angle is printed in
// [0, 360).
#include "report/modReportCommand.h"
#include "report/modTablePages.h"
#include "first_page.h"
#include "value_table_template.h"
#include "virtual_printer.h"

#include "measurement/tests/recording_result_view.h"
#include "platform/testing/emf_texts.h"

#include "canvas/printer_orientation.h"
#include "common/app_context.h"
#include "measurement/modEvaluation.h"
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"
#include "report/modGraphicState.h"
#include "report/program_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace report;

namespace {

const std::string kData = KELVA_TEST_DATA "/../../../data/";

std::string Coordinate(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", value);
    return text;
}

void SetPoints(measurement::MeasurementContext& m, const std::vector<std::pair<double, double>>& points)
{
    m.Settings.Plane = "XY";
    m.PointTable.SetRows(static_cast<int>(points.size()) + 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m.PointTable.SetTextMatrix(row, 0, "Punkt  " + std::to_string(row));
        m.PointTable.SetTextMatrix(row, 1, Coordinate(points[i].first));
        m.PointTable.SetTextMatrix(row, 2, Coordinate(points[i].second));
        m.PointTable.SetTextMatrix(row, 3, "0");
    }
}

class ReportShowsTheWindow : public ::testing::Test {
protected:
    ReportShowsTheWindow()
    {
        AppContext() = ApplicationContext{};
        canvas::ResetPrinterOrientation();
        settings.PrinterDrawWith = 1;
        settings.PrintValueCart = true;
    }
    ~ReportShowsTheWindow() override { AppContext() = ApplicationContext{}; }

    // The value report of the shipped template, as Print and Preview make it.
    std::vector<std::string> ValueReport()
    {
        frmSheetsmith holder;
        report::testing::FirstPage handOff;
        const ReportJob job{ReportKind::Values, kData + "Ovalix-Value-Template.slz", false};
        const ReportContext context{m, settings, graphic};
        const ComposeResult r = PrintReport(holder, job, context, handOff);
        EXPECT_TRUE(r.ok) << r.message;
        return kelva_test::EmfBytesTexts(handOff.page);
    }

    const report::testing::VirtualPrinter printer{254};
    measurement::MeasurementContext m;
    ProgramSettings settings;
    GraphicState graphic;
    measurement::testing::RecordingResultView window;
};

bool Holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Three points of a Ø20 circle, and a quarter of one: the diameters the
// window shows as "-----" print as "-----", the others as the window's
// numbers, and no result prints a zero the evaluation never gave.
TEST_F(ReportShowsTheWindow, ResultsNeverComputedPrintAsTheWindowShowsThem)
{
    std::vector<std::pair<double, double>> quarter;
    for (int k = 0; k <= 9; ++k)
        quarter.emplace_back(50 + 10 * std::cos(k * M_PI / 18), 30 + 10 * std::sin(k * M_PI / 18));
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> points;
        std::vector<const char*> notComputed;
    } cases[] = {
        {"three points", {{60, 30}, {50, 40}, {40, 30}},
         {"lblMaxDiam", "lblMinDiam", "lblEnvelopingDiam", "lblFittingInDiam"}},
        {"90 degree arc", quarter, {"lblFittingInDiam"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m = measurement::MeasurementContext{};
        window = measurement::testing::RecordingResultView{};
        SetPoints(m, c.points);
        measurement::CalculateResults(m, window);
        for (const char* label : c.notComputed)
            ASSERT_EQ(window.texts[label], "-----") << label;

        // The template prints these six results, each once.
        const char* const shown[] = {"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblRound", "lblEnvelopingDiam",
                                     "lblFittingInDiam"};
        const std::vector<std::string> page = ValueReport();
        long dashes = 0;
        for (const char* label : shown) {
            EXPECT_TRUE(Holds(page, window.texts[label])) << label << " shows " << window.texts[label];
            dashes += window.texts[label] == "-----";
        }
        EXPECT_EQ(std::count(page.begin(), page.end(), "-----"), dashes);
        long zeros = 0;
        for (const char* label : shown)
            zeros += window.texts[label] == "0.000";
        EXPECT_EQ(std::count(page.begin(), page.end(), "0.000"), zeros) << "a result never computed printed as zero";
    }
}

// Point 1 of a 2 000-point ring whose centre lies a hair above the axis
// through it: its angle about the centre is just below 360 degrees, which
// the number format rounds to 360; the polar table prints the direction as 0.
TEST_F(ReportShowsTheWindow, APolarAngleJustBelow360PrintsAsZero)
{
    constexpr int Points = 2000;
    constexpr double Radius = 10, Below = 4e-6; // radians below the axis
    std::vector<std::pair<double, double>> ring;
    for (int k = 0; k < Points; ++k) {
        const double a = -Below + k * 2 * M_PI / Points;
        ring.emplace_back(50 + Radius * std::cos(a), 30 + Radius * std::sin(a));
    }
    SetPoints(m, ring);
    settings.PrintValueCart = false;
    settings.PrintValuePol = true;

    platform::GridModel cells;
    std::string error;
    templates::TemplateDocument doc;
    report::testing::AddValueTable(doc, 12);
    TablePageFiles files;
    ASSERT_TRUE(CreateTableGraphic(doc, m, settings, files, error)) << error;
    ASSERT_FALSE(files.pages.empty());
    std::string bytes;
    ASSERT_TRUE(platform::emf::ReadFileBytes(files.pages[0].path(), std::uint64_t(1) << 26, bytes, error)) << error;
    const std::vector<std::string> texts = kelva_test::EmfBytesTexts(bytes);
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[3], "Punkt  1");
    EXPECT_EQ(texts[4], "10.000");
    EXPECT_EQ(texts[5], "0.000") << "the angle of point 1";
    for (std::size_t i = 5; i < texts.size(); i += 3)
        EXPECT_NE(texts[i], "360.000") << texts[i - 2];
}

} // namespace
