// Metafiles whose 32-bit fields hold the ends of their range: each is read,
// played into a picture and into another metafile, and the bad restore of a
// saved state is ignored, as the reader warns.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/picture.h"
#include "platform/emf/player/render.h"

#include "../emf_builder.h"
#include "page_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace platform::emf;

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

uint32_t w(int32_t v) { return uint32_t(v); }
uint32_t f(float v) { return std::bit_cast<uint32_t>(v); }

EmfDocument read(const std::vector<uint8_t>& bytes)
{
    EmfDocument doc;
    std::string error;
    EXPECT_TRUE(ReadEmf(bytes.data(), bytes.size(), doc, error)) << error;
    return doc;
}

// A red brush (object 1) selected after a SAVEDC, then RESTOREDC(level), then
// a box filled with whatever brush is selected now: red when the restore was
// ignored, the default white when it took the saved state back.
std::vector<uint8_t> restoreThenFill(int32_t level)
{
    emf_test::EmfBuilder page;
    page.record(EMR_SAVEDC, {});
    page.record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0});
    page.record(EMR_SELECTOBJECT, {1});
    page.record(EMR_RESTOREDC, {w(level)});
    page.record(EMR_RECTANGLE, {40, 40, 200, 200});
    return page.finish();
}

// Fields from one of the ends of 32 bits (v, and ~v the other end) in every
// record kind the player draws or keeps state from.
void drawWithEnds(emf_test::EmfBuilder& page, int32_t v)
{
    const uint32_t a = w(v), b = w(~v);
    page.record(EMR_SETBRUSHORGEX, {a, a});
    page.record(EMR_SETPIXELV, {a, b, 0xFF});
    page.record(EMR_MOVETOEX, {a, a});
    page.record(EMR_LINETO, {b, a});
    page.record(EMR_CREATEPEN, {1, 0, a, 0, 0xFF});
    page.record(EMR_SELECTOBJECT, {1});
    page.record(EMR_CREATEBRUSHINDIRECT, {2, 0, 0xFF00, 0});
    page.record(EMR_SELECTOBJECT, {2});
    for (uint32_t type : {EMR_RECTANGLE, EMR_ELLIPSE, EMR_EXCLUDECLIPRECT, EMR_INTERSECTCLIPRECT})
        page.record(type, {a, a, b, b});
    page.record(EMR_ROUNDRECT, {a, a, b, b, a, b});
    for (uint32_t type : {EMR_ARC, EMR_CHORD, EMR_PIE, EMR_ARCTO})
        page.record(type, {a, a, b, b, a, b, b, a});
    for (float angle : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e38f})
        page.record(EMR_ANGLEARC, {a, b, 0xFFFFFFFF, f(angle), f(-angle)});
    for (uint32_t type : {EMR_POLYLINE, EMR_POLYGON, EMR_POLYLINETO})
        page.record(type, {a, a, b, b, 3, a, a, b, a, 0, 0});
    for (uint32_t type : {EMR_POLYBEZIER, EMR_POLYBEZIERTO})
        page.record(type, {a, a, b, b, 4, a, a, b, a, b, b, a, b});
    page.record(EMR_POLYPOLYGON, {a, a, b, b, 2, 4, 2, 2, a, a, b, b, b, a, a, b});
    page.record(EMR_POLYDRAW, {a, a, b, b, 3, a, a, b, a, b, b, 0x00030206});
    // A font of the extreme height, width and escapement, and a text set at the ends.
    std::vector<uint32_t> font = {3, a, a, a, a, a, 0, 0};
    const std::vector<uint32_t> face = emf_test::utf16Words(u"Arial");
    font.insert(font.end(), face.begin(), face.end());
    font.resize(8 + 16, 0);
    page.record(EMR_EXTCREATEFONTINDIRECTW, font);
    page.record(EMR_SELECTOBJECT, {3});
    page.record(EMR_EXTTEXTOUTW, {a, a, b, b, 1, f(1), f(1), a, b, 2, 76, 6, a, a, b, b, 80,
                                  emf_test::utf16Words(u"Ab")[0], a, b});
    // Pattern-only transfers, and a 1 x 1 bitmap from and to the ends.
    for (uint32_t rop : {0x00F00021u, 0x00000042u})
        page.record(EMR_BITBLT, {a, a, b, b, a, a, a, a, rop, a, b, f(1), 0, 0, f(1), 0, 0, 0, 0, 0, 0, 0, 0});
    page.record(EMR_STRETCHDIBITS, {a, a, b, b, a, b, a, b, a, b, 80, 40, 120, 4, 0, 0x00CC0020, a, b,
                                    40, 1, 1, 1 | 24 << 16, 0, 4, 0, 0, 0, 0, 0x000000FF});
    page.record(EMR_STRETCHBLT, {a, a, b, b, a, b, a, b, 0x00CC0020, a, b, f(3e38f), 0, 0, f(-3e38f), f(3e38f),
                                 f(1), 0, 0, 108, 40, 148, 4, a, b,
                                 40, 1, 1, 1 | 24 << 16, 0, 4, 0, 0, 0, 0, 0x0000FF00});
    page.record(EMR_EXTSELECTCLIPRGN, {48, 1, 32, 1, 1, 16, a, a, b, b, a, a, b, b});
    page.record(EMR_FILLRGN, {a, a, b, b, 48, 2, 32, 1, 1, 16, a, a, b, b, a, a, b, b});
    page.record(EMR_PAINTRGN, {a, a, b, b, 48, 32, 1, 1, 16, a, a, b, b, a, a, b, b});
    page.record(EMR_EXTSELECTCLIPRGN, {0, 5});
    page.record(EMR_GRADIENTFILL, {a, a, b, b, 2, 1, 0, a, a, 0xFF00, 0, b, b, 0xFF, 0xFF00, 0, 1});
    page.record(EMR_GRADIENTFILL, {a, a, b, b, 3, 1, 2, a, a, 0xFF00, 0, b, b, 0xFF, 0xFF00, a, b, 0, 0, 0, 1, 2});
    page.record(EMR_SCALEVIEWPORTEXTEX, {a, a, b, b});
    page.record(EMR_SAVEDC, {});
    page.record(EMR_RESTOREDC, {a});
    page.record(EMR_RESTOREDC, {b});
}

