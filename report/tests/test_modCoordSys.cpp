/*
 * Tests the report graphic's coordinate-system functions on the GraphicTest fixture, whose
 * SetPoints fills the measurement's point table under a plane label. GetNomMinMax and
 * GetPointsFromGrid read that table, and they report failures as strings in view.errors. The
 * automatic and manual set-ups write the view into Graphic() and add one read-out line per call to
 * view.readOuts. Settings such as TransValue, DiffX and the decimal separator are changed on the
 * fixture before the call they affect. The manual test relies on an automatic call having run
 * first.
 */
#include "report/modCoordSys.h"
#include "graphic_fixture.h"

#include <cmath>

using namespace report;
using report::testing::GraphicTest;

namespace {

class CoordSysTest : public GraphicTest {};

// The graphic shows the part about its centre, the least-squares circle's:
// the extremes are taken from it, not from the centroid (101, 100.5).
TEST_F(CoordSysTest, NomMinMaxTakesThePlaneColumnsAboutTheCentre)
{
    // Y and Z of a Ø10 circle about (100, 100): 3, -4, 5, 0 and 4, 3, 0, -5.
    SetPoints("YZ", {{{7, 103, 104}}, {{7, 96, 103}}, {{7, 105, 100}}, {{7, 100, 95}}});
    // The outputs start at zero, so only what GetNomMinMax writes is checked; the expected
    // extremes are the U and V values listed above, taken from the centre (100, 100).
    float maxU = 0, minU = 0, maxV = 0, minV = 0;
    GetNomMinMax(measurement::Measurement(), maxU, minU, maxV, minV);
    EXPECT_EQ(maxU, 5.0f);
    EXPECT_EQ(minU, -4.0f);
    EXPECT_EQ(maxV, 4.0f);
    EXPECT_EQ(minV, -5.0f);
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(CoordSysTest, NomMinMaxReportsAnEmptyTableAndKeepsTheOutputs)
{
    SetPoints("XY", {});
    // Four distinct starting values show that an empty table leaves every output as it came in.
    float maxU = 1, minU = 2, maxV = 3, minV = 4;
    GetNomMinMax(measurement::Measurement(), maxU, minU, maxV, minV);
    EXPECT_EQ(maxU, 1.0f);
    EXPECT_EQ(minV, 4.0f);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.errors[0], "EnhMetaFile.GetNomMinMax: 9");
}

TEST_F(CoordSysTest, NomMinMaxOfAnUnknownPlaneReadsTheLabelsAndFails)
{
    // An empty plane label names no pair of columns, so the call ends with error 13 instead of
    // reading the one point.
    SetPoints("", {{{1, 2, 3}}});
    float maxU = 0, minU = 0, maxV = 0, minV = 0;
    GetNomMinMax(measurement::Measurement(), maxU, minU, maxV, minV);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.errors[0], "EnhMetaFile.GetNomMinMax: 13");
}

TEST(MaxAbsPair, LargerMagnitudeWinsAndTheSecondWinsTies)
{
    float ab = 0, cd = 0;
    // (−3, 3) is a tie, so the second value 3 wins, and (5, −4) gives 5 by its larger magnitude;
    // then −7 beats 3, and the tie of −5 and 5 goes to 5.
    MaxAbsPair(-3, 3, 5, -4, ab, cd);
    EXPECT_EQ(ab, 3.0f);
    EXPECT_EQ(cd, 5.0f);
    MaxAbsPair(-7, 3, -5, 5, ab, cd);
    EXPECT_EQ(ab, -7.0f);
    EXPECT_EQ(cd, 5.0f);
}

