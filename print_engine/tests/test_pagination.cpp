// Pagination: flowing and absolute objects on pages, device sizes, tables
// split by rows, the status callback and the errors that end it.
#include "engine_test_support.h"
#include "platform/emf/player/picture.h"
#include "print_engine/paginate_status.h"

#include <array>
#include <functional>

using namespace print_engine;

namespace {

constexpr float TM = 20; // top margin
constexpr float BM = 17; // bottom margin: usable height 260, page bottom 280
// Left margin, added to every horizontal position a placed copy gets: a label given Left 1 is
// placed at 13.
constexpr float LM = 12;

// Returns the object at 0-based `index` on 1-based `page` of JobPages(), or nullptr when the page
// or index is out of range or the entry holds another record type. For example,
// onPage<clsLumo_LabelAttributes>(2, 0) is the first object of the second page if that object is a
// label.
template <class Record>
std::shared_ptr<Record> onPage(size_t page, size_t index)
{
    // The page < 1 check comes first because page - 1 would wrap around for an unsigned 0.
    if (page < 1 || page > JobPages().size() || index >= JobPages()[page - 1].size())
        return nullptr;
    // std::get_if yields null rather than throwing when the variant holds another alternative, so
    // asking for the wrong type gives nullptr.
    auto* record = std::get_if<std::shared_ptr<Record>>(&JobPages()[page - 1][index]);
    return record ? *record : nullptr;
}

// Number of objects on each page in page order, such as {1, 1} for two pages of one object each;
// comparing the whole vector checks the page count and the spread together.
std::vector<size_t> objectsPerPage()
{
    std::vector<size_t> counts;
    for (const PageCollection& page : JobPages())
        counts.push_back(page.size());
    return counts;
}

// Logs every callback in call order: "show", each status text as given, and "close". The tests
// compare the whole log or its last entry.
class RecordingStatus : public PaginateStatus {
public:
    void Show() override { calls.push_back("show"); }
    void SetStatus(const std::string& text) override { calls.push_back(text); }
    void Close() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

// A bitmap picture with only its size in HIMETRIC set (2500 is 25 mm), enough for pagination to
// take an image's missing height from it.
std::shared_ptr<platform::emf::Picture> picture(int widthHimetric, int heightHimetric)
{
    auto p = std::make_shared<platform::emf::Picture>();
    p->kind = platform::emf::Picture::Bitmap;
    p->widthHimetric = widthHimetric;
    p->heightHimetric = heightHimetric;
    return p;
}

// Cells "c.r" with a title row and `bodyRows` rows below it, `columns` text
// columns and the row-format column.
TextArray tableCells(int columns, int rows)
{
    // Bounds are columns 1..columns+1 and rows 1..rows, and each cell holds "column.row", so a
    // split part shows which source rows it carries: tableCells(2, 46) gives cell (3, 46) =
    // "3.46".
    TextArray cells(1, columns + 1, 1, rows);
    for (int c = 1; c <= columns + 1; ++c)
        for (int r = 1; r <= rows; ++r)
            cells.Set(c, r, std::to_string(c) + "." + std::to_string(r));
    return cells;
}

// Each test starts on a job with top 20, bottom 17 and left 12 mm margins and 600 × 600 dpi device
// metrics.
class PaginationTest : public print_engine_test::JobTest {
protected:
    PaginationTest() { setMargins(TM, BM); }

