/*
 * Drives the circle evaluation through its public entry points and checks what reaches the screen
 * and the results. FakeView stands in for the form: it records every text written to a control by
 * name, and every dialog, busy switch and graphic call as a string in call order, so a test can
 * compare the whole sequence. The Evaluation fixture resets the shared application context, starts
 * from a fresh MeasurementContext in plane XY and fills its point table from rows of texts.
 * CalculateResults(m, view) then reads the table, writes m.Results and m.Settings and reports to
 * the view. Other tests call the single steps on tables or point lists, the text-stream tool
 * EvaluatePoints, and the check that drops results once the points they came from change.
 */
#include "common/app_context.h"
#include "measurement/evaluate_points.h"
#include "measurement/modEvaluation.h"
#include "measurement/tests/point_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

using namespace measurement;

namespace {

// Replaces the form with records: texts keyed by control name, and an ordered event log whose
// strings, such as "message 201" or "error frmApplication.GetActualDiameter", are what the tests
// compare against.
struct FakeView : ResultView {
    std::map<std::string, std::string> texts;
    std::vector<std::string> events;
    std::vector<std::string> errors; // the descriptions of the error dialog

    void SetText(const std::string& control, const std::string& text) override { texts[control] = text; }
    // Returns the id wrapped as " <id>", so a label built from a plane and an application text
    // reads, for example, "ZX <3>" in the plane menu test.
    std::string ApplicationText(int id) override { return " <" + std::to_string(id) + ">"; }
    void ShowMessage(int textId) override { events.push_back("message " + std::to_string(textId)); }
    void ShowFailure(const std::string&) override { events.push_back("failure"); }
    // Logs module and procedure as one event and keeps the description apart, so a test can check
    // both the step that failed and the wording of the cell it names.
    void ReportError(const std::string& module, const std::string& procedure, const std::string& description) override
    {
        events.push_back("error " + module + "." + procedure);
        errors.push_back(description);
    }
    void SetBusy(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
    void ShowGraphic() override { events.push_back("graphic"); }
    void DisableCircleControls() override { events.push_back("three points"); }
};

class Evaluation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // AppContext() is shared by every test; resetting it here undoes a decimal separator set
        // by an earlier test, such as the comma one.
        AppContext() = ApplicationContext{};
        // Most tests give only X and Y, so they rely on XY reading columns 1 and 2.
        m.Settings.Plane = "XY";
    }

    // Rows of X, Y, Z texts.
    void points(const std::vector<std::vector<std::string>>& rows)
    {
        // Rows may be shorter than the table's columns, as in FourPoints, which gives only X and
        // Y.
        measurement::testing::SetPointRows(m.PointTable, rows);
    }

    MeasurementContext m;
    FakeView view;
};

// Four points at distance 10 from the origin: every diameter is 20, the centre is (0, 0) and the
// roundness is 0, as the first test shows.
const std::vector<std::vector<std::string>> FourPoints{{"10", "0"}, {"0", "10"}, {"-10", "0"}, {"0", "-10"}};

} // namespace

TEST_F(Evaluation, FourPointExampleShowsEveryResult)
{
    points(FourPoints);
    CalculateResults(m, view);
    // Busy and idle bracket the computation, and the graphic follows only once the results are in.
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "idle", "graphic"}));
    for (const char* label : {"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblEnvelopingDiam", "lblFittingInDiam"})
        EXPECT_EQ(view.texts[label], "20.000") << label;
    for (const char* label : {"lblRound", "lblEnvelopingX", "lblEnvelopingY", "lblFittingInX", "lblFittingInY"})
        EXPECT_EQ(view.texts[label], "0.000") << label;
    EXPECT_FLOAT_EQ(m.Results.MeanRadius, 10);
    EXPECT_FLOAT_EQ(m.Results.CentreU, 0);
}

