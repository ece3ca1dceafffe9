// Records, collections, the drawing queue and the column list.
#include "print_engine/job_collections.h"

#include <gtest/gtest.h>

#include <array>

using namespace print_engine;

namespace {

// Lists the queue's entries from 1 to Count; each reads as kind/index, the record's kind code and
// its place in its own collection.
std::vector<std::string> entries(const clsLumo_Queue& queue)
{
    std::vector<std::string> out;
    for (int32_t i = 1; i <= queue.Count(); ++i)
        out.push_back(queue.Item(i).value());
    return out;
}

// Every collection of one queue, as a job holds them.
struct Collections {
    // Members are built in declaration order, so the queue must come first: every collection takes
    // it at construction, and each Add on a collection also appends to it.
    clsLumo_Queue queue;
    clsLumo_Labels labels{queue};
    clsLumo_LabelsEx labelsEx{queue};
    clsLumo_Lines lines{queue};
    clsLumo_Rectangles rectangles{queue};
    clsLumo_Points points{queue};
    clsLumo_Images images{queue};
    clsLumo_Tables tables{queue};
    clsLumo_PageBreaks breaks{queue};
};

} // namespace

TEST(JobRecords, AddSetsTheNamedFieldsInAddOrder)
{
    Collections c;
    // Add takes Left, Top, Right, Bottom; the records keep Bottom before Right.
    const auto label = c.labels.Add("x", 1, 2, 3, 4, true).value();
    EXPECT_EQ((std::array{label->Left, label->Top, label->Right, label->Bottom}), (std::array{1.f, 2.f, 3.f, 4.f}));
    EXPECT_TRUE(label->PositionIsAbsolute);
    const auto line = c.lines.Add(5, 6, 7, 8).value();
    EXPECT_EQ((std::array{line->X1, line->Y1, line->X2, line->Y2}), (std::array{5.f, 6.f, 7.f, 8.f}));
    // The table's arguments are cells, left, top, border width, cell spacing and the
    // absolute-position flag.
    const auto table = c.tables.Add(TextArray(1, 2, 1, 3), 9, 10, 3, 1.5f, true).value();
    EXPECT_EQ(table->Left, 9);
    EXPECT_EQ(table->Top, 10);
    EXPECT_EQ(table->BorderWidth, 3);
    EXPECT_EQ(table->CellSpacing, 1.5f);
    EXPECT_TRUE(table->PositionIsAbsolute);
}

TEST(JobRecords, PictureSizesKeepThreeStates)
{
    Collections c;
    const auto natural = c.images.Add(nullptr, 1, 2).value();
    EXPECT_TRUE(natural->Width.IsMissing());
    EXPECT_TRUE(natural->Height.IsMissing());
    const auto sized = c.images.Add(nullptr, 1, 2, 30.0f, 0.0f).value();
    EXPECT_TRUE(sized->Width.HasValue());
    EXPECT_EQ(sized->Width.Value(), 30.0f);
    EXPECT_TRUE(sized->Height.HasValue()); // 0 is a value, not missing
    EXPECT_EQ(sized->Height.Value(), 0.0f);
    // A record made without Add is neither missing nor set: its Width is Empty and reads as 0.
    const clsLumo_ImageAttributes unfilled;
    EXPECT_TRUE(unfilled.Width.IsEmpty());
    EXPECT_EQ(unfilled.Width.Value(), 0.0f);
}

TEST(JobRecords, QueueRecordsTheOrderOfAddingAcrossKinds)
{
    Collections c;
    (void)c.lines.Add();
    (void)c.lines.Add();
    (void)c.labels.Add("a");
    (void)c.breaks.Add();
    (void)c.points.Add(PointArray(1, 2, 1, 1));
    (void)c.images.Add(nullptr);
    (void)c.rectangles.Add();
    (void)c.labelsEx.Add("b");
    (void)c.tables.Add(TextArray(1, 1, 1, 1));
    EXPECT_EQ(entries(c.queue),
              (std::vector<std::string>{"2/1", "2/2", "5/1", "0/1", "1/1", "4/1", "3/1", "6/1", "7/1"}));
    EXPECT_EQ(c.breaks.Count(), 1);
    EXPECT_EQ(c.lines.Count(), 2);
}

TEST(JobRecords, QueueGrowsByTwentyKeepingItsEntries)
{
    clsLumo_Queue queue;
    struct Step { int32_t adds; int32_t capacity; };
    // Capacity starts at 20 and grows by 20 only when an add finds it full: the 21st entry makes
    // it 40 and the 41st makes it 60.
    const Step steps[] = {{0, 20}, {20, 20}, {21, 40}, {40, 40}, {41, 60}};
    for (const Step& step : steps) {
        while (queue.Count() < step.adds)
            queue.Add(queue.Count() % 8, queue.Count() + 1);
        EXPECT_EQ(queue.Capacity(), step.capacity) << step.adds;
    }
    // Growing kept every earlier entry in its place.
    for (int32_t i = 1; i <= 41; ++i)
        EXPECT_EQ(queue.Item(i).value(), std::to_string((i - 1) % 8) + "/" + std::to_string(i));
}