    // The ASSERTs in this void helper only end the helper on failure, and the test goes on. Tests
    // that call NewJob call this again so the fresh job gets the same margins and metrics.
    void setMargins(float top, float bottom, float left = LM)
    {
        ASSERT_TRUE(job().SetTopMargin(top));
        ASSERT_TRUE(job().SetBottomMargin(bottom));
        ASSERT_TRUE(job().SetLeftMargin(left));
        job().SetDeviceMetrics(600, 600);
    }
    // A printable height of `mm` (the rest of the sheet unprintable at the bottom).
    void printableHeight(int mm)
    {
        // The arguments are left, top, right and bottom unprintable in tenths of a millimetre (see
        // the 202 × 291 mm case in the print job tests): printableHeight(187) leaves 1100, that is
        // 110 mm at the bottom. NewJob makes a job that reads the changed printer.
        printer.setUnprintable(0, 0, 0, (297 - mm) * 10);
        NewJob();
    }
    // With the fixture's margins on A4 this is 297 - 17 = 280 mm.
    float pageBottom() { return job().PrintableHeight() - job().BottomMargin(); }
    // Fills the flow down to `mmAbovePageBottom` above the page bottom.
    void flowTo(float mmAbovePageBottom)
    {
        // A flowing line from the flow top, as tall as needed to end `mmAbovePageBottom` above the
        // page bottom: flowTo(5) adds 280 - 20 - 5 = 255 mm, leaving the flow top at 275.
        ASSERT_TRUE(job().Lines.Add(0, 0, 0, pageBottom() - job().TopMargin() - mmAbovePageBottom));
    }
    // Fails the test when pagination returns an error.
    void paginate() { ASSERT_TRUE(job().Paginate()); }
};

} // namespace

TEST_F(PaginationTest, PageBreaksStartPagesOnlyAfterSomething)
{
    // In `queue`, 'b' adds a page break and any other letter adds a flowing 10 × 5 mm label;
    // `pages` is the expected object count per page.
    struct Case { const char* queue; std::vector<size_t> pages; };
    const Case cases[] = {
        {"b", {0}},
        {"lbbl", {1, 1}},
        {"bl", {1}},
        {"lblbb", {1, 1, 0}}, // a break after something, then one more
    };
    for (const Case& c : cases) {
        // Each case needs its own job, and the new job needs the margins set again.
        NewJob();
        setMargins(TM, BM);
        for (const char* k = c.queue; *k; ++k) {
            if (*k == 'b')
                ASSERT_TRUE(job().PageBreaks.Add());
            else
                ASSERT_TRUE(job().Labels.Add("x", 0, 0, 10, 5));
        }
        paginate();
        // "b" alone still gives one empty page; in "lbbl" the second break adds nothing, and in
        // "bl" the leading break adds nothing either.
        EXPECT_EQ(objectsPerPage(), c.pages) << c.queue;
        // The job's page number after pagination equals the number of pages made.
        EXPECT_EQ(job().PageNumber(), int16_t(c.pages.size())) << c.queue;
    }
}

TEST_F(PaginationTest, FlowingBoxesNearThePageBottom)
{
    // `top` and `bottom` are relative to the flow, which flowTo(5) leaves at 275 mm; `page` and
    // the placed edges are where the label must end up.
    struct Case { float top, bottom; size_t page; float placedTop, placedBottom; };
    // Traced: 2..12 gives 277..287, past 280, so the label moves to TM and keeps its 10 mm; 8
    // starts at 283, 3 mm beyond, so it lands at TM + 3; 0..5 ends at exactly 280 and stays.
    const Case cases[] = {
        {2, 12, 2, TM, TM + 10},      // straddles the bottom: moves whole
        {8, 12, 2, TM + 3, TM + 7},   // wholly beyond: moves on by what lies beyond
        {0, 5, 1, 275, 280},          // ends on the bottom: still fits
        {12, 2, 2, TM + 10, TM},      // upside down: the lower value leads
        {12, 8, 2, TM + 7, TM + 3},
    };
    for (const Case& c : cases) {
        NewJob();
        setMargins(TM, BM);
        flowTo(5);
        ASSERT_TRUE(job().Labels.Add("x", 1, c.top, 9, c.bottom));
        paginate();
        // On page 1 the label follows the flow line (index 0), and on page 2 it is the first
        // object.
        const auto label = onPage<clsLumo_LabelAttributes>(c.page, c.page == 1 ? 1 : 0);
        ASSERT_TRUE(label) << c.top << " " << c.bottom;
        EXPECT_FLOAT_EQ(label->Top, c.placedTop) << c.top << " " << c.bottom;
        EXPECT_FLOAT_EQ(label->Bottom, c.placedBottom) << c.top << " " << c.bottom;
        // Horizontal edges only gain the left margin, wherever the label lands.
        EXPECT_FLOAT_EQ(label->Left, 1 + LM);
        EXPECT_FLOAT_EQ(label->Right, 9 + LM);
        // The flow continues from the lower edge of the placed label, whichever field holds it.
        EXPECT_FLOAT_EQ(job().FlowTop(), std::max(c.placedTop, c.placedBottom));
    }
}

TEST_F(PaginationTest, EveryBoxKindFlowsTheSameWay)
{
    // Flow at 275: the rectangle's top 8 is 283, 3 mm beyond the bottom, so it goes to page 2 at
    // TM + 3..TM + 7, and the flow is then 27.
    flowTo(5);
    ASSERT_TRUE(job().Rectangles.Add(0, 8, 5, 12));
    // From 27, a 280 - 20 - 12 = 248 mm line brings the flow back to 275 on page 2.
    flowTo(5 + 7); // the flow goes on from TM + 7 on the new page
    // 277..287 straddles the bottom, so this label starts page 3 at TM..TM + 10.
    ASSERT_TRUE(job().LabelsEx.Add("r", 0, 2, 5, 12));
    // Its ends 12 and 8 are measured from the new flow TM + 10, giving TM + 22 and TM + 18; the
    // line fits, so it stays on page 3.
    ASSERT_TRUE(job().Lines.Add(0, 12, 5, 8));
    paginate();
    ASSERT_EQ(job().PageNumber(), 3);
    const auto box = onPage<clsLumo_RectangleAttributes>(2, 0);
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->Top, TM + 3);
    const auto rotated = onPage<clsLumo_LabelExAttributes>(3, 0);
    ASSERT_TRUE(rotated);
    EXPECT_FLOAT_EQ(rotated->Top, TM);
    EXPECT_FLOAT_EQ(rotated->Bottom, TM + 10);
    const auto line = onPage<clsLumo_LineAttributes>(3, 1);
    ASSERT_TRUE(line);
    EXPECT_FLOAT_EQ(line->Y1, TM + 10 + 12);
    EXPECT_FLOAT_EQ(line->Y2, TM + 10 + 8);
}

