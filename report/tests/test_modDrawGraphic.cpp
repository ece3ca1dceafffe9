/*
 * Tests DrawGraphicEMF on a RecordingSurface, which logs each call as its name and arguments
 * joined by underscores; each test then checks that log. The fixture sets a ±30 mm view with its
 * origin at (300, 300), 10 units per millimetre, a nominal Ø20 circle, tolerances of ±0.2 and
 * magnification 10. A point at radius r therefore lands 10 × (10 + 10 × (r − 10)) units from the
 * origin. Flags, looks and results are set on the shared Graphic(), AppSettings() and
 * Measurement() before each call. PrintModeScope switches on print mode for the drawings made
 * inside it.
 */
#include "report/modCoordSys.h"
#include "report/modDrawGraphic.h"
#include "graphic_fixture.h"

#include <algorithm>

using namespace report;
using report::testing::GraphicTest;
using report::testing::RecordingSurface;

namespace {

class DrawGraphicTest : public GraphicTest {
protected:
    // A 60 mm square (origin 300, 300), nominal Ø 20, tolerances ±0.2, m 10.
    DrawGraphicTest()
    {
        auto& set = measurement::Measurement().Settings;
        set.NomDiam = 20;
        set.UpperTol = 0.2f;
        set.LowerTol = -0.2f;
        set.Scale = 1;
        set.Magnification = 10;
        GraphicState& g = Graphic();
        g.ViewHalfSide = 30;
        g.ViewScaleLeft = -30;
        g.ViewScaleTop = 30;
        g.GraphicOriginX = g.GraphicOriginY = 300;
        g.ViewFactor = 1;
        surface.frameWidth = surface.frameHeight = 6000;
    }
    void SetCircleResults(float diameter)
    {
        // Gives every radius and diameter the one value, with zero roundness and the enveloping
        // and fitting-in centres at the origin, so each result circle lies on the actual circle.
        auto& r = measurement::Measurement().Results;
        r.ActDiam = diameter;
        r.MeanRadius = r.MaxRadius = r.MinRadius = diameter / 2;
        r.Roundness = 0;
        r.EnvelopingDiam = r.FittingInDiam = diameter;
        r.EnvelopingX = r.EnvelopingY = r.FittingInX = r.FittingInY = 0;
    }
    static void AllFlags(bool on)
    {
        // Sets all the listed flags together, so a test can draw every element at once or start
        // from none.
        DrawFlags& f = Graphic().Flags;
        for (bool* b : {&f.PointNr, &f.ConnectionLine, &f.ConnectionLineFirstLast, &f.Star, &f.MiddleAxis,
                        &f.CoordAxis, &f.ActDiam, &f.MaxDiam, &f.MinDiam, &f.NomDiam, &f.UT, &f.OT,
                        &f.EnvelopingDiam, &f.FittingInDiam, &f.MiddleAxisEnveloping, &f.MiddleAxisFittingIn,
                        &f.Legend, &f.Text, &f.PrintArea})
            *b = on;
    }
    static size_t Count(const std::vector<std::string>& calls, const std::string& call)
    {
        // Counts the exact matches of one logged call in a log.
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    RecordingSurface surface;
};

TEST_F(DrawGraphicTest, FourPointCircleWithEveryElement)
{
    // The points at ±10 on each axis lie on the nominal circle, so each lands 100 units from the
    // origin: at (400, 300), (300, 200), (200, 300) and (300, 400).
    SetPoints("XY", {{{10, 0, 0}}, {{0, 10, 0}}, {{-10, 0, 0}}, {{0, -10, 0}}});
    SetCircleResults(20);
    AllFlags(true);
    // With PointDistance 1, each point number carries one leading space, as in " 1".
    AppSettings().PointDistance = 1;
    // A look is {style, colour}, so the upper tolerance circle is logged as
    // LCircle_300_300_110_1_255_1: radius 110 is 10 + 10 × 0.1 mm, followed by width 1, colour 255
    // and style 1.
    SetLook(AppSettings(), GraphicElement::UpperTol, {1, 0xFF});
    SetLook(AppSettings(), GraphicElement::LowerTol, {2, 0xFF00});
    SetLook(AppSettings(), GraphicElement::EnvelopingDiam, {3, 0x123456});
    auto& texts = measurement::Measurement().GraphicTexts;
    // With no view offset, the text at (5, 7) is drawn at (50, 70) in its own font, size and
    // colour.
    texts.Texts.push_back({5, 7, "Note", "Arial", "12", 0xFF});
    texts.Count = 1;

    DrawGraphicEMF(surface, ProgramReportContext());

    // Each middle axis reaches 110 units (11 mm) on either side of the origin, and the same cross
    // is drawn again for the enveloping and fitting-in axes.
    const std::vector<std::string> axisCross = {"LLine_300_410_300_190_1_0_0", "LLine_190_300_410_300_1_0_0"};
    std::vector<std::string> expected = {
        // middle axes: extremes 10, k = 1
        axisCross[0], axisCross[1],
        // coordinate-axis symbol: L = 6 mm, origin 3 mm inside the lower-left corner
        "LLine_30_570_90_570_1_0_0", "LLine_30_570_30_510_1_0_0", "LLine_24_510_30_498_1_0_0",
        "LLine_36_510_30_498_1_0_0", "LLine_24_510_36_510_1_0_0", "LLine_90_564_102_570_1_0_0",
        "LLine_90_576_102_570_1_0_0", "LLine_90_564_90_576_1_0_0", "TextColor_0",
        "SetText_X_ARIAL_90_540_0_4_0_400_0", "SetText_Y_ARIAL_50_504_0_4_0_400_0",
        // connection lines, left open
        "LLine_300_200_400_300_1_0_0", "LLine_200_300_300_200_1_0_0", "LLine_300_400_200_300_1_0_0",
        // tolerance, nominal, actual, maximum, minimum circles
        "LCircle_300_300_110_1_255_1", "LCircle_300_300_90_1_65280_2", "LCircle_300_300_100_1_0_0",
        "LCircle_300_300_100_1_0_0", "LCircle_300_300_100_1_0_0", "LCircle_300_300_100_1_0_0",
        // point numbers
        "TextColor_0", "SetText_ 1_ARIAL_400_300_0_4_0_400_0", "TextColor_0", "SetText_ 2_ARIAL_300_200_0_4_0_400_0",
        "TextColor_0", "SetText_ 3_ARIAL_200_300_0_4_0_400_0", "TextColor_0", "SetText_ 4_ARIAL_300_400_0_4_0_400_0",
        // enveloping and fitting-in circles and their axes
        "LCircle_300_300_100_1_1193046_3", "LCircle_300_300_100_1_0_0", axisCross[0], axisCross[1], axisCross[0],
        axisCross[1],
        // legend: 1 mm above the axis symbol's tip (49.8 mm), the 1 mm bar as its lowest row at the
        // left edge, rows 2 mm apart
        "LLine_0_468_10_468_1_0_0", "TextColor_0", "SetText_1 mm_ARIAL_14_460_0_4_0_400_0",
        "LLine_0_472_0_464_1_0_0", "LLine_10_472_10_464_1_0_0"};
    // Each legend row pairs an element with the number of its label text, in the order the rows
    // are drawn.
    const std::vector<std::pair<GraphicElement, int>> rows = {
        {GraphicElement::MiddleAxisEnveloping, 26}, {GraphicElement::MiddleAxisFittingIn, 27},
        {GraphicElement::EnvelopingDiam, 24},       {GraphicElement::FittingInDiam, 25},
        {GraphicElement::UpperTol, 17},             {GraphicElement::LowerTol, 18},
        {GraphicElement::ActDiam, 20},              {GraphicElement::MaxDiam, 21},
        {GraphicElement::MinDiam, 22},              {GraphicElement::NomDiam, 16}};
    // Two rows fit above the bar before the column would reach the horizontal
    // centre axis; the other eight, in their order, stand in the lower-right
    // corner from 1 mm above the bottom edge, the column 1 mm from the right
    // edge (its longest label, 24 characters of 4 points, taken 20.3 mm wide).
    int y = 468;
    int x = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [element, id] = rows[i];
        if (i == 2) {
            // The right column starts at 600 − 10 − 50 − 203 = 337, that is the page width less a
            // 1 mm margin, the 5 mm sample line and the label width; y restarts at 590, so the
            // first row in that column is at 570.
            x = 600 - 10 - 50 - 203;
            y = 590;
        }
        // Rows are 20 units (2 mm) apart; the first two stand at 448 and 428, above the bar at
        // 468.
        y -= 20;
        const LineLook look = LookOf(AppSettings(), element);
        // A row is a 50-unit sample line in the element's own colour and style, then a black text
        // colour, then the label at the line's end at y − 8.
        expected.push_back("LLine_" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(x + 50) +
                           "_" + std::to_string(y) + "_1_" + std::to_string(look.colour) + "_" +
                           std::to_string(look.style));
        expected.push_back("TextColor_0");
        expected.push_back("SetText_" + common::GetGraphicOptionText(static_cast<int16_t>(id)) + "_ARIAL_" +
                           std::to_string(x + 50) + "_" + std::to_string(y - 8) + "_0_4_0_400_0");
    }
    // the user's text, then green markers with star marks (every point on the largest radius)
    expected.insert(expected.end(), {"TextColor_255", "SetText_Note_Arial_50_70_0_12_0_400_0"});
    // Each marker is a filled circle of size 2 in colour 32768, followed by a 20-unit X and +
    // drawn with pen width 2.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{400, 300}, {300, 200}, {200, 300}, {300, 400}}) {
        auto at = [](int a, int b) { return std::to_string(a) + "_" + std::to_string(b); };
        expected.push_back("FCircle_" + at(x, y) + "_2_32768");
        expected.push_back("LLine_" + at(x - 10, y - 10) + "_" + at(x + 10, y + 10) + "_2_0_0");
        expected.push_back("LLine_" + at(x + 10, y - 10) + "_" + at(x - 10, y + 10) + "_2_0_0");
        expected.push_back("LLine_" + at(x - 10, y) + "_" + at(x + 10, y) + "_2_0_0");
        expected.push_back("LLine_" + at(x, y - 10) + "_" + at(x, y + 10) + "_2_0_0");
    }
    // The print-area frame is the last call, in colour 12632256 and style 3.
    expected.push_back("LBox_0_0_598_600_0_12632256_3");

