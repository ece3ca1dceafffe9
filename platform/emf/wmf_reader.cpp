/*
 * Reads a Windows Metafile, with or without a placeable header, into the EmfDocument form the EMF
 * reader produces, so one player serves both. ReadWmf checks the size limits, and ReadHeaders
 * takes the picture box, units per inch and object count. TranslateRecords walks the 16-bit
 * records and hands each one to Translator, which emits the matching EMR record while keeping
 * WMF's table of object slots. FrameDocument then writes an EMF header and puts the window set-up
 * records in front. Faults inside the walk are thrown as Fail and become one message naming the
 * record, offset and function; any failure clears the records.
 */
#include "platform/emf/wmf_reader.h"

#include "platform/emf/emf_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace platform::emf {

namespace {

// Thrown from Params and Translator and caught only in TranslateRecords, which adds the record's
// position to the message.
struct Fail {
    std::string what;
};

// Little-endian reads. Callers bound-check the bytes first.
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t rd32(const uint8_t* p) { return uint32_t(rd16(p)) | uint32_t(rd16(p + 2)) << 16; }

// WMF record functions.
enum : uint16_t {
    META_EOF = 0x0000, META_SAVEDC = 0x001E, META_SETBKCOLOR = 0x0201, META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104, META_SETPOLYFILLMODE = 0x0106,
    META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213, META_MOVETO = 0x0214, META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B, META_ROUNDRECT = 0x061C, META_TEXTOUT = 0x0521, META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325, META_ESCAPE = 0x0626, META_RESTOREDC = 0x0127, META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E, META_CHORD = 0x0830, META_ARC = 0x0817, META_PIE = 0x081A,
    META_POLYPOLYGON = 0x0538, META_EXTTEXTOUT = 0x0A32, META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43, META_DELETEOBJECT = 0x01F0, META_CREATEPALETTE = 0x00F7,
    META_DIBCREATEPATTERNBRUSH = 0x0142, META_CREATEPATTERNBRUSH = 0x01F9,
    META_CREATEPENINDIRECT = 0x02FA, META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC, META_CREATEREGION = 0x06FF,
};

// Parameters of one record (after its 6-byte size and function), bounds-checked.
class Params {
public:
    // p points just past the record's 6-byte size and function, and size is the count of parameter
    // bytes that remain.
    Params(const uint8_t* p, size_t size) : m_p(p), m_size(size) {}
    size_t size() const { return m_size; }
    const uint8_t* at(size_t off, size_t len, const char* what) const
    {
        // off is checked against m_size first, so m_size - off cannot wrap, and off + len is never
        // formed in the comparison. For example, with 4 parameter bytes, s16(6) fails as bytes 6
        // to 8.
        if (off > m_size || len > m_size - off)
            throw Fail{std::string(what) + " (bytes " + std::to_string(off) + " to " + std::to_string(off + len) +
                       ") lies outside the record's " + std::to_string(m_size) + " bytes of parameters"};
        return m_p + off;
    }
    int16_t s16(size_t off) const { return int16_t(rd16(at(off, 2, "parameter"))); }
    uint16_t u16(size_t off) const { return rd16(at(off, 2, "parameter")); }
    uint32_t u32(size_t off) const { return rd32(at(off, 4, "parameter")); }

private:
    const uint8_t* m_p;
    size_t m_size;
};

// Maps one WMF record at a time to an EMF record appended to doc.records. m_slots holds one flag
// per slot of the WMF object table, sized from the header's count. m_offset and m_size belong to
// the record being translated and are stamped on everything it emits.
class Translator {
public:
    Translator(EmfDocument& doc, uint16_t objects) : m_doc(doc), m_slots(objects, false) {}

