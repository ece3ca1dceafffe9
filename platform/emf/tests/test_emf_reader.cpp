/*
 * Tests ReadEmf on byte streams built by EmfBuilder: each test adds records, calls finish(), reads
 * the result and checks the typed payload each record's data variant holds. Files the reader can
 * still use keep every record; records it cannot interpret stay in place as UnknownArg, and
 * recoverable disagreements become entries in doc.warnings. Every malformed case must fail with a
 * message that names the fault, usually with the record's index, type and hex offset, and must
 * leave doc.records empty. The last tests cover ReadEmfFile's file-level errors and the
 * one-line-per-record format of DumpDocument.
 */
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/tests/emf_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace platform::emf;
using emf_test::EmfBuilder;
using emf_test::pack16;

namespace {

// Passes the vector as the pointer and length ReadEmf takes.
bool read(const std::vector<uint8_t>& bytes, EmfDocument& doc, std::string& error)
{
    return ReadEmf(bytes.data(), bytes.size(), doc, error);
}

// The 17 words are the fixed part of EMR_EXTTEXTOUTW after its 8-byte record header: bounds
// (0,0,100,20), graphics mode 1, two zero scales, reference (10,20), character count, string
// offset, options 0, rectangle (0,0,100,20) and advance offset. 8 + 17 × 4 = 76, so an offString
// of 76 puts the text right after them. The string is padded to whole words, and the advances 7,
// 8, 9… follow it. For "Maß€" the 8 bytes of text end at 84, which is the offDx the first test
// passes.
std::vector<uint32_t> textRecord(const std::u16string& text, uint32_t offString, uint32_t offDx)
{
    std::vector<uint32_t> w = {0, 0, 100, 20, 1, 0, 0, 10, 20, uint32_t(text.size()), offString, 0, 0, 0, 100, 20, offDx};
    for (uint32_t x : emf_test::utf16Words(text))
        w.push_back(x);
    for (size_t i = 0; i < text.size(); ++i)
        w.push_back(uint32_t(7 + i));
    return w;
}

} // namespace

// finish() appends EMR_EOF, so three written records read back as four. The header values checked
// are the ones the builder writes. pack16(-3, 4) must come back as x = -3, which shows the 16-bit
// coordinates are sign-extended.
TEST(EmfReader, ReadsHeaderAndRecords)
{
    EmfBuilder b;
    b.record(EMR_SETMAPMODE, {1});
    b.record(EMR_POLYLINE16, {0, 0, 30, 40, 3, pack16(1, 2), pack16(-3, 4), pack16(30, 40)});
    b.record(EMR_EXTTEXTOUTW, textRecord(u"Maß€", 76, 84));
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(read(b.finish(), doc, error)) << error;
    EXPECT_EQ(doc.header.frame.right, 10000);
    EXPECT_EQ(doc.header.device.cx, 800);
    EXPECT_EQ(doc.header.millimeters.cy, 250);
    EXPECT_TRUE(doc.header.hasMicrometers);
    EXPECT_EQ(doc.header.micrometers.cx, 200000);
    ASSERT_EQ(doc.records.size(), 4u);
    EXPECT_EQ(std::get<ValueArg>(doc.records[0].data).value, 1u);
    const auto& poly = std::get<PolyArg>(doc.records[1].data);
    ASSERT_EQ(poly.points.size(), 3u);
    EXPECT_EQ(poly.points[1].x, -3);
    EXPECT_EQ(poly.points[2].y, 40);
    const auto& text = Payload<TextArg>(doc.records[2].data);
    EXPECT_EQ(text.text, u"Maß€");
    EXPECT_EQ(text.reference.x, 10);
    EXPECT_EQ(text.dx, (std::vector<int32_t>{7, 8, 9, 10}));
    EXPECT_EQ(doc.records[3].type, EMR_EOF);
    // gtest streams the message only when the check fails, so front() runs only on a non-empty
    // list.
    EXPECT_TRUE(doc.warnings.empty()) << doc.warnings.front();
}

