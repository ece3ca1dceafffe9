/*
 * Tests the legend, the coordinate-axis symbol and the free graphic texts on a RecordingSurface
 * that logs each call as a string. The fixture's frame of 10000 gives a page of 1000 units, in
 * tenths of a millimetre, and text size 7. Rows higher on the page have smaller y. DrawLegendEMF
 * takes a factor and an offset, and can take a top from CoordAxisTop so that the legend stays
 * above the corner axis symbol. Bar, row and label positions are read back from the log.
 */
#include "report/modCoordAxis.h"
#include "report/modLegend.h"
#include "graphic_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace report;
using report::testing::GraphicTest;
using report::testing::RecordingSurface;

namespace {

class LegendTest : public GraphicTest {
protected:
    LegendTest() { surface.frameWidth = surface.frameHeight = 10000; } // 100 mm: text size 7
    RecordingSurface surface;
};

// The bar is the lowest row at the left edge: y0 = 990, bar at y0 − pitch,
// the pitch 10 n but never less than a line of text (4.5 × size 7 = 31.5).
TEST_F(LegendTest, PitchAndBarByActualDiameter)
{
    struct Case {
        float actDiam;
        const char* bar;
        const char* label;
    };
    // Below Ø50 the bar is 1 mm (10 units) long, and from Ø50 on it is 10 mm; the label starts 4
    // units after the bar's end and 14 units above it. At 87.5 the pitch grows from 32 to 40,
    // which moves the bar up to 950.
    const Case cases[] = {
        {0, "LLine_0_958_10_958_1_0_0", "SetText_1 mm_ARIAL_14_944_0_7_0_400_0"},
        {49.99f, "LLine_0_958_10_958_1_0_0", "SetText_1 mm_ARIAL_14_944_0_7_0_400_0"},
        {50, "LLine_0_958_100_958_1_0_0", "SetText_10 mm_ARIAL_104_944_0_7_0_400_0"},
        {62.5f, "LLine_0_958_100_958_1_0_0", "SetText_10 mm_ARIAL_104_944_0_7_0_400_0"},
        {87.5f, "LLine_0_950_100_950_1_0_0", "SetText_10 mm_ARIAL_104_936_0_7_0_400_0"},
    };
    for (const Case& c : cases) {
        measurement::Measurement().Results.ActDiam = c.actDiam;
        surface.calls.clear();
        DrawLegendEMF(surface, ProgramReportContext(), 1.0f, 0.0f);
        // With no rows flagged there are five calls: the bar, the text colour, the label and the
        // bar's two end ticks.
        ASSERT_EQ(surface.calls.size(), 5u) << c.actDiam;
        EXPECT_EQ(surface.calls[0], c.bar) << c.actDiam;
        EXPECT_EQ(surface.calls[2], c.label) << c.actDiam;
    }
}

TEST_F(LegendTest, SampleLengthFromTheNominalDiameterAndRowsWithoutGaps)
{
    Graphic().Flags.NomDiam = Graphic().Flags.OT = true;
    SetLook(AppSettings(), GraphicElement::NomDiam, {4, 0xABCDEF});
    // The sample lines end at 50 for Ø30, 80 for Ø80 and 100 for Ø250.
    for (const auto& [nomDiam, end] : std::vector<std::pair<float, int>>{{30, 50}, {80, 80}, {250, 100}}) {
        measurement::Measurement().Settings.NomDiam = nomDiam;
        surface.calls.clear();
        DrawLegendEMF(surface, ProgramReportContext(), 1.0f, 0.0f);
        const auto lines = surface.only("LLine");
        ASSERT_EQ(lines.size(), 5u);
        // upper tolerance above the bar, nominal circle next, a text line apart
        EXPECT_EQ(lines[3], "LLine_0_927_" + std::to_string(end) + "_927_1_0_0");
        // The nominal row uses its look, colour 0xABCDEF = 11259375 and style 4, and stands 31
        // units above the upper-tolerance row at 927.
        EXPECT_EQ(lines[4], "LLine_0_896_" + std::to_string(end) + "_896_1_11259375_4");
    }
}

TEST_F(LegendTest, PositiveOffsetMovesTheLegendRight)
{
    Graphic().Flags.NomDiam = true;
    measurement::Measurement().Settings.NomDiam = 50;
    // Factor 2 makes the 1 mm bar 20 units long; a negative offset leaves x at 0.
    DrawLegendEMF(surface, ProgramReportContext(), 2.0f, 3.0f); // 10 × 2 × 3 = 60
    EXPECT_EQ(surface.calls[0], "LLine_60_958_80_958_1_0_0");
    EXPECT_EQ(surface.only("LLine").back(), "LLine_60_927_110_927_1_0_0");
    surface.calls.clear();
    DrawLegendEMF(surface, ProgramReportContext(), 2.0f, -3.0f);
    EXPECT_EQ(surface.only("LLine").back(), "LLine_0_927_50_927_1_0_0");
}

// Every row shown, large text on a small diameter (pitch 2 mm, text 12 pt):
// each row's text ends above the next one's and the bar's label is a row of
// its own.
TEST_F(LegendTest, RowsAreAtLeastATextLineApart)
{
    surface.frameWidth = surface.frameHeight = 17000; // size 12
    measurement::Measurement().Results.ActDiam = 10;
    measurement::Measurement().Settings.NomDiam = 10;
    DrawFlags& f = Graphic().Flags;
    f.NomDiam = f.OT = f.UT = f.ActDiam = f.MaxDiam = f.MinDiam = true;
    DrawLegendEMF(surface, ProgramReportContext(), 1.0f, 0.0f);
    const auto texts = surface.only("SetText");
    ASSERT_GE(texts.size(), 4u);
    std::vector<int> tops;
    for (const std::string& t : texts) {
        // SetText_<text>_ARIAL_<x>_<y>_...
        const auto afterFont = t.find("_ARIAL_") + 7;
        const auto y = t.find('_', afterFont) + 1;
        tops.push_back(std::stoi(t.substr(y)));
    }
    // In integers, 12 × 254 / 72 = 42, and 42 × 115 / 100 = 48 units.
    const int textHeight = 12 * 254 / 72 * 115 / 100; // a line of 12 pt with its leading, 0.1 mm
    // Each text in call order must lie at least 48 units below the next one, so earlier rows stand
    // lower on the page.
    for (std::size_t i = 1; i < tops.size(); ++i)
        EXPECT_GE(tops[i - 1] - tops[i], textHeight) << texts[i];
}

// The axis symbol in the corner keeps its place; the whole legend starts 1 mm
// above it.
TEST_F(LegendTest, LegendStaysAboveTheCornerAxisSymbol)
{
    Graphic().Flags.NomDiam = Graphic().Flags.OT = true;
    Graphic().GraphicOriginX = Graphic().GraphicOriginY = 500;
    const int32_t top = CoordAxisTop(surface, ProgramReportContext(), 1.0f, 0, 0, -50, 50, false);
    EXPECT_EQ(top, 1000 - 50 - 120); // L = 10 mm: origin 5 mm up, tip 12 mm above it
    DrawLegendEMF(surface, ProgramReportContext(), 1.0f, 0.0f, top);
    const int size = 7;
    for (const std::string& call : surface.calls) {
        if (call.rfind("LLine_", 0) == 0) {
            int x1, y1, x2, y2;
            ASSERT_EQ(std::sscanf(call.c_str(), "LLine_%d_%d_%d_%d", &x1, &y1, &x2, &y2), 4);
            // Every line must end at least 10 units (1 mm) above the top of 830, that is at y ≤
            // 820.
            EXPECT_LE(std::max(y1, y2), top - 10) << call;
        } else if (call.rfind("SetText_", 0) == 0) {
            const int y = std::stoi(call.substr(call.find('_', call.find("_ARIAL_") + 7) + 1));
            // A text's extent is taken as y + 2 × 7 + 7 × 254 / 72 / 2, which is y + 26, and it
            // must also stay at or above 820.
            EXPECT_LE(y + 2 * size + size * 254 / 72 / 2, top - 10) << call;
        }
    }
}

TEST_F(LegendTest, HugeDiameterEndsTheLegendBeforeItStarts)
{
    // 81913 draws nothing at all, while 81912 still draws a legend.
    measurement::Measurement().Results.ActDiam = 81913;
    DrawLegendEMF(surface, ProgramReportContext(), 1.0f, 0.0f);
    EXPECT_TRUE(surface.calls.empty());
    measurement::Measurement().Results.ActDiam = 81912;
    DrawLegendEMF(surface, ProgramReportContext(), 1.0f, 0.0f);
    EXPECT_FALSE(surface.calls.empty());
}

class CoordAxisTest : public LegendTest {};

TEST_F(CoordAxisTest, MiddleSymbolGrowsWithTheScaleAndKeepsBlackLetters)
{
    measurement::Measurement().Settings.Plane = "ZX";
    Graphic().GraphicOriginX = Graphic().GraphicOriginY = 500;
    // The arguments give pen width 3, colour 255, style 2, factor 2, offsets of 1 and −1, and a
    // view of ±50.
    DrawCoordAxisEMF(surface, ProgramReportContext(), 3, 2, 0xFF, 2.0f, 1.0f, -1.0f, -50, 50, true);
    // L = 10 mm; origin (2, −2) mm scaled: page (520, 520); axis 2 × 10 mm long
    EXPECT_EQ(surface.calls[0], "LLine_520_520_720_520_3_255_2");
    EXPECT_EQ(surface.calls[1], "LLine_520_520_520_320_3_255_2");
    // After the eight symbol lines, the letters switch to text colour 0 instead of the axis
    // colour.
    EXPECT_EQ(surface.calls[8], "TextColor_0");
    EXPECT_EQ(surface.calls[9], "SetText_X_ARIAL_720_420_0_7_0_400_0");
    EXPECT_EQ(surface.calls[10], "SetText_Z_ARIAL_587_300_0_7_0_400_0");
}

TEST_F(CoordAxisTest, CornerSymbolAndNoLettersWithoutAPlane)
{
    surface.frameWidth = 1000; // 10 mm wide: L = 1 mm, letter size 0
    Graphic().GraphicOriginX = Graphic().GraphicOriginY = 500;
    // With no plane set, the letters are empty strings, still drawn at size 0.
    DrawCoordAxisEMF(surface, ProgramReportContext(), 0, 0, 0, 1.0f, 0, 0, -50, 50, false);
    // origin L/2 inside the lower-left corner (−50, −50)
    EXPECT_EQ(surface.calls[0], "LLine_5_995_15_995_0_0_0");
    EXPECT_EQ(surface.calls[9], "SetText__ARIAL_15_990_0_0_0_400_0");
}

TEST_F(GraphicTest, GraphicTextsFollowTheOffsetAndReadEitherDecimalMark)
{
    RecordingSurface surface;
    Graphic().ViewCentreX = 2;
    Graphic().ViewCentreY = 1;
    measurement::GraphicTextList texts;
    texts.Texts.push_back({10, 20, "a", "Arial", "12,5", 1});
    texts.Texts.push_back({10, 20, "b", "Arial", "13.5", 2});
    texts.Texts.push_back({10, 20, "c", "Arial", "big", 3});
    texts.Texts.push_back({10, 20, "", "Arial", "10", 4});
    // With centre (2, 1) and factor 3, each text at (10, 20) is drawn at (160, 170), which is 10 ×
    // (10 + 2 × 3) and 10 × (20 − 1 × 3).
    DrawGraphicTexts(surface, Graphic(), texts, 3.0f);
    // Both "12,5" and "13.5" are read, giving sizes 12 and 14; "big" still gets its colour call
    // but no text, and an empty text is still drawn.
    EXPECT_EQ(surface.calls,
              (std::vector<std::string>{"TextColor_1", "SetText_a_Arial_160_170_0_12_0_400_0", "TextColor_2",
                                        "SetText_b_Arial_160_170_0_14_0_400_0", "TextColor_3", "TextColor_4",
                                        "SetText__Arial_160_170_0_10_0_400_0"}));
    texts.Clear();
    surface.calls.clear();
    DrawGraphicTexts(surface, Graphic(), texts, 3.0f);
    // An empty list makes no calls.
    EXPECT_TRUE(surface.calls.empty());
}

} // namespace
