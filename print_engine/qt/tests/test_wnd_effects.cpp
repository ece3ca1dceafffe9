// Window shapes: the region of a skin picture, the grid and centred
// animations on a real (offscreen) window, topmost and translucency.
#include "print_engine/qt/clsLumo_WndEffects.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using namespace print_engine;

namespace {

// A frameless window, so its outer rectangle is its client area.
struct Window {
    // Shows the widget and runs pending events, so the window is on screen before a test sets or
    // reads its mask.
    Window(int w, int h)
    {
        widget.setWindowFlag(Qt::FramelessWindowHint);
        widget.resize(w, h);
        widget.show();
        QApplication::processEvents();
    }
    QWidget widget;
};

} // namespace

TEST(WndEffects, AUniformSkinHasNoRegionAndTheWindowShowsWhole)
{
    QImage skin(20, 10, QImage::Format_RGB32);
    skin.fill(Qt::magenta);
    // Every pixel has the key colour, so nothing of the skin is kept and the region is empty.
    EXPECT_TRUE(RegionFromPicture(skin).isEmpty());
    Window w(200, 100);
    // A mask set beforehand shows that SetWndRgn with an empty region removes it rather than
    // leaving it in place.
    w.widget.setMask(QRegion(0, 0, 5, 5));
    clsLumo_WndEffects effects;
    effects.SetWndRgn(&w.widget, skin);
    EXPECT_TRUE(w.widget.mask().isEmpty());
    EXPECT_TRUE(effects.LastRegion().isEmpty());
}

TEST(WndEffects, ASkinRegionHoldsEveryRunAndARunAtTheRightEdgeEndsInItsRow)
{
    QImage skin(10, 3, QImage::Format_RGB32);
    skin.fill(Qt::magenta); // the key colour, from pixel (0, 0)
    QPainter p(&skin);
    p.fillRect(7, 0, 3, 1, Qt::black); // runs to the row's end
    p.fillRect(0, 1, 1, 1, Qt::black); // the next row starts with a run of its own
    p.fillRect(2, 2, 2, 1, Qt::red);
    p.fillRect(5, 2, 1, 1, Qt::blue);
    p.end();
    // Each run of non-key pixels in a row becomes its own rectangle; the red and blue runs in row
    // 2 stay separate because a key pixel lies between them.
    const QRegion region = RegionFromPicture(skin);
    QRegion expected;
    expected += QRect(7, 0, 3, 1);
    expected += QRect(0, 1, 1, 1);
    expected += QRect(2, 2, 2, 1);
    expected += QRect(5, 2, 1, 1);
    EXPECT_EQ(region, expected);
    Window w(200, 100);
    clsLumo_WndEffects effects;
    effects.SetWndRgn(&w.widget, skin);
    EXPECT_EQ(w.widget.mask(), expected);
}

TEST(WndEffects, RefusedArgumentsLeaveTheWindowAsItWas)
{
    Window w(400, 300);
    const QRegion before(10, 10, 50, 50);
    w.widget.setMask(before);
    clsLumo_WndEffects effects;
    struct {
        int32_t wCount, hCount, showOrHide, step;
        EngineError error;
    } const cases[] = {
        {5, 5, 2, 10, {5, "ShowOrHide argument must be 0 or 1"}},
        {5, 5, 1, 0, {5, "Step_ argument must not be 0"}},
        {0, 5, 1, 10, {11, "Division by zero"}},
        {5, -1, 1, 10, {11, "Division by zero"}},
    };
    // Two showOrHide/step refusals give error 5, and a zero or negative cell count gives error 11;
    // none of them may touch the mask set above.
    for (const auto& c : cases) {
        auto result = effects.HideOrShowRect(&w.widget, c.wCount, c.hCount, c.showOrHide, c.step);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), c.error);
        EXPECT_EQ(w.widget.mask(), before);
    }
    // HideOrShowRect2 refuses showOrHide 2 with error 5, and a window one pixel high gives error
    // 11.
    auto twoResult = effects.HideOrShowRect2(&w.widget, 2, 10);
    ASSERT_FALSE(twoResult);
    EXPECT_EQ(twoResult.error().Number, 5);
    Window flat(400, 1);
    auto flatResult = effects.HideOrShowRect2(&flat.widget, 1, 10);
    ASSERT_FALSE(flatResult);
    EXPECT_EQ(flatResult.error(), (EngineError{11, "Division by zero"}));
}

