/*
 * Writes pages through EmfRecorder and reads the files back with readEmf to check header fields,
 * record counts, record layouts at the format's byte offsets, and the bounds the recorder
 * accumulates. Each test records into its own file in the fixture's temporary folder, closes the
 * recorder and then inspects the EmfFile. Some tests compare against values the recorder itself
 * reports, such as text extents and metrics, because exact font sizes depend on the installed
 * font. Other tests cover failed writes and replaced files, object slots reused across create and
 * delete, objects deleted while a saved level holds them, DrawText output, and coordinates at the
 * ends of the 32-bit range.
 */
#include "platform/gdi/emf_recorder.h"
#include "platform/emf/emf_records.h"
#include "platform/gdi/reference_device.h"

#include "emf_test_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace gdi;
namespace emf = platform::emf;
using gdi_test::EmfFile;
using gdi_test::readEmf;

namespace {

class EmfRecorderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    DeviceCaps a4 = virtualA4(600, 600);
    std::string file(const char* name) { return dir.filePath(name).toStdString(); }
    // The application and page names separated by a NUL and ended by two, 23 UTF-16 units in all,
    // as EmptyPageHasHeaderAndEofOnly checks.
    static std::u16string desc() { return EmfRecorder::makeDescription("KELVA-Software", "page 1"); }
    // 10 pt Arial at 600 dpi.
    static HFONT arial(DeviceContext& dc)
    {
        return dc.CreateFont(-83, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, 0, 0,
                             0, "Arial");
    }
};

} // namespace

TEST_F(EmfRecorderTest, EmptyPageHasHeaderAndEofOnly)
{
    const std::string path = file("empty.emf");
    EmfRecorder rec(path, {0, 0, 0, 0}, desc(), a4);
    ASSERT_TRUE(rec.close()) << rec.error();
    const EmfFile f = readEmf(path);
    ASSERT_TRUE(f.valid) << f.problem;
    EXPECT_EQ(f.list.size(), 2u);
    EXPECT_EQ(f.records, 2u);
    EXPECT_EQ(f.bytes, f.fileSize);
    // One handle, because index 0 is counted even when no object was created.
    EXPECT_EQ(f.handles, 1);
    // Nothing drawn: the empty bounds GDI writes.
    EXPECT_EQ(std::vector<int>(f.bounds, f.bounds + 4), (std::vector<int>{0, 0, -1, -1}));
    // A frame of no size takes the reference page (A4 in 0.01 mm).
    EXPECT_EQ(std::vector<int>(f.frame, f.frame + 4), (std::vector<int>{0, 0, 21000, 29700}));
    // The reference page in pixels: 210 mm / 25.4 × 600 = 4960.6 → 4961, and 297 mm gives 7015.7 →
    // 7016.
    EXPECT_EQ(f.devicePx[0], 4961);
    EXPECT_EQ(f.devicePx[1], 7016);
    EXPECT_EQ(f.deviceMm[0], 210);
    EXPECT_EQ(f.deviceMm[1], 297);
    EXPECT_EQ(f.deviceUm[0], 210000);
    EXPECT_EQ(f.deviceUm[1], 297000);
    EXPECT_EQ(f.description, std::u16string(u"KELVA-Software\0page 1\0\0", 23));
}

TEST_F(EmfRecorderTest, GivenFrameIsKept)
{
    const std::string path = file("frame.emf");
    EmfRecorder rec(path, {100, 200, 5100, 3200}, desc(), a4);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    EXPECT_EQ(std::vector<int>(f.frame, f.frame + 4), (std::vector<int>{100, 200, 5100, 3200}));
}

