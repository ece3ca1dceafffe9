// Records that foreign EMF files carry but our recorder does not write, built
// by hand and played: each case checks a few pixels of the result.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/emf/tests/emf_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace platform::emf;
using emf_test::EmfBuilder;
using emf_test::pack16;

namespace {

uint32_t f(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

// The builder's header: 100 x 100 mm on a device of 4 pixels per mm, so that
// rendering at 101.6 dpi maps file pixels 1:1 onto the image.
constexpr double kOneToOneDpi = 101.6;
// Selected in place of a created pen so that the rectangles below are filled with no outline, and
// probes just outside the fill see only the white page.
constexpr uint32_t kNullPen = 0x80000008;
// COLORREF order is 0x00BBGGRR, so red is 0x0000ff here, while the probes expect QRgb 0xRRGGBB and
// look for red as 0xff0000.
constexpr uint32_t kRed = 0x0000ff, kBlue = 0xff0000;

// Creates a solid brush (style word 0) in object slot index and selects it at once, so later fills
// use the colour.
void solidBrush(EmfBuilder& b, uint32_t index, uint32_t colour)
{
    b.record(EMR_CREATEBRUSHINDIRECT, {index, 0, colour, 0});
    b.record(EMR_SELECTOBJECT, {index});
}

// A DIB record tail: BITMAPINFOHEADER, colour table and bits as words.
std::vector<uint32_t> dib(int32_t w, int32_t h, uint16_t bits, uint32_t compression,
                          const std::vector<uint32_t>& palette, const std::vector<uint32_t>& pixelWords)
{
    // Packs planes into the low half and bit count into the high half of one word: 24 bits gives 1
    // | 24 << 16 = 0x00180001. The colour-used count follows the palette length, and the image
    // size and resolutions stay zero.
    std::vector<uint32_t> v = {40, uint32_t(w), uint32_t(h), uint32_t(1 | bits << 16), compression, 0, 0, 0,
                               uint32_t(palette.size()), 0};
    v.insert(v.end(), palette.begin(), palette.end());
    v.insert(v.end(), pixelWords.begin(), pixelWords.end());
    return v;
}

// One pixel and the colour expected there, as 0xRRGGBB with no alpha.
struct Probe {
    int x, y;
    QRgb rgb;
};

struct Case {
    const char* name;
    std::function<void(EmfBuilder&)> draw;
    std::vector<Probe> probes;
};
// Lets gtest print a case by its name rather than dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Masks off alpha so that a probe compares only red, green and blue.
QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

} // namespace

class ForeignRecords : public ::testing::TestWithParam<Case> {};

TEST_P(ForeignRecords, PlayAsGdiDraws)
{
    EmfBuilder b;
    GetParam().draw(b);
    const std::vector<uint8_t> bytes = b.finish();
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(ReadEmf(bytes.data(), bytes.size(), doc, error)) << error;
    const QImage image = RenderToImage(doc, kOneToOneDpi);
    // 100 mm at 101.6 dpi is 100 / 25.4 * 101.6 = 400 pixels. This width proves the 1:1 mapping
    // that every probe's coordinates assume.
    ASSERT_EQ(image.width(), 400);
    if (qEnvironmentVariableIsSet("KELVA_KEEP_TEST_OUTPUT"))
        image.save(QString("/tmp/foreign_%1.png").arg(GetParam().name));
    for (const Probe& p : GetParam().probes)
        EXPECT_EQ(at(image, p.x, p.y), p.rgb) << "at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ForeignRecords,
    ::testing::Values(
        Case{"AnisotropicWindowAndViewport",
             [](EmfBuilder& b) {
                 // Mode 8 is MM_ANISOTROPIC. A 100-unit window on a 400 by 200 viewport scales x
                 // by 4 and y by 2 after the window origin is taken off: (20, 20) becomes
                 // ((20-10)*4, (20-10)*2) = (40, 20).
                 b.record(EMR_SETMAPMODE, {8});
                 b.record(EMR_SETWINDOWORGEX, {10, 10});
                 b.record(EMR_SETWINDOWEXTEX, {100, 100});
                 b.record(EMR_SETVIEWPORTEXTEX, {400, 200});
                 solidBrush(b, 1, kRed);
                 b.record(EMR_SELECTOBJECT, {kNullPen});
                 b.record(EMR_RECTANGLE, {20, 20, 30, 30});  // device (40, 20)-(80, 40)
             },
             {{60, 30, 0xff0000}, {30, 30, 0xffffff}, {60, 50, 0xffffff}}},
        Case{"MetricMapModeRunsUpwards",
             [](EmfBuilder& b) {
                 // At 4 pixels per mm, 100 units of 0.1 mm are 40 pixels. The rectangle therefore
                 // covers device 40..80 on both axes, and the probe at y 20 falls above it.
                 b.record(EMR_SETMAPMODE, {2});  // MM_LOMETRIC: 0.1 mm, y up
                 solidBrush(b, 1, kBlue);
                 b.record(EMR_SELECTOBJECT, {kNullPen});
                 b.record(EMR_RECTANGLE, {100, uint32_t(-100), 200, uint32_t(-200)});  // 10..20 mm down
             },
             {{60, 60, 0x0000ff}, {60, 20, 0xffffff}}},
        Case{"WorldTransformTurnsShapes",
             [](EmfBuilder& b) {
                 // 90 degrees about the origin, then moved right: x' = -y + 300, y' = x.
                 b.record(EMR_SETWORLDTRANSFORM, {f(0), f(1), f(-1), f(0), f(300), f(0)});
                 // The probe at (100, 10) lies inside where the untransformed rectangle would
                 // fall; it must stay white to show the transform was applied.
                 solidBrush(b, 1, kRed);
                 b.record(EMR_SELECTOBJECT, {kNullPen});
                 b.record(EMR_RECTANGLE, {0, 0, 200, 20});  // becomes x 280..300, y 0..200
             },
             {{290, 100, 0xff0000}, {100, 10, 0xffffff}}},
        Case{"ExtCreatePenFlatAndRoundCaps",
             [](EmfBuilder& b) {
                 // PS_GEOMETRIC | PS_ENDCAP_FLAT, 20 wide, red; then the same with round caps, blue.
                 b.record(EMR_EXTCREATEPEN, {1, 0, 0, 0, 0, 0x10200, 20, 0, kRed, 0, 0});
                 // With flat caps the line ends at x 100, so a probe 6 pixels before that start
                 // stays white.
                 b.record(EMR_SELECTOBJECT, {1});
                 b.record(EMR_MOVETOEX, {100, 100});
                 b.record(EMR_LINETO, {200, 100});
                 // Style 0x10000 has no end-cap bits, which is the round cap. The round end
                 // reaches 10 pixels (half the width) beyond x 100, so (94, 200) is blue.
                 b.record(EMR_EXTCREATEPEN, {2, 0, 0, 0, 0, 0x10000, 20, 0, kBlue, 0, 0});
                 b.record(EMR_SELECTOBJECT, {2});
                 b.record(EMR_MOVETOEX, {100, 200});
                 b.record(EMR_LINETO, {200, 200});
             },
             {{150, 100, 0xff0000}, {94, 100, 0xffffff}, {150, 200, 0x0000ff}, {94, 200, 0x0000ff}}},
        Case{"ExtCreatePenDashesAGeometricPen",
             [](EmfBuilder& b) {
                 b.record(EMR_EXTCREATEPEN, {1, 0, 0, 0, 0, 0x10201, 4, 0, kRed, 0, 0});  // PS_DASH, flat
                 b.record(EMR_SELECTOBJECT, {1});
                 // With 16 pixels on and 8 off from x 0, x 8 lies in the first dash and x 20 in
                 // the first gap.
                 b.record(EMR_MOVETOEX, {0, 50});
                 b.record(EMR_LINETO, {400, 50});
             },
             // Qt dashes of a 4-pixel pen: 16 on, 8 off.
             {{8, 50, 0xff0000}, {20, 50, 0xffffff}}},
        Case{"PolyPolylineAndPolylineTo16",
             [](EmfBuilder& b) {
                 // After the four bounds words come the polyline count 2, the point total 4, and
                 // the per-line counts 2 and 2. The points follow, two 16-bit values per word. The
                 // probe at y 20, midway between the two lines, must stay white.
                 b.record(EMR_POLYPOLYLINE16, {0, 0, 0, 0, 2, 4, 2, 2, pack16(10, 10), pack16(100, 10),
                                               pack16(10, 30), pack16(100, 30)});
                 // POLYLINETO16 starts from the current position this sets. It draws
                 // (10,60)-(100,60)-(100,90), which the probes at (50,60) and (100,80) check.
                 b.record(EMR_MOVETOEX, {10, 60});
                 b.record(EMR_POLYLINETO16, {0, 0, 0, 0, 2, pack16(100, 60), pack16(100, 90)});
             },
             {{50, 10, 0x000000}, {50, 30, 0x000000}, {50, 20, 0xffffff}, {50, 60, 0x000000}, {100, 80, 0x000000}}},
        Case{"ArcDirectionClockwiseTakesTheOtherSide",
             [](EmfBuilder& b) {
                 // A solid black pen 5 wide. The second word is the style and the third is the
                 // width's x.
                 b.record(EMR_CREATEPEN, {1, 0, 5, 0, 0});
                 b.record(EMR_SELECTOBJECT, {1});
                 // Start on the right, end at the top: counter-clockwise is the upper right quarter.
                 b.record(EMR_ARC, {100, 100, 301, 301, 300, 200, 200, 100});
                 // Direction 2 is clockwise. The larger arc, on a circle of radius 150 about 200,
                 // now runs from the right through the bottom and left to the top. That puts ink
                 // at 200 + 150*0.707 ≈ 306 on the lower right and leaves the upper right at (306,
                 // 94) empty.
                 b.record(EMR_SETARCDIRECTION, {2});
                 b.record(EMR_ARC, {50, 50, 351, 351, 350, 200, 200, 50});
             },
             {{270, 130, 0x000000}, {130, 270, 0xffffff}, {306, 306, 0x000000}, {306, 94, 0xffffff}}},
        Case{"StretchBltOfAOneBitDib",
             [](EmfBuilder& b) {
                 // 2 x 2, bottom-up: bottom row black, white; top row white, black. Shown 100 x 100.
                 std::vector<uint32_t> w = {0, 0, 0, 0, 100, 100, 100, 100, 0x00CC0020, 0, 0,
                                            f(1), f(0), f(0), f(1), f(0), f(0), 0, 0, 108, 48, 156, 8, 2, 2};
                 // The bitmap header starts at 8 + 25*4 = 108; with its two palette entries it is
                 // 40 + 8 = 48 bytes, putting the bits at 156. Each row is padded to one word:
                 // 0x40 sets only the second pixel to index 1 (white), and 0x80 sets only the
                 // first.
                 const auto d = dib(2, 2, 1, 0, {0x000000, 0xffffff}, {0x40, 0x80});
                 w.insert(w.end(), d.begin(), d.end());
                 b.record(EMR_STRETCHBLT, w);
             },
             {{120, 120, 0xffffff}, {180, 120, 0x000000}, {120, 180, 0x000000}, {180, 180, 0xffffff}}},
        Case{"TransparentBltLeavesOutItsColour",
             [](EmfBuilder& b) {
                 // 2 x 1: red, white; white is the transparent colour. Over a blue square.
                 solidBrush(b, 1, kBlue);
                 b.record(EMR_RECTANGLE, {0, 0, 300, 300});
                 // The raster-operation slot carries the transparent colour, white. There is no
                 // palette, so the header is 40 bytes and the bits sit at 108 + 40 = 148.
                 std::vector<uint32_t> w = {0, 0, 0, 0, 100, 100, 100, 100, 0x00ffffff, 0, 0,
                                            f(1), f(0), f(0), f(1), f(0), f(0), 0, 0, 108, 40, 148, 8, 2, 1};
                 // Little-endian, the first word gives bytes 00 00 ff ff and the second ff ff 00
                 // 00. Read as BGR, that is red, then white, then two padding bytes.
                 const auto d = dib(2, 1, 24, 0, {}, {0xffff0000u, 0xffff});
                 w.insert(w.end(), d.begin(), d.end());
                 b.record(EMR_TRANSPARENTBLT, w);
             },
             {{120, 150, 0xff0000}, {180, 150, 0x0000ff}}},
        Case{"SetDIBitsToDeviceWith24Bits",
             [](EmfBuilder& b) {
                 // Destination (50, 60) with a 2 by 1 source. The header sits at 8 + 17*4 = 76 and
                 // the bits at 76 + 40 = 116. The final words are the usage, the start scan 0 and
                 // 1 scan.
                 std::vector<uint32_t> w = {0, 0, 0, 0, 50, 60, 0, 0, 2, 1, 76, 40, 116, 8, 0, 0, 1};
                 // One row: red (00 00 ff), blue (ff 00 00), two bytes of padding.
                 const auto d = dib(2, 1, 24, 0, {}, {0xffff0000u, 0});
                 w.insert(w.end(), d.begin(), d.end());
                 b.record(EMR_SETDIBITSTODEVICE, w);
             },
             {{50, 60, 0xff0000}, {51, 60, 0x0000ff}, {52, 60, 0xffffff}}},
        Case{"RunLengthBitmapIsSkippedAndPlayingGoesOn",
             [](EmfBuilder& b) {
                 // The header sits at 8 + 18*4 = 80; with its one palette entry it is 44 bytes, so
                 // the bits start at 124. The destination is 100 by 100 at the origin.
                 std::vector<uint32_t> w = {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 44, 124, 4, 0, 0x00CC0020, 100, 100};
                 // Compression 1 marks the bits as run-length coded (BI_RLE8). The probe at (50,
                 // 50) must stay white, and the red box drawn after must still appear.
                 const auto d = dib(2, 2, 8, 1, {0x000000}, {0x00010002});
                 w.insert(w.end(), d.begin(), d.end());
                 b.record(EMR_STRETCHDIBITS, w);
                 solidBrush(b, 1, kRed);
                 b.record(EMR_RECTANGLE, {200, 200, 300, 300});
             },
             {{50, 50, 0xffffff}, {250, 250, 0xff0000}}},
        Case{"EmfPlusCommentsAndUnknownRecordsAreSkipped",
             [](EmfBuilder& b) {
                 // Neither this comment record nor the record of unknown type 0x7777 may stop
                 // reading or playing: the ellipse after them must still be filled, leaving the
                 // corner of its box, (105, 105), white.
                 b.record(EMR_GDICOMMENT, {8, 0x2B464D45, 0x12345678});
                 b.record(0x7777, {1, 2, 3});
                 solidBrush(b, 1, kBlue);
                 b.record(EMR_ELLIPSE, {100, 100, 300, 300});
             },
             {{200, 200, 0x0000ff}, {105, 105, 0xffffff}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ForeignRecordText, ExtTextOutAWidensWindows1252)
{
    EmfBuilder b;
    // Height -60 asks for a character height of 60 pixels at weight 700 (bold). The face name
    // takes 16 words, two UTF-16 units in each.
    b.record(EMR_EXTCREATEFONTINDIRECTW, {1, uint32_t(-60), 0, 0, 0, 700, 0, 0, 'A' | 'r' << 16, 'i' | 'a' << 16,
                                          'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    b.record(EMR_SELECTOBJECT, {1});
    // "I\xC4II": A-umlaut in Windows-1252, top-left aligned at (100, 100).
    b.record(EMR_EXTTEXTOUTA, {0, 0, 0, 0, 1, 0, 0, 100, 100, 4, 76, 0, 0, 0, 0, 0, 0,
                               uint32_t('I' | 0xC4 << 8 | 'I' << 16 | 'I' << 24)});
    // The string offset is 8 + 17*4 = 76. Reference point (100, 100), 4 characters, graphics mode
    // 1, and both scale floats are zero.
    const std::vector<uint8_t> bytes = b.finish();
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(ReadEmf(bytes.data(), bytes.size(), doc, error)) << error;
    // The reader must widen byte 0xC4 to U+00C4 through Windows-1252 instead of passing it through
    // as Latin-1 bytes unchanged.
    EXPECT_EQ(Payload<TextArg>(doc.records[2].data).text, u"I\u00C4II");
    const QImage image = RenderToImage(doc, kOneToOneDpi);
    int ink = 0, stray = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            // Counts pixels darker than mid-grey as ink. Every such pixel must lie in the 120 by
            // 70 box right of and below the reference point, and there must be more than 500 of
            // them.
            const bool dark = qGray(image.pixel(x, y)) < 128;
            (x >= 100 && x < 220 && y >= 100 && y < 170 ? ink : stray) += dark;
        }
    EXPECT_GT(ink, 500);
    EXPECT_EQ(stray, 0);
}