    EXPECT_EQ(surface.calls, expected);
}

TEST_F(DrawGraphicTest, OnePointGivesAMarkerAndANumberButNoLine)
{
    // The one point is its own centroid: no deviation to draw, but its marker and number.
    SetPoints("XY", {{{10, 0, 0}}});
    // A single point gives only its number and its marker, three calls in all, with the number
    // written without leading spaces.
    Graphic().Flags.ConnectionLine = Graphic().Flags.PointNr = true;
    DrawGraphicEMF(surface, ProgramReportContext());
    ASSERT_EQ(surface.calls.size(), 3u);
    EXPECT_EQ(surface.calls[0], "TextColor_0");
    EXPECT_EQ(surface.calls[1].rfind("SetText_1_ARIAL_", 0), 0u) << surface.calls[1];
    EXPECT_EQ(surface.calls[2].rfind("FCircle_", 0), 0u) << surface.calls[2];
}

TEST_F(DrawGraphicTest, TwoPointsClosingLineUnlessFirstLast)
{
    SetPoints("XY", {{{10, 0, 0}}, {{-10, 0, 0}}});
    Graphic().Flags.ConnectionLine = true;
    DrawGraphicEMF(surface, ProgramReportContext());
    // Without ConnectionLineFirstLast, two points give the same segment twice, out and back; with
    // it, the closing segment is left out.
    EXPECT_EQ(surface.only("LLine"), (std::vector<std::string>{"LLine_200_300_400_300_1_0_0",
                                                                "LLine_200_300_400_300_1_0_0"}));
    surface.calls.clear();
    Graphic().Flags.ConnectionLineFirstLast = true;
    DrawGraphicEMF(surface, ProgramReportContext());
    EXPECT_EQ(surface.only("LLine"), (std::vector<std::string>{"LLine_200_300_400_300_1_0_0"}));
}

