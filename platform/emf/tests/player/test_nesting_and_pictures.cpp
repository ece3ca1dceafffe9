/*
 * Checks how metafiles are played, nested and loaded as pictures, mostly against the rendered
 * pixels or the record counts of the result. A page played into a recording DC must keep its
 * shapes as vector records and land in the quarter it is given. KeepAspect must centre a frame in
 * its destination, and a mask pen must work on a QPicture, a target with no raster. Pictures load
 * from files or bytes: EMF, placeable WMF, BMP, GIF and JPEG with their natural size, and bad
 * input fails with a readable error and leaves the picture Empty. A placeable WMF's rectangle must
 * fill the image to its edges.
 */
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/picture.h"
#include "platform/emf/player/render.h"

#include "page_files.h"

#include <QBuffer>
#include <QFile>
#include <QPicture>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace platform::emf;

namespace {

// Tallies records by type. The map's operator[] starts an unseen type at zero, so a type absent
// from both documents compares as 0 against 0.
std::map<uint32_t, int> countTypes(const EmfDocument& doc)
{
    std::map<uint32_t, int> n;
    for (const EmfRecord& r : doc.records)
        ++n[r.type];
    return n;
}

// Hands a QByteArray to LoadPictureBytes as unsigned bytes, with its size converted to size_t.
bool load(const QByteArray& bytes, Picture& picture, std::string& error)
{
    return LoadPictureBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), picture, error);
}

} // namespace

TEST(Nesting, PlayingIntoTheRecorderKeepsEveryShapeAVectorRecord)
{
    InstallPlayer();
    QTemporaryDir dir;
    const std::string inner = dir.filePath("inner.emf").toStdString();
    const std::string outer = dir.filePath("outer.emf").toStdString();
    ASSERT_TRUE(emf_test::recordEveryOperationPage(inner));
    // The 100 mm page into the lower right quarter of a 200 mm page (600 dpi).
    ASSERT_TRUE(emf_test::recordPage(outer, {0, 0, 20000, 20000}, [&](gdi::DeviceContext& dc) {
        std::string error;
        // The outer frame is 20000 hundredths of a millimetre, 200 mm, which is 4724 pixels at 600
        // dpi; 100 mm is 2362 pixels, so the inner page fills from 2362 to 4724, the lower right
        // quarter.
        EXPECT_TRUE(dc.PlayEnhMetaFile(inner, {2362, 2362, 4724, 4724}, &error)) << error;
    }));
    EmfDocument in, out;
    std::string error;
    ASSERT_TRUE(ReadEmfFile(inner, in, error)) << error;
    ASSERT_TRUE(ReadEmfFile(outer, out, error)) << error;
    // Each shape type only needs at least the inner count in the outer file, but the bitmap count
    // must match exactly: any shape turned into a bitmap would raise it.
    auto a = countTypes(in), b = countTypes(out);
    for (uint32_t type : {EMR_ELLIPSE, EMR_RECTANGLE, EMR_ROUNDRECT, EMR_ARC, EMR_CHORD, EMR_PIE, EMR_POLYGON16,
                          EMR_POLYBEZIER16, EMR_EXTTEXTOUTW, EMR_GRADIENTFILL})
        EXPECT_GE(b[type], a[type]) << RecordTypeName(type);
    EXPECT_EQ(b[EMR_STRETCHDIBITS], a[EMR_STRETCHDIBITS]) << "nothing was turned into a bitmap";

    const QImage image = RenderToImage(out, 50);
    // Maps a 600-dpi point of the inner page into the outer image: the inner page starts at 2362
    // of 4724, so the inner origin lands at half the image's width and height.
    const auto at = [&](gdi::POINT p) {  // a point of the inner page in the outer image
        return image.pixelColor(int((2362 + p.x) / 4724.0 * image.width()), int((2362 + p.y) / 4724.0 * image.height()));
    };
    EXPECT_GT(at(gdi_test::kRedSample).red(), 200);
    EXPECT_LT(at(gdi_test::kRedSample).green(), 60);
    EXPECT_GT(at(gdi_test::kBlueSample).blue(), 200);
    // The upper left quarter lies outside the inner page and must stay blank.
    EXPECT_GT(image.pixelColor(image.width() / 4, image.height() / 4).lightness(), 240);
}

