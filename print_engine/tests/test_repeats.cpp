// Repeated page furniture: defaults, substitutions, order and the kinds Item tells apart.
#include "print_engine/clsLumo_Repeats.h"

#include <gtest/gtest.h>

#include <array>

using namespace print_engine;

namespace {

// Returns the record at a 1-based position as the requested kind, or nullptr either when Item
// refuses the position or when the variant holds a different kind, so a kind mismatch shows up as
// a null pointer rather than a throw.
template <class Record>
std::shared_ptr<Record> itemAs(const clsLumo_Repeats& repeats, int16_t index)
{
    auto item = repeats.Item(index);
    if (!item)
        return nullptr;
    // std::get_if yields null unless the variant's active alternative is exactly
    // shared_ptr<Record>.
    auto* record = std::get_if<std::shared_ptr<Record>>(&*item);
    return record ? *record : nullptr;
}

} // namespace

TEST(Repeats, PenWidthsOfZeroBecomeOne)
{
    clsLumo_Repeats r;
    struct Case { int16_t given; int16_t stored; };
    // Only a width of exactly 0 is replaced by 1; 1, 5 and even -3 are stored as given.
    const Case cases[] = {{0, 1}, {1, 1}, {5, 5}, {-3, -3}};
    // Each case adds three records, so positions run 1 to 12 across the loop and the two default
    // adds take 13 and 14.
    int16_t i = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(r.AddLine(0, 0, 1, 1, c.given));
        ASSERT_TRUE(r.AddPoint(PointArray(1, 2, 1, 1), c.given));
        ASSERT_TRUE(r.AddRectangle(0, c.given));
        // The ++i order (line, point, rectangle) must match the order of the three Add calls,
        // because Item numbers records in the order they were added.
        EXPECT_EQ(itemAs<clsLumo_LineAttributes>(r, ++i)->Size, c.stored) << c.given;
        EXPECT_EQ(itemAs<clsLumo_PointAttributes>(r, ++i)->Size, c.stored) << c.given;
        EXPECT_EQ(itemAs<clsLumo_RectangleAttributes>(r, ++i)->BorderWidth, c.stored) << c.given;
    }
    // With the width argument left out, lines and point sets still get a width of 1.
    ASSERT_TRUE(r.AddLine());
    ASSERT_TRUE(r.AddPoint(PointArray(1, 2, 1, 1)));
    EXPECT_EQ(itemAs<clsLumo_LineAttributes>(r, ++i)->Size, 1);
    EXPECT_EQ(itemAs<clsLumo_PointAttributes>(r, ++i)->Size, 1);
}

TEST(Repeats, RectangleWithoutArguments)
{
    clsLumo_Repeats r;
    ASSERT_TRUE(r.AddRectangle());
    const auto box = itemAs<clsLumo_RectangleAttributes>(r, 1);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->BorderWidth, 1);
    EXPECT_EQ(box->FillStyle, 1);
    // All four coordinates default to 0, so their sum is 0; the colours are OR-ed so that any
    // nonzero bit fails.
    EXPECT_EQ(box->Left + box->Top + box->Right + box->Bottom, 0);
    EXPECT_EQ(box->BorderColor | box->FillColor, 0);
}

TEST(Repeats, RectangleTakesItsEightArgumentsInOrder)
{
    clsLumo_Repeats r;
    // Argument order traced: border colour 255, border width 2, Left 50, Top 261, Right 65, Bottom
    // 270, fill colour 65280, fill style 3.
    ASSERT_TRUE(r.AddRectangle(255, 2, 50, 261, 65, 270, 65280, 3));
    const auto box = itemAs<clsLumo_RectangleAttributes>(r, 1);
    EXPECT_EQ(box->BorderColor, 255);
    EXPECT_EQ(box->BorderWidth, 2);
    EXPECT_EQ((std::array{box->Left, box->Top, box->Right, box->Bottom}), (std::array{50.f, 261.f, 65.f, 270.f}));
    EXPECT_EQ(box->FillColor, 65280);
    EXPECT_EQ(box->FillStyle, 3);
}

TEST(Repeats, LabelFontSubstitutions)
{
    clsLumo_Repeats r;
    struct Case { std::string face; float size; std::string storedFace; float storedSize; };
    // An empty face becomes "Arial" and a size of 0 or less becomes 8.25, each on its own; a small
    // positive size such as 0.5 is kept.
    const Case cases[] = {
        {"", 10, "Arial", 10},
        {"courier", 0, "courier", 8.25f},
        {"times", -3, "times", 8.25f},
        {"", 0.5f, "Arial", 0.5f},
    };
    int16_t i = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(r.AddLabel("x", 0, 0, 0, 0, false, 0, 0, c.face, c.size));
        const auto label = itemAs<clsLumo_LabelAttributes>(r, ++i);
        EXPECT_EQ(label->FontName, c.storedFace);
        EXPECT_FLOAT_EQ(label->FontSize, c.storedSize);
    }
    ASSERT_TRUE(r.AddLabel("defaults"));
    const auto label = itemAs<clsLumo_LabelAttributes>(r, ++i);
    EXPECT_EQ(label->FillStyle, 1);
    EXPECT_EQ(label->FontName, "Arial");
    EXPECT_FLOAT_EQ(label->FontSize, 8.25f);
    EXPECT_FALSE(label->PositionIsAbsolute);
}

