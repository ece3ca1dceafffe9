/*
 * Tests ResolvePlaceholder, which turns a braced key such as "{NOMD}" into text from the
 * measurement context, the program settings and a given time, and tests IsValuePlaceholder.
 * Numbers use the application context's decimal separator. Diameters and positions print with
 * three decimals. A result that was never computed, lies outside the float range, or is too wide
 * prints "-----". Any other text that holds both braces opens an input box, so those tests script
 * the answers; text missing either brace comes back unchanged. SetUp resets the global AppContext,
 * so a changed separator does not carry over to later tests.
 */
#include "report/modPlaceholder.h"

#include "common/app_context.h"
#include "platform/modal/modal_script.h"

#include <gtest/gtest.h>

#include <limits>

using namespace report;

namespace {

class Placeholder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // AppContext is global; resetting it brings back the default "." separator that a test may
        // have changed.
        AppContext() = ApplicationContext{};
        m.Settings.Plane = "YZ";
        m.Settings.NomDiam = 50.0f;
        m.Settings.LowerTol = -0.05f;
        m.Settings.UpperTol = 0.1f;
        m.Settings.Scale = 1.5f;
        m.Settings.Magnification = 20;
        m.Results.ActDiam = 50.0125f;
        m.Results.MaxRadius = 25.02f;
        m.Results.MinRadius = 24.99f;
        m.Header.Part.TeilNr = "T-4711";
        m.Header.Drawing.Knd = "Kunde AG";
        m.Header.FileInfoLines[2] = "third line";
        settings.Company = "Messtechnik GmbH";
        settings.Auditor = "M. Prüfer";
        // std::tm counts months from 0 and years from 1900, so tm_mon 1 and tm_year 126 give
        // "03.02.2026", and the time pads to "07:05:09".
        now.tm_mday = 3;
        now.tm_mon = 1;
        now.tm_year = 126;
        now.tm_hour = 7;
        now.tm_min = 5;
        now.tm_sec = 9;
    }
    // The context is built on each call, so a change to m inside a test applies to the next
    // Resolve.
    std::string Resolve(const std::string& text) { return ResolvePlaceholder(text, {m, settings, now}); }

    measurement::MeasurementContext m;
    ProgramSettings settings;
    std::tm now{};
};

TEST_F(Placeholder, KeysOfEveryClassGiveTheirValues)
{
    // Diameters double the radii: MaxRadius 25.02 gives "50.040" and MinRadius 24.99 gives
    // "49.980", while ActDiam 50.0125 rounds to "50.013". Tolerances and scale print without
    // padding ("-0.05", "0.1", "1.5"). {PT} gives the customer text, as {CUSTOMER} does.
    // {DESIGNTYP} gives "WZ" while Drawing.AZ keeps its default, and {FAX} is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"{COMPANY}", "Messtechnik GmbH"}, {"{AUDITOR}", "M. Prüfer"}, {"{FILEINFO3}", "third line"},
        {"{PL}", "YZ"}, {"{DATE}", "03.02.2026"}, {"{TIME}", "07:05:09"}, {"{PARTNR}", "T-4711"},
        {"{CUSTOMER}", "Kunde AG"}, {"{PT}", "Kunde AG"}, {"{DESIGNTYP}", "WZ"}, {"{NOMD}", "50.000"},
        {"{ACTD}", "50.013"}, {"{MAXD}", "50.040"}, {"{MIND}", "49.980"}, {"{LTOL}", "-0.05"},
        {"{UTOL}", "0.1"}, {"{SC}", "1.5"}, {"{MG}", "20"}, {"{FAX}", ""},
    };
    for (const auto& [key, value] : cases)
        EXPECT_EQ(Resolve(key), value) << key;
}

TEST_F(Placeholder, NumbersUseTheSystemDecimalSeparator)
{
    // Only the separator changes: both the three-decimal format and the short tolerance format
    // follow it.
    AppContext().DecimalSeparator = ",";
    EXPECT_EQ(Resolve("{LTOL}"), "-0,05");
    EXPECT_EQ(Resolve("{NOMD}"), "50,000");
}

// A result never computed prints as the value window shows it, not as a
// zero the measurement did not give; a computed zero stays a zero.
TEST_F(Placeholder, ResultsNeverComputedPrintAsTheValueWindowShowsThem)
{
    // A default CircleResults marks every result as not computed; giving one field a value, even
    // 0, makes that result print as a number.
    m.Results = measurement::CircleResults{};
    for (const char* key : {"{ACTD}", "{MAXD}", "{MIND}", "{ROUND}", "{ENVD}", "{ENVX}", "{ENVY}", "{FIND}", "{FINX}",
                            "{FINY}"})
        EXPECT_EQ(Resolve(key), "-----") << key;
    m.Results.EnvelopingX = 0.0f;
    EXPECT_EQ(Resolve("{ENVX}"), "0.000");
    // NomDiam is a setting, not a result, so clearing the results leaves it as it was.
    EXPECT_EQ(Resolve("{NOMD}"), "50.000");
}