// The unknown type 0x7777 is kept as an UnknownArg instead of being dropped, so record indices
// still follow the file. In the comment record, 8 is the byte count of the data that follows.
TEST(EmfReader, SkipsUnknownRecordsAndEmfPlusComments)
{
    EmfBuilder b;
    b.record(0x7777, {1, 2, 3});
    b.record(EMR_GDICOMMENT, {8, 0x2B464D45, 0x12345678});  // "EMF+" with 4 bytes of payload
    b.record(EMR_RECTANGLE, {1, 2, 3, 4});
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(read(b.finish(), doc, error)) << error;
    ASSERT_EQ(doc.records.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<UnknownArg>(doc.records[0].data));
    EXPECT_EQ(std::get<CommentArg>(doc.records[1].data).kind, CommentArg::EmfPlus);
    EXPECT_EQ(std::get<RectArg>(doc.records[2].data).rect.bottom, 4);
}

// Record 1 saves one level, so RESTOREDC -2 at record 2 reaches one level too far and only gives a
// warning. The later -1 is valid, which is why exactly one warning is expected.
TEST(EmfReader, RestoreOfALevelNeverSavedIsIgnoredWithAWarning)
{
    EmfBuilder b;
    b.record(EMR_SAVEDC, {});
    b.record(EMR_RESTOREDC, {uint32_t(-2)});
    b.record(EMR_RESTOREDC, {uint32_t(-1)});
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(read(b.finish(), doc, error)) << error;
    ASSERT_EQ(doc.warnings.size(), 1u);
    EXPECT_NE(doc.warnings[0].find("record 2 (EMR_RESTOREDC)"), std::string::npos) << doc.warnings[0];
}

// Byte 52 is the low byte of the header's record count, which is really 2 (the SAVEDC and the
// EOF).
TEST(EmfReader, HeaderCountThatDisagreesIsAWarningOnly)
{
    EmfBuilder b;
    b.record(EMR_SAVEDC, {});
    std::vector<uint8_t> bytes = b.finish();
    bytes[52] = 99;
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(read(bytes, doc, error)) << error;
    ASSERT_EQ(doc.warnings.size(), 1u);
    EXPECT_NE(doc.warnings[0].find("counts 99 records"), std::string::npos);

    // A count far beyond what the file can hold reserves no room for it.
    for (int i = 52; i < 56; ++i)
        bytes[std::size_t(i)] = 0xff;
    ASSERT_TRUE(read(bytes, doc, error)) << error;
    EXPECT_EQ(doc.records.size(), 2u);
    EXPECT_LE(doc.records.capacity(), bytes.size() / 8);
}

// Records keep large payloads (texts, bitmaps, regions) on the heap, so a
// page of many small records takes little more than its file.
TEST(EmfReader, RecordsAreCompact)
{
    // Bounds how large the inline variant may grow.
    EXPECT_LE(sizeof(EmfRecord), 80u);
    EmfBuilder b;
    b.record(EMR_EXTTEXTOUTW, textRecord(u"Maß", 76, 84));
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(read(b.finish(), doc, error)) << error;
    // PayloadIf gives null when the record holds a different alternative, while Payload throws
    // std::bad_variant_access.
    ASSERT_NE(PayloadIf<TextArg>(doc.records[0].data), nullptr);
    EXPECT_EQ(PayloadIf<TextArg>(doc.records[0].data)->text, u"Maß");
    EXPECT_EQ(PayloadIf<PolyArg>(doc.records[0].data), nullptr);
    EXPECT_THROW(Payload<RectArg>(doc.records[0].data), std::bad_variant_access);
}

// One malformed file per kind of fault, and the words its message must contain.
struct Malformed {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* expected;
};
// Test names and gtest's parameter lines show the case's name.
void PrintTo(const Malformed& c, std::ostream* out) { *out << c.name; }

class EmfReaderMalformed : public ::testing::TestWithParam<Malformed> {};