TEST(Repeats, LabelTakesItsNineteenArgumentsInOrder)
{
    clsLumo_Repeats r;
    // Arguments in order: caption, Left, Top, Right, Bottom, WordWrap, Align, ForeColor, FontName,
    // FontSize, bold, italic, underline, strikethrough, BorderWidth, CellSpacing, BorderColor,
    // FillColor, FillStyle.
    ASSERT_TRUE(r.AddLabel("page  &[Page]", 1, 2, 3, 4, true, 2, 255, "courier", 10, true, true, true, true, 5, 1.5f,
                           16711680, 65535, 6));
    const auto l = itemAs<clsLumo_LabelAttributes>(r, 1);
    EXPECT_EQ(l->Caption, "page  &[Page]");
    EXPECT_EQ((std::array{l->Left, l->Top, l->Right, l->Bottom}), (std::array{1.f, 2.f, 3.f, 4.f}));
    EXPECT_TRUE(l->WordWrap);
    EXPECT_EQ(l->Align, 2);
    EXPECT_EQ(l->ForeColor, 255);
    EXPECT_EQ(l->FontName, "courier");
    EXPECT_EQ(l->FontSize, 10);
    EXPECT_TRUE(l->FontBold && l->FontItalic && l->FontUnderline && l->FontStrikethru);
    EXPECT_EQ(l->BorderWidth, 5);
    EXPECT_EQ(l->CellSpacing, 1.5f);
    EXPECT_EQ(l->BorderColor, 16711680);
    EXPECT_EQ(l->FillColor, 65535);
    EXPECT_EQ(l->FillStyle, 6);
}

TEST(Repeats, RotatedLabelKeepsItsSizesAsGiven)
{
    clsLumo_Repeats r;
    ASSERT_TRUE(r.AddLabelEx("no size"));
    ASSERT_TRUE(r.AddLabelEx("sample text", 130, 0, 190, 20, true, 0, 65535, -100, "", 10, 12, 700, true, false, true,
                             5, 1, 16711680, 0, 5));
    const auto bare = itemAs<clsLumo_LabelExAttributes>(r, 1);
    // Unlike AddLabel, AddLabelEx gives no 8.25 default: both character sizes stay 0, while an
    // empty face still becomes "Arial".
    EXPECT_EQ(bare->CharHeight, 0.0f); // no 8.25 here
    EXPECT_EQ(bare->CharWidth, 0.0f);
    EXPECT_EQ(bare->FontName, "Arial");
    EXPECT_EQ(bare->FillStyle, 1);
    const auto l = itemAs<clsLumo_LabelExAttributes>(r, 2);
    // An angle of -100 is stored without being folded into another range.
    EXPECT_EQ(l->Angle, -100);
    EXPECT_EQ(l->FontName, "Arial");
    EXPECT_EQ(l->CharHeight, 10.0f);
    EXPECT_EQ(l->CharWidth, 12.0f);
    EXPECT_EQ(l->CharWeight, 700);
    EXPECT_TRUE(l->FontItalic && !l->FontUnderline && l->FontStrikeOut);
    EXPECT_EQ(l->BorderWidth, 5);
    EXPECT_EQ(l->CellSpacing, 1);
    EXPECT_EQ(l->BorderColor, 16711680);
    EXPECT_EQ(l->FillStyle, 5);
    EXPECT_TRUE(l->WordWrap);
    EXPECT_EQ(l->ForeColor, 65535);
}

TEST(Repeats, ItemTellsTheSixKindsApartInTheOrderOfAdding)
{
    clsLumo_Repeats r;
    ASSERT_TRUE(r.AddPoint(PointArray(1, 2, 1, 1)));
    ASSERT_TRUE(r.AddLine());
    ASSERT_TRUE(r.AddLabel("a"));
    ASSERT_TRUE(r.AddLabelEx("b"));
    ASSERT_TRUE(r.AddImage(nullptr, 1, 2));
    ASSERT_TRUE(r.AddRectangle());
    ASSERT_EQ(r.Count(), 6);
    for (int16_t i = 1; i <= 6; ++i)
        EXPECT_EQ(r.Item(i).value().index(), size_t(i - 1));
    const auto image = itemAs<clsLumo_ImageAttributes>(r, 5);
    // AddImage given only picture, Left and Top leaves Width and Height marked missing rather than
    // 0.
    EXPECT_TRUE(image->Width.IsMissing());
    EXPECT_TRUE(image->Height.IsMissing());

    // Positions are 1-based, so both 0 and Count() + 1 are out of range.
    EXPECT_EQ(r.Item(0).error().Number, ErrSubscriptOutOfRange);
    EXPECT_EQ(r.Item(7).error().Number, ErrSubscriptOutOfRange);
}

TEST(Repeats, PointSetHoldsACopy)
{
    clsLumo_Repeats r;
    PointArray points(1, 2, 1, 1);
    points.Set(1, 1, 120.0f);
    // The record keeps its own copy: setting element (1, 1) of the caller's array to 0 afterwards
    // does not reach the stored 120.
    ASSERT_TRUE(r.AddPoint(points, 10, 16711680));
    points.Set(1, 1, 0.0f);
    const auto set = itemAs<clsLumo_PointAttributes>(r, 1);
    EXPECT_EQ(*set->PointArray.At(1, 1), 120.0f);
    EXPECT_EQ(set->Color, 16711680);
}

TEST(Repeats, TheObjectAfterTheLastSixteenBitPositionIsRefused)
{
    clsLumo_Repeats r;
    // Item takes an int16_t position, so the collection stops at MaxRecords entries.
    for (int32_t i = 0; i < MaxRecords; ++i)
        ASSERT_TRUE(r.AddLine());
    // The refused add leaves Count unchanged and the last stored record still a line (variant
    // index 1).
    EXPECT_EQ(r.AddLabel("one too many").error(), (EngineError{ErrOverflow, "Overflow"}));
    EXPECT_EQ(r.Count(), MaxRecords);
    EXPECT_EQ(r.Item(MaxRecords).value().index(), 1u);
}
