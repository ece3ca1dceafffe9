// The circle graphic about the centre of the least-squares circle: points,
// circles and extremes about the centre the results are measured from; a
// circle the magnification turns inside out left out with one message; the
// axis symbol on the paper at any scale; the legend clear of the drawn part.
#include "report/modCoordSys.h"
#include "report/modDrawGraphic.h"
#include "report/modLegend.h"
#include "graphic_fixture.h"

#include "measurement/modEvaluation.h"
#include "measurement/modOvalixFile.h"
#include "measurement/tests/recording_result_view.h"
#include "platform/os/program_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

using namespace report;
using report::testing::GraphicTest;
using report::testing::RecordingSurface;

namespace {

struct Circle {
    int x, y, r;
};
struct Segment {
    int x1, y1, x2, y2;
};

std::vector<Circle> Circles(const RecordingSurface& s, const char* keyword)
{
    std::vector<Circle> out;
    for (const std::string& call : s.only(keyword)) {
        Circle c{};
        if (std::sscanf(call.c_str() + std::string(keyword).size(), "_%d_%d_%d", &c.x, &c.y, &c.r) == 3)
            out.push_back(c);
    }
    return out;
}

std::vector<Segment> Lines(const std::vector<std::string>& calls)
{
    std::vector<Segment> out;
    for (const std::string& call : calls) {
        Segment l{};
        if (std::sscanf(call.c_str(), "LLine_%d_%d_%d_%d", &l.x1, &l.y1, &l.x2, &l.y2) == 4)
            out.push_back(l);
    }
    return out;
}

class CentreGraphicTest : public GraphicTest {
protected:
    // Evaluates the points and sets the automatic view, as the evaluation's
    // graphic does; the frame follows the view's half side.
    measurement::testing::RecordingResultView Evaluate()
    {
        measurement::testing::RecordingResultView labels;
        measurement::CalculateResults(measurement::Measurement(), labels);
        GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
        const GraphicState& g = Graphic();
        surface.frameWidth = surface.frameHeight = static_cast<int32_t>(std::lround(200 * g.ViewHalfSide));
        Graphic().ViewFactor = 1;
        return labels;
    }
    static std::vector<std::array<double, 3>> HalfCircle(double du, double dv)
    {
        const double uv[7][2] = {{10, 0}, {8.6603, 5}, {5, 8.6603}, {0, 10}, {-5, 8.6603}, {-8.6603, 5}, {-10, 0}};
        std::vector<std::array<double, 3>> points;
        for (const auto& p : uv)
            points.push_back({p[0] + du, p[1] + dv, 12.5});
        return points;
    }
    RecordingSurface surface;
};

} // namespace

// Seven points of a half circle: every radius is the circle's, so with a
// magnification of 100 each marker still lies on the nominal circle, and the
// circles are drawn about the same centre. About the centroid (0, 6.2) the
// markers would scatter by hundreds of millimetres.
TEST_F(CentreGraphicTest, HalfCircleIsDrawnAboutItsCircleCentre)
{
    SetPoints("XY", HalfCircle(50, 30));
    auto& set = measurement::Measurement().Settings;
    set.Scale = 1;
    set.Magnification = 100;
    const measurement::testing::RecordingResultView labels = Evaluate();
    ASSERT_TRUE(labels.events.empty());
    EXPECT_EQ(labels.texts.at("lblRound"), "0.000");
    EXPECT_NEAR(measurement::Measurement().Results.CentreU, 50, 1e-3);
    EXPECT_NEAR(measurement::Measurement().Results.CentreV, 30, 1e-3);

    float maxU = 0, minU = 0, maxV = 0, minV = 0;
    GetNomMinMax(measurement::Measurement(), maxU, minU, maxV, minV);
    EXPECT_NEAR(maxU, 10, 2e-3);
    EXPECT_NEAR(minU, -10, 2e-3);
    EXPECT_NEAR(maxV, 10, 2e-3);
    EXPECT_NEAR(minV, 0, 2e-3);

    DrawFlags& f = Graphic().Flags;
    f.NomDiam = f.ActDiam = f.MaxDiam = f.MinDiam = f.EnvelopingDiam = f.FittingInDiam = true;
    ASSERT_EQ(DrawGraphicEMF(surface, ProgramReportContext()), std::nullopt);
    const GraphicState& g = Graphic();
    const std::vector<Circle> circles = Circles(surface, "LCircle");
    ASSERT_EQ(circles.size(), 6u);
    for (const Circle& c : circles) {
        // the enveloping and fitting-in circles are exact, so they share the centre too
        EXPECT_NEAR(c.x, g.GraphicOriginX, 1);
        EXPECT_NEAR(c.y, g.GraphicOriginY, 1);
        EXPECT_NEAR(c.r, 100, 1); // radius 10 mm; deviations of 0.0001 mm times 100
    }
    const std::vector<Circle> markers = Circles(surface, "FCircle");
    ASSERT_EQ(markers.size(), 7u);
    for (const Circle& m : markers)
        EXPECT_NEAR(std::hypot(m.x - g.GraphicOriginX, m.y - g.GraphicOriginY), 100, 1.5) << m.x << ", " << m.y;
}