TEST_F(EmfRecorderTest, CountsAndBoundsAreExact)
{
    const std::string path = file("counts.emf");
    EmfRecorder rec(path, {0, 0, 21000, 29700}, desc(), a4);
    rec.SetMapMode(MM_TEXT);                       // SETMAPMODE
    rec.SetBkMode(TRANSPARENT);                    // SETBKMODE
    rec.Rectangle(100, 200, 300, 400);             // RECTANGLE, default one-pixel pen
    const HPEN wide = rec.CreatePen(PS_SOLID, 10, RGB(255, 0, 0));
    const HGDIOBJ old = rec.SelectObject(HGDIOBJ(wide));  // CREATEPEN + SELECTOBJECT
    rec.MoveToEx(1000, 1000);                      // MOVETOEX
    rec.LineTo(2000, 1000);                        // LINETO
    rec.SelectObject(old);                         // SELECTOBJECT (stock)
    rec.DeleteObject(wide);                        // DELETEOBJECT
    // recordCount includes the header and end-of-file records even before close: the nine records
    // marked above plus those two.
    EXPECT_EQ(rec.recordCount(), 11u);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    ASSERT_TRUE(f.valid) << f.problem;
    EXPECT_EQ(f.records, 11u);
    EXPECT_EQ(f.list.size(), 11u);
    EXPECT_EQ(f.bytes, f.fileSize);
    EXPECT_EQ(f.handles, 2);  // index 0 and the pen's index 1
    // Rectangle: right and bottom exclusive; the 10-pixel line: 5 pixels each side.
    EXPECT_EQ(std::vector<int>(f.bounds, f.bounds + 4), (std::vector<int>{100, 200, 2005, 1005}));
    // Offsets from the record start: the object index at 8, then the style at 12, the width's x at
    // 16 and the colour at 24, with red in the low byte.
    const gdi_test::EmfRecord* pen = f.first(emf::EMR_CREATEPEN);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->i32(8), 1);       // object index
    EXPECT_EQ(pen->i32(12), PS_SOLID);
    EXPECT_EQ(pen->i32(16), 10);     // width
    EXPECT_EQ(pen->i32(24), 0xFF);   // red
    EXPECT_EQ(f.first(emf::EMR_SELECTOBJECT)->i32(8), 1);
    EXPECT_EQ(f.list[8].type, emf::EMR_SELECTOBJECT);
    // Stock objects are written as their index with the top bit set; list[8] is the second
    // selection, after the header, the two modes, the rectangle, the pen creation, the first
    // selection, the move and the line.
    EXPECT_EQ(std::uint32_t(f.list[8].i32(8)), 0x80000000u | BLACK_PEN);
    EXPECT_EQ(f.list[9].type, emf::EMR_DELETEOBJECT);
}

TEST_F(EmfRecorderTest, CoordinatesBeyondSixteenBitsUseThe32BitRecords)
{
    const std::string path = file("wide.emf");
    EmfRecorder rec(path, {}, desc(), a4);
    // Both ends of the 16-bit range still fit, so this polyline uses the 16-bit record; the other
    // calls carry larger values and use the 32-bit records.
    const POINT small[3] = {{10, 20}, {30000, -32768}, {5, 32767}};
    const POINT large[3] = {{10, 20}, {40000, 20}, {10, -70000}};
    rec.Polyline(small, 3);
    rec.Polyline(large, 3);
    rec.Polygon(large, 3);
    const int counts[2] = {3, 3};
    const POINT both[6] = {small[0], small[1], small[2], large[0], large[1], large[2]};
    rec.PolyPolygon(both, counts, 2);
    const POINT bez[4] = {{0, 0}, {10, 100000}, {20, 0}, {30, 0}};
    rec.PolyBezier(bez, 4);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    ASSERT_TRUE(f.valid) << f.problem;
    const gdi_test::EmfRecord* p16 = f.first(emf::EMR_POLYLINE16);
    ASSERT_NE(p16, nullptr);
    EXPECT_EQ(p16->i32(24), 3);
    // POLYLINE16 points are 4 bytes each from offset 28, with y in the second half; POLYLINE
    // points take 8 bytes.
    EXPECT_EQ(p16->i16(28 + 4 * 1 + 2), -32768);
    EXPECT_EQ(p16->i16(28 + 4 * 2 + 2), 32767);
    const gdi_test::EmfRecord* p32 = f.first(emf::EMR_POLYLINE);
    ASSERT_NE(p32, nullptr);
    EXPECT_EQ(p32->i32(28 + 8 * 1), 40000);
    EXPECT_EQ(p32->i32(28 + 8 * 2 + 4), -70000);
    EXPECT_EQ(f.count(emf::EMR_POLYGON), 1u);
    EXPECT_EQ(f.count(emf::EMR_POLYPOLYGON), 1u);
    EXPECT_EQ(f.count(emf::EMR_POLYBEZIER), 1u);
    // bounds[3] = 100000 can only come from the Bezier's control point, although the curve itself
    // peaks near 3 × 1/3 × 4/9 × 100000 ≈ 44444, so the bounds follow the control points.
    EXPECT_EQ(f.bounds[1], -70000);
    EXPECT_EQ(f.bounds[2], 40000);
    EXPECT_EQ(f.bounds[3], 100000);
}