TEST_F(PaginationTest, AnObjectTallerThanThePageLeavesItsFirstPageEmpty)
{
    // 400 mm is more than the 260 mm usable height, so no page can hold it.
    ASSERT_TRUE(job().Rectangles.Add(0, 0, 50, 400));
    paginate();
    // The first page is left empty and the object is placed on the second at the top margin,
    // running past the page bottom.
    EXPECT_EQ(objectsPerPage(), (std::vector<size_t>{0, 1}));
    const auto box = onPage<clsLumo_RectangleAttributes>(2, 0);
    EXPECT_FLOAT_EQ(box->Top, TM);
    EXPECT_FLOAT_EQ(box->Bottom, TM + 400);
}

TEST_F(PaginationTest, AbsoluteObjectsMoveTheFlowToTheirLowerEdgeEvenUpwards)
{
    // The flow is at TM + 50 after the first label; the absolute one is placed from the top
    // margin, not from the flow.
    ASSERT_TRUE(job().Labels.Add("flow", 0, 0, 10, 50));
    ASSERT_TRUE(job().Labels.Add("absolute", 0, 5, 10, 10, true));
    ASSERT_TRUE(job().Labels.Add("next", 0, 0, 10, 5));
    paginate();
    const auto absolute = onPage<clsLumo_LabelAttributes>(1, 1);
    EXPECT_FLOAT_EQ(absolute->Top, TM + 5);
    EXPECT_FLOAT_EQ(absolute->Bottom, TM + 10);
    const auto next = onPage<clsLumo_LabelAttributes>(1, 2);
    // The next flowing label starts at the absolute label's lower edge, TM + 10, though that lies
    // above where the flow was.
    EXPECT_FLOAT_EQ(next->Top, TM + 10);
    EXPECT_FLOAT_EQ(next->Bottom, TM + 15);
}

