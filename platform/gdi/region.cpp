#include "platform/gdi/region.h"

#include "platform/units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace gdi {
namespace {

using Span = std::pair<LONG, LONG>;  // [x0, x1)
using Spans = std::vector<Span>;

// Sorted, disjoint, non-adjacent spans from any list.
Spans normalise(Spans spans)
{
    std::sort(spans.begin(), spans.end());
    Spans out;
    for (const Span& s : spans) {
        if (s.second <= s.first)
            continue;
        if (!out.empty() && s.first <= out.back().second)
            out.back().second = std::max(out.back().second, s.second);
        else
            out.push_back(s);
    }
    return out;
}

// Builds the banded rectangle list from rows [top, bottom) of spans.
std::vector<RECT> fromRows(LONG top, const std::vector<Spans>& rows)
{
    std::vector<RECT> rects;
    std::size_t i = 0;
    while (i < rows.size()) {
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j] == rows[i])
            ++j;
        for (const Span& s : rows[i])
            rects.push_back({s.first, top + LONG(i), s.second, top + LONG(j)});
        i = j;
    }
    return rects;
}

// A band of a banded rectangle list: rows [top, bottom) and its spans, the
// rectangles [begin, end) of the list.
struct Band {
    LONG top, bottom;
    std::size_t begin, end;
};

std::vector<Band> bandsOf(const std::vector<RECT>& rects)
{
    std::vector<Band> bands;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (bands.empty() || bands.back().top != r.top || bands.back().bottom != r.bottom)
            bands.push_back({r.top, r.bottom, i, i});
        bands.back().end = i + 1;
    }
    return bands;
}

// Writes bands one after another into a banded rectangle list: rows of equal
// spans that meet become one band, empty rows none. flush() ends the list.
class BandWriter {
public:
    explicit BandWriter(std::vector<RECT>& out) : m_out(out) {}

    // Rows [top, bottom) hold `spans` (sorted, disjoint, not touching).
    void add(LONG top, LONG bottom, const Spans& spans)
    {
        if (m_open && m_bottom == top && spans == m_spans) {
            m_bottom = bottom;
            return;
        }
        flush();
        if (spans.empty())
            return;
        m_open = true;
        m_top = top;
        m_bottom = bottom;
        m_spans = spans;
    }

    void flush()
    {
        if (!m_open)
            return;
        for (const Span& s : m_spans)
            m_out.push_back({s.first, m_top, s.second, m_bottom});
        m_open = false;
    }

private:
    std::vector<RECT>& m_out;
    bool m_open = false;
    LONG m_top = 0, m_bottom = 0;
    Spans m_spans;
};

bool insideBy(int mode, bool ia, bool ib)
{
    switch (mode) {
    case RGN_AND: return ia && ib;
    case RGN_OR: return ia || ib;
    case RGN_XOR: return ia != ib;
    case RGN_DIFF: return ia && !ib;
    default: return ib;
    }
}

// The spans of two bands combined: one merge over their edges, both already
// sorted, disjoint and not touching, so the result is too.
void combineSpans(const RECT* a, std::size_t na, const RECT* b, std::size_t nb, int mode, Spans& out)
{
    out.clear();
    // Edge k of a list: k / 2 is the span, even k its left edge.
    const auto edge = [](const RECT* r, std::size_t k) { return k % 2 == 0 ? r[k / 2].left : r[k / 2].right; };
    std::size_t i = 0, j = 0;
    const std::size_t ea = 2 * na, eb = 2 * nb;
    bool ia = false, ib = false;
    while (i < ea || j < eb) {
        const LONG x = i < ea && (j >= eb || edge(a, i) <= edge(b, j)) ? edge(a, i) : edge(b, j);
        const bool before = insideBy(mode, ia, ib);
        if (i < ea && edge(a, i) == x) {
            ia = !ia;
            ++i;
        }
        if (j < eb && edge(b, j) == x) {
            ib = !ib;
            ++j;
        }
        const bool after = insideBy(mode, ia, ib);
        if (!before && after)
            out.push_back({x, x});
        else if (before && !after)
            out.back().second = x;
    }
}

