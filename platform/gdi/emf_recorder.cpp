/*
 * Records the drawing calls made on a DeviceContext as EMF records in memory, and writes them to a
 * file when closed. Impl holds the record bytes that follow the header, the record count and
 * running device-space bounds (a separate set while a path is open). It also maps GDI handles to
 * the file's object indices. Each drawing call checks that the recorder is open, maps its geometry
 * to device units to grow the bounds, and appends a record between Impl::begin() and end().
 * begin() first writes any pending joined polyline, so records keep call order. close() appends
 * EMR_EOF, builds the header from the final counts and bounds, and writes header and records in
 * one atomic file write.
 */
#include "platform/gdi/emf_recorder.h"

#include "platform/emf/emf_records.h"

#include "platform/os/temp_file.h"
#include "platform/units.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace gdi {

namespace emf = platform::emf;
using platform::units::RoundHalfAway;

namespace {

// The description string is stored right after this fixed header, at this offset.
constexpr std::uint32_t kHeaderSize = 108;  // header with both extensions
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"

// Decides between the 16-bit and 32-bit point variants of the poly records.
bool fits16(LONG v)
{
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

// True for n <= 0, since no point fails.
bool allFit16(const POINT* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (!fits16(p[i].x) || !fits16(p[i].y))
            return false;
    return true;
}

// Coordinates from callers may lie anywhere: sums and roundings are held
// at the ends of LONG (NaN as 0) instead of overflowing.
LONG clampLong(double v)
{
    if (std::isnan(v))
        return 0;
    // Values beyond LONG's range saturate instead of overflowing in the cast: 1e300 becomes LONG's
    // maximum.
    return LONG(std::clamp(v, double(std::numeric_limits<LONG>::min()), double(std::numeric_limits<LONG>::max())));
}

// The sum is formed in long long and then clamped to LONG's range.
LONG addClamped(LONG a, long long b)
{
    return LONG(std::clamp<long long>(a + b, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

// Floors the near edges and ceils the far ones, so the box covers fractional device positions:
// (1.2, 3.7, 5.1, 6.0) gives {1, 3, 6, 6}.
RECT clampRect(double x0, double y0, double x1, double y1)
{
    return {clampLong(std::floor(x0)), clampLong(std::floor(y0)), clampLong(std::ceil(x1)), clampLong(std::ceil(y1))};
}

} // namespace

// Recording state shared by EmfRecorder and the helpers below; close() also uses a fresh Impl
// purely as a byte writer for the header.
struct EmfRecorder::Impl {
    std::vector<std::uint8_t> data;  // records after the header, little-endian
    // Completed records, counted by end(); the header is not included, and close() adds it.
    std::uint32_t records = 0;
    // Bounds in device units, inclusive; empty while min > max.
    double minX = 1, minY = 1, maxX = 0, maxY = 0;
    // Bounds of what is drawn while a path is open, with the same empty convention. BeginPath
    // resets them, and a path's fill or stroke moves them into the main bounds.
    double pathMinX = 1, pathMinY = 1, pathMaxX = 0, pathMaxY = 0;
    std::map<std::uint32_t, std::uint32_t> indexOf;  // handle -> file object index
    // used[i] tells whether file index i is taken; allocate() reuses slots freed by
    // onDeleteObject.
    std::vector<bool> used{true};                    // index 0 stands for the metafile itself
    std::u16string description;
    // Reference device whose printable size close() writes into the header.
    DeviceCaps caps;
    // A polyline that may still grow: two-point polylines that continue it
    // join it until anything else is recorded (see Polyline).
    struct OpenLine {
        std::vector<POINT> points;  // in drawing order, or reversed while it grows at its start
        // Set once the line has grown at its start; the points are then stored reversed, so growth
        // is always a push_back.
        bool atStart = false;
        // Union of the device boxes of the joined pieces, written as the record's bounds.
        RECT box{};
    } line;

    // Writes the open polyline, if any.
    void closeLine()
    {
        // Fewer than two points means no line is open.
        if (line.points.size() < 2)
            return;
        // The points are moved out and the member emptied before begin(). begin() calls
        // closeLine(), which would otherwise write this line a second time.
        std::vector<POINT> points = std::move(line.points);
        line.points.clear();
        // Restores drawing order for a line that grew at its start.
        if (line.atStart)
            std::reverse(points.begin(), points.end());
        const bool small = allFit16(points.data(), int(points.size()));
        const std::size_t at = begin(small ? emf::EMR_POLYLINE16 : emf::EMR_POLYLINE);
        putRect(line.box);
        put32(std::uint32_t(points.size()));
        putPoints(points.data(), int(points.size()), small);
        end(at);
    }

    // Flushes any open polyline first so it lands before this record, keeping records in call
    // order. Then writes the type and a size placeholder, and returns the record's offset for
    // end().
    std::size_t begin(std::uint32_t type)
    {
        closeLine();
        const std::size_t at = data.size();
        put32(type);
        put32(0);  // size, set by end()
        return at;
    }
    // Pads the record to a multiple of 4 bytes and patches its size, little-endian, at offset 4: a
    // 21-byte record becomes 24. Each begin() needs exactly one end(); otherwise the size stays 0
    // and the record is not counted.
    void end(std::size_t at)
    {
        while ((data.size() - at) % 4)
            data.push_back(0);
        const std::uint32_t size = std::uint32_t(data.size() - at);
        const std::uint8_t b[4] = {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16),
                                   std::uint8_t(size >> 24)};
        std::memcpy(&data[at + 4], b, 4);
        ++records;
    }
    void put32(std::uint32_t v)
    {
        const std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
        data.insert(data.end(), b, b + 4);
    }
    // Writes the two's-complement bits of the signed value.
    void putI32(std::int32_t v) { put32(std::uint32_t(v)); }
    void put16(std::uint16_t v)
    {
        data.push_back(std::uint8_t(v));
        data.push_back(std::uint8_t(v >> 8));
    }
    void putF(float f)
    {
        // Writes the float's bit pattern as a 32-bit value.
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        put32(v);
    }
    void putRect(const RECT& r)
    {
        putI32(r.left);
        putI32(r.top);
        putI32(r.right);
        putI32(r.bottom);
    }
    // Pads the whole buffer; since every record starts on a 4-byte boundary, this also aligns
    // within the current record.
    void pad4()
    {
        while (data.size() % 4)
            data.push_back(0);
    }
    // A record made only of 32-bit values.
    void simple(std::uint32_t type, std::initializer_list<std::int32_t> values)
    {
        const std::size_t at = begin(type);
        for (std::int32_t v : values)
            putI32(v);
        end(at);
    }
    // With small set, the coordinates are cast to 16 bits, so callers check them with allFit16
    // first.
    void putPoints(const POINT* p, int n, bool small)
    {
        for (int i = 0; i < n; ++i) {
            if (small) {
                put16(std::uint16_t(std::int16_t(p[i].x)));
                put16(std::uint16_t(std::int16_t(p[i].y)));
            } else {
                putI32(p[i].x);
                putI32(p[i].y);
            }
        }
    }

    // Grows the main box or the path box. A box that is still empty (min > max) is replaced
    // outright, since uniting with the 1 and 0 sentinel values would give wrong bounds.
    void addBox(double x0, double y0, double x1, double y1, bool path)
    {
        double& a = path ? pathMinX : minX;
        double& b = path ? pathMinY : minY;
        double& c = path ? pathMaxX : maxX;
        double& d = path ? pathMaxY : maxY;
        if (a > c) {
            a = x0, b = y0, c = x1, d = y1;
            return;
        }
        a = std::min(a, x0);
        b = std::min(b, y0);
        c = std::max(c, x1);
        d = std::max(d, y1);
    }
    // Logical points as device positions, widened by `pad` device pixels;
    // `exclusiveEnd` drops the right and bottom edges as GDI's fills do.
    // Returns the box added (inclusive device units).
    RECT addPoints(const DeviceContext& dc, const POINT* p, int n, double pad, bool exclusiveEnd, bool add = true)
    {
        // No points: returns the empty box and adds nothing.
        if (n <= 0)
            return {0, 0, -1, -1};
        const Matrix mx = dc.deviceMatrix();
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Each logical point is mapped to device space before the extremes are taken, so rotated
        // or scaled shapes are bounded by where they land.
        for (int i = 0; i < n; ++i) {
            double x, y;
            mx.map(p[i].x, p[i].y, x, y);
            if (i == 0) {
                x0 = x1 = x;
                y0 = y1 = y;
            } else {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        // Range 10..20 becomes 10..19, while a zero-width 10..10 stays 10..10.
        if (exclusiveEnd) {
            x1 = std::max(x0, x1 - 1);
            y1 = std::max(y0, y1 - 1);
        }
        const RECT box = clampRect(x0 - pad, y0 - pad, x1 + pad, y1 + pad);
        // With add false the box is only computed, which lets ExtTextOut clip it first. While a
        // path is open, the box goes to the path bounds.
        if (add)
            addBox(box.left, box.top, box.right, box.bottom, dc.inPath());
        return box;
    }
    RECT addRect(const DeviceContext& dc, LONG l, LONG t, LONG r, LONG b, double pad)
    {
        // All four corners are mapped, so a rotated rectangle is bounded by its mapped corners
        // rather than by two of them.
        const POINT corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
        return addPoints(dc, corners, 4, pad, true);
    }
    // Returns the lowest free index from 1 up: with used = {true, true, false} it returns 2. With
    // no gap it appends a slot.
    std::uint32_t allocate()
    {
        for (std::uint32_t i = 1; i < used.size(); ++i)
            if (!used[i]) {
                used[i] = true;
                return i;
            }
        used.push_back(true);
        return std::uint32_t(used.size() - 1);
    }
};

namespace {

// Half the selected pen's width in device pixels (0 for thin or no pens).
double penPad(const DeviceContext& dc)
{
    const std::optional<LOGPEN> pen = dc.penOf(dc.GetCurrentObject(ObjectKind::Pen));
    if (!pen || (pen->style & PS_STYLE_MASK) == PS_NULL)
        return 0;
    const Matrix m = dc.deviceMatrix();
    // The pen width is scaled by the length of the matrix's first row: width 10 at scale 0.5 is 5
    // pixels, giving a pad of 2.5. Widths of 1 pixel or less add no pad.
    const double w = pen->width * std::hypot(m.m11, m.m12);
    return w > 1 ? w / 2 : 0;
}

} // namespace

// ---- record bodies ----------------------------------------------------------

namespace {

// Matches putRegion: a 32-byte header plus 16 bytes per rectangle.
std::uint32_t regionBytes(const Region& region) { return 32 + 16 * std::uint32_t(region.rects().size()); }

// Writes six floats in the order M11, M12, M21, M22, Dx, Dy.
void putXform(EmfRecorder::Impl& m, const XFORM& x)
{
    for (float f : {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy})
        m.putF(f);
}

// Region data: header size, rectangle type, count, rectangle bytes and the bounds, followed by the
// rectangles.
void putRegion(EmfRecorder::Impl& m, const Region& region)
{
    const RECT b = region.bounds();
    m.put32(32);  // RGNDATAHEADER size
    m.put32(1);   // RDH_RECTANGLES
    m.put32(std::uint32_t(region.rects().size()));
    m.put32(16 * std::uint32_t(region.rects().size()));
    m.putRect(b);
    for (const RECT& r : region.rects())
        m.putRect(r);
}

// A 40-byte BITMAPINFOHEADER for one-plane, 24-bit uncompressed pixels, with resolutions and
// colour counts set to 0.
void putBitmapInfo(EmfRecorder::Impl& m, LONG w, LONG h, std::uint32_t imageBytes)
{
    m.put32(40);
    m.putI32(w);
    m.putI32(h);  // positive: bottom-up rows
    m.put16(1);
    m.put16(24);
    m.put32(0);  // BI_RGB
    m.put32(imageBytes);
    m.putI32(0);
    m.putI32(0);
    m.put32(0);
    m.put32(0);
}

// Writes the creation record of a pen, brush or font the file does not hold yet.
void writeCreate(EmfRecorder::Impl& m, const DeviceContext& dc, HGDIOBJ object, ObjectKind kind,
                        std::uint32_t index)
{
    if (kind == ObjectKind::Pen) {
        const LOGPEN pen = *dc.penOf(object);
        // Pens with a geometric style or explicit end caps or joins get the extended record, which
        // holds the style flags and a solid brush. Other pens use the plain record, whose width is
        // a point with y = 0.
        if (pen.style & (PS_GEOMETRIC | PS_ENDCAP_MASK | PS_JOIN_MASK)) {
            const std::size_t at = m.begin(emf::EMR_EXTCREATEPEN);
            m.put32(index);
            // Offsets and sizes of a brush bitmap, all 0.
            m.put32(0);  // no brush bitmap
            m.put32(0);
            m.put32(0);
            m.put32(0);
            m.put32(pen.style);
            m.putI32(pen.width);
            m.put32(BS_SOLID);
            m.put32(pen.color);
            m.put32(0);  // hatch
            m.put32(0);  // no custom dash entries
            m.end(at);
        } else {
            m.simple(emf::EMR_CREATEPEN, {std::int32_t(index), std::int32_t(pen.style), pen.width, 0,
                                      std::int32_t(pen.color)});
        }
    } else if (kind == ObjectKind::Brush) {
        const LOGBRUSH b = *dc.brushOf(object);
        m.simple(emf::EMR_CREATEBRUSHINDIRECT, {std::int32_t(index), std::int32_t(b.style), std::int32_t(b.color), b.hatch});
    } else if (kind == ObjectKind::Font) {
        const LOGFONT f = *dc.fontOf(object);
        const std::size_t at = m.begin(emf::EMR_EXTCREATEFONTINDIRECTW);
        m.put32(index);
        for (LONG v : {f.height, f.width, f.escapement, f.orientation, f.weight})
            m.putI32(v);
        // Italic, underline and strike-out as 0 or 1, followed by the five byte fields as stored.
        for (BYTE b : {BYTE(f.italic ? 1 : 0), BYTE(f.underline ? 1 : 0), BYTE(f.strikeOut ? 1 : 0), f.charSet,
                       f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily})
            m.data.push_back(b);
        // LOGFONT_PANOSE: face (32), full name (64), style (32) in UTF-16,
        // then version, style size, match, reserved, vendor id, culture, panose.
        std::u16string face = toUtf16(f.faceName);
        // The face name is cut or zero-padded to 31 units and then terminated, filling the 32-unit
        // field.
        face.resize(31);
        face.push_back(0);
        for (char16_t c : face)
            m.put16(c);
        for (int i = 0; i < 64 + 32; ++i)
            m.put16(0);
        for (int i = 0; i < 6; ++i)
            m.put32(0);
        for (int i = 0; i < 12; ++i)  // panose (10 bytes) and padding
            m.data.push_back(0);
        m.end(at);
    }
}

// The file's index of an object, writing its creation record the first time.
std::uint32_t fileIndex(EmfRecorder::Impl& m, const DeviceContext& dc, HGDIOBJ object, ObjectKind kind)
{
    // Stock objects are referred to by their handle value and get no creation record.
    if (isStockObject(object))
        return object.value;
    auto it = m.indexOf.find(object.value);
    if (it != m.indexOf.end())
        return it->second;
    // First use: the creation record is written now, so it precedes the record that selects or
    // uses the object.
    const std::uint32_t index = m.allocate();
    m.indexOf[object.value] = index;
    writeCreate(m, dc, object, kind, index);
    return index;
}

} // namespace

// ---- file -------------------------------------------------------------------

std::u16string EmfRecorder::makeDescription(std::string_view application, std::string_view document)
{
    // Application name and document name, each NUL-terminated, plus a final NUL: "App" and "Doc"
    // give "App\0Doc\0\0", 9 units.
    std::u16string d = toUtf16(application);
    d.push_back(0);
    d += toUtf16(document);
    d.push_back(0);
    d.push_back(0);
    return d;
}

EmfRecorder::EmfRecorder(std::string path, const RECT& frame, std::u16string description, const DeviceCaps& reference)
    : DeviceContext(reference), m(std::make_unique<Impl>()), m_path(std::move(path)), m_frame(frame)
{
    m->caps = reference;
    m->description = std::move(description);
    // A frame with no width or height falls back to the reference device's printable area in 0.01
    // mm: a printable width of 210 mm gives 21000.
    if (m_frame.right == m_frame.left || m_frame.bottom == m_frame.top)
        m_frame = {0, 0, RoundHalfAway(reference.printableWidthInMm() * 100),
                   RoundHalfAway(reference.printableHeightInMm() * 100)};
}

EmfRecorder::~EmfRecorder()
{
    // An open recorder writes its file on destruction. The result is dropped, so only an explicit
    // close() reports a failure.
    if (m_open)
        close();
}

RECT EmfRecorder::bounds() const
{
    // Nothing drawn yet: returns the empty rectangle {0, 0, -1, -1}.
    if (m->minX > m->maxX)
        return {0, 0, -1, -1};
    return clampRect(m->minX, m->minY, m->maxX, m->maxY);
}

std::uint32_t EmfRecorder::recordCount() const
{
    // Flushes the open polyline so it is counted. While the recorder is open, the header and the
    // EOF that close() will add are counted too; after close the EOF is already in records.
    m->closeLine();
    return m->records + (m_open ? 2 : 1);
}

std::uint32_t EmfRecorder::byteCount() const
{
    m->closeLine();
    // Description bytes are rounded up to 4: 9 units are 18 bytes, written as 20. The 20 added
    // while open is the size of the EOF record.
    const std::uint32_t desc = (std::uint32_t(m->description.size() * 2) + 3) & ~3u;
    return kHeaderSize + desc + std::uint32_t(m->data.size()) + (m_open ? 20 : 0);
}

// Counts every slot, including index 0 and freed ones; close() writes the same number.
std::uint32_t EmfRecorder::handleCount() const { return std::uint32_t(m->used.size()); }

bool EmfRecorder::close()
{
    if (!m_open) {
        m_error = "The metafile is already closed";
        return false;
    }
    // Cleared first, so even a failed write leaves the recorder closed, and a second close()
    // fails.
    m_open = false;
    // EMR_EOF consists of five 32-bit values, 20 bytes, which byteCount() assumes while the
    // recorder is open.
    const std::size_t eof = m->begin(emf::EMR_EOF);
    m->put32(0);   // no palette entries
    m->put32(16);  // offset of the (empty) palette
    m->put32(20);  // record size, repeated at the end
    m->end(eof);

    // A fresh Impl serves as the byte writer; its begin() finds no open line.
    Impl h;
    const std::size_t at = h.begin(emf::EMR_HEADER);
    h.putRect(bounds());
    h.putRect(m_frame);
    h.put32(kSignature);
    h.put32(0x00010000);
    const std::uint32_t desc = (std::uint32_t(m->description.size() * 2) + 3) & ~3u;
    // Total file size; m->data already holds the EOF record.
    h.put32(kHeaderSize + desc + std::uint32_t(m->data.size()));
    // The records plus the header itself.
    h.put32(m->records + 1);
    // The handle count is a 16-bit field, so it saturates at 0xFFFF.
    h.put16(std::uint16_t(std::min<std::size_t>(m->used.size(), 0xFFFF)));
    h.put16(0);
    h.put32(std::uint32_t(m->description.size()));
    // The description follows the 108-byte header; an offset of 0 means there is none.
    h.put32(m->description.empty() ? 0 : kHeaderSize);
    h.put32(0);  // palette entries
    const DeviceCaps& c = m->caps;
    const double mmX = c.printableWidthInMm(), mmY = c.printableHeightInMm();
    h.putI32(c.printableWidthPx);
    h.putI32(c.printableHeightPx);
    // Sizes in pixels, millimetres and micrometres, all from the reference device.
    h.putI32(RoundHalfAway(mmX));
    h.putI32(RoundHalfAway(mmY));
    h.put32(0);  // no pixel format
    h.put32(0);
    h.put32(0);  // not OpenGL
    h.putI32(RoundHalfAway(mmX * 1000));
    h.putI32(RoundHalfAway(mmY * 1000));
    for (char16_t ch : m->description)
        h.put16(ch);
    h.end(at);

    // Pages are files of passing use: replaced in one step, without waiting for the disk.
    const auto bytes = [](const std::vector<std::uint8_t>& v) {
        return std::string_view(reinterpret_cast<const char*>(v.data()), v.size());
    };
    std::string reason;
    // The header and the records are written as the two pieces of one file. On failure the message
    // goes to m_error, and the recorder stays closed.
    if (!platform::writeFileAtomically(m_path, {bytes(h.data), bytes(m->data)}, false, &reason)) {
        m_error = "Cannot write the metafile \"" + m_path + "\": " + reason;
        return false;
    }
    return true;
}

// ---- objects and state ------------------------------------------------------

void EmfRecorder::onSelectObject(HGDIOBJ object, ObjectKind kind)
{
    // Selections after close are not recorded.
    if (!m_open)
        return;
    // fileIndex may write the creation record first.
    m->simple(emf::EMR_SELECTOBJECT, {std::int32_t(fileIndex(*m, *this, object, kind))});
}

void EmfRecorder::onDeleteObject(HGDIOBJ object, ObjectKind)
{
    // Only objects that have a file index are deleted in the file; stock objects and handles never
    // used are ignored.
    auto it = m->indexOf.find(object.value);
    if (it == m->indexOf.end())
        return;
    if (m_open)
        m->simple(emf::EMR_DELETEOBJECT, {std::int32_t(it->second)});
    // The slot is freed even after close, and a later use of the same handle writes a fresh
    // creation record.
    m->used[it->second] = false;
    m->indexOf.erase(it);
}

void EmfRecorder::onSaveDC()
{
    if (m_open)
        m->simple(emf::EMR_SAVEDC, {});
}

void EmfRecorder::onRestoreDC(int relativeLevel)
{
    if (m_open)
        m->simple(emf::EMR_RESTOREDC, {relativeLevel});
}

void EmfRecorder::onStateChanged(StateItem item)
{
    if (!m_open)
        return;
    // The value is read from state(), so this hook has to run after the state has changed.
    const DcState& s = state();
    switch (item) {
    case StateItem::Rop2: m->simple(emf::EMR_SETROP2, {s.rop2}); break;
    case StateItem::BkMode: m->simple(emf::EMR_SETBKMODE, {s.bkMode}); break;
    case StateItem::BkColor: m->simple(emf::EMR_SETBKCOLOR, {std::int32_t(s.bkColor)}); break;
    case StateItem::TextColor: m->simple(emf::EMR_SETTEXTCOLOR, {std::int32_t(s.textColor)}); break;
    case StateItem::TextAlign: m->simple(emf::EMR_SETTEXTALIGN, {std::int32_t(s.textAlign)}); break;
    case StateItem::PolyFillMode: m->simple(emf::EMR_SETPOLYFILLMODE, {s.polyFillMode}); break;
    case StateItem::MapMode: m->simple(emf::EMR_SETMAPMODE, {s.mapMode}); break;
    case StateItem::WindowOrg: m->simple(emf::EMR_SETWINDOWORGEX, {s.windowOrg.x, s.windowOrg.y}); break;
    case StateItem::WindowExt: m->simple(emf::EMR_SETWINDOWEXTEX, {s.windowExt.cx, s.windowExt.cy}); break;
    case StateItem::ViewportOrg: m->simple(emf::EMR_SETVIEWPORTORGEX, {s.viewportOrg.x, s.viewportOrg.y}); break;
    case StateItem::ViewportExt: m->simple(emf::EMR_SETVIEWPORTEXTEX, {s.viewportExt.cx, s.viewportExt.cy}); break;
    case StateItem::CurrentPosition:
        m->simple(emf::EMR_MOVETOEX, {s.currentPosition.x, s.currentPosition.y});
        break;
    case StateItem::GraphicsMode: break;  // implied by the world-transform records
    }
}

void EmfRecorder::onSetWorldTransform(const XFORM& xform)
{
    if (!m_open)
        return;
    const std::size_t at = m->begin(emf::EMR_SETWORLDTRANSFORM);
    putXform(*m, xform);
    m->end(at);
}

void EmfRecorder::onModifyWorldTransform(const XFORM& xform, DWORD mode)
{
    if (!m_open)
        return;
    const std::size_t at = m->begin(emf::EMR_MODIFYWORLDTRANSFORM);
    putXform(*m, xform);
    m->put32(mode);
    m->end(at);
}


void EmfRecorder::onExtSelectClipRgn(const Region* region, int mode)
{
    if (!m_open)
        return;
    // The region is recorded as a reset (RGN_COPY with no data) followed by RGN_AND. The inner
    // call has no region, so it does not recurse further.
    if (region && mode == RGN_COPY) {
        // Readers that follow the format's wording ignore region data under
        // RGN_COPY; "reset, then AND" means the same everywhere.
        onExtSelectClipRgn(nullptr, RGN_COPY);
        mode = RGN_AND;
    }
    const std::size_t at = m->begin(emf::EMR_EXTSELECTCLIPRGN);
    // Region data size, 0 when there is no region.
    m->put32(region ? regionBytes(*region) : 0);
    m->putI32(mode);
    if (region)
        putRegion(*m, *region);
    m->end(at);
}

void EmfRecorder::onIntersectClipRect(const RECT& r)
{
    if (m_open)
        m->simple(emf::EMR_INTERSECTCLIPRECT, {r.left, r.top, r.right, r.bottom});
}

std::optional<Region> EmfRecorder::onSelectClipPath(int mode)
{
    if (m_open)
        m->simple(emf::EMR_SELECTCLIPPATH, {mode});
    // The recorder keeps no path geometry; its extent stands in for the
    // region (it only feeds clipRegion(), players clip by the path itself).
    if (m->pathMinX > m->pathMaxX)
        return Region{};
    // The +1 turns the inclusive maximum into an exclusive edge.
    return Region::fromRect(clampRect(m->pathMinX, m->pathMinY, m->pathMaxX + 1, m->pathMaxY + 1));
}

// ---- drawing ----------------------------------------------------------------

namespace {

// Writes the bounds, the point count and the points, in 16-bit form when every coordinate fits.
void putPoly(EmfRecorder::Impl& m, std::uint32_t type16, std::uint32_t type32, const RECT& box, const POINT* p, int n)
{
    const bool small = allFit16(p, n);
    const std::size_t at = m.begin(small ? type16 : type32);
    m.putRect(box);
    m.put32(std::uint32_t(n));
    m.putPoints(p, n, small);
    m.end(at);
}

} // namespace

bool EmfRecorder::LineTo(LONG x, LONG y)
{
    if (!m_open)
        return false;
    // The segment from the current position is bounded with the pen's pad. The position is updated
    // after the record is written.
    const POINT pts[2] = {GetCurrentPositionEx(), {x, y}};
    m->addPoints(*this, pts, 2, penPad(*this), false);
    m->simple(emf::EMR_LINETO, {x, y});
    setCurrentPosition({x, y});
    return true;
}

namespace {

// Whether a two-point polyline may join the open one: a solid pen one pixel
// wide, whose lines GDI draws segment by segment, and a mix mode for which a
// pixel drawn twice looks as drawn once. The pixels stay the same.
bool joinsLines(const DeviceContext& dc)
{
    static constexpr int idempotent[] = {R2_BLACK, R2_NOTCOPYPEN, R2_NOP, R2_MASKPEN, R2_COPYPEN, R2_MERGEPEN,
                                         R2_WHITE};
    // Lines inside a path are never joined.
    if (dc.inPath() || std::find(std::begin(idempotent), std::end(idempotent), dc.GetROP2()) == std::end(idempotent))
        return false;
    const std::optional<LOGPEN> pen = dc.penOf(dc.GetCurrentObject(ObjectKind::Pen));
    // Only a plain PS_SOLID pen with no flag bits qualifies.
    if (!pen || (pen->style & ~PS_STYLE_MASK) != 0 || (pen->style & PS_STYLE_MASK) != PS_SOLID)
        return false;
    const Matrix m = dc.deviceMatrix();
    // The pen's device width, computed as in penPad, must be at most one pixel.
    return pen->width * std::hypot(m.m11, m.m12) <= 1;
}

bool samePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

RECT unite(const RECT& a, const RECT& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace

bool EmfRecorder::Polyline(const POINT* points, int count)
{
    if (!m_open || !points || count < 2)
        return false;
    // The bounds grow on every call, joined or not.
    const RECT box = m->addPoints(*this, points, count, penPad(*this), false);
    // A line drawn as many two-point polylines, each from where the last
    // ended (or to where the last began), is kept as one polyline.
    Impl::OpenLine& line = m->line;
    const bool joins = count == 2 && joinsLines(*this);
    if (joins && line.points.size() >= 2) {
        // Stored reversed while the line grows at its start: its end is then the first point.
        const POINT& start = line.atStart ? line.points.back() : line.points.front();
        const POINT& end = line.atStart ? line.points.front() : line.points.back();
        // A two-point line can still grow at either end.
        const bool undecided = line.points.size() == 2;
        const bool atEnd = (!line.atStart) && samePoint(end, points[0]);
        const bool atStart = (line.atStart || undecided) && samePoint(start, points[1]);
        // A piece that matches both ends of an undecided line is added at the end. Example: with
        // an open line (0,0)-(5,0), the piece (-5,0)-(0,0) joins at the start. It is stored as
        // (5,0),(0,0),(-5,0), and closeLine writes (-5,0),(0,0),(5,0).
        if (atEnd || atStart) {
            if (!atEnd && !line.atStart) {
                std::reverse(line.points.begin(), line.points.end());
                line.atStart = true;
            }
            // Growth at the end adds the piece's end point; growth at the start adds its start
            // point.
            line.points.push_back(atEnd ? points[1] : points[0]);
            line.box = unite(line.box, box);
            return true;
        }
    }
    if (joins) {
        // A joinable piece that does not continue the open line writes the old line and starts a
        // new one.
        m->closeLine();
        line.points.assign(points, points + 2);
        line.atStart = false;
        line.box = box;
        return true;
    }
    // Anything else is written at once; begin() writes any open line before it.
    putPoly(*m, emf::EMR_POLYLINE16, emf::EMR_POLYLINE, box, points, count);
    return true;
}


bool EmfRecorder::Polygon(const POINT* points, int count)
{
    if (!m_open || !points || count < 2)
        return false;
    const RECT box = m->addPoints(*this, points, count, penPad(*this), false);
    putPoly(*m, emf::EMR_POLYGON16, emf::EMR_POLYGON, box, points, count);
    return true;
}

bool EmfRecorder::PolyBezier(const POINT* points, int count)
{
    // A Bézier needs 1 + 3k points with k at least 1: 4, 7, 10 and so on.
    if (!m_open || !points || count < 4 || (count - 1) % 3 != 0)
        return false;
    // The control polygon contains the curve, so its box bounds it.
    const RECT box = m->addPoints(*this, points, count, penPad(*this), false);
    putPoly(*m, emf::EMR_POLYBEZIER16, emf::EMR_POLYBEZIER, box, points, count);
    return true;
}

bool EmfRecorder::PolyPolygon(const POINT* points, const int* counts, int polygons)
{
    if (!m_open || !points || !counts || polygons <= 0)
        return false;
    // The counts are summed in long long, so a total beyond int is rejected instead of
    // overflowing.
    long long total = 0;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 2)
            return false;
        total += counts[i];
    }
    if (total > std::numeric_limits<int>::max())
        return false;
    const int n = int(total);
    const RECT box = m->addPoints(*this, points, n, penPad(*this), false);
    const bool small = allFit16(points, n);
    // Record: bounds, polygon count, total points, each polygon's count, then all the points.
    const std::size_t at = m->begin(small ? emf::EMR_POLYPOLYGON16 : emf::EMR_POLYPOLYGON);
    m->putRect(box);
    m->put32(std::uint32_t(polygons));
    m->put32(std::uint32_t(n));
    for (int i = 0; i < polygons; ++i)
        m->put32(std::uint32_t(counts[i]));
    m->putPoints(points, n, small);
    m->end(at);
    return true;
}

// The box shapes: the bounding box comes first, the rest follows it.
bool EmfRecorder::recordBoxShape(std::uint32_t type, std::initializer_list<std::int32_t> values)
{
    if (!m_open)
        return false;
    const std::int32_t* v = values.begin();
    // The first four values are the bounding rectangle, bounded with exclusive right and bottom
    // edges plus the pen pad; values must hold at least four entries.
    m->addRect(*this, v[0], v[1], v[2], v[3], penPad(*this));
    m->simple(type, values);
    return true;
}

bool EmfRecorder::Rectangle(LONG l, LONG t, LONG r, LONG b)
{
    return recordBoxShape(emf::EMR_RECTANGLE, {l, t, r, b});
}

bool EmfRecorder::RoundRect(LONG l, LONG t, LONG r, LONG b, LONG cw, LONG ch)
{
    return recordBoxShape(emf::EMR_ROUNDRECT, {l, t, r, b, cw, ch});
}

bool EmfRecorder::Ellipse(LONG l, LONG t, LONG r, LONG b)
{
    return recordBoxShape(emf::EMR_ELLIPSE, {l, t, r, b});
}

bool EmfRecorder::Arc(LONG l, LONG t, LONG r, LONG b, LONG xs, LONG ys, LONG xe, LONG ye)
{
    return recordBoxShape(emf::EMR_ARC, {l, t, r, b, xs, ys, xe, ye});
}

bool EmfRecorder::Chord(LONG l, LONG t, LONG r, LONG b, LONG xs, LONG ys, LONG xe, LONG ye)
{
    return recordBoxShape(emf::EMR_CHORD, {l, t, r, b, xs, ys, xe, ye});
}

bool EmfRecorder::Pie(LONG l, LONG t, LONG r, LONG b, LONG xs, LONG ys, LONG xe, LONG ye)
{
    return recordBoxShape(emf::EMR_PIE, {l, t, r, b, xs, ys, xe, ye});
}

COLORREF EmfRecorder::SetPixel(LONG x, LONG y, COLORREF color)
{
    if (!m_open)
        return CLR_INVALID;
    const POINT p{x, y};
    m->addPoints(*this, &p, 1, 0, false);
    // The colour's top byte is cleared in the record and in the returned value.
    m->simple(emf::EMR_SETPIXELV, {x, y, std::int32_t(color & 0x00FFFFFF)});
    return color & 0x00FFFFFF;
}

bool EmfRecorder::GradientFill(const TRIVERTEX* v, int vertexCount, const GRADIENT_RECT* rects, int rectCount,
                               DWORD mode)
{
    if (!m_open || !v || !rects || vertexCount <= 0 || rectCount <= 0
        || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V))
        return false;
    std::vector<POINT> corners;
    for (int i = 0; i < rectCount; ++i) {
        // Each rectangle's vertex indices must be in range; one bad index rejects the whole call
        // before anything is recorded.
        if (rects[i].upperLeft >= UINT(vertexCount) || rects[i].lowerRight >= UINT(vertexCount))
            return false;
        corners.push_back({v[rects[i].upperLeft].x, v[rects[i].upperLeft].y});
        corners.push_back({v[rects[i].lowerRight].x, v[rects[i].lowerRight].y});
    }
    // The bounds come from each rectangle's two corner vertices, with exclusive right and bottom
    // edges as for fills.
    const RECT box = m->addPoints(*this, corners.data(), int(corners.size()), 0, true);
    const std::size_t at = m->begin(emf::EMR_GRADIENTFILL);
    m->putRect(box);
    m->put32(std::uint32_t(vertexCount));
    m->put32(std::uint32_t(rectCount));
    m->put32(mode);
    // Each vertex holds x, y and four 16-bit colour channels; the index pairs follow.
    for (int i = 0; i < vertexCount; ++i) {
        m->putI32(v[i].x);
        m->putI32(v[i].y);
        m->put16(v[i].red);
        m->put16(v[i].green);
        m->put16(v[i].blue);
        m->put16(v[i].alpha);
    }
    for (int i = 0; i < rectCount; ++i) {
        m->put32(rects[i].upperLeft);
        m->put32(rects[i].lowerRight);
    }
    m->end(at);
    return true;
}

namespace {

// The source rectangle of a bitmap as a 24-bit bottom-up DIB: header and bits.
bool cropDib(const DIB& bits, LONG xSrc, LONG ySrc, LONG wSrc, LONG hSrc, std::vector<std::uint8_t>& out)
{
    // The sums in 64 bits: a source rectangle played from a file may lie anywhere.
    if (bits.isEmpty() || wSrc <= 0 || hSrc <= 0 || xSrc < 0 || ySrc < 0 || (long long)xSrc + wSrc > bits.width
        || (long long)ySrc + hSrc > bits.height
        || bits.pixels.size() < std::size_t(bits.width) * std::size_t(bits.height))
        return false;
    // Rows are padded to 4 bytes: 5 pixels take 15 bytes, stored in 16.
    const std::size_t stride = (std::size_t(wSrc) * 3 + 3) & ~std::size_t(3);
    out.assign(stride * std::size_t(hSrc), 0);
    for (LONG row = 0; row < hSrc; ++row) {
        std::uint8_t* dst = &out[std::size_t(hSrc - 1 - row) * stride];  // bottom row first
        for (LONG col = 0; col < wSrc; ++col) {
            // The low three bytes of the pixel value are stored in order.
            const std::uint32_t p = bits.pixel(xSrc + col, ySrc + row);
            dst[col * 3 + 0] = std::uint8_t(p);
            dst[col * 3 + 1] = std::uint8_t(p >> 8);
            dst[col * 3 + 2] = std::uint8_t(p >> 16);
        }
    }
    return true;
}


} // namespace

bool EmfRecorder::StretchDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc, LONG wSrc,
                                LONG hSrc, const DIB& bits, DWORD rop)
{
    std::vector<std::uint8_t> pixels;
    if (!m_open || !cropDib(bits, xSrc, ySrc, wSrc, hSrc, pixels))
        return false;
    // The destination rectangle is bounded through the device mapping; its far edges are clamped
    // sums.
    const RECT box = m->addRect(*this, xDest, yDest, addClamped(xDest, wDest), addClamped(yDest, hDest), 0);
    const std::size_t at = m->begin(emf::EMR_STRETCHDIBITS);
    m->putRect(box);
    // The source origin is 0,0 because the bits hold only the cropped source rectangle.
    for (LONG v : {xDest, yDest, LONG(0), LONG(0), wSrc, hSrc})
        m->putI32(v);
    // 80 = 8 header + 16 bounds + 24 for the six values + 24 for the offset, size, usage and
    // raster fields + 8 for the destination size. The bitmap info follows at 80 and the bits at
    // 120.
    constexpr std::uint32_t fixed = 80;  // record header up to the bitmap info
    m->put32(fixed);                     // offBmiSrc
    m->put32(40);                        // cbBmiSrc
    m->put32(fixed + 40);                // offBitsSrc
    m->put32(std::uint32_t(pixels.size()));
    m->put32(0);  // DIB_RGB_COLORS
    m->put32(rop);
    m->putI32(wDest);
    m->putI32(hDest);
    putBitmapInfo(*m, wSrc, hSrc, std::uint32_t(pixels.size()));
    m->data.insert(m->data.end(), pixels.begin(), pixels.end());
    m->end(at);
    return true;
}

bool EmfRecorder::TransparentDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc, LONG wSrc,
                                    LONG hSrc, const DIB& bits, COLORREF transparent)
{
    std::vector<std::uint8_t> pixels;
    if (!m_open || !cropDib(bits, xSrc, ySrc, wSrc, hSrc, pixels))
        return false;
    const RECT box = m->addRect(*this, xDest, yDest, addClamped(xDest, wDest), addClamped(yDest, hDest), 0);
    const std::size_t at = m->begin(emf::EMR_TRANSPARENTBLT);
    m->putRect(box);
    for (LONG v : {xDest, yDest, wDest, hDest})
        m->putI32(v);
    m->put32(transparent & 0x00FFFFFF);  // the transparent colour takes the raster-operation field
    m->putI32(0);                        // xSrc, ySrc: the bits hold the source rectangle only
    m->putI32(0);
    putXform(*m, XFORM{});
    m->put32(0);  // crBkColorSrc
    m->put32(0);  // DIB_RGB_COLORS
    // 8 + 16 + 16 + 4 + 8 + 24 + 4 + 4 + 16 + 8 = 108 bytes of fixed fields; the bitmap info
    // follows at 108 and the bits at 148.
    constexpr std::uint32_t fixed = 108;
    m->put32(fixed);
    m->put32(40);
    m->put32(fixed + 40);
    m->put32(std::uint32_t(pixels.size()));
    m->putI32(wSrc);
    m->putI32(hSrc);
    putBitmapInfo(*m, wSrc, hSrc, std::uint32_t(pixels.size()));
    m->data.insert(m->data.end(), pixels.begin(), pixels.end());
    m->end(at);
    return true;
}

bool EmfRecorder::FillRgn(HRGN region, HBRUSH brush)
{
    const Region* r = regionOf(region);
    // The brush's creation record, when needed, is written before the fill record.
    if (!m_open || !r || objectKind(brush) != ObjectKind::Brush)
        return false;
    const std::uint32_t index = fileIndex(*m, *this, brush, ObjectKind::Brush);
    RECT box = r->bounds();
    if (!r->isEmpty()) {
        // Region bounds have exclusive right and bottom edges; 1 is taken off to make them
        // inclusive. An empty region adds nothing to the bounds.
        box = {box.left, box.top, addClamped(box.right, -1), addClamped(box.bottom, -1)};
        m->addBox(box.left, box.top, box.right, box.bottom, inPath());
    }
    const std::size_t at = m->begin(emf::EMR_FILLRGN);
    m->putRect(box);
    m->put32(regionBytes(*r));
    m->put32(index);
    putRegion(*m, *r);
    m->end(at);
    return true;
}

bool EmfRecorder::ExtTextOut(LONG x, LONG y, UINT options, const RECT* rect, std::u16string_view text, const int* dx)
{
    if (!m_open)
        return false;
    std::vector<int> advances;
    // A given dx must have one entry per UTF-16 unit of text; without it, the font's advances are
    // used.
    if (dx)
        advances.assign(dx, dx + text.size());
    else
        advances = GetCharAdvances(text);

    // The text box in logical units, from the alignment, then turned by the escapement.
    TEXTMETRIC tm;
    GetTextMetrics(tm);
    // The text width is the sum of the advances, in long long.
    long long width = 0;
    for (int a : advances)
        width += a;
    const UINT align = GetTextAlign();
    // With TA_UPDATECP the text starts at the current position, not at x, y.
    POINT origin = (align & TA_UPDATECP) ? GetCurrentPositionEx() : POINT{x, y};
    double left = 0, top = 0;
    // Centre and baseline are tested as whole masks first, because in GDI's values they share bits
    // with TA_RIGHT and TA_BOTTOM. With width 100 and TA_CENTER, the box runs from -50 to 50
    // around the origin.
    if ((align & TA_CENTER) == TA_CENTER)
        left = -double(width) / 2;
    else if (align & TA_RIGHT)
        left = -double(width);
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = -tm.ascent;
    else if (align & TA_BOTTOM)
        top = -tm.height;
    // Escapement is in tenths of a degree: 900 is a quarter turn.
    const double angle = currentFont().escapement * 3.14159265358979 / 1800.0;
    const double ca = std::cos(angle), sa = std::sin(angle);
    POINT corners[4];
    const double xs[4] = {left, left + double(width), left + double(width), left};
    const double ys[4] = {top, top, top + tm.height, top + tm.height};
    // At escapement 900 the corner (100, 0) lands 100 units above the origin, so the text runs up
    // the page.
    for (int i = 0; i < 4; ++i)  // counter-clockwise on a page whose y runs down
        corners[i] = {addClamped(origin.x, RoundHalfAway(xs[i] * ca + ys[i] * sa)),
                      addClamped(origin.y, RoundHalfAway(-xs[i] * sa + ys[i] * ca))};
    RECT box{0, 0, -1, -1};
    // Only computed here; it enters the bounds after clipping.
    if (!text.empty())
        box = m->addPoints(*this, corners, 4, 0, true, false);
    // An opaque rectangle is painted, so it counts in full.
    if (rect && (options & ETO_OPAQUE))
        m->addRect(*this, rect->left, rect->top, rect->right, rect->bottom, 0);
    if (rect && (options & ETO_CLIPPED) && !text.empty()) {
        // The clip rectangle limits what can be drawn.
        POINT rc[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
        // Clipping happens in device units; the -1 makes the far edges inclusive.
        LPtoDP(rc, 2);
        box.left = std::max(box.left, std::min(rc[0].x, rc[1].x));
        box.top = std::max(box.top, std::min(rc[0].y, rc[1].y));
        box.right = std::min(box.right, addClamped(std::max(rc[0].x, rc[1].x), -1));
        box.bottom = std::min(box.bottom, addClamped(std::max(rc[0].y, rc[1].y), -1));
    }
    // Text clipped to nothing records the empty box and adds no bounds.
    if (box.left <= box.right && box.top <= box.bottom)
        m->addBox(box.left, box.top, box.right, box.bottom, inPath());
    else
        box = {0, 0, -1, -1};  // clipped away: nothing drawn

    const std::size_t at = m->begin(emf::EMR_EXTTEXTOUTW);
    m->putRect(box);
    // In advanced mode the scale fields are 0; otherwise 2540 / dpi converts to 0.01 mm, about
    // 26.46 at 96 dpi.
    const bool advanced = GetGraphicsMode() == GM_ADVANCED;
    m->put32(std::uint32_t(GetGraphicsMode()));
    // Scale from page units to 0.01 mm for the compatible mode.
    const float scaleX = advanced ? 0.0f : float(2540.0 / caps().dpiX);
    const float scaleY = advanced ? 0.0f : float(2540.0 / caps().dpiY);
    m->putF(scaleX);
    m->putF(scaleY);
    // The reference point is x, y as passed, even under TA_UPDATECP.
    m->putI32(x);
    m->putI32(y);
    m->put32(std::uint32_t(text.size()));
    // 76 bytes precede the string: 8 header, 16 bounds, 12 for mode and scales, 8 reference point,
    // 4 count, 4 string offset, 4 options, 16 rectangle, 4 advance offset.
    constexpr std::uint32_t fixed = 76;
    const std::uint32_t stringBytes = (std::uint32_t(text.size() * 2) + 3) & ~3u;
    // Empty text records offsets of 0.
    m->put32(text.empty() ? 0 : fixed);
    m->put32(options);
    m->putRect(rect ? *rect : RECT{0, 0, -1, -1});
    m->put32(text.empty() ? 0 : fixed + stringBytes);
    for (char16_t c : text)
        m->put16(c);
    // Pads the string so the advances start 32-bit aligned at fixed + stringBytes.
    m->pad4();
    for (int a : advances)
        m->putI32(a);
    m->end(at);
    // The current position moves by the text width along x only, whatever the escapement.
    if (align & TA_UPDATECP)
        setCurrentPosition({addClamped(origin.x, width), origin.y});
    return true;
}

bool EmfRecorder::GdiComment(const std::vector<BYTE>& bytes)
{
    if (!m_open)
        return false;
    const std::size_t at = m->begin(emf::EMR_GDICOMMENT);
    // Writes the size, then the raw bytes; end() pads them.
    m->put32(std::uint32_t(bytes.size()));
    m->data.insert(m->data.end(), bytes.begin(), bytes.end());
    m->end(at);
    return true;
}

bool EmfRecorder::BeginPath()
{
    if (!m_open)
        return false;
    m->simple(emf::EMR_BEGINPATH, {});
    // Resets the path bounds to empty.
    m->pathMinX = m->pathMinY = 1;
    m->pathMaxX = m->pathMaxY = 0;
    // From here, drawing grows the path bounds instead of the main ones.
    setPathState(true, false);
    return true;
}

bool EmfRecorder::EndPath()
{
    if (!m_open || !inPath())
        return false;
    m->simple(emf::EMR_ENDPATH, {});
    // Ends the open path but keeps it for the fill and stroke calls, which check hasPath().
    setPathState(false, true);
    return true;
}

bool EmfRecorder::AbortPath()
{
    if (!m_open)
        return false;
    m->simple(emf::EMR_ABORTPATH, {});
    // Discards the path without adding its bounds.
    setPathState(false, false);
    return true;
}

bool EmfRecorder::CloseFigure()
{
    if (!m_open || !inPath())
        return false;
    m->simple(emf::EMR_CLOSEFIGURE, {});
    return true;
}

namespace {

// Writes the closing record, whose only content is the path bounds widened by pad; those bounds
// also join the main bounds. Returns false and records nothing when no closed path exists.
bool finishPath(EmfRecorder::Impl& m, bool hasPath, std::uint32_t type, double pad)
{
    if (!hasPath)
        return false;
    RECT box{0, 0, -1, -1};
    if (m.pathMinX <= m.pathMaxX) {
        box = clampRect(m.pathMinX - pad, m.pathMinY - pad, m.pathMaxX + pad, m.pathMaxY + pad);
        m.addBox(box.left, box.top, box.right, box.bottom, false);
    }
    const std::size_t at = m.begin(type);
    m.putRect(box);
    m.end(at);
    return true;
}

} // namespace

bool EmfRecorder::FillPath()
{
    const bool ok = m_open && finishPath(*m, hasPath(), emf::EMR_FILLPATH, 0);
    // The path is used up even when nothing was recorded.
    setPathState(false, false);
    return ok;
}

bool EmfRecorder::StrokePath()
{
    // Stroking widens the box by half the pen width; filling does not.
    const bool ok = m_open && finishPath(*m, hasPath(), emf::EMR_STROKEPATH, penPad(*this));
    setPathState(false, false);
    return ok;
}

bool EmfRecorder::StrokeAndFillPath()
{
    const bool ok = m_open && finishPath(*m, hasPath(), emf::EMR_STROKEANDFILLPATH, penPad(*this));
    setPathState(false, false);
    return ok;
}

} // namespace gdi