TEST_F(PaginationTest, CopiesCarryDevicePixelsAndTheWordBreakFlag)
{
    // At 600 dpi a millimetre is 600 / 25.4 ≈ 23.62 px and a point 600 / 72 ≈ 8.33 px.
    job().SetDeviceMetrics(600, 600);
    auto line = job().Lines.Add(0, 0, 10, 0).value();
    // Line sizes are in tenths of a millimetre: 5 is 0.5 mm.
    line->Size = 5;
    auto label = job().Labels.Add("l", 0, 0, 10, 5).value();
    label->BorderWidth = 1;
    label->WordWrap = true;
    label->Align = 1;
    label->Tag = "client's";
    auto rotated = job().LabelsEx.Add("r", 0, 0, 10, 5).value();
    // In points: 3 × 600 / 72 = 25 px in the copy.
    rotated->CharWidth = 3;
    rotated->Align = 16 + 2; // the flag is a bit, not added twice
    rotated->WordWrap = true;
    auto box = job().Rectangles.Add(0, 0, 5, 5).value();
    box->BorderWidth = 0;
    paginate();

    // 0.5 mm × 23.62 ≈ 11.81 px, rounded up to 12.
    EXPECT_EQ(onPage<clsLumo_LineAttributes>(1, 0)->Size, 12); // ceiling of 11.8
    const auto labelCopy = onPage<clsLumo_LabelAttributes>(1, 1);
    // 0.1 mm × 23.62 ≈ 2.36 px, rounded up to 3.
    EXPECT_EQ(labelCopy->BorderWidth, 3);
    // WordWrap becomes the 16 bit in Align (1 + 16 = 17) and is cleared in the copy; the copy's
    // Tag is emptied.
    EXPECT_EQ(labelCopy->Align, 17);
    EXPECT_FALSE(labelCopy->WordWrap);
    EXPECT_EQ(labelCopy->Tag, "");
    EXPECT_FLOAT_EQ(labelCopy->FontSize, 8.25f); // points stay points
    const auto rotatedCopy = onPage<clsLumo_LabelExAttributes>(1, 2);
    // The default 8.25 pt × 600 / 72 = 68.75 px, kept fractional.
    EXPECT_FLOAT_EQ(rotatedCopy->CharHeight, 68.75f); // not rounded
    EXPECT_FLOAT_EQ(rotatedCopy->CharWidth, 25.0f);
    // Align already has the 16 bit and WordWrap is set, so it stays 18 rather than 34.
    EXPECT_EQ(rotatedCopy->Align, 18);
    // A zero border stays zero after rounding up.
    EXPECT_EQ(onPage<clsLumo_RectangleAttributes>(1, 3)->BorderWidth, 0);

    // The client's records keep their own units.
    EXPECT_EQ(line->Size, 5);
    // Only the copies on the pages are converted; the records the client holds are not.
    EXPECT_FLOAT_EQ(rotated->CharHeight, 8.25f);
    EXPECT_FLOAT_EQ(label->Left, 0.0f);

    // Paginated again for another device, the copies follow it.
    job().SetDeviceMetrics(96, 96);
    paginate();
    // At 96 dpi: 0.5 mm × 96 / 25.4 ≈ 1.89 px, rounded up to 2.
    EXPECT_EQ(onPage<clsLumo_LineAttributes>(1, 0)->Size, 2);
}

// Pagination reads each record's fields when it runs, so changes made through the pointer Add
// returned are placed.
TEST_F(PaginationTest, AFieldSetAfterAddIsPaginated)
{
    auto label = job().Labels.Add("x", 0, 0, 10, 5).value();
    label->FontName = "Times New Roman";
    label->Top = 30;
    label->Bottom = 40;
    paginate();
    const auto copy = onPage<clsLumo_LabelAttributes>(1, 0);
    EXPECT_EQ(copy->FontName, "Times New Roman");
    // Top 30 is measured from the flow, which is still at the top margin.
    EXPECT_FLOAT_EQ(copy->Top, TM + 30);
}

TEST_F(PaginationTest, PicturesTakeTheirHeightFromThePictureWhenMissing)
{
    // No width or height given, so its height comes from the picture: 2500 HIMETRIC is 25 mm.
    auto natural = job().Images.Add(picture(5000, 2500), 3, 1).value();
    ASSERT_TRUE(job().Images.Add(picture(5000, 2500), 0, 0, 10.0f, 4.0f));
    paginate();
    const auto first = onPage<clsLumo_ImageAttributes>(1, 0);
    // The copy keeps width and height missing and shares the client's Image.
    EXPECT_TRUE(first->Height.IsMissing());
    EXPECT_TRUE(first->Width.IsMissing());
    EXPECT_EQ(first->Image, natural->Image);
    EXPECT_FLOAT_EQ(first->Left, 3 + LM);
    EXPECT_FLOAT_EQ(first->Top, TM + 1);
    const auto second = onPage<clsLumo_ImageAttributes>(1, 1);
    // The first image ends at 1 + 25 = 26 below the top margin, so the second, at top 0, starts at
    // TM + 26 and ends at TM + 30.
    EXPECT_FLOAT_EQ(second->Top, TM + 26);
    EXPECT_EQ(second->Height.Value(), 4.0f);
    EXPECT_FLOAT_EQ(job().FlowTop(), TM + 30);
}

