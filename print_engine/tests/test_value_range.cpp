// Lengths and font sizes the drawing cannot take are refused at Add, and
// fields set to one after Add are refused by pagination.
#include "engine_test_support.h"

#include "print_engine/job_collections.h"
#include "print_engine/value_range.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace print_engine;
using print_engine_test::JobTest;

namespace {

// NaN and infinity fail the isfinite test in the range check, so they are refused whatever the
// limit.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One refused add operation: its case name, the call and the text the error must contain.
struct RefusedAdd {
    const char* name;
    // Adds to the job; the error it gives (Number 0 when it was taken).
    std::function<EngineError(clsLumo_Print&)> add;
    // Field name, a space and the value as %g prints it, for example 1e8 as "1e+08" and -2e5 as
    // "-200000".
    std::string named; // the value the message names
};

template <class R>
EngineError errorOf(const R& result)
{
    // A successful result maps to a default EngineError (Number 0), so a wrongly accepted add
    // fails the Number check instead of reading error() from a success.
    return result ? EngineError{} : result.error();
}

// A 2 × 2 array whose elements are 1 or 5 except element (1, 2), which gets x2, so a bad x2 is
// reported as "PointArray(1, 2)".
PointArray twoPoints(float x2)
{
    PointArray points(1, 2, 1, 2);
    points.Set(1, 1, 1);
    points.Set(2, 1, 1);
    points.Set(1, 2, x2);
    points.Set(2, 2, 5);
    return points;
}

// Lets GoogleTest print a failing case by its name instead of the raw bytes of a struct holding a
// std::function.
void PrintTo(const RefusedAdd& c, std::ostream* out) { *out << c.name; }

class RefusedAddTest : public JobTest, public ::testing::WithParamInterface<RefusedAdd> {};

} // namespace

TEST_P(RefusedAddTest, IsErrorThreeEightyAndAddsNothing)
{
    const EngineError error = GetParam().add(job());
    // Streaming the description shows which field was actually refused when the number differs.
    EXPECT_EQ(error.Number, ErrInvalidPropertyValue) << error.Description;
    EXPECT_NE(error.Description.find("Invalid property value: " + GetParam().named), std::string::npos)
        << error.Description;
    // A refused add must leave nothing behind: not in the print queue, the repeats or any of the
    // seven collections.
    EXPECT_EQ(job().Queue().Count(), 0);
    EXPECT_EQ(job().Repeats.Count(), 0);
    EXPECT_EQ(job().Labels.Count() + job().LabelsEx.Count() + job().Lines.Count() + job().Rectangles.Count() +
                  job().Points.Count() + job().Images.Count() + job().Tables.Count(),
              0);
}

// Every value lies beyond ±100000 mm or ±2160 points, or is NaN or infinite; in the first case
// Left and Right are both 1e8, and Left is reported because lengths are checked in the order Left,
// Top, Right, Bottom. A NaN font size is refused too, since NaN is not 0 or less and so is not
// replaced by 8.25.
INSTANTIATE_TEST_SUITE_P(
    JobValues, RefusedAddTest,
    ::testing::Values(
        RefusedAdd{"LabelBeyondTheDevice", [](clsLumo_Print& j) { return errorOf(j.Labels.Add("x", 1e8f, 0, 1e8f, 5)); },
                   "Left 1e+08"},
        RefusedAdd{"LabelWithNaN", [](clsLumo_Print& j) { return errorOf(j.Labels.Add("x", 0, kNaN, 10, 5)); },
                   "Top nan"},
        RefusedAdd{"RotatedLabelInfinite",
                   [](clsLumo_Print& j) { return errorOf(j.LabelsEx.Add("x", 0, 0, 10, -kInf)); }, "Bottom -inf"},
        RefusedAdd{"Line", [](clsLumo_Print& j) { return errorOf(j.Lines.Add(0, 0, 1e30f, 0)); }, "X2 1e+30"},
        RefusedAdd{"Rectangle", [](clsLumo_Print& j) { return errorOf(j.Rectangles.Add(0, 0, 0, -2e5f)); },
                   "Bottom -200000"},
        RefusedAdd{"Point", [](clsLumo_Print& j) { return errorOf(j.Points.Add(twoPoints(kInf))); },
                   "PointArray(1, 2) inf"},
        RefusedAdd{"ImageHeight",
                   [](clsLumo_Print& j) { return errorOf(j.Images.Add(nullptr, 0, 0, 10.0f, kNaN)); }, "Height nan"},
        RefusedAdd{"TableCellSpacing",
                   [](clsLumo_Print& j) { return errorOf(j.Tables.Add(TextArray(1, 2, 1, 1), 0, 0, 0, kInf)); },
                   "CellSpacing inf"},
        RefusedAdd{"RepeatedLabelPosition",
                   [](clsLumo_Print& j) { return errorOf(j.Repeats.AddLabel("x", 1e30f, 0, 10, 10)); },
                   "Left 1e+30"},
        RefusedAdd{"RepeatedLabelFontSize",
                   [](clsLumo_Print& j) { return errorOf(j.Repeats.AddLabel("x", 0, 0, 10, 10, false, 0, 0, "", kNaN)); },
                   "FontSize nan"},
        RefusedAdd{"RepeatedRotatedLabelCharHeight",
                   [](clsLumo_Print& j) {
                       // CharHeight 100000 equals MaxLength but is far beyond MaxFontSize (2160),
                       // so font sizes keep their own narrower limit.
                       return errorOf(j.Repeats.AddLabelEx("x", 0, 0, 10, 10, false, 0, 0, 0, "", 100000));
                   },
                   "CharHeight 100000"},
        RefusedAdd{"RepeatedLine", [](clsLumo_Print& j) { return errorOf(j.Repeats.AddLine(kNaN)); }, "X1 nan"},
        RefusedAdd{"RepeatedRectangle",
                   [](clsLumo_Print& j) { return errorOf(j.Repeats.AddRectangle(0, 1, 0, 0, 0, 1e30f)); },
                   "Bottom 1e+30"},
        RefusedAdd{"RepeatedPoints", [](clsLumo_Print& j) { return errorOf(j.Repeats.AddPoint(twoPoints(-kInf))); },
                   "PointArray(1, 2) -inf"},
        RefusedAdd{"RepeatedImage",
                   [](clsLumo_Print& j) { return errorOf(j.Repeats.AddImage(nullptr, 0, 0, 1e9f)); },
                   "Width 1e+09"}),
    [](const ::testing::TestParamInfo<RefusedAdd>& info) { return std::string(info.param.name); });