TEST_F(Evaluation, NominalDiameterZeroTakesTheRoundedActualDiameter)
{
    // Worked: 2 × 37.061755 = 74.12351, shown with three decimals as 74.124; with a nominal of 0
    // that rounded value becomes the nominal, while the nonzero 70 set next is kept.
    points({{"37.061755", "0"}, {"0", "37.061755"}, {"-37.061755", "0"}, {"0", "-37.061755"}});
    CalculateResults(m, view);
    EXPECT_FLOAT_EQ(m.Settings.NomDiam, 74.124f);
    EXPECT_EQ(view.texts["txtNomDiam"], "74.124");
    m.Settings.NomDiam = 70;
    CalculateResults(m, view);
    EXPECT_FLOAT_EQ(m.Settings.NomDiam, 70);
    // Filling in the nominal diameter does not mark the document as modified.
    EXPECT_FALSE(m.Document.Modified);
}

TEST_F(Evaluation, TooFewPointsAndBadPlanesStopWithTheirMessage)
{
    struct Case {
        std::vector<std::vector<std::string>> rows;
        std::string plane;
        std::string message;
    };
    // Two rows and an empty table stop with message 201; an empty or lower-case plane name stops
    // with 200, so plane names are matched exactly.
    const std::vector<Case> cases{
        {{{"1", "2"}, {"3", "4"}}, "XY", "message 201"},
        {{}, "XY", "message 201"},
        {FourPoints, "", "message 200"},
        {FourPoints, "xy", "message 200"},
    };
    for (const Case& c : cases) {
        FakeView v;
        m.Settings.Plane = c.plane;
        points(c.rows);
        m.Results.ActDiam = 5; // a result of these points that must survive: nothing was evaluated
        // With the result taken for these points, the ActDiam check below shows that a stop before
        // any computation leaves it unchanged.
        TakeResultsForCurrentPoints(m);
        CalculateResults(m, v);
        // Only the message: no busy, no graphic, and no control text at all.
        EXPECT_EQ(v.events, std::vector<std::string>{c.message}) << c.plane;
        EXPECT_FLOAT_EQ(m.Results.ActDiam, 5);
        EXPECT_TRUE(v.texts.empty());
    }
}

TEST_F(Evaluation, ThreePointsInYZUseTheCircleThroughThem)
{
    m.Settings.Plane = "YZ";
    m.Results.EnvelopingDiam = 99; // from an earlier evaluation: must not be shown
    // In YZ the Y and Z columns are used: (0, 1), (1, 0) and (0, -1) lie on the unit circle around
    // (0, 0), so the diameter is 2; the X value 7 plays no part.
    points({{"7", "0", "1"}, {"7", "1", "0"}, {"7", "0", "-1"}});
    CalculateResults(m, view);
    EXPECT_FLOAT_EQ(m.Results.ActDiam, 2);
    // No largest or smallest radius is computed for three points: never a 0 that looks measured.
    for (const char* label : {"lblMaxDiam", "lblMinDiam", "lblRound"})
        EXPECT_EQ(view.texts[label], "-----") << label;
    EXPECT_FALSE(IsComputed(m.Results.Roundness));
    for (const char* label : {"lblEnvelopingDiam", "lblEnvelopingX", "lblEnvelopingY", "lblFittingInDiam",
                              "lblFittingInX", "lblFittingInY"})
        EXPECT_EQ(view.texts[label], "-----") << label;
    // The 99 planted above is replaced by an uncomputed value, not left to be shown.
    EXPECT_FALSE(IsComputed(m.Results.EnvelopingDiam));
    // Three points take a path without busy and idle, and the three-point switch follows the
    // graphic.
    EXPECT_EQ(view.events, (std::vector<std::string>{"graphic", "three points"}));
}

