// Point sets, rectangles with their fill patterns, and pictures.
#include "render_test_support.h"

#include "platform/emf/player/picture.h"

using namespace print_engine;
using namespace render_test;

namespace {

// A 2 × 2 bitmap of one ARGB colour whose stated size is in HIMETRIC (0.01 mm): 5000 × 2500 is 50
// × 25 mm.
std::shared_ptr<platform::emf::Picture> bitmap(int widthHimetric, int heightHimetric, uint32_t argb = 0xFF0000FF)
{
    auto picture = std::make_shared<platform::emf::Picture>();
    picture->kind = platform::emf::Picture::Bitmap;
    picture->bitmap.width = 2;
    picture->bitmap.height = 2;
    picture->bitmap.pixels.assign(4, argb);
    picture->widthHimetric = widthHimetric;
    picture->heightHimetric = heightHimetric;
    return picture;
}

// A point-set record that holds the array and draws with the given pen Size.
std::shared_ptr<clsLumo_PointAttributes> points(PointArray array, int16_t size)
{
    auto record = std::make_shared<clsLumo_PointAttributes>();
    record->PointArray = std::move(array);
    record->Size = size;
    return record;
}

// Points k at (10 k, 20) mm for every k the array holds.
PointArray row(int32_t lower, int32_t upper)
{
    // Row 1 holds x and row 2 holds y; columns lower..upper are the points.
    PointArray array(1, 2, lower, upper);
    for (int32_t k = lower; k <= upper; ++k) {
        array.Set(1, k, 10.0f * float(k));
        array.Set(2, k, 20);
    }
    return array;
}

} // namespace

