// Tables: column groups, the rows dealt out to them, grid lines, cell boxes
// from the row formats, text flags and the shapes that end a page.
#include "render_test_support.h"

#include <array>
#include <functional>

using namespace print_engine;
using namespace render_test;
using platform::emf::PointL;

namespace {

// Cells "column.row"; the row-format column empty.
std::shared_ptr<clsLumo_TableAttributes> table(int32_t rows, bool title, int16_t groups,
                                               std::vector<float> widths = {20, 30})
{
    // TextArray columns 1..n hold cells "c.r" and column n + 1 is the row-format column; Columns
    // gets the given widths plus a zero-width last entry matching it. The table sits at left 10,
    // top 20 mm, with 5 mm between groups and 3 px borders.
    auto t = std::make_shared<clsLumo_TableAttributes>();
    const int n = int(widths.size());
    t->TextArray = TextArray(1, n + 1, 1, rows);
    for (int c = 1; c <= n; ++c)
        for (int32_t r = 1; r <= rows; ++r)
            t->TextArray.Set(c, r, std::to_string(c) + "." + std::to_string(r));
    for (float w : widths)
        EXPECT_TRUE(t->Columns.Add(w, 0, 0));
    EXPECT_TRUE(t->Columns.Add(0, 0, 0));
    t->FirstRowIsTitle = title;
    t->TotalColumns = groups;
    t->ColumnSpacing = 5;
    t->Left = 10;
    t->Top = 20;
    t->BorderWidth = 3;
    return t;
}

struct Segment {
    PointL from, to;
};

// Pairs each LineTo with the point of the latest MoveTo, giving the drawn segments in order.
std::vector<Segment> segments(const Rendered& page)
{
    std::vector<Segment> found;
    PointL at;
    for (const EmfRecord& r : page.doc.records) {
        if (r.type == platform::emf::EMR_MOVETOEX)
            at = platform::emf::Payload<platform::emf::PointArg>(r.data).pt;
        if (r.type == platform::emf::EMR_LINETO)
            found.push_back({at, platform::emf::Payload<platform::emf::PointArg>(r.data).pt});
    }
    return found;
}

// Vertical segments as (x, top, bottom), in drawing order.
std::vector<std::array<int, 3>> verticals(const Rendered& page)
{
    // A segment counts as vertical when both ends share the same x.
    std::vector<std::array<int, 3>> found;
    for (const Segment& s : segments(page))
        if (s.from.x == s.to.x)
            found.push_back({s.from.x, s.from.y, s.to.y});
    return found;
}

// Rounds to nearest: px(10) = 236, px(20) = 472.
int px(double mm) { return int(std::nearbyint(mm * 600 / 25.4)); }

} // namespace

TEST_F(RenderTest, BodyRowsAreDealtOutToTheColumnGroups)
{
    // 8 rows with a title leave 7 body rows; with three groups each takes 3 rows until they run
    // out, giving 3, 3 and 1.
    setPages({{table(8, true, 3)}}); // a title and 7 body rows
    const Rendered page = render();
    ASSERT_TRUE(page.result.ok()) << page.result.error().Description;
    const std::vector<std::u16string> texts = page.texts();
    const std::vector<std::u16string> expected = {
        u"1.1", u"2.1", u"1.1", u"2.1", u"1.1", u"2.1",                  // the title in every group
        u"1.2", u"1.3", u"1.4", u"2.2", u"2.3", u"2.4",                  // group 1: 3 rows
        u"1.5", u"1.6", u"1.7", u"2.5", u"2.6", u"2.7",                  // group 2: 3 rows
        u"1.8", u"2.8"};                                                  // group 3: 1 row
    // Each group draws its title, then its rows column by column, as the expected order shows.
    EXPECT_EQ(texts, expected);
    // Left, middle and right lines of each group from the table's top down
    // to its last row: groups at 10, 65 and 120 mm.
    const int y0 = px(20), full = px(20 + 7 + 3 * 5.5), one = px(20 + 7 + 5.5);
    // Each group has lines at its left edge, after its 20 mm first column and at its right edge,
    // e.g. 10, 30 and 60 mm.
    const std::vector<std::array<int, 3>> expectedLines = {
        {px(10), y0, full},  {px(30), y0, full},  {px(60), y0, full},
        {px(65), y0, full},  {px(85), y0, full},  {px(115), y0, full},
        {px(120), y0, one},  {px(140), y0, one},  {px(170), y0, one}};
    EXPECT_EQ(verticals(page), expectedLines);
    // One pen per segment, each 3 px wide.
    EXPECT_EQ(page.penWidths(), std::vector<int>(segments(page).size(), 3)) << "one pen per line, 3 px";
}