// A part measured in machine coordinates gives the results it gives at the
// origin: radii are taken from its centre, centres move with it.
TEST_F(Evaluation, MovedPartGivesTheSameResultsInEveryPlane)
{
    struct Shape {
        const char* name;
        std::vector<std::array<double, 2>> uv;
    };
    std::vector<Shape> shapes;
    {
        Shape five{"five points of a 20 mm circle", {}};
        // Five points at radius 10 around the origin.
        for (int i = 0; i < 5; ++i)
            five.uv.push_back({10.0 * std::cos(i * 1.2566370614359172), 10.0 * std::sin(i * 1.2566370614359172)});
        shapes.push_back(five);
        Shape oval{"oval of 36 points", {}};
        for (int i = 0; i < 36; ++i) {
            // Radius 20 with a two-lobe and a five-lobe deviation, centred at (0.3, -0.2), so the
            // shape has a nonzero roundness and a centre of its own.
            const double a = i * M_PI / 18, r = 20 + 0.05 * std::cos(2 * a) + 0.01 * std::sin(5 * a);
            oval.uv.push_back({r * std::cos(a) + 0.3, r * std::sin(a) - 0.2});
        }
        shapes.push_back(oval);
        // Points on no common circle.
        shapes.push_back({"four irregular points", {{12, 1}, {-1, 11.5}, {-11, -2}, {0.5, -12.25}}});
    }
    // Offsets up to 5000 in one axis check that distances are taken from the fitted centre rather
    // than from the origin.
    const std::vector<std::array<double, 2>> offsets{{0, 0}, {50, 30}, {-1200, 850}, {0, 5000}};
    const std::vector<std::string> planes{"XY", "YZ", "ZX"};

    auto evaluate = [&](const Shape& shape, const std::string& plane, std::array<double, 2> offset) {
        // A fresh context each time: otherwise the nominal diameter filled in by one run would
        // carry over to the next.
        m = MeasurementContext{};
        m.Settings.Plane = plane;
        // Column numbers are 1-based, hence the -1 below; the column outside the plane keeps the
        // constant 7.5, which must not affect any result.
        const auto cols = ColumnsOfPlane(plane);
        std::vector<std::vector<std::string>> rows;
        for (const auto& p : shape.uv) {
            std::vector<std::string> row(3, "7.5");
            char u[32], v[32];
            // Coordinates are written with four decimals, as typed text in the table.
            std::snprintf(u, sizeof u, "%.4f", p[0] + offset[0]);
            std::snprintf(v, sizeof v, "%.4f", p[1] + offset[1]);
            row[static_cast<std::size_t>(cols->u - 1)] = u;
            row[static_cast<std::size_t>(cols->v - 1)] = v;
            rows.push_back(row);
        }
        points(rows);
        CalculateResults(m, view);
        return m.Results;
    };
    for (const Shape& shape : shapes) {
        for (const std::string& plane : planes) {
            const CircleResults at0 = evaluate(shape, plane, {0, 0});
            // Every shape has more than three points, so the full set of results is computed and
            // can be compared.
            ASSERT_TRUE(IsComputed(at0.Roundness)) << shape.name;
            for (const auto& offset : offsets) {
                const CircleResults moved = evaluate(shape, plane, offset);
                // Float rounding of the coordinates themselves: a few units in the last place at the offset.
                const double magnitude = std::max(std::fabs(offset[0]), std::fabs(offset[1])) + 25;
                // The 23 matches the fraction bits of a float. Worked for offset (-1200, 850):
                // magnitude 1225, ilogb 10, 2^(10-23) ≈ 1.22e-4, times 4 ≈ 4.9e-4, plus 1e-5; at
                // the origin, magnitude 25 gives about 1.8e-5.
                const double tol = 4 * std::ldexp(1.0, std::ilogb(magnitude) - 23) + 1e-5;
                const std::string where = std::string(shape.name) + " " + plane + " at " +
                                          std::to_string(offset[0]) + ", " + std::to_string(offset[1]);
                EXPECT_NEAR(moved.ActDiam, at0.ActDiam, tol + 0.001) << where; // rounded to what is shown
                EXPECT_NEAR(moved.MeanRadius, at0.MeanRadius, tol) << where;
                EXPECT_NEAR(moved.MaxRadius, at0.MaxRadius, tol) << where;
                EXPECT_NEAR(moved.MinRadius, at0.MinRadius, tol) << where;
                // Roundness is a difference of two radii, each off by up to tol.
                EXPECT_NEAR(moved.Roundness, at0.Roundness, 2 * tol) << where;
                EXPECT_NEAR(moved.EnvelopingDiam, at0.EnvelopingDiam, tol) << where;
                EXPECT_NEAR(moved.FittingInDiam, at0.FittingInDiam, tol) << where;
                // Sizes must be equal; centres must move by exactly the offset.
                EXPECT_NEAR(moved.CentreU, at0.CentreU + offset[0], tol) << where;
                EXPECT_NEAR(moved.CentreV, at0.CentreV + offset[1], tol) << where;
                EXPECT_NEAR(moved.EnvelopingX, at0.EnvelopingX + offset[0], tol) << where;
                EXPECT_NEAR(moved.EnvelopingY, at0.EnvelopingY + offset[1], tol) << where;
                EXPECT_NEAR(moved.FittingInX, at0.FittingInX + offset[0], tol) << where;
                EXPECT_NEAR(moved.FittingInY, at0.FittingInY + offset[1], tol) << where;
            }
        }
    }
}

