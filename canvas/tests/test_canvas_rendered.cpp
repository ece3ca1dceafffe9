// The drawn page played into an image: what a viewer or printer shows.
#include "canvas_page.h"

#include "platform/emf/player/render.h"
#include "platform/gdi/emf_recorder.h"

#include <QColor>
#include <QImage>


using namespace canvas_test;
using gdi::RGB;

namespace {

// At 254 dpi one image pixel is 0.1 mm: page coordinates are pixel coordinates.
QImage render(CanvasPage& page)
{
    // Closing first completes the records before they are played; at 254 dpi one image pixel is
    // one page unit of 0.1 mm, so page coordinates can be probed directly.
    page.close();
    QImage image = platform::emf::RenderToImage(page.document(), 254);
    // KELVA_KEEP_TEST_OUTPUT=<folder> keeps the images to look at.
    if (const QString keep = qEnvironmentVariable("KELVA_KEEP_TEST_OUTPUT"); !keep.isEmpty()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The image is named suite.test.png, so each test keeps its own and a rerun overwrites it.
        image.save(keep + "/" + test->test_suite_name() + "." + test->name() + ".png");
    }
    return image;
}

// Each channel may differ from the expected one by up to 39, which absorbs smoothed edges and
// blending: (230, 20, 10) counts as red, (200, 0, 0) does not.
bool isColour(const QImage& image, int x, int y, QColor expected)
{
    const QColor c = image.pixelColor(x, y);
    return std::abs(c.red() - expected.red()) < 40 && std::abs(c.green() - expected.green()) < 40
        && std::abs(c.blue() - expected.blue()) < 40;
}

// On failure the probed position and the pixel's actual colour name, such as #ff0000, are printed.
#define EXPECT_COLOUR(image, x, y, colour)                                                                      \
    EXPECT_TRUE(isColour(image, x, y, colour)) << "at (" << (x) << ", " << (y) << "): "                        \
                                               << image.pixelColor(x, y).name().toStdString()

// Returns the lowest lightness over x1..x2 inclusive, or 255 when x1 > x2; scanning a short range
// finds a thin dark line whose exact column depends on rounding.
int darkestInRow(const QImage& image, int y, int x1, int x2)
{
    int darkest = 255;
    for (int x = x1; x <= x2; ++x)
        darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

} // namespace

TEST(CanvasRendered, OutlineMembersLeaveTheFilledAreaVisibleFillMembersCoverIt)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    // A red ground under all four figures: an outline member leaves it visible inside, a fill
    // member hides it.
    c.F_Box(50, 50, 950, 950, RGB(255, 0, 0));
    // Radius 150 puts the circle's right side at x 450; the scan from 444 to 452 on row 300 covers
    // it together with the pen width of 3.
    c.L_Circle(300, 300, 150, 3, 0, 0);
    // The test expects this pie to cover the quarter below and right of its centre, with its
    // radius along 3 o'clock, so the sweep from 0 to 90 turns clockwise on a page whose y grows
    // downwards.
    c.L_Pie(700, 300, 150, 0, 90, 3, 0, 0);
    c.L_Ellipse(250, 650, 350, 750, 50, 3, 0, 0);
    c.LF_Circle(700, 700, 150, 0, 0, 0, RGB(0, 255, 0));
    const QImage image = render(page);
    EXPECT_COLOUR(image, 300, 300, kRed);    // inside the outline circle
    EXPECT_LT(darkestInRow(image, 300, 444, 452), 60) << "its outline";
    EXPECT_COLOUR(image, 750, 350, kRed);    // inside the pie's lower right quarter
    EXPECT_LT(darkestInRow(image, 300, 700, 850), 60) << "the pie's radius along 3 o'clock";
    EXPECT_COLOUR(image, 300, 700, kRed);    // inside the ellipse
    EXPECT_COLOUR(image, 700, 700, kGreen);  // the filled circle covers
    // (20, 20) lies outside the red box, which starts at 50, and must show the white page.
    EXPECT_COLOUR(image, 20, 20, kWhite);
}

