// Bitmaps of every record kind the player plays, under plain and mirroring
// mappings, at every whole resolution from 10 to 150 dpi, plain and
// antialiased: every one is drawn without a signal, a thin one keeps at
// least one row of pixels and an ordinary one covers its box. The same for
// such a picture placed into a recorded page, as page templates place theirs.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/picture.h"
#include "platform/emf/player/render.h"
#include "platform/emf/tests/emf_builder.h"

#include "page_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace platform::emf;
using emf_test::EmfBuilder;

namespace {

uint32_t f(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

// The builder's reference device has 4 pixels per millimetre; the picture's
// frame is cut to 40 x 20 mm so that the images stay small.
constexpr double kFrameWidthMm = 40, kFrameHeightMm = 20;

void setFrame(EmfBuilder& b, double widthMm, double heightMm)
{
    b.set(16, uint32_t(std::lround(widthMm * 4)));  // bounds, device pixels
    b.set(20, uint32_t(std::lround(heightMm * 4)));
    b.set(32, uint32_t(std::lround(widthMm * 100)));  // frame, 0.01 mm
    b.set(36, uint32_t(std::lround(heightMm * 100)));
}

enum class Kind { StretchDIBits, SetDIBitsToDevice, BitBlt, StretchBlt, AlphaBlend, TransparentBlt };

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::StretchDIBits: return "STRETCHDIBITS";
    case Kind::SetDIBitsToDevice: return "SETDIBITSTODEVICE";
    case Kind::BitBlt: return "BITBLT";
    case Kind::StretchBlt: return "STRETCHBLT";
    case Kind::AlphaBlend: return "ALPHABLEND";
    case Kind::TransparentBlt: return "TRANSPARENTBLT";
    }
    return "?";
}

// A mapping from the page (millimetres from its top left corner) to logical
// units: logical = (page - origin) * unitsPerMm, per axis and with sign.
struct Mapping {
    const char* name;
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> setup;
    double originXMm, originYMm;
    double unitsX, unitsY;  // logical units per millimetre; negative: the axis runs the other way
};

const std::vector<Mapping>& mappings()
{
    static const std::vector<Mapping> all = {
        {"MM_TEXT", {{EMR_SETMAPMODE, {1}}}, 0, 0, 4, 4},
        {"MM_LOMETRIC", {{EMR_SETMAPMODE, {2}}}, 0, 0, 10, -10},
        {"MM_HIMETRIC", {{EMR_SETMAPMODE, {3}}}, 0, 0, 100, -100},
        {"MM_ANISOTROPIC y up",
         {{EMR_SETMAPMODE, {8}}, {EMR_SETWINDOWEXTEX, {10, 10}}, {EMR_SETVIEWPORTEXTEX, {4, uint32_t(-4)}}},
         0, 0, 10, -10},
        {"MM_ANISOTROPIC x left and y up",
         {{EMR_SETMAPMODE, {8}},
          {EMR_SETWINDOWEXTEX, {10, 10}},
          {EMR_SETVIEWPORTEXTEX, {uint32_t(-4), uint32_t(-4)}},
          {EMR_SETVIEWPORTORGEX, {uint32_t(kFrameWidthMm * 4), 0}}},
         kFrameWidthMm, 0, -10, -10},
    };
    return all;
}

// A 32-bit DIB of one colour: BITMAPINFOHEADER and bits as words.
std::vector<uint32_t> solidDib(uint32_t w, uint32_t h, uint32_t rgb)
{
    std::vector<uint32_t> v = {40, w, h, 1 | 32 << 16, 0, w * h * 4, 0, 0, 0, 0};
    v.resize(v.size() + size_t(w) * h, 0xff000000u | rgb);
    return v;
}

int32_t logicalRound(double v) { return int32_t(std::lround(v)); }