// Five million points of a Ø40 circle away from the origin: sums kept in
// single precision read 35.20 here; the result stays the circle's.
TEST(EvaluationSteps, FiveMillionPointsGiveTheCirclesDiameter)
{
    // This test is outside the fixture, so it resets the shared context itself.
    AppContext() = ApplicationContext{};
    constexpr int kPoints = 5'000'000;
    std::vector<PlanePoint> points(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double a = 6.283185307179586 * i / kPoints;
        // Centre (120, -80), radius 20.
        points[static_cast<std::size_t>(i)] = {120.0 + 20.0 * std::cos(a), -80.0 + 20.0 * std::sin(a)};
    }
    float act = 0, mean = 0, maxR = 0, minR = 0;
    std::string error;
    // This overload takes plane points directly and reports failure through its return value and
    // the error string.
    ASSERT_TRUE(GetActualDiameter(points, act, mean, maxR, minR, error)) << error;
    EXPECT_NEAR(act, 40.0f, 1e-3f);
    EXPECT_NEAR(mean, 20.0f, 1e-4f);
    EXPECT_NEAR(maxR, 20.0f, 1e-4f);
    EXPECT_NEAR(minR, 20.0f, 1e-4f);
}

TEST_F(Evaluation, FivePointsOfACircleAwayFromTheOrigin)
{
    // Ø20 centred at (50, 30): the radii are the circle's, not distances from the origin.
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 5; ++i) {
        char x[32], y[32];
        std::snprintf(x, sizeof x, "%.4f", 50 + 10 * std::cos(i * 1.2566370614359172));
        std::snprintf(y, sizeof y, "%.4f", 30 + 10 * std::sin(i * 1.2566370614359172));
        rows.push_back({x, y});
    }
    points(rows);
    CalculateResults(m, view);
    EXPECT_EQ(view.texts["lblActDiam"], "20.000");
    EXPECT_EQ(view.texts["lblMaxDiam"], "20.000");
    EXPECT_EQ(view.texts["lblMinDiam"], "20.000");
    EXPECT_EQ(view.texts["lblRound"], "0.000");
    // The nominal shows without trailing zeros: 20.000 becomes "20".
    EXPECT_EQ(view.texts["txtNomDiam"], "20");
    // The enveloping centre is reported in table coordinates, at the circle's centre (50, 30).
    EXPECT_EQ(view.texts["lblEnvelopingX"], "50.000");
    EXPECT_EQ(view.texts["lblEnvelopingY"], "30.000");
}

TEST_F(Evaluation, CollinearThreePointsAreRefusedAndKeepTheNominalDiameter)
{
    points({{"0", "0"}, {"1", "1"}, {"2", "2"}});
    CalculateResults(m, view);
    // Three collinear points give message 213 and still the three-point switch, but no graphic.
    EXPECT_EQ(view.events, (std::vector<std::string>{"message 213", "three points"}));
    // No diameter was found, so the nominal stays 0 rather than taking one.
    EXPECT_FLOAT_EQ(m.Settings.NomDiam, 0);
    EXPECT_EQ(view.texts["lblActDiam"], "-----");
}

