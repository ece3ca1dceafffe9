/*
 * Checks and decodes an EMF byte buffer into an EmfDocument. parseHeader validates the header
 * record first. ReadEmf then walks the records in order until EMR_EOF and checks each size against
 * the remaining bytes. findKind chooses a parse function for each record type; unlisted types
 * become UnknownArg. Parse functions read fields only through Rec, which throws Fail for any
 * access outside the record. Ctx carries the handle count, the SAVEDC depth and the current
 * record's position, and collects warnings. ReadEmf turns a Fail into an error text that names the
 * record, and then it clears the records. ReadEmfFile adds file loading with a size cap.
 */
#include "platform/emf/emf_reader.h"

#include "platform/os/file_read.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>

namespace platform::emf {

namespace {

constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kCommentEmfPlus = 0x2B464D45; // "EMF+"
constexpr uint32_t kCommentPublic = 0x43494447;  // "GDIC"
constexpr uint32_t kCommentSpool = 0x00000000;
// Set in a text record's options when the record has no clip rectangle, which moves the advance
// offset forward.
constexpr uint32_t ETO_NO_RECT = 0x100;
// Set when the character advances come as x,y pairs, two values per character.
constexpr uint32_t ETO_PDY = 0x2000;

// A failure inside one record; the caller adds which record it is.
struct Fail {
    // The message without the record's position; ReadEmf or parseHeader adds it in front.
    std::string what;
};

// Little-endian, whatever the host byte order.
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

std::string hex(uint64_t v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
    return buf;
}

// Bounds-checked access to one record's bytes.
class Rec {
public:
    // Holds only a pointer and a length, so the caller's buffer must outlive the Rec.
    Rec(const uint8_t* p, uint32_t size) : m_p(p), m_size(size) {}
    uint32_t size() const { return m_size; }

    // Compares offset with m_size first, so m_size - offset cannot wrap, and it never forms offset
    // + length for the test. For example, with m_size 40, offset 36 and length 8, the check finds
    // 8 > 4 and throws.
    void need(uint64_t offset, uint64_t length, const char* what) const
    {
        if (offset > m_size || length > m_size - offset)
            throw Fail{std::string(what) + " (bytes " + std::to_string(offset) + " to " +
                       std::to_string(offset + length) + ") lies outside the record of " +
                       std::to_string(m_size) + " bytes"};
    }
    const uint8_t* at(uint64_t offset, uint64_t length, const char* what) const
    {
        need(offset, length, what);
        return m_p + offset;
    }
    // Each fixed-offset read passes through need(), so a record that is too short throws Fail
    // instead of reading past its end.
    uint32_t u32(uint32_t off) const { need(off, 4, "field"); return rd32(m_p + off); }
    int32_t i32(uint32_t off) const { return int32_t(u32(off)); }
    float f32(uint32_t off) const
    {
        // The float's bit pattern is read as a little-endian integer and copied into the float
        // with memcpy, which avoids reading the bytes through a pointer of another type.
        const uint32_t bits = u32(off);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    PointL point(uint32_t off) const { return {i32(off), i32(off + 4)}; }
    SizeL sizeL(uint32_t off) const { return {i32(off), i32(off + 4)}; }
    RectL rect(uint32_t off) const { return {i32(off), i32(off + 4), i32(off + 8), i32(off + 12)}; }
    XForm xform(uint32_t off) const
    {
        return {f32(off), f32(off + 4), f32(off + 8), f32(off + 12), f32(off + 16), f32(off + 20)};
    }

private:
    const uint8_t* m_p;
    uint32_t m_size;
};

// Parsing state shared across the records of one file. ReadEmf sets handles and warnings before
// the first record, and it updates index, type and offset before each record.
struct Ctx {
    uint32_t handles = 0;
    int saveDepth = 0;
    std::vector<std::string>* warnings = nullptr;
    // The record being read; its position text is made only for a message.
    uint32_t index = 0;
    uint32_t type = 0;
    uint64_t offset = 0;

    // "record 5 (EMR_X) at offset 0x.."
    std::string where() const
    {
        return "record " + std::to_string(index) + " (" + RecordTypeName(type) + ") at offset " + hex(offset);
    }
    void warn(const std::string& what) { warnings->push_back(where() + ": " + what); }

