// Coordinates far beyond the paper reach the device as whole pixels held at
// the edge of its range, never as an overflowed integer.
#include "render_test_support.h"

#include "platform/emf/player/picture.h"
#include "print_engine/record_factory.h"
#include "print_engine/value_range.h"

#include <limits>

using namespace print_engine;
using namespace render_test;

namespace {

// The edge the far coordinates are expected to be held at: (1 << 27) − 1 = 134217727 device
// pixels, so positions come out between −kEdge and kEdge.
constexpr int32_t kEdge = (1 << 27) - 1;

// A 2 × 2 bitmap of one colour, 500 × 500 HIMETRIC (5 × 5 mm), used for image objects; only where
// its blit lands is checked, not its pixels.
std::shared_ptr<platform::emf::Picture> bitmap()
{
    auto picture = std::make_shared<platform::emf::Picture>();
    picture->kind = platform::emf::Picture::Bitmap;
    picture->bitmap.width = 2;
    picture->bitmap.height = 2;
    picture->bitmap.pixels.assign(4, 0xFF0000FF);
    picture->widthHimetric = 500;
    picture->heightHimetric = 500;
    return picture;
}

// True when every side of r lies within two pixels of ±kEdge. An end one past the edge, like the
// expected box's right and bottom at kEdge + 1, still passes, while a wrapped or overflowed value
// fails.
bool withinDevice(const platform::emf::RectL& r)
{
    for (int32_t v : {r.left, r.top, r.right, r.bottom})
        if (v < -kEdge - 2 || v > kEdge + 2)
            return false;
    return true;
}

} // namespace

// Page copies as no pagination would make them now: the renderer's own
// conversions still hold.
TEST_F(RenderTest, PageObjectsBeyondTheDeviceAreHeldAtItsEdge)
{
    const float far = 1e30f;
    // 1e30 mm is far beyond any 32-bit pixel count; the box's left, right and bottom are all past
    // the edge, while its top at 10 mm is not.
    auto box = newBox<clsLumo_RectangleAttributes>(-far, 10, far, 1e12f);
    box->BorderWidth = 3;
    auto label = newLabel<clsLumo_LabelAttributes>("far", 1e9f, 1e9f, 2e9f, 2e9f);
    label->BorderWidth = 2;
    // A NaN start point must also reach the device as a whole pixel instead of spoiling the
    // render.
    auto line = newLine(std::numeric_limits<float>::quiet_NaN(), 0, -far, far);
    auto image = newImage(bitmap(), -far, 0, 2 * far, 1e20f);
    setPages({{box, label, line, image}});

    const Rendered page = render(1, 4, 0, 0);
    ASSERT_TRUE(page.result.ok()) << page.result.error().Description;
    ASSERT_GE(page.rectangles().size(), 2u);
    // Zoom 4 at 600 dpi puts the box's top at 10 × 4 × 600 / 25.4 = 944.9, rounded to 945, while
    // its other three sides are held at the edge.
    EXPECT_TRUE(sameRect(page.rectangles()[0], platform::emf::RectL{-kEdge, 945, kEdge + 1, kEdge + 1}));
    for (const auto& r : page.rectangles())
        EXPECT_TRUE(withinDevice(r));
    const auto blits = page.records(platform::emf::EMR_STRETCHDIBITS);
    // The image runs from −far to +far, so its single blit starts at −kEdge and is 2 × kEdge wide.
    ASSERT_EQ(blits.size(), 1u);
    const auto& blit = platform::emf::Payload<platform::emf::BltArg>(blits[0]->data);
    EXPECT_EQ(blit.xDest, -kEdge);
    EXPECT_EQ(blit.cxDest, 2 * kEdge);
}

// The largest lengths Add takes go through pagination and rendering.
TEST_F(RenderTest, TheLargestLengthsAddTakesArePaginatedAndDrawn)
{
    // Each kind of object gets MaxLength, several at both ends, so the largest accepted lengths
    // pass through pagination as well as through rendering.
    ASSERT_TRUE(job().Labels.Add("wide", -MaxLength, 0, MaxLength, 5));
    ASSERT_TRUE(job().Lines.Add(0, MaxLength, MaxLength, MaxLength));
    ASSERT_TRUE(job().Rectangles.Add(-MaxLength, -MaxLength, MaxLength, MaxLength, true));
    ASSERT_TRUE(job().Images.Add(bitmap(), 0, MaxLength, MaxLength, MaxLength));
    ASSERT_TRUE(job().Repeats.AddLabel("big", 0, 0, MaxLength, MaxLength, false, 0, 0, "", MaxFontSize));
    auto table = job().Tables.Add(TextArray(1, 2, 1, 3), 0, MaxLength);
    ASSERT_TRUE(table);
    ASSERT_TRUE((*table)->Columns.Add(MaxLength));
    ASSERT_TRUE((*table)->Columns.Add(0));
    (*table)->BodyHeight = MaxLength;
    ASSERT_TRUE(job().Paginate());
    // Pagination may spread the objects over several pages; each page is rendered and every
    // rectangle on it is checked.
    for (int16_t p = 1; p <= job().PageNumber(); ++p) {
        const Rendered page = render(p);
        ASSERT_TRUE(page.result.ok()) << page.result.error().Description;
        for (const auto& r : page.rectangles())
            EXPECT_TRUE(withinDevice(r));
    }
}