TEST_F(Evaluation, NonNumericCellsGiveMessage212)
{
    // u cell: the error dialog of the centre step; v cell only: the same;
    // an empty u cell passes the centre step, and the diameter step names it.
    const std::string cross = "error frmApplication.GetActualCrossValue";
    const std::string diameter = "error frmApplication.GetActualDiameter";
    struct Case {
        std::vector<std::vector<std::string>> rows;
        std::string step;
        std::string named; // the description names this cell; empty: not looked at
    };
    // Rows and columns in the descriptions are 1-based.
    const Case cases[] = {
        {{{"10", "0"}, {"abc", "10"}, {"-10", "0"}, {"0", "-10"}}, cross, ""},
        {{{"10", "0"}, {"0", "1,5"}, {"-10", "0"}, {"0", "-10"}}, cross, ""},
        {{{"10", "0"}, {"", "10"}, {"-10", "0"}, {"0", "-10"}}, diameter, "Zeile 2, Spalte 1 ist leer"},
        {{{"10", "0"}, {"0", "10"}, {"-10", ""}, {"0", "-10"}}, cross, "Zeile 3, Spalte 2 ist leer"},
        // A row just added: every cell of it is empty.
        {{{"10", "0"}, {"0", "10"}, {"-10", "0"}, {"0", "-10"}, {}}, diameter, "Zeile 5, Spalte 1 ist leer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step + " " + c.named);
        FakeView v;
        points(c.rows);
        CalculateResults(m, v);
        // Each stop gives exactly two events: the error of the step, then message 212.
        EXPECT_EQ(v.events, (std::vector<std::string>{c.step, "message 212"}));
        ASSERT_EQ(v.errors.size(), 1u);
        if (!c.named.empty()) {
            EXPECT_EQ(v.errors[0], "Typen unvertr\xC3\xA4glich: " + c.named + ", das ist keine Zahl.");
        }
        // No result survives a failed read.
        EXPECT_FALSE(IsComputed(m.Results.ActDiam));
    }
}

TEST_F(Evaluation, EmptyCellIsNamedInThePlaneOfTheEvaluation)
{
    // In the plane YZ the coordinates are the columns 2 and 3.
    m.Settings.Plane = "YZ";
    // Column 1 is blank in every row yet never named, since YZ reads only columns 2 and 3; the
    // first gap read is row 3, column 3.
    points({{"", "10", "0"}, {"", "0", "10"}, {"", "-10", ""}, {"", "0", "-10"}});
    CalculateResults(m, view);
    EXPECT_EQ(view.events, (std::vector<std::string>{"error frmApplication.GetActualCrossValue", "message 212"}));
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find("Zeile 3, Spalte 3 ist leer"), std::string::npos) << view.errors[0];

    // The steps on their own name it as well.
    float diameter = 0, mean = 0, largest = 0, smallest = 0;
    std::string error;
    // This overload reads the table itself in the given plane.
    EXPECT_FALSE(GetActualDiameter(m.PointTable, diameter, mean, largest, smallest, "YZ", error));
    EXPECT_NE(error.find("Zeile 3, Spalte 3 ist leer"), std::string::npos) << error;
}

TEST_F(Evaluation, CollinearPlaneIsRefusedWithOneMessage)
{
    // No circle goes through points on one line: no radius, no graphic, no
    // search for the enveloping and fitting-in circles.
    points({{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}});
    CalculateResults(m, view);
    // Unlike the three-point case, five collinear points give only the message, without the
    // three-point switch.
    EXPECT_EQ(view.events, (std::vector<std::string>{"message 213"}));
    for (const char* label : {"lblActDiam", "lblMaxDiam", "lblRound", "lblEnvelopingDiam", "lblFittingInDiam"})
        EXPECT_EQ(view.texts[label], "-----") << label;
    EXPECT_FLOAT_EQ(m.Settings.NomDiam, 0);
}

