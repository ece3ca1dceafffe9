// The animated logo's drum: column places, phases, position and the rule
// for when the window shows.
#include "print_engine/logo_drum.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace print_engine;

TEST(LogoDrum, ColumnsLieOnTheDrumAndRippleFiveUpAndDown)
{
    const int32_t w = 64; // a = 20
    // Angle sums of 0, 90, 180, 270 degrees put the column at 2a, a, 0, a.
    EXPECT_EQ(LogoColumn(360, w, 0, 0).x, 40);
    EXPECT_EQ(LogoColumn(90, w, 0, 0).x, 20);
    EXPECT_EQ(LogoColumn(180, w, 0, 0).x, 0);
    EXPECT_EQ(LogoColumn(10, w, 260, 0).x, 20);
    // y = 5 sin + 2.5: 60° → 6.83, 240° → -1.83, 30° → 5.0, 330° → 0.0.
    EXPECT_EQ(LogoColumn(60, w, 0, 0).y, 7);
    EXPECT_EQ(LogoColumn(240, w, 0, 0).y, -2);
    EXPECT_EQ(LogoColumn(10, w, 0, 20).y, 5);
    EXPECT_EQ(LogoColumn(330, w, 0, 0).y, 0);
    // A phase shifts every column alike.
    EXPECT_EQ(LogoColumn(5, w, 30, 40), LogoColumn(35, w, 0, 10));
    // The degree factor uses π = 3.14159265359 in single precision.
    EXPECT_FLOAT_EQ(DegreesToRadians(180), static_cast<float>(3.14159265359f / 180.0f) * 180.0f);
}

TEST(LogoDrum, ALogoWiderThan180PixelsWrapsAroundTheDrum)
{
    const int32_t w = 200;
    for (int32_t c = 1; c <= w; ++c) {
        const ColumnPlace p = LogoColumn(c, w, 0, 0);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 125); // 2a, a = 62.5
    }
    // Past half a turn the columns come back over those before it.
    for (int32_t d = 1; d <= 20; ++d)
        EXPECT_EQ(LogoColumn(180 + d, w, 0, 0).x, LogoColumn(180 - d, w, 0, 0).x) << d;
}

TEST(LogoDrum, PhasesAdvanceBySpeedAndStartAgainAtAFullTurn)
{
    struct {
        LogoAngles before;
        int32_t speed;
        LogoAngles after;
    } const cases[] = {
        {{0, 0}, 10, {10, 10}},
        {{350, 100}, 10, {0, 110}},     // 360 → 0
        {{355, 349}, 10, {0, 359}},
        {{-350, -355}, -10, {0, 0}},    // -360 → 0
        {{-349, 0}, -10, {-359, -10}},  // -359 stays
        {{20, 20}, 0, {20, 20}},        // Speed 0: it stands still
        {{300, 300}, 32767, {0, 0}},    // far past a turn: no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdvanceAngles(c.before, c.speed), c.after) << c.before.AngleX << " + " << c.speed;
}

TEST(LogoDrum, TheWindowSitsAtTheScreensTopRight)
{
    EXPECT_EQ(LogoLeft(1920, 96), 1856);
    EXPECT_EQ(LogoLeft(1920, 99), 1854); // 1854 exactly
    EXPECT_EQ(LogoLeft(1000, 3), 998);
    EXPECT_EQ(LogoLeft(1000, 75), 950);
    EXPECT_EQ(LogoLeft(1001, 3), 999);   // 999 exactly
    EXPECT_EQ(LogoLeft(1000, 6), 996);
}

TEST(LogoDrum, TheLogoShowsOnlyAfterATickWithNothingChanged)
{
    const int32_t X = 1800, h = 50;
    LogoState state;
    LogoView desk{1, {0, 0, 800, 600}, 100, 500};
    // A new active window: only recorded.
    EXPECT_EQ(LogoTick(state, desk, X, h), LogoStep::Wait);
    EXPECT_FALSE(state.shown);
    // The next tick sees the same: the logo shows and draws.
    EXPECT_EQ(LogoTick(state, desk, X, h), LogoStep::Show);
    EXPECT_TRUE(state.shown);
    EXPECT_EQ(LogoTick(state, desk, X, h), LogoStep::Draw);
    // The window moves: hidden, then shown again once quiet.
    LogoView moved = desk;
    moved.rect.left = 10;
    EXPECT_EQ(LogoTick(state, moved, X, h), LogoStep::Hide);
    EXPECT_FALSE(state.shown);
    EXPECT_EQ(LogoTick(state, moved, X, h), LogoStep::Show);
    // Another window gets active.
    LogoView other = moved;
    other.foreground = 2;
    EXPECT_EQ(LogoTick(state, other, X, h), LogoStep::Hide);
}

TEST(LogoDrum, TheCursorOverTheLogoHidesItAndKeepsItHidden)
{
    const int32_t X = 1800, h = 50;
    LogoState state;
    state.shown = true;
    const LogoView over{0, {}, 1850, 20};
    EXPECT_EQ(LogoTick(state, over, X, h), LogoStep::Hide);
    EXPECT_EQ(LogoTick(state, over, X, h), LogoStep::Wait);
    // On the logo's edges the strip test lets it be quiet, yet it stays hidden.
    const LogoView edge{0, {}, 1800, 50};
    EXPECT_EQ(LogoTick(state, edge, X, h), LogoStep::Draw);
    EXPECT_FALSE(state.shown);
    const LogoView away{0, {}, 100, 500};
    EXPECT_EQ(LogoTick(state, away, X, h), LogoStep::Show);
}
