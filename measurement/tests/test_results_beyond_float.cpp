// Results too large for their 32-bit fields, and coordinates beyond the
// evaluation's range: shown as "-----" with message 218, or refused with a
// message naming the size; never a 0.000 or an infinity passed on as a number.
#include "common/app_context.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "common/runtime_errors.h"
#include "measurement/evaluate_points.h"
#include "measurement/exact_circles.h"
#include "measurement/modEvaluation.h"
#include "measurement/plane_centre.h"
#include "measurement/tests/point_rows.h"
#include "measurement/tests/recording_result_view.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace measurement;

namespace {

const char* const kLabels[] = {"lblActDiam",        "lblMaxDiam",     "lblMinDiam",     "lblRound",
                               "lblEnvelopingDiam", "lblEnvelopingX", "lblEnvelopingY", "lblFittingInDiam",
                               "lblFittingInX",     "lblFittingInY"};

// `count` points on a circle of radius r about the plane origin, as "u v" texts.
std::vector<std::vector<std::string>> CirclePoints(double r, int count)
{
    std::vector<std::vector<std::string>> rows;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * M_PI * k / count;
        char u[40], v[40];
        std::snprintf(u, sizeof u, "%.8e", r * std::cos(a));
        std::snprintf(v, sizeof v, "%.8e", r * std::sin(a));
        rows.push_back({u, v});
    }
    return rows;
}

// The main window as the evaluation sees it, with the graphic it shows.
struct View : measurement::testing::RecordingResultView {
    void ShowGraphic() override { events.push_back("graphic"); }
};

class BeyondFloat : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext() = ApplicationContext{};
        m.Settings.Plane = "XY";
    }

    void points(const std::vector<std::vector<std::string>>& rows)
    {
        measurement::testing::SetPointRows(m.PointTable, rows);
    }

    MeasurementContext m;
    View view;
};

// A label that shows a number shows a finite one, as the format writes it.
bool ShowsAFiniteNumber(const std::string& text)
{
    const std::optional<double> value = numtext::ToNumber(text);
    return value && std::isfinite(*value);
}

} // namespace