TEST(CanvasRendered, HatchFillLeavesTheGroundBetweenItsLines)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.F_Box(100, 100, 500, 500, RGB(255, 0, 0));
    // Hatch style 2 draws lines only, so the red ground must show between them.
    c.FillStyle(2);
    c.F_Box(200, 200, 400, 400, RGB(0, 0, 255));
    const QImage image = render(page);
    // Probing 210..389 keeps 10 pixels clear of the blue box's edges at 200 and 400, 180 × 180 =
    // 32400 pixels; both counts must be large, so neither solid blue nor plain red passes.
    int blue = 0, red = 0;
    for (int y = 210; y < 390; ++y)
        for (int x = 210; x < 390; ++x) {
            blue += isColour(image, x, y, kBlue);
            red += isColour(image, x, y, kRed);
        }
    EXPECT_GT(blue, 1000);
    EXPECT_GT(red, 10000) << "transparent gaps";
}

TEST(CanvasRendered, GradientRunsFromBeginToEndColourInsideTheOutline)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    c.GradientFill(true);
    ASSERT_TRUE(page.open());
    // The box is 255 units wide, from x 100 to 355.
    c.L_Box(100, 100, 355, 200, 0, RGB(255, 0, 0), 0);
    const QImage image = render(page);
    // Each expected channel equals x − 100 (10, 128, 250), so the gradient advances one step per
    // unit from the left edge; the tolerance of 3 covers rounding.
    EXPECT_NEAR(image.pixelColor(110, 150).red(), 10, 3);
    EXPECT_NEAR(image.pixelColor(228, 150).green(), 128, 3);
    EXPECT_NEAR(image.pixelColor(350, 150).blue(), 250, 3);
    // (200, 100) lies on the box's top edge.
    EXPECT_COLOUR(image, 200, 100, kRed);  // the outline over the gradient
    EXPECT_COLOUR(image, 360, 150, kWhite);
}

TEST(CanvasRendered, TextAt900TenthsRunsUpwards)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    std::string font = "Arial";
    // 900 tenths of a degree is 90°, so the text must run upwards from (500, 500).
    ASSERT_TRUE(c.SetText("HHHHHH", 500, 500, 900, 20, font, 0, 400, 0));
    const QImage image = render(page);
    // Pixels with lightness below 128 count as ink: "above" is the band from y 300 to the start
    // point, "right" the band an unturned text would cover.
    int above = 0, right = 0;
    for (int y = 300; y < 500; ++y)
        for (int x = 495; x < 580; ++x)
            above += image.pixelColor(x, y).lightness() < 128;
    for (int y = 500; y < 580; ++y)
        for (int x = 520; x < 800; ++x)
            right += image.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(above, 500);
    EXPECT_EQ(right, 0);
}

// ---- pictures --------------------------------------------------------------

namespace {

// A 100 × 50 mm metafile filled red.
std::string redMetafile(CanvasPage& page)
{
    const std::string path = page.file("red.emf");
    // The frame of 10000 × 5000 is the 100 × 50 mm of the comment, 1000 × 500 pixels at 254 dpi.
    gdi::EmfRecorder rec(path, {0, 0, 10000, 5000}, u"", gdi::virtualA4(254, 254));
    // With the null pen the rectangle has no outline, only the red fill.
    rec.SelectObject(gdi::GetStockObject(gdi::NULL_PEN));
    const gdi::HBRUSH red = rec.CreateSolidBrush(RGB(255, 0, 0));
    rec.SelectObject(red);
    // GDI leaves a rectangle's right and bottom edges unfilled, so 1001 × 501 fills exactly 1000 ×
    // 500 pixels.
    rec.Rectangle(0, 0, 1001, 501);
    // EXPECT rather than ASSERT, since an ASSERT cannot return from a function that returns a
    // value.
    EXPECT_TRUE(rec.close());
    return path;
}

const std::string kBlueBitmap = KELVA_TEST_DATA "/blue_4x2.bmp";
const std::string kRedWmf = KELVA_TEST_DATA "/red_2x1in.wmf";

} // namespace

TEST(CanvasPictures, EmfAtItsNaturalSizeOverTheFactor)
{
    struct Case {
        float factor;
        int right, bottom;  // 0.1 mm
    } cases[] = {{1.0f, 1200, 800}, {2.0f, 700, 550}, {0.5f, 2200, 1300}};
    for (const Case& k : cases) {
        CanvasPage page(254, 254);
        clsEnhMetaFile& c = page.canvas();
        const std::string file = redMetafile(page);
        // A page larger than the 10000 × 10000 of page.open(), so that the picture at factor 0.5
        // lies on it.
        ASSERT_TRUE(c.OpenMeta(page.path(), 0, 0, 30000, 20000));
        ASSERT_TRUE(c.EMF(file, 200, 300, k.factor)) << c.LastError();
        const QImage image = render(page);
        SCOPED_TRACE(k.factor);
        // Each probe is 3 pixels inside or outside one edge: an edge one pixel off passes, a wrong
        // size does not.
        EXPECT_COLOUR(image, 203, 303, kRed);
        EXPECT_COLOUR(image, k.right - 3, k.bottom - 3, kRed);
        EXPECT_COLOUR(image, 196, 303, kWhite);
        EXPECT_COLOUR(image, k.right + 3, k.bottom - 3, kWhite);
        EXPECT_COLOUR(image, k.right - 3, k.bottom + 3, kWhite);
    }
}