// The union of many rectangles, swept down their top and bottom edges. A
// segment tree over the distinct x edges counts how many rectangles cover
// each piece of the sweep line; a row's spans are read from it only when the
// covered set may have changed, so the cost is about (n + result) log n.
class CoverTree {
public:
    explicit CoverTree(std::vector<LONG> xs)
        : m_xs(std::move(xs)), m_count(4 * m_xs.size() + 4, 0), m_covered(4 * m_xs.size() + 4, 0)
    {
    }

    // Adds delta (+1 or -1) to the cover of [x0, x1), both among the edges.
    void add(LONG x0, LONG x1, int delta)
    {
        const std::size_t lo = index(x0), hi = index(x1);
        if (lo < hi)
            update(1, 0, m_xs.size() - 1, lo, hi, delta);
    }

    long long coveredLength() const { return m_xs.size() < 2 ? 0 : m_covered[1]; }

    void spans(Spans& out) const
    {
        out.clear();
        if (m_xs.size() >= 2)
            collect(1, 0, m_xs.size() - 1, out);
    }

private:
    std::size_t index(LONG x) const { return std::size_t(std::lower_bound(m_xs.begin(), m_xs.end(), x) - m_xs.begin()); }
    long long width(std::size_t lo, std::size_t hi) const { return (long long)m_xs[hi] - m_xs[lo]; }

    // Node covers the pieces [lo, hi) between edges lo and hi.
    void update(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, std::size_t to, int delta)
    {
        if (to <= lo || hi <= from)
            return;
        if (from <= lo && hi <= to) {
            m_count[node] += delta;
        } else {
            const std::size_t mid = (lo + hi) / 2;
            update(2 * node, lo, mid, from, to, delta);
            update(2 * node + 1, mid, hi, from, to, delta);
        }
        if (m_count[node] > 0)
            m_covered[node] = width(lo, hi);
        else if (hi - lo == 1)
            m_covered[node] = 0;
        else
            m_covered[node] = m_covered[2 * node] + m_covered[2 * node + 1];
    }

    void collect(std::size_t node, std::size_t lo, std::size_t hi, Spans& out) const
    {
        if (m_covered[node] == 0)
            return;
        if (m_covered[node] == width(lo, hi)) {
            if (!out.empty() && out.back().second == m_xs[lo])
                out.back().second = m_xs[hi];
            else
                out.push_back({m_xs[lo], m_xs[hi]});
            return;
        }
        const std::size_t mid = (lo + hi) / 2;
        collect(2 * node, lo, mid, out);
        collect(2 * node + 1, mid, hi, out);
    }

    std::vector<LONG> m_xs;
    std::vector<int> m_count;
    std::vector<long long> m_covered;
};

RECT normalised(const RECT& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Shapes are rasterised only within this many pixels of the origin: far
// beyond any page, and it keeps absurd coordinates from costing rows by the
// billion.
constexpr LONG kRasterLimit = 1 << 16;

LONG clampX(double v)
{
    return LONG(std::clamp(v, -double(std::numeric_limits<LONG>::max() / 2), double(std::numeric_limits<LONG>::max() / 2)));
}

} // namespace

Region Region::fromRect(const RECT& r)
{
    Region region;
    const RECT n = normalised(r);
    if (!n.isEmpty())
        region.m_rects.push_back(n);
    return region;
}

