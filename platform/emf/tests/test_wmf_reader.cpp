/*
 * Tests ReadWmf with files built by WmfBuilder, which writes an optional placeable header, the
 * 18-byte WMF header and records whose sizes are counted in 16-bit words. The reader turns them
 * into the same EmfDocument records the EMF reader produces. It puts five records first that set
 * up the picture's window, which is why expected indices start at 5. Each malformed case must fail
 * with a message containing the expected words.
 */
#include "platform/emf/wmf_reader.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform::emf;

namespace {

// A placeable WMF of 2 x 1 inches at 1440 units per inch, built record by record.
class WmfBuilder {
public:
    // Placeable header: key, a zero handle, box (0,0)-(2880,1440), 1440 units per inch, a zero
    // reserved word and a zero checksum. Then the WMF header: type 1, a 9-word header, version
    // 0x300, zero file size, the object count, zero largest record and zero parameters. Only the
    // type, header size and object count are read back.
    explicit WmfBuilder(uint16_t objects = 4, bool placeable = true)
    {
        if (placeable) {
            put32(kPlaceableWmfKey);
            put16s({0, 0, 0, 2880, 1440, 1440});
            put32(0);
            put16s({0});
        }
        put16s({1, 9, 0x300});
        put32(0);
        put16s({objects});
        put32(0);
        put16s({0});
    }
    // Size in words: 2 for the size itself + 1 for the function + one per parameter.
    WmfBuilder& record(uint16_t function, const std::vector<int16_t>& params)
    {
        put32(uint32_t(3 + params.size()));
        put16s({function});
        for (int16_t v : params)
            put16s({uint16_t(v)});
        return *this;
    }
    // The end record is function 0 with no parameters, which makes 3 words.
    std::vector<uint8_t> finish(bool eof = true)
    {
        if (eof)
            record(0, {});
        return m_bytes;
    }

private:
    void put16s(std::initializer_list<uint16_t> vs)
    {
        for (uint16_t v : vs) {
            m_bytes.push_back(uint8_t(v));
            m_bytes.push_back(uint8_t(v >> 8));
        }
    }
    void put32(uint32_t v) { put16s({uint16_t(v), uint16_t(v >> 16)}); }
    std::vector<uint8_t> m_bytes;
};

bool read(const std::vector<uint8_t>& bytes, EmfDocument& doc, std::string& error)
{
    return ReadWmf(bytes.data(), bytes.size(), doc, error);
}

} // namespace

// Slots: the pen takes slot 0 (EMF index 1) and the first brush slot 1 (index 2). Deleting slot 0
// frees it, so the blue brush gets index 1 again and the select names 1. The header's 5 handles
// are the 4 declared objects plus EMF's reserved index 0. The frame is 2880 × 2540 / 1440 = 5080.
TEST(WmfReader, TranslatesRecordsAndTheObjectTable)
{
    WmfBuilder b;
    b.record(0x020C, {1440, 2880});                  // SETWINDOWEXT y, x
    b.record(0x02FA, {0, 3, 0, 0xff, 0});            // CREATEPENINDIRECT solid, width 3, red -> slot 0
    b.record(0x02FC, {2, 0x00ff, 0, 4});             // CREATEBRUSHINDIRECT hatched cross, green -> slot 1
    b.record(0x01F0, {0});                           // DELETEOBJECT slot 0
    b.record(0x02FC, {0, 0, 0x00ff, 0});             // brush, blue -> reuses slot 0
    b.record(0x012D, {0});                           // SELECTOBJECT slot 0
    b.record(0x041B, {40, 30, 20, 10});              // RECTANGLE bottom, right, top, left
    b.record(0x0521, {3, 'H' | 'i' << 8, '!', 200, 100});  // TEXTOUT "Hi!" at (100, 200)
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(read(b.finish(), doc, error)) << error;
    EXPECT_EQ(doc.header.frame.right, 5080);  // 2 inches in 0.01 mm
    EXPECT_EQ(doc.header.frame.bottom, 2540);
    EXPECT_EQ(doc.header.handles, 5);
    // Five records of the picture's own window come first.
    ASSERT_EQ(doc.records.size(), 5u + 8u + 1u);
    EXPECT_EQ(doc.records[5].type, EMR_SETWINDOWEXTEX);
    EXPECT_EQ(std::get<PointArg>(doc.records[5].data).pt.x, 2880);
    EXPECT_EQ(std::get<PenArg>(doc.records[6].data).index, 1u);
    EXPECT_EQ(std::get<PenArg>(doc.records[6].data).width, 3u);
    EXPECT_EQ(std::get<PenArg>(doc.records[6].data).color, 0xffu);
    EXPECT_EQ(Payload<BrushArg>(doc.records[7].data).index, 2u);
    EXPECT_EQ(Payload<BrushArg>(doc.records[7].data).hatch, 4u);
    EXPECT_EQ(Payload<BrushArg>(doc.records[9].data).index, 1u);
    EXPECT_EQ(std::get<ValueArg>(doc.records[10].data).value, 1u);
    const RectL r = std::get<RectArg>(doc.records[11].data).rect;
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    const TextArg& t = Payload<TextArg>(doc.records[12].data);
    EXPECT_EQ(t.text, u"Hi!");
    EXPECT_EQ(t.reference.x, 100);
    EXPECT_EQ(t.reference.y, 200);
    EXPECT_EQ(doc.records.back().type, EMR_EOF);
}