TEST_F(PaginationTest, PicturesNearThePageBottom)
{
    // `top` is from the flow, which flowTo(5) leaves at 275; `height` is given, so the picture's
    // size is not used.
    struct Case { float top, height; size_t page; float placedTop; };
    // Traced: 277 + 3 = 280 fits; 277 + 4 = 281 goes to the top of the next page with no offset;
    // top 8 is 283, 3 mm beyond, so TM + 3.
    const Case cases[] = {
        {2, 3, 1, 277},     // ends on the bottom
        {2, 4, 2, TM},      // would reach below: top of the next page
        {8, 2, 2, TM + 3},  // starts beyond: moves on by that much
    };
    for (const Case& c : cases) {
        NewJob();
        setMargins(TM, BM);
        flowTo(5);
        ASSERT_TRUE(job().Images.Add(picture(100, 100), 0, c.top, std::nullopt, c.height));
        paginate();
        const auto image = onPage<clsLumo_ImageAttributes>(c.page, c.page == 1 ? 1 : 0);
        ASSERT_TRUE(image) << c.top << " " << c.height;
        EXPECT_FLOAT_EQ(image->Top, c.placedTop) << c.top << " " << c.height;
    }
}

TEST_F(PaginationTest, PointSetsMoveByTheirFirstPointOnly)
{
    // Dimension 1 is x and y, dimension 2 the points 0..3.
    PointArray points(1, 2, 0, 3); // column 0 is never a point
    // Point 0 is (-1, -1), point 1 (5, 2), point 2 (6, -20), point 3 (7, 40).
    const std::array<std::array<float, 2>, 4> xy{{{-1, -1}, {5, 2}, {6, -20}, {7, 40}}};
    for (int k = 0; k <= 3; ++k) {
        points.Set(1, k, xy[size_t(k)][0]);
        points.Set(2, k, xy[size_t(k)][1]);
    }
    flowTo(5);
    // 275 + 2 = 277 is above 280, so the whole set stays, though point 3 lands at 315. The flow
    // then goes to the first point, 277.
    ASSERT_TRUE(job().Points.Add(points)); // first y 2: fits, the others reach beyond
    points.Set(2, 1, 8.0f);
    // From 277 there are 3 mm left and the first point is at 285, 5 mm beyond, so it starts page 2
    // at TM + 5.
    ASSERT_TRUE(job().Points.Add(points)); // 3 mm left, first y 8: moves on by 5
    paginate();

    const auto fits = onPage<clsLumo_PointAttributes>(1, 1);
    ASSERT_TRUE(fits);
    const float flow = 275;
    // Every x gains the left margin and every y the flow, 275, by the same shift.
    EXPECT_FLOAT_EQ(*fits->PointArray.At(1, 1), 5 + LM);
    EXPECT_FLOAT_EQ(*fits->PointArray.At(2, 1), flow + 2);
    EXPECT_FLOAT_EQ(*fits->PointArray.At(2, 3), flow + 40);
    // Point 0 gets no shift and the copy keeps the lower bound 0 of the points dimension.
    EXPECT_FLOAT_EQ(*fits->PointArray.At(1, 0), -1); // column 0 left as it was
    EXPECT_EQ(fits->PointArray.LBound(2), 0);

    const auto moved = onPage<clsLumo_PointAttributes>(2, 0);
    ASSERT_TRUE(moved);
    EXPECT_FLOAT_EQ(*moved->PointArray.At(2, 1), TM + 5);
    // The second set shifts by TM + 5 - 8, so point 2's y of -20 becomes TM + 5 - 8 - 20.
    EXPECT_FLOAT_EQ(*moved->PointArray.At(2, 2), TM + 5 - 8 - 20);
    EXPECT_EQ(moved->Size, 3);
    // The flow follows the first point, not the lowest.
    EXPECT_FLOAT_EQ(job().FlowTop(), TM + 5);
}

TEST_F(PaginationTest, AbsolutePointSetsAreMeasuredFromTheTopMargin)
{
    PointArray points(1, 2, 1, 1);
    points.Set(1, 1, 100);
    points.Set(2, 1, 50);
    // Leaves the flow at TM + 100.
    ASSERT_TRUE(job().Labels.Add("flow", 0, 0, 5, 100));
    ASSERT_TRUE(job().Points.Add(points, true));
    paginate();
    const auto copy = onPage<clsLumo_PointAttributes>(1, 1);
    // Absolute y 50 is measured from the top margin, and the flow moves up to it.
    EXPECT_FLOAT_EQ(*copy->PointArray.At(2, 1), TM + 50);
    EXPECT_FLOAT_EQ(job().FlowTop(), TM + 50);
}