TEST_F(DrawGraphicTest, MarkerGreenExactlyOnTheUpperBound)
{
    // R + UpperTol / 2 = 10.1; magnified ×10 the points land 1 mm outside the nominal circle.
    // Points on one line have no circle: the centroid, the origin exactly, is their centre.
    SetPoints("XY", {{{10.1, 0, 0}}, {{10.1001, 0, 0}}, {{9.9, 0, 0}}, {{9.8999, 0, 0}}, {{-10.1, 0, 0}},
                     {{-10.1001, 0, 0}}, {{-9.9, 0, 0}}, {{-9.8999, 0, 0}}});
    // Points at exactly 10.1 and 9.9 are within tolerance and get colour 32768, while 10.1001 and
    // 9.8999 get 128, although they round to the same positions 410 and 390.
    DrawGraphicEMF(surface, ProgramReportContext());
    EXPECT_EQ(surface.only("FCircle"),
              (std::vector<std::string>{"FCircle_410_300_2_32768", "FCircle_410_300_2_128", "FCircle_390_300_2_32768",
                                        "FCircle_390_300_2_128", "FCircle_190_300_2_32768", "FCircle_190_300_2_128",
                                        "FCircle_210_300_2_32768", "FCircle_210_300_2_128"}));
}

TEST_F(DrawGraphicTest, MarkerSizeFollowsTheNominalRadius)
{
    SetPoints("XY", {{{20, 0, 0}}, {{-20, 0, 0}}});
    measurement::Measurement().Settings.NomDiam = 40;
    DrawGraphicEMF(surface, ProgramReportContext());
    measurement::Measurement().Settings.NomDiam = 39.98f;
    DrawGraphicEMF(surface, ProgramReportContext());
    // Each call logs two markers; nominal Ø40 gives marker size 4 and Ø39.98 gives size 2.
    const auto markers = surface.only("FCircle");
    ASSERT_EQ(markers.size(), 4u);
    EXPECT_EQ(markers[0].substr(markers[0].rfind('_', markers[0].rfind('_') - 1)), "_4_32768");
    EXPECT_EQ(markers[2].substr(markers[2].rfind('_', markers[2].rfind('_') - 1) + 1, 1), "2");
}