Region Region::fromEllipse(const RECT& box)
{
    const RECT b = normalised(box);
    Region region;
    if (b.isEmpty())
        return region;
    const double rx = (double(b.right) - b.left) / 2.0, ry = (double(b.bottom) - b.top) / 2.0;
    const LONG firstRow = std::max(b.top, -kRasterLimit), endRow = std::min(b.bottom, kRasterLimit);
    std::vector<Spans> rows;
    rows.reserve(std::size_t(std::max<LONG>(0, endRow - firstRow)));
    for (LONG y = firstRow; y < endRow; ++y) {
        const double t = std::min(1.0, std::fabs(y + 0.5 - (b.top + ry)) / ry);
        const LONG inset = platform::units::RoundHalfAway(rx - rx * std::sqrt(1.0 - t * t));
        const LONG x0 = b.left + inset, x1 = b.right - inset;
        rows.push_back(x1 > x0 ? Spans{{x0, x1}} : Spans{});
    }
    region.m_rects = fromRows(firstRow, rows);
    return region;
}

Region Region::fromRoundRect(const RECT& box, LONG cornerWidth, LONG cornerHeight)
{
    // The system's rounded region: pixels left .. right - 2 and top .. bottom - 2,
    // corner ellipses of (size - 1) / 2 through pixel centres, so a 3 x 3
    // corner cuts just the corner pixel.
    const RECT b = normalised(box);
    Region region;
    // In 64 bits: a box at the low end of the range has no last pixel.
    if ((long long)b.right - 2 < b.left || (long long)b.bottom - 2 < b.top)
        return region;
    const LONG lastX = b.right - 2, lastY = b.bottom - 2;
    const double rx = std::clamp((std::abs(double(cornerWidth)) - 1) / 2.0, 0.0, (double(lastX) - b.left) / 2.0);
    const double ry = std::clamp((std::abs(double(cornerHeight)) - 1) / 2.0, 0.0, (double(lastY) - b.top) / 2.0);
    const double cxLeft = b.left + rx, cxRight = lastX - rx;
    const double cyTop = b.top + ry, cyBottom = lastY - ry;
    constexpr double eps = 1e-9;
    const LONG firstRow = std::max(b.top, -kRasterLimit), endRow = std::min(lastY + 1, kRasterLimit);
    std::vector<Spans> rows;
    rows.reserve(std::size_t(std::max<LONG>(0, endRow - firstRow)));
    for (LONG y = firstRow; y < endRow; ++y) {
        const double dy = y < cyTop ? cyTop - y : y > cyBottom ? y - cyBottom : 0.0;
        LONG x0 = b.left, x1 = lastX + 1;
        if (dy > 0 && ry > 0) {
            const double hx = rx * std::sqrt(std::max(0.0, 1.0 - (dy / ry) * (dy / ry)));
            x0 = LONG(std::ceil(cxLeft - hx - eps));
            x1 = LONG(std::floor(cxRight + hx + eps)) + 1;
        }
        rows.push_back(x1 > x0 ? Spans{{x0, x1}} : Spans{});
    }
    region.m_rects = fromRows(firstRow, rows);
    return region;
}

Region Region::fromPolygon(const std::vector<POINT>& points, int fillMode)
{
    Region region;
    if (points.size() < 3)
        return region;
    LONG top = points[0].y, bottom = points[0].y;
    for (const POINT& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<Spans> rows;
    top = std::max(top, -kRasterLimit);
    bottom = std::min(bottom, kRasterLimit);
    for (LONG y = top; y < bottom; ++y) {
        const double py = y + 0.5;
        std::vector<std::pair<double, int>> xs;  // crossing, direction
        for (std::size_t i = 0; i < points.size(); ++i) {
            const POINT& a = points[i];
            const POINT& c = points[(i + 1) % points.size()];
            if ((a.y <= py) == (c.y <= py))
                continue;
            const double x = a.x + (py - a.y) * (double(c.x) - a.x) / (double(c.y) - a.y);
            xs.push_back({x, c.y > a.y ? 1 : -1});
        }
        std::sort(xs.begin(), xs.end());
        Spans spans;
        int winding = 0;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            winding += xs[i].second;
            const bool in = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
            if (in)
                spans.push_back({clampX(std::ceil(xs[i].first - 0.5)), clampX(std::ceil(xs[i + 1].first - 0.5))});
        }
        rows.push_back(normalise(spans));
    }
    region.m_rects = fromRows(top, rows);
    return region;
}

