/*
 * Tests the pure rules behind the graphic window's controls. These cover reading and stepping the
 * magnification and filtering keys in the number fields. They also cover reading those fields and
 * checking the three nominal fields in order. The remaining cases are the view offsets and view
 * size, the mapping of the left button bar to draw flags or commands, and the reset of the draw
 * flags. Each test works on plain values, or on the shared application context and program
 * settings, which the fixture resets.
 */
#include "app/graphic_controls.h"

#include "app/Settings.h"
#include "common/app_context.h"
#include "report/graphic_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

class GraphicControlRules : public ::testing::Test {
protected:
    void SetUp() override { AppContext() = ApplicationContext{}; }
    // Resets both shared objects so that a changed decimal separator or program setting cannot
    // carry into the next test.
    void TearDown() override
    {
        AppContext() = ApplicationContext{};
        report::AppSettings() = report::ProgramSettings{};
    }
};

TEST_F(GraphicControlRules, MagnificationTextReadsTheLeadingNumberWithAPointOnly)
{
    // The separator is "," to show that the reading ignores it: "12,7" stops at the comma and
    // gives 12.
    AppContext().DecimalSeparator = ",";
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0", 1},      {"20000", 10000}, {"-5", 10000},  {"12,7", 12},   {"37.6", 38},  {"abc", 1},
        {"", 1},       {"10000", 10000}, {"9999", 9999}, {"2.5", 2},     {"3.5", 4},    {"0.4", 1},
        {"0.5", 1},    {" 15x", 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::MagnificationOfText(c.text), c.value) << c.text;
}

TEST_F(GraphicControlRules, MagnificationKeysStepAndStopAtTheEnds)
{
    // Key 38 lowers by one and 40 raises by one; 33 and 34 do the same by ten. A step that would
    // leave 1..10000 keeps the value, so 3 with 33 stays 3 rather than becoming 1, and any other
    // key changes nothing.
    EXPECT_EQ(app::MagnificationStep(5, 38), 4);
    EXPECT_EQ(app::MagnificationStep(5, 40), 6);
    EXPECT_EQ(app::MagnificationStep(20, 33), 10);
    EXPECT_EQ(app::MagnificationStep(20, 34), 30);
    EXPECT_EQ(app::MagnificationStep(10000, 34), 10000);
    EXPECT_EQ(app::MagnificationStep(3, 33), 3);
    EXPECT_EQ(app::MagnificationStep(1, 38), 1);
    EXPECT_EQ(app::MagnificationStep(10000, 40), 10000);
    EXPECT_EQ(app::MagnificationStep(7, 'A'), 7);
}

TEST_F(GraphicControlRules, NumberFieldsRefuseLettersAndTheMinusOnlyInTheNominalDiameter)
{
    using app::NumberField;
    // A return of 0 refuses the key. Digits and key code 8 pass unchanged, and '-' is refused only
    // in the nominal-diameter field.
    EXPECT_EQ(app::NumberFieldKey(NumberField::NomDiam, 'a'), 0);
    EXPECT_EQ(app::NumberFieldKey(NumberField::NomDiam, '-'), 0);
    EXPECT_EQ(app::NumberFieldKey(NumberField::OT, '-'), '-');
    EXPECT_EQ(app::NumberFieldKey(NumberField::UT, '-'), '-');
    EXPECT_EQ(app::NumberFieldKey(NumberField::NomDiam, '7'), '7');
    EXPECT_EQ(app::NumberFieldKey(NumberField::NomDiam, 8), 8);
    // Either decimal mark passes under either separator: the value reads both.
    EXPECT_EQ(app::NumberFieldKey(NumberField::NomDiam, '.'), '.');
    EXPECT_EQ(app::NumberFieldKey(NumberField::NomDiam, ','), ',');
    AppContext().DecimalSeparator = ",";
    EXPECT_EQ(app::NumberFieldKey(NumberField::UT, ','), ',');
    EXPECT_EQ(app::NumberFieldKey(NumberField::UT, '.'), '.');
}

TEST_F(GraphicControlRules, NumberFieldValuesTakeEitherDecimalCharacter)
{
    AppContext().DecimalSeparator = ",";
    // Either mark is read as the decimal point. An empty text, letters, a second mark or a value
    // beyond single precision gives an empty result.
    EXPECT_EQ(app::NumberFieldValue("12,5"), 12.5f);
    EXPECT_EQ(app::NumberFieldValue("12.5"), 12.5f);
    EXPECT_EQ(app::NumberFieldValue("-0,02"), -0.02f);
    EXPECT_FALSE(app::NumberFieldValue(""));
    EXPECT_FALSE(app::NumberFieldValue("abc"));
    EXPECT_FALSE(app::NumberFieldValue("1,2,3"));
    EXPECT_FALSE(app::NumberFieldValue("1e40")) << "too large for single precision";
}

