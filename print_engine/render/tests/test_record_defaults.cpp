// What a record added with nothing but its place draws: the engine's
// defaults as they reach the page (Arial 8.25 pt, black, no frame or fill for
// labels; a thin black outline for boxes and lines; a bold title row of
// 7 mm over body rows of 5.5 mm for tables).
#include "render_test_support.h"

#include <cmath>

using namespace print_engine;
using namespace render_test;

namespace {

// Output resolution of the test device; px() and kDefaultFontPixels both assume it.
constexpr int kDpi = 600;
int px(double mm) { return int(std::lround(mm * kDpi / 25.4)); }
// 8.25 pt at 600 dpi: 68.75 pixels.
constexpr int kDefaultFontPixels = 69;

// The text colour last set; a page that sets none keeps the device context's black.
uint32_t textColour(const Rendered& page)
{
    // The records come in page order, so back() is the colour in effect for the last text drawn.
    const auto colours = page.records(platform::emf::EMR_SETTEXTCOLOR);
    return colours.empty() ? 0u : platform::emf::Payload<platform::emf::ValueArg>(colours.back()->data).value;
}

// The colour of the first visible pen.
uint32_t penColour(const Rendered& page)
{
    // Walks every record in order and stops at the first pen creation, ordinary or extended, whose
    // style is not the null one.
    for (const EmfRecord& r : page.doc.records)
        if (r.type == platform::emf::EMR_CREATEPEN || r.type == platform::emf::EMR_EXTCREATEPEN) {
            const auto& pen = platform::emf::Payload<platform::emf::PenArg>(r.data);
            // The low four bits of a GDI pen style give its kind; 5 is the null pen, which draws
            // nothing and is skipped.
            if ((pen.style & 0xF) != 5)
                return pen.color;
        }
    // No visible pen was made, so the result cannot match a check for black (0).
    return 0xFFFFFFFFu;
}

class RecordDefaults : public RenderTest {
protected:
    // Runs the job's own pagination before rendering; EXPECT rather than ASSERT lets render()
    // still run, so the later checks can show what went wrong.
    Rendered paginated()
    {
        EXPECT_TRUE(job().Paginate());
        return render();
    }
};

} // namespace

TEST_F(RecordDefaults, ALabelIsArialOfEightPointTwoFiveInBlackWithoutFrameOrFill)
{
    // Only the place is given, (10, 10)-(80, 20) mm; every other property keeps the engine's
    // default.
    ASSERT_TRUE(job().Labels.Add("caption", 10, 10, 80, 20));
    const Rendered page = paginated();
    ASSERT_TRUE(page.result.ok());
    EXPECT_EQ(page.texts(), std::vector<std::u16string>{u"caption"});
    const auto text = page.records(platform::emf::EMR_EXTTEXTOUTW);
    ASSERT_EQ(text.size(), 1u);
    // The reference point sits on the label's left edge: px(10) = 236.
    EXPECT_EQ(platform::emf::Payload<platform::emf::TextArg>(text[0]->data).reference.x, px(10)) << "left aligned";
    const auto fonts = page.fonts();
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].faceName, u"Arial");
    // The sign of a LOGFONT height only chooses cell or character height, so only the magnitude is
    // compared.
    EXPECT_EQ(std::abs(fonts[0].height), kDefaultFontPixels);
    EXPECT_LT(fonts[0].weight, 700) << "not bold";
    EXPECT_EQ(fonts[0].italic, 0);
    EXPECT_EQ(textColour(page), 0u) << "black";
    EXPECT_TRUE(page.penWidths().empty()) << "no frame";
    // The two rectangles are the white margin strips; a framed or filled label would add a third.
    EXPECT_EQ(page.rectangles().size(), 2u) << "no box of its own: only the two margin strips";
}

TEST_F(RecordDefaults, ARotatedLabelIsUnturnedArialOfEightPointTwoFiveWithoutFrame)
{
    // LabelsEx records get the same default face and size when given nothing but their place.
    ASSERT_TRUE(job().LabelsEx.Add("rotated", 10, 10, 80, 20));
    const Rendered page = paginated();
    ASSERT_TRUE(page.result.ok());
    const auto fonts = page.fonts();
    ASSERT_FALSE(fonts.empty());
    // The label's font is read as the last one created.
    const platform::emf::LogFontW& font = fonts.back();
    EXPECT_EQ(font.faceName, u"Arial");
    // Compared with its sign: this font carries a positive height of 69.
    EXPECT_EQ(font.height, kDefaultFontPixels);
    EXPECT_EQ(font.width, 0) << "the face's own width";
    // An escapement of 0 is an unturned baseline.
    EXPECT_EQ(font.escapement, 0);
    EXPECT_EQ(font.weight, 0) << "the face's own weight";
    EXPECT_TRUE(page.penWidths().empty()) << "no frame";
    EXPECT_EQ(page.rectangles().size(), 2u) << "no box of its own";
}

