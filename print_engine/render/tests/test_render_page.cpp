// The page frame: margin strips, the two coordinate systems, pen units and
// the errors that end a page.
#include "render_test_support.h"

#include "print_engine/record_factory.h"

using namespace print_engine;
using namespace render_test;
using platform::emf::RectL;

namespace {

// Builds a page-level line with newLine and sets its width and colour; a page line's Size is in
// device pixels scaled by zoom.
std::shared_ptr<clsLumo_LineAttributes> pageLine(float x1, float y1, float x2, float y2, int16_t size,
                                                 int32_t color = 0)
{
    auto line = newLine(x1, y1, x2, y2);
    line->Size = size;
    line->Color = color;
    return line;
}

class RenderPageTest : public RenderTest {
protected:
    // Margins are in millimetres, and the top one defaults to 0; any setter that fails stops the
    // test.
    void margins(float left, float right, float top = 0)
    {
        ASSERT_TRUE(job().SetLeftMargin(left));
        ASSERT_TRUE(job().SetRightMargin(right));
        ASSERT_TRUE(job().SetTopMargin(top));
    }
};

} // namespace

TEST_F(RenderPageTest, AnEmptyPageGetsOnlyTheTwoWhiteStrips)
{
    margins(10, 15);
    // One page with no records at all.
    setPages({{}});
    // Printing (zoom 1, no offsets) at 600 dpi: (-1, -1)-(10, 297) and
    // (PW - 15, -1)-(PW, 297) mm, both corners inside, no pen.
    const Rendered printed = render();
    ASSERT_TRUE(printed.result.ok()) << printed.result.error().Description;
    ASSERT_EQ(printed.rectangles().size(), 2u);
    // -24 px is -1 mm (-23.6 rounded), 236 px is 10 mm and 7016 px is 297 mm.
    EXPECT_TRUE(sameRect(printed.rectangles()[0], RectL{-24, -24, 236 + 2, 7016 + 2}));
    // The sheet is 4961 px wide: 210.016 mm of printable width.
    EXPECT_TRUE(sameRect(printed.rectangles()[1], RectL{4607, -24, 4961 + 2, 7016 + 2}));
    EXPECT_TRUE(printed.penWidths().empty());
    EXPECT_TRUE(printed.texts().empty());
    // One white brush for each strip.
    const auto brushes = printed.records(platform::emf::EMR_CREATEBRUSHINDIRECT);
    ASSERT_EQ(brushes.size(), 2u);
    for (const EmfRecord* brush : brushes)
        EXPECT_EQ(platform::emf::Payload<platform::emf::BrushArg>(brush->data).color, 0xFFFFFFu);
    // None of the other drawing record kinds appear on an empty page.
    for (uint32_t drawing : {platform::emf::EMR_LINETO, platform::emf::EMR_ELLIPSE, platform::emf::EMR_SETPIXELV,
                             platform::emf::EMR_STRETCHDIBITS})
        EXPECT_TRUE(printed.records(drawing).empty()) << drawing;

    // The preview at half size with offsets 5 and 3: the strips end at the
    // bottom of the printable area and the right one at the paper's edge.
    const Rendered preview = render(1, 0.5f, 5, 3);
    ASSERT_EQ(preview.rectangles().size(), 2u);
    // left: to 10 × 0.5 + 2.5 = 7.5 mm; bottom 1.5 + 148.5 = 150 mm
    EXPECT_TRUE(sameRect(preview.rectangles()[0], RectL{-24, -24, 177 + 2, 3543 + 2}));
    // right: from 2.5 + 105 - 7.5 = 100 mm to 5 + 105 = 110 mm
    EXPECT_TRUE(sameRect(preview.rectangles()[1], RectL{2362, -24, 2599 + 2, 3543 + 2}));
    // Every GDI object made while drawing has been deleted by the end.
    EXPECT_EQ(preview.liveObjectsAtEnd, 0u);
}