TEST_F(GraphicControlRules, NominalFieldsStopAtTheFirstFieldThatIsNotANumber)
{
    using app::NumberField;
    // Fields are checked as nominal diameter, upper tolerance, lower tolerance, and only the first
    // failing one is reported, so the bad third field behind "x" goes unnamed.
    EXPECT_EQ(app::CheckNominalFields("10", "x", "y").invalid, NumberField::OT);
    EXPECT_EQ(app::CheckNominalFields("", "x", "y").invalid, NumberField::NomDiam);
    EXPECT_EQ(app::CheckNominalFields("10", "0.1", "").invalid, NumberField::UT);
    const app::NominalValues ok = app::CheckNominalFields("25.4", "0.02", "-0.01");
    EXPECT_FALSE(ok.invalid);
    EXPECT_EQ(ok.NomDiam, 25.4f);
    EXPECT_EQ(ok.UpperTol, 0.02f);
    EXPECT_EQ(ok.LowerTol, -0.01f);
}

TEST_F(GraphicControlRules, TopBarSwitchesToTheManualSystemAndKeepsTheViewSize)
{
    app::Settings s;
    report::GraphicState view;
    view.ViewScaleTop = 25.5f;
    view.ViewScaleWidth = 50.6f;
    // The Y offset is stored negated (1 gives DiffY -1) and switches to the manual system. The
    // view top and width are copied rounded half to even: 25.5 gives 26 and 50.6 gives 51.
    app::SetViewOffsetY(s, view, 1);
    EXPECT_EQ(s.DiffY, -1);
    EXPECT_TRUE(s.Manual);
    EXPECT_EQ(s.LeftTop, 26) << "halves to even";
    EXPECT_EQ(s.WidthHeight, 51);
    // The X offset is stored as given.
    app::SetViewOffsetX(s, -7);
    EXPECT_EQ(s.DiffX, -7);

    // Sizes beyond the short range are clamped to ±32767, and the offset -1000 is stored as DiffY
    // 1000.
    view.ViewScaleTop = 1e6f;
    view.ViewScaleWidth = -1e9f;
    app::SetViewOffsetY(s, view, -1000);
    EXPECT_EQ(s.DiffY, 1000);
    EXPECT_EQ(s.LeftTop, 32767);
    EXPECT_EQ(s.WidthHeight, -32767);
}

TEST_F(GraphicControlRules, CheckButtonsSwitchTheirDrawFlagByMeaning)
{
    using F = report::DrawFlags;
    const struct {
        int button;
        bool F::* flag;
    } expected[] = {
        {1, &F::PointNr},         {2, &F::ConnectionLine}, {3, &F::ConnectionLineFirstLast}, {4, &F::Star},
        {6, &F::MiddleAxis},      {7, &F::CoordAxis},      {9, &F::ActDiam},                 {10, &F::MaxDiam},
        {11, &F::MinDiam},        {13, &F::NomDiam},       {14, &F::UT},                     {15, &F::OT},
        {17, &F::EnvelopingDiam}, {18, &F::MiddleAxisEnveloping}, {19, &F::FittingInDiam},
        {20, &F::MiddleAxisFittingIn}, {22, &F::Legend},   {28, &F::PrintArea},
    };
    std::set<int> switches;
    for (const auto& e : expected) {
        EXPECT_EQ(app::DrawFlagOfButton(e.button), e.flag) << e.button;
        EXPECT_EQ(app::KindOfLeftButton(e.button), app::LeftButtonKind::DrawSwitch) << e.button;
        // Switching one on leaves every other switch off.
        F flags;
        // Setting only this button's flag on a default DrawFlags and counting all listed flags
        // gives 1. This shows that the buttons map to distinct flags and that these flags and Text
        // start off.
        flags.*app::DrawFlagOfButton(e.button) = true;
        int on = 0;
        for (const auto& other : expected)
            on += flags.*other.flag ? 1 : 0;
        EXPECT_EQ(on, 1) << e.button;
        EXPECT_FALSE(flags.Text);
        switches.insert(e.button);
    }
    EXPECT_EQ(app::KindOfLeftButton(24), app::LeftButtonKind::GraphicOptions);
    EXPECT_EQ(app::KindOfLeftButton(26), app::LeftButtonKind::AddText);
    EXPECT_EQ(app::KindOfLeftButton(30), app::LeftButtonKind::ApplyNominal);
    EXPECT_EQ(app::KindOfLeftButton(32), app::LeftButtonKind::CopyToClipboard);
    // The indices between the groups are separators with no draw flag.
    for (int index : {0, 5, 8, 12, 16, 21, 23, 25, 27, 29, 31, 33, 34}) {
        EXPECT_EQ(app::DrawFlagOfButton(index), nullptr) << index;
        EXPECT_EQ(app::KindOfLeftButton(index), app::LeftButtonKind::Separator) << index;
    }
}

TEST_F(GraphicControlRules, ResetOfTheSettingsSwitchesOffAllButLegendAndText)
{
    report::DrawFlags flags;
    flags.PointNr = flags.MiddleAxisFittingIn = flags.PrintArea = flags.Legend = flags.Text = true;
    // Every flag set here except Legend and Text is cleared; those two keep their values.
    app::SwitchOffDrawFlags(flags);
    EXPECT_FALSE(flags.PointNr);
    EXPECT_FALSE(flags.MiddleAxisFittingIn);
    EXPECT_FALSE(flags.PrintArea);
    EXPECT_TRUE(flags.Legend);
    EXPECT_TRUE(flags.Text);
}

} // namespace
