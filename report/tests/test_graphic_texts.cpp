/*
 * Tests the graphic-text helpers, which work on a GraphicTextList whose live texts are numbered
 * from 1. A deleted text keeps its slot, and Count counts only live texts. Adding a text gives it
 * a default caption and a font size derived from a factor. Hit-testing measures each live text
 * through a function the caller passes. GraphicTextDrag is started on a text, moved with the
 * mouse, reframed if the view changes, and ended to write the new position back. Stored positions
 * and drawn positions differ by a TextShift, which GraphicTextShift builds from a view offset and
 * a drawing scale.
 */
#include "report/graphic_texts.h"

#include <gtest/gtest.h>

#include <cmath>

using measurement::GraphicText;
using measurement::GraphicTextList;
using namespace report;

namespace {

// 3.5 pixels a character wide, 7 high: a text of n characters is n mm by 2 mm.
TextExtent PerCharacter(const GraphicText& text) { return {3.5f * float(text.Text.size()), 7.0f}; }

TEST(GraphicTexts, DeletedTextKeepsItsIndexSoTheNextNumberCountsOn)
{
    GraphicTextList texts;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(AddGraphicText(texts, 1.5f, {}), i);
    EXPECT_EQ(texts.Texts[2].Text, "Ihre Eingabe 2");
    EXPECT_EQ(texts.Texts[2].FontName, "Arial");
    EXPECT_EQ(texts.Texts[2].FontSize, "12");
    EXPECT_EQ(texts.Texts[2].Color, 0);
    // Deleting blanks slot 2 rather than removing it, so the later indices keep their meaning.
    ASSERT_TRUE(DeleteGraphicText(texts, 2));
    // Numbering continues after the highest slot, giving 4 rather than refilling 2. Count is then
    // 3 live texts, while UBound is the highest slot, 4.
    EXPECT_EQ(AddGraphicText(texts, 1.5f, {}), 4);
    EXPECT_EQ(texts.Texts[4].Text, "Ihre Eingabe 4");
    EXPECT_EQ(texts.Count, 3);
    EXPECT_EQ(texts.UBound(), 4);
    EXPECT_TRUE(texts.Texts[2].Text.empty());
}

// A factor of 1.5 gave font size 12 above, eight times the factor. These factors give 2.5 and 3.5,
// which round half to even to 2 and 4.
TEST(GraphicTexts, FontSizeOfANewTextRoundsHalvesToEven)
{
    GraphicTextList texts;
    AddGraphicText(texts, 0.3125f, {}); // 2.5
    AddGraphicText(texts, 0.4375f, {}); // 3.5
    EXPECT_EQ(texts.Texts[1].FontSize, "2");
    EXPECT_EQ(texts.Texts[2].FontSize, "4");
}

// A new text is stored where the current view draws it at the picture's top
// left, whatever the view moves it by; an unmoved view stores (0, 0).
TEST(GraphicTexts, ANewTextIsStoredWhereTheViewDrawsItAtTheTopLeft)
{
    // The cases are an unmoved view, two fixed shifts and one computed from an offset and a scale.
    const TextShift shifts[] = {{}, {5, -3}, {-4, 7}, GraphicTextShift(-2.5f, 1.5f, 2.0f)};
    for (const TextShift& shift : shifts) {
        GraphicTextList texts;
        const int32_t index = AddGraphicText(texts, 1, shift);
        // Whatever the shift, the stored position must undo it, so the box lands at (0, 0).
        const MmRect box = GraphicTextBox(texts.Texts[size_t(index)], {35, 14}, shift);
        EXPECT_EQ(box.left, 0) << shift.x << ", " << shift.y;
        EXPECT_EQ(box.top, 0) << shift.x << ", " << shift.y;
    }
    GraphicTextList texts;
    AddGraphicText(texts, 1, GraphicTextShift(0, 0, 1.5f));
    // With a zero shift, the stored coordinates must be +0 rather than -0.
    EXPECT_FALSE(std::signbit(texts.Texts[1].X)); // files show 0, not -0
    EXPECT_FALSE(std::signbit(texts.Texts[1].Y));
}

TEST(GraphicTexts, StaleOrDeletedIndexChangesNothing)
{
    GraphicTextList texts;
    AddGraphicText(texts, 1, {});
    AddGraphicText(texts, 1, {});
    ASSERT_TRUE(DeleteGraphicText(texts, 1));
    // Slot 1 is now deleted, so only 2 is live. The cases cover negative, zero, deleted and
    // past-the-end indices, and all of them are refused.
    for (int32_t index : {-1, 0, 1, 3, 99}) {
        EXPECT_FALSE(IsLiveGraphicText(texts, index)) << index;
        EXPECT_FALSE(DeleteGraphicText(texts, index)) << index;
    }
    EXPECT_EQ(texts.Count, 1);
    // After Clear even the previously live index 2 is refused, and Count stays 0.
    texts.Clear();
    EXPECT_FALSE(DeleteGraphicText(texts, 2));
    EXPECT_EQ(texts.Count, 0);
}

TEST(GraphicTexts, HitTestIsStrictAndTakesTheLowestIndex)
{
    GraphicTextList texts;
    texts.Texts.push_back({10, 20, "abcd", "Arial", "8", 0}); // 10..14 × 20..22
    texts.Texts.push_back({12, 21, "abcdef", "Arial", "8", 0}); // 12..18 × 21..23
    texts.Count = 2;
    struct Case {
        float x, y;
        int32_t hit;
    } cases[] = {
        {11, 21, 1},     {13, 21.5f, 1}, // common area: the lower index
        {15, 22.5f, 2},  {10, 21, 0},    // left edge itself is outside
        {14, 20.5f, 0},  {11, 22, 0},    // right and bottom edges
        {17.9f, 22.9f, 2}, {30, 30, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitGraphicText(texts, c.x, c.y, {}, PerCharacter), c.hit) << c.x << ", " << c.y;
}

// The box lies where the text is drawn: moved by the view offset times the
// drawing scale, the plane's y axis pointing up.
TEST(GraphicTexts, HitTestFollowsTheDrawnPlace)
{
    GraphicTextList texts;
    texts.Texts.push_back({10, 20, "abcd", "Arial", "8", 0});
    texts.Count = 1;
    // The offset (2.5, 1.5) times scale 2 gives (5, -3); y is negated because the plane's y axis
    // points up. The text's box 10..14 by 20..22 therefore moves to 15..19 by 17..19. (16, 18)
    // hits it, and the old spot (11, 21) no longer does. A zero scale gives no shift, so the old
    // spot hits again.
    const TextShift shift = GraphicTextShift(2.5f, 1.5f, 2.0f);
    EXPECT_FLOAT_EQ(shift.x, 5);
    EXPECT_FLOAT_EQ(shift.y, -3);
    EXPECT_EQ(HitGraphicText(texts, 16, 18, shift, PerCharacter), 1);
    EXPECT_EQ(HitGraphicText(texts, 11, 21, shift, PerCharacter), 0);
    EXPECT_EQ(HitGraphicText(texts, 11, 21, GraphicTextShift(2.5f, 1.5f, 0.0f), PerCharacter), 1);
}

TEST(GraphicTexts, DeletedTextCannotBeHit)
{
    GraphicTextList texts;
    AddGraphicText(texts, 1, {});
    texts.Texts[1].X = 5;
    texts.Texts[1].Y = 5;
    ASSERT_EQ(HitGraphicText(texts, 6, 6, {}, PerCharacter), 1);
    DeleteGraphicText(texts, 1);
    int measured = 0;
    // The measuring function must not be called for deleted slots; this counter proves it.
    EXPECT_EQ(HitGraphicText(texts, 6, 6, {},
                             [&](const GraphicText& t) {
                                 ++measured;
                                 return PerCharacter(t);
                             }),
              0);
    EXPECT_EQ(measured, 0);
}

TEST(GraphicTexts, DragMovesTheTextByTheDraggedDistanceTimesTheViewFactor)
{
    struct Case {
        float factor;
        TextShift shift;
    } cases[] = {{1, {}}, {2, {}}, {0.5f, {3, 4}}};
    for (const Case& c : cases) {
        GraphicText text{8, 6, "Note", "Arial", "10", 0};
        GraphicTextDrag drag;
        // The frame is (position + shift) / factor. The extent {35, 14} at 3.5 per mm gives 10 by
        // 4, also divided by the factor. The mouse starts at (5, 4).
        const MmRect frame = drag.Start(1, text, {35, 14}, 5, 4, c.factor, c.shift);
        EXPECT_TRUE(drag.Active());
        EXPECT_FLOAT_EQ(frame.left, (8 + c.shift.x) / c.factor);
        EXPECT_FLOAT_EQ(frame.top, (6 + c.shift.y) / c.factor);
        EXPECT_FLOAT_EQ(frame.width, 10 / c.factor);
        EXPECT_FLOAT_EQ(frame.height, 4 / c.factor);
        // The mouse moves by (7, -2), and the frame follows by the same screen distance.
        const MmRect moved = drag.Move(5 + 7, 4 - 2);
        EXPECT_FLOAT_EQ(moved.left, frame.left + 7);
        EXPECT_FLOAT_EQ(moved.top, frame.top - 2);
        EXPECT_FLOAT_EQ(moved.width, frame.width);
        // End stores the text moved by the mouse distance times the factor. With factor 2, X
        // becomes 8 + 7 × 2 = 22.
        drag.End(text);
        EXPECT_FALSE(drag.Active());
        EXPECT_NEAR(text.X, 8 + 7 * c.factor, 1e-4) << c.factor;
        EXPECT_NEAR(text.Y, 6 - 2 * c.factor, 1e-4) << c.factor;
    }
}

// The view moving under a drag takes the frame along: the frame stays where
// the text, moved by what the mouse moved, will be drawn in the new view.
TEST(GraphicTexts, AViewChangeDuringADragKeepsTheFrameWhereTheDropLands)
{
    GraphicText text{8, 6, "Note", "Arial", "10", 0};
    GraphicTextDrag drag;
    drag.Start(3, text, {35, 14}, 5, 4, 1, {});
    EXPECT_EQ(drag.Index(), 3);
    drag.Move(5 + 7, 4 - 2);
    // In the new view (factor 2, shift (3, 4)) the frame is recomputed from the text's original
    // position, then moved by the mouse distance already dragged: (8 + 3) / 2 + 7 = 12.5.
    const MmRect frame = drag.Reframe(2, {3, 4});
    EXPECT_FLOAT_EQ(frame.left, (8 + 3) / 2.0f + 7);
    EXPECT_FLOAT_EQ(frame.top, (6 + 4) / 2.0f - 2);
    EXPECT_FLOAT_EQ(frame.width, 10 / 2.0f);
    // Moving the mouse again to the same point leaves the reframed frame where it is.
    EXPECT_FLOAT_EQ(drag.Move(5 + 7, 4 - 2).left, frame.left);
    drag.End(text);
    // Divided by the new factor 2, the dropped text's box matches the frame shown just before the
    // drop.
    const MmRect dropped = GraphicTextBox(text, {35, 14}, {3, 4});
    EXPECT_NEAR(dropped.left / 2, frame.left, 1e-4);
    EXPECT_NEAR(dropped.top / 2, frame.top, 1e-4);
}

// Exactly: a text that only was clicked is no changed text. The factors
// are ones whose conversion there and back loses the last bits.
TEST(GraphicTexts, DragEndingWhereItStartedKeepsThePosition)
{
    // Converting positions by these factors and back loses low bits, so recomputing the position
    // would not give it back exactly.
    for (const float factor : {1.25f, 2.7f, 0.3f, 3.1415927f}) {
        const GraphicText before{8.3f, 6.1f, "Note", "Arial", "10", 0};
        for (const bool moved : {false, true}) {
            GraphicText text = before;
            GraphicTextDrag drag;
            drag.Start(1, text, {35, 14}, 5.1f, 4.3f, factor, {2, -1});
            if (moved) {
                drag.Move(9, 9);
                drag.Move(5.1f, 4.3f); // and back
            }
            drag.End(text);
            // Equality here is exact, both for a plain click and for a drag away and back to the
            // starting point.
            EXPECT_EQ(text, before) << factor << (moved ? " moved and back" : " clicked");
        }
    }
}

TEST(GraphicTexts, FontSizeList)
{
    // The items run from 20 down to 2 in steps of 0.5, which makes 37 items, and 12.5 is item 15.
    const std::vector<std::string> items = FontSizeItems(',');
    ASSERT_EQ(items.size(), 37u);
    EXPECT_EQ(items.front(), "20,0");
    EXPECT_EQ(items[15], "12,5");
    EXPECT_EQ(items.back(), "2,0");
    EXPECT_EQ(FontSizeItems('.')[15], "12.5");
    struct Case {
        const char* size;
        char decimal;
        int index;
    } cases[] = {{"12,5", ',', 15}, {"12.5", '.', 15}, {"13", ',', 14}, {"20", '.', 0}, {"2", '.', 36},
                 {"1", ',', 0},     {"25", ',', 0},    {"abc", ',', 0}, {"", '.', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FontSizeItemIndex(c.size, c.decimal), c.index) << c.size;
}

} // namespace