TEST_F(BeyondFloat, OverflowingResultsShowNotComputedWithTheirMessage)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        std::set<std::string> notComputed; // the labels that show "-----"; the others a finite number
    };
    const std::set<std::string> diameters{"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblEnvelopingDiam",
                                          "lblFittingInDiam"};
    const Case cases[] = {
        // Radii of 2E+38 fit 32 bits, their diameters do not.
        {"radius 2E+38", CirclePoints(2e38, 8), diameters},
        // Three points: no largest or smallest radius, no search; the diameter overflows.
        {"three points of radius 2E+38",
         CirclePoints(2e38, 3),
         {"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblRound", "lblEnvelopingDiam", "lblEnvelopingX",
          "lblEnvelopingY", "lblFittingInDiam", "lblFittingInX", "lblFittingInY"}},
        // Corners at the end of the 32-bit range: the radii overflow themselves, and so the roundness.
        {"corners at 3.4E+38",
         {{"3.4e38", "3.4e38"}, {"-3.4e38", "3.4e38"}, {"-3.4e38", "-3.4e38"}, {"3.4e38", "-3.4e38"}},
         {"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblRound", "lblEnvelopingDiam", "lblFittingInDiam"}},
        // Mixed: the actual and the smallest diameter fit, the largest and the enveloping one do not.
        {"radius 1E+38 and one point at 3.3E+38",
         {{"1e38", "0"}, {"0", "1e38"}, {"-1e38", "0"}, {"0", "-1e38"}, {"7.07e37", "7.07e37"},
          {"-7.07e37", "7.07e37"}, {"-7.07e37", "-7.07e37"}, {"7.07e37", "-7.07e37"}, {"3.3e38", "0"}},
         {"lblMaxDiam", "lblEnvelopingDiam"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View v;
        m.Settings.NomDiam = 0;
        points(c.rows);
        CalculateResults(m, v);
        // The graphic is drawn about the actual circle: no graphic without one.
        const bool actual = !c.notComputed.count("lblActDiam");
        const std::vector<std::string> events =
            actual ? std::vector<std::string>{"message 218", "graphic"} : std::vector<std::string>{"message 218"};
        EXPECT_EQ(v.events, events);
        for (const char* label : kLabels) {
            if (c.notComputed.count(label))
                EXPECT_EQ(v.texts[label], "-----") << label;
            else
                EXPECT_TRUE(ShowsAFiniteNumber(v.texts[label])) << label << ": " << v.texts[label];
        }
        EXPECT_TRUE(ResultOverflowed(m.Results));
        // No nominal diameter is taken from a diameter that is not shown.
        if (!actual) {
            EXPECT_FALSE(IsComputed(m.Results.ActDiam));
            EXPECT_FLOAT_EQ(m.Settings.NomDiam, 0);
            EXPECT_EQ(v.texts["txtNomDiam"], "0");
        } else {
            EXPECT_TRUE(IsComputed(m.Results.ActDiam));
            EXPECT_FLOAT_EQ(m.Settings.NomDiam, m.Results.ActDiam);
        }
    }
}

TEST_F(BeyondFloat, HugeResultsWithinTheRangeAreShownWithoutAMessage)
{
    // A circle of radius 1E+38 with one point near its centre: every result
    // fits its field, so every label shows its number and no message comes.
    points({{"1e38", "0"}, {"0", "1e38"}, {"-1e38", "0"}, {"0", "-1e38"}, {"1e-38", "1e-38"}});
    CalculateResults(m, view);
    EXPECT_EQ(view.events, (std::vector<std::string>{"graphic"}));
    for (const char* label : kLabels)
        EXPECT_TRUE(ShowsAFiniteNumber(view.texts[label])) << label << ": " << view.texts[label];
    EXPECT_FALSE(ResultOverflowed(m.Results));
    EXPECT_NEAR(m.Results.EnvelopingDiam, 2e38, 2e31);
    EXPECT_NEAR(2 * m.Results.MaxRadius, 2.42e38, 1e36);
}

// Only infinity overflowed; NaN is "not computed" (three points have no
// largest radius) and asks for no message of its own.
TEST(ResultOverflowed, InfinityInAFieldOrInATwiceShownRadius)
{
    CircleResults finite;
    finite.ActDiam = finite.MeanRadius = finite.MaxRadius = finite.MinRadius = 1;
    EXPECT_FALSE(ResultOverflowed(finite));
    EXPECT_FALSE(ResultOverflowed(CircleResults{}));
    const float inf = std::numeric_limits<float>::infinity();
    float CircleResults::*const fields[] = {&CircleResults::ActDiam,      &CircleResults::MeanRadius,
                                            &CircleResults::MaxRadius,    &CircleResults::MinRadius,
                                            &CircleResults::Roundness,    &CircleResults::CentreU,
                                            &CircleResults::CentreV,      &CircleResults::EnvelopingDiam,
                                            &CircleResults::FittingInDiam, &CircleResults::EnvelopingX,
                                            &CircleResults::EnvelopingY,  &CircleResults::FittingInX,
                                            &CircleResults::FittingInY};
    for (float CircleResults::*field : fields) {
        for (float value : {inf, -inf}) {
            CircleResults r = finite;
            r.*field = value;
            EXPECT_TRUE(ResultOverflowed(r));
        }
    }
    CircleResults twice = finite;
    twice.MaxRadius = 2e38f; // fits; the largest diameter shown does not
    EXPECT_TRUE(ResultOverflowed(twice));
}

TEST(ResultText, NotComputedAndBeyondTheRangeShowFiveHyphens)
{
    AppContext() = ApplicationContext{};
    const float inf = std::numeric_limits<float>::infinity();
    for (float value : {inf, -inf, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(ResultText(value), "-----") << value;
    EXPECT_EQ(ResultText(FLT_MAX), "340282300000000000000000000000000000000.000");
    for (float value : {inf, -inf})
        EXPECT_FALSE(IsComputed(value));
}

TEST_F(BeyondFloat, ACellBeyondTheRangeIsRefusedAsTooLarge)
{
    struct Case {
        const char* text;
        int row, col;
    };
    // Beyond a float but a number: named as too large. 1E+400 is beyond any
    // number the program reads and stays "no number".
    const Case cases[] = {{"1e300", 1, 1}, {"-1e200", 3, 2}, {"3.5e38", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        View v;
        std::vector<std::vector<std::string>> rows{{"10", "0"}, {"0", "10"}, {"-10", "0"}, {"0", "-10"}};
        rows[static_cast<std::size_t>(c.row - 1)][static_cast<std::size_t>(c.col - 1)] = c.text;
        points(rows);
        CalculateResults(m, v);
        EXPECT_EQ(v.events, (std::vector<std::string>{"GetActualCrossValue", "message 212"}));
        float d = 0, mean = 0, largest = 0, smallest = 0;
        std::string error;
        ASSERT_FALSE(GetActualDiameter(m.PointTable, d, mean, largest, smallest, "XY", error));
        const std::string named = common::FillInText(common::GetApplicationText(219),
                                                     {std::to_string(c.row), std::to_string(c.col), c.text});
        EXPECT_NE(named.find(c.text), std::string::npos) << "the language file has the text";
        EXPECT_EQ(error, common::RuntimeErrorText(common::errOverflow, named));
        for (const char* label : kLabels)
            EXPECT_EQ(v.texts[label], "-----") << label;
    }
    points({{"1e400", "0"}, {"0", "10"}, {"-10", "0"}, {"0", "-10"}});
    float d = 0, mean = 0, largest = 0, smallest = 0;
    std::string error;
    ASSERT_FALSE(GetActualDiameter(m.PointTable, d, mean, largest, smallest, "XY", error));
    EXPECT_EQ(error, common::RuntimeErrorText(common::errTypeMismatch,
                                              common::FillInText(common::GetApplicationText(214), {"1", "1", "1e400"})));
}

// Points handed to the steps as doubles: beyond the 32-bit range the squares
// and fourth powers of the circle math overflow, so the points are refused
// before anything is computed from them.
TEST(BeyondFloatSteps, DoublePointsBeyondTheRangeAreRefused)
{
    AppContext() = ApplicationContext{};
    const std::string tooLarge = common::GetApplicationText(220);
    ASSERT_FALSE(tooLarge.empty());
    const std::vector<std::vector<PlanePoint>> cases{
        {{1e300, 0}, {0, 1e300}, {-1e300, 0}, {0, -1e300}},
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1e200, 1e200}},
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1e39}},
        {{1e300, 0}, {0, 1e300}, {-1e300, 0}},
    };
    for (const auto& pts : cases) {
        SCOPED_TRACE(pts.back().u + pts.back().v);
        EXPECT_FALSE(WithinEvaluationRange(pts));
        float d = 7, mean = 7, largest = 7, smallest = 7;
        std::string error;
        EXPECT_FALSE(GetActualDiameter(pts, d, mean, largest, smallest, error));
        EXPECT_EQ(error, tooLarge);
        EXPECT_FLOAT_EQ(d, 7); // nothing written
        EXPECT_FALSE(CircleCentre(pts).has_value());
        for (const CircleFit& fit : {EnclosingCircle(pts), InscribedCircle(pts)}) {
            EXPECT_FALSE(fit.ok);
            EXPECT_EQ(fit.error, tooLarge);
        }
    }
    EXPECT_TRUE(WithinEvaluationRange({{FLT_MAX, -FLT_MAX}, {0, 0}}));
}

