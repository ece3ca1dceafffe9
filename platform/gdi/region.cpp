#include "platform/gdi/region.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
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

Spans combineSpans(const Spans& a, const Spans& b, int mode)
{
    // Sweep over the edges of both lists with an inside flag for each.
    std::vector<std::pair<LONG, int>> edges;  // x, which list (0/1)
    for (const Span& s : a) {
        edges.push_back({s.first, 0});
        edges.push_back({s.second, 0});
    }
    for (const Span& s : b) {
        edges.push_back({s.first, 1});
        edges.push_back({s.second, 1});
    }
    std::sort(edges.begin(), edges.end());
    auto inside = [mode](bool ia, bool ib) {
        switch (mode) {
        case RGN_AND: return ia && ib;
        case RGN_OR: return ia || ib;
        case RGN_XOR: return ia != ib;
        case RGN_DIFF: return ia && !ib;
        default: return ib;
        }
    };
    Spans out;
    bool ia = false, ib = false;
    std::size_t i = 0;
    while (i < edges.size()) {
        const LONG x = edges[i].first;
        const bool before = inside(ia, ib);
        while (i < edges.size() && edges[i].first == x) {
            (edges[i].second == 0 ? ia : ib) = !(edges[i].second == 0 ? ia : ib);
            ++i;
        }
        const bool after = inside(ia, ib);
        if (!before && after)
            out.push_back({x, x});
        else if (before && !after)
            out.back().second = x;
    }
    return normalise(out);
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

// Bands of a banded rectangle list (every rectangle of one band shares its
// top and bottom), looked up for each y of `ys` in one forward sweep.
std::map<LONG, Spans> spansAt(const std::vector<RECT>& rects, const std::vector<LONG>& ys)
{
    struct Band {
        LONG top, bottom;
        Spans spans;
    };
    std::vector<Band> bands;
    for (const RECT& r : rects) {
        if (bands.empty() || bands.back().top != r.top || bands.back().bottom != r.bottom)
            bands.push_back({r.top, r.bottom, {}});
        bands.back().spans.push_back({r.left, r.right});
    }
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    std::map<LONG, Spans> result;
    std::size_t k = 0;
    for (LONG y : ys) {
        while (k < bands.size() && bands[k].bottom <= y)
            ++k;
        Spans spans;
        for (std::size_t j = k; j < bands.size() && bands[j].top <= y; ++j)
            if (y < bands[j].bottom)
                spans.insert(spans.end(), bands[j].spans.begin(), bands[j].spans.end());
        result[y] = normalise(spans);
    }
    return result;
}

std::vector<RECT> bandsToRects(const std::vector<LONG>& ys, std::map<LONG, Spans>& bands)
{
    std::vector<RECT> rects;
    std::size_t i = 0;
    while (i + 1 < ys.size()) {
        std::size_t j = i + 1;
        while (j + 1 < ys.size() && bands[ys[j]] == bands[ys[i]])
            ++j;
        for (const Span& s : bands[ys[i]])
            rects.push_back({s.first, ys[i], s.second, ys[j]});
        i = j;
    }
    return rects;
}

RECT normalised(const RECT& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

LONG roundToLong(double v) { return LONG(std::lround(v)); }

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
        const LONG inset = roundToLong(rx - rx * std::sqrt(1.0 - t * t));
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
    std::vector<RECT> valid;
    std::vector<LONG> ys;
    for (const RECT& r : rects) {
        const RECT n = normalised(r);
        if (n.isEmpty())
            continue;
        valid.push_back(n);
        ys.push_back(n.top);
        ys.push_back(n.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::sort(valid.begin(), valid.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    // Sweep down the band edges with the rectangles that span each band.
    std::map<LONG, Spans> bands;
    std::vector<RECT> active;
    std::size_t next = 0;
    for (LONG y : ys) {
        while (next < valid.size() && valid[next].top <= y)
            active.push_back(valid[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [y](const RECT& r) { return r.bottom <= y; }),
                     active.end());
        Spans spans;
        for (const RECT& r : active)
            spans.push_back({r.left, r.right});
        bands[y] = normalise(spans);
    }
    Region region;
    region.m_rects = bandsToRects(ys, bands);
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
    std::vector<LONG> ys;
    for (const RECT& r : m_rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    for (const RECT& r : other.m_rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::map<LONG, Spans> a = spansAt(m_rects, ys);
    std::map<LONG, Spans> b = spansAt(other.m_rects, ys);
    std::map<LONG, Spans> result;
    for (LONG y : ys)
        result[y] = combineSpans(a[y], b[y], mode);
    Region region;
    region.m_rects = bandsToRects(ys, result);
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