TEST_F(Evaluation, DecimalCommaIsReadUnderACommaSeparator)
{
    // Set after SetUp, so it lasts for this test only.
    AppContext().DecimalSeparator = ",";
    points({{"10,5", "0"}, {"0", "10,5"}, {"-10,5", "0"}, {"0", "-10,5"}});
    CalculateResults(m, view);
    // The separator is used for output too: 21 shows as "21,000", and as nominal as "21".
    EXPECT_EQ(view.texts["lblActDiam"], "21,000");
    EXPECT_EQ(view.texts["txtNomDiam"], "21");
}

TEST_F(Evaluation, InitGlobalVariableResetsSettingsAndShowsNoOldResult)
{
    m.Settings = {"ZX", 0, 2.5f, 30, 0.1f, -0.1f};
    m.Results.ActDiam = 30;
    // With false the settings are shown as they stand and the old diameter stays on show.
    InitGlobalVariable(m, view, false);
    EXPECT_EQ(view.texts["txtMagnification"], "0");
    EXPECT_EQ(m.Settings.Magnification, 1);
    EXPECT_EQ(view.texts["txtOT"], "0.1");
    EXPECT_EQ(view.texts["lblActDiam"], "30.000");

    // With true, scale, magnification and nominal diameter are reset while the plane is kept, and
    // the result is cleared.
    InitGlobalVariable(m, view, true);
    EXPECT_EQ(m.Settings.Plane, "ZX");
    EXPECT_FLOAT_EQ(m.Settings.Scale, 1);
    EXPECT_EQ(view.texts["txtNomDiam"], "0");
    EXPECT_EQ(view.texts["txtMagnification"], "1");
    EXPECT_EQ(view.texts["lblActDiam"], "-----");
}

TEST_F(Evaluation, PlaneMenuSetsKnownPlanesAndAlwaysRewritesTheLabel)
{
    mnuPlaneItem_Click(m, view, 2);
    EXPECT_EQ(m.Settings.Plane, "ZX");
    EXPECT_TRUE(m.Document.Modified) << "another plane is saved with the measurement";
    m.Document.Modified = false;
    // Item 5 is unknown: the plane stays ZX, but the label is still written as plane plus
    // ApplicationText(3).
    mnuPlaneItem_Click(m, view, 5);
    EXPECT_EQ(m.Settings.Plane, "ZX");
    EXPECT_EQ(view.texts["lblEbene"], "ZX <3>");
    mnuPlaneItem_Click(m, view, 2);
    EXPECT_FALSE(m.Document.Modified) << "neither an unknown item nor the same plane changes what is saved";
    // ZX takes X (column 1) as u and Z (column 3) as v; an unknown name yields an empty result
    // that tests false.
    EXPECT_EQ(ColumnsOfPlane("ZX")->u, 1);
    EXPECT_EQ(ColumnsOfPlane("ZX")->v, 3);
    EXPECT_FALSE(ColumnsOfPlane("xy"));
}

// The tool reads "." decimals: the context it sets up before.
class EvaluatePointsTool : public ::testing::Test {
protected:
    // Resets the shared context so the tool reads "." decimals.
    void SetUp() override { AppContext() = ApplicationContext{}; }
};

TEST_F(EvaluatePointsTool, PrintsTheResultLines)
{
    // The blank line is skipped, the tab separates like a space, and the three-value line is x y
    // z, read in XY as (-10, 0): four points.
    std::istringstream in("10 0\n0\t10\n\n-10 0 5\n0 -10\n");
    const ToolRun run = EvaluatePoints(in, "XY");
    EXPECT_EQ(run.exitCode, 0);
    // One result per line; enveloping and fitting-in give the diameter, then centre u and v.
    EXPECT_EQ(run.output, "points 4\ncentre 0 0\nactual 20\nlargest 20\nsmallest 20\nroundness 0\n"
                          "enveloping 20 0 0\nfittingin 20 0 0\n");
}