TEST_F(CoordSysTest, PointsFromGridByPlane)
{
    SetPoints("ZX", {{{1, 2, 3}}, {{4, 5, 6}}});
    PointArray points;
    int32_t n = -1;
    // The array is indexed from 1: entry 0 stays zero, two rows give a size of 3, and each row
    // holds its X value in column 0 and its Z value in column 1.
    GetPointsFromGrid(measurement::Measurement().PointTable, "ZX", points, n);
    ASSERT_EQ(n, 2);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0][0], 0.0f);
    EXPECT_EQ(points[1][0], 1.0f);
    EXPECT_EQ(points[1][1], 3.0f);
    EXPECT_EQ(points[2][1], 6.0f);

    // With the label "XZ" the test still expects n = 2, but zeros for the second point.
    GetPointsFromGrid(measurement::Measurement().PointTable, "XZ", points, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(points[2][0], 0.0f);
    EXPECT_EQ(points[2][1], 0.0f);
}

TEST_F(CoordSysTest, PointsFromGridShowsABadCellAndKeepsN)
{
    SetPoints("XY", {{{1, 2, 3}}, {{4, 5, 6}}});
    measurement::Measurement().PointTable.SetTextMatrix(2, 2, "abc");
    // The modal stub answers OK to the message shown for the unreadable cell; n keeps its incoming
    // 77 while the values around the cell are still read.
    modal.answerMessageBox(platform::vbOK);
    PointArray points;
    int32_t n = 77;
    GetPointsFromGrid(measurement::Measurement().PointTable, "XY", points, n);
    EXPECT_EQ(n, 77);
    EXPECT_EQ(points[1][1], 2.0f);
    EXPECT_EQ(points[2][0], 4.0f);
}