// How the page's coordinates reach the device before the records above.
enum class Mapping { Plain, ExtentsAtTheEnds, WorldMagnified, WorldShrunk };

std::vector<uint8_t> pageWithEnds(int32_t v, Mapping mapping)
{
    emf_test::EmfBuilder page;
    const uint32_t a = w(v), b = w(~v);
    switch (mapping) {
    case Mapping::Plain: break;
    case Mapping::ExtentsAtTheEnds:
        page.record(EMR_SETMAPMODE, {8});  // MM_ANISOTROPIC
        page.record(EMR_SETWINDOWORGEX, {a, b});
        page.record(EMR_SETWINDOWEXTEX, {a, b});
        page.record(EMR_SETVIEWPORTORGEX, {b, a});
        page.record(EMR_SETVIEWPORTEXTEX, {b, a});
        break;
    case Mapping::WorldMagnified:
        page.record(EMR_SETWORLDTRANSFORM, {f(1e6f), 0, 0, f(1e6f), f(3e38f), f(-3e38f)});
        break;
    case Mapping::WorldShrunk:
        page.record(EMR_SETWORLDTRANSFORM, {f(1e-30f), 0, 0, f(1e-30f), 0, 0});
        break;
    }
    drawWithEnds(page, v);
    return page.finish();
}

} // namespace

TEST(HostileValues, ARestoreOfALevelNeverSavedIsIgnored)
{
    struct Case {
        int32_t level;
        bool restored;
    };
    // One level saved: -1 and 1 name it; everything else names none.
    const Case cases[] = {{kMin, false}, {kMin + 1, false}, {-2, false}, {0, false}, {2, false},
                          {kMax, false}, {-1, true},        {1, true}};
    for (const Case c : cases) {
        const EmfDocument doc = read(restoreThenFill(c.level));
        if (!c.restored) {
            ASSERT_EQ(doc.warnings.size(), 1u) << c.level;
            EXPECT_EQ(doc.warnings[0], "record 4 (EMR_RESTOREDC) at offset 0x98: RESTOREDC " +
                                           std::to_string(c.level) + " with 1 saved levels is ignored");
        }
        const QImage image = RenderToImage(doc, 96);
        // Frame 100 mm on 200 mm of 800 device pixels: the box covers 10 to 50 mm.
        const QColor inside = image.pixelColor(int(image.width() * 0.3), int(image.height() * 0.3));
        EXPECT_EQ(inside, c.restored ? QColor(Qt::white) : QColor(Qt::red)) << c.level;
    }
}

TEST(HostileValues, TheRestoreOfMinus2To31InAProgramPictureIsIgnoredWherePicturesArePlayed)
{
    // The header of the program's own graphic, SAVEDC, RESTOREDC(-2^31), EOF.
    const std::string file = KELVA_TEST_DATA "/restoredc_int_min.emf";
    Picture picture;
    std::string error;
    ASSERT_TRUE(LoadPicture(file, picture, error)) << error;
    ASSERT_EQ(picture.kind, Picture::Metafile);
    ASSERT_EQ(picture.metafile.warnings.size(), 1u);
    EXPECT_NE(picture.metafile.warnings[0].find("RESTOREDC -2147483648 with 1 saved levels is ignored"),
              std::string::npos);
    const QImage image = RenderToImage(picture.metafile, 96);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));

    // Played into a page of another metafile, as a template picture is.
    InstallPlayer();
    QTemporaryDir dir;
    const std::string outer = dir.filePath("outer.emf").toStdString();
    ASSERT_TRUE(emf_test::recordPage(outer, {0, 0, 10000, 10000}, [&](gdi::DeviceContext& dc) {
        std::string playError;
        EXPECT_TRUE(dc.PlayEnhMetaFile(file, {100, 100, 2000, 2000}, &playError)) << playError;
        EXPECT_TRUE(dc.Rectangle(10, 10, 50, 50)) << "the page goes on after the picture";
    }));
    EmfDocument page;
    ASSERT_TRUE(ReadEmfFile(outer, page, error)) << error;
    int rectangles = 0;
    for (const EmfRecord& r : page.records)
        rectangles += r.type == EMR_RECTANGLE;
    EXPECT_EQ(rectangles, 1);
}