// Five records per round (create, select, rectangle, reselect, delete) plus the header and
// end-of-file records; handles of 2 shows that every brush took the same freed slot 1.
TEST_F(EmfRecorderTest, TenThousandObjectsCreatedAndDeletedReuseOneSlot)
{
    const std::string path = file("objects.emf");
    EmfRecorder rec(path, {}, desc(), a4);
    for (int i = 0; i < 10000; ++i) {
        const HBRUSH brush = rec.CreateSolidBrush(RGB(i % 256, 0, 0));
        const HGDIOBJ old = rec.SelectObject(HGDIOBJ(brush));
        rec.Rectangle(i % 4000, 0, i % 4000 + 10, 10);
        rec.SelectObject(old);
        ASSERT_TRUE(rec.DeleteObject(brush));
    }
    EXPECT_EQ(rec.liveObjectCount(), 0u);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    ASSERT_TRUE(f.valid) << f.problem;
    EXPECT_EQ(f.records, 2u + 10000u * 5u);
    EXPECT_EQ(f.count(emf::EMR_CREATEBRUSHINDIRECT), 10000u);
    EXPECT_EQ(f.count(emf::EMR_DELETEOBJECT), 10000u);
    EXPECT_EQ(f.handles, 2);
}

TEST_F(EmfRecorderTest, TextIsUtf16WithOneAdvancePerUnit)
{
    const std::string path = file("text.emf");
    EmfRecorder rec(path, {}, desc(), a4);
    const HFONT font = arial(rec);
    const HGDIOBJ old = rec.SelectObject(HGDIOBJ(font));
    rec.TextOut(100, 100, std::string_view("Grüße €"));
    SIZE extent;
    ASSERT_TRUE(rec.GetTextExtentPoint32(std::string_view("Grüße €"), extent));
    rec.SelectObject(old);
    rec.DeleteObject(font);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    ASSERT_TRUE(f.valid) << f.problem;

    const gdi_test::EmfRecord* fontRec = f.first(emf::EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_NE(fontRec, nullptr);
    // The font record holds the object index at 8 and the LOGFONT from 12, whose height comes
    // first and whose face name starts 28 bytes in; "l" is unit 4 of "Arial", hence the extra 8
    // bytes.
    EXPECT_EQ(fontRec->i32(12), -83);
    EXPECT_EQ(fontRec->u16(12 + 28), u'A');  // face name after the numeric fields
    EXPECT_EQ(fontRec->u16(12 + 28 + 8), u'l');

    const gdi_test::EmfRecord* t = f.first(emf::EMR_EXTTEXTOUTW);
    ASSERT_NE(t, nullptr);
    // In the text record, the character count is at 44, the string offset at 48, the options at
    // 52, the clip rectangle from 56 and the offset of the advances at 72, all counted from the
    // record's start.
    const int n = t->i32(44);
    ASSERT_EQ(n, 7);
    const std::uint32_t offString = std::uint32_t(t->i32(48));
    const std::uint32_t offDx = std::uint32_t(t->i32(72));
    std::u16string text;
    for (int i = 0; i < n; ++i)
        text.push_back(char16_t(t->u16(offString + 2 * std::uint32_t(i))));
    // The UTF-8 input comes out as 7 UTF-16 units, with ü, ß and € one unit each.
    EXPECT_EQ(text, u"Grüße €");
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        const int a = t->i32(offDx + 4 * std::uint32_t(i));
        EXPECT_GT(a, 0) << "unit " << i;
        sum += a;
    }
    // The advances, each positive, must add up to the width GetTextExtentPoint32 reports.
    EXPECT_EQ(sum, extent.cx);
    // Bounds: the text cell from (100, 100), as wide as the text.
    EXPECT_EQ(f.bounds[0], 100);
    EXPECT_EQ(f.bounds[1], 100);
    // Bounds are inclusive, hence the −1 on both far edges.
    EXPECT_EQ(f.bounds[2], 100 + extent.cx - 1);
    EXPECT_EQ(f.bounds[3], 100 + extent.cy - 1);
}

TEST_F(EmfRecorderTest, FailedWriteLeavesNoFileAndReportsIt)
{
    // The folder does not exist, so the file cannot be created; the error must name the file, and
    // no partial file may remain.
    const std::string path = file("missing/folder/page.emf");
    EmfRecorder rec(path, {}, desc(), a4);
    rec.Rectangle(0, 0, 10, 10);
    EXPECT_FALSE(rec.close());
    EXPECT_NE(rec.error().find("page.emf"), std::string::npos) << rec.error();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_FALSE(rec.close());  // a second close is refused
}