    // For records that create an object. Index 0 is never accepted, and parseHeader guarantees
    // handles is at least 1, so handles - 1 in the message cannot wrap.
    void checkNewObject(uint32_t index) const
    {
        if (index == 0 || index >= handles)
            throw Fail{"object index " + std::to_string(index) + " outside the handle table (1 to " +
                       std::to_string(handles - 1) + ")"};
    }
    // For records that use an object. An index with the stock flag set skips the table check; any
    // other index follows the same rule as a new object.
    void checkObjectRef(uint32_t index) const
    {
        if ((index & kStockObjectFlag) == 0 && (index == 0 || index >= handles))
            throw Fail{"object index " + std::to_string(index) + " outside the handle table (1 to " +
                       std::to_string(handles - 1) + ")"};
    }
};

// Points of 16- or 32-bit form starting at off; count already read.
std::vector<PointL> readPoints(const Rec& r, uint32_t off, uint64_t count, bool small)
{
    // A count larger than every point the record could hold is refused here with a message that
    // names the count. For example, with a 40-byte record and 16-bit points, the limit is 40/4 + 1
    // = 11. A count that passes is checked exactly by at() before the vector is sized.
    const uint64_t each = small ? 4 : 8;
    if (count > r.size() / each + 1)
        throw Fail{"point count " + std::to_string(count) + " cannot fit in a record of " +
                   std::to_string(r.size()) + " bytes"};
    const uint8_t* p = r.at(off, count * each, "point array");
    std::vector<PointL> pts(count);
    for (uint64_t i = 0; i < count; ++i) {
        if (small) {
            // The int16_t casts sign-extend, so 0xFFFF becomes -1.
            pts[i].x = int16_t(p[4 * i] | p[4 * i + 1] << 8);
            pts[i].y = int16_t(p[4 * i + 2] | p[4 * i + 3] << 8);
        } else {
            pts[i].x = int32_t(rd32(p + 8 * i));
            pts[i].y = int32_t(rd32(p + 8 * i + 4));
        }
    }
    return pts;
}

// The 16-bit point types are the consecutive values from POLYBEZIER16 to POLYDRAW16.
bool isSmall(uint32_t type) { return type >= EMR_POLYBEZIER16 && type <= EMR_POLYDRAW16; }

// Each parser takes the record, its type and the context, so one table can hold all of them and
// records of several types can share one parser.
RecordData parseNone(const Rec&, uint32_t, Ctx&) { return NoArgs{}; }
RecordData parseValue(const Rec& r, uint32_t, Ctx&) { return ValueArg{r.u32(8)}; }
RecordData parsePoint(const Rec& r, uint32_t, Ctx&) { return PointArg{r.point(8)}; }
RecordData parseRect(const Rec& r, uint32_t, Ctx&) { return RectArg{r.rect(8)}; }
RecordData parseRoundRect(const Rec& r, uint32_t, Ctx&) { return RoundRectArg{r.rect(8), r.sizeL(24)}; }
RecordData parseArc(const Rec& r, uint32_t, Ctx&) { return ArcArg{r.rect(8), r.point(24), r.point(32)}; }
RecordData parseAngleArc(const Rec& r, uint32_t, Ctx&) { return AngleArcArg{r.point(8), r.u32(16), r.f32(20), r.f32(24)}; }
RecordData parseScale(const Rec& r, uint32_t, Ctx&) { return ScaleArg{r.i32(8), r.i32(12), r.i32(16), r.i32(20)}; }
RecordData parsePixel(const Rec& r, uint32_t, Ctx&) { return PixelArg{r.point(8), r.u32(16)}; }
RecordData parseSetXForm(const Rec& r, uint32_t, Ctx&) { return XFormArg{r.xform(8), 0}; }
RecordData parseModifyXForm(const Rec& r, uint32_t, Ctx&) { return XFormArg{r.xform(8), r.u32(32)}; }

RecordData parseMiter(const Rec& r, uint32_t, Ctx&)
{
    // Written as a float by GDI, as an integer by some other writers.
    const uint32_t bits = r.u32(8);
    // A value below 0x10000 is taken as an integer. Read as a float, such a bit pattern would be a
    // tiny denormal number. For example, 0x0000000A gives 10, while 10.0f (0x41200000) is read as
    // a float.
    return MiterArg{bits < 0x10000 ? float(bits) : r.f32(8)};
}

RecordData parseObjectRef(const Rec& r, uint32_t, Ctx& ctx)
{
    const uint32_t index = r.u32(8);
    ctx.checkObjectRef(index);
    return ValueArg{index};
}

RecordData parseNewObject(const Rec& r, uint32_t, Ctx& ctx)
{
    const uint32_t index = r.u32(8);
    ctx.checkNewObject(index);
    return ValueArg{index};
}

// The depth is counted while parsing, so kMaxSaveDepth caps the state stack the player has to
// keep.
RecordData parseSaveDC(const Rec&, uint32_t, Ctx& ctx)
{
    if (++ctx.saveDepth > kMaxSaveDepth)
        throw Fail{"SAVEDC nesting deeper than " + std::to_string(kMaxSaveDepth) + " levels"};
    return NoArgs{};
}

// A negative n counts back from the current depth; a positive n names an absolute level and leaves
// n - 1 levels saved. For example, at depth 3, -1 gives 2 and 2 gives 1. A 0 or a level deeper
// than the current depth only gives a warning.
RecordData parseRestoreDC(const Rec& r, uint32_t, Ctx& ctx)
{
    const int32_t n = r.i32(8);
    // GDI refuses a restore that names a level that was never saved; so do we.
    if (n < 0 && -int64_t(n) <= ctx.saveDepth)
        ctx.saveDepth += n;
    else if (n > 0 && n <= ctx.saveDepth)
        ctx.saveDepth = n - 1;
    else
        ctx.warn("RESTOREDC " + std::to_string(n) + " with " + std::to_string(ctx.saveDepth) +
                 " saved levels is ignored");
    // The record keeps its value even when the restore was ignored.
    return ValueArg{uint32_t(n)};
}

RecordData parsePoly(const Rec& r, uint32_t type, Ctx&)
{
    PolyArg a;
    a.bounds = r.rect(8);
    // Bounds take bytes 8 to 23, the point count is at byte 24, and the points start at byte 28.
    a.points = readPoints(r, 28, r.u32(24), isSmall(type));
    return a;
}

RecordData parsePolyPoly(const Rec& r, uint32_t type, Ctx&)
{
    PolyPolyArg a;
    a.bounds = r.rect(8);
    const uint32_t polys = r.u32(24);
    const uint32_t total = r.u32(28);
    // at() proves that the count array fits before the vector is sized. Because of that, 4 * polys
    // in the point offset below cannot wrap either.
    const uint8_t* c = r.at(32, uint64_t(polys) * 4, "polygon count array");
    a.counts.resize(polys);
    // The sum is 64-bit so that many large counts cannot wrap around to match `total`.
    uint64_t sum = 0;
    for (uint32_t i = 0; i < polys; ++i) {
        a.counts[i] = rd32(c + 4 * i);
        sum += a.counts[i];
    }
    if (sum != total)
        throw Fail{"polygon counts add up to " + std::to_string(sum) + " points, the record says " +
                   std::to_string(total)};
    a.points = readPoints(r, 32 + 4 * polys, total, isSmall(type));
    return a;
}

RecordData parsePolyDraw(const Rec& r, uint32_t type, Ctx&)
{
    PolyDrawArg a;
    a.bounds = r.rect(8);
    const uint32_t count = r.u32(24);
    a.points = readPoints(r, 28, count, isSmall(type));
    // readPoints has already shown that count points fit in the record, so this product cannot
    // wrap. The types are one byte per point, right after the points.
    const uint32_t typesAt = 28 + count * (isSmall(type) ? 4 : 8);
    const uint8_t* t = r.at(typesAt, count, "point type array");
    a.types.assign(t, t + count);
    return a;
}

// Reads the LOGPEN that follows the index: style at 12, width at 16 and colour at 24. A plain pen
// always has solid brush style 0.
RecordData parseCreatePen(const Rec& r, uint32_t, Ctx& ctx)
{
    PenArg p;
    p.index = r.u32(8);
    ctx.checkNewObject(p.index);
    p.style = r.u32(12);
    p.width = r.u32(16);  // x of the POINTL; y is unused
    p.color = r.u32(24);
    p.brushStyle = 0;     // BS_SOLID
    return p;
}

// A DIB addressed by offsets inside the record. Offsets outside the record are
// errors of the file; a DIB we cannot draw only makes the record be skipped.
Dib readDib(const Rec& r, uint32_t offInfo, uint32_t cbInfo, uint32_t offBits, uint32_t cbBits,
            uint32_t usage, Ctx& ctx)
{
    // A header size of 0 means the record carries no bitmap. The result is an empty Dib that gives
    // no warning.
    Dib dib;
    if (cbInfo == 0)
        return dib;
    const uint8_t* info = r.at(offInfo, cbInfo, "bitmap header");
    const uint8_t* bits = r.at(offBits, cbBits, "bitmap bits");
    // A ParseDib error does not fail the file. It becomes the Dib's unsupported text, so the
    // record is kept but its bitmap is not drawn.
    const std::string err = ParseDib(info, cbInfo, bits, cbBits, usage, dib);
    if (!err.empty()) {
        dib = Dib{};
        dib.unsupported = err;
    }
    if (!dib.unsupported.empty())
        ctx.warn(dib.unsupported + "; the bitmap is not drawn");
    return dib;
}

// Style at 28, width at 32, brush style at 36, colour at 40, hatch at 44, dash count at 48, then
// the dash values from byte 52.
RecordData parseExtCreatePen(const Rec& r, uint32_t, Ctx& ctx)
{
    PenArg p;
    p.index = r.u32(8);
    ctx.checkNewObject(p.index);
    p.style = r.u32(28);
    p.width = r.u32(32);
    p.brushStyle = r.u32(36);
    p.color = r.u32(40);
    p.hatch = r.u32(44);
    const uint32_t entries = r.u32(48);
    // The 64-bit product keeps a huge dash count from wrapping into a small length that at() would
    // accept.
    const uint8_t* d = r.at(52, uint64_t(entries) * 4, "dash array");
    for (uint32_t i = 0; i < entries; ++i)
        p.dashes.push_back(rd32(d + 4 * i));
    return p;
}

RecordData parseBrush(const Rec& r, uint32_t, Ctx& ctx)
{
    BrushArg b;
    b.index = r.u32(8);
    ctx.checkNewObject(b.index);
    b.style = r.u32(12);
    b.color = r.u32(16);
    b.hatch = r.u32(20);
    return b;
}

// Usage at 12, then header offset and size, then bits offset and size at 16, 20, 24 and 28.
RecordData parsePatternBrush(const Rec& r, uint32_t type, Ctx& ctx)
{
    BrushArg b;
    b.index = r.u32(8);
    ctx.checkNewObject(b.index);
    b.style = type == EMR_CREATEMONOBRUSH ? 3 : 5;  // BS_PATTERN, BS_DIBPATTERNPT
    b.pattern = readDib(r, r.u32(16), r.u32(20), r.u32(24), r.u32(28), r.u32(12), ctx);
    return b;
}

// Little-endian UTF-16 code units. The caller must have checked that 2 * chars bytes are present.
std::u16string readUtf16(const uint8_t* p, size_t chars)
{
    std::u16string s(chars, u'\0');
    for (size_t i = 0; i < chars; ++i)
        s[i] = char16_t(p[2 * i] | p[2 * i + 1] << 8);
    return s;
}

// The LOGFONTW starts at byte 12: five 32-bit fields, 8 flag bytes at 32 and the face name at 40.
RecordData parseFont(const Rec& r, uint32_t, Ctx& ctx)
{
    FontArg f;
    f.index = r.u32(8);
    ctx.checkNewObject(f.index);
    LogFontW& l = f.font;
    l.height = r.i32(12);
    l.width = r.i32(16);
    l.escapement = r.i32(20);
    l.orientation = r.i32(24);
    l.weight = r.i32(28);
    ReadFontFlags(r.at(32, 8, "font flags"), l);
    // The face name is a fixed field of 32 units. It is cut at the first NUL; without one, all 32
    // units are kept.
    l.faceName = readUtf16(r.at(40, 64, "face name"), 32);
    if (const auto nul = l.faceName.find(u'\0'); nul != std::u16string::npos)
        l.faceName.resize(nul);
    return f;
}

// Bounds, graphics mode and two scale floats come first, then the text block at 36: reference
// point, character count at 44, string offset at 48, options at 52, then the clip rectangle and
// the advance offset.
RecordData parseText(const Rec& r, uint32_t type, Ctx&)
{
    TextArg t;
    t.bounds = r.rect(8);
    t.graphicsMode = r.u32(24);
    t.exScale = r.f32(28);
    t.eyScale = r.f32(32);
    t.reference = r.point(36);
    const uint32_t chars = r.u32(44);
    const uint32_t offString = r.u32(48);
    t.options = r.u32(52);
    // The advance offset sits after the 16-byte clip rectangle, or in the rectangle's place when
    // ETO_NO_RECT says there is none.
    uint32_t offDxAt = 72;
    if (t.options & ETO_NO_RECT)
        offDxAt = 56;
    else
        t.clip = r.rect(56);
    const uint32_t offDx = r.u32(offDxAt);
    if (type == EMR_EXTTEXTOUTW) {
        t.text = readUtf16(r.at(offString, uint64_t(chars) * 2, "text"), chars);
    } else {
        // EXTTEXTOUTA carries one byte per character, widened by WidenAnsi.
        t.text = WidenAnsi(r.at(offString, chars, "text"), chars);
    }
    // An advance offset of 0 means the record has no advances, and dx stays empty.
    if (chars > 0 && offDx != 0) {
        // For example, 5 characters with ETO_PDY give 10 values, which is 40 bytes.
        const uint64_t n = uint64_t(chars) * ((t.options & ETO_PDY) ? 2 : 1);
        const uint8_t* d = r.at(offDx, n * 4, "character advances");
        t.dx.resize(n);
        for (uint64_t i = 0; i < n; ++i)
            t.dx[i] = int32_t(rd32(d + 4 * i));
    }
    return t;
}

RecordData parseGradient(const Rec& r, uint32_t, Ctx&)
{
    GradientArg g;
    g.bounds = r.rect(8);
    const uint32_t nVer = r.u32(24);
    const uint32_t nTri = r.u32(28);
    g.mode = r.u32(32);
    // Only modes 0 to 2 are accepted: horizontal and vertical rectangles, and triangles.
    if (g.mode > 2)
        throw Fail{"unknown gradient mode " + std::to_string(g.mode)};
    const uint8_t* v = r.at(36, uint64_t(nVer) * 16, "vertex array");
    g.vertices.resize(nVer);
    for (uint32_t i = 0; i < nVer; ++i) {
        const uint8_t* e = v + 16 * i;
        // Each 16-byte vertex is x and y as 32-bit values, then four 16-bit colour channels.
        g.vertices[i] = {int32_t(rd32(e)), int32_t(rd32(e + 4)), uint16_t(e[8] | e[9] << 8),
                         uint16_t(e[10] | e[11] << 8), uint16_t(e[12] | e[13] << 8), uint16_t(e[14] | e[15] << 8)};
    }
    // A triangle needs three vertex indices and a rectangle two. For example, 4 triangles give 12
    // indices, which is 48 bytes.
    const uint32_t per = g.mode == 2 ? 3 : 2;
    const uint8_t* ix = r.at(36 + uint64_t(nVer) * 16, uint64_t(nTri) * per * 4, "gradient index array");
    g.indices.resize(uint64_t(nTri) * per);
    for (size_t i = 0; i < g.indices.size(); ++i) {
        g.indices[i] = rd32(ix + 4 * i);
        // Each index must name one of the record's vertices, so the player can index the vertex
        // array without further checks.
        if (g.indices[i] >= nVer)
            throw Fail{"gradient vertex index " + std::to_string(g.indices[i]) + " outside the " +
                       std::to_string(nVer) + " vertices"};
    }
    return g;
}

// BITBLT, STRETCHBLT, ALPHABLEND and TRANSPARENTBLT share one layout; all but
// BITBLT add the source size. TRANSPARENTBLT keeps its transparent colour as rop.
RecordData parseBitBlt(const Rec& r, uint32_t type, Ctx& ctx)
{
    // Bounds, destination rectangle and rop, the source origin, the source transform at 52, the
    // source background colour at 76, then usage and the four bitmap offsets from 80.
    BltArg b;
    b.bounds = r.rect(8);
    b.xDest = r.i32(24); b.yDest = r.i32(28); b.cxDest = r.i32(32); b.cyDest = r.i32(36);
    b.rop = r.u32(40);
    b.xSrc = r.i32(44); b.ySrc = r.i32(48);
    b.xformSrc = r.xform(52);
    b.bkColorSrc = r.u32(76);
    b.dib = readDib(r, r.u32(84), r.u32(88), r.u32(92), r.u32(96), r.u32(80), ctx);
    // BITBLT has no source size, so the source is taken to be the destination size.
    if (type == EMR_BITBLT) {
        b.cxSrc = b.cxDest;
        b.cySrc = b.cyDest;
    } else {
        b.cxSrc = r.i32(100);
        b.cySrc = r.i32(104);
    }
    return b;
}

RecordData parseStretchDIBits(const Rec& r, uint32_t type, Ctx& ctx)
{
    // Bounds, destination origin, the source rectangle at 32, usage and bitmap offsets from 48 to
    // 64. Only STRETCHDIBITS adds rop and destination size at 68.
    BltArg b;
    b.bounds = r.rect(8);
    b.xDest = r.i32(24); b.yDest = r.i32(28);
    b.xSrc = r.i32(32); b.ySrc = r.i32(36); b.cxSrc = r.i32(40); b.cySrc = r.i32(44);
    b.dib = readDib(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), r.u32(64), ctx);
    if (type == EMR_STRETCHDIBITS) {
        b.rop = r.u32(68);
        b.cxDest = r.i32(72);
        b.cyDest = r.i32(76);
    } else {  // SETDIBITSTODEVICE copies 1:1
        b.rop = 0x00CC0020;  // SRCCOPY
        b.cxDest = b.cxSrc;
        b.cyDest = b.cySrc;
    }
    return b;
}

// RGNDATA: a 32-byte header and nCount rectangles.
std::vector<RectL> readRegion(const Rec& r, uint32_t off, uint32_t cbData)
{
    std::vector<RectL> rects;
    if (cbData == 0)
        return rects;
    // The whole block must lie inside the record before its header is read.
    r.need(off, cbData, "region data");
    if (cbData < 32)
        throw Fail{"region data of " + std::to_string(cbData) + " bytes is shorter than its header"};
    const uint32_t count = r.u32(off + 8);
    // The 64-bit product cannot wrap, so a huge count cannot pass this test.
    if (uint64_t(count) * 16 > cbData - 32)
        throw Fail{"region of " + std::to_string(count) + " rectangles does not fit in its " +
                   std::to_string(cbData) + " bytes"};
    rects.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        rects.push_back(r.rect(off + 32 + 16 * i));
    return rects;
}

// Data size at 8, mode at 12, region data from 16. A data size of 0 gives an empty rectangle list
// with the mode still set.
RecordData parseClipRgn(const Rec& r, uint32_t, Ctx&)
{
    RegionArg g;
    g.mode = r.u32(12);
    if (g.mode < 1 || g.mode > 5)
        throw Fail{"unknown region mode " + std::to_string(g.mode)};
    g.rects = readRegion(r, 16, r.u32(8));
    return g;
}

// INVERTRGN and PAINTRGN keep their region at 28. FILLRGN puts a brush index first, and FRAMERGN
// also puts the frame width and height first, so their regions start at 32 and at 40.
RecordData parseDrawRgn(const Rec& r, uint32_t type, Ctx& ctx)
{
    RegionArg g;
    g.bounds = r.rect(8);
    const uint32_t cb = r.u32(24);
    uint32_t dataAt = 28;
    if (type == EMR_FILLRGN || type == EMR_FRAMERGN) {
        g.brushIndex = r.u32(28);
        ctx.checkObjectRef(g.brushIndex);
        dataAt = 32;
        if (type == EMR_FRAMERGN) {
            g.frame = r.sizeL(32);
            dataAt = 40;
        }
    }
    g.rects = readRegion(r, dataAt, cb);
    return g;
}

RecordData parseComment(const Rec& r, uint32_t, Ctx&)
{
    CommentArg c;
    c.dataSize = r.u32(8);
    // The declared data size must fit inside the record, even though the data itself is not
    // copied.
    r.need(12, c.dataSize, "comment data");
    // Data shorter than its 4-byte identifier, or with an unknown identifier, leaves the kind at
    // its default.
    if (c.dataSize >= 4) {
        switch (r.u32(12)) {
        case kCommentEmfPlus: c.kind = CommentArg::EmfPlus; break;
        case kCommentPublic: c.kind = CommentArg::Public; break;
        case kCommentSpool: c.kind = CommentArg::EmfSpool; break;
        default: break;
        }
    }
    return c;
}

struct RecordKind {
    uint32_t type;
    // ReadEmf checks the size against this before parsing, so records too short for their fixed
    // fields fail with one clear message. Parsers still bound every read through Rec.
    uint32_t minSize;  // the fixed part
    RecordData (*parse)(const Rec&, uint32_t, Ctx&);
};

// Records the player draws or that change its state; all others are skipped.
const RecordKind kKinds[] = {
    {EMR_POLYBEZIER, 28, parsePoly}, {EMR_POLYGON, 28, parsePoly}, {EMR_POLYLINE, 28, parsePoly},
    {EMR_POLYBEZIERTO, 28, parsePoly}, {EMR_POLYLINETO, 28, parsePoly},
    {EMR_POLYPOLYLINE, 32, parsePolyPoly}, {EMR_POLYPOLYGON, 32, parsePolyPoly},
    {EMR_SETWINDOWEXTEX, 16, parsePoint}, {EMR_SETWINDOWORGEX, 16, parsePoint},
    {EMR_SETVIEWPORTEXTEX, 16, parsePoint}, {EMR_SETVIEWPORTORGEX, 16, parsePoint},
    {EMR_SETBRUSHORGEX, 16, parsePoint}, {EMR_EOF, 8, parseNone}, {EMR_SETPIXELV, 20, parsePixel},
    {EMR_SETMAPMODE, 12, parseValue}, {EMR_SETBKMODE, 12, parseValue},
    {EMR_SETPOLYFILLMODE, 12, parseValue}, {EMR_SETROP2, 12, parseValue},
    {EMR_SETSTRETCHBLTMODE, 12, parseValue}, {EMR_SETTEXTALIGN, 12, parseValue},
    {EMR_SETTEXTCOLOR, 12, parseValue}, {EMR_SETBKCOLOR, 12, parseValue},
    {EMR_OFFSETCLIPRGN, 16, parsePoint}, {EMR_MOVETOEX, 16, parsePoint},
    {EMR_EXCLUDECLIPRECT, 24, parseRect}, {EMR_INTERSECTCLIPRECT, 24, parseRect},
    {EMR_SCALEVIEWPORTEXTEX, 24, parseScale}, {EMR_SCALEWINDOWEXTEX, 24, parseScale},
    {EMR_SAVEDC, 8, parseSaveDC}, {EMR_RESTOREDC, 12, parseRestoreDC},
    {EMR_SETWORLDTRANSFORM, 32, parseSetXForm}, {EMR_MODIFYWORLDTRANSFORM, 36, parseModifyXForm},
    {EMR_SELECTOBJECT, 12, parseObjectRef}, {EMR_CREATEPEN, 28, parseCreatePen},
    {EMR_CREATEBRUSHINDIRECT, 24, parseBrush}, {EMR_DELETEOBJECT, 12, parseObjectRef},
    {EMR_ANGLEARC, 28, parseAngleArc}, {EMR_ELLIPSE, 24, parseRect}, {EMR_RECTANGLE, 24, parseRect},
    {EMR_ROUNDRECT, 32, parseRoundRect}, {EMR_ARC, 40, parseArc}, {EMR_CHORD, 40, parseArc},
    {EMR_PIE, 40, parseArc}, {EMR_SELECTPALETTE, 12, parseObjectRef},
    {EMR_CREATEPALETTE, 12, parseNewObject}, {EMR_LINETO, 16, parsePoint}, {EMR_ARCTO, 40, parseArc},
    {EMR_POLYDRAW, 28, parsePolyDraw}, {EMR_SETARCDIRECTION, 12, parseValue},
    {EMR_SETMITERLIMIT, 12, parseMiter}, {EMR_BEGINPATH, 8, parseNone}, {EMR_ENDPATH, 8, parseNone},
    {EMR_CLOSEFIGURE, 8, parseNone}, {EMR_FILLPATH, 24, parseRect}, {EMR_STROKEANDFILLPATH, 24, parseRect},
    {EMR_STROKEPATH, 24, parseRect}, {EMR_FLATTENPATH, 8, parseNone}, {EMR_WIDENPATH, 8, parseNone},
    {EMR_SELECTCLIPPATH, 12, parseValue}, {EMR_ABORTPATH, 8, parseNone},
    {EMR_GDICOMMENT, 12, parseComment}, {EMR_FILLRGN, 32, parseDrawRgn}, {EMR_FRAMERGN, 40, parseDrawRgn},
    {EMR_INVERTRGN, 28, parseDrawRgn}, {EMR_PAINTRGN, 28, parseDrawRgn},
    {EMR_EXTSELECTCLIPRGN, 16, parseClipRgn}, {EMR_BITBLT, 100, parseBitBlt},
    {EMR_STRETCHBLT, 108, parseBitBlt}, {EMR_SETDIBITSTODEVICE, 76, parseStretchDIBits},
    {EMR_STRETCHDIBITS, 80, parseStretchDIBits}, {EMR_EXTCREATEFONTINDIRECTW, 104, parseFont},
    {EMR_EXTTEXTOUTA, 60, parseText}, {EMR_EXTTEXTOUTW, 60, parseText},
    {EMR_POLYBEZIER16, 28, parsePoly}, {EMR_POLYGON16, 28, parsePoly}, {EMR_POLYLINE16, 28, parsePoly},
    {EMR_POLYBEZIERTO16, 28, parsePoly}, {EMR_POLYLINETO16, 28, parsePoly},
    {EMR_POLYPOLYLINE16, 32, parsePolyPoly}, {EMR_POLYPOLYGON16, 32, parsePolyPoly},
    {EMR_POLYDRAW16, 28, parsePolyDraw}, {EMR_CREATEMONOBRUSH, 32, parsePatternBrush},
    {EMR_CREATEDIBPATTERNBRUSHPT, 32, parsePatternBrush}, {EMR_EXTCREATEPEN, 52, parseExtCreatePen},
    {EMR_CREATECOLORSPACE, 12, parseNewObject}, {EMR_CREATECOLORSPACEW, 12, parseNewObject},
    {EMR_DELETECOLORSPACE, 12, parseObjectRef}, {EMR_ALPHABLEND, 108, parseBitBlt},
    {EMR_TRANSPARENTBLT, 108, parseBitBlt},
    {EMR_GRADIENTFILL, 36, parseGradient},
};

// The table is built on the first call and kept. It relies on every type in kKinds being below
// 128. Types outside the table or not listed give nullptr, and ReadEmf then stores UnknownArg.
const RecordKind* findKind(uint32_t type)
{
    // Every known type is below 128: one look-up instead of a search per record.
    static const std::array<const RecordKind*, 128> byType = [] {
        std::array<const RecordKind*, 128> table{};
        for (const RecordKind& k : kKinds)
            table[k.type] = &k;
        return table;
    }();
    return type < byType.size() ? byType[type] : nullptr;
}

bool parseHeader(const uint8_t* data, size_t size, EmfHeader& h, std::string& error)
{
    if (size == 0) {
        error = "the file is empty";
        return false;
    }
    // 88 bytes is the fixed part of the header record, including the description and palette
    // fields.
    if (size < 88) {
        error = "file of " + std::to_string(size) + " bytes is too short for an EMF header (88 bytes)";
        return false;
    }
    const uint32_t type = rd32(data);
    const uint32_t recSize = rd32(data + 4);
    if (type != EMR_HEADER) {
        error = "not an EMF file: the first record has type " + std::to_string(type) + ", not EMR_HEADER";
        return false;
    }
    try {
        // The header record's size must lie within the file, because ReadEmf starts reading
        // records right after it.
        if (recSize < 88 || recSize % 4 != 0 || recSize > size)
            throw Fail{"size " + std::to_string(recSize) +
                       " is not a multiple of 4 between 88 and the file size " + std::to_string(size)};
        Rec r(data, recSize);
        h.bounds = r.rect(8);
        h.frame = r.rect(24);
        h.signature = r.u32(40);
        if (h.signature != kEmfSignature)
            throw Fail{"signature " + hex(h.signature) + " is not \" EMF\""};
        h.version = r.u32(44);
        h.bytes = r.u32(48);
        h.records = r.u32(52);
        // Only the low 16 bits are taken as the handle count; the upper half is not used.
        h.handles = uint16_t(r.u32(56) & 0xffff);
        const uint32_t descChars = r.u32(60);
        const uint32_t descOffset = r.u32(64);
        h.palEntries = r.u32(68);
        h.device = r.sizeL(72);
        h.millimeters = r.sizeL(80);
        if (descChars > 0)
            h.description = readUtf16(r.at(descOffset, uint64_t(descChars) * 2, "description"), descChars);
        // The micrometre extension follows the pixel-format one when the record has room
        // for it and the description does not start inside it.
        if (recSize >= 108 && (descChars == 0 || descOffset >= 108)) {
            h.hasMicrometers = true;
            h.micrometers = r.sizeL(100);
        }
        // A count of 0 would leave no valid object index, and Ctx's messages print handles - 1.
        if (h.handles == 0)
            throw Fail{"the handle count is 0 (at least 1 is required)"};
        // The declared size may be smaller than the buffer. ReadEmf warns when the records end
        // somewhere else.
        if (h.bytes > size)
            throw Fail{"the header gives the file size as " + std::to_string(h.bytes) +
                       " bytes but the file has only " + std::to_string(size) + " (truncated?)"};
        if (h.bytes < recSize)
            throw Fail{"the header gives the file size as " + std::to_string(h.bytes) +
                       " bytes, less than the header itself"};
    } catch (const Fail& f) {
        error = "record 0 (EMR_HEADER) at offset 0x0: " + f.what;
        return false;
    }
    return true;
}

} // namespace

// Copies the 8 one-byte LOGFONT fields in their file order. The caller must supply 8 readable
// bytes.
void ReadFontFlags(const uint8_t* b, LogFontW& font)
{
    font.italic = b[0];
    font.underline = b[1];
    font.strikeOut = b[2];
    font.charSet = b[3];
    font.outPrecision = b[4];
    font.clipPrecision = b[5];
    font.quality = b[6];
    font.pitchAndFamily = b[7];
}

// Bytes below 0x80 and from 0xA0 up keep their value as the code point, so 0xE9 becomes U+00E9. A
// byte from 0x80 to 0x9F is looked up in the table at its value minus 0x80.
std::u16string WidenAnsi(const uint8_t* s, size_t n)
{
    // Windows-1252 differs from Latin-1 in 0x80..0x9F only.
    static const char16_t high[32] = {
        0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
        0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};
    std::u16string out(n, u'\0');
    for (size_t i = 0; i < n; ++i)
        out[i] = s[i] >= 0x80 && s[i] < 0xA0 ? high[s[i] - 0x80] : char16_t(s[i]);
    return out;
}

// The name array is indexed by record type. Gaps are nullptr, and they fall through to the numeric
// name, as values past the end do: type 200 gives "EMR_UNKNOWN_200".
std::string RecordTypeName(uint32_t type)
{
    static const char* const names[] = {
        nullptr, "HEADER", "POLYBEZIER", "POLYGON", "POLYLINE", "POLYBEZIERTO", "POLYLINETO",
        "POLYPOLYLINE", "POLYPOLYGON", "SETWINDOWEXTEX", "SETWINDOWORGEX", "SETVIEWPORTEXTEX",
        "SETVIEWPORTORGEX", "SETBRUSHORGEX", "EOF", "SETPIXELV", "SETMAPPERFLAGS", "SETMAPMODE",
        "SETBKMODE", "SETPOLYFILLMODE", "SETROP2", "SETSTRETCHBLTMODE", "SETTEXTALIGN",
        "SETCOLORADJUSTMENT", "SETTEXTCOLOR", "SETBKCOLOR", "OFFSETCLIPRGN", "MOVETOEX", "SETMETARGN",
        "EXCLUDECLIPRECT", "INTERSECTCLIPRECT", "SCALEVIEWPORTEXTEX", "SCALEWINDOWEXTEX", "SAVEDC",
        "RESTOREDC", "SETWORLDTRANSFORM", "MODIFYWORLDTRANSFORM", "SELECTOBJECT", "CREATEPEN",
        "CREATEBRUSHINDIRECT", "DELETEOBJECT", "ANGLEARC", "ELLIPSE", "RECTANGLE", "ROUNDRECT", "ARC",
        "CHORD", "PIE", "SELECTPALETTE", "CREATEPALETTE", "SETPALETTEENTRIES", "RESIZEPALETTE",
        "REALIZEPALETTE", "EXTFLOODFILL", "LINETO", "ARCTO", "POLYDRAW", "SETARCDIRECTION",
        "SETMITERLIMIT", "BEGINPATH", "ENDPATH", "CLOSEFIGURE", "FILLPATH", "STROKEANDFILLPATH",
        "STROKEPATH", "FLATTENPATH", "WIDENPATH", "SELECTCLIPPATH", "ABORTPATH", nullptr, "GDICOMMENT",
        "FILLRGN", "FRAMERGN", "INVERTRGN", "PAINTRGN", "EXTSELECTCLIPRGN", "BITBLT", "STRETCHBLT",
        "MASKBLT", "PLGBLT", "SETDIBITSTODEVICE", "STRETCHDIBITS", "EXTCREATEFONTINDIRECTW",
        "EXTTEXTOUTA", "EXTTEXTOUTW", "POLYBEZIER16", "POLYGON16", "POLYLINE16", "POLYBEZIERTO16",
        "POLYLINETO16", "POLYPOLYLINE16", "POLYPOLYGON16", "POLYDRAW16", "CREATEMONOBRUSH",
        "CREATEDIBPATTERNBRUSHPT", "EXTCREATEPEN", "POLYTEXTOUTA", "POLYTEXTOUTW", "SETICMMODE",
        "CREATECOLORSPACE", "SETCOLORSPACE", "DELETECOLORSPACE", "GLSRECORD", "GLSBOUNDEDRECORD",
        "PIXELFORMAT", "DRAWESCAPE", "EXTESCAPE", nullptr, "SMALLTEXTOUT", "FORCEUFIMAPPING",
        "NAMEDESCAPE", "COLORCORRECTPALETTE", "SETICMPROFILEA", "SETICMPROFILEW", "ALPHABLEND",
        "SETLAYOUT", "TRANSPARENTBLT", nullptr, "GRADIENTFILL", "SETLINKEDUFIS",
        "SETTEXTJUSTIFICATION", "COLORMATCHTOTARGETW", "CREATECOLORSPACEW"};
    if (type < std::size(names) && names[type])
        return std::string("EMR_") + names[type];
    return "EMR_UNKNOWN_" + std::to_string(type);
}

// On failure, doc.records is empty and error names the record. On success, mismatches between the
// header's counts and the records found become warnings, not errors.
bool ReadEmf(const uint8_t* data, size_t size, EmfDocument& doc, std::string& error)
{
    // doc is reset first, so nothing is left over from an earlier call.
    doc = EmfDocument{};
    if (size > kMaxMetafileBytes) {
        error = "file of " + std::to_string(size) + " bytes is too large (at most " +
                std::to_string(kMaxMetafileBytes >> 20) + " MiB)";
        return false;
    }
    if (!parseHeader(data, size, doc.header, error))
        return false;

    Ctx ctx;
    ctx.handles = doc.header.handles;
    ctx.warnings = &doc.warnings;
    // parseHeader has already checked that the header record's size fits in the file, so pos never
    // starts past the end.
    uint64_t pos = rd32(data + 4);
    // The header's count, as far as the file can hold that many records of 8 bytes.
    doc.records.reserve(std::min<uint64_t>(doc.header.records, (size - pos) / 8 + 1));
    uint32_t index = 1;
    bool sawEof = false;
    // The loop ends only at EMR_EOF or on an error. Because every accepted record is at least 8
    // bytes, pos always moves forward.
    while (!sawEof) {
        // The file ran out before an EMR_EOF record.
        if (pos >= size) {
            error = "no EMR_EOF record: the file ends after record " + std::to_string(index - 1);
            doc.records.clear();
            return false;
        }
        if (size - pos < 8) {
            error = "record " + std::to_string(index) + " at offset " + hex(pos) + ": only " +
                    std::to_string(size - pos) + " bytes left, a record needs at least 8";
            doc.records.clear();
            return false;
        }
        const uint32_t type = rd32(data + pos);
        const uint32_t recSize = rd32(data + pos + 4);
        ctx.index = index;
        ctx.type = type;
        ctx.offset = pos;
        try {
            if (recSize < 8)
                throw Fail{"size " + std::to_string(recSize) + " is smaller than 8"};
            if (recSize % 4 != 0)
                throw Fail{"size " + std::to_string(recSize) + " is not a multiple of 4"};
            if (recSize > size - pos)
                throw Fail{"size " + std::to_string(recSize) + " reaches past the end of the file (" +
                           std::to_string(size - pos) + " bytes left)"};
            // Only record 0 may be a header; a header found later in the file is refused.
            if (type == EMR_HEADER)
                throw Fail{"a second EMR_HEADER"};
            // The record is added before parsing so that type, offset and size are set. Any Fail
            // clears all records, so no half-filled record is returned.
            EmfRecord& rec = doc.records.emplace_back();
            rec.type = type;
            rec.offset = uint32_t(pos);
            rec.size = recSize;
            if (const RecordKind* kind = findKind(type)) {
                if (recSize < kind->minSize)
                    throw Fail{"record of " + std::to_string(recSize) + " bytes is shorter than the " +
                               std::to_string(kind->minSize) + " bytes its fixed part needs"};
                rec.data = kind->parse(Rec(data + pos, recSize), type, ctx);
            } else {
                rec.data = UnknownArg{};
            }
        } catch (const Fail& f) {
            error = ctx.where() + ": " + f.what;
            doc.records.clear();
            return false;
        }
        // Reading stops after EMR_EOF. Bytes after it are never read; they show up only as a
        // mismatch with the header's size below.
        sawEof = type == EMR_EOF;
        pos += recSize;
        ++index;
    }
    // index ends one past the last record read and the header counts as record 0, so index equals
    // the number of records including the header. Header, 10 records and EOF give 12.
    if (doc.header.records != index) {
        doc.records.shrink_to_fit();  // room reserved for records the file does not have
        doc.warnings.push_back("the header counts " + std::to_string(doc.header.records) +
                               " records, the file has " + std::to_string(index));
    }
    if (doc.header.bytes != pos)
        doc.warnings.push_back("the header gives the size as " + std::to_string(doc.header.bytes) +
                               " bytes, the records end at " + std::to_string(pos));
    return true;
}

// Maps each readWholeFile failure to an error text that names the path. It returns true only when
// the whole file was read.
bool ReadFileBytes(const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& error)
{
    const platform::FileReadResult read = platform::readWholeFile(path, maxBytes, bytes);
    switch (read.failure) {
    case platform::ReadFailure::None: return true;
    case platform::ReadFailure::Missing: error = "file not found: " + path; break;
    case platform::ReadFailure::NotAFile: error = "not a regular file: " + path; break;
    case platform::ReadFailure::TooLarge:
        error = path + ": file of " + std::to_string(read.size) + " bytes is too large (at most " +
                platform::capText(maxBytes) + ")";
        break;
    case platform::ReadFailure::Unreadable: error = "cannot read " + path + ": " + read.reason; break;
    }
    return false;
}

// The size cap is the same limit ReadEmf checks, and parse errors get the path in front.
bool ReadEmfFile(const std::string& path, EmfDocument& doc, std::string& error)
{
    std::string bytes;
    if (!ReadFileBytes(path, kMaxMetafileBytes, bytes, error))
        return false;
    if (!ReadEmf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), doc, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace platform::emf