// A result beyond the 32-bit range prints "-----" too, never the 0.000 the
// number format makes of an infinity; so does a diameter twice a radius
// that fits while the diameter does not.
TEST_F(Placeholder, ResultsBeyondTheFloatRangePrintAsNotComputed)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        // A pointer to member lets one table of cases set a different CircleResults field in each
        // row.
        float measurement::CircleResults::*field;
        float value;
    };
    using R = measurement::CircleResults;
    const Case cases[] = {
        {"{ACTD}", &R::ActDiam, inf},         {"{MAXD}", &R::MaxRadius, 2e38f},     {"{MAXD}", &R::MaxRadius, inf},
        {"{MIND}", &R::MinRadius, -2e38f},    {"{ROUND}", &R::Roundness, inf},      {"{ENVD}", &R::EnvelopingDiam, inf},
        {"{ENVX}", &R::EnvelopingX, -inf},    {"{ENVY}", &R::EnvelopingY, inf},     {"{FIND}", &R::FittingInDiam, inf},
        {"{FINX}", &R::FittingInX, inf},      {"{FINY}", &R::FittingInY, -inf},
    };
    for (const Case& c : cases) {
        // Each case restores the results, so only one field is out of range at a time. The 2e38
        // radius fits a float, but doubled it passes the float maximum of about 3.4e38, which
        // gives the diameter case.
        const measurement::CircleResults kept = m.Results;
        m.Results.*c.field = c.value;
        EXPECT_EQ(Resolve(c.key), "-----") << c.key << " " << c.value;
        m.Results = kept;
    }
    // Within the range a result too wide for a result's place prints "-----",
    // never the digits its box would cut; the widest that fits prints whole,
    // and so does the nominal diameter.
    m.Results.MaxRadius = 1e38f;
    // A 1e38 radius doubles to a finite 2e38, yet it still prints "-----" because its text is far
    // wider than a result's place.
    EXPECT_EQ(Resolve("{MAXD}"), "-----");
    // 4999999.5 doubles to 9999999. The texts accepted below, "9999999.000", "-9999999.000" and
    // "10000000.000", have 12 characters each, while "-10000000.000" has 13 and is refused.
    m.Results.MaxRadius = 4999999.5f;
    EXPECT_EQ(Resolve("{MAXD}"), "9999999.000");
    m.Results.MaxRadius = -4999999.5f;
    EXPECT_EQ(Resolve("{MAXD}"), "-9999999.000");
    m.Results.MaxRadius = 5e6f;
    EXPECT_EQ(Resolve("{MAXD}"), "10000000.000");
    m.Results.MaxRadius = -5e6f;
    EXPECT_EQ(Resolve("{MAXD}"), "-----");
    // The nominal diameter follows the same width rule.
    m.Settings.NomDiam = 2e30f;
    EXPECT_EQ(Resolve("{NOMD}"), "-----");
    m.Settings.NomDiam = 40.0f;
    EXPECT_EQ(Resolve("{NOMD}"), "40.000");
}

TEST_F(Placeholder, DesignTypeAZ)
{
    m.Header.Drawing.AZ = true;
    EXPECT_EQ(Resolve("{DESIGNTYP}"), "AZ");
}

TEST_F(Placeholder, OtherBracedTextsAskTheUserWithTheTextLessBraces)
{
    // ScriptedModal answers the input boxes in order and turns any dialog it did not expect into a
    // test failure. The fourth box is cancelled, which gives "".
    platform::ScriptedModal script([](const std::string& msg) { ADD_FAILURE() << msg; });
    script.answerInput("heute").answerInput("x").answerInput("y").cancel(platform::DialogKind::InputBox);
    // Keys must match exactly. Lower case, a leading space or two keys side by side are not known
    // keys, so each one asks the user.
    EXPECT_EQ(Resolve("{date}"), "heute");
    EXPECT_EQ(Resolve(" {DATE}"), "x");
    EXPECT_EQ(Resolve("{DATE}{TIME}"), "y");
    // Both braces are present, though in reverse order, so the user is still asked.
    EXPECT_EQ(Resolve("}Zeichnung{"), ""); // cancelled
    ASSERT_EQ(script.asked().size(), 4u);
    const auto& first = std::get<platform::InputBoxRequest>(script.asked()[0].request);
    EXPECT_EQ(first.title, "Ihre gewünschte Eingabe...");
    EXPECT_EQ(first.prompt, "Bitte geben Sie den gewünschten Text ein.\r\n\r\n{date}");
    EXPECT_EQ(first.defaultText, "date");
    // The default text drops every brace and keeps everything else, spaces included:
    // "{DATE}{TIME}" becomes "DATETIME".
    EXPECT_EQ(std::get<platform::InputBoxRequest>(script.asked()[1].request).defaultText, " DATE");
    EXPECT_EQ(std::get<platform::InputBoxRequest>(script.asked()[2].request).defaultText, "DATETIME");
}

TEST_F(Placeholder, TextsWithoutBothBracesStayUnchanged)
{
    // No handler installed: an input box would throw.
    for (const char* text : {"Prüfprotokoll", "{ only", "only }", ""})
        EXPECT_EQ(Resolve(text), text);
}

} // namespace

// Only an exact numeric key counts as a value placeholder. Text keys, a trailing space, missing
// braces and the empty string are all rejected.
TEST(PlaceholderKinds, ValuesAreTheResultsTolerancesScaleAndMagnification)
{
    for (const char* key : {"{ACTD}", "{NOMD}", "{MAXD}", "{ROUND}", "{ENVX}", "{FINY}", "{LTOL}", "{UTOL}", "{SC}",
                            "{MG}"})
        EXPECT_TRUE(report::IsValuePlaceholder(key)) << key;
    for (const char* key : {"{PARTNR}", "{ORDERNR}", "{MEASURENR}", "{DATE}", "{PL}", "ACTD", "{ACTD} ", "", "4711"})
        EXPECT_FALSE(report::IsValuePlaceholder(key)) << key;
}