// One bitmap record covering the page box (millimetres) in colour rgb. With
// `mirrored` the record's extents run against the page's axes from the
// opposite corner (where the record can say so), which mirrors the image.
void placeBitmap(EmfBuilder& b, Kind kind, const Mapping& m, double xMm, double yMm, double wMm, double hMm,
                 uint32_t rgb, bool mirrored)
{
    int32_t x = logicalRound((xMm - m.originXMm) * m.unitsX), y = logicalRound((yMm - m.originYMm) * m.unitsY);
    int32_t cx = logicalRound(wMm * m.unitsX), cy = logicalRound(hMm * m.unitsY);
    // SETDIBITSTODEVICE has no destination size: its extents are the source's, never negative.
    const bool fixed = kind == Kind::SetDIBitsToDevice;
    if (fixed ? cx < 0 : mirrored) {
        x += cx;
        cx = -cx;
    }
    if (fixed ? cy < 0 : mirrored) {
        y += cy;
        cy = -cy;
    }
    // The records that stretch take a small bitmap; the others one pixel per logical unit.
    const bool stretched = !fixed && kind != Kind::BitBlt;
    const uint32_t w = std::min<uint32_t>(uint32_t(std::abs(cx)), stretched ? 61 : UINT32_MAX);
    const uint32_t h = std::min<uint32_t>(uint32_t(std::abs(cy)), stretched ? 13 : UINT32_MAX);
    const std::vector<uint32_t> dib = solidDib(w, h, rgb);
    const uint32_t bmi = 40, bits = w * h * 4;
    std::vector<uint32_t> r = {0, 0, 0, 0};  // bounds: not read when playing
    switch (kind) {
    case Kind::StretchDIBits:
        r.insert(r.end(), {uint32_t(x), uint32_t(y), 0, 0, w, h, 80, bmi, 80 + bmi, bits, 0, 0x00CC0020,
                           uint32_t(cx), uint32_t(cy)});
        break;
    case Kind::SetDIBitsToDevice:
        r.insert(r.end(), {uint32_t(x), uint32_t(y), 0, 0, w, h, 76, bmi, 76 + bmi, bits, 0, 0, h});
        break;
    case Kind::BitBlt:
        // The source runs the way the destination does, from the bitmap's far edge when negative.
        r.insert(r.end(), {uint32_t(x), uint32_t(y), uint32_t(cx), uint32_t(cy), 0x00CC0020, cx < 0 ? w : 0,
                           cy < 0 ? h : 0, f(1), f(0), f(0), f(1), f(0), f(0), 0, 0, 100, bmi, 100 + bmi, bits});
        break;
    case Kind::StretchBlt:
    case Kind::AlphaBlend:
    case Kind::TransparentBlt: {
        const uint32_t op = kind == Kind::StretchBlt ? 0x00CC0020 : kind == Kind::AlphaBlend ? 0x01FF0000 : 0xffffff;
        r.insert(r.end(), {uint32_t(x), uint32_t(y), uint32_t(cx), uint32_t(cy), op, 0, 0, f(1), f(0), f(0), f(1),
                           f(0), f(0), 0, 0, 108, bmi, 108 + bmi, bits, w, h});
        break;
    }
    }
    r.insert(r.end(), dib.begin(), dib.end());
    const uint32_t type = kind == Kind::StretchDIBits       ? EMR_STRETCHDIBITS
                          : kind == Kind::SetDIBitsToDevice ? EMR_SETDIBITSTODEVICE
                          : kind == Kind::BitBlt            ? EMR_BITBLT
                          : kind == Kind::StretchBlt        ? EMR_STRETCHBLT
                          : kind == Kind::AlphaBlend        ? EMR_ALPHABLEND
                                                            : EMR_TRANSPARENTBLT;
    b.record(type, r);
}

constexpr QRgb kThin = 0xff0000, kThinMirrored = 0x00c000, kOrdinary = 0x0000ff;

// Whether a pixel shows the colour (one of the three above), alone or blended
// with the white page at an antialiased edge.
bool tinted(QRgb pixel, QRgb colour)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    switch (colour) {
    case kThin: return g == b && r > g;
    case kThinMirrored: return r == b && g > r;
    default: return r == g && b > r;
    }
}