TEST_F(PaginationTest, ATableIsSplitIntoPartsWithItsTitleOnEachPage)
{
    printableHeight(187);
    // 187 - 40 - 40 leaves 107 mm: the 7 mm title plus 20 body rows of 5 mm fill it exactly.
    setMargins(40, 40); // usable height 107
    // 46 rows are the title and 45 body rows, dealt 20, 20 and 5 over three pages.
    auto table = job().Tables.Add(tableCells(2, 46)).value();
    table->TitleHeight = 7;
    table->BodyHeight = 5;
    // 0.2 mm × 23.62 ≈ 4.72 px, rounded up to 5 in each part.
    table->BorderWidth = 2;
    (void)table->Columns.Add(20, 1, 0);
    (void)table->Columns.Add(30, 1, 2);
    (void)table->Columns.Add(99, 5, 5);
    paginate();

    ASSERT_EQ(objectsPerPage(), (std::vector<size_t>{1, 1, 1}));
    const int expectedRows[] = {20, 20, 5};
    int firstBodyRow = 2;
    for (size_t page = 1; page <= 3; ++page) {
        const auto part = onPage<clsLumo_TableAttributes>(page, 0);
        ASSERT_TRUE(part);
        const int rows = expectedRows[page - 1];
        // Each part holds its body rows plus the repeated title row.
        EXPECT_EQ(part->TextArray.UBound(2), rows + 1) << page;
        EXPECT_EQ(part->TextArray.UBound(1), 3) << page;
        EXPECT_EQ(*part->TextArray.At(1, 1), "1.1") << page;
        EXPECT_EQ(*part->TextArray.At(3, 1), "3.1") << page;
        // Body rows keep their order across parts: page 2 starts at source row 22 and page 3 at
        // row 42.
        EXPECT_EQ(*part->TextArray.At(2, 2), "2." + std::to_string(firstBodyRow)) << page;
        EXPECT_EQ(*part->TextArray.At(3, rows + 1), "3." + std::to_string(firstBodyRow + rows - 1)) << page;
        // Each part starts at the top margin, 40, since each page holds nothing else.
        EXPECT_FLOAT_EQ(part->Top, 40) << page;
        EXPECT_FLOAT_EQ(part->Left, LM);
        EXPECT_EQ(part->BorderWidth, 5);
        ASSERT_EQ(part->Columns.Count(), 3);
        EXPECT_EQ(part->Columns.Item(2).value()->ColumnWidth, 30);
        EXPECT_EQ(part->Columns.Item(2).value()->BodyAlign, 2);
        const auto closing = part->Columns.Item(3).value();
        // The last Columns entry comes through with width and both alignments summing to 0,
        // whatever the client gave it (99, 5, 5).
        EXPECT_EQ(closing->ColumnWidth + float(closing->TitleAlign + closing->BodyAlign), 0);
        firstBodyRow += rows;
    }
    // The last part is 7 + 5 × 5 = 32 mm tall.
    EXPECT_FLOAT_EQ(job().FlowTop(), 40 + 32);
    EXPECT_EQ(table->TextArray.UBound(2), 46); // the client's table stays whole
}

TEST_F(PaginationTest, RowsAreDealtToBlocksOnTheLastPage)
{
    // Room for 50 rows a block: the rest fits on the page.
    struct Case { int bodyRows; int rowsPerBlock; int blocks; };
    const Case cases[] = {
        {7, 4, 2},
        {3, 2, 2},
        {1, 1, 1},
        {30, 15, 2},
    };
    // Each case is a table of `bodyRows` body rows set in two side-by-side blocks on one page.
    for (const Case& c : cases) {
        NewJob();
        setMargins(TM, BM);
        auto table = job().Tables.Add(tableCells(1, c.bodyRows + 1)).value();
        table->BodyHeight = 5;
        table->TotalColumns = 2;
        (void)table->Columns.Add(10);
        (void)table->Columns.Add();
        paginate();
        const auto part = onPage<clsLumo_TableAttributes>(1, 0);
        ASSERT_TRUE(part) << c.bodyRows;
        // Rows are shared out evenly, rounding up: 7 rows give 4 and 3, and 3 rows give 2 and 1.
        // With one row only one block is used, and the copy's TotalColumns says how many blocks
        // hold rows.
        EXPECT_EQ(part->TotalColumns, c.blocks) << c.bodyRows;
        // The copy still holds every row in one part; only TotalColumns changes.
        EXPECT_EQ(part->TextArray.UBound(2), c.bodyRows + 1) << c.bodyRows;
        // The flow ends below the taller block: TM + 4 × 5 + 7 for 7 rows.
        EXPECT_FLOAT_EQ(job().FlowTop(), TM + float(c.rowsPerBlock) * 5 + 7) << c.bodyRows;
    }
}

