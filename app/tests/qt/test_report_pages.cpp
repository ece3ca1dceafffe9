#include "app/report_pages.h"

#include "measurement/measurement_state.h"
#include "measurement/modGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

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
        for (int k = 1; k <= count; ++k)
            pagesExisted = pagesExisted && fs::exists(files[static_cast<std::size_t>(k)]);
    }
};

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

TEST(ReportPages, SettingsTheReportPrints)
{
    app::Settings s;
    s.Company = "Acme", s.Street = "Weg 1", s.Place = "Ort", s.Tel = "1", s.Fax = "2", s.Mobil = "3";
    s.eMail = "a@b", s.WWW = "w", s.Auditor = "Prüfer", s.Division = "QS";
    s.PrintValueCart = false, s.PrintValuePol = true;
    s.PathFileGraphicTemplate = "/t/g.slz", s.PathFileValueTemplate = "/t/v.slz";
    const report::ReportSettings r = app::ReportSettingsFrom(s);
    EXPECT_EQ(r.Company + r.Street + r.Place + r.Tel + r.Fax + r.Mobil + r.eMail + r.WWW, "AcmeWeg 1Ort123a@bw");
    EXPECT_EQ(r.Auditor + r.Division, "PrüferQS");
    EXPECT_FALSE(r.PrintValueCart);
    EXPECT_TRUE(r.PrintValuePol);
    EXPECT_EQ(r.PathFileGraphicTemplate, "/t/g.slz");
    EXPECT_EQ(r.PathFileValueTemplate, "/t/v.slz");
}

TEST(ReportPages, TablePagesStayForTheCallerAndThePagesGo)
{
    const measurement::MeasurementContext m = circle(100);
    RecordingHandOff handOff;
    app::ReportPages pages(m, handOff);
    pages.ShowFailure = [](const std::string& message) { ADD_FAILURE() << message; };
    pages.GenerateNew();
    ASSERT_TRUE(pages.OpenSLZ(kValueTemplate, {}));
    std::vector<std::string> tables;
    ASSERT_TRUE(pages.CreateTableGraphic(tables));
    ASSERT_GE(tables.size(), 4u) << "100 points need more than one table page";
    EXPECT_TRUE(tables.front().empty());
    EXPECT_TRUE(tables.back().empty());

    ASSERT_TRUE(pages.CreatePreview(tables, {}, true));
    EXPECT_EQ(handOff.calls, 1);
    EXPECT_TRUE(handOff.printed);
    EXPECT_EQ(handOff.pageCount, static_cast<int>(tables.size()) - 2);
    EXPECT_TRUE(handOff.pagesExisted);
    for (int k = 1; k <= handOff.pageCount; ++k)
        EXPECT_FALSE(fs::exists(handOff.pages[static_cast<std::size_t>(k)])) << "report page " << k;
    // The table pages are the caller's to delete.
    for (std::size_t k = 1; k + 1 < tables.size(); ++k) {
        EXPECT_TRUE(fs::exists(tables[k])) << "table page " << k;
        fs::remove(tables[k]);
    }
}

TEST(ReportPages, ATemplateThatCannotBeReadIsShownAndHandsNothingOver)
{
    const measurement::MeasurementContext m = circle(3);
    RecordingHandOff handOff;
    app::ReportPages pages(m, handOff);
    std::string shown;
    pages.ShowFailure = [&](const std::string& message) { shown = message; };
    EXPECT_FALSE(pages.OpenSLZ("/nonexistent/report.slz", {}));
    EXPECT_NE(shown.find("report.slz"), std::string::npos) << shown;
    EXPECT_EQ(handOff.calls, 0);
}