TEST(CanvasPictures, StretchedFormsFillTheirBoxWhateverThePictureSize)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    const std::string emf = redMetafile(page);
    ASSERT_TRUE(page.open());
    // A 300 × 300 box for a 2:1 picture: stretched forms fill their box without keeping the
    // picture's proportions.
    ASSERT_TRUE(c.EMF_Stretch(emf, 100, 100, 300, 300)) << c.LastError();
    ASSERT_TRUE(c.BMP_Stretch(kBlueBitmap, 500, 100, 300, 200)) << c.LastError();
    ASSERT_TRUE(c.WMF_Stretch(kRedWmf, 100, 500, 200, 400)) << c.LastError();
    // At 254 dpi one inch is 254 units, so the 2 × 1 inch picture at factor 2 is 254 × 127, which
    // the last three probes bound.
    ASSERT_TRUE(c.WMF(kRedWmf, 500, 500, 2)) << c.LastError();  // 2 × 1 inch at half size
    const QImage image = render(page);
    EXPECT_COLOUR(image, 103, 103, kRed);
    EXPECT_COLOUR(image, 396, 396, kRed);
    EXPECT_COLOUR(image, 404, 396, kWhite);
    EXPECT_COLOUR(image, 503, 103, kBlue);
    EXPECT_COLOUR(image, 796, 296, kBlue);
    EXPECT_COLOUR(image, 796, 304, kWhite);
    EXPECT_COLOUR(image, 103, 503, kRed);
    EXPECT_COLOUR(image, 296, 896, kRed);
    EXPECT_COLOUR(image, 304, 896, kWhite);
    EXPECT_COLOUR(image, 503, 503, kRed);
    EXPECT_COLOUR(image, 500 + 254 - 3, 500 + 127 - 3, kRed);
    EXPECT_COLOUR(image, 500 + 254 + 3, 500 + 60, kWhite);
    EXPECT_COLOUR(image, 600, 500 + 127 + 3, kWhite);
}

TEST(CanvasPictures, BitmapAtItsCornerWithItsReportLine)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    const std::string report = page.file("report.txt");
    ASSERT_TRUE(c.WithReport(report));
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.BMP(kBlueBitmap, 500, 500, 1.5f)) << c.LastError();
    // Stretched forms write no report line, so the Bitmap line must be the last before CloseMeta.
    ASSERT_TRUE(c.BMP_Stretch(kBlueBitmap, 0, 0, 10, 10));  // no report line
    const QImage image = render(page);
    EXPECT_COLOUR(image, 502, 501, kBlue);
    EXPECT_COLOUR(image, 498, 501, kWhite);
    const std::string text = readFile(report);
    // The leading CR LF makes the match a whole line: the keyword, the path and each value after
    // "_ ", with the factor keeping its fraction.
    EXPECT_NE(text.find("\r\nBitmap_" + kBlueBitmap + "_ 500_ 500_ 1.5\r\nCloseMeta\r\n"), std::string::npos)
        << text;
}

TEST(CanvasPictures, AFileThatCannotBeLoadedOrAZeroFactorFailsAndDrawsNothing)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    const std::string emf = redMetafile(page);
    ASSERT_TRUE(page.open());
    EXPECT_FALSE(c.EMF(page.file("missing.emf"), 0, 0, 1));
    EXPECT_NE(c.LastError().find("missing.emf"), std::string::npos) << c.LastError();
    // A C++ source cannot be loaded as a bitmap.
    EXPECT_FALSE(c.BMP_Stretch(KELVA_TEST_DATA "/../test_canvas_rendered.cpp", 0, 0, 100, 100));
    // A zero factor is refused by each of the three scaled forms.
    EXPECT_FALSE(c.EMF(emf, 0, 0, 0));
    EXPECT_FALSE(c.WMF(kRedWmf, 0, 0, 0));
    EXPECT_FALSE(c.BMP(kBlueBitmap, 0, 0, 0));
    EXPECT_TRUE(c.EMF("", 0, 0, 1)) << "an empty name is an empty picture";
    EXPECT_TRUE(c.EMF_Stretch("", 0, 0, 100, 100));
    // None of these calls left a record.
    EXPECT_EQ(page.close().size(), 0u);
}