TEST(Nesting, KeepAspectCentresTheFrameInTheDestination)
{
    EmfHeader h;
    h.frame = {0, 0, 20000, 10000};
    h.device = {800, 1000};
    h.millimeters = {200, 250};
    // The frame is 200 x 100 mm, aspect 2:1. In 400 x 400 the width bounds it to 400 x 200,
    // centred with top (400 - 200) / 2 = 100. In 400 x 100 the height bounds it to 200 x 100, with
    // left 100.
    const gdi::RECT r = KeepAspect(h, {0, 0, 400, 400});
    EXPECT_EQ(r, (gdi::RECT{0, 100, 400, 300}));
    const gdi::RECT tall = KeepAspect(h, {0, 0, 400, 100});
    EXPECT_EQ(tall, (gdi::RECT{100, 0, 300, 100}));
}

TEST(VectorTarget, MaskPenLeavesTheWhiteOfTheBrushOutAndDrawsThePen)
{
    QPicture picture;
    {
        QPainter p(&picture);
        gdi::DeviceCaps caps;
        caps.dpiX = caps.dpiY = 96;
        caps.pageWidthPx = caps.pageHeightPx = 100;
        PainterDC dc(p, caps);
        // A QPicture is no raster target, so R2_MASKPEN has no page pixels to AND with. The white
        // brush must then be left out, leaving the yellow, while the black pen is still drawn.
        EXPECT_FALSE(dc.isRaster());
        dc.SelectObject(dc.CreateSolidBrush(gdi::RGB(255, 255, 0)));
        dc.SelectObject(gdi::GetStockObject(gdi::NULL_PEN));
        dc.Rectangle(0, 0, 100, 100);
        dc.SetROP2(gdi::R2_MASKPEN);
        dc.SelectObject(gdi::GetStockObject(gdi::WHITE_BRUSH));
        dc.SelectObject(dc.CreatePen(gdi::PS_SOLID, 3, gdi::RGB(0, 0, 0)));
        dc.Ellipse(20, 20, 80, 80);
    }
    // The recorded picture is replayed onto a white image so that its pixels can be read.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawPicture(0, 0, picture);
    p.end();
    EXPECT_EQ(image.pixel(50, 50) & 0xffffff, 0xffff00u);  // white brush left out
    EXPECT_EQ(image.pixel(50, 21) & 0xffffff, 0x000000u);  // the pen drawn
}

TEST(Pictures, LoadsEveryKindWithItsNaturalSize)
{
    QTemporaryDir dir;
    const std::string emf = dir.filePath("page.emf").toStdString();
    ASSERT_TRUE(emf_test::recordEveryOperationPage(emf));
    Picture picture;
    std::string error;
    ASSERT_TRUE(LoadPicture(emf, picture, error)) << error;
    EXPECT_EQ(picture.kind, Picture::Metafile);
    // 10000 hundredths of a millimetre: the page's 100 mm width.
    EXPECT_EQ(picture.widthHimetric, 10000);

    const std::string seeds = EMF_FUZZ_SEEDS "/";
    ASSERT_TRUE(LoadPicture(seeds + "fuzz_wmf/shapes_and_text.wmf", picture, error)) << error;
    EXPECT_EQ(picture.kind, Picture::Metafile);
    EXPECT_EQ(picture.widthHimetric, 5080);  // 2 inches
    EXPECT_EQ(picture.heightHimetric, 2540);

    ASSERT_TRUE(LoadPicture(seeds + "fuzz_bitmap/rgb24.bmp", picture, error)) << error;
    EXPECT_EQ(picture.kind, Picture::Bitmap);
    EXPECT_EQ(picture.bitmap.width, 3);
    // 3 pixels at 96 dpi are 3 / 96 inch = 0.03125 inch, times 2540 is 79.375, which gives 79.
    EXPECT_EQ(picture.widthHimetric, 79);  // 3 pixels at 96 dpi
    // The bitmap is 3 pixels wide, so index 3 is the first pixel of the second row. White there
    // first and red next shows the rows are stored top-down.
    EXPECT_EQ(picture.bitmap.pixels[0] & 0xffffff, 0xffffffu);  // top row first
    EXPECT_EQ(picture.bitmap.pixels[3] & 0xffffff, 0xff0000u);

    // The smallest GIF: one red pixel.
    const QByteArray gif = QByteArray::fromHex("474946383961010001008000" "00ff0000ffffff21f90401000000002c00000000010001000002024401003b");
    ASSERT_TRUE(load(gif, picture, error)) << error;
    EXPECT_EQ(picture.kind, Picture::Bitmap);
    EXPECT_EQ(picture.bitmap.pixels.at(0) & 0xffffff, 0xff0000u);

    // The JPEG is made here by Qt. Its compression is lossy, so red is only checked to be above
    // 240.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage red(16, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(&buffer, "JPG"));
    ASSERT_TRUE(load(jpeg, picture, error)) << error;
    EXPECT_EQ(picture.bitmap.width, 16);
    EXPECT_GT(qRed(picture.bitmap.pixels.at(0)), 240);

    // An empty path is no error: it gives an Empty picture.
    EXPECT_TRUE(LoadPicture("", picture, error));
    EXPECT_EQ(picture.kind, Picture::Empty);
}