TEST_F(RenderTest, WithoutATitleTheFirstBodyRowStartsTheTable)
{
    // Three body rows in one group.
    setPages({{table(3, false, 1)}});
    const Rendered page = render();
    const std::vector<Segment> lines = segments(page);
    ASSERT_FALSE(lines.empty());
    // With no title, segment 0 is the first body row's top line at 20 mm.
    EXPECT_EQ(lines[0].from.y, px(20)) << "first row's top line is the table's top";
    EXPECT_EQ(verticals(page).front(), (std::array<int, 3>{px(10), px(20), px(20 + 3 * 5.5)}));
    // Two cell columns times three rows; the format column is not drawn as text.
    EXPECT_EQ(page.texts().size(), 6u);
}

TEST_F(RenderTest, ATitleOnlyCopyDrawsTheTitleAndItsTopLine)
{
    // Only a title row, copied into two groups, with no body rows.
    auto t = table(1, true, 2);
    // The title row's format gives each group's copy of the title a filled box.
    t->TextArray.Set(3, 1, "1,0,65535,255");
    setPages({{t}});
    const Rendered page = render();
    EXPECT_EQ(page.texts(), (std::vector<std::u16string>{u"1.1", u"2.1", u"1.1", u"2.1"}));
    // No body rows, so no vertical lines.
    EXPECT_TRUE(verticals(page).empty());
    EXPECT_EQ(segments(page).size(), 2u) << "one top line per group";
    EXPECT_EQ(page.rectangles().size(), 2u + 2u) << "a box per group, then the strips";
}

TEST_F(RenderTest, RowFormatsGiveCellsBackgroundBoxes)
{
    struct Case {
        const char* format;
        int boxes;
        int column; // of the first box
        uint32_t fill, outline;
    };
    // Each format is read from row 2, the first body row, whose top is 20 + 7 = 27 mm; each case
    // gives the expected box count, the first box's column, its fill and its outline.
    const Case cases[] = {
        {"1,0,65535,255", 1, 1, 0x00FFFF, 0x0000FF},    // solid yellow, red outline
        {"2,0,255,0", 0, 0, 0, 0},                        // position 0 reads 2
        {"0,0,0,0,2,0,255,0", 1, 2, 0x0000FF, 0},        // column 2 red, black outline
        {" &HFF , 0", 0, 0, 0, 0},                        // 255 is not column 1
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto t = table(2, true, 1);
        t->TextArray.Set(3, 2, c.format);
        setPages({{t}});
        const Rendered page = render();
        ASSERT_TRUE(page.result.ok()) << c.format;
        const auto rects = page.rectangles();
        // The cell boxes are drawn before the two margin strips.
        ASSERT_EQ(rects.size(), size_t(c.boxes) + 2) << c.format;
        if (c.boxes == 0)
            continue;
        // Column 1 starts at 10 mm and column 2 at 10 + 20 = 30 mm.
        EXPECT_EQ(rects[0].left, c.column == 1 ? px(10) : px(30)) << c.format;
        EXPECT_EQ(rects[0].top, px(27)) << c.format;
        const auto brushes = page.records(platform::emf::EMR_CREATEBRUSHINDIRECT);
        // The first brush is the fill of the cell box.
        EXPECT_EQ(platform::emf::Payload<platform::emf::BrushArg>(brushes[0]->data).color, c.fill) << c.format;
        const auto pens = page.records(platform::emf::EMR_CREATEPEN);
        bool outlined = false;
        // Any pen with the outline colour counts, wherever it falls in the order.
        for (const EmfRecord* pen : pens)
            outlined |= platform::emf::Payload<platform::emf::PenArg>(pen->data).color == c.outline;
        EXPECT_TRUE(outlined) << c.format;
    }
}