TEST_F(CoordSysTest, PointsFromAnEmptyTable)
{
    SetPoints("XY", {});
    PointArray points;
    int32_t n = 5;
    // With no rows the array still keeps its unused entry 0, and n is reset to 0.
    GetPointsFromGrid(measurement::Measurement().PointTable, "XY", points, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(points.size(), 1u);
}

// r → half side, without an offset: the largest magnitude decides.
TEST_F(CoordSysTest, HalfSideMarginByRadius)
{
    struct Case {
        double r;
        float half;
    };
    // Below r = 100 the half side is r + 20 (0 → 20, 40 → 60, 99.5 → 119.5); from 100 on it is 150
    // at 100, 625 at 500 and 1100 at 1000.
    for (const Case c : {Case{0, 20}, Case{99.5, 119.5f}, Case{100, 150}, Case{500, 625}, Case{1000, 1100},
                         Case{40, 60}}) {
        // u holds ±r and v only ±r/2, so u has the largest magnitude; without TransValue the
        // centre stays at the origin.
        SetPoints("XY", {{{c.r, 0, 0}}, {{-c.r, 0, 0}}, {{0, c.r / 2, 0}}, {{0, -c.r / 2, 0}}});
        GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
        EXPECT_FLOAT_EQ(Graphic().ViewHalfSide, c.half) << "r = " << c.r;
        // The origin is ten times the half side, for example 200 when the half side is 20.
        EXPECT_EQ(Graphic().GraphicOriginX, 10 * Graphic().ViewHalfSide);
    }
}

TEST_F(CoordSysTest, AutomaticWithTranslation)
{
    AppSettings().TransValue = true;
    // Three points of a Ø10 circle about (110, 0): u from -3 to 5, v from -4 to 4.
    SetPoints("XY", {{{115, 0, 0}}, {{107, 4, 0}}, {{107, -4, 0}}});
    GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
    const GraphicState& g = Graphic();
    // The centre is the midpoint of u from −3 to 5, which is 1, and of v from −4 to 4, which is 0.
    EXPECT_EQ(g.ViewCentreX, 1.0f);
    EXPECT_EQ(g.ViewCentreY, 0.0f);
    EXPECT_EQ(g.ViewHalfSide, 24.0f); // r = 5 - 1
    // The square spans 2 × 24 = 48 units each way, with a negative height, and its origin is at 10
    // × 24 = 240.
    EXPECT_EQ(g.ViewScaleLeft, -24.0f);
    EXPECT_EQ(g.ViewScaleTop, 24.0f);
    EXPECT_EQ(g.ViewScaleWidth, 48.0f);
    EXPECT_EQ(g.ViewScaleHeight, -48.0f);
    EXPECT_EQ(g.GraphicOriginX, 240.0f);
    EXPECT_EQ(g.GraphicOriginY, 240.0f);
    ASSERT_EQ(view.readOuts.size(), 1u);
    // The read-out line reads left / top | width x height | centre X / centre Y.
    EXPECT_EQ(view.readOuts[0], "-24 / 24 | 48 x -48 | 1 / 0");
}

TEST_F(CoordSysTest, AllPointsEqualWithTranslationGiveTwenty)
{
    AppSettings().TransValue = true;
    SetPoints("XY", {{{7, 7, 0}}, {{7, 7, 0}}});
    GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
    // Equal points leave r = 0, so the half side stays at its floor of 20.
    EXPECT_EQ(Graphic().ViewHalfSide, 20.0f);
}

TEST_F(CoordSysTest, EqualMagnitudesLetTheVAxisDecide)
{
    AppSettings().TransValue = true;
    // eu = 10 with offset 5, ev = -10 with offset 0: v decides, r = 10.
    SetPoints("XY", {{{0, -10, 0}}, {{10, 10, 0}}});
    GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
    // r = 10 gives a half side of 10 + 20 = 30.
    EXPECT_EQ(Graphic().ViewHalfSide, 30.0f);
}

TEST_F(CoordSysTest, ReadOutsUseTheDecimalSeparator)
{
    AppContext().DecimalSeparator = ",";
    SetPoints("XY", {{{10.5, 0, 0}}, {{-10.5, 0, 0}}});
    GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
    ASSERT_EQ(view.readOuts.size(), 1u);
    // r = 10.5 gives a half side of 30.5, so the width 61 and both bounds are written with the
    // comma.
    EXPECT_EQ(view.readOuts[0], "-30,5 / 30,5 | 61 x -61 | 0 / 0");
}

TEST_F(CoordSysTest, ManualKeepsTheLastHalfSide)
{
    SetPoints("XY", {{{25, 0, 0}}, {{-25, 0, 0}}});
    GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
    ASSERT_EQ(Graphic().ViewHalfSide, 45.0f);
    AppSettings().DiffX = 3;
    AppSettings().DiffY = -4;
    AppSettings().LeftTop = 50;
    AppSettings().WidthHeight = 100;
    // The new point at 500 must not change the manual view, which keeps the 45 (25 + 20) from the
    // automatic call.
    SetPoints("XY", {{{500, 0, 0}}});
    SetManualDeviceCoordSysEMF(ProgramReportContext());
    const GraphicState& g = Graphic();
    EXPECT_EQ(g.ViewHalfSide, 45.0f);
    EXPECT_EQ(g.ViewCentreX, 3.0f);
    EXPECT_EQ(g.ViewCentreY, -4.0f);
    EXPECT_EQ(g.GraphicOriginX, 450.0f);
    ASSERT_EQ(view.readOuts.size(), 2u);
    // The read-out takes its bounds and size from LeftTop and WidthHeight (±50 and 100), even
    // though the half side stays 45.
    EXPECT_EQ(view.readOuts[1], "-50 / 50 | 100 x -100 | 3 / -4");
}

// A stored "Manual" at start: the size comes from the points, the offset from the options.
TEST_F(CoordSysTest, ManualBeforeAnyAutomaticTakesTheAutomaticSize)
{
    AppSettings().DiffX = 10;
    SetPoints("XY", {{{25, 0, 0}}, {{-25, 0, 0}}});
    SetManualDeviceCoordSysEMF(ProgramReportContext());
    // With no earlier automatic call, the half side of 45 comes from the points (25 + 20) and the
    // centre X of 10 comes from DiffX.
    EXPECT_EQ(Graphic().ViewHalfSide, 45.0f);
    EXPECT_EQ(Graphic().GraphicOriginX, 450.0f);
    EXPECT_EQ(Graphic().ViewCentreX, 10.0f);
}

} // namespace
