// The polar value report of a part away from the plane origin: the table
// page lists each point's radius and angle about the centre of the circle,
// the centre every result is measured from.
#include "report/modTablePages.h"
#include "value_table_template.h"
#include "virtual_printer.h"

#include "common/app_context.h"
#include "common/modTextLookup.h"
#include "platform/testing/emf_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace report;

TEST(PolarTablePage, RadiiAndAnglesAboutTheCentreOfAnOffOriginCircle)
{
    AppContext() = ApplicationContext{};
    const report::testing::VirtualPrinter printer{254};
    templates::TemplateDocument doc;
    report::testing::AddValueTable(doc, 12);

    // Eight points of a Ø20 circle at (50, 30) in the plane ZX: X is u, Z is v.
    measurement::MeasurementContext m;
    m.Settings.Plane = "ZX";
    m.PointTable.SetRows(9);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        char u[32], v[32];
        std::snprintf(u, sizeof u, "%.4f", 50 + 10 * std::cos(a));
        std::snprintf(v, sizeof v, "%.4f", 30 + 10 * std::sin(a));
        m.PointTable.SetTextMatrix(i + 1, 0, "P" + std::to_string(i + 1));
        m.PointTable.SetTextMatrix(i + 1, 1, u);
        m.PointTable.SetTextMatrix(i + 1, 2, "-7");
        m.PointTable.SetTextMatrix(i + 1, 3, v);
    }
    ProgramSettings settings;
    settings.PrintValuePol = true;
    TablePageFiles files;
    std::string error;
    ASSERT_TRUE(CreateTableGraphic(doc, m, settings, files, error)) << error;
    ASSERT_EQ(files.pages.size(), 1u);
    const std::vector<std::string> texts = kelva_test::EmfFileTexts(files.pages[0].path());
    ASSERT_EQ(texts.size(), 27u);
    EXPECT_EQ(texts[1], common::GetGraphicText(996));
    EXPECT_EQ(texts[2], common::GetGraphicText(997));
    const char* const angles[] = {"0.000", "45.000", "90.000", "135.000", "180.000", "225.000", "270.000", "315.000"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(texts[3 * (i + 1)], "P" + std::to_string(i + 1));
        EXPECT_EQ(texts[3 * (i + 1) + 1], "10.000") << "P" << i + 1; // not 58.31 and so on from the origin
        const std::string& angle = texts[3 * (i + 1) + 2];
        // 360 for the first point would be the same direction
        EXPECT_TRUE(angle == angles[i] || (i == 0 && angle == "360.000")) << "P" << i + 1 << ": " << angle;
    }
}

TEST(PolarTablePage, ACellThatIsNoNumberIsNamedInTheLanguageOfTheReport)
{
    AppContext() = ApplicationContext{};
    templates::TableElement table;
    measurement::MeasurementContext m;
    m.Settings.Plane = "XY";
    m.PointTable.SetRows(3);
    m.PointTable.SetTextMatrix(1, 1, "1");
    m.PointTable.SetTextMatrix(1, 2, "2");
    m.PointTable.SetTextMatrix(2, 1, "abc");
    m.PointTable.SetTextMatrix(2, 2, "2");
    ProgramSettings settings;
    settings.PrintValuePol = true;
    platform::GridModel cells;
    std::string error;
    EXPECT_FALSE(FillTableDetail(table, m, settings, cells, error));
    EXPECT_EQ(error, common::FillInText(common::GetGraphicText(998), {"2", "abc"}));
    EXPECT_EQ(error.find("is not a number"), std::string::npos) << error; // the German file is the program's
    EXPECT_NE(error.find("abc"), std::string::npos) << error;
}