TEST(BeyondFloatTool, EvaluatePointsPrintsHyphensAndEndsWithTheMessage)
{
    AppContext() = ApplicationContext{};
    std::ostringstream text;
    for (const auto& row : CirclePoints(2e38, 8))
        text << row[0] << " " << row[1] << "\n";
    std::istringstream in(text.str());
    const ToolRun run = EvaluatePoints(in, "XY");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.messages, "message 218: a result is too large for a 32-bit number, it shows as -----\n");
    // The format stays: the same lines, "-----" in place of what overflowed.
    std::istringstream lines(run.output);
    std::vector<std::string> words;
    for (std::string line; std::getline(lines, line);)
        words.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(words, (std::vector<std::string>{"points", "centre", "actual", "largest", "smallest", "roundness",
                                               "enveloping", "fittingin"}));
    for (const char* line : {"actual -----\n", "largest -----\n", "smallest -----\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
    EXPECT_NE(run.output.find("enveloping ----- "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fittingin ----- "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("inf"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("actual 0"), std::string::npos) << run.output;

    // Corners at 3.4E+38 overflow the radii as well; within the range, exit 0.
    std::istringstream corners("3.4e38 3.4e38\n-3.4e38 3.4e38\n-3.4e38 -3.4e38\n3.4e38 -3.4e38\n");
    const ToolRun cornerRun = EvaluatePoints(corners, "XY");
    EXPECT_EQ(cornerRun.exitCode, 1);
    EXPECT_NE(cornerRun.output.find("roundness -----\n"), std::string::npos) << cornerRun.output;
    std::istringstream within("1e38 0\n0 1e38\n-1e38 0\n0 -1e38\n");
    const ToolRun withinRun = EvaluatePoints(within, "XY");
    EXPECT_EQ(withinRun.exitCode, 0) << withinRun.messages;
    EXPECT_EQ(withinRun.output.find("-----"), std::string::npos) << withinRun.output;
}