    void translate(uint16_t function, const Params& p, uint32_t offset, uint32_t size)
    {
        m_offset = offset;
        m_size = size;
        switch (function) {
        // WMF stores y before x, so the x at bytes 2 is read first.
        case META_SETWINDOWORG: emit(EMR_SETWINDOWORGEX, PointArg{{p.s16(2), p.s16(0)}}); break;
        case META_SETWINDOWEXT: emit(EMR_SETWINDOWEXTEX, PointArg{{p.s16(2), p.s16(0)}}); break;
        case META_SETMAPMODE: emit(EMR_SETMAPMODE, ValueArg{p.u16(0)}); break;
        case META_SETBKMODE: emit(EMR_SETBKMODE, ValueArg{p.u16(0)}); break;
        case META_SETROP2: emit(EMR_SETROP2, ValueArg{p.u16(0)}); break;
        case META_SETPOLYFILLMODE: emit(EMR_SETPOLYFILLMODE, ValueArg{p.u16(0)}); break;
        case META_SETTEXTALIGN: emit(EMR_SETTEXTALIGN, ValueArg{p.u16(0)}); break;
        // Only the low 24 bits, the red, green and blue of the colour, are kept.
        case META_SETTEXTCOLOR: emit(EMR_SETTEXTCOLOR, ValueArg{p.u32(0) & 0xffffff}); break;
        case META_SETBKCOLOR: emit(EMR_SETBKCOLOR, ValueArg{p.u32(0) & 0xffffff}); break;
        case META_SAVEDC:
            // More saves than kMaxSaveDepth end the file with an error.
            if (++m_saveDepth > kMaxSaveDepth)
                throw Fail{"SAVEDC nesting deeper than " + std::to_string(kMaxSaveDepth) + " levels"};
            emit(EMR_SAVEDC, NoArgs{});
            break;
        // Sign-extends the 16-bit level, so -1 becomes the 32-bit -1 that EMR_RESTOREDC carries.
        case META_RESTOREDC: emit(EMR_RESTOREDC, ValueArg{uint32_t(int32_t(p.s16(0)))}); break;
        case META_MOVETO: emit(EMR_MOVETOEX, PointArg{{p.s16(2), p.s16(0)}}); break;
        case META_LINETO: emit(EMR_LINETO, PointArg{{p.s16(2), p.s16(0)}}); break;
        case META_RECTANGLE: emit(EMR_RECTANGLE, RectArg{rectAt(p, 0)}); break;
        case META_ELLIPSE: emit(EMR_ELLIPSE, RectArg{rectAt(p, 0)}); break;
        case META_INTERSECTCLIPRECT: emit(EMR_INTERSECTCLIPRECT, RectArg{rectAt(p, 0)}); break;
        case META_ROUNDRECT: emit(EMR_ROUNDRECT, RoundRectArg{rectAt(p, 4), {p.s16(2), p.s16(0)}}); break;
        case META_ARC: emit(EMR_ARC, arcAt(p)); break;
        case META_CHORD: emit(EMR_CHORD, arcAt(p)); break;
        case META_PIE: emit(EMR_PIE, arcAt(p)); break;
        // The point count is the first parameter, and the points follow it at byte 2.
        case META_POLYLINE: emit(EMR_POLYLINE, PolyArg{{}, points(p, 2, p.u16(0))}); break;
        case META_POLYGON: emit(EMR_POLYGON, PolyArg{{}, points(p, 2, p.u16(0))}); break;
        case META_POLYPOLYGON: polyPolygon(p); break;
        case META_TEXTOUT: textOut(p); break;
        case META_EXTTEXTOUT: extTextOut(p); break;
        case META_STRETCHDIB: stretchDib(p, true); break;
        case META_DIBSTRETCHBLT: stretchDib(p, false); break;
        case META_CREATEPENINDIRECT: createPen(p); break;
        case META_CREATEBRUSHINDIRECT: createBrush(p); break;
        case META_CREATEFONTINDIRECT: createFont(p); break;
        // Objects we do not draw still take their slot, so later indices match.
        case META_CREATEPALETTE:
        case META_CREATEPATTERNBRUSH:
        case META_DIBCREATEPATTERNBRUSH:
        case META_CREATEREGION: {
            BrushArg b;
            b.index = newSlot();
            b.style = function == META_CREATEPALETTE || function == META_CREATEREGION ? 1 : 0;  // null or black
            emit(EMR_CREATEBRUSHINDIRECT, b);
            break;
        }
        // WMF slot n becomes EMF index n + 1. Naming an empty slot is an error.
        case META_SELECTOBJECT: emit(EMR_SELECTOBJECT, ValueArg{slotRef(p.u16(0))}); break;
        case META_DELETEOBJECT: {
            // Clearing the flag lets the next created object reuse this slot.
            const uint32_t index = slotRef(p.u16(0));
            m_slots[index - 1] = false;
            emit(EMR_DELETEOBJECT, ValueArg{index});
            break;
        }
        default: break;  // ESCAPE and the records we do not draw are skipped
        }
    }

private:
    // Every emitted record carries the WMF record's offset and byte size, so later messages can
    // point into the file.
    template <class T> void emit(uint32_t type, T data) { m_doc.records.push_back({type, m_offset, m_size, std::move(data)}); }