Region Region::fromRects(const std::vector<RECT>& rects)
{
    struct Edge {
        LONG y;
        int delta;  // -1 bottom edge, +1 top edge
        LONG x0, x1;
    };
    std::vector<Edge> edges;
    std::vector<LONG> xs;
    edges.reserve(2 * rects.size());
    xs.reserve(2 * rects.size());
    for (const RECT& r : rects) {
        const RECT n = normalised(r);
        if (n.isEmpty())
            continue;
        edges.push_back({n.top, +1, n.left, n.right});
        edges.push_back({n.bottom, -1, n.left, n.right});
        xs.push_back(n.left);
        xs.push_back(n.right);
    }
    Region region;
    if (edges.empty())
        return region;
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y < b.y; });
    CoverTree tree(std::move(xs));
    BandWriter writer(region.m_rects);
    Spans spans;  // the rows from bandTop on
    LONG bandTop = edges.front().y;
    std::size_t i = 0;
    while (i < edges.size()) {
        const LONG y = edges[i].y;
        // A rectangle added or removed changes the covered set exactly when
        // it changes the covered length.
        bool changed = false;
        for (; i < edges.size() && edges[i].y == y; ++i) {
            const long long was = tree.coveredLength();
            tree.add(edges[i].x0, edges[i].x1, edges[i].delta);
            changed = changed || tree.coveredLength() != was;
        }
        if (!changed)
            continue;
        writer.add(bandTop, y, spans);
        tree.spans(spans);
        bandTop = y;
    }
    writer.flush();
    return region;
}

RECT Region::bounds() const
{
    if (m_rects.empty())
        return {};
    RECT b = m_rects.front();
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

int Region::complexity() const
{
    if (m_rects.empty())
        return NULLREGION;
    return m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::contains(LONG x, LONG y) const
{
    return std::any_of(m_rects.begin(), m_rects.end(), [&](const RECT& r) {
        return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
    });
}

Region Region::combined(const Region& other, int mode) const
{
    if (mode == RGN_COPY)
        return other;
    // One sweep down the bands of both: each stretch of rows where neither
    // changes is combined once.
    const std::vector<Band> a = bandsOf(m_rects), b = bandsOf(other.m_rects);
    Region region;
    BandWriter writer(region.m_rects);
    Spans spans;
    std::size_t ia = 0, ib = 0;
    LONG y = std::numeric_limits<LONG>::min();
    if (!a.empty())
        y = a.front().top;
    if (!b.empty())
        y = a.empty() ? b.front().top : std::min(y, b.front().top);
    while (ia < a.size() || ib < b.size()) {
        const bool inA = ia < a.size() && a[ia].top <= y;
        const bool inB = ib < b.size() && b[ib].top <= y;
        // The next row where either list enters or leaves a band.
        LONG next = std::numeric_limits<LONG>::max();
        if (ia < a.size())
            next = std::min(next, inA ? a[ia].bottom : a[ia].top);
        if (ib < b.size())
            next = std::min(next, inB ? b[ib].bottom : b[ib].top);
        const RECT* ra = inA ? &m_rects[a[ia].begin] : nullptr;
        const RECT* rb = inB ? &other.m_rects[b[ib].begin] : nullptr;
        combineSpans(ra, inA ? a[ia].end - a[ia].begin : 0, rb, inB ? b[ib].end - b[ib].begin : 0, mode, spans);
        writer.add(y, next, spans);
        if (inA && a[ia].bottom == next)
            ++ia;
        if (inB && b[ib].bottom == next)
            ++ib;
        y = next;
    }
    writer.flush();
    return region;
}

Region Region::offset(LONG dx, LONG dy) const
{
    Region region = *this;
    for (RECT& r : region.m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
    return region;
}

} // namespace gdi
