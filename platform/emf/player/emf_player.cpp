/*
 * Plays a parsed EMF document onto a gdi::DeviceContext. Player walks the records in order up to
 * the first EOF and dispatches each payload, by its variant kind, to a handler that calls either
 * the DC or the PlayScope. The scope is built from the header's frame, device size and millimetres
 * plus the destination rectangle, and it handles object indices, save levels, clip selection,
 * mapping and world transforms. Player keeps its own arc direction beside the scope's save levels,
 * and gathers runs of EXCLUDECLIPRECT into one clip cut. The free functions fit a frame into a
 * destination, play a document while keeping the painter's miter limit and brush origin unchanged,
 * and read and play a file as the registered metafile player.
 */
#include "platform/emf/player/emf_player.h"

#include "platform/emf/emf_reader.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/gdi/play_scope.h"
#include "platform/units.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <numbers>

namespace platform::emf {

namespace {

using gdi::POINT;
using gdi::RECT;

// Lets std::visit take a set of lambdas as one visitor, each chosen by the payload type it
// accepts.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

constexpr uint32_t AD_CLOCKWISE = 2;
constexpr uint32_t PS_USERSTYLE = 7;
constexpr uint32_t PS_ALTERNATE = 8;
constexpr uint32_t BS_PATTERN = 3;
constexpr uint32_t BS_DIBPATTERNPT = 6;
constexpr uint32_t BS_DIBPATTERN = 5;
// PT_MOVETO (6) also contains the PT_LINETO bit (2), so point types are compared for equality
// after the close bit is cleared, not tested bit by bit.
constexpr uint8_t PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6;
constexpr uint32_t GRADIENT_FILL_TRIANGLE = 2;
constexpr uint32_t ETO_PDY = 0x2000;

POINT toPoint(const PointL& p) { return {p.x, p.y}; }

// Device coordinates round halves away from zero, held at the ends of 32 bits
// (NaN as 0): values from the file may lie anywhere.
using platform::units::RoundHalfAway;

// Adds in 64 bits and clamps to the int32 range, so INT32_MAX + 1 gives INT32_MAX instead of
// wrapping to a negative value.
gdi::LONG saturatedSum(int32_t a, int32_t b)
{
    return gdi::LONG(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

std::vector<POINT> toPoints(const std::vector<PointL>& pts)
{
    std::vector<POINT> out(pts.size());
    std::transform(pts.begin(), pts.end(), out.begin(), toPoint);
    return out;
}

// Plays one document in one pass. It holds references to the DC and the document, so both must
// outlive it.
class Player {
public:
    // The scope is declared after m_dc and m_doc, so it is built after both, and it is ready
    // before any record is played.
    Player(gdi::DeviceContext& dc, const EmfDocument& doc, const RECT& dest)
        : m_dc(dc), m_doc(doc),
          m_scope(dc, RECT{doc.header.frame.left, doc.header.frame.top, doc.header.frame.right, doc.header.frame.bottom},
                  gdi::SIZE{doc.header.device.cx, doc.header.device.cy},
                  gdi::SIZE{doc.header.millimeters.cx, doc.header.millimeters.cy}, dest)
    {
    }

    void play()
    {
        // Records after the first EOF are never played.
        for (const EmfRecord& rec : m_doc.records) {
            if (rec.type == EMR_EOF)
                break;
            // Pending exclusions are cut before any other record, so that record already sees the
            // reduced clip. An EXCLUDECLIPRECT record only adds to the pending set.
            if (rec.type != EMR_EXCLUDECLIPRECT)
                cutExcluded();
            playRecord(rec);
        }
        // A file whose last records before EOF are exclusions still gets them cut here.
        cutExcluded();
    }

private:
    // File device units to the target's device units (regions).
    gdi::Region toTargetDevice(const std::vector<RectL>& rects) const
    {
        // Maps through the scope's base transform combined with the DC's page matrix. The min and
        // max of the two mapped corners keep each rectangle well ordered even when the mapping
        // flips an axis.
        const gdi::Matrix toDevice = m_scope.baseTransform() * m_dc.pageMatrix();
        std::vector<RECT> out;
        out.reserve(rects.size());
        for (const RectL& r : rects) {
            double x0, y0, x1, y1;
            toDevice.map(r.left, r.top, x0, y0);
            toDevice.map(r.right, r.bottom, x1, y1);
            out.push_back({RoundHalfAway(std::min(x0, x1)), RoundHalfAway(std::min(y0, y1)),
                           RoundHalfAway(std::max(x0, x1)), RoundHalfAway(std::max(y0, y1))});
        }
        return gdi::Region::fromRects(out);
    }

    // ---- objects --------------------------------------------------------
    void createPen(const PenArg& p)
    {
        gdi::LOGPEN pen;
        uint32_t style = p.style;
        const uint32_t kind = style & gdi::PS_STYLE_MASK;
        // User-defined and alternate dashes are drawn as PS_DASH, and only the style bits are
        // replaced, so the pen type, end-cap and join bits are kept.
        if (kind == PS_USERSTYLE || kind == PS_ALTERNATE)
            style = (style & ~uint32_t(gdi::PS_STYLE_MASK)) | gdi::PS_DASH;
        // A pen whose brush is BS_NULL draws nothing, whatever its style.
        if (p.brushStyle == gdi::BS_NULL)
            style = (style & ~uint32_t(gdi::PS_STYLE_MASK)) | gdi::PS_NULL;
        pen.style = style;
        // Widths above 0x7fffffff are held there, so the value still fits a signed LONG.
        pen.width = gdi::LONG(std::min<uint32_t>(p.width, 0x7fffffff));
        // The top byte of a file colour is dropped here, as it is for every colour passed to the
        // DC.
        pen.color = p.color & 0xffffff;
        m_scope.bind(p.index, m_dc.CreatePenIndirect(pen));
    }

    void createBrush(const BrushArg& b)
    {
        gdi::LOGBRUSH brush;
        brush.color = b.color & 0xffffff;
        brush.hatch = gdi::LONG(b.hatch);
        brush.style = b.style;
        if (b.style == BS_PATTERN || b.style == BS_DIBPATTERN || b.style == BS_DIBPATTERNPT) {
            // Pattern brushes are drawn with the pattern's mean colour.
            brush.style = gdi::BS_SOLID;
            brush.color = meanColour(b.pattern);
        } else if (b.style > gdi::BS_HATCHED) {
            brush.style = gdi::BS_SOLID;
        }
        // Only the six HS_ hatch styles, 0 to 5, are kept hatched. Any other index gives a solid
        // brush.
        if (brush.style == gdi::BS_HATCHED && (b.hatch > 5))
            brush.style = gdi::BS_SOLID;
        m_scope.bind(b.index, m_dc.CreateBrushIndirect(brush));
    }

    // Averages each channel over all decoded pixels, which are read as 0x00RRGGBB. For example,
    // one 0xFF0000 pixel and one black pixel give red 127 by integer division. Decoding failure or
    // an empty image gives black.
    static gdi::COLORREF meanColour(const Dib& dib)
    {
        gdi::DIB img;
        if (!DecodeDib(dib, img) || img.pixels.empty())
            return 0;
        uint64_t r = 0, g = 0, b = 0;
        for (uint32_t px : img.pixels) {
            r += (px >> 16) & 0xff;
            g += (px >> 8) & 0xff;
            b += px & 0xff;
        }
        const uint64_t n = img.pixels.size();
        return gdi::RGB(int(r / n), int(g / n), int(b / n));
    }

    // Copies the LOGFONT field by field, turns nonzero flag bytes into bools and converts the face
    // name from UTF-16 to UTF-8.
    void createFont(const FontArg& f)
    {
        gdi::LOGFONT font;
        const LogFontW& l = f.font;
        font.height = l.height;
        font.width = l.width;
        font.escapement = l.escapement;
        font.orientation = l.orientation;
        font.weight = l.weight;
        font.italic = l.italic != 0;
        font.underline = l.underline != 0;
        font.strikeOut = l.strikeOut != 0;
        font.charSet = l.charSet;
        font.outPrecision = l.outPrecision;
        font.clipPrecision = l.clipPrecision;
        font.quality = l.quality;
        font.pitchAndFamily = l.pitchAndFamily;
        font.faceName = gdi::toUtf8(l.faceName);
        m_scope.bind(f.index, m_dc.CreateFontIndirect(font));
    }

    void select(uint32_t index)
    {
        // An index with no object bound to it leaves the current selection unchanged.
        if (const gdi::HGDIOBJ h = m_scope.lookup(index))
            m_dc.SelectObject(h);
    }

    // ---- save and restore ----------------------------------------------
    void saveDC()
    {
        // The scope does not keep the arc direction, so it is pushed here, and only when the scope
        // reports a save. This keeps the stack exactly as deep as the scope's save levels.
        if (m_scope.saveDC() > 0)
            m_savedArcDirections.push_back(m_arcDirection);
    }

    void restoreDC(int32_t n)
    {
        // Uses the stack depth as the save depth, since saveDC keeps the two equal.
        const int depth = int(m_savedArcDirections.size());
        // In 64 bits: a level from the file may be -2^31 or 2^31 - 1.
        const int64_t relative = n < 0 ? int64_t(n) : int64_t(n) - depth - 1;
        // A positive level is absolute and becomes relative as n - depth - 1. For example, depth 3
        // and n = 2 give -2. Level 0, levels above the depth and restores the scope refuses all
        // change nothing.
        if (relative >= 0 || relative < -depth || !m_scope.restoreDC(int(relative)))
            return;
        // The direction restored is the one pushed at the level restored to. With depth 3 and
        // relative -1, this is entry 2, and the stack shrinks to 2.
        m_arcDirection = m_savedArcDirections[size_t(depth + relative)];
        m_savedArcDirections.resize(size_t(depth + relative));
    }

    // ---- arcs -----------------------------------------------------------
    // Where the radial from the box's centre through p meets the ellipse.
    static POINT radialPoint(const RectL& box, const PointL& p)
    {
        // In double: the box of a file may span more than 32 bits.
        const double cx = (double(box.left) + box.right) / 2.0, cy = (double(box.top) + box.bottom) / 2.0;
        // Half-widths use fabs so a box given right-to-left or bottom-to-top still has positive
        // radii.
        const double rx = std::fabs(double(box.right) - box.left) / 2.0;
        const double ry = std::fabs(double(box.bottom) - box.top) / 2.0;
        const double a = std::atan2(p.y - cy, p.x - cx);
        // For the box 0,0,100,50 and p = (100,25), the centre is (50,25) and the angle is 0, which
        // gives (100,25).
        return {RoundHalfAway(cx + rx * std::cos(a)), RoundHalfAway(cy + ry * std::sin(a))};
    }

    void arc(uint32_t type, const ArcArg& a)
    {
        const RectL& b = a.box;
        PointL s = a.start, e = a.end;
        // The DC's Arc is never told the arc direction. Under AD_CLOCKWISE the start and end are
        // swapped, so the same endpoints bound the arc the other way round.
        if (m_arcDirection == AD_CLOCKWISE)
            std::swap(s, e);
        switch (type) {
        case EMR_ARC: m_dc.Arc(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y); break;
        case EMR_CHORD: m_dc.Chord(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y); break;
        case EMR_PIE: m_dc.Pie(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y); break;
        case EMR_ARCTO: {
            // The radial points come from the unswapped start and end, so the current position
            // always ends at the record's end point. The line runs to the arc's start from
            // wherever the pen was.
            const POINT from = radialPoint(b, a.start), to = radialPoint(b, a.end);
            m_dc.LineTo(from.x, from.y);
            m_dc.Arc(b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
            m_dc.MoveToEx(to.x, to.y);
            break;
        }
        }
    }

    void angleArc(const AngleArcArg& a)
    {
        // The radius is capped at 2^28, so int32_t(r) below and the box sums stay in range.
        const double r = std::min<double>(a.radius, 1 << 28);  // far beyond any page; whole in 32 bits
        const double start = a.start * std::numbers::pi / 180, end = (a.start + a.sweep) * std::numbers::pi / 180;
        const auto at = [&](double ang) {
            // The y offset is subtracted because device y grows downward while the angle counts
            // the other way. For centre (0,0), r = 10, start 0 and sweep 90, s = (10,0) and e =
            // (0,-10).
            return PointL{RoundHalfAway(a.center.x + r * std::cos(ang)),
                          RoundHalfAway(a.center.y - r * std::sin(ang))};
        };
        const PointL s = at(start), e = at(end);
        const int32_t whole = int32_t(r);
        const RectL box{saturatedSum(a.center.x, -whole), saturatedSum(a.center.y, -whole),
                        saturatedSum(a.center.x, whole), saturatedSum(a.center.y, whole)};
        m_dc.LineTo(s.x, s.y);
        // A negative sweep runs the other way, so its endpoints are handed to Arc swapped.
        if (a.sweep >= 0)
            m_dc.Arc(box.left, box.top, box.right, box.bottom, s.x, s.y, e.x, e.y);
        else
            m_dc.Arc(box.left, box.top, box.right, box.bottom, e.x, e.y, s.x, s.y);
        // The current position is left at the arc's end, as AngleArc requires.
        m_dc.MoveToEx(e.x, e.y);
    }

    // ---- lines and shapes -----------------------------------------------
    void poly(uint32_t type, const PolyArg& a)
    {
        // An empty point list draws nothing and leaves the current position unchanged.
        if (a.points.empty())
            return;
        std::vector<POINT> pts = toPoints(a.points);
        const int n = int(pts.size());
        switch (type) {
        case EMR_POLYLINE: case EMR_POLYLINE16: m_dc.Polyline(pts.data(), n); break;
        case EMR_POLYGON: case EMR_POLYGON16: m_dc.Polygon(pts.data(), n); break;
        case EMR_POLYBEZIER: case EMR_POLYBEZIER16: m_dc.PolyBezier(pts.data(), n); break;
        case EMR_POLYLINETO: case EMR_POLYLINETO16:
            for (const POINT& p : pts)
                m_dc.LineTo(p.x, p.y);
            break;
        case EMR_POLYBEZIERTO: case EMR_POLYBEZIERTO16: {
            // The current position becomes the first control point of the first curve.
            pts.insert(pts.begin(), m_dc.GetCurrentPositionEx());
            // Only whole groups of three points are drawn. For example, n = 7 gives 1 + 6 = 7
            // points, two curves, and the record's seventh point is dropped. With n < 3 nothing is
            // drawn and the current position stays.
            const int usable = 1 + (n / 3) * 3;
            if (usable > 1) {
                m_dc.PolyBezier(pts.data(), usable);
                // PolyBezier does not move the current position, so it is set to the last point
                // drawn.
                m_dc.MoveToEx(pts[size_t(usable) - 1].x, pts[size_t(usable) - 1].y);
            }
            break;
        }
        }
    }

    void polyPoly(uint32_t type, const PolyPolyArg& a)
    {
        const std::vector<POINT> pts = toPoints(a.points);
        if (type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16) {
            std::vector<int> counts;
            for (uint32_t c : a.counts)
                counts.push_back(int(c));
            if (!counts.empty())
                m_dc.PolyPolygon(pts.data(), counts.data(), int(counts.size()));
            return;
        }
        // Each polyline starts where the previous one's points end. A zero count draws nothing and
        // advances by nothing.
        size_t at = 0;
        for (uint32_t c : a.counts) {
            if (c > 0)
                m_dc.Polyline(pts.data() + at, int(c));
            at += c;
        }
    }

    void polyDraw(const PolyDrawArg& a)
    {
        // The figure start is the current position until the first PT_MOVETO, so a close before
        // any move returns there.
        POINT figureStart = m_dc.GetCurrentPositionEx();
        for (size_t i = 0; i < a.points.size(); ++i) {
            const POINT p = toPoint(a.points[i]);
            const uint8_t kind = a.types[i] & ~PT_CLOSEFIGURE;
            if (kind == PT_MOVETO) {
                m_dc.MoveToEx(p.x, p.y);
                figureStart = p;
            } else if (kind == PT_LINETO) {
                m_dc.LineTo(p.x, p.y);
            } else if (kind == PT_BEZIERTO && i + 2 < a.points.size()) {
                const POINT curve[4] = {m_dc.GetCurrentPositionEx(), p, toPoint(a.points[i + 1]), toPoint(a.points[i + 2])};
                m_dc.PolyBezier(curve, 4);
                // Skips the curve's other two points, so the close flag tested below is the one on
                // the curve's last point.
                i += 2;
                m_dc.MoveToEx(curve[3].x, curve[3].y);
            }
            if (a.types[i] & PT_CLOSEFIGURE) {
                // Inside a path the figure is closed in the path. Outside a path, a line is drawn
                // back to the figure's start.
                if (m_dc.inPath())
                    m_dc.CloseFigure();
                else
                    m_dc.LineTo(figureStart.x, figureStart.y);
            }
        }
    }

    void text(const TextArg& t)
    {
        // Only ETO_OPAQUE and ETO_CLIPPED reach the DC, and the clip rectangle is passed only when
        // one of them is set.
        const gdi::UINT options = t.options & (gdi::ETO_OPAQUE | gdi::ETO_CLIPPED);
        const RECT clip{t.clip.left, t.clip.top, t.clip.right, t.clip.bottom};
        std::vector<int> dx;
        if (!t.dx.empty()) {
            // With ETO_PDY the advances are (dx, dy) pairs, and only the dx values are kept. For
            // example, {5,0,6,0} becomes {5,6}.
            const size_t step = (t.options & ETO_PDY) ? 2 : 1;
            for (size_t i = 0; i < t.dx.size(); i += step)
                dx.push_back(t.dx[i]);
        }
        // Advances are used only when there is exactly one per UTF-16 unit. Otherwise the DC
        // spaces the text itself.
        const bool useDx = !t.text.empty() && dx.size() == t.text.size();
        m_dc.ExtTextOut(t.reference.x, t.reference.y, options, options ? &clip : nullptr, t.text,
                        useDx ? dx.data() : nullptr);
    }

    void gradient(const GradientArg& g)
    {
        std::vector<gdi::TRIVERTEX> v;
        for (const TriVertex& t : g.vertices)
            v.push_back({t.x, t.y, t.red, t.green, t.blue, t.alpha});
        if (g.mode != GRADIENT_FILL_TRIANGLE) {
            std::vector<gdi::GRADIENT_RECT> rects;
            // Indices are taken in pairs as rectangles, and an odd trailing index is dropped.
            for (size_t i = 0; i + 1 < g.indices.size(); i += 2)
                rects.push_back({g.indices[i], g.indices[i + 1]});
            if (!rects.empty())
                m_dc.GradientFill(v.data(), int(v.size()), rects.data(), int(rects.size()), g.mode);
            return;
        }
        // Triangles are filled with the mean of their corner colours.
        for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            const gdi::TRIVERTEX* c[3] = {&v[g.indices[i]], &v[g.indices[i + 1]], &v[g.indices[i + 2]]};
            const auto mean = [&](gdi::WORD gdi::TRIVERTEX::*channel) {
                // Channels are 16-bit. They are summed as int, averaged, then shifted to 8 bits.
                // For example, 0xFF00, 0xFF00 and 0 average to 0xAA00, which gives 170.
                return int((c[0]->*channel + c[1]->*channel + c[2]->*channel) / 3) >> 8;
            };
            const POINT pts[3] = {{c[0]->x, c[0]->y}, {c[1]->x, c[1]->y}, {c[2]->x, c[2]->y}};
            fillWith(gdi::RGB(mean(&gdi::TRIVERTEX::red), mean(&gdi::TRIVERTEX::green), mean(&gdi::TRIVERTEX::blue)),
                     [&] { m_dc.Polygon(pts, 3); });
        }
    }

    // Runs draw with a null pen and a solid brush of the colour, then puts the old ones back.
    template <class F> void fillWith(gdi::COLORREF colour, F draw)
    {
        const gdi::HBRUSH brush = m_dc.CreateSolidBrush(colour);
        // The brush is selected before the pen and put back after it, and it is deleted only once
        // deselected, so the DC never holds a deleted handle.
        const gdi::HGDIOBJ oldBrush = m_dc.SelectObject(gdi::HGDIOBJ(brush));
        const gdi::HGDIOBJ oldPen = m_dc.SelectObject(gdi::GetStockObject(gdi::NULL_PEN));
        draw();
        m_dc.SelectObject(oldPen);
        m_dc.SelectObject(oldBrush);
        m_dc.DeleteObject(gdi::HGDIOBJ(brush));
    }

    void blt(uint32_t type, const BltArg& b)
    {
        if (b.dib.empty()) {
            // A pattern-only transfer: PATCOPY with the brush, or black or white.
            const RECT r{b.xDest, b.yDest, saturatedSum(b.xDest, b.cxDest), saturatedSum(b.yDest, b.cyDest)};
            // Other raster operations without a bitmap draw nothing.
            if (b.rop == gdi::PATCOPY)
                m_dc.FillRect(r, gdi::HBRUSH{m_dc.GetCurrentObject(gdi::ObjectKind::Brush)});
            else if (b.rop == gdi::BLACKNESS || b.rop == gdi::WHITENESS)
                fillWith(b.rop == gdi::BLACKNESS ? gdi::RGB(0, 0, 0) : gdi::RGB(255, 255, 255),
                         [&] { m_dc.FillRect(r, gdi::HBRUSH{m_dc.GetCurrentObject(gdi::ObjectKind::Brush)}); });
            return;
        }
        gdi::DIB img;
        // Only ALPHABLEND decodes with alpha. A bitmap that fails to decode skips the record.
        if (!DecodeDib(b.dib, img, type == EMR_ALPHABLEND))
            return;
        int32_t xSrc = b.xSrc, ySrc = b.ySrc, cxSrc = b.cxSrc, cySrc = b.cySrc;
        if (type == EMR_STRETCHDIBITS || type == EMR_SETDIBITSTODEVICE) {
            // Source rows of these records count from the bottom of a bottom-up DIB.
            if (!b.dib.topDown)
                ySrc = RoundHalfAway(double(b.dib.height) - ySrc - cySrc);
        } else {
            // The source rectangle goes through only the scale and offset of the source transform.
            // m12 and m21 are not applied.
            const XForm& x = b.xformSrc;
            xSrc = RoundHalfAway(xSrc * x.m11 + x.dx);
            ySrc = RoundHalfAway(ySrc * x.m22 + x.dy);
            cxSrc = RoundHalfAway(cxSrc * x.m11);
            cySrc = RoundHalfAway(cySrc * x.m22);
        }
        if (type == EMR_TRANSPARENTBLT) {
            // For TRANSPARENTBLT, the low 24 bits of rop are the colour that is left out.
            m_dc.TransparentDIBits(b.xDest, b.yDest, b.cxDest, b.cyDest, xSrc, ySrc, cxSrc, cySrc, img, b.rop & 0xffffff);
            return;
        }
        // The alpha-aware decode carries the blend, so the bitmap is drawn as SRCCOPY.
        const gdi::DWORD rop = type == EMR_ALPHABLEND ? gdi::SRCCOPY : b.rop;
        m_dc.StretchDIBits(b.xDest, b.yDest, b.cxDest, b.cyDest, xSrc, ySrc, cxSrc, cySrc, img, rop);
    }

    void region(uint32_t type, const RegionArg& g)
    {
        if (type == EMR_EXTSELECTCLIPRGN) {
            // An empty region with RGN_COPY resets the clip to none.
            if (g.rects.empty() && g.mode == gdi::RGN_COPY) {
                m_scope.selectClipRegion(nullptr, gdi::RGN_COPY);
                return;
            }
            std::vector<RECT> rects;
            for (const RectL& r : g.rects)
                rects.push_back({r.left, r.top, r.right, r.bottom});
            const gdi::Region r = gdi::Region::fromRects(rects);
            m_scope.selectClipRegion(&r, int(g.mode));
            return;
        }
        if (type != EMR_FILLRGN && type != EMR_PAINTRGN)
            return;  // FRAMERGN and INVERTRGN are not drawn
        // FILLRGN uses the object bound at the record's index, while PAINTRGN uses the brush
        // currently selected. Without a brush nothing is drawn.
        const gdi::HBRUSH brush = type == EMR_FILLRGN ? gdi::HBRUSH{m_scope.lookup(g.brushIndex)}
                                                      : gdi::HBRUSH{m_dc.GetCurrentObject(gdi::ObjectKind::Brush)};
        if (!brush)
            return;
        // The region is made in target device units and deleted after the fill.
        const gdi::HRGN rgn = m_dc.CreateRegion(toTargetDevice(g.rects));
        m_dc.FillRgn(rgn, brush);
        m_dc.DeleteObject(gdi::HGDIOBJ(rgn));
    }

    // EXCLUDECLIPRECT records in a row are cut out of the clip region at
    // once: the region less each in turn is the region less their union, and
    // one cut costs the size of the region once instead of once a record.
    void excludeClip(const RectL& r)
    {
        // Each rectangle is mapped at once with the mapping in force. cutExcluded runs before any
        // record that could change that mapping.
        const gdi::Region device = toTargetDeviceLogical(r);
        m_excluded.insert(m_excluded.end(), device.rects().begin(), device.rects().end());
        m_excluding = true;
    }

    void cutExcluded()
    {
        if (!m_excluding)
            return;
        // The state is cleared before the cut, so each batch is applied exactly once.
        const gdi::Region cut = gdi::Region::fromRects(m_excluded);
        m_excluded.clear();
        m_excluding = false;
        m_dc.ExtSelectClipRegion(&cut, gdi::RGN_DIFF);
    }

    // A rectangle in the file's logical units as target device units.
    gdi::Region toTargetDeviceLogical(const RectL& r) const
    {
        POINT pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
        // Uses the DC's current logical-to-device mapping. The min and max reorder the corners if
        // an axis is flipped.
        m_dc.LPtoDP(pts, 2);
        return gdi::Region::fromRect({std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y),
                                      std::max(pts[0].x, pts[1].x), std::max(pts[0].y, pts[1].y)});
    }

    void setValue(uint32_t type, uint32_t v)
    {
        switch (type) {
        case EMR_SETMAPMODE: m_scope.setMapMode(int(v)); break;
        case EMR_SETBKMODE: m_dc.SetBkMode(int(v)); break;
        case EMR_SETPOLYFILLMODE: m_dc.SetPolyFillMode(int(v)); break;
        case EMR_SETROP2: m_dc.SetROP2(int(v)); break;
        case EMR_SETTEXTALIGN: m_dc.SetTextAlign(v); break;
        // Colours lose their top byte here, as they do for pens, brushes and pixels.
        case EMR_SETTEXTCOLOR: m_dc.SetTextColor(v & 0xffffff); break;
        case EMR_SETBKCOLOR: m_dc.SetBkColor(v & 0xffffff); break;
        // Kept here, not in the DC, where arc() and saveDC read it.
        case EMR_SETARCDIRECTION: m_arcDirection = v; break;
        case EMR_SELECTOBJECT: select(v); break;
        case EMR_DELETEOBJECT: m_scope.remove(v); break;
        // The value is read as signed, so 0xFFFFFFFF is the relative level -1.
        case EMR_RESTOREDC: restoreDC(int32_t(v)); break;
        case EMR_SELECTCLIPPATH: m_dc.SelectClipPath(int(v)); break;
        default: break;
        }
    }

    void setPoint(uint32_t type, const PointL& p)
    {
        switch (type) {
        case EMR_SETWINDOWORGEX: m_scope.setWindowOrg(p.x, p.y); break;
        case EMR_SETVIEWPORTORGEX: m_scope.setViewportOrg(p.x, p.y); break;
        case EMR_SETWINDOWEXTEX: m_scope.setWindowExt(p.x, p.y); break;
        case EMR_SETVIEWPORTEXTEX: m_scope.setViewportExt(p.x, p.y); break;
        case EMR_SETBRUSHORGEX:
            // Brush origins are device units of the file; only the painter keeps them.
            if (auto* painter = dynamic_cast<PainterDC*>(&m_dc)) {
                // A one-unit rectangle at the origin is mapped to device units, and its top-left
                // becomes the origin. An empty mapped region leaves the origin unchanged.
                const gdi::Region r = toTargetDevice({RectL{p.x, p.y, saturatedSum(p.x, 1), saturatedSum(p.y, 1)}});
                if (!r.isEmpty())
                    painter->setBrushOrigin({r.bounds().left, r.bounds().top});
            }
            break;
        case EMR_MOVETOEX: m_dc.MoveToEx(p.x, p.y); break;
        case EMR_LINETO: m_dc.LineTo(p.x, p.y); break;
        default: break;  // clip offsets are not carried
        }
    }

    void world(uint32_t type, const XFormArg& x)
    {
        const gdi::XFORM xf{x.xform.m11, x.xform.m12, x.xform.m21, x.xform.m22, x.xform.dx, x.xform.dy};
        // The mode is used only for MODIFYWORLDTRANSFORM.
        if (type == EMR_SETWORLDTRANSFORM)
            m_scope.setWorldTransform(xf);
        else
            m_scope.modifyWorldTransform(xf, x.mode);
    }

    void rect(uint32_t type, const RectL& r)
    {
        switch (type) {
        case EMR_ELLIPSE: m_dc.Ellipse(r.left, r.top, r.right, r.bottom); break;
        case EMR_RECTANGLE: m_dc.Rectangle(r.left, r.top, r.right, r.bottom); break;
        case EMR_INTERSECTCLIPRECT: m_dc.IntersectClipRect(r.left, r.top, r.right, r.bottom); break;
        case EMR_EXCLUDECLIPRECT: excludeClip(r); break;
        // The path records carry bounds, but the DC fills or strokes its current path.
        case EMR_FILLPATH: m_dc.FillPath(); break;
        case EMR_STROKEPATH: m_dc.StrokePath(); break;
        case EMR_STROKEANDFILLPATH: m_dc.StrokeAndFillPath(); break;
        default: break;
        }
    }

    void none(uint32_t type)
    {
        switch (type) {
        case EMR_SAVEDC: saveDC(); break;
        case EMR_BEGINPATH: m_dc.BeginPath(); break;
        case EMR_ENDPATH: m_dc.EndPath(); break;
        case EMR_CLOSEFIGURE: m_dc.CloseFigure(); break;
        case EMR_ABORTPATH: m_dc.AbortPath(); break;
        default: break;
        }
    }

    void playRecord(const EmfRecord& rec)
    {
        const uint32_t type = rec.type;
        // Boxed payloads reach these lambdas through their conversion to const T&, so one lambda
        // serves a payload whether it is stored inline or boxed.
        std::visit(Overloaded{
                       [&](const NoArgs&) { none(type); },
                       [&](const ValueArg& a) { setValue(type, a.value); },
                       [&](const PointArg& a) { setPoint(type, a.pt); },
                       [&](const ScaleArg&) {},  // extent scaling is not carried
                       [&](const RectArg& a) { rect(type, a.rect); },
                       [&](const RoundRectArg& a) {
                           m_dc.RoundRect(a.rect.left, a.rect.top, a.rect.right, a.rect.bottom, a.corner.cx, a.corner.cy);
                       },
                       [&](const ArcArg& a) { arc(type, a); },
                       [&](const AngleArcArg& a) { angleArc(a); },
                       [&](const PolyArg& a) { poly(type, a); },
                       [&](const PolyPolyArg& a) { polyPoly(type, a); },
                       [&](const PolyDrawArg& a) { polyDraw(a); },
                       [&](const XFormArg& a) { world(type, a); },
                       [&](const PixelArg& a) { m_dc.SetPixel(a.pt.x, a.pt.y, a.color & 0xffffff); },
                       [&](const MiterArg& a) {
                           // Only the painter keeps a miter limit. Other DCs ignore the record.
                           if (auto* painter = dynamic_cast<PainterDC*>(&m_dc))
                               painter->setMiterLimit(a.limit);
                       },
                       [&](const PenArg& a) { createPen(a); },
                       [&](const BrushArg& a) { createBrush(a); },
                       [&](const FontArg& a) { createFont(a); },
                       [&](const TextArg& a) { text(a); },
                       [&](const GradientArg& a) { gradient(a); },
                       [&](const BltArg& a) { blt(type, a); },
                       [&](const RegionArg& a) { region(type, a); },
                       [&](const CommentArg&) {},  // EMF+ and other comments are not drawn
                       [&](const UnknownArg&) {},
                   },
                   rec.data);
    }

    gdi::DeviceContext& m_dc;
    const EmfDocument& m_doc;
    gdi::PlayScope m_scope;
    // Starts at 1, counter-clockwise, and changes only through SETARCDIRECTION and RESTOREDC.
    uint32_t m_arcDirection = 1;
    // One entry for each save level the scope holds.
    std::vector<uint32_t> m_savedArcDirections;
    std::vector<RECT> m_excluded;  // device rectangles still to be cut out
    // True while a run of exclusions is waiting to be cut.
    bool m_excluding = false;
};

// Registers the player when this file is linked in.
const bool kRegistered = (gdi::setMetafilePlayer(&PlayEmfFile), true);

} // namespace

gdi::RECT FrameInDeviceUnits(const EmfHeader& h)
{
    const RectL& f = h.frame;
    // An empty or inverted frame, or a non-positive device size, falls back to the header's
    // bounds.
    if (f.right > f.left && f.bottom > f.top && h.device.cx > 0 && h.device.cy > 0) {
        // Micrometres are exact where the file has them; millimetres are rounded.
        const double umX = h.hasMicrometers && h.micrometers.cx > 0 ? h.micrometers.cx : h.millimeters.cx * 1000.0;
        const double umY = h.hasMicrometers && h.micrometers.cy > 0 ? h.micrometers.cy : h.millimeters.cy * 1000.0;
        if (umX > 0 && umY > 0) {
            // Pixels per micrometre times 10 gives pixels per 0.01 mm, the frame's unit. For
            // example, 1000 pixels over 250000 µm gives 0.04, so a frame right of 25000 maps to
            // 1000.
            const double sx = h.device.cx / umX * 10, sy = h.device.cy / umY * 10;
            return {RoundHalfAway(f.left * sx), RoundHalfAway(f.top * sy),
                    RoundHalfAway(f.right * sx), RoundHalfAway(f.bottom * sy)};
        }
    }
    return {h.bounds.left, h.bounds.top, h.bounds.right, h.bounds.bottom};
}

gdi::RECT KeepAspect(const EmfHeader& header, const gdi::RECT& dest)
{
    const gdi::RECT src = FrameInDeviceUnits(header);
    // In double: the bounds of a file may span more than 32 bits.
    const double sw = double(src.right) - src.left, sh = double(src.bottom) - src.top;
    const double dw = double(dest.right) - dest.left, dh = double(dest.bottom) - dest.top;
    if (sw <= 0 || sh <= 0 || dw == 0 || dh == 0)
        return dest;
    // The smaller scale makes the whole frame fit. copysign keeps the direction of a mirrored
    // destination.
    const double s = std::min(std::fabs(dw) / sw, std::fabs(dh) / sh);
    const double w = std::copysign(sw * s, dw), h = std::copysign(sh * s, dh);
    // The fitted rectangle is centred. For a 200x100 frame and dest 0,0,100,100, s = 0.5, which
    // gives {0,25,100,75}.
    const double x = dest.left + (dw - w) / 2, y = dest.top + (dh - h) / 2;
    return {RoundHalfAway(x), RoundHalfAway(y), RoundHalfAway(x + w), RoundHalfAway(y + h)};
}

bool PlayEmf(gdi::DeviceContext& dc, const EmfDocument& doc, const gdi::RECT& dest)
{
    // The painter's own state beyond the interface is given back afterwards too.
    auto* painter = dynamic_cast<PainterDC*>(&dc);
    const float miter = painter ? painter->miterLimit() : 10;
    const gdi::POINT origin = painter ? painter->brushOrigin() : gdi::POINT{};
    {
        // The inner block destroys the Player and its scope before the painter's values are put
        // back.
        Player player(dc, doc, dest);
        player.play();
    }
    if (painter) {
        painter->setMiterLimit(miter);
        painter->setBrushOrigin(origin);
    }
    // Playing a parsed document always reports success. Records that cannot be drawn are skipped.
    return true;
}

bool PlayEmfFile(gdi::DeviceContext& dc, const std::string& path, const gdi::RECT& dest, std::string* error)
{
    EmfDocument doc;
    std::string message;
    if (!ReadEmfFile(path, doc, message)) {
        // The reader's message is passed on only when the caller asked for it.
        if (error)
            *error = message;
        return false;
    }
    return PlayEmf(dc, doc, dest);
}

void InstallPlayer()
{
    (void)kRegistered;
    // Refers to kRegistered and sets the player again, so calling this installs the player whether
    // or not the static initialiser has run.
    gdi::setMetafilePlayer(&PlayEmfFile);
}

} // namespace platform::emf