TEST_F(DrawGraphicTest, StarMarksOnEveryPointAtTheLargestRadius)
{
    // About the centre (0, 0), by symmetry: radii 10, 10, 9, 9, 9.5 and 9.5.
    SetPoints("XY", {{{10, 0, 0}}, {{-10, 0, 0}}, {{0, 9, 0}}, {{0, -9, 0}}, {{9.5, 0, 0}}, {{-9.5, 0, 0}}});
    auto& r = measurement::Measurement().Results;
    r.MaxRadius = 10;
    r.MinRadius = 9;
    Graphic().Flags.Star = true;
    DrawGraphicEMF(surface, ProgramReportContext());
    // four points on the largest or smallest radius, each with one mark of four lines
    EXPECT_EQ(surface.only("LLine").size(), 16u);
    Graphic().Flags.Star = false;
    surface.calls.clear();
    DrawGraphicEMF(surface, ProgramReportContext());
    // Without Star only the markers remain, with no mark lines.
    EXPECT_TRUE(surface.only("LLine").empty());
}

TEST_F(DrawGraphicTest, PointDistanceOutOfRangeBecomesFive)
{
    SetPoints("XY", {{{10, 0, 0}}, {{-10, 0, 0}}});
    Graphic().Flags.PointNr = true;
    AppSettings().PointDistance = 12;
    DrawGraphicEMF(surface, ProgramReportContext());
    // A PointDistance of 12 is out of range and is rewritten in the settings as 5, which then puts
    // five spaces before each number.
    EXPECT_EQ(AppSettings().PointDistance, 5);
    EXPECT_EQ(surface.only("SetText"), (std::vector<std::string>{"SetText_     1_ARIAL_400_300_0_4_0_400_0",
                                                                  "SetText_     2_ARIAL_200_300_0_4_0_400_0"}));
}

TEST_F(DrawGraphicTest, ScaleZeroDrawsAsScaleOne)
{
    SetPoints("XY", {{{10, 0, 0}}, {{0, 12, 0}}});
    AllFlags(true);
    SetCircleResults(21);
    DrawGraphicEMF(surface, ProgramReportContext());
    const auto atOne = surface.calls;
    surface.calls.clear();
    measurement::Measurement().Settings.Scale = 0;
    DrawGraphicEMF(surface, ProgramReportContext());
    // Scale 0 must give the same log as scale 1, and the log must not be empty, so that the
    // comparison means something.
    EXPECT_EQ(surface.calls, atOne);
    EXPECT_FALSE(atOne.empty());
}

TEST_F(DrawGraphicTest, ResultsNotComputedAreLeftOut)
{
    SetPoints("XY", {{{10, 0, 0}}, {{0, 10, 0}}, {{-10, 0, 0}}});
    AllFlags(false);
    DrawFlags& f = Graphic().Flags;
    f.EnvelopingDiam = f.FittingInDiam = f.MiddleAxisEnveloping = f.MiddleAxisFittingIn = true;
    f.ActDiam = f.MaxDiam = f.MinDiam = f.Legend = true;
    DrawGraphicEMF(surface, ProgramReportContext()); // no message box may be asked for
    // Without SetCircleResults no result circle is drawn, and no message is asked for.
    EXPECT_TRUE(surface.only("LCircle").empty());
    // the legend: bar, label, two ticks, no rows
    EXPECT_EQ(surface.only("LLine").size(), 3u);
    EXPECT_EQ(surface.only("SetText"), (std::vector<std::string>{"SetText_1 mm_ARIAL_14_562_0_4_0_400_0"}));
}