TEST_F(RenderTest, PointSetsDrawColumnsOneToTheUpperBound)
{
    struct Case {
        const char* what;
        int32_t lower, upper;
        size_t dots;
    };
    // Columns from 1 up to the upper bound are drawn and column 0 is skipped, so bounds 0..3 give
    // 3 dots and bounds 0..0 give none.
    const Case cases[] = {
        {"five columns", 1, 5, 5},
        {"column 0 left out", 0, 3, 3},
        {"upper bound 0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        setPages({{points(row(c.lower, c.upper), 1)}});
        const Rendered page = render();
        ASSERT_TRUE(page.result.ok()) << c.what;
        const auto pixels = page.records(platform::emf::EMR_SETPIXELV);
        ASSERT_EQ(pixels.size(), c.dots) << c.what;
        // Pixel i comes from column i + 1; the first lies at 10 mm = 236 px.
        for (size_t i = 0; i < pixels.size(); ++i) // 10 (i + 1) mm, in column order
            EXPECT_EQ(platform::emf::Payload<platform::emf::PixelArg>(pixels[i]->data).pt.x,
                      std::lround(10.0 * double(i + 1) * 600 / 25.4))
                << c.what;
    }
}

TEST_F(RenderTest, WidePointsAreRoundDotsOfThePenWidth)
{
    // Size 10 is tenths of a millimetre, i.e. 1 mm.
    ASSERT_TRUE(job().Repeats.AddPoint(row(1, 2), 10, 0x0000FF)); // 1 mm: 24 px
    setPages({{}});
    const Rendered page = render();
    const auto dots = page.records(platform::emf::EMR_ELLIPSE);
    ASSERT_EQ(dots.size(), 2u);
    const auto box = platform::emf::Payload<platform::emf::RectArg>(dots[0]->data).rect;
    EXPECT_EQ(box.right - box.left, 25) << "24 px and the pixel a pen-less ellipse leaves out";
    // At 254 dpi a millimetre is 10 px; (10, 20) mm is the first dot's centre, and 0x0000FF as a
    // COLORREF reads back as 0xFF0000.
    const QImage img = image(page, 254);
    EXPECT_EQ(at(img, 254, 10, 20), 0xFF0000u);
}

TEST_F(RenderTest, APointArrayWithoutBothCoordinatesIsAnError)
{
    // Page 1 has only the x row; page 2 has an array with no dimensions. Both fail as subscript
    // out of range.
    setPages({{points(PointArray(1, 1, 1, 3), 1)}, {points(PointArray(), 1)}});
    EXPECT_EQ(render(1).result.error().Number, ErrSubscriptOutOfRange);
    EXPECT_EQ(render(2).result.error().Number, ErrSubscriptOutOfRange);
}

TEST_F(RenderTest, FillStylesBecomeHatchedBrushesOnATransparentBackground)
{
    // The hatch expected for fill styles 2 to 7, indexed by style − 2, so style 7 expects
    // HS_DIAGCROSS.
    const int hatches[] = {gdi::HS_HORIZONTAL, gdi::HS_VERTICAL, gdi::HS_BDIAGONAL,
                           gdi::HS_FDIAGONAL,  gdi::HS_CROSS,    gdi::HS_DIAGCROSS};
    for (int32_t style = 2; style <= 7; ++style) {
        ASSERT_TRUE(job().Repeats.AddRectangle(0, 1, 10, 10, 60, 60, 0x0000FF, style));
        setPages({{}});
        const Rendered page = render();
        const auto brushes = page.records(platform::emf::EMR_CREATEBRUSHINDIRECT);
        ASSERT_EQ(brushes.size(), 3u) << style; // the box, then the two white strips
        const auto& brush = platform::emf::Payload<platform::emf::BrushArg>(brushes[0]->data);
        EXPECT_EQ(brush.style, gdi::BS_HATCHED) << style;
        EXPECT_EQ(brush.hatch, uint32_t(hatches[style - 2])) << style;
        EXPECT_EQ(brush.color, 0x0000FFu) << style;
        // A new device for the next style, so each render holds only one box.
        useDevice(600);
    }
}

TEST_F(RenderTest, ADiagonalCrossFillsRedOnBothDiagonals)
{
    ASSERT_TRUE(job().Repeats.AddRectangle(0, 1, 10, 10, 60, 60, 0x0000FF, 7));
    setPages({{}});
    const Rendered page = render();
    const QImage img = image(page, 150);
    // True if any pixel within ±6 px (about ±1 mm at 150 dpi) is pure red, since hatch lines need
    // not cross the exact point.
    auto redNear = [&](double xMm, double yMm) {
        const int cx = int(xMm * 150 / 25.4), cy = int(yMm * 150 / 25.4);
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                if ((img.pixel(cx + dx, cy + dy) & 0xFFFFFF) == 0xFF0000u)
                    return true;
        return false;
    };
    // Three points inside the (10, 10)-(60, 60) box; the hatch colour 0x0000FF as a COLORREF shows
    // as red in the image.
    EXPECT_TRUE(redNear(20, 20));
    EXPECT_TRUE(redNear(50, 20));
    EXPECT_TRUE(redNear(20, 50));
    EXPECT_EQ(at(img, 150, 5, 5), 0xFFFFFFu) << "nothing outside the box";
}

TEST_F(RenderTest, PicturesTakeTheirOwnSizeWhereTheRecordLeavesItMissing)
{
    struct Case {
        const char* what;
        std::optional<float> width, height;
        float zoom;
        int cx, cy;
    };
    // At 600 dpi, 50 mm = 1181.1 → 1181 and 25 mm = 590.55 → 591; the same rounding turns 25,
    // 12.5, 30 and 60 mm into 591, 295, 709 and 1417.
    const Case cases[] = {
        {"own size at zoom 1", {}, {}, 1, 1181, 591},          // 50 × 25 mm
        {"own size at zoom 0.5", {}, {}, 0.5f, 591, 295},      // 25 × 12.5 mm
        {"width 30, height missing", 30.0f, {}, 1, 709, 591},  // 30 × 25 mm
        {"both given, no aspect kept", 30.0f, 60.0f, 1, 709, 1417},
    };
    for (const Case& c : cases) {
        // Width and height are optional: a missing one falls back to the picture's own size, and a
        // given one is used as it stands.
        ASSERT_TRUE(job().Repeats.AddImage(bitmap(5000, 2500), 0, 0, c.width, c.height));
        setPages({{}});
        const Rendered page = render(1, c.zoom);
        ASSERT_TRUE(page.result.ok()) << c.what;
        const auto blits = page.records(platform::emf::EMR_STRETCHDIBITS);
        ASSERT_EQ(blits.size(), 1u) << c.what;
        const auto& blit = platform::emf::Payload<platform::emf::BltArg>(blits[0]->data);
        EXPECT_EQ(blit.cxDest, c.cx) << c.what;
        EXPECT_EQ(blit.cyDest, c.cy) << c.what;
        // A new device for the next case.
        useDevice(600);
    }
}

TEST_F(RenderTest, AnImageRecordWithoutAPictureIsAnError)
{
    // A default image record with no picture set.
    auto image = std::make_shared<clsLumo_ImageAttributes>();
    setPages({{image}});
    EXPECT_EQ(render().result.error().Number, ErrObjectNotSet);
}