TEST_F(JobTest, LengthsUpToTheLimitAreTaken)
{
    // ±MaxLength exactly is taken: the limit is inclusive.
    EXPECT_TRUE(job().Labels.Add("edge", -MaxLength, 0, MaxLength, 5));
    EXPECT_TRUE(job().Repeats.AddLabel("big", 0, 0, 10, 10, false, 0, 0, "", MaxFontSize));
    // A size of 0 or less still takes the default.
    ASSERT_TRUE(job().Repeats.AddLabel("default", 0, 0, 10, 10, false, 0, 0, "", -3));
    // -3 is replaced by 8.25 before the check, so it is taken; it is repeat 2 because "edge" went
    // to Labels, not Repeats.
    EXPECT_EQ(std::get<std::shared_ptr<clsLumo_LabelAttributes>>(*job().Repeats.Item(2))->FontSize, 8.25f);
    EXPECT_EQ(job().Labels.Count(), 1);
    EXPECT_EQ(job().Repeats.Count(), 2);
}

TEST_F(JobTest, AColumnWidthThatIsNoNumberIsRefused)
{
    auto table = job().Tables.Add(TextArray(1, 2, 1, 1));
    ASSERT_TRUE(table);
    // A NaN column width is refused with the same error and no column is added.
    const auto refused = (*table)->Columns.Add(kNaN);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Number, ErrInvalidPropertyValue);
    EXPECT_EQ((*table)->Columns.Count(), 0);
}

// Fields set on the returned record after Add reach pagination unchecked by
// Add; pagination refuses them before placing anything.
TEST_F(JobTest, PaginationRefusesFieldsSetOutOfRangeAfterAdd)
{
    struct Case {
        const char* field;
        std::function<void(clsLumo_Print&)> fill;
    };
    const Case cases[] = {
        {"BodyHeight inf",
         [](clsLumo_Print& j) {
             // Widths 20 and 0 are both in range, so BodyHeight is the only field left to fail.
             auto table = *j.Tables.Add(TextArray(1, 2, 1, 3));
             ASSERT_TRUE(table->Columns.Add(20));
             ASSERT_TRUE(table->Columns.Add(0));
             table->BodyHeight = kInf;
         }},
        {"FontSize nan", [](clsLumo_Print& j) { (*j.Labels.Add("x", 0, 0, 10, 5))->FontSize = kNaN; }},
        {"CharWidth 1e+06", [](clsLumo_Print& j) { (*j.LabelsEx.Add("x", 0, 0, 10, 5))->CharWidth = 1e6f; }},
        {"Right 1e+08", [](clsLumo_Print& j) { (*j.Rectangles.Add(0, 0, 10, 5))->Right = 1e8f; }},
        {"PointArray(2, 1) nan",
         [](clsLumo_Print& j) { (*j.Points.Add(twoPoints(3)))->PointArray.Set(2, 1, kNaN); }},
    };
    for (const Case& c : cases) {
        // A new job for each case, so the one record filled in is item 1 and no earlier case's
        // record is checked.
        NewJob();
        c.fill(job());
        const Result<> paginated = job().Paginate();
        ASSERT_FALSE(paginated) << c.field;
        EXPECT_EQ(paginated.error().Number, ErrInvalidPropertyValue) << c.field;
        // The description names field and value in %g form, so 1e6 appears as "1e+06".
        EXPECT_NE(paginated.error().Description.find(c.field), std::string::npos) << paginated.error().Description;
        // " item 1" is the position of the refused record within its collection.
        EXPECT_NE(paginated.error().Description.find(" item 1"), std::string::npos) << paginated.error().Description;
    }
}
