/*
 * Exercises clsRect, an edge-based rectangle in whole twips: width and height follow the edges,
 * arithmetic past 32 bits throws EditorError, and Whole rounds halves to the even neighbour. It
 * also covers moving between a rectangle and a PlainControl: SetRectToCtrl adds the container and
 * offsets, SetCtrlToRect normalizes and clamps the control into the container and updates the
 * rectangle to match, and the screen conversions go through the control's client origin at 15
 * twips a pixel.
 */
#include "templates/clsRect.h"

#include <gtest/gtest.h>

#include <climits>

using namespace templates;

namespace {

// Compares all four edges in one EXPECT_EQ via the defaulted ==.
struct Edges {
    std::int32_t l, t, r, b;
    bool operator==(const Edges&) const = default;
};
Edges EdgesOf(const clsRect& r) { return {r.Left(), r.Top(), r.Right(), r.Bottom()}; }
// Sets edges one by one in this order; a later edge never moves an earlier one, so any four
// values, even swapped ones, come out as given.
clsRect Make(Edges e)
{
    clsRect r;
    r.SetLeft(e.l);
    r.SetTop(e.t);
    r.SetRight(e.r);
    r.SetBottom(e.b);
    return r;
}

} // namespace

TEST(clsRect, WidthAndHeightFollowTheEdges)
{
    clsRect r;
    EXPECT_EQ(EdgesOf(r), (Edges{0, 0, 0, 0}));
    EXPECT_EQ(r.Width(), 0);
    r.SetLeft(100);
    r.SetRight(300);
    // SetWidth keeps Left and moves Right: 100 + 50 = 150.
    r.SetWidth(50);
    EXPECT_EQ(EdgesOf(r), (Edges{100, 0, 150, 0}));
    r.SetLeft(400);
    // Nothing keeps Left ≤ Right: Left 400 with Right 150 gives width 150 - 400 = -250 until
    // NormalizeRect swaps the edges.
    EXPECT_EQ(r.Width(), -250);
    r.NormalizeRect();
    EXPECT_EQ(EdgesOf(r), (Edges{150, 0, 400, 0}));
}

TEST(clsRect, ArithmeticOutsideThirtyTwoBitsIsAnError)
{
    // INT_MAX - INT_MIN does not fit 32 bits, so Width throws instead of wrapping.
    clsRect r = Make({INT_MIN, 0, INT_MAX, 0});
    EXPECT_THROW(r.Width(), EditorError);
    clsRect s = Make({INT_MAX, 0, 0, 0});
    EXPECT_THROW(s.SetWidth(1), EditorError);
    EXPECT_THROW(Whole(3e9), EditorError);
    // Halves round to the even neighbour: 22.5 down to 22, 23.5 up to 24.
    EXPECT_EQ(Whole(22.5), 22);
    EXPECT_EQ(Whole(23.5), 24);
}