TEST_F(PaginationTest, TablesWithoutTitleAndWithOnlyATitle)
{
    // Placed 3 mm below the flow.
    auto single = job().Tables.Add(tableCells(1, 1), 0, 3).value();
    // Its single row is then a body row, not a title.
    single->FirstRowIsTitle = false;
    (void)single->Columns.Add(10);
    (void)single->Columns.Add();
    // Its one row is a title with no body rows under it.
    auto titleOnly = job().Tables.Add(tableCells(1, 1), 0, 3).value();
    (void)titleOnly->Columns.Add(10);
    (void)titleOnly->Columns.Add();
    paginate();

    // The title-only table adds no object to the page.
    ASSERT_EQ(objectsPerPage(), (std::vector<size_t>{1}));
    const auto part = onPage<clsLumo_TableAttributes>(1, 0);
    EXPECT_FALSE(part->FirstRowIsTitle);
    EXPECT_EQ(part->TextArray.UBound(2), 1);
    EXPECT_EQ(*part->TextArray.At(1, 1), "1.1");
    EXPECT_FLOAT_EQ(part->Top, TM + 3);
    EXPECT_FLOAT_EQ(job().FlowTop(), TM + 3 + 5.5f); // the title-only table left it there
}

TEST_F(PaginationTest, ATitleTallerThanThePageStillPlacesOneRowPerPage)
{
    auto table = job().Tables.Add(tableCells(1, 4)).value();
    // 500 mm is more than any page can hold.
    table->TitleHeight = 500;
    (void)table->Columns.Add(10);
    (void)table->Columns.Add();
    paginate();
    // The first page stays empty and each body row then takes a page of its own, with the title:
    // three body rows, three parts.
    EXPECT_EQ(objectsPerPage(), (std::vector<size_t>{0, 1, 1, 1}));
}

TEST_F(PaginationTest, AnEmptyQueueIsErrorEighteenAndLeavesThePages)
{
    ASSERT_TRUE(job().Labels.Add("x"));
    paginate();
    ASSERT_EQ(JobPages().size(), 1u);
    // A copy of the entry to compare with once the failed run is over.
    const PageObject before = JobPages()[0][0];

    clsLumo_Print other; // a job with repeated objects only
    ASSERT_TRUE(other.Repeats.AddLabel("header"));
    // It fails because the job's queue is empty; repeated objects do not count.
    const Result<> result = other.Paginate();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(),
              (EngineError{18, "There is no job for print, before you must create a job."}));
    // The failed run leaves the current job's pages as they were.
    ASSERT_EQ(JobPages().size(), 1u);
    EXPECT_EQ(JobPages()[0][0], before);
}

TEST_F(PaginationTest, ALaterShorterRunDropsTheOldPages)
{
    std::vector<std::shared_ptr<clsLumo_LabelAttributes>> labels;
    // Three labels with a break between each pair: one label a page.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            ASSERT_TRUE(job().PageBreaks.Add());
        }
        labels.push_back(job().Labels.Add("x", 0, 0, 10, 5).value());
    }
    paginate();
    EXPECT_EQ(objectsPerPage(), (std::vector<size_t>{1, 1, 1}));
    // Above the top margin it leaves the page empty for the break after it.
    labels[1]->PositionIsAbsolute = true;
    labels[1]->Top = -10;
    labels[1]->Bottom = -5;
    paginate();
    // The run gives two pages, and no stale third page from the first run is kept.
    EXPECT_EQ(objectsPerPage(), (std::vector<size_t>{1, 2}));
}

TEST_F(PaginationTest, StatusShowsEachPageAndIsClosed)
{
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            ASSERT_TRUE(job().PageBreaks.Add());
        }
        ASSERT_TRUE(job().Labels.Add("x", 0, 0, 10, 5));
    }
    RecordingStatus status;
    paginate(); // the flag is off: nothing shown
    // View flag off: a status object given is not shown or updated.
    ASSERT_TRUE(job().Paginate(&status));
    EXPECT_TRUE(status.calls.empty());

    job().SetViewPaginateStatus(true);
    ASSERT_TRUE(job().Paginate(&status));
    // "Page: n" comes once per page, after "show" and before "close".
    EXPECT_EQ(status.calls, (std::vector<std::string>{"show", "Page: 1", "Page: 2", "Page: 3", "close"}));
    // With the flag on but no status object given, pagination still succeeds.
    ASSERT_TRUE(job().Paginate()); // the flag without a window
}