TEST(Pictures, BadFilesGiveAClearError)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* expected;
    };
    QByteArray hugeGif = QByteArray::fromHex("474946383961ffffffff8000" "00ff0000ffffff2c00000000ffffffff0002024401003b");
    const Case cases[] = {
        {"empty", QByteArray(), "the file is empty"},
        {"text", QByteArray("hello, world"), "not a picture"},
        {"gif announcing 65535 x 65535", hugeGif, "too large"},
        // 70 bytes asking for 21 megapixels took the fuzzer's time; the
        // decoder now stops at the allocation the pixel cap allows.
        {"gif asking for 21 megapixels",
         QByteArray::fromBase64("R0lGODlhAQgBKYAA//8AAAAgACwhAC4AAADdAQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABAFWhsEWjgAAAOw=="),
         "the image cannot be read"},
        {"bitmap cut short", QByteArray("BM\x30\0\0\0\0\0\0\0\x36\0\0\0", 14) + QByteArray(12, 'x'), "outside the file"},
        {"metafile with a broken record", [] {
             QByteArray b(88, 0);
             b[0] = 1; b[4] = 88; b[40] = ' '; b[41] = 'E'; b[42] = 'M'; b[43] = 'F'; b[48] = char(200); b[56] = 1;
             return b + QByteArray("\x0e\0\0\0\x05\0\0\0\0\0\0\0", 12);
         }(), "truncated"},
    };
    for (const Case& c : cases) {
        Picture picture;
        std::string error;
        // Each bad input must fail, name its problem in the error, and leave the picture Empty.
        EXPECT_FALSE(load(c.bytes, picture, error)) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(picture.kind, Picture::Empty) << c.name;
    }
    Picture picture;
    std::string error;
    // A path that does not exist is reported as such, not as a bad picture.
    EXPECT_FALSE(LoadPicture("/nonexistent/picture.bmp", picture, error));
    EXPECT_NE(error.find("file not found"), std::string::npos) << error;
}

TEST(Pictures, WmfFillsItsFrameExactly)
{
    // Placeable, 2 x 1 inches at 1440 units per inch; one red rectangle over the whole window.
    const std::vector<uint16_t> words = {
        0xCDD7, 0x9AC6, 0, 0, 0, 2880, 1440, 1440, 0, 0, 0,  // placeable header
        1, 9, 0x300, 0, 0, 2, 0, 0, 0,                     // WMF header
        5, 0, 0x020C, 1440, 2880,                          // SETWINDOWEXT
        7, 0, 0x02FC, 0, 0x00ff, 0, 0,                     // CREATEBRUSHINDIRECT red
        4, 0, 0x012D, 0,                                   // SELECTOBJECT
        4, 0, 0x012D + 0, 0,                               // again (harmless)
        4, 0, 0x0104, 13,                                  // SETROP2 copy
        7, 0, 0x041B, 1441, 2881, 0, 0,                    // RECTANGLE bottom, right, top, left
        3, 0, 0};                                          // EOF
    // The words keep the host's byte order, which matches the file's little-endian layout on a
    // little-endian host.
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), qsizetype(words.size() * 2));
    Picture picture;
    std::string error;
    ASSERT_TRUE(load(bytes, picture, error)) << error;
    ASSERT_EQ(picture.kind, Picture::Metafile);
    // At 96 dpi the placeable header's 2 x 1 inches give 192 x 96 pixels. The rectangle ends at
    // 2881 x 1441, past the 2880 x 1440 window, so a red pixel near the far corner shows the fill
    // reaches the frame's edge.
    const QImage image = RenderToImage(picture.metafile, 96);
    ASSERT_EQ(image.width(), 192);
    ASSERT_EQ(image.height(), 96);
    EXPECT_EQ(image.pixel(96, 48) & 0xffffff, 0xff0000u);
    EXPECT_EQ(image.pixel(190, 94) & 0xffffff, 0xff0000u);
}
