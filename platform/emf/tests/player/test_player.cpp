#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/render.h"

#include "../emf_builder.h"
#include "page_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::emf;

namespace {

QColor sample(const QImage& image, gdi::POINT p)
{
    return image.pixelColor(int(double(p.x) / gdi_test::kPagePixels * image.width()),
                            int(double(p.y) / gdi_test::kPagePixels * image.height()));
}

} // namespace

TEST(Player, EveryOperationPageShowsItsShapesInPlace)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("every.emf").toStdString();
    ASSERT_TRUE(emf_test::recordEveryOperationPage(path));
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(ReadEmfFile(path, doc, error)) << error;
    const QImage image = RenderToImage(doc, 150);
    if (qEnvironmentVariableIsSet("KELVA_KEEP_TEST_OUTPUT"))
        image.save("/tmp/every_player.png");
    EXPECT_EQ(image.width(), 591);  // 100 mm at 150 dpi
    const QColor red = sample(image, gdi_test::kRedSample);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    const QColor blue = sample(image, gdi_test::kBlueSample);
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 60);
    EXPECT_GT(sample(image, gdi_test::kWhiteSample).lightness(), 240);
}

// A page that starts with a map mode and clips two shapes one after the other
// (as canvas pages do): the second clip must cut as the first does.
TEST(Player, SecondClipRegionAfterMapModeStillClips)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("two_clips.emf").toStdString();
    const gdi::RECT frame{0, 0, 2000, 2000};  // 20 x 20 mm
    ASSERT_TRUE(emf_test::recordPage(path, frame, [](gdi::DeviceContext& dc) {
        dc.SetMapMode(gdi::MM_TEXT);
        dc.SetBkMode(gdi::TRANSPARENT);
        // Each clip lives only while its lines are drawn, as the canvas does it.
        for (const gdi::LONG at : {0, 200}) {
            const gdi::HRGN clip = dc.CreateEllipticRgn(at, at, at + 200, at + 200);
            dc.SelectClipRgn(clip);
            for (gdi::LONG x = at; x < at + 200; ++x) {
                dc.MoveToEx(x, at);
                dc.LineTo(x, at + 200);
            }
            dc.SelectClipRgn(gdi::HRGN{});
            dc.DeleteObject(gdi::HGDIOBJ(clip));
        }
    }, 600));
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(ReadEmfFile(path, doc, error)) << error;
    const QImage image = RenderToImage(doc, 600);
    // 600 dpi on a 600 dpi reference: file pixels are image pixels.
    struct Case { int x, y; bool black; };
    for (const Case c : {Case{100, 100, true}, Case{10, 10, false}, Case{300, 300, true}, Case{210, 210, false},
                         Case{390, 390, false}, Case{210, 390, false}}) {
        ASSERT_LT(c.x, image.width());
        const int lightness = image.pixelColor(c.x, c.y).lightness();
        if (c.black)
            EXPECT_LT(lightness, 20) << c.x << "," << c.y;
        else
            EXPECT_GT(lightness, 240) << c.x << "," << c.y;
    }
}

TEST(Player, RectanglesExcludedInARowCutTheHolesTheyCutOneByOne)
{
    // Holes cut before and after an INTERSECTCLIPRECT, a red page, a clip
    // region set anew with one more hole, a blue page. Played as it stands
    // and with a record between every two holes (which ends a run of them),
    // both pictures are the same.
    const auto w = [](int32_t v) { return uint32_t(v); };
    const auto page = [&](bool oneByOne) {
        emf_test::EmfBuilder b;
        const auto exclude = [&](int32_t l, int32_t t, int32_t r, int32_t bottom) {
            b.record(EMR_EXCLUDECLIPRECT, {w(l), w(t), w(r), w(bottom)});
            if (oneByOne)
                b.record(EMR_SETBKMODE, {2});
        };
        exclude(20, 220, 60, 260);
        exclude(50, 250, 90, 290);     // overlaps the first
        exclude(140, 240, 100, 220);   // corners in reverse order
        exclude(200, 300, 200, 360);   // empty
        b.record(EMR_INTERSECTCLIPRECT, {10, 210, 300, 390});
        exclude(280, 370, 340, 420);   // partly outside the clip already
        exclude(150, 300, 170, 320);
        b.record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0});
        b.record(EMR_SELECTOBJECT, {1});
        b.record(EMR_RECTANGLE, {0, 0, 400, 400});
        b.record(EMR_EXTSELECTCLIPRGN, {48, 5, 32, 1, 1, 16, 0, 0, 400, 200, 0, 0, 400, 200});
        exclude(300, 100, 320, 120);
        b.record(EMR_CREATEBRUSHINDIRECT, {2, 0, 0xFF0000, 0});
        b.record(EMR_SELECTOBJECT, {2});
        b.record(EMR_RECTANGLE, {0, 0, 400, 400});
        EmfDocument doc;
        std::string error;
        const std::vector<uint8_t> bytes = b.finish();
        EXPECT_TRUE(ReadEmf(bytes.data(), bytes.size(), doc, error)) << error;
        return RenderToImage(doc, 96);
    };
    const QImage batched = page(false), oneByOne = page(true);
    ASSERT_FALSE(batched.isNull());
    EXPECT_EQ(batched, oneByOne);
    // 400 units of the file across the picture.
    const auto at = [&](int x, int y) { return batched.pixelColor(x * batched.width() / 400, y * batched.height() / 400); };
    EXPECT_EQ(at(40, 240), QColor(Qt::white));  // first hole
    EXPECT_EQ(at(80, 280), QColor(Qt::white));  // second
    EXPECT_EQ(at(120, 230), QColor(Qt::white)); // reversed corners
    EXPECT_EQ(at(160, 310), QColor(Qt::white)); // after the intersection
    EXPECT_EQ(at(200, 330), QColor(Qt::red));   // the empty one cut nothing
    EXPECT_EQ(at(5, 300), QColor(Qt::white));   // outside the intersection
    EXPECT_EQ(at(310, 110), QColor(Qt::white)); // the hole in the new clip region
    EXPECT_EQ(at(330, 110), QColor(Qt::blue));
    EXPECT_EQ(at(40, 100), QColor(Qt::blue));
}
