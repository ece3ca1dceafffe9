// The pictures of the engine's windows: sizes, distinct motifs, the grey of
// the disabled navigation buttons, pointers with their hot spot.
#include "print_engine/qt/engine_pictures.h"

#include "platform/qt/painted_icon.h"

#include <QPixmap>
#include <gtest/gtest.h>

using namespace print_engine;

namespace {

// Counts pixels more than half opaque (alpha above 128) as a measure of drawn content.
int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

// Pictures 1 to 8 must be distinct 16×16 images with some content. Each icon's disabled pixmap
// must match the platform's grey twin of its image: alpha within 1 everywhere and, where opaque,
// red within 2.
TEST(EnginePictures, EightToolbarPicturesWithTheirGreyTwins)
{
    std::vector<QImage> seen;
    for (int i = 1; i <= 8; ++i) {
        const QImage image = PreviewToolbarImage(i);
        ASSERT_EQ(image.size(), QSize(16, 16)) << i;
        EXPECT_GT(opaquePixels(image), 15) << i;
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << i;
        seen.push_back(image);
        // The disabled state shows the shared grey twin: same shape, grey.
        const QImage disabled =
            PreviewToolbarIcon(i).pixmap(16, 16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage grey = platform::GreyImage(image);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb d = disabled.pixel(x, y);
                const QRgb g = grey.pixel(x, y);
                ASSERT_NEAR(qAlpha(d), qAlpha(image.pixel(x, y)), 1) << i;
                if (qAlpha(d) > 128) {
                    ASSERT_NEAR(qRed(d), qRed(g), 2) << i;
                    // Red equal to blue shows the twin is grey.
                    ASSERT_EQ(qRed(g), qBlue(g)) << i;
                }
            }
    }
    // Numbers outside 1 to 8 give a null image.
    EXPECT_TRUE(PreviewToolbarImage(0).isNull());
    EXPECT_TRUE(PreviewToolbarImage(9).isNull());
}

TEST(EnginePictures, SixPagePointers)
{
    std::vector<QImage> seen;
    for (int i = 1; i <= 6; ++i) {
        const QImage image = PagePointerImage(i);
        ASSERT_EQ(image.size(), QSize(32, 32)) << i;
        EXPECT_GT(opaquePixels(image), 40) << i;
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << i;
        seen.push_back(image);
        const QCursor pointer = PagePointer(i);
        // Each pointer's hot spot is the centre of its 32×32 picture.
        EXPECT_EQ(pointer.hotSpot(), QPoint(16, 16));
        EXPECT_EQ(pointer.pixmap().size(), QSize(32, 32));
    }
}

TEST(EnginePictures, PrinterAndCollatePictures)
{
    // Printer pictures are chosen by a text key. The two collate pictures share a 94×38 size but
    // differ, and the second has over 500 opaque pixels.
    EXPECT_EQ(PrinterImage("pl").size(), QSize(16, 16));
    EXPECT_NE(PrinterImage("pl"), PrinterImage("pn"));
    EXPECT_EQ(CollateImage(0).size(), QSize(94, 38));
    EXPECT_EQ(CollateImage(1).size(), QSize(94, 38));
    EXPECT_NE(CollateImage(0), CollateImage(1));
    EXPECT_GT(opaquePixels(CollateImage(1)), 500);
}

} // namespace
