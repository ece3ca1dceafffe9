/*
 * Turns a parsed metafile into text for inspection. DumpDocument prints the header fields, then
 * one line per record, then the reader's warnings. For each record line, DescribeRecord picks the
 * fields by visiting the record's data variant with one lambda per argument type. Small helpers
 * format points, rectangles, floats, hex values and bitmap summaries, and they cut long point
 * lists and texts short so each line stays readable. ToUtf8 converts the file's UTF-16 strings for
 * printing.
 */
#include "platform/emf/emf_dump.h"

#include "platform/os/text_encoding.h"

#include <cstdio>
#include <sstream>

namespace platform::emf {

namespace {

// The most of a text or description from the file that one dump line quotes,
// in characters: a line of a page whole, a text of megabytes as its excerpt.
constexpr size_t kQuotedTextChars = 200;

// Merges several lambdas into one callable that has all their call operators, so std::visit can
// pick the one that matches the variant's alternative. The deduction guide on the next line lets
// Overloaded{...} be written without template arguments.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Always eight hex digits with leading zeros, so a colour value 0xff00 prints as "0x0000ff00" and
// the channel bytes line up from record to record.
std::string hex(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

std::string str(const PointL& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }
std::string str(const RectL& r) { return str(PointL{r.left, r.top}) + "-" + str(PointL{r.right, r.bottom}); }
// %g takes the shorter of fixed and exponent form, so 1.5f prints as "1.5" and 1e-07f as "1e-07".
std::string str(float f)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(f));
    return buf;
}

// Prints the count and at most the first four points, then "..." when there are more. Five points
// give "count=5", four points and " ...".
std::string points(const std::vector<PointL>& pts)
{
    std::string s = "count=" + std::to_string(pts.size());
    for (size_t i = 0; i < pts.size() && i < 4; ++i)
        s += " " + str(pts[i]);
    if (pts.size() > 4)
        s += " ...";
    return s;
}

// Tests `unsupported` before empty(). readDib resets a DIB that failed to parse to a default one
// with only the error text set, so its width is 0, and it must print as unsupported, not as
// "none".
std::string dibText(const Dib& d)
{
    if (!d.unsupported.empty())
        return " dib=unsupported(" + d.unsupported + ")";
    if (d.empty())
        return " dib=none";
    return " dib=" + std::to_string(d.width) + "x" + std::to_string(d.height) + "x" + std::to_string(d.bitCount);
}

} // namespace