TEST(JobRecords, ItemOutsideTheListIsErrorNine)
{
    Collections c;
    (void)c.labels.Add("a");
    (void)c.labels.Add("b");
    // A raw queue entry with no record behind it only lengthens the queue for the Count + 1 case.
    c.queue.Add(3, 1);
    auto table = c.tables.Add(TextArray(1, 1, 1, 1)).value();
    (void)table->Columns.Add(10);

    struct Case { const char* what; EngineError error; };
    const Case cases[] = {
        {"labels 0", c.labels.Item(0).error()},
        {"labels Count + 1", c.labels.Item(3).error()},
        {"labels -1", c.labels.Item(-1).error()},
        {"lines of none", c.lines.Item(1).error()},
        {"queue 0", c.queue.Item(0).error()},
        {"queue Count + 1", c.queue.Item(c.queue.Count() + 1).error()},
        {"columns Count + 1", table->Columns.Item(2).error()},
    };
    // Index 0, negative indices, Count + 1 and any index into an empty collection each give Number
    // 9, for the queue and the column list alike.
    for (const Case& k : cases)
        EXPECT_EQ(k.error.Number, ErrSubscriptOutOfRange) << k.what;
    // The description names the collection, the index that was asked for and the count.
    EXPECT_EQ(c.labels.Item(3).error().Description, "Subscript out of range: clsLumo_Labels item 3 of 2");
    EXPECT_EQ(c.labels.Item(2).value()->Caption, "b");
}

TEST(JobRecords, RecordsAreSharedWithTheCollection)
{
    Collections c;
    // Add returns a handle to the stored record rather than a copy, so edits made through it show
    // through Item.
    auto label = c.labels.Add("a").value();
    label->FontName = "Times New Roman";
    EXPECT_EQ(c.labels.Item(1).value()->FontName, "Times New Roman");
}

TEST(JobRecords, ArraysAreCopiedOnAdd)
{
    Collections c;
    PointArray points(1, 2, 1, 2);
    points.Set(1, 1, 3.0f);
    TextArray cells(1, 2, 1, 1);
    cells.Set(1, 1, "before");
    // Adding copies the array, so changes to the caller's array afterwards leave the record's
    // values as they were.
    auto pointRecord = c.points.Add(points).value();
    auto tableRecord = c.tables.Add(cells).value();
    points.Set(1, 1, 99.0f);
    cells.Set(1, 1, "after");
    EXPECT_EQ(*pointRecord->PointArray.At(1, 1), 3.0f);
    EXPECT_EQ(*tableRecord->TextArray.At(1, 1), "before");
}

TEST(JobRecords, ArraysCheckEveryAccessAgainstTheirBounds)
{
    // A second dimension from 0, as clients build point sets.
    PointArray points(1, 2, 0, 3);
    EXPECT_TRUE(points.HasDimensions());
    EXPECT_EQ(points.LBound(2), 0);
    EXPECT_EQ(points.UBound(2), 3);
    EXPECT_NE(points.At(2, 0), nullptr);
    EXPECT_EQ(points.At(0, 1), nullptr);
    EXPECT_EQ(points.At(3, 1), nullptr);
    EXPECT_EQ(points.At(1, 4), nullptr);
    EXPECT_FALSE(points.Set(1, -1, 1.0f));
    EXPECT_FALSE(PointArray().HasDimensions());
    EXPECT_EQ(PointArray().At(1, 1), nullptr);
    // An upper bound below the lower one leaves the array without dimensions, like a default
    // array.
    EXPECT_FALSE(PointArray(1, 0, 1, 1).HasDimensions()); // upper below lower
}

TEST(JobRecords, ColumnsAreNotQueued)
{
    Collections c;
    auto table = c.tables.Add(TextArray(1, 3, 1, 2)).value();
    // Columns.Add takes the width, the title alignment and the body alignment; when they are left
    // out, the width is 0.
    const auto column = table->Columns.Add(22, 1, 2).value();
    (void)table->Columns.Add();
    // Only the table is queued; its columns live in the table's own list.
    EXPECT_EQ(c.queue.Count(), 1);
    EXPECT_EQ(table->Columns.Count(), 2);
    EXPECT_EQ(column->ColumnWidth, 22);
    EXPECT_EQ(column->TitleAlign, 1);
    EXPECT_EQ(column->BodyAlign, 2);
    EXPECT_EQ(table->Columns.Item(2).value()->ColumnWidth, 0);
    table->Columns.Clear();
    EXPECT_EQ(table->Columns.Count(), 0);
}

TEST(JobRecords, TheRecordAfterTheLastSixteenBitPositionIsRefused)
{
    Collections c;
    // Y1 holds each add's number, so the last record kept can be recognised below.
    for (int32_t i = 0; i < MaxRecords; ++i)
        ASSERT_TRUE(c.lines.Add(0, float(i)));
    const auto refused = c.lines.Add(0, -1);
    ASSERT_FALSE(refused);
    // The refused add reports ErrOverflow with Overflow and leaves both its collection and the
    // queue unchanged.
    EXPECT_EQ(refused.error(), (EngineError{ErrOverflow, "Overflow"}));
    EXPECT_EQ(c.lines.Count(), MaxRecords);
    EXPECT_EQ(c.queue.Count(), MaxRecords); // nothing queued for the refused one
    EXPECT_EQ(c.lines.Item(MaxRecords).value()->Y1, float(MaxRecords - 1));

    // The limit is per collection: the queue already holds MaxRecords lines, yet MaxRecords page
    // breaks are still accepted.
    for (int32_t i = 0; i < MaxRecords; ++i)
        ASSERT_TRUE(c.breaks.Add());
    EXPECT_EQ(c.breaks.Add().error().Number, ErrOverflow);
    EXPECT_EQ(c.breaks.Count(), MaxRecords);
}