// After a failure, no record of the partly read file may remain.
TEST_P(EmfReaderMalformed, GivesAClearError)
{
    const std::vector<uint8_t> bytes = GetParam().make();
    EmfDocument doc;
    std::string error;
    EXPECT_FALSE(read(bytes, doc, error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << "error was: " << error;
    EXPECT_TRUE(doc.records.empty());
}

// The SETMAPMODE record sits in front, so the record under test is record 2 at offset 0x78, which
// is the header's 108 bytes plus 12. With handles = 4, the valid object indices are 1 to 3.
static std::vector<uint8_t> withRecord(uint32_t type, std::vector<uint32_t> words, uint16_t handles = 4)
{
    EmfBuilder b(handles);
    b.record(EMR_SETMAPMODE, {1});
    b.record(type, std::move(words));
    return b.finish();
}

// Worked sizes for the cases: SETMAPMODE directly after the 108-byte header is at 0x6c. A
// four-word POLYLINE16 is 8 + 16 = 24 bytes, less than the fixed 28. The POLYGON of 9 words is 44
// bytes, and its 3 points of 8 bytes would run from 28 to 52. In POLYPOLYGON16 the counts 2 + 2
// give 4 against the stated 5. EMR_SELECTOBJECT 70000 has no high bit, so it is not a stock object
// and is checked against the handle table.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EmfReaderMalformed,
    ::testing::Values(
        Malformed{"Empty", [] { return std::vector<uint8_t>(); }, "the file is empty"},
        Malformed{"ShortFile", [] { return std::vector<uint8_t>(40, 0); }, "too short for an EMF header"},
        Malformed{"NotEmf",
                  [] { auto v = EmfBuilder().finish(); v[0] = 2; return v; }, "not an EMF file"},
        Malformed{"BadSignature",
                  [] { auto v = EmfBuilder().finish(); v[40] = 'X'; return v; }, "signature"},
        Malformed{"HeaderClaimsMoreBytes",
                  [] { auto v = EmfBuilder().finish(); v.resize(v.size() - 20); return v; }, "truncated"},
        Malformed{"NoHandles", [] { return EmfBuilder(0).finish(); }, "handle count is 0"},
        Malformed{"DescriptionOutsideHeader",
                  [] { EmfBuilder b; b.set(60, 10); b.set(64, 200); return b.finish(); },
                  "record 0 (EMR_HEADER) at offset 0x0: description"},
        Malformed{"SizeNotMultipleOf4",
                  [] { EmfBuilder b; b.raw({EMR_SETMAPMODE, 10, 1}); return b.finish(); },
                  "record 1 (EMR_SETMAPMODE) at offset 0x6c: size 10 is not a multiple of 4"},
        Malformed{"SizeZero",
                  [] { EmfBuilder b; b.raw({EMR_SAVEDC, 0}); return b.finish(); }, "size 0 is smaller than 8"},
        Malformed{"RecordPastEnd",
                  [] { EmfBuilder b; b.raw({EMR_SAVEDC, 4000}); return b.finish(false); }, "past the end of the file"},
        Malformed{"ShorterThanFixedPart",
                  [] { return withRecord(EMR_POLYLINE16, {0, 0, 1, 1}); },
                  "record 2 (EMR_POLYLINE16) at offset 0x78: record of 24 bytes is shorter than the 28"},
        Malformed{"PointCountTooLarge",
                  [] { return withRecord(EMR_POLYLINE16, {0, 0, 1, 1, 1000000, 0}); }, "point count 1000000"},
        Malformed{"PointsOutsideRecord",
                  [] { return withRecord(EMR_POLYGON, {0, 0, 1, 1, 3, 0, 0, 5, 5}); },
                  "point array (bytes 28 to 52) lies outside the record of 44 bytes"},
        Malformed{"PolyCountsDisagree",
                  [] { return withRecord(EMR_POLYPOLYGON16, {0, 0, 1, 1, 2, 5, 2, 2, 0, 0, 0, 0}); },
                  "polygon counts add up to 4 points, the record says 5"},
        Malformed{"TextOffsetOutside",
                  [] { return withRecord(EMR_EXTTEXTOUTW, textRecord(u"ab", 400, 0)); }, "text (bytes 400"},
        Malformed{"AdvancesOutside",
                  [] { return withRecord(EMR_EXTTEXTOUTW, textRecord(u"ab", 76, 90)); }, "character advances"},
        Malformed{"MissingEof",
                  [] { EmfBuilder b; b.record(EMR_SAVEDC, {}); return b.finish(false); }, "no EMR_EOF record"},
        Malformed{"CreateOutsideHandleTable",
                  [] { return withRecord(EMR_CREATEPEN, {4, 0, 1, 0, 0}, 4); },
                  "object index 4 outside the handle table (1 to 3)"},
        Malformed{"SelectOutsideHandleTable",
                  [] { return withRecord(EMR_SELECTOBJECT, {70000}); }, "object index 70000 outside"},
        Malformed{"GradientIndexOutside",
                  [] { return withRecord(EMR_GRADIENTFILL, {0, 0, 9, 9, 1, 1, 0, 0, 0, 0, 0, 0, 5}); },
                  "gradient vertex index 5 outside the 1 vertices"},
        Malformed{"RegionCountTooLarge",
                  [] { return withRecord(EMR_EXTSELECTCLIPRGN, {48, 5, 32, 1, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); },
                  "region of 100 rectangles"},
        Malformed{"DeepSaveNesting",
                  [] {
                      EmfBuilder b;
                      // Runs kMaxSaveDepth + 1 times, one level past the limit.
                      for (int i = 0; i <= kMaxSaveDepth; ++i)
                          b.record(EMR_SAVEDC, {});
                      return b.finish();
                  },
                  "SAVEDC nesting deeper than 1024"},
        Malformed{"SecondHeader", [] { return withRecord(EMR_HEADER, {0, 0}); }, "a second EMR_HEADER"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// Uses a scratch directory under the system temp path and removes it at the end. It is reached
// even after a failed EXPECT, because none of the checks here is an ASSERT.
TEST(EmfReader, FileErrors)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "emf_reader_test";
    std::filesystem::create_directories(dir);
    EmfDocument doc;
    std::string error;

    EXPECT_FALSE(ReadEmfFile((dir / "missing.emf").string(), doc, error));
    EXPECT_NE(error.find("file not found"), std::string::npos) << error;

    // A sparse file costs no disk space but is far beyond the limit.
    const auto huge = dir / "huge.emf";
    { std::ofstream(huge, std::ios::binary).put('x'); }
    // One byte over kMaxMetafileBytes must be refused from the file's size alone.
    std::filesystem::resize_file(huge, kMaxMetafileBytes + 1);
    EXPECT_FALSE(ReadEmfFile(huge.string(), doc, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    const auto empty = dir / "empty.emf";
    { std::ofstream(empty, std::ios::binary); }
    EXPECT_FALSE(ReadEmfFile(empty.string(), doc, error));
    EXPECT_NE(error.find("the file is empty"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// The pen's size of 28 is 8 + 5 words. The SELECTOBJECT value 0x80000005 is printed as a signed
// number, with its stock index after it. The text record is 76 + 4 bytes of "Hi" + 8 bytes of
// advances = 88.
TEST(EmfDump, OneLinePerRecordWithItsMainFields)
{
    EmfBuilder b;
    b.record(EMR_CREATEPEN, {1, 0, 3, 0, 0x0000ff});
    b.record(EMR_SELECTOBJECT, {0x80000005});
    b.record(EMR_EXTTEXTOUTW, textRecord(u"Hi", 76, 80));
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(read(b.finish(), doc, error)) << error;
    const std::string dump = DumpDocument(doc);
    EXPECT_NE(dump.find("  frame:       (0,0)-(10000,10000) 0.01 mm\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("     1 EMR_CREATEPEN size=28 index=1 style=0x00000000 width=3 color=0x000000ff\n"),
              std::string::npos) << dump;
    EXPECT_NE(dump.find("     2 EMR_SELECTOBJECT size=12 value=-2147483643 (stock 5)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("EMR_EXTTEXTOUTW size=88 reference=(10,20) options=0x00000000 text=\"Hi\" dx=2"),
              std::string::npos) << dump;
    EXPECT_NE(dump.find("     4 EMR_EOF size=20\n"), std::string::npos) << dump;
}