TEST_F(EmfRecorderTest, ExistingFileIsReplacedWhole)
{
    const std::string path = file("old.emf");
    {
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // 100000 bytes, more than the new page needs: a file size equal to the header's byte count
        // shows that the old tail was not left behind.
        old.write(QByteArray(100000, 'x'));
    }
    EmfRecorder rec(path, {}, desc(), a4);
    rec.Ellipse(0, 0, 100, 100);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    EXPECT_TRUE(f.valid) << f.problem;
    EXPECT_EQ(f.bytes, f.fileSize);
    // Only the metafile and no temporary file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(EmfRecorderTest, DestroyedWhileOpenStillWritesTheFile)
{
    const std::string path = file("destroyed.emf");
    {
        // There is no close call here, so the destructor must finish and write the file.
        EmfRecorder rec(path, {}, desc(), a4);
        rec.Rectangle(0, 0, 10, 10);
    }
    const EmfFile f = readEmf(path);
    EXPECT_TRUE(f.valid) << f.problem;
    EXPECT_EQ(f.count(emf::EMR_RECTANGLE), 1u);
}

TEST_F(EmfRecorderTest, ObjectDeletedWhileSavedIsReleasedWhenItsLevelEnds)
{
    const std::string path = file("saved.emf");
    EmfRecorder rec(path, {}, desc(), a4);
    const HPEN a = rec.CreatePen(PS_DASH, 1, RGB(0, 0, 255));
    rec.SelectObject(a);
    ASSERT_EQ(rec.SaveDC(), 1);
    rec.SelectObject(HPEN{GetStockObject(NULL_PEN)});
    // Deleting a pen that a saved level still holds succeeds for the caller at once and the handle
    // stops resolving, but no record is written yet and the object stays live until RestoreDC.
    EXPECT_TRUE(rec.DeleteObject(a));     // held by the saved level: kept for now
    EXPECT_EQ(rec.liveObjectCount(), 1u);
    EXPECT_EQ(rec.objectKind(a), ObjectKind::None);
    ASSERT_TRUE(rec.RestoreDC(-1));
    // The restored level would select the deleted pen: the default takes its place.
    EXPECT_EQ(rec.GetCurrentObject(ObjectKind::Pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(rec.liveObjectCount(), 0u);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    ASSERT_TRUE(f.valid);
    std::vector<std::uint32_t> types;
    for (const auto& r : f.list)
        types.push_back(r.type);
    // After RESTOREDC the recorder selects the default pen in place of the deleted one, and only
    // then writes the delayed DELETEOBJECT.
    EXPECT_EQ(types, (std::vector<std::uint32_t>{emf::EMR_HEADER, emf::EMR_CREATEPEN, emf::EMR_SELECTOBJECT, emf::EMR_SAVEDC,
                                                 emf::EMR_SELECTOBJECT, emf::EMR_RESTOREDC, emf::EMR_SELECTOBJECT,
                                                 emf::EMR_DELETEOBJECT, emf::EMR_EOF}));
    // The restore is written with the relative level that was passed, -1.
    EXPECT_EQ(f.list[5].i32(8), -1);
}

TEST_F(EmfRecorderTest, DrawTextWritesOneTextRecordPerLine)
{
    const std::string path = file("drawtext.emf");
    EmfRecorder rec(path, {}, desc(), a4);
    const HFONT font = arial(rec);
    rec.SelectObject(font);
    RECT box{0, 0, 800, 2000};
    const int height = rec.DrawText(std::string_view("Messprotokoll der Rundheit und Durchmesser"), box,
                                    DT_WORDBREAK | DT_EXTERNALLEADING);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    const std::size_t lines = f.count(emf::EMR_EXTTEXTOUTW);
    EXPECT_GE(lines, 3u);
    TEXTMETRIC tm;
    rec.GetTextMetrics(tm);
    // Each line advances by the cell height plus the external leading, so the returned height is
    // the line count times that step.
    EXPECT_EQ(height, LONG(lines) * (tm.height + tm.externalLeading));
}

TEST_F(EmfRecorderTest, ClippedTextCountsOnlyWithinItsRectangle)
{
    const std::string path = file("clipped.emf");
    EmfRecorder rec(path, {}, desc(), a4);
    const HFONT font = arial(rec);
    rec.SelectObject(font);
    const RECT clip{100, 100, 400, 150};
    // The text is longer and taller than the clip; with ETO_CLIPPED the bounds are the text cell
    // cut to the rectangle, 100..399 by 100..149 inclusive.
    rec.ExtTextOut(100, 100, ETO_CLIPPED, &clip, std::string_view("Ein langer Text, der nicht passt"), nullptr);
    const RECT outside{5000, 5000, 5100, 5100};
    // A clip rectangle away from the text leaves nothing visible, so this call adds nothing to the
    // bounds.
    rec.ExtTextOut(100, 300, ETO_CLIPPED, &outside, std::string_view("unsichtbar"), nullptr);
    EXPECT_EQ(rec.bounds(), (RECT{100, 100, 399, 149}));
}

TEST_F(EmfRecorderTest, DrawTextClipsUnlessToldNotAndUnderlinesThePrefixedCharacter)
{
    const std::string path = file("prefix.emf");
    EmfRecorder rec(path, {}, desc(), a4);
    const HFONT font = arial(rec);
    rec.SelectObject(font);
    RECT box{100, 100, 2000, 300};
    rec.DrawText(std::string_view("&Datei"), box, DT_SINGLELINE);
    RECT free{100, 400, 2000, 600};
    rec.DrawText(std::string_view("Datei"), free, DT_SINGLELINE | DT_NOCLIP);
    SIZE d;
    rec.GetTextExtentPoint32(std::string_view("D"), d);
    TEXTMETRIC tm;
    rec.GetTextMetrics(tm);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    ASSERT_EQ(f.count(emf::EMR_EXTTEXTOUTW), 2u);
    const gdi_test::EmfRecord* first = f.first(emf::EMR_EXTTEXTOUTW);
    EXPECT_EQ(first->i32(44), 5);                    // "Datei" without the "&"
    // DrawText clips to its box unless DT_NOCLIP is given; the clip rectangle's left is at offset
    // 56 and its bottom at 68.
    EXPECT_EQ(std::uint32_t(first->i32(52)), ETO_CLIPPED);
    EXPECT_EQ(first->i32(56), 100);                  // clip rectangle = the box
    EXPECT_EQ(first->i32(68), 300);
    std::size_t second = 0;
    for (std::size_t i = 0; i < f.list.size(); ++i)
        if (f.list[i].type == emf::EMR_EXTTEXTOUTW)
            second = i;
    EXPECT_EQ(f.list[second].i32(52), 0);            // DT_NOCLIP: no clipping
    // The underline under "D": one filled rectangle, as wide as the letter, below the baseline.
    const gdi_test::EmfRecord* bar = f.first(emf::EMR_RECTANGLE);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->i32(8), 100);
    EXPECT_EQ(bar->i32(16), 100 + d.cx + 1);         // right + 1: a rectangle without outline
    // The bar's top lies between the baseline and the bottom of the text cell drawn from y 100.
    EXPECT_GT(bar->i32(12), 100 + tm.ascent);
    EXPECT_LT(bar->i32(12), 100 + tm.height);
}

// Coordinates at the ends of LONG: the bounds and the records' boxes are held
// there instead of wrapping around (no signed overflow).
TEST_F(EmfRecorderTest, CoordinatesAtTheEndsOfTheRangeAreHeldThere)
{
    const std::string path = file("edges.emf");
    EmfRecorder rec(path, {}, desc(), a4);
    constexpr LONG kMax = std::numeric_limits<LONG>::max();
    constexpr LONG kMin = std::numeric_limits<LONG>::min();
    DIB bits;
    bits.width = bits.height = 1;
    bits.pixels = {0xFF00FF00};
    // The box would run from kMax − 10 past kMax and, with its negative height, from kMin + 5
    // upward past kMin, so its edges are held at the ends of the range.
    ASSERT_TRUE(rec.StretchDIBits(kMax - 10, kMin + 5, 100, -100, 0, 0, 1, 1, bits, SRCCOPY));
    const HFONT font = arial(rec);
    rec.SelectObject(font);
    rec.SetTextAlign(TA_UPDATECP);
    rec.MoveToEx(kMax - 5, 0);
    ASSERT_TRUE(rec.ExtTextOut(0, 0, 0, nullptr, u"far", nullptr));
    // With TA_UPDATECP the text starts at the current position and moves it on by the text width,
    // which stops here at kMax.
    EXPECT_EQ(rec.GetCurrentPositionEx().x, kMax);
    ASSERT_TRUE(rec.close());
    const EmfFile f = readEmf(path);
    ASSERT_TRUE(f.valid) << f.problem;
    const gdi_test::EmfRecord* blit = f.first(emf::EMR_STRETCHDIBITS);
    ASSERT_NE(blit, nullptr);
    EXPECT_EQ(blit->i32(8), kMax - 10) << "left of the box";
    EXPECT_GE(blit->i32(16), kMax - 1) << "right of the box";
    EXPECT_EQ(blit->i32(12), kMin) << "top of the box";
    EXPECT_GE(f.bounds[2], kMax - 1);
    EXPECT_EQ(f.bounds[1], kMin);
}
