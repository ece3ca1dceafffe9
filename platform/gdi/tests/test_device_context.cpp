/*
 * Checks the device-context state the recorder keeps: stock objects and selection, save and
 * restore levels, the mapping from logical to device points, clip regions and font metrics. Every
 * test works on the one recorder the fixture makes and reads state back through the context's
 * getters, not from the written file. The reference device has 600 dpi across and 300 dpi down, so
 * any mix-up of the two axes shows as a factor of two.
 */
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace gdi;

namespace {

struct Dc : ::testing::Test {
    QTemporaryDir dir;
    // Members are destroyed in reverse order: the recorder goes first and writes dc.emf while the
    // folder still exists.
    EmfRecorder dc{dir.filePath("dc.emf").toStdString(), {}, u"", virtualA4(600, 300)};
};

} // namespace

TEST_F(Dc, StartsWithTheDefaultObjectsAndState)
{
    EXPECT_EQ(dc.GetCurrentObject(ObjectKind::Pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentObject(ObjectKind::Brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentObject(ObjectKind::Font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    // Stock handles resolve to descriptors just as created objects do, so the null pen and the
    // null brush report their styles.
    EXPECT_EQ(dc.brushOf(GetStockObject(NULL_BRUSH))->style, BS_NULL);
    EXPECT_EQ(dc.penOf(GetStockObject(NULL_PEN))->style, UINT(PS_NULL));
}

TEST_F(Dc, SelectReturnsThePreviousObjectOfItsKind)
{
    const HPEN pen = dc.CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    const HBRUSH brush = dc.CreateHatchBrush(HS_DIAGCROSS, RGB(255, 0, 0));
    EXPECT_EQ(dc.SelectObject(pen), HPEN{GetStockObject(BLACK_PEN)});
    EXPECT_EQ(dc.SelectObject(brush), HBRUSH{GetStockObject(WHITE_BRUSH)});
    EXPECT_EQ(dc.brushOf(brush)->hatch, HS_DIAGCROSS);
    // A handle the context never issued changes nothing and gives back the null handle.
    EXPECT_EQ(dc.SelectObject(HGDIOBJ{12345}), HGDIOBJ{});  // unknown handle
    EXPECT_FALSE(dc.CreateHatchBrush(6, 0));                 // no such hatch
    EXPECT_FALSE(dc.CreatePen(7, 1, 0));                     // no such style
    // Deleting the selected pen puts the default pen back.
    EXPECT_TRUE(dc.DeleteObject(pen));
    EXPECT_EQ(dc.GetCurrentObject(ObjectKind::Pen), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(dc.DeleteObject(pen));                       // already gone
    EXPECT_TRUE(dc.DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects stay
    // objectKind still finds the stock brush after the DeleteObject that reported success.
    EXPECT_EQ(dc.objectKind(GetStockObject(WHITE_BRUSH)), ObjectKind::Brush);
}

TEST_F(Dc, SaveAndRestoreByAbsoluteAndRelativeLevel)
{
    dc.SetROP2(R2_MASKPEN);
    // SaveDC returns the new depth; RestoreDC takes a negative level relative to the current depth
    // and a positive one as an absolute depth.
    EXPECT_EQ(dc.SaveDC(), 1);
    dc.SetROP2(R2_XORPEN);
    dc.SetTextColor(RGB(0, 0, 255));
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetROP2(R2_NOT);
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.SaveDC(), 2);
    // Restoring to depth 1 drops both saved levels at once, so the text colour set after the first
    // save goes back to black.
    EXPECT_TRUE(dc.RestoreDC(1));  // back to what the first SaveDC saved
    EXPECT_EQ(dc.GetROP2(), R2_MASKPEN);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.saveLevel(), 0);
    // With nothing saved, -1 names no level, and 0 is never a valid level.
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(0));
}

TEST_F(Dc, ARestoreOfALevelNotSavedChangesNothing)
{
    // Two levels saved: -1, -2, 1 and 2 name them; every other level, the
    // ends of 32 bits too (-2^31 has no negation), is refused.
    dc.SetROP2(R2_MASKPEN);
    ASSERT_EQ(dc.SaveDC(), 1);
    dc.SetROP2(R2_XORPEN);
    ASSERT_EQ(dc.SaveDC(), 2);
    dc.SetROP2(R2_NOT);
    // Relative -1 and -2 name depths 2 and 1; -3 would be depth 0, and the other values fall
    // outside 1..2 or cannot be negated. Each refusal must leave the depth and the raster
    // operation untouched.
    for (const int level : {std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1, -3, 0, 3,
                            std::numeric_limits<int>::max()}) {
        EXPECT_FALSE(dc.RestoreDC(level)) << level;
        EXPECT_EQ(dc.saveLevel(), 2) << level;
        EXPECT_EQ(dc.GetROP2(), R2_NOT) << level;
    }
    EXPECT_TRUE(dc.RestoreDC(-2));
    EXPECT_EQ(dc.GetROP2(), R2_MASKPEN);
    EXPECT_EQ(dc.saveLevel(), 0);
}

TEST_F(Dc, MapModesMapLogicalToDevice)
{
    POINT p[2] = {{254, 254}, {0, 0}};
    dc.SetMapMode(MM_LOMETRIC);  // 0.1 mm, y up: 25.4 mm = 600 px across, 300 px down
    dc.LPtoDP(p, 2);
    EXPECT_EQ(p[0], (POINT{600, -300}));

    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExtEx(1000, 1000);
    dc.SetViewportExtEx(500, 2000);
    dc.SetWindowOrgEx(100, 100);
    dc.SetViewportOrgEx(10, 20);
    POINT q{300, 200};
    dc.LPtoDP(&q, 1);
    // Anisotropic trace: x = (300 − 100) × 500 / 1000 + 10 = 110 and y = (200 − 100) × 2000 / 1000
    // + 20 = 220; DPtoLP must undo this exactly.
    EXPECT_EQ(q, (POINT{10 + 100, 20 + 200}));
    dc.DPtoLP(&q, 1);
    EXPECT_EQ(q, (POINT{300, 200}));

    dc.SetMapMode(MM_TEXT);  // extents no longer count
    dc.SetWindowOrgEx(0, 0);
    dc.SetViewportOrgEx(0, 0);
    XFORM rotate{0, 1, -1, 0, 0, 0};  // 90 degrees
    ASSERT_TRUE(dc.SetWorldTransform(rotate));
    XFORM shift{1, 0, 0, 1, 5, 7};
    // Right-multiplying applies the shift after the rotation: (10, 0) becomes (0, 10), then (5,
    // 17).
    ASSERT_TRUE(dc.ModifyWorldTransform(shift, MWT_RIGHTMULTIPLY));
    POINT r{10, 0};
    dc.LPtoDP(&r, 1);
    EXPECT_EQ(r, (POINT{5, 17}));  // rotated to (0, 10), then shifted
    // An all-zero matrix has no inverse, so points could not be mapped back, and the transform is
    // refused.
    EXPECT_FALSE(dc.SetWorldTransform(XFORM{0, 0, 0, 0, 0, 0}));  // not invertible
}

TEST_F(Dc, ClipRegionsCombine)
{
    const HRGN ellipse = dc.CreateEllipticRgn(0, 0, 100, 100);
    // An elliptic region is a set of many banded rectangles, so it is complex; (2, 2) lies in the
    // box's corner outside the curve.
    EXPECT_EQ(dc.SelectClipRgn(ellipse), COMPLEXREGION);
    EXPECT_TRUE(dc.clipRegion()->contains(50, 50));
    EXPECT_FALSE(dc.clipRegion()->contains(2, 2));
    // Intersecting with x < 50 keeps the left half of the disc, which is still curved, so (60, 50)
    // drops out.
    EXPECT_EQ(dc.IntersectClipRect(0, 0, 50, 200), COMPLEXREGION);
    EXPECT_FALSE(dc.clipRegion()->contains(60, 50));
    // Selecting the null region removes clipping and reports a simple region.
    EXPECT_EQ(dc.SelectClipRgn(HRGN{}), SIMPLEREGION);
    EXPECT_FALSE(dc.clipRegion().has_value());
    // The region object stays the caller's: selecting copies it.
    EXPECT_TRUE(dc.DeleteObject(ellipse));
}

TEST_F(Dc, TextMetricsFollowTheFontHeight)
{
    const HFONT font = dc.CreateFont(-42, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET,
                                     OUT_TT_ONLY_PRECIS, 0, 0, 0, "Arial");
    dc.SelectObject(font);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(tm));
    // A negative height asks for the character height, so the cell height minus the internal
    // leading is exactly 42.
    EXPECT_EQ(tm.height - tm.internalLeading, 42);
    SIZE small, big;
    dc.GetTextExtentPoint32(std::string_view("Rundheit"), small);
    const HFONT twice = dc.CreateFont(-84, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET,
                                      OUT_TT_ONLY_PRECIS, 0, 0, 0, "Arial");
    dc.SelectObject(twice);
    dc.GetTextExtentPoint32(std::string_view("Rundheit"), big);
    // Doubling the height doubles the advance, within one pixel of rounding.
    EXPECT_NEAR(big.cx, 2 * small.cx, 1);
    // A positive height asks for the cell height.
    const HFONT cell = dc.CreateFont(100, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET,
                                     OUT_TT_ONLY_PRECIS, 0, 0, 0, "Arial");
    dc.SelectObject(cell);
    dc.GetTextMetrics(tm);
    EXPECT_NEAR(tm.height, 100, 1);
}