TEST_F(CentreGraphicTest, CirclesTurnedInsideOutAreLeftOutWithOneMessage)
{
    SetPoints("XY", {{{10, 0, 0}}, {{0, 10, 0}}, {{-10, 0, 0}}, {{0, -10, 0}}});
    auto& m = measurement::Measurement();
    m.Settings.Scale = 1;
    m.Settings.Magnification = 10;
    m.Settings.NomDiam = 20;
    m.Settings.LowerTol = -3; // 10 + 10 × (−1.5) < 0
    m.Settings.UpperTol = 0.1f;
    Evaluate();
    auto& r = m.Results;
    r.MinRadius = 8;        // 10 + 10 × (8 − 10) < 0
    r.FittingInDiam = 17;   // 10 + 10 × (8.5 − 10) < 0
    r.MaxRadius = 10.05f;   // drawn
    AppSettings().PointDistance = 1;
    DrawFlags& f = Graphic().Flags;
    f.NomDiam = f.UT = f.OT = f.MaxDiam = f.MinDiam = f.FittingInDiam = f.EnvelopingDiam = true;
    modal.answerMessageBox(platform::vbOK); // one box; a second would fail the test
    ASSERT_EQ(DrawGraphicEMF(surface, ProgramReportContext()), std::nullopt);
    ASSERT_EQ(modal.asked().size(), 1u);
    EXPECT_EQ(modal.asked()[0].text, common::GetGraphicText(10));
    // upper tolerance, nominal, largest and enveloping circle; every marker
    EXPECT_EQ(Circles(surface, "LCircle").size(), 4u);
    EXPECT_EQ(Circles(surface, "FCircle").size(), 4u);
    for (const Circle& c : Circles(surface, "LCircle"))
        EXPECT_GT(c.r, 0);
    // the next drawing may tell it again
    modal.answerMessageBox(platform::vbOK);
    surface.calls.clear();
    DrawGraphicEMF(surface, ProgramReportContext());
    EXPECT_EQ(modal.asked().size(), 2u);
}

// At scale 2 the view's corner lies a whole view width off the square; the
// symbol keeps the paper's corner, and keeps its scaled size.
TEST_F(CentreGraphicTest, AxisSymbolStaysOnThePaperAtAnyScale)
{
    SetPoints("XY", HalfCircle(0, 0));
    measurement::Measurement().Settings.Magnification = 1;
    for (float scale : {1.0f, 2.0f, 3.0f}) {
        measurement::Measurement().Settings.Scale = scale;
        Evaluate();
        Graphic().Flags = DrawFlags{};
        Graphic().Flags.CoordAxis = true;
        surface.calls.clear();
        ASSERT_EQ(DrawGraphicEMF(surface, ProgramReportContext()), std::nullopt);
        const std::vector<Segment> lines = Lines(surface.calls);
        ASSERT_EQ(lines.size(), 8u);
        const int side = surface.frameWidth / 10;
        for (const Segment& l : lines) {
            for (int v : {l.x1, l.y1, l.x2, l.y2}) {
                EXPECT_GE(v, 0) << scale << ": " << surface.calls.front();
                EXPECT_LE(v, side) << scale;
            }
        }
        // the horizontal arrow: a tenth of the side, times the scale
        EXPECT_NEAR(lines[0].x2 - lines[0].x1, side / 10.0 * scale, 1) << scale;
    }
}

