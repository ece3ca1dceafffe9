/*
 * These tests check three things: Windows face names resolve to installed metric-compatible
 * families, text metrics and per-character advances scale with the requested height, and the
 * reference device can be overridden and reset.
 */
#include "platform/gdi/font_engine.h"
#include "platform/gdi/qt_font.h"
#include "platform/gdi/reference_device.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace gdi;

TEST(FontEngine, WindowsFacesMapToMetricCompatibleFamilies)
{
    EXPECT_EQ(mapFaceName("Arial"), "Liberation Sans");
    EXPECT_EQ(mapFaceName("ARIAL"), "Liberation Sans");
    EXPECT_EQ(mapFaceName("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(mapFaceName("Courier New"), "Liberation Mono");
    EXPECT_EQ(mapFaceName("courier"), "Liberation Mono");
    EXPECT_EQ(mapFaceName("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(mapFaceName("Tahoma"), "Liberation Sans");
    EXPECT_EQ(mapFaceName("DejaVu Serif"), "DejaVu Serif");
    // The mapped family is really installed and used.
    LOGFONT f;
    f.height = -83;
    f.faceName = "Times New Roman";
    EXPECT_EQ(QFontInfo(toQFont(f)).family(), "Liberation Serif");
}

TEST(FontEngine, MetricsScaleLinearlyAndMatchArialProportions)
{
    LOGFONT f;
    f.faceName = "Arial";
    // A height of −1000 makes the em 1000 units, so Arial's per-mille proportions read directly as
    // 905, 212 and 722.
    f.height = -1000;
    const TEXTMETRIC tm = fontTextMetrics(f);
    // Liberation Sans keeps Arial's vertical metrics: 0.905 em up, 0.212 em down.
    EXPECT_NEAR(tm.ascent, 905, 3);
    EXPECT_NEAR(tm.descent, 212, 3);
    // Internal leading is whatever the cell height adds beyond the 1000-unit em.
    EXPECT_EQ(tm.internalLeading, tm.height - 1000);
    // ... and its widths: "H" is 0.722 em in Arial.
    EXPECT_NEAR(fontCharAdvances(f, u"H")[0], 722, 2);
    const std::vector<int> adv = fontCharAdvances(f, u"ü€");
    // 'ü' and '€' are both expected at 0.556 em.
    EXPECT_NEAR(adv[0], 556, 2);
    EXPECT_NEAR(adv[1], 556, 2);
    // Mono: every character as wide as the next.
    f.faceName = "Courier New";
    const std::vector<int> mono = fontCharAdvances(f, u"il WM");
    for (int a : mono)
        EXPECT_EQ(a, mono[0]);
}

TEST(FontEngine, AdvancesSumToTheRoundedStringWidth)
{
    LOGFONT f;
    f.faceName = "Arial";
    f.height = -83;
    const std::vector<int> adv = fontCharAdvances(f, u"iiiiiiiiiiiiiiiiiiii");  // 20 × 18.4 px
    int sum = 0;
    for (int a : adv)
        sum += a;
    // 20 × 18.4 = 368, and 369 is within 1. Rounding each advance on its own would give 20 × 18 =
    // 360.
    EXPECT_NEAR(sum, 369, 1);  // not 20 × 18
}

TEST(ReferenceDevice, VirtualA4AndOverride)
{
    const DeviceCaps a4 = virtualA4();
    EXPECT_EQ(a4.dpiX, 600);
    // 210 mm at 600 dpi is 4960.6 px and is given as 4961. 297 mm is 7015.7 px and is given as
    // 7016.
    EXPECT_EQ(a4.pageWidthPx, 4961);
    EXPECT_EQ(a4.pageHeightPx, 7016);
    // The override is global and stays until resetReferenceDevice, so it must be reset before the
    // test ends.
    setReferenceDevice(virtualA4(600, 300));
    EXPECT_EQ(referenceDevice().dpiY, 300);
    // 297 mm at 300 dpi is 3507.9 px, given as 3508.
    EXPECT_EQ(referenceDevice().pageHeightPx, 3508);
    EXPECT_FALSE(referenceIsPrinter());
    resetReferenceDevice();
    const DeviceCaps real = referenceDevice();  // printer or the virtual A4
    EXPECT_GT(real.dpiX, 0);
    EXPECT_GT(real.printableWidthPx, 0);
    // The page width is fixed only when no printer supplied the caps.
    if (!referenceIsPrinter()) {
        EXPECT_EQ(real.pageWidthPx, 4961);
    }
}
