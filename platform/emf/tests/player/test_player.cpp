#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/render.h"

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