// A Ø40 part in its 80 mm square with every legend row: the single column
// above the axis symbol reached the circles and the centre axis. Every
// legend text now lies off the largest drawn circle and off both axes.
TEST_F(CentreGraphicTest, LegendKeepsClearOfTheCirclesAndTheCentreAxes)
{
    std::vector<std::array<double, 3>> points;
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12, r = 20 + 0.004 * std::cos(2 * a);
        points.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    SetPoints("XY", points);
    auto& m = measurement::Measurement();
    m.Settings.Scale = 1;
    m.Settings.Magnification = 50;
    m.Settings.NomDiam = 40;
    m.Settings.UpperTol = 0.02f;
    m.Settings.LowerTol = -0.02f;
    Evaluate();
    DrawFlags& f = Graphic().Flags;
    for (bool* b : {&f.MiddleAxis, &f.CoordAxis, &f.ActDiam, &f.MaxDiam, &f.MinDiam, &f.NomDiam, &f.UT, &f.OT,
                    &f.EnvelopingDiam, &f.FittingInDiam, &f.MiddleAxisEnveloping, &f.MiddleAxisFittingIn, &f.Legend})
        *b = true;
    ASSERT_EQ(DrawGraphicEMF(surface, ProgramReportContext()), std::nullopt);

    const GraphicState& g = Graphic();
    int largest = 0;
    for (const Circle& c : Circles(surface, "LCircle"))
        largest = std::max(largest, c.r + static_cast<int>(std::hypot(c.x - g.GraphicOriginX, c.y - g.GraphicOriginY)));
    ASSERT_GT(largest, 150);
    const int size = surface.frameWidth / 1400;
    const int side = surface.frameWidth / 10;
    int legendTexts = 0;
    for (const std::string& call : surface.only("SetText")) {
        char text[64] = {};
        int x = 0, y = 0;
        if (std::sscanf(call.c_str(), "SetText_%63[^_]_ARIAL_%d_%d", text, &x, &y) != 3 || std::string(text).size() < 2)
            continue; // the axis letters
        ++legendTexts;
        const double width = std::string(text).size() * size * 3.528 * 0.6, height = size * 3.528 * 1.2;
        const double nearX = std::clamp<double>(g.GraphicOriginX, x, x + width) - g.GraphicOriginX;
        const double nearY = std::clamp<double>(g.GraphicOriginY, y, y + height) - g.GraphicOriginY;
        EXPECT_GT(std::hypot(nearX, nearY), largest) << call;
        EXPECT_FALSE(y <= g.GraphicOriginY && g.GraphicOriginY <= y + height) << call << ": the horizontal axis";
        EXPECT_FALSE(x <= g.GraphicOriginX && g.GraphicOriginX <= x + width) << call << ": the vertical axis";
        EXPECT_GE(x, 0) << call;
        EXPECT_GE(y, 0) << call;
        EXPECT_LE(x + width, side) << call;
        EXPECT_LE(y + height, side) << call;
    }
    EXPECT_EQ(legendTexts, 11); // the scale bar's label and ten rows
}

// The shipped bearing seat without its third point: the points no longer
// spread evenly, which moved the centroid off the centre. About the circle's
// centre the results stay the bearing's, and the graphic draws every circle.
TEST_F(CentreGraphicTest, BearingSampleWithoutItsThirdPoint)
{
    std::ifstream in(platform::programFolder() + "/samples/bearing_seat_d40.ovx", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto& m = measurement::Measurement();
    std::string error;
    ASSERT_TRUE(measurement::ReadOvalixBytes(bytes.str(), m, error)) << error;
    ASSERT_TRUE(m.PointTable.RemoveRow(3));
    const measurement::testing::RecordingResultView labels = Evaluate();
    ASSERT_TRUE(labels.events.empty());
    EXPECT_EQ(labels.texts.at("lblActDiam"), "40.006");
    EXPECT_EQ(labels.texts.at("lblMaxDiam"), "40.022");
    EXPECT_EQ(labels.texts.at("lblMinDiam"), "39.990");
    EXPECT_EQ(labels.texts.at("lblRound"), "0.016");
    DrawFlags& f = Graphic().Flags;
    for (bool* b : {&f.PointNr, &f.ConnectionLine, &f.Star, &f.MiddleAxis, &f.CoordAxis, &f.ActDiam, &f.MaxDiam,
                    &f.MinDiam, &f.NomDiam, &f.UT, &f.OT, &f.EnvelopingDiam, &f.FittingInDiam,
                    &f.MiddleAxisEnveloping, &f.MiddleAxisFittingIn, &f.Legend})
        *b = true;
    ASSERT_EQ(DrawGraphicEMF(surface, ProgramReportContext()), std::nullopt); // no message box may be asked for
    EXPECT_TRUE(modal.asked().empty());
    EXPECT_EQ(Circles(surface, "LCircle").size(), 8u);
}