    // WMF keeps rectangles as bottom, right, top, left.
    static RectL rectAt(const Params& p, size_t off)
    {
        // Returned as left, top, right, bottom: the parameters 40, 30, 20, 10 give
        // (10,20)-(30,40).
        return {p.s16(off + 6), p.s16(off + 4), p.s16(off + 2), p.s16(off)};
    }
    static ArcArg arcAt(const Params& p)
    {
        // The rectangle follows two points, each stored y then x: the one at bytes 4 to 7, then
        // the one at bytes 0 to 3.
        return {rectAt(p, 8), {p.s16(6), p.s16(4)}, {p.s16(2), p.s16(0)}};
    }
    static std::vector<PointL> points(const Params& p, size_t off, uint64_t count)
    {
        // The count is 64-bit, so count × 4 cannot overflow. at() checks the whole array before
        // the vector is allocated, so an oversized count fails without allocating.
        const uint8_t* d = p.at(off, count * 4, "point array");
        std::vector<PointL> pts(count);
        for (uint64_t i = 0; i < count; ++i)
            pts[i] = {int16_t(rd16(d + 4 * i)), int16_t(rd16(d + 4 * i + 2))};
        return pts;
    }

    // The polygon counts come first, and all points follow them as one array. Their 64-bit total
    // is the point count that array must hold.
    void polyPolygon(const Params& p)
    {
        PolyPolyArg a;
        const uint16_t polys = p.u16(0);
        const uint8_t* c = p.at(2, size_t(polys) * 2, "polygon count array");
        uint64_t total = 0;
        for (uint16_t i = 0; i < polys; ++i) {
            a.counts.push_back(rd16(c + 2 * i));
            total += a.counts.back();
        }
        a.points = points(p, 2 + size_t(polys) * 2, total);
        emit(EMR_POLYPOLYGON, std::move(a));
    }

    void textOut(const Params& p)
    {
        const uint16_t n = p.u16(0);
        // The string is padded to an even length. For "Hi!", n = 3 and padded = 4, so y is at byte
        // 6 and x at byte 8.
        const size_t padded = (size_t(n) + 1) & ~size_t(1);
        TextArg t;
        t.text = WidenAnsi(p.at(2, n, "text"), n);
        t.reference = {p.s16(2 + padded + 2), p.s16(2 + padded)};
        emit(EMR_EXTTEXTOUTW, std::move(t));
    }

    // The parameters are y, x, count, options, an optional rectangle, the padded string, and
    // optional 16-bit advances.
    void extTextOut(const Params& p)
    {
        TextArg t;
        t.reference = {p.s16(2), p.s16(0)};
        const uint16_t n = p.u16(4);
        t.options = p.u16(6);
        size_t off = 8;
        if (t.options & 0x0006) {  // ETO_OPAQUE | ETO_CLIPPED carry a rectangle
            t.clip = {p.s16(8), p.s16(10), p.s16(12), p.s16(14)};
            off = 16;
        }
        t.text = WidenAnsi(p.at(off, n, "text"), n);
        off += (size_t(n) + 1) & ~size_t(1);
        // The advances are optional: present when the record has room for them.
        if (n > 0 && p.size() >= off + size_t(n) * 2) {
            for (uint16_t i = 0; i < n; ++i)
                t.dx.push_back(p.s16(off + 2 * i));
        }
        emit(EMR_EXTTEXTOUTW, std::move(t));
    }