TEST_F(EvaluatePointsTool, PlaneCoordinatesOrSpacePointsInTheGivenPlane)
{
    // The fifth point (1, 1) lies inside the circle of radius 12 and leaves the enveloping circle
    // at 24 around (0, 0).
    std::istringstream uv("12 0\n0 12\n-12 0\n0 -12\n1 1\n");
    const ToolRun planeRun = EvaluatePoints(uv, "ZX");
    EXPECT_EQ(planeRun.exitCode, 0) << planeRun.messages;
    EXPECT_NE(planeRun.output.find("enveloping 24 0 0\n"), std::string::npos) << planeRun.output;
    // x y z: ZX takes X as u and Z as v.
    std::istringstream xyz("0 5 3\n1 5 4\n0 5 5\n-1 5 4\n");
    const ToolRun spaceRun = EvaluatePoints(xyz, "ZX");
    EXPECT_NE(spaceRun.output.find("centre 0 4\n"), std::string::npos) << spaceRun.output;
    EXPECT_NE(spaceRun.output.find("enveloping 2 0 4\n"), std::string::npos) << spaceRun.output;
}

TEST_F(EvaluatePointsTool, FailuresPrintTheMessageAndExitWithOne)
{
    // Too few points, four values on a line, and a non-number: each fails before any output.
    for (const char* input : {"1 2\n3 4\n", "1 2 3 4\n", "1 x\n2 3\n4 5\n6 7\n"}) {
        std::istringstream in(input);
        const ToolRun run = EvaluatePoints(in, "XY");
        EXPECT_EQ(run.exitCode, 1) << input;
        EXPECT_EQ(run.output, "") << input;
        EXPECT_FALSE(run.messages.empty()) << input;
    }
    std::istringstream collinear("0 0\n1 1\n2 2\n3 3\n");
    const ToolRun run = EvaluatePoints(collinear, "XY");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.messages, "message 213: the points lie on one line, no circle goes through them\n");
}

TEST_F(EvaluatePointsTool, ReadsAnyLineEndingAndNamesTheWrongLine)
{
    // CRLF endings, a blank line and a last line without an ending are all accepted.
    std::istringstream crlf("10 0\r\n0\t10\r\n\r\n-10 0 5\r\n0 -10");
    const ToolRun run = EvaluatePoints(crlf, "XY");
    EXPECT_EQ(run.exitCode, 0) << run.messages;
    EXPECT_NE(run.output.find("points 4\ncentre 0 0\nactual 20\n"), std::string::npos) << run.output;
    std::istringstream wrong("1 2\n\n3 4 5 6\n7 8\n");
    const ToolRun failed = EvaluatePoints(wrong, "XY");
    // Line numbers count blank lines: the bad line is the third of the input.
    EXPECT_EQ(failed.messages, "line 3: expected \"u v\" or \"x y z\"\n");
}