TEST_F(RenderPageTest, RepeatedObjectsStandOnTheMarginLinePageObjectsOnThePrintableArea)
{
    margins(20, 20, 30);
    // A repeated object's x is measured from the left margin line, while a page line's x stays on
    // the printable area.
    ASSERT_TRUE(job().Repeats.AddLine(0, 60, 40, 60, 10, 0x0000FF));
    ASSERT_TRUE(job().Repeats.AddLabel("HEADER", 0, 5, 100, 25, false, 0, 0, "Arial", 36));
    setPages({{pageLine(0, 100, 100, 100, 24, 0xFF0000)}});
    const Rendered page = render();
    ASSERT_TRUE(page.result.ok());

    // The repeated line starts on the left margin line (20 mm = 472 px).
    const auto moves = page.records(platform::emf::EMR_MOVETOEX);
    // One move for each line: the repeated one first, then the page line.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(platform::emf::Payload<platform::emf::PointArg>(moves[0]->data).pt.x, 472);
    EXPECT_EQ(platform::emf::Payload<platform::emf::PointArg>(moves[1]->data).pt.x, 0);

    // At 100 dpi a millimetre is about 3.94 px; at() takes positions in millimetres.
    const double dpi = 100;
    const QImage img = image(page, dpi);
    // Record colours are COLORREF values (0x00BBGGRR) and image pixels read back as RGB, so
    // 0x0000FF given to the repeated line shows as 0xFF0000.
    EXPECT_EQ(at(img, dpi, 21, 60), 0xFF0000u) << "repeated line (blue) right of the margin line";
    EXPECT_EQ(at(img, dpi, 19, 60), 0xFFFFFFu) << "nothing of it left of that line";
    // The left strip is drawn after the page content and covers whatever lies inside the 20 mm
    // margin.
    EXPECT_EQ(at(img, dpi, 10, 100), 0xFFFFFFu) << "the page line under the left strip";
    EXPECT_EQ(at(img, dpi, 50, 100), 0x0000FFu) << "the page line between the margins";
    // The top margin is not masked: the header's ink at y 5..25 stays.
    int ink = 0;
    // Counts black pixels in the header's band from 21 to 60 mm across; more than 50 means its
    // text was drawn there.
    for (int y = int(5 * dpi / 25.4); y < int(25 * dpi / 25.4); ++y)
        for (int x = int(21 * dpi / 25.4); x < int(60 * dpi / 25.4); ++x)
            ink += (img.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(ink, 50);
}

TEST_F(RenderPageTest, PenWidthsFollowTheUnitsOfEachGroup)
{
    struct Case {
        const char* what;
        bool repeated;
        int16_t size;
        float zoom;
        int expected;
    };
    // Page pens are pixels scaled by zoom: 3 × 0.25 = 0.75 gives 1 and 3 × 1.5 = 4.5 gives 5. A
    // repeated Size is in tenths of a millimetre at device resolution: 0.5 mm gives 12 px and 0.1
    // mm gives 3.
    const Case cases[] = {
        {"page pen of 3 px at zoom 0.25", false, 3, 0.25f, 1},
        {"page pen of 3 px at zoom 1.5", false, 3, 1.5f, 5},
        {"repeated Size 5 at 600 dpi", true, 5, 1, 12},
        {"repeated Size 1 at 600 dpi", true, 1, 1, 3},
    };
    for (const Case& c : cases) {
        // A new 600 dpi device for each case, so each render holds only that case's pen.
        useDevice(600);
        if (c.repeated) {
            ASSERT_TRUE(job().Repeats.AddLine(10, 10, 50, 10, c.size));
            // One empty page, on which the repeated line is drawn.
            setPages({{}});
        } else {
            setPages({{pageLine(10, 10, 50, 10, c.size)}});
        }
        const Rendered page = render(1, c.zoom);
        EXPECT_EQ(page.penWidths(), std::vector<int>{c.expected}) << c.what;
    }
}

TEST_F(RenderPageTest, APaginatedLineIsAsWideAsTheRepeatedOne)
{
    ASSERT_TRUE(job().Repeats.AddLine(10, 10, 50, 10, 5));
    // A paginated line's Size uses the same tenths of a millimetre as a repeated line's, so Size 5
    // gives 12 px for both.
    auto line = job().Lines.Add(10, 20, 50, 20);
    ASSERT_TRUE(line);
    (*line)->Size = 5;
    // Places the job's records on pages before the render.
    paginate();
    const Rendered page = render();
    EXPECT_EQ(page.penWidths(), (std::vector<int>{12, 12}));
}

TEST_F(RenderPageTest, AWidthOfZeroDrawsNoOutlineAndTheRestOfThePage)
{
    // A zero-width line and a box with no border sit before a 2 px line, to show that neither
    // stops the rest of the page from drawing.
    auto line = pageLine(10, 10, 50, 10, 0);
    auto box = std::make_shared<clsLumo_RectangleAttributes>();
    box->Left = 10;
    box->Top = 20;
    box->Right = 40;
    box->Bottom = 40;
    box->BorderWidth = 0;
    box->FillStyle = 0;
    box->FillColor = 0x00FF00;
    auto after = pageLine(10, 50, 50, 50, 2);
    setPages({{line, box, after}});
    const Rendered page = render();
    ASSERT_TRUE(page.result.ok());
    // Only the final 2 px line made a pen; neither zero width produced one.
    EXPECT_EQ(page.penWidths(), std::vector<int>{2}) << "only the line after them";
    const QImage img = image(page, 100);
    EXPECT_EQ(at(img, 100, 25, 30), 0x00FF00u) << "the box keeps its fill";
    EXPECT_EQ(at(img, 100, 30, 10), 0xFFFFFFu) << "the zero-width line left no trace";
}

TEST_F(RenderPageTest, ErrorsEndThePageAndReleaseWhatWasMade)
{
    ASSERT_TRUE(job().Repeats.AddLabel("on every page", 0, 0, 50, 10));
    setPages({{}, {}});
    // Page 3 of a two-page list is out of range.
    const Rendered outside = render(3);
    ASSERT_FALSE(outside.result.ok());
    EXPECT_EQ(outside.result.error().Number, ErrSubscriptOutOfRange);
    // Repeated objects are drawn before the page index is checked, so their text is already there.
    EXPECT_EQ(outside.texts(), std::vector<std::u16string>{u"on every page"}) << "repeats drawn before";
    EXPECT_TRUE(outside.rectangles().empty()) << "no strips after the error";
    // Right after the render at most the target's own font is still alive; none remains at the
    // end.
    EXPECT_LE(outside.liveObjectsAfterRender, 1u) << "at most the target's own font";
    EXPECT_EQ(outside.liveObjectsAtEnd, 0u);

    // With no job at all, the render fails as object not set.
    PrintJob.reset();
    const Rendered noJob = render(1);
    ASSERT_FALSE(noJob.result.ok());
    EXPECT_EQ(noJob.result.error().Number, ErrObjectNotSet);
}

TEST_F(RenderPageTest, AnUnknownFillStyleIsAnErrorOfTheTarget)
{
    auto box = std::make_shared<clsLumo_RectangleAttributes>();
    box->Right = 10;
    box->Bottom = 10;
    // Fill styles 2 to 7 map to hatches in the shape tests; 8 is refused as an invalid property
    // value.
    box->FillStyle = 8;
    setPages({{box}});
    const Rendered page = render();
    ASSERT_FALSE(page.result.ok());
    EXPECT_EQ(page.result.error().Number, ErrInvalidPropertyValue);
    // Objects are released even when the page fails.
    EXPECT_EQ(page.liveObjectsAtEnd, 0u);
}

TEST_F(RenderPageTest, RenderingTheSamePageTwiceGivesTheSameRecords)
{
    // "&[Page]" is a field in the label's text; rendering the page twice must not change the
    // records it gives.
    ASSERT_TRUE(job().Repeats.AddLabel("&[Page]", 0, 0, 50, 10));
    setPages({{pageLine(0, 10, 90, 10, 3)}});
    const Rendered first = render();
    const Rendered second = render();
    // Same record count and the same type at each index; payloads are not compared.
    ASSERT_EQ(first.doc.records.size(), second.doc.records.size());
    for (size_t i = 0; i < first.doc.records.size(); ++i)
        EXPECT_EQ(first.doc.records[i].type, second.doc.records[i].type) << i;
}