TEST(HostileValues, FieldsAtTheEndsOf32BitsArePlayedIntoPicturesAndMetafiles)
{
    InstallPlayer();
    QTemporaryDir dir;
    const std::pair<Mapping, const char*> mappings[] = {{Mapping::Plain, "plain"},
                                                        {Mapping::ExtentsAtTheEnds, "extents at the ends"},
                                                        {Mapping::WorldMagnified, "world magnified"},
                                                        {Mapping::WorldShrunk, "world shrunk"}};
    for (const int32_t v : {kMin, kMax, kMin + 1, -1}) {
        for (const auto& [mapping, name] : mappings) {
            SCOPED_TRACE(std::to_string(v) + ", " + name);
            const EmfDocument doc = read(pageWithEnds(v, mapping));
            ASSERT_GT(doc.records.size(), 40u);
            const QImage image = RenderToImage(doc, 150);
            EXPECT_EQ(image.size(), QSize(591, 591)) << "100 mm at 150 dpi";

            // Into a page of another metafile, which must come out whole and readable.
            const std::string outer = dir.filePath("outer.emf").toStdString();
            ASSERT_TRUE(emf_test::recordPage(outer, {0, 0, 10000, 10000}, [&](gdi::DeviceContext& dc) {
                EXPECT_TRUE(PlayEmf(dc, doc, {0, 0, 2362, 2362}));
            }));
            EmfDocument nested;
            std::string error;
            ASSERT_TRUE(ReadEmfFile(outer, nested, error)) << error;
            EXPECT_EQ(RenderToImage(nested, 150).size(), QSize(591, 591));
        }
    }
}

TEST(HostileValues, AClipLargerThanThePictureClipsNothingAtAnyResolution)
{
    // A clip set by region (copied or intersected) or by INTERSECTCLIPRECT
    // that reaches to the ends of 32 bits, then a red box over the whole
    // 20 mm picture. At 508 and 1016 dpi the region's far edges are 5 and 10
    // times 2^31 target pixels: held at the end of the range they still lie
    // beyond the picture, so the box is drawn whole.
    struct Clip {
        const char* name;
        int32_t left, top, right, bottom;
    };
    const Clip clips[] = {{"origin to the end", 0, 0, kMax, kMax}, {"end to end", kMin, kMin, kMax, kMax}};
    enum class Record { RegionCopy, RegionAnd, IntersectRect };
    const std::pair<Record, const char*> records[] = {{Record::RegionCopy, "EXTSELECTCLIPRGN RGN_COPY"},
                                                      {Record::RegionAnd, "EXTSELECTCLIPRGN RGN_AND"},
                                                      {Record::IntersectRect, "INTERSECTCLIPRECT"}};
    for (const Clip& clip : clips) {
        for (const auto& [record, recordName] : records) {
            emf_test::EmfBuilder page;
            // The frame 0 .. 20 mm: 80 device units of the file.
            page.set(32, 2000);
            page.set(36, 2000);
            const uint32_t l = w(clip.left), t = w(clip.top), r = w(clip.right), b = w(clip.bottom);
            if (record == Record::IntersectRect) {
                page.record(EMR_INTERSECTCLIPRECT, {l, t, r, b});
            } else {
                const uint32_t mode = record == Record::RegionCopy ? 5 : 1;  // RGN_COPY, RGN_AND
                page.record(EMR_EXTSELECTCLIPRGN, {48, mode, 32, 1, 1, 16, l, t, r, b, l, t, r, b});
            }
            page.record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0});
            page.record(EMR_SELECTOBJECT, {1});
            page.record(EMR_RECTANGLE, {0, 0, 80, 80});
            const EmfDocument doc = read(page.finish());
            for (const int dpi : {25, 72, 96, 150, 254, 300, 400, 508, 600, 720, 1016, 1200}) {
                const QImage image = RenderToImage(doc, dpi);
                ASSERT_FALSE(image.isNull());
                const int wide = image.width(), high = image.height();
                for (const QPoint at : {QPoint(wide / 2, high / 2), QPoint(wide / 8, high / 8),
                                        QPoint(wide * 7 / 8, high * 7 / 8), QPoint(wide / 8, high * 7 / 8)})
                    EXPECT_EQ(image.pixelColor(at), QColor(Qt::red))
                        << clip.name << ", " << recordName << ", " << dpi << " dpi at " << at.x() << "," << at.y();
            }
        }
    }
}