// Only the ellipse and the EOF follow the five window records.
TEST(WmfReader, EscapeAndUnknownRecordsAreSkipped)
{
    WmfBuilder b;
    b.record(0x0626, {15, 4, 0, 0});  // ESCAPE
    b.record(0x0999, {1, 2});
    b.record(0x0418, {4, 3, 2, 1});   // ELLIPSE
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(read(b.finish(), doc, error)) << error;
    ASSERT_EQ(doc.records.size(), 5u + 1u + 1u);
    EXPECT_EQ(doc.records[5].type, EMR_ELLIPSE);
}

// Same shape as the EMF reader's fault cases: a factory for the file and the words its error must
// contain.
struct WmfFault {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* expected;
};
void PrintTo(const WmfFault& c, std::ostream* out) { *out << c.name; }

class WmfReaderMalformed : public ::testing::TestWithParam<WmfFault> {};

TEST_P(WmfReaderMalformed, GivesAClearError)
{
    EmfDocument doc;
    std::string error;
    EXPECT_FALSE(read(GetParam().make(), doc, error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << "error was: " << error;
}

// In RecordPastEnd, byte 40 is the low byte of the first record's size, after 22 bytes of
// placeable header and 18 of WMF header; 0x7f words run past the file. A RECTANGLE needs 8 bytes
// of parameters, so reading its fourth value (bytes 6 to 8) fails when only 4 are given. The
// POLYLINE's 500 points would need 2000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WmfReaderMalformed,
    ::testing::Values(
        WmfFault{"Empty", [] { return std::vector<uint8_t>(); }, "the file is empty"},
        WmfFault{"NotWmf", [] { return std::vector<uint8_t>(40, 7); }, "not a WMF file"},
        WmfFault{"MissingEof", [] { return WmfBuilder().record(0x001E, {}).finish(false); }, "no EOF record"},
        WmfFault{"RecordPastEnd",
                 [] { auto v = WmfBuilder().record(0x001E, {}).finish(false); v[40] = 0x7f; return v; },
                 "reaches past the end of the file"},
        WmfFault{"ParamsMissing", [] { return WmfBuilder().record(0x041B, {1, 2}).finish(); },
                 "(function 0x041b): parameter (bytes 6 to 8) lies outside the record's 4 bytes of parameters"},
        WmfFault{"PointCountTooLarge", [] { return WmfBuilder().record(0x0325, {500, 1, 2}).finish(); },
                 "point array"},
        WmfFault{"SelectOfEmptySlot", [] { return WmfBuilder().record(0x012D, {2}).finish(); },
                 "object index 2 names no object"},
        WmfFault{"TooManyObjects",
                 [] { return WmfBuilder(1).record(0x02FC, {0, 0, 0, 0}).record(0x02FC, {0, 0, 0, 0}).finish(); },
                 "more objects than the 1 the header declares"},
        WmfFault{"NoSizeWithoutPlaceableHeader", [] { return WmfBuilder(4, false).finish(); },
                 "must set its window extent"}),
    [](const ::testing::TestParamInfo<WmfFault>& info) { return std::string(info.param.name); });