TEST(EvaluationSteps, TablesWithoutPointsOrColumnsFailWithADescription)
{
    AppContext() = ApplicationContext{};
    // A table of one row, one of five rows whose cells are all empty, and one with no rows or
    // columns: none yields points.
    const std::vector<platform::GridModel> tables{platform::GridModel(1, 7), platform::GridModel(5, 3),
                                                  platform::GridModel(0, 0)};
    for (const platform::GridModel& table : tables) {
        float a = 7, b = 7, c = 7, d = 7;
        std::string error;
        EXPECT_FALSE(GetActualCrossValue(table, a, b, "YZ", error));
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_FALSE(GetActualDiameter(table, a, b, c, d, "YZ", error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(GetEnvelopingCircle(table, a, b, c, "YZ", error));
        EXPECT_FALSE(GetFittingInCircle(table, a, b, c, "YZ", error));
        // A failed step leaves its outputs untouched: a keeps its 7 through every call.
        EXPECT_EQ(a, 7);
    }
}

TEST(EvaluationSteps, CirclesOfTheTableInTheChosenPlane)
{
    AppContext() = ApplicationContext{};
    platform::GridModel table(5, 7);
    // Column 1 is X, the constant 1 in every row.
    const char* rows[4][3] = {{"1", "12", "2"}, {"1", "2", "12"}, {"1", "-8", "2"}, {"1", "2", "-8"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            table.SetTextMatrix(r + 1, c + 1, rows[r][c]);
    float d = 0, u = 0, v = 0;
    std::string error;
    // In YZ the points are (12, 2), (2, 12), (-8, 2), (2, -8): radius 10 around (2, 2), so
    // diameter 20 and centre (2, 2).
    ASSERT_TRUE(GetEnvelopingCircle(table, d, u, v, "YZ", error)) << error;
    EXPECT_FLOAT_EQ(d, 20);
    EXPECT_FLOAT_EQ(u, 2);
    EXPECT_FLOAT_EQ(v, 2);
    ASSERT_TRUE(GetFittingInCircle(table, d, u, v, "YZ", error)) << error;
    EXPECT_FLOAT_EQ(d, 20);
    EXPECT_FALSE(GetFittingInCircle(table, d, u, v, "ZX", error)); // X is 1 everywhere: one line
}

TEST(GraphicTexts, ClearLeavesOneUnusedElement)
{
    // Uses the global Measurement() state, not the fixture's context.
    Measurement().GraphicTexts.Texts.push_back({1, 2, "Text", "Arial", "10", 255});
    Measurement().GraphicTexts.Count = 1;
    ClearGraphicTexts();
    // After clearing, the list keeps one element while Count is 0, so UBound reads 0.
    EXPECT_EQ(Measurement().GraphicTexts.UBound(), 0);
    EXPECT_EQ(Measurement().GraphicTexts.Count, 0);
    EXPECT_EQ(Measurement().GraphicTexts.Texts.size(), 1u);
}

// The results belong to the points they were computed from: a change of a
// cell, of the rows or of the plane makes them results of other points,
// which the change notification drops, once.
TEST_F(Evaluation, ResultsOfOtherPointsAreDroppedByTheChangeNotification)
{
    struct Case {
        const char* name;
        void (*change)(MeasurementContext&);
    };
    const Case cases[] = {
        {"cell", [](MeasurementContext& c) { c.PointTable.SetTextMatrix(2, 1, "0.5"); }},
        {"row added", [](MeasurementContext& c) { c.PointTable.AddRow(); }},
        {"row removed", [](MeasurementContext& c) { c.PointTable.RemoveRow(4); }},
        {"plane", [](MeasurementContext& c) { c.Settings.Plane = "ZX"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.Settings.Plane = "XY";
        points(FourPoints);
        // Before any calculation no results fit these points.
        EXPECT_FALSE(ResultsFitPoints(m));
        CalculateResults(m, view);
        ASSERT_TRUE(ResultsFitPoints(m));
        EXPECT_FALSE(PointsChanged(m)) << "the same points";
        EXPECT_FLOAT_EQ(m.Results.ActDiam, 20);

        c.change(m);
        EXPECT_FALSE(ResultsFitPoints(m));
        // PointsChanged reports the change and drops the results in the same call.
        EXPECT_TRUE(PointsChanged(m));
        EXPECT_FALSE(IsComputed(m.Results.ActDiam));
        EXPECT_FALSE(IsComputed(m.Results.EnvelopingDiam));
        EXPECT_FALSE(PointsChanged(m)) << "nothing computed is left to drop";
    }
    // Unchanged text written again is no change.
    points(FourPoints);
    CalculateResults(m, view);
    // Writing the same text back leaves the results fitting.
    m.PointTable.SetTextMatrix(1, 1, m.PointTable.TextMatrix(1, 1));
    EXPECT_TRUE(ResultsFitPoints(m));
}

// An evaluation that stops with its message leaves no result of other points on show.
TEST_F(Evaluation, AStoppedEvaluationShowsNoResultOfEarlierPoints)
{
    points(FourPoints);
    CalculateResults(m, view);
    // The new points no longer match the results of the first evaluation.
    points({{"1", "2"}, {"3", "4"}});
    FakeView v;
    CalculateResults(m, v);
    EXPECT_EQ(v.events, std::vector<std::string>{"message 201"});
    EXPECT_FALSE(IsComputed(m.Results.ActDiam));
    // Results of the earlier points are cleared and the result labels show "-----".
    EXPECT_EQ(v.texts["lblActDiam"], "-----");
    EXPECT_EQ(v.texts["lblEnvelopingDiam"], "-----");
}