    // STRETCHDIB has the raster operation, then the colour usage, then eight 16-bit values, each
    // pair height before width or y before x. DIBSTRETCHBLT has no usage word and takes
    // DIB_RGB_COLORS. Any bytes after the values are the packed bitmap.
    void stretchDib(const Params& p, bool withUsage)
    {
        BltArg b;
        b.rop = p.u32(0);
        size_t off = 4;
        uint32_t usage = DIB_RGB_COLORS;
        if (withUsage) {
            usage = p.u16(4);
            off = 6;
        }
        b.cySrc = p.s16(off);
        b.cxSrc = p.s16(off + 2);
        b.ySrc = p.s16(off + 4);
        b.xSrc = p.s16(off + 6);
        b.cyDest = p.s16(off + 8);
        b.cxDest = p.s16(off + 10);
        b.yDest = p.s16(off + 12);
        b.xDest = p.s16(off + 14);
        off += 16;
        if (p.size() > off) {
            const std::string err = ParsePackedDib(p.at(off, p.size() - off, "bitmap"), p.size() - off, usage, b.dib);
            // A parse error and an unsupported bitmap both drop this record with a warning instead
            // of failing the whole file.
            if (!err.empty()) {
                b.dib = Dib{};
                b.dib.unsupported = err;
            }
            if (!b.dib.unsupported.empty()) {
                m_doc.warnings.push_back(where() + ": " + b.dib.unsupported + "; the bitmap is not drawn");
                return;
            }
        }
        // STRETCHDIB counts source rows from the bottom, as EMR_STRETCHDIBITS does;
        // DIBSTRETCHBLT from the top, as EMR_STRETCHBLT.
        emit(withUsage ? EMR_STRETCHDIBITS : EMR_STRETCHBLT, std::move(b));
    }

    // The width is the x of the point at bytes 2 to 5, and a negative one becomes 0. The colour
    // follows at byte 6.
    void createPen(const Params& p)
    {
        PenArg pen;
        pen.style = p.u16(0);
        pen.width = uint32_t(p.s16(2) < 0 ? 0 : p.s16(2));
        pen.color = p.u32(6) & 0xffffff;
        pen.index = newSlot();
        emit(EMR_CREATEPEN, std::move(pen));
    }

    void createBrush(const Params& p)
    {
        BrushArg b;
        b.style = p.u16(0);
        b.color = p.u32(2) & 0xffffff;
        b.hatch = p.u16(6);
        // Styles other than solid, null and hatched (0, 1, 2) are drawn as solid.
        if (b.style != 0 && b.style != 1 && b.style != 2)
            b.style = 0;
        b.index = newSlot();
        emit(EMR_CREATEBRUSHINDIRECT, std::move(b));
    }

    // The fixed part is five 16-bit values and 8 flag bytes, 18 bytes in all, and the face name
    // follows.
    void createFont(const Params& p)
    {
        FontArg f;
        LogFontW& l = f.font;
        l.height = p.s16(0);
        l.width = p.s16(2);
        l.escapement = p.s16(4);
        l.orientation = p.s16(6);
        l.weight = p.s16(8);
        ReadFontFlags(p.at(10, 8, "font flags"), l);
        // The face name: up to 32 bytes, NUL-terminated, possibly cut short by the record.
        const size_t available = p.size() > 18 ? std::min<size_t>(32, p.size() - 18) : 0;
        // A record that ends at byte 18 gives an empty name without reading any face bytes.
        const uint8_t* face = available ? p.at(18, available, "face name") : nullptr;
        size_t len = 0;
        while (len < available && face[len] != 0)
            ++len;
        l.faceName = WidenAnsi(face, len);
        f.index = newSlot();
        emit(EMR_EXTCREATEFONTINDIRECTW, std::move(f));
    }

    // WMF objects take the lowest free slot; EMF indices start at 1.
    uint32_t newSlot()
    {
        // With all slots taken the file fails. A header of 1 slot cannot hold two brushes.
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (!m_slots[i]) {
                m_slots[i] = true;
                return uint32_t(i + 1);
            }
        }
        throw Fail{"more objects than the " + std::to_string(m_slots.size()) + " the header declares"};
    }
    uint32_t slotRef(uint16_t slot) const
    {
        // Rejects slots beyond the table as well as slots not in use.
        if (slot >= m_slots.size() || !m_slots[slot])
            throw Fail{"object index " + std::to_string(slot) + " names no object (the table has " +
                       std::to_string(m_slots.size()) + " slots)"};
        return uint32_t(slot) + 1;
    }
    // Used for warnings, which do not stop the walk, so only the offset is given.
    std::string where() const
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "record at offset 0x%x", m_offset);
        return buf;
    }

    EmfDocument& m_doc;
    std::vector<bool> m_slots;
    uint32_t m_offset = 0;
    uint32_t m_size = 0;
    int m_saveDepth = 0;
};

