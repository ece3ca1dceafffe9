// Labels and rotated labels: page numbers in repeated captions, frames and
// fills, the text rectangle, rotated fonts and line breaking.
#include "render_test_support.h"

using namespace print_engine;
using namespace render_test;

namespace {

constexpr int32_t kNoPrefix = 0x800; // "&" is drawn as it stands

// Adds a way to reach the stored record of a repeated label and the position of its first text.
class LabelTest : public RenderTest {
protected:
    // The repeated object added last, to set fields Add does not take.
    template <class Record>
    std::shared_ptr<Record> lastRepeat()
    {
        // Repeats are counted from 1, so Item(Count()) is the one added last. A failed Item gives
        // nullptr; std::get throws if the item holds another record type.
        Result<RepeatedObject> item = job().Repeats.Item(job().Repeats.Count());
        return item ? std::get<std::shared_ptr<Record>>(*item) : nullptr;
    }
    // Reference point of the first text record, or (−1, −1) when the page has none, so a missing
    // text fails the comparison instead of indexing an empty list.
    platform::emf::PointL firstTextAt(const Rendered& page)
    {
        const auto texts = page.records(platform::emf::EMR_EXTTEXTOUTW);
        return texts.empty() ? platform::emf::PointL{-1, -1}
                             : platform::emf::Payload<platform::emf::TextArg>(texts[0]->data).reference;
    }
};

} // namespace

TEST_F(LabelTest, RepeatedCaptionsShowThePageNumber)
{
    struct Case {
        const char* caption;
        bool repeated;
        const char16_t* shown;
    };
    // Page 3 of three empty pages is rendered, so the number shown is 3. Only the exact token
    // &[Page] is replaced, each time it occurs; the lower-case &[page] and a caption on a page
    // object are drawn unchanged.
    const Case cases[] = {
        {"page  &[Page]", true, u"page  3"},
        {"- &[Page] -", true, u"- 3 -"},
        {"&[Page] of &[Page]", true, u"3 of 3"},
        {"&[page]", true, u"&[page]"},
        {"page &[Page]", false, u"page &[Page]"},
    };
    for (const Case& c : cases) {
        // A fresh job for each case, so repeated labels from earlier cases are gone.
        useDevice(600);
        if (c.repeated) {
            ASSERT_TRUE(job().Repeats.AddLabel(c.caption, 0, 0, 150, 10, false, kNoPrefix));
            setPages({{}, {}, {}});
        } else {
            // Built by hand and set straight onto page 3, without going through Add or pagination.
            auto label = std::make_shared<clsLumo_LabelAttributes>();
            label->Caption = c.caption;
            label->Right = 150;
            label->Bottom = 10;
            label->Align = kNoPrefix;
            setPages({{}, {}, {label}});
        }
        const Rendered page = render(3);
        ASSERT_TRUE(page.result.ok());
        EXPECT_EQ(page.texts(), std::vector<std::u16string>{c.shown}) << c.caption;
    }
}

TEST_F(LabelTest, FrameWidthAndFill)
{
    struct Case {
        const char* what;
        int dpi;
        int16_t borderWidth;
        std::vector<int> pens;
    };
    // The visible pen for BorderWidth 1 depends on the resolution: 3 px at 600 dpi and 1 px at 96
    // dpi. BorderWidth 0 creates no visible pen at all.
    const Case cases[] = {
        {"BorderWidth 1 at 600 dpi", 600, 1, {3}},
        {"BorderWidth 1 at 96 dpi", 96, 1, {1}},
        {"BorderWidth 0: no frame and no fill", 600, 0, {}},
    };
    for (const Case& c : cases) {
        useDevice(c.dpi);
        ASSERT_TRUE(job().Repeats.AddLabel("framed", 10, 10, 60, 30, false, 0, 0, "Arial", 10, false, false, false,
                                           false, c.borderWidth, 0, 0x0000FF, 0x00FF00, 0));
        setPages({{}});
        const Rendered page = render();
        EXPECT_EQ(page.penWidths(), c.pens) << c.what;
        // Without a frame only the two margin strips are boxes.
        EXPECT_EQ(page.rectangles().size(), c.pens.empty() ? 2u : 3u) << c.what;
        // Played back at 50 dpi. The point (30, 25) mm is inside the label, which is green only
        // when the frame and fill are drawn.
        const QImage img = image(page, 50);
        EXPECT_EQ(at(img, 50, 30, 25), c.pens.empty() ? 0xFFFFFFu : 0x00FF00u) << c.what;
    }
}

TEST_F(LabelTest, CellSpacingInsetsTheTextAtTheZoom)
{
    ASSERT_TRUE(job().Repeats.AddLabel("inset", 20, 10, 100, 40, false, 0, 0, "Arial", 10, false, false, false,
                                       false, 0, 2));
    setPages({{}});
    // Zoom 0.5: box from (10, 5) mm, inset 1 mm: (11, 6) mm = (259.8, 141.7) px.
    EXPECT_EQ(firstTextAt(render(1, 0.5f)).x, 260);
    // Each render writes a new page file, so this is a second, separate rendering of the same
    // page.
    EXPECT_EQ(firstTextAt(render(1, 0.5f)).y, 142);
}

