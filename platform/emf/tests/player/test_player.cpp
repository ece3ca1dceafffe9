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