std::string functionName(uint16_t f)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "function 0x%04x", f);
    return buf;
}

// What the placeable header (when there is one) and the WMF header give.
struct WmfStart {
    size_t firstRecord = 0;
    RectL box;        // the placeable header's picture box
    int inch = 1440;  // units per inch
    bool placeable = false;
    uint16_t objects = 0;  // slots of the object table
};

// The placeable header is 22 bytes: the key, a handle, the box as left, top, right, bottom at 6 to
// 13, and units per inch at 14. It is taken only when the file starts with the key.
bool ReadHeaders(const uint8_t* data, size_t size, WmfStart& start, std::string& error)
{
    size_t pos = 0;
    if (size >= 22 && rd32(data) == kPlaceableWmfKey) {
        start.box = {int16_t(rd16(data + 6)), int16_t(rd16(data + 8)), int16_t(rd16(data + 10)),
                     int16_t(rd16(data + 12))};
        start.inch = rd16(data + 14);
        if (start.inch == 0) {
            error = "placeable header: 0 units per inch";
            return false;
        }
        start.placeable = true;
        pos = 22;
    }
    // pos is 0 or 22, and 22 is within size here, so the subtraction cannot wrap.
    if (size - pos < 18) {
        error = "file of " + std::to_string(size) + " bytes is too short for a WMF header";
        return false;
    }
    const uint16_t type = rd16(data + pos);
    const uint16_t headerWords = rd16(data + pos + 2);
    // With a placeable header the mismatch is reported in detail. Without one the bytes are not
    // taken for a WMF at all.
    if ((type != 1 && type != 2) || headerWords != 9) {
        error = start.placeable ? "WMF header: type " + std::to_string(type) + ", header size " +
                                      std::to_string(headerWords) + " words (expected 1 or 2, and 9)"
                                : "not a WMF file (no placeable header and no WMF header)";
        return false;
    }
    // The object count follows the type, the header size, the version and the 32-bit file size.
    start.objects = rd16(data + pos + 10);
    start.firstRecord = pos + 18;
    return true;
}

// Translates the records up to the EOF record, each checked against the
// file's end; gives back the EOF record's offset and the first window extent
// set. A bad or missing record is the error, and no record is kept.
bool TranslateRecords(const uint8_t* data, size_t size, const WmfStart& start, EmfDocument& doc, size_t& eof,
                      std::optional<RectL>& windowBox, std::string& error)
{
    Translator translator(doc, start.objects);
    size_t pos = start.firstRecord;
    bool sawEof = false;
    uint32_t index = 0;
    while (!sawEof) {
        ++index;
        char where[96];
        std::snprintf(where, sizeof where, "record %u at offset 0x%zx", index, pos);
        // At least 6 bytes are needed for the size and the function of the next record.
        if (size - pos < 6) {
            error = std::string(where) + ": no EOF record before the end of the file";
            doc.records.clear();
            return false;
        }
        // The size is counted in 16-bit words, and doubling it in 64 bits cannot overflow.
        const uint64_t bytes = uint64_t(rd32(data + pos)) * 2;
        const uint16_t function = rd16(data + pos + 4);
        try {
            // A size below 6 would also keep pos from moving forward.
            if (bytes < 6)
                throw Fail{"size of " + std::to_string(bytes) + " bytes is smaller than 6"};
            if (bytes > size - pos)
                throw Fail{"size of " + std::to_string(bytes) + " bytes reaches past the end of the file"};
            const Params params(data + pos + 6, size_t(bytes - 6));
            if (function == META_EOF) {
                sawEof = true;
            } else {
                // Only the first window extent counts, as a box from (0,0) with x from byte 2 and
                // y from byte 0.
                if (function == META_SETWINDOWEXT && !windowBox)
                    windowBox = RectL{0, 0, params.s16(2), params.s16(0)};
                translator.translate(function, params, uint32_t(pos), uint32_t(bytes));
            }
        } catch (const Fail& f) {
            error = std::string(where) + " (" + functionName(function) + "): " + f.what;
            doc.records.clear();
            return false;
        }
        // The EOF record's own size is added too, so eof is the offset just past it.
        pos += size_t(bytes);
    }
    eof = pos;
    return true;
}