TEST_F(LabelTest, RotatedLabelsGetTheirOwnFont)
{
    struct Case {
        int dpi;
        int32_t angle;
        int32_t cellHeight;
    };
    // The 8.25-point height becomes round(8.25 × dpi / 72): 68.75 rounds to 69 at 600 dpi, and 11
    // at 96 dpi. Angle 0 also gets a font of its own.
    for (const Case& c : {Case{600, 900, 69}, Case{96, 0, 11}, Case{600, -100, 69}}) {
        useDevice(c.dpi);
        ASSERT_TRUE(job().Repeats.AddLabelEx("turned", 10, 10, 80, 80, false, 0, 0x0000FF, c.angle, "Arial", 8, 0,
                                             700, true));
        // Replaces the size 8 given to AddLabelEx with 8.25 on the stored record.
        lastRepeat<clsLumo_LabelExAttributes>()->CharHeight = 8.25f;
        setPages({{}});
        const Rendered page = render();
        ASSERT_TRUE(page.result.ok());
        const auto fonts = page.fonts();
        // The label's font is taken to be the first one created with a positive height. Its weight
        // and italic flag come from the AddLabelEx arguments 700 and true.
        const auto rotated = std::find_if(fonts.begin(), fonts.end(),
                                          [](const platform::emf::LogFontW& f) { return f.height > 0; });
        ASSERT_NE(rotated, fonts.end());
        EXPECT_EQ(rotated->height, c.cellHeight);
        EXPECT_EQ(rotated->width, 0);
        EXPECT_EQ(rotated->escapement, c.angle);
        EXPECT_EQ(rotated->weight, 700);
        EXPECT_EQ(rotated->italic, 1);
        EXPECT_EQ(rotated->charSet, 1);
        EXPECT_EQ(rotated->faceName, u"Arial");
        EXPECT_EQ(page.texts(), std::vector<std::u16string>{u"turned"});
        // By the time the target is gone, every object the render created has been deleted.
        EXPECT_EQ(page.liveObjectsAtEnd, 0u);
    }
}

TEST_F(LabelTest, APaginatedRotatedLabelKeepsItsDevicePixels)
{
    auto label = job().LabelsEx.Add("page", 10, 10, 80, 30, true);
    ASSERT_TRUE(label);
    (*label)->CharHeight = 8.25f; // 68.75 px after pagination at 600 dpi
    paginate();
    const auto fonts = render(1, 0.5f).fonts();
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts.back().height, 34) << "round(68.75 × 0.5) = round(34.375)";
}

TEST_F(LabelTest, AFaceNameLongerThan31CharactersIsRefused)
{
    // The face name has 32 characters; the render fails with ErrSubscriptOutOfRange.
    ASSERT_TRUE(job().Repeats.AddLabelEx("x", 0, 0, 10, 10, false, 0, 0, 0, std::string(32, 'F'), 8, 0, 400, false,
                                         false, false, 5));
    setPages({{}});
    const Rendered page = render();
    ASSERT_FALSE(page.result.ok());
    EXPECT_EQ(page.result.error().Number, ErrSubscriptOutOfRange);
    // Even when the render fails, at most one object is still live while the target exists, and
    // none is left once it is destroyed.
    EXPECT_LE(page.liveObjectsAfterRender, 1u);
    EXPECT_EQ(page.liveObjectsAtEnd, 0u);
}

TEST_F(LabelTest, WordWrapBreaksAtTheBoxAndClipsWithout)
{
    const std::string text = "alpha beta gamma delta";
    // Three labels, each 15 mm wide: a wrapped repeat, an unwrapped repeat and a wrapped page
    // label. Together they give four lines, one line and four lines, nine texts in all.
    ASSERT_TRUE(job().Repeats.AddLabel(text, 0, 0, 15, 40, true, 0, 0, "Arial", 10));
    ASSERT_TRUE(job().Repeats.AddLabel(text, 0, 50, 15, 90, false, 0, 0, "Arial", 10));
    auto paged = job().Labels.Add(text, 0, 100, 15, 140, true);
    ASSERT_TRUE(paged);
    (*paged)->WordWrap = true;
    (*paged)->FontSize = 10;
    paginate();
    const Rendered page = render();
    const auto texts = page.texts();
    // Wrapped: a line per word, twice; unwrapped: one line cut at the edge.
    ASSERT_EQ(texts.size(), 9u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0], u"alpha");
    EXPECT_EQ(texts[4], u"alpha beta gamma delta");
    EXPECT_EQ(texts[8], u"delta");
    const auto lines = page.records(platform::emf::EMR_EXTTEXTOUTW);
    const auto& unwrapped = platform::emf::Payload<platform::emf::TextArg>(lines[4]->data);
    // Option bit 0x4 is checked as the clip flag. The clip's right side is 15 × 600 / 25.4 =
    // 354.3, rounded to 354 px.
    EXPECT_TRUE(unwrapped.options & 0x4) << "clipped";
    EXPECT_EQ(unwrapped.clip.right, 354) << "15 mm";
}