TEST(WndEffects, DisappearingOnAGridLeavesAOnePixelRectangleInEveryCell)
{
    Window w(400, 300); // cells 81 × 61
    clsLumo_WndEffects effects;
    QElapsedTimer clock;
    clock.start();
    // Five by five cells, hiding, step 10: the frames shrink each cell from 81 by 10 down to 1, so
    // nine frames are drawn.
    ASSERT_TRUE(effects.HideOrShowRect(&w.widget, 5, 5, 1, 10));
    // Nine frames (81, 71, … 1), at least 10 ms each.
    EXPECT_GE(clock.elapsed(), 90);
    QRegion expected;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            expected += QRect(j * 81, i * 61, 1, 1);
    EXPECT_EQ(w.widget.mask(), expected);
    // DeleteObj reports 0 after a finished animation.
    EXPECT_EQ(effects.DeleteObj(), 0);
}

TEST(WndEffects, AppearingWithANegativeStepIsTheSameAsWithAPositiveOne)
{
    Window a(400, 300), b(400, 300);
    clsLumo_WndEffects effects;
    // Only the sign of the step differs, so both windows must end with the same mask.
    ASSERT_TRUE(effects.HideOrShowRect(&a.widget, 5, 5, 0, -10));
    ASSERT_TRUE(effects.HideOrShowRect(&b.widget, 5, 5, 0, 10));
    EXPECT_EQ(a.widget.mask(), b.widget.mask());
    // The last frame, k = 80, stops short of the cell: thin gaps remain.
    EXPECT_TRUE(a.widget.mask().contains(QPoint(79, 0)));
    EXPECT_FALSE(a.widget.mask().contains(QPoint(80, 0)));
}

TEST(WndEffects, AFullyHiddenFrameShowsNothingRatherThanTheWholeWindow)
{
    Window w(200, 100);
    clsLumo_WndEffects effects;
    ASSERT_TRUE(effects.HideOrShowRect2(&w.widget, 1, 10)); // a = 100: frames end at k = 0
    // An empty mask would show the whole window, so the hidden frame must be a non-empty region
    // that lies wholly outside the window's rectangle.
    EXPECT_FALSE(w.widget.mask().isEmpty());
    EXPECT_TRUE(w.widget.mask().intersected(w.widget.rect()).isEmpty());
    // Showing ends with a mask equal to the full 200 by 100 rectangle.
    ASSERT_TRUE(effects.HideOrShowRect2(&w.widget, 0, 10));
    EXPECT_EQ(w.widget.mask(), QRegion(0, 0, 200, 100));
}

TEST(WndEffects, OnTopKeepsThePlaceAndTransparencyIgnoresANullWindow)
{
    Window w(200, 100);
    w.widget.move(40, 30);
    const QRect before = w.widget.geometry();
    clsLumo_WndEffects effects;
    // Qt hides a window when its flags change; the checks below expect the same geometry and the
    // window visible again.
    effects.GetWindowOnTop(&w.widget);
    EXPECT_TRUE(w.widget.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.widget.geometry(), before);
    EXPECT_TRUE(w.widget.isVisible());
    // A null window is ignored; alpha 0 and 255 map to opacity 0.0 and 1.0.
    effects.MakeTransparent(nullptr, 128);
    effects.MakeTransparent(&w.widget, 0);
    EXPECT_DOUBLE_EQ(w.widget.windowOpacity(), 0.0);
    effects.MakeTransparent(&w.widget, 255);
    EXPECT_DOUBLE_EQ(w.widget.windowOpacity(), 1.0);
}