// The EMF header of the picture and the records SetWinMetaFileBits puts
// first: the window of the picture on its device. The device is the
// picture's own units, `inch` of them per 25.4 mm, kept as an exact ratio of
// device size to millimetres; the frame is its size on paper.
void FrameDocument(EmfDocument& doc, const RectL& box, int64_t w, int64_t h, int inch, uint16_t objects)
{
    EmfHeader& hd = doc.header;
    // The device has inch × 10 units over 254 mm, which is exactly `inch` units per 25.4 mm. The
    // frame, in 0.01 mm, is w × 2540 / inch: 2880 × 2540 / 1440 = 5080.
    hd.device = {inch * 10, inch * 10};
    hd.millimeters = {254, 254};
    hd.frame = {0, 0, int32_t(w * 2540 / inch), int32_t(h * 2540 / inch)};
    hd.bounds = {0, 0, int32_t(w), int32_t(h)};
    // One more than the object count, because EMF index 0 is reserved; the result is capped at the
    // 16-bit maximum.
    hd.handles = uint16_t(std::min<uint32_t>(objects + 1u, 0xffff));
    hd.signature = 0x464D4520;
    // The count includes the header itself.
    hd.records = uint32_t(doc.records.size() + 1);
    // Window and viewport share the extent (w, h), so one picture unit maps to one device unit.
    // The window origin is the box's top-left corner. Offsets are 0 because these records are not
    // in the file.
    const std::vector<EmfRecord> prologue = {
        {EMR_SETMAPMODE, 0, 12, ValueArg{8}},  // MM_ANISOTROPIC
        {EMR_SETWINDOWORGEX, 0, 16, PointArg{{std::min(box.left, box.right), std::min(box.top, box.bottom)}}},
        {EMR_SETWINDOWEXTEX, 0, 16, PointArg{{int32_t(w), int32_t(h)}}},
        {EMR_SETVIEWPORTORGEX, 0, 16, PointArg{{0, 0}}},
        {EMR_SETVIEWPORTEXTEX, 0, 16, PointArg{{int32_t(w), int32_t(h)}}},
    };
    // Put before the translated records so the mapping is set up before anything is drawn.
    doc.records.insert(doc.records.begin(), prologue.begin(), prologue.end());
}

} // namespace

bool ReadWmf(const uint8_t* data, size_t size, EmfDocument& doc, std::string& error)
{
    // Reset first, so a failed read leaves no earlier picture behind.
    doc = EmfDocument{};
    if (size == 0) {
        error = "the file is empty";
        return false;
    }
    if (size > kMaxMetafileBytes) {
        error = "file of " + std::to_string(size) + " bytes is too large";
        return false;
    }
    WmfStart start;
    if (!ReadHeaders(data, size, start, error))
        return false;
    size_t eof = 0;
    std::optional<RectL> windowBox;
    if (!TranslateRecords(data, size, start, doc, eof, windowBox, error))
        return false;
    // EOF is 6 bytes, the size and function alone.
    doc.records.push_back({EMR_EOF, uint32_t(eof), 6, NoArgs{}});

    // The picture's box: the placeable header's, else the window the records set.
    RectL box = start.box;
    if (!start.placeable) {
        if (!windowBox) {
            error = "a WMF without placeable header must set its window extent";
            doc.records.clear();
            return false;
        }
        box = *windowBox;
    }
    // The absolute values accept boxes given in either order, and 64 bits keep the differences
    // exact.
    const int64_t w = std::abs(int64_t(box.right) - box.left), h = std::abs(int64_t(box.bottom) - box.top);
    // A box with no width or height cannot be framed, so the file is refused.
    if (w == 0 || h == 0) {
        error = "the picture has no size (" + std::to_string(w) + " x " + std::to_string(h) + " units)";
        doc.records.clear();
        return false;
    }
    FrameDocument(doc, box, w, h, start.inch, start.objects);
    return true;
}

} // namespace platform::emf