// A box's pixels in an image: those of its exact colour, those tinted by it
// and those tinted by it outside `around`.
struct Count {
    int exact = 0, tinted = 0, astray = 0;
};

Count countColour(const QImage& image, QRgb colour, const QRect& around)
{
    Count n;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x] & 0xffffff;
            if (p == 0xffffff || !tinted(p, colour))
                continue;
            ++n.tinted;
            n.exact += p == colour;
            n.astray += !around.contains(x, y);
        }
    }
    return n;
}

// The pixels a box of the page (millimetres) takes at dpi: at least one row
// and column, give or take a pixel at each edge.
struct Expected {
    QRect around;  // where its pixels may be
    int least, most;
};

Expected expectedBox(double xMm, double yMm, double wMm, double hMm, double dpi)
{
    const double px = dpi / 25.4;
    const double w = wMm * px, h = hMm * px;
    const QRect around(int(std::floor(xMm * px)) - 2, int(std::floor(yMm * px)) - 2, int(std::ceil(w)) + 5,
                       int(std::ceil(h)) + 5);
    const int least = int(std::max(1.0, std::floor(w - 2))) * int(std::max(1.0, std::floor(h - 2)));
    const int most = int(std::ceil(w + 2)) * int(std::ceil(std::max(h, 1.0) + 2));
    return {around, least, most};
}

// Checks one box of the image: nothing of its colour elsewhere, at least its
// inner pixels in its exact colour (or tinted by it where the edges are
// blended), no more than its outer ones.
void expectBox(const QImage& image, QRgb colour, const Expected& e, bool exact, const std::string& what)
{
    const Count n = countColour(image, colour, e.around);
    EXPECT_EQ(n.astray, 0) << what;
    EXPECT_GE(exact ? n.exact : n.tinted, e.least) << what;
    EXPECT_LE(n.tinted, e.most) << what;
}

std::string describe(double dpi, bool antialias) { return std::to_string(int(dpi)) + " dpi" + (antialias ? ", antialiased" : ""); }

} // namespace

// Thin bitmaps (20 x 0.8 mm, under one pixel high up to 31 dpi), one drawn
// along the page's axes and one mirrored, and an ordinary one (20 x 4 mm).
class BitmapRecords : public ::testing::TestWithParam<Kind> {};