TEST(clsRect, PtInRectKeepsRightAndBottomOutside)
{
    const clsRect r = Make({0, 0, 10, 10});
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {10, 5, false}, {5, 10, false}, {9.9, 9.9, true}, {-0.1, 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(r.PtInRect(c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST(clsRect, SetRectToCtrlCarriesTheControlOutOfItsContainer)
{
    const PlainControl control("lblLabelDetail", 120, 240, 600, 300);
    const PlainControl container("picDetail", 1000, 2000, 5000, 3000);
    clsRect r;
    r.SetRectToCtrl(control, true, &container, 500, 283.5f);
    // Left 120 + 1000 + 283.5 = 1403.5 and right 1403.5 + 600 = 2003.5 round to even 1404 and
    // 2004; top 240 + 2000 + 500 = 2740, bottom 2740 + 300 = 3040.
    EXPECT_EQ(EdgesOf(r), (Edges{1404, 2740, 2004, 3040})); // 1403.5 and 2003.5 to the even neighbours
    r.SetRectToCtrl(control, false, &container, 0, 0);
    EXPECT_EQ(EdgesOf(r), (Edges{120, 240, 720, 540})) << "the container is ignored";
}

TEST(clsRect, SetCtrlToRectPutsTheControlInsideItsContainer)
{
    const struct {
        Edges rect;
        float cw, ch;
        Edges moved; // left, top, width, height
    } cases[] = {
        {{-200, 100, 800, 400}, 5000, 3000, {0, 100, 1000, 300}},
        {{4500, 100, 5500, 400}, 5000, 3000, {4000, 100, 1000, 300}},
        {{4000, 100, 5000, 400}, 5000, 3000, {4000, 100, 1000, 300}},  // on the edge stays
        {{800, 400, -200, 100}, 5000, 3000, {0, 100, 1000, 300}},      // swapped edges
        {{100, 2900, 600, 3100}, 5000, 3000, {100, 2800, 500, 200}},   // past the bottom
        {{100, -50, 600, 150}, 5000, 3000, {100, 0, 500, 200}},        // past the top
        // A resize dragged past the opposite edge and out of the band.
        {{4900, 100, 4700, 400}, 5000, 3000, {4700, 100, 200, 300}},
    };
    for (const auto& c : cases) {
        PlainControl control("lblLabelDetail", 1, 1, 1, 1);
        clsRect r = Make(c.rect);
        r.SetCtrlToRect(control, c.cw, c.ch);
        EXPECT_EQ((Edges{std::int32_t(control.Left()), std::int32_t(control.Top()), std::int32_t(control.Width()),
                         std::int32_t(control.Height())}),
                  c.moved)
            << c.rect.l << ", " << c.rect.t << ", " << c.rect.r << ", " << c.rect.b;
        // The rectangle itself is updated to the moved control: its width equals the control's new
        // width.
        EXPECT_EQ(r.Width(), c.moved.r);
    }
}

TEST(clsRect, ScreenConversionsGoThroughTheWindowsClientArea)
{
    PlainControl control("lblLabelDetail");
    control.clientOrigin = {200, 100};
    clsRect r = Make({1500, 750, 3000, 1500});
    r.TwipsToScreen(control);
    // Twips divide by 15 and the client origin is added: 1500 / 15 + 200 = 300, 750 / 15 + 100 =
    // 150.
    EXPECT_EQ(EdgesOf(r), (Edges{300, 150, 400, 200}));
    r.ScreenToTwips(control, false, nullptr, 0, 0);
    EXPECT_EQ(EdgesOf(r), (Edges{1500, 750, 3000, 1500}));

    // A container at Left 600 with an outer offset of 300: 40 + 20 pixels off.
    const PlainControl container("picDetail", 600, 0, 5000, 3000);
    clsRect s = Make({300, 150, 400, 200});
    s.ScreenToTwips(control, true, &container, 0, 300);
    // The container's Left 600 and the outer offset 300 are 40 + 20 = 60 pixels, taken off with
    // the client origin before multiplying by 15: (300 - 60 - 200) * 15 = 600.
    EXPECT_EQ(EdgesOf(s), (Edges{(300 - 60 - 200) * 15, 50 * 15, (400 - 60 - 200) * 15, 100 * 15}));
}

TEST(clsRect, WholeTwipsReachAControlThatHeldFractions)
{
    // The fake control keeps Singles as an element does while it is edited.
    PlainControl control("lblLabelDetail", 113.7f, 227.7f, 600, 300);
    clsRect r;
    r.SetRectToCtrl(control, false);
    r.SetCtrlToRect(control, 10000, 10000);
    // The fractions are rounded on the way back: 113.7 to 114 and 227.7 to 228.
    EXPECT_EQ(control.Left(), 114);
    EXPECT_EQ(control.Top(), 228);
}

TEST(clsRect, ARefusedSizeIsAnError)
{
    PlainControl control("lblLabelDetail", 1, 2, 3, 4);
    // A negative width throws and the control keeps all of its old position and size.
    EXPECT_THROW(MoveControl(control, 0, 0, -1, 5), EditorError);
    EXPECT_EQ(control.Width(), 3);
    EXPECT_EQ(control.Left(), 1);
}