// Works one code point at a time. Two UTF-16 units are joined into one code point only when a high
// surrogate is directly followed by a low one.
std::string ToUtf8(const std::u16string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and ++i steps past
        // the low half. A surrogate without its partner, such as a lone DC00 or a D800 at the end
        // of the string, becomes U+FFFD instead.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        // The byte count follows the value: one byte below 0x80, two below 0x800, three below
        // 0x10000, four above. For example, 0x20AC becomes E2 82 AC.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Record types without arguments give an empty string, so DumpDocument writes no space after their
// size.
std::string DescribeRecord(const EmfRecord& rec)
{
    return std::visit(
        Overloaded{
            [](const NoArgs&) { return std::string(); },
            [&](const ValueArg& a) {
                // Colours print in hex because they pack channel bytes. Other values are printed
                // as signed 32-bit numbers, so a RESTOREDC stored as uint32_t(-1) shows as -1, not
                // 4294967295.
                const bool colour = rec.type == EMR_SETTEXTCOLOR || rec.type == EMR_SETBKCOLOR;
                const bool object = rec.type == EMR_SELECTOBJECT || rec.type == EMR_DELETEOBJECT;
                // For object references, a value with the stock flag set also shows its low byte,
                // which is the stock object's number.
                return colour ? "color=" + hex(a.value)
                              : "value=" + std::to_string(int32_t(a.value)) +
                                    (object && (a.value & kStockObjectFlag) ? " (stock " + std::to_string(a.value & 0xff) + ")" : "");
            },
            [](const PointArg& a) { return "point=" + str(a.pt); },
            [](const ScaleArg& a) {
                return "x=" + std::to_string(a.xNum) + "/" + std::to_string(a.xDenom) + " y=" +
                       std::to_string(a.yNum) + "/" + std::to_string(a.yDenom);
            },
            [](const RectArg& a) { return "rect=" + str(a.rect); },
            [](const RoundRectArg& a) {
                return "rect=" + str(a.rect) + " corner=" + str(PointL{a.corner.cx, a.corner.cy});
            },
            [](const ArcArg& a) { return "box=" + str(a.box) + " start=" + str(a.start) + " end=" + str(a.end); },
            [](const AngleArcArg& a) {
                return "center=" + str(a.center) + " radius=" + std::to_string(a.radius) + " start=" +
                       str(a.start) + " sweep=" + str(a.sweep);
            },
            [](const PolyArg& a) { return "bounds=" + str(a.bounds) + " " + points(a.points); },
            [](const PolyPolyArg& a) {
                return "bounds=" + str(a.bounds) + " polys=" + std::to_string(a.counts.size()) + " " + points(a.points);
            },
            [](const PolyDrawArg& a) { return "bounds=" + str(a.bounds) + " " + points(a.points); },
            [](const XFormArg& a) {
                const XForm& x = a.xform;
                return "xform=[" + str(x.m11) + " " + str(x.m12) + " " + str(x.m21) + " " + str(x.m22) + " " +
                       str(x.dx) + " " + str(x.dy) + "] mode=" + std::to_string(a.mode);
            },
            [](const PixelArg& a) { return "point=" + str(a.pt) + " color=" + hex(a.color); },
            [](const MiterArg& a) { return "limit=" + str(a.limit); },
            [](const PenArg& a) {
                return "index=" + std::to_string(a.index) + " style=" + hex(a.style) + " width=" +
                       std::to_string(a.width) + " color=" + hex(a.color) +
                       (a.dashes.empty() ? std::string() : " dashes=" + std::to_string(a.dashes.size()));
            },
            [](const BrushArg& a) {
                // Only styles 3 and 5 carry a bitmap; they are the styles parsePatternBrush gives.
                // Other brushes print no dib field.
                return "index=" + std::to_string(a.index) + " style=" + std::to_string(a.style) + " color=" +
                       hex(a.color) + " hatch=" + std::to_string(a.hatch) +
                       (a.style == 3 || a.style == 5 ? dibText(a.pattern) : std::string());
            },
            [](const FontArg& a) {
                const LogFontW& f = a.font;
                return "index=" + std::to_string(a.index) + " height=" + std::to_string(f.height) + " width=" +
                       std::to_string(f.width) + " escapement=" + std::to_string(f.escapement) + " weight=" +
                       std::to_string(f.weight) + " italic=" + std::to_string(f.italic) + " underline=" +
                       std::to_string(f.underline) + " strikeout=" + std::to_string(f.strikeOut) + " face=\"" +
                       ToUtf8(f.faceName) + "\"";
            },
            [](const TextArg& a) {
                // Only an excerpt of kQuotedTextChars characters of the text is quoted, and only
                // the number of character advances is printed, not their values.
                return "reference=" + str(a.reference) + " options=" + hex(a.options) + " text=\"" +
                       platform::excerpt(ToUtf8(a.text), kQuotedTextChars) + "\"" +
                       (a.dx.empty() ? std::string() : " dx=" + std::to_string(a.dx.size()));
            },
            [](const GradientArg& a) {
                return "mode=" + std::to_string(a.mode) + " vertices=" + std::to_string(a.vertices.size()) +
                       " indices=" + std::to_string(a.indices.size());
            },
            [](const BltArg& a) {
                return "dest=(" + std::to_string(a.xDest) + "," + std::to_string(a.yDest) + " " +
                       std::to_string(a.cxDest) + "x" + std::to_string(a.cyDest) + ") src=(" +
                       std::to_string(a.xSrc) + "," + std::to_string(a.ySrc) + " " + std::to_string(a.cxSrc) + "x" +
                       std::to_string(a.cySrc) + ") rop=" + hex(a.rop) + dibText(a.dib);
            },
            [](const RegionArg& a) {
                return "mode=" + std::to_string(a.mode) + " rects=" + std::to_string(a.rects.size()) +
                       (a.brushIndex ? " brush=" + std::to_string(a.brushIndex) : std::string());
            },
            [](const CommentArg& a) {
                // The name is picked by the numeric value of a.kind, so this array's order must
                // follow the values of CommentArg's kinds.
                static const char* const kinds[] = {"private", "EMF+", "spool", "public"};
                return std::string("kind=") + kinds[a.kind] + " data=" + std::to_string(a.dataSize);
            },
            [](const UnknownArg&) { return std::string("(skipped)"); },
        },
        rec.data);
}

std::string DumpDocument(const EmfDocument& doc)
{
    const EmfHeader& h = doc.header;
    std::ostringstream out;
    out << "EMF header\n";
    out << "  bounds:      " << str(h.bounds) << " device units\n";
    out << "  frame:       " << str(h.frame) << " 0.01 mm\n";
    out << "  device:      " << h.device.cx << " x " << h.device.cy << " pixels, " << h.millimeters.cx << " x "
        << h.millimeters.cy << " mm";
    if (h.hasMicrometers)
        out << ", " << h.micrometers.cx << " x " << h.micrometers.cy << " micrometres";
    out << "\n";
    out << "  version:     " << hex(h.version) << "\n";
    out << "  bytes:       " << h.bytes << "\n";
    out << "  records:     " << h.records << "\n";
    out << "  handles:     " << h.handles << "\n";
    out << "  palette:     " << h.palEntries << "\n";
    // NUL characters inside the description become '|', so the parts the description separates
    // with NULs stay visible on one printable line.
    std::string desc = ToUtf8(h.description);
    for (char& c : desc)
        if (c == '\0')
            c = '|';
    out << "  description: \"" << platform::excerpt(desc, kQuotedTextChars) << "\"\n";
    out << "records\n";
    // The header is printed as record 0 but is not stored in doc.records. Its size is the first
    // stored record's offset, because ReadEmf starts reading records right after the header
    // record. With no records, 0 is printed.
    out << "     0 EMR_HEADER size=" << (doc.records.empty() ? 0 : doc.records.front().offset) << "\n";
    for (size_t i = 0; i < doc.records.size(); ++i) {
        const EmfRecord& r = doc.records[i];
        char idx[24];
        // i + 1 because the header counts as record 0. This matches the record numbers ReadEmf
        // uses in its errors and warnings.
        std::snprintf(idx, sizeof idx, "%6zu", i + 1);
        const std::string fields = DescribeRecord(r);
        out << idx << " " << RecordTypeName(r.type) << " size=" << r.size << (fields.empty() ? "" : " ") << fields
            << "\n";
    }
    for (const std::string& w : doc.warnings)
        out << "warning: " << w << "\n";
    return out.str();
}

} // namespace platform::emf