TEST_P(BitmapRecords, UnderEveryMappingAtEveryResolution)
{
    const Kind kind = GetParam();
    {
        for (const Mapping& m : mappings()) {
            SCOPED_TRACE(std::string(kindName(kind)) + " under " + m.name);
            EmfBuilder b;
            setFrame(b, kFrameWidthMm, kFrameHeightMm);
            for (const auto& [type, words] : m.setup)
                b.record(type, words);
            placeBitmap(b, kind, m, 2.3, 3.1, 20, 0.8, kThin, false);
            placeBitmap(b, kind, m, 2.3, 6.7, 20, 0.8, kThinMirrored, true);
            placeBitmap(b, kind, m, 2.3, 11.3, 20, 4, kOrdinary, false);
            const std::vector<uint8_t> bytes = b.finish();
            EmfDocument doc;
            std::string error;
            ASSERT_TRUE(ReadEmf(bytes.data(), bytes.size(), doc, error)) << error;
            for (int dpi = 10; dpi <= 150; ++dpi) {
                for (const bool antialias : {false, true}) {
                    const QImage image = RenderToImage(doc, dpi, antialias);
                    ASSERT_EQ(image.width(), std::lround(kFrameWidthMm / 25.4 * dpi)) << describe(dpi, antialias);
                    struct {
                        QRgb colour;
                        double yMm, hMm;
                    } boxes[] = {{kThin, 3.1, 0.8}, {kThinMirrored, 6.7, 0.8}, {kOrdinary, 11.3, 4}};
                    for (const auto& box : boxes) {
                        std::ostringstream what;
                        what << describe(dpi, antialias) << ", colour " << std::hex << box.colour;
                        // Only a transparent bitmap's edges are smoothed when antialiased.
                        const bool exact = !(antialias && kind == Kind::TransparentBlt);
                        expectBox(image, box.colour, expectedBox(2.3, box.yMm, 20, box.hMm, dpi), exact, what.str());
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BitmapRecords,
                         ::testing::Values(Kind::StretchDIBits, Kind::SetDIBitsToDevice, Kind::BitBlt,
                                           Kind::StretchBlt, Kind::AlphaBlend, Kind::TransparentBlt),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(kindName(info.param)); });

// Drawn under a mirroring mapping, a bitmap lands on the same pixels as drawn
// under a plain one: the mirroring turns the image, never moves it.
TEST(BitmapResolutions, MirroringMappingsPlaceABitmapOnThePlainMappingsPixels)
{
    for (const Kind kind : {Kind::StretchDIBits, Kind::StretchBlt}) {
        std::vector<QImage> images;
        for (const Mapping& m : mappings()) {
            EmfBuilder b;
            setFrame(b, kFrameWidthMm, kFrameHeightMm);
            for (const auto& [type, words] : m.setup)
                b.record(type, words);
            placeBitmap(b, kind, m, 4, 5, 20, 8, kOrdinary, false);
            const std::vector<uint8_t> bytes = b.finish();
            EmfDocument doc;
            std::string error;
            ASSERT_TRUE(ReadEmf(bytes.data(), bytes.size(), doc, error)) << error;
            images.push_back(RenderToImage(doc, 96));
        }
        for (size_t i = 1; i < images.size(); ++i)
            EXPECT_EQ(images[i], images[0]) << kindName(kind) << " under " << mappings()[i].name;
        expectBox(images[0], kOrdinary, expectedBox(4, 5, 20, 8, 96), true, kindName(kind));
    }
}

// The picture that page templates place: a thin bitmap under MM_LOMETRIC,
// 20 x 0.8 mm, and an ordinary one. Placed into an A4 page recorded at
// 600 dpi at several sizes and places; the page rendered at every whole
// resolution from 10 to 150 dpi draws each of them.
TEST(BitmapResolutions, ARecordedPageHoldingThinBitmapsRendersAtEveryResolution)
{
    const Mapping& lometric = mappings()[1];
    const auto picture = [&](double hMm, QRgb colour) {
        EmfBuilder b;
        setFrame(b, 20, hMm);
        b.record(EMR_SETMAPMODE, {2});
        placeBitmap(b, Kind::StretchDIBits, lometric, 0, 0, 20, hMm, colour, false);
        const std::vector<uint8_t> bytes = b.finish();
        Picture p;
        std::string error;
        EXPECT_TRUE(LoadPictureBytes(bytes.data(), bytes.size(), p, error)) << error;
        return p;
    };
    const Picture thin = picture(0.8, kThin), ordinary = picture(10, kOrdinary);
    ASSERT_EQ(thin.kind, Picture::Metafile);
    ASSERT_EQ(ordinary.kind, Picture::Metafile);

    // Page millimetres to the recorder's 600-dpi pixels, as a template's elements are placed.
    const auto dev = [](double mm) { return gdi::LONG(std::lround(mm / 25.4 * 600)); };
    struct Placed {
        const Picture* picture;
        double xMm, yMm, wMm, hMm;
        QRgb colour;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 8; ++i)  // natural size and half of it, on eight fractions of a pixel
        placed.push_back({&thin, 20 + 0.37 * i, 20 + 15.13 * i, i % 2 ? 10.0 : 20.0, i % 2 ? 0.4 : 0.8, kThin});
    placed.push_back({&ordinary, 120, 40, 20, 10, kOrdinary});

    QTemporaryDir dir;
    const std::string path = dir.filePath("page.emf").toStdString();
    ASSERT_TRUE(emf_test::recordPage(path, {0, 0, 21000, 29700}, [&](gdi::DeviceContext& dc) {
        dc.SetMapMode(gdi::MM_TEXT);
        for (const Placed& p : placed)
            EXPECT_TRUE(DrawPicture(dc, *p.picture,
                                    {dev(p.xMm), dev(p.yMm), dev(p.xMm + p.wMm), dev(p.yMm + p.hMm)}));
    }));
    EmfDocument page;
    std::string error;
    ASSERT_TRUE(ReadEmfFile(path, page, error)) << error;
    ASSERT_GE(std::count_if(page.records.begin(), page.records.end(),
                            [](const EmfRecord& r) { return r.type == EMR_STRETCHDIBITS; }),
              9);

    for (int dpi = 10; dpi <= 150; ++dpi) {
        for (const bool antialias : {false, true}) {
            const QImage image = RenderToImage(page, dpi, antialias);
            std::map<QRgb, int> inBoxes;
            for (const Placed& p : placed) {
                std::ostringstream what;
                what << describe(dpi, antialias) << " at " << p.xMm << ", " << p.yMm << " mm";
                const Expected e = expectedBox(p.xMm, p.yMm, p.wMm, p.hMm, dpi);
                const Count n = countColour(image.copy(e.around), p.colour, QRect(QPoint(0, 0), e.around.size()));
                EXPECT_GE(n.exact, e.least) << what.str();
                EXPECT_LE(n.tinted, e.most) << what.str();
                inBoxes[p.colour] += n.tinted;
            }
            for (const auto& [colour, n] : inBoxes)
                EXPECT_EQ(countColour(image, colour, image.rect()).tinted, n)
                    << describe(dpi, antialias) << ": colour " << std::hex << colour << " off its boxes";
        }
    }
}

// A page drawn zoomed onto a window: the painter's own transform scales the
// device pixels (and here may mirror them too). A thin bitmap under a y-up
// mapping keeps a row at every zoom and stays where the zoom puts it.
TEST(BitmapResolutions, ZoomedPainterDrawsAThinBitmapAtEveryZoom)
{
    for (const bool mirroredPainter : {false, true}) {
        for (int step = 1; step <= 40; ++step) {
            const double zoom = step / 40.0;
            QImage image(120, 60, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // 96-dpi device pixels onto the window, moved by a fraction of a pixel.
            QTransform toWindow = QTransform::fromTranslate(3.3, mirroredPainter ? 57.2 : 2.7);
            toWindow.scale(zoom, mirroredPainter ? -zoom : zoom);
            {
                gdi::DeviceCaps caps;
                caps.dpiX = caps.dpiY = 96;
                caps.pageWidthPx = caps.printableWidthPx = 400;
                caps.pageHeightPx = caps.printableHeightPx = 200;
                PainterDC dc(painter, caps, toWindow);
                dc.setAntialiasing(true);
                dc.SetMapMode(gdi::MM_LOMETRIC);
                gdi::DIB bits;
                bits.width = 7;
                bits.height = 5;
                bits.pixels.assign(35, 0xff000000u | kThin);
                // 20 x 0.8 mm from 10 mm right and 10 mm down: device 37.8, 37.8 to 113.4, 40.8.
                dc.StretchDIBits(100, -100, 200, -8, 0, 0, 7, 5, bits, gdi::SRCCOPY);
            }
            painter.end();
            const QRectF device(QPointF(100 * 96 / 254.0, 100 * 96 / 254.0), QPointF(300 * 96 / 254.0, 108 * 96 / 254.0));
            const QRectF onWindow = toWindow.mapRect(device);
            const QRect around = onWindow.toAlignedRect().adjusted(-1, -1, 1, 1);
            const Count n = countColour(image, kThin, around);
            std::ostringstream what;
            what << "zoom " << zoom << (mirroredPainter ? ", mirrored painter" : "");
            EXPECT_EQ(n.astray, 0) << what.str();
            EXPECT_GE(n.exact, std::max(1, int(std::floor(onWindow.width() - 2)))) << what.str();
            EXPECT_LE(n.tinted, int(std::ceil(onWindow.width() + 2) * std::ceil(std::max(1.0, onWindow.height()) + 2)))
                << what.str();
        }
    }
}