TEST_F(PaginationTest, ErrorsEndPaginationWithTheRecordNamedAndTheStatusClosed)
{
    const auto noPicture = [](clsLumo_Print& j) { (void)j.Images.Add(nullptr); };
    const auto emptyPicture = [](clsLumo_Print& j) {
        (void)j.Images.Add(std::make_shared<platform::emf::Picture>());
    };
    // Builds an adder that makes a table of columns 1..2 and rows 1..3 with two Columns entries,
    // then applies `change` to the record.
    const auto table = [](auto change) {
        return [change](clsLumo_Print& j) {
            auto t = j.Tables.Add(tableCells(1, 3)).value();
            (void)t->Columns.Add(10);
            (void)t->Columns.Add();
            change(*t);
        };
    };
    struct Case {
        const char* what;
        std::function<void(clsLumo_Print&)> add;
        EngineError error;
    };
    // Every error names the collection and the 1-based item, here item 1.
    const Case cases[] = {
        {"picture record without a picture", noPicture,
         {91, "Object variable not set: clsLumo_Images item 1 has no picture"}},
        {"empty picture", emptyPicture, {91, "Object variable not set: clsLumo_Images item 1 has no picture"}},
        {"BodyHeight 0", table([](clsLumo_TableAttributes& t) { t.BodyHeight = 0; }),
         {9, "Subscript out of range: clsLumo_Tables item 1 has a BodyHeight of 0 or less"}},
        {"BodyHeight -1", table([](clsLumo_TableAttributes& t) { t.BodyHeight = -1; }),
         {9, "Subscript out of range: clsLumo_Tables item 1 has a BodyHeight of 0 or less"}},
        {"TotalColumns 0", table([](clsLumo_TableAttributes& t) { t.TotalColumns = 0; }),
         {9, "Subscript out of range: clsLumo_Tables item 1 has TotalColumns below 1"}},
        {"no Columns", table([](clsLumo_TableAttributes& t) { t.Columns.Clear(); }),
         {9, "Subscript out of range: clsLumo_Tables item 1 has no Columns entry"}},
        {"no dimensions", table([](clsLumo_TableAttributes& t) { t.TextArray = TextArray(); }),
         {9, "Subscript out of range: clsLumo_Tables item 1 has a TextArray without dimensions"}},
        {"more Columns than cells", table([](clsLumo_TableAttributes& t) { (void)t.Columns.Add(); }),
         {9, "Subscript out of range: clsLumo_Tables item 1 has no TextArray element (3, 1)"}},
        {"point set without point 1", [](clsLumo_Print& j) { (void)j.Points.Add(PointArray(1, 2, 0, 0)); },
         {9, "Subscript out of range: clsLumo_Points item 1 has no point 1"}},
        {"point set with one row", [](clsLumo_Print& j) { (void)j.Points.Add(PointArray(1, 1, 1, 3)); },
         {9, "Subscript out of range: clsLumo_Points item 1 has no point 1"}},
        {"pen beyond 16 bits", [](clsLumo_Print& j) { j.Lines.Add().value()->Size = 30000; },
         {6, "Overflow"}},
    };
    for (const Case& c : cases) {
        NewJob();
        setMargins(TM, BM);
        // Placed before the bad record, so it shows what an error leaves behind.
        ASSERT_TRUE(job().Labels.Add("before", 0, 0, 10, 5));
        c.add(job());
        RecordingStatus status;
        job().SetViewPaginateStatus(true);
        const Result<> result = job().Paginate(&status);
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.error(), c.error) << c.what;
        // The status window is closed on errors too.
        EXPECT_EQ(status.calls.back(), "close") << c.what;
        EXPECT_EQ(objectsPerPage(), (std::vector<size_t>{1})) << c.what; // what was placed stays
    }
}

TEST_F(PaginationTest, APictureWithItsHeightGivenNeedsNoPictureHere)
{
    // Both sizes are given, so pagination has nothing to read from a picture and a null one is not
    // an error.
    ASSERT_TRUE(job().Images.Add(nullptr, 0, 0, 10.0f, 10.0f));
    paginate();
    EXPECT_EQ(onPage<clsLumo_ImageAttributes>(1, 0)->Image, nullptr);
}