TEST_F(DrawGraphicTest, NonPositiveMaximumCircleIsRefusedWithAMessage)
{
    SetPoints("XY", {{{10, 0, 0}}});
    SetCircleResults(20);
    measurement::Measurement().Results.MaxRadius = 5; // 10 + 10 × (5 − 10) < 0
    Graphic().Flags.MaxDiam = Graphic().Flags.NomDiam = true;
    modal.answerMessageBox(platform::vbOK);
    DrawGraphicEMF(surface, ProgramReportContext());
    // Only the nominal circle, radius 100, is drawn, and the refused maximum circle asks for
    // exactly one message.
    EXPECT_EQ(surface.only("LCircle"), (std::vector<std::string>{"LCircle_300_300_100_1_0_0"}));
    EXPECT_EQ(modal.asked().size(), 1u);
}

TEST_F(DrawGraphicTest, FailureStopsTheDrawingAndEndsThePrintMode)
{
    SetPoints("XY", {{{10, 0, 0}}});
    Graphic().Flags.NomDiam = Graphic().Flags.PrintArea = true;
    // failAfter 0 makes the first surface call fail; the log still records that call, and the
    // drawing returns a Drawing failure without showing a message.
    surface.failAfter = 0;
    std::optional<GraphicFailure> failure;
    {
        const PrintModeScope printMode(Graphic());
        failure = DrawGraphicEMF(surface, ProgramReportContext());
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number, GraphicFailure::Drawing);
    EXPECT_EQ(surface.calls.size(), 1u);
    // Leaving the scope turns print mode off again, even after a failed drawing.
    EXPECT_FALSE(Graphic().PrintGraphicMode);
    EXPECT_TRUE(modal.asked().empty()) << "the caller shows the failure";
}

TEST_F(DrawGraphicTest, OverflowIsReturnedWithTheOverflowMessage)
{
    // Values of ±1e30 overflow before anything is drawn; the returned failure's text is graphic
    // text 990.
    SetPoints("XY", {{{1e30, 0, 0}}, {{-1e30, 0, 0}}});
    const std::optional<GraphicFailure> failure = DrawGraphicEMF(surface, ProgramReportContext());
    ASSERT_TRUE(failure);
    EXPECT_EQ(GraphicFailureText(*failure), common::GetGraphicText(990));
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_TRUE(modal.asked().empty());
}

TEST_F(DrawGraphicTest, PrintAreaOnlyOnScreen)
{
    SetPoints("XY", {{{10, 0, 0}}});
    Graphic().Flags.PrintArea = true;
    {
        const PrintModeScope printMode(Graphic());
        DrawGraphicEMF(surface, ProgramReportContext());
    }
    EXPECT_TRUE(surface.only("LBox").empty());
    DrawGraphicEMF(surface, ProgramReportContext());
    EXPECT_EQ(surface.only("LBox").size(), 1u);
}

// A scope ends by restoring the mode it found: an inner drawing for a report
// inside an outer one leaves the outer one in print mode. A scope on one
// graphic state leaves any other as it is.
TEST_F(DrawGraphicTest, PrintModeScopesNestAndRestoreTheModeTheyFound)
{
    SetPoints("XY", {{{10, 0, 0}}});
    Graphic().Flags.PrintArea = true;
    // Clears the log, draws once and counts frames: 0 while any scope holds print mode, 1
    // otherwise.
    const auto frames = [this] {
        surface.calls.clear();
        DrawGraphicEMF(surface, ProgramReportContext());
        return surface.only("LBox").size();
    };
    GraphicState other;
    {
        const PrintModeScope outer(Graphic());
        {
            const PrintModeScope inner(Graphic());
            EXPECT_EQ(frames(), 0u);
        }
        EXPECT_TRUE(Graphic().PrintGraphicMode);
        EXPECT_EQ(frames(), 0u) << "the outer drawing is still for a report";
        {
            const PrintModeScope elsewhere(other);
            EXPECT_TRUE(other.PrintGraphicMode);
        }
        EXPECT_FALSE(other.PrintGraphicMode);
        EXPECT_TRUE(Graphic().PrintGraphicMode);
    }
    EXPECT_FALSE(Graphic().PrintGraphicMode);
    EXPECT_EQ(frames(), 1u);
}

} // namespace