// Width 1 is a tenth of a millimetre: 3 pixels at 600 dpi.
TEST_F(RecordDefaults, ABoxALineAndPointsAreThinAndBlack)
{
    ASSERT_TRUE(job().Rectangles.Add(10, 10, 60, 60));
    const Rendered box = paginated();
    ASSERT_TRUE(box.result.ok());
    // One pen of 3 px, the box's outline.
    EXPECT_EQ(box.penWidths(), std::vector<int>{3});
    EXPECT_EQ(penColour(box), 0u);
    // Three rectangles: the box, then the two margin strips.
    ASSERT_EQ(box.rectangles().size(), 3u);
    // Rasterised at 150 dpi; (35, 35) mm is the centre of the (10, 10)-(60, 60) box, which stays
    // white when it is not filled.
    const QImage boxImage = image(box, 150);
    EXPECT_EQ(at(boxImage, 150, 35, 35), 0xFFFFFFu) << "not filled";

    // A new 600 dpi device before the line, so penWidths sees only the line's pen and not the
    // box's.
    useDevice(kDpi);
    ASSERT_TRUE(job().Lines.Add(10, 10, 60, 10));
    const Rendered line = paginated();
    ASSERT_TRUE(line.result.ok());
    EXPECT_EQ(line.penWidths(), std::vector<int>{3});
    EXPECT_EQ(penColour(line), 0u);

    useDevice(kDpi);
    // Bounds (1..2, 1..2): row 1 holds x and row 2 holds y, one column per point, giving (10, 20)
    // and (20, 20) mm.
    PointArray two(1, 2, 1, 2);
    for (int32_t k = 1; k <= 2; ++k) {
        two.Set(1, k, 10.0f * float(k));
        two.Set(2, k, 20);
    }
    const auto set = job().Points.Add(two);
    ASSERT_TRUE(set);
    // The point set goes straight onto a one-page list instead of through pagination, and render()
    // draws that page.
    setPages({{*set}});
    const Rendered points = render();
    ASSERT_TRUE(points.result.ok());
    const auto dots = points.records(platform::emf::EMR_SETPIXELV);
    // With the default size each point is one SetPixelV; wide points would be ellipses instead.
    ASSERT_EQ(dots.size(), 2u) << "single pixels, not round dots";
    EXPECT_EQ(platform::emf::Payload<platform::emf::PixelArg>(dots[0]->data).color, 0u);
}

TEST_F(RecordDefaults, ATableHasABoldTitleRowOfSevenMillimetresOverBodyRowsOfFiveAndAHalf)
{
    // Bounds 1..2 by 1..3: two columns of three rows, and only the first column gets text.
    TextArray cells(1, 2, 1, 3);
    for (int32_t r = 1; r <= 3; ++r)
        cells.Set(1, r, "row " + std::to_string(r));
    auto table = job().Tables.Add(cells, 10, 20);
    ASSERT_TRUE(table);
    // A 40 mm column, then a zero-width one.
    ASSERT_TRUE((*table)->Columns.Add(40, 0, 0));
    ASSERT_TRUE((*table)->Columns.Add(0, 0, 0));
    const Rendered page = paginated();
    ASSERT_TRUE(page.result.ok()) << page.result.error().Description;
    // Row 1 is the title by default, so its text comes first.
    ASSERT_EQ(page.texts(), (std::vector<std::u16string>{u"row 1", u"row 2", u"row 3"}));
    EXPECT_TRUE(page.penWidths().empty()) << "no border";

    const auto fonts = page.fonts();
    ASSERT_GE(fonts.size(), 2u);
    // The title's font is created before the body's, so front() and back() tell them apart.
    EXPECT_EQ(fonts.front().weight, 700) << "the title row is bold";
    EXPECT_LT(fonts.back().weight, 700) << "the body is not";
    for (const platform::emf::LogFontW& font : fonts) {
        EXPECT_EQ(font.faceName, u"Arial");
        EXPECT_EQ(std::abs(font.height), kDefaultFontPixels);
    }
    std::vector<int> tops;
    for (const EmfRecord* r : page.records(platform::emf::EMR_EXTTEXTOUTW))
        tops.push_back(platform::emf::Payload<platform::emf::TextArg>(r->data).reference.y);
    ASSERT_EQ(tops.size(), 3u);
    // Row tops step by the title height, 7 mm = 165 px, then by the body height, 5.5 mm = 130 px;
    // the tolerance of 1 allows for each top being rounded on its own.
    EXPECT_NEAR(tops[1] - tops[0], px(7), 1);
    EXPECT_NEAR(tops[2] - tops[1], px(5.5), 1);
}