TEST_F(RenderTest, TitleFlagsGetTheWordBreak)
{
    auto t = table(2, true, 1, {20});
    // Column 1's title is centred and may wrap within a 20 mm title height.
    const auto column = *t->Columns.Item(1);
    column->TitleAlign = 1;
    t->TitleWordWrap = true;
    t->TextArray.Set(1, 1, "wide heading words");
    t->TitleHeight = 20;
    setPages({{t}});
    const Rendered page = render();
    const auto lines = page.records(platform::emf::EMR_EXTTEXTOUTW);
    // At least two lines of the broken title plus the body row's text.
    ASSERT_GE(lines.size(), 3u);
    // Broken into lines, each centred in the 20 mm column at 10 mm.
    const auto& first = platform::emf::Payload<platform::emf::TextArg>(lines[0]->data);
    const auto& second = platform::emf::Payload<platform::emf::TextArg>(lines[1]->data);
    EXPECT_NE(first.text, u"wide heading words");
    EXPECT_GT(first.reference.x, px(10));
    // Each line is centred on its own width, so lines of different lengths start at different x.
    EXPECT_NE(first.reference.x, second.reference.x);
}

TEST_F(RenderTest, TableBorderWidths)
{
    struct Case {
        int16_t border;
        float zoom;
        std::vector<int> pen; // width of the first visible pen; none when invisible
    };
    // Widths scale with zoom: 2 × 0.3 = 0.6 draws 1 px, 3 × 1.5 = 4.5 draws 5, and a width of 0
    // makes no visible pen.
    for (const Case& c : {Case{2, 0.3f, {1}}, Case{3, 1.5f, {5}}, Case{0, 1, {}}}) {
        auto t = table(2, true, 1);
        t->BorderWidth = c.border;
        // Row 2 gets a cell box in column 1.
        t->TextArray.Set(3, 2, "1,0,255,0");
        setPages({{t}});
        const Rendered page = render(1, c.zoom);
        std::vector<int> pens = page.penWidths();
        // Keeps only the first pen, or none if there is none.
        pens.resize(std::min<size_t>(pens.size(), 1));
        EXPECT_EQ(pens, c.pen) << c.border;
        EXPECT_EQ(page.rectangles().size(), 3u) << "the cell box is filled even without a pen";
    }
}

TEST_F(RenderTest, MalformedTablesEndThePageWithError9)
{
    struct Case {
        const char* what;
        std::function<void(clsLumo_TableAttributes&)> spoil;
    };
    // Each case spoils one part of an otherwise valid table, and each must end the page as
    // subscript out of range (error 9).
    const Case cases[] = {
        {"no column group", [](clsLumo_TableAttributes& t) { t.TotalColumns = 0; }},
        {"no drawn column",
         [](clsLumo_TableAttributes& t) {
             // After Clear the table has a single column, added with default arguments.
             t.Columns.Clear();
             (void)t.Columns.Add(20);
         }},
        {"cells narrower than the columns", [](clsLumo_TableAttributes& t) { t.TextArray = TextArray(1, 2, 1, 3); }},
        {"cells without dimensions", [](clsLumo_TableAttributes& t) { t.TextArray = TextArray(); }},
        {"a format naming its column without its values",
         [](clsLumo_TableAttributes& t) { t.TextArray.Set(3, 2, "0,0,0,0,2,0"); }},
    };
    for (const Case& c : cases) {
        auto t = table(3, true, 1);
        c.spoil(*t);
        setPages({{t}});
        const Rendered page = render();
        ASSERT_FALSE(page.result.ok()) << c.what;
        EXPECT_EQ(page.result.error().Number, ErrSubscriptOutOfRange) << c.what;
        // The same release rule as in the page tests: at most the target's font alive after the
        // render, none at the end.
        EXPECT_LE(page.liveObjectsAfterRender, 1u) << c.what;
        EXPECT_EQ(page.liveObjectsAtEnd, 0u) << c.what;
    }
}
