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

#include <algorithm>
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

// What a result label shows of a value: the format's whole text when it fits
// the place, else "-----"; never some of its digits.
void ExpectWholeOrHyphens(const std::string& shown, float value, const char* label)
{
    const std::string whole = numtext::Format(value, AppContext().NumberFormat);
    if (IsComputed(value) && whole.size() <= ResultPlaceChars) {
        EXPECT_EQ(shown, whole) << label;
    } else {
        EXPECT_EQ(shown, "-----") << label << ": " << whole;
    }
}

// The values the ten labels show, by label.
std::vector<std::pair<const char*, float>> LabelValues(const CircleResults& r)
{
    return {{"lblActDiam", r.ActDiam},
            {"lblMaxDiam", 2 * r.MaxRadius},
            {"lblMinDiam", 2 * r.MinRadius},
            {"lblRound", r.Roundness},
            {"lblEnvelopingDiam", r.EnvelopingDiam},
            {"lblEnvelopingX", r.EnvelopingX},
            {"lblEnvelopingY", r.EnvelopingY},
            {"lblFittingInDiam", r.FittingInDiam},
            {"lblFittingInX", r.FittingInX},
            {"lblFittingInY", r.FittingInY}};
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
        // Results within the range but too wide for their labels say so too.
        std::vector<std::string> events{"message 218"};
        if (ResultTooWide(m.Results))
            events.push_back(common::GetGraphicText(990));
        if (actual && !TooWideToShow(m.Results.ActDiam))
            events.push_back("graphic");
        EXPECT_EQ(v.events, events);
        for (const auto& [label, value] : LabelValues(m.Results)) {
            if (c.notComputed.count(label)) {
                EXPECT_EQ(v.texts[label], "-----") << label;
            } else {
                ExpectWholeOrHyphens(v.texts[label], value, label);
            }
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

TEST_F(BeyondFloat, HugeResultsWithinTheRangeShowHyphensWithTheOverflowMessage)
{
    // A circle of radius 1E+38 with one point near its centre: every result
    // fits its 32-bit field, but the diameters' texts are far wider than
    // their labels, which would show some of their digits only: they show
    // "-----" with the drawing's overflow message, not the range's (218).
    points({{"1e38", "0"}, {"0", "1e38"}, {"-1e38", "0"}, {"0", "-1e38"}, {"1e-38", "1e-38"}});
    CalculateResults(m, view);
    // No graphic about a diameter too large to show: it could only overflow too.
    EXPECT_EQ(view.events, (std::vector<std::string>{common::GetGraphicText(990)}));
    for (const char* label : {"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblRound", "lblEnvelopingDiam"})
        EXPECT_EQ(view.texts[label], "-----") << label;
    for (const auto& [label, value] : LabelValues(m.Results))
        ExpectWholeOrHyphens(view.texts[label], value, label);
    EXPECT_FALSE(ResultOverflowed(m.Results));
    EXPECT_TRUE(ResultTooWide(m.Results));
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
    // Within the range, but no result place holds its 43 characters.
    EXPECT_EQ(ResultText(FLT_MAX), "-----");
    for (float value : {inf, -inf})
        EXPECT_FALSE(IsComputed(value));
}

// A result is shown whole in its place or as "-----": the widest texts of
// the place show whole, one character more does not, in every format.
TEST(ResultText, WholeUpToItsPlaceThenFiveHyphens)
{
    AppContext() = ApplicationContext{};
    ASSERT_EQ(AppContext().NumberFormat, "0.000");
    struct Case {
        const char* format;
        float value;
        const char* shown;
    };
    const Case cases[] = {
        {"0.000", 9999999.0f, "9999999.000"},     {"0.000", -9999999.0f, "-9999999.000"},
        {"0.000", 10000000.0f, "10000000.000"},   {"0.000", -10000000.0f, "-----"},
        {"0.000", 123456784.0f, "-----"},         {"0.000", 1e30f, "-----"},
        {"0.000", 1e-30f, "0.000"},               {"0.000", -1e-30f, "0.000"},
        {"0.00E+00", 1e30f, "1.00E+30"},          {"0.00E+00", -3.4e38f, "-3.40E+38"},
        {"0", 123456789012.0f, "123456800000"},   {"0", 1234567890123.0f, "-----"},
        {"#,##0.000", 123456.0f, "123,456.000"},  {"#,##0.000", 1234567.0f, "-----"},
        // Characters, not bytes: "12345.500 µm" is 12 characters in 13 bytes.
        {"0.000\" \xC2\xB5m\"", 12345.5f, "12345.500 \xC2\xB5m"}, {"0.000\" \xC2\xB5m\"", 123456.5f, "-----"},
    };
    for (const Case& c : cases) {
        AppContext().NumberFormat = c.format;
        EXPECT_EQ(ResultText(c.value), c.shown) << c.format << " " << c.value;
        EXPECT_EQ(TooWideToShow(c.value), std::string(c.shown) == "-----") << c.format << " " << c.value;
    }
}

// Radii from 1 to 2E+38 through the evaluation into the labels: each label
// shows the whole text of its result or "-----", never some of its digits,
// and "-----" of a value within the range comes with the overflow message.
TEST_F(BeyondFloat, ResultLabelsShowWholeNumbersOrHyphensAtEveryRadius)
{
    struct Case {
        double radius;
        bool tooWide;     // a result's text is wider than its label
        bool overflowed;  // a result is beyond the 32-bit range
    };
    const Case cases[] = {{1, false, false},   {1e6, false, false}, {2e9, true, false},
                          {1e15, true, false}, {1e30, true, false}, {2e38, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        View v;
        m.Settings.NomDiam = 0;
        points(CirclePoints(c.radius, 8));
        CalculateResults(m, v);
        for (const auto& [label, value] : LabelValues(m.Results)) {
            ExpectWholeOrHyphens(v.texts[label], value, label);
            EXPECT_LE(v.texts[label].size(), ResultPlaceChars) << label;
            EXPECT_EQ(v.texts[label].find("000000000"), std::string::npos) << label << ": " << v.texts[label];
        }
        const std::string tooWide = common::GetGraphicText(990);
        ASSERT_NE(tooWide.find("zu gro"), std::string::npos) << tooWide;
        // Whether the enveloping centre of points at 2E+38 is too wide depends on its rounding.
        const bool wide = c.radius < 1e38 ? c.tooWide : ResultTooWide(m.Results);
        EXPECT_EQ(ResultTooWide(m.Results), wide);
        EXPECT_EQ(std::count(v.events.begin(), v.events.end(), tooWide), wide ? 1 : 0);
        EXPECT_EQ(std::count(v.events.begin(), v.events.end(), "message 218"), c.overflowed ? 1 : 0);
        EXPECT_EQ(std::count(v.events.begin(), v.events.end(), "graphic"), c.radius <= 1e6 ? 1 : 0);
        // The actual diameter shows whole up to a radius of 1E+6.
        if (c.radius <= 1e6) {
            EXPECT_EQ(v.texts["lblActDiam"], numtext::Format(m.Results.ActDiam, "0.000")) << v.texts["lblActDiam"];
        } else {
            EXPECT_EQ(v.texts["lblActDiam"], "-----");
        }
        // The nominal diameter box shows the taken diameter whole, in its short form.
        if (IsComputed(m.Results.ActDiam)) {
            EXPECT_EQ(v.texts["txtNomDiam"], numtext::FloatText(m.Results.ActDiam));
        }
    }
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