namespace {

void put32(std::string& s, uint32_t v)
{
    // Low byte first, so the value is stored little-endian as the BMP format requires.
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

// A 4096 x 4096 two-colour BMP: 2 MB on disk, the largest picture a loader
// decodes (16.7 million pixels).
std::string largestBmp()
{
    // At one bit per pixel each row is 4096 / 8 = 512 bytes, and 512 × 4096 = 2097152 bytes of
    // pixels make the 2 MB above.
    constexpr uint32_t side = 4096, row = side / 8;
    std::string s = "BM";
    for (uint32_t v : {14 + 40 + 8 + row * side, 0u, 14 + 40 + 8u, 40u, side, side})
        put32(s, v);
    s += std::string("\x01\x00\x01\x00", 4);
    for (uint32_t v : {0u, row * side, 2835u, 2835u, 2u, 0u, 0x00FFFFFFu, 0x00FF0000u})
        put32(s, v);
    s += std::string(size_t(row) * side, '\x0F');
    return s;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream flushes and closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(CanvasPictures, ElementsOfAPageNamingOneFileShareOneDecode)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    const std::string big = page.file("big.bmp");
    writeFile(big, largestBmp());
    ASSERT_TRUE(page.open());
    // Fifty elements name one file: the page decodes it once and counts its 4096 × 4096 = 16777216
    // pixels once.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(c.BMP_Stretch(big, 10 * i, 10 * i, 50, 50)) << c.LastError();
    EXPECT_EQ(c.PagePictures().Decodes(), 1);
    EXPECT_EQ(c.PagePictures().Pixels(), uint64_t(4096) * 4096);
    size_t blits = 0;
    for (const emf::EmfRecord& r : page.close())
        blits += r.type == emf::EMR_STRETCHDIBITS;
    EXPECT_EQ(blits, 50u);
}

TEST(CanvasPictures, APictureThatPassesThePagesBoundFailsNamingIt)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    const std::string bytes = largestBmp();
    ASSERT_TRUE(page.open());
    // The bound holds four of the largest pictures.
    for (int i = 1; i <= 4; ++i) {
        const std::string path = page.file("p" + std::to_string(i) + ".bmp");
        writeFile(path, bytes);
        // Four distinct files, each decoded and counted against the page's bound.
        ASSERT_TRUE(c.BMP_Stretch(path, 0, 0, 50, 50)) << c.LastError();
    }
    const std::string fifth = page.file("p5.bmp");
    writeFile(fifth, bytes);
    // The fifth would pass the bound, so the call fails and the error names the file.
    EXPECT_FALSE(c.BMP_Stretch(fifth, 0, 0, 50, 50));
    EXPECT_NE(c.LastError().find("the picture " + fifth), std::string::npos) << c.LastError();
    EXPECT_TRUE(c.BMP_Stretch(page.file("p2.bmp"), 0, 0, 50, 50)) << "a picture held stays usable";
    page.close();
    // The next page starts with no pictures held.
    ASSERT_TRUE(page.open());
    EXPECT_TRUE(c.BMP_Stretch(fifth, 0, 0, 50, 50)) << c.LastError();
    // The counts start again with the new page.
    EXPECT_EQ(c.PagePictures().Decodes(), 1);
}

TEST(CanvasRendered, GradientUnderAnOutlineCircleStaysInsideIt)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    c.GradientFill(true);
    // Equal begin and end colours make the gradient plain blue, so any pixel it reaches can be
    // probed.
    c.BeginColor(RGB(0, 0, 255));
    c.EndColor(RGB(0, 0, 255));
    ASSERT_TRUE(page.open());
    c.L_Circle(500, 500, 200, 0, 0, 0);
    const QImage image = render(page);
    EXPECT_COLOUR(image, 500, 500, kBlue);
    EXPECT_COLOUR(image, 320, 500, kBlue);
    // (320, 320) is 180√2 ≈ 254.6 from the centre, beyond radius 200 but inside the circle's box
    // 300..700; (320, 500) above is only 180 away.
    EXPECT_COLOUR(image, 320, 320, kWhite) << "outside the circle, inside its box";
    EXPECT_COLOUR(image, 680, 680, kWhite);
}
