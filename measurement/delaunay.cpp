#include "measurement/delaunay.h"

#include "measurement/robust_predicates.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace measurement {

namespace {

constexpr std::uint32_t InsertionSeed = 20261214u;

// Position along a Z-order (Morton) curve of a point mapped to the
// 65536 x 65536 grid: the bits of x and y interleaved.
std::uint32_t mortonIndex(std::uint32_t x, std::uint32_t y)
{
    const auto spread = [](std::uint32_t w) {
        w = (w | (w << 8)) & 0x00FF00FFu;
        w = (w | (w << 4)) & 0x0F0F0F0Fu;
        w = (w | (w << 2)) & 0x33333333u;
        w = (w | (w << 1)) & 0x55555555u;
        return w;
    };
    return spread(x) | (spread(y) << 1);
}

// Biased randomized insertion order: a fixed shuffle cut into rounds that
// double in size, each round sorted along a space-filling curve so that walks
// from the previous insertion stay short.
std::vector<int> insertionOrder(const std::vector<PlanePoint>& pts)
{
    const int n = static_cast<int>(pts.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[i] = i;
    std::mt19937 rng(InsertionSeed);
    for (int i = n - 1; i > 0; --i)
        std::swap(order[i],
                  order[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, i)(rng))]);

    double minU = INFINITY, minV = INFINITY, maxU = -INFINITY, maxV = -INFINITY;
    for (const PlanePoint& p : pts) {
        minU = std::min(minU, p.u);
        maxU = std::max(maxU, p.u);
        minV = std::min(minV, p.v);
        maxV = std::max(maxV, p.v);
    }
    const double spanU = maxU > minU ? maxU - minU : 1.0;
    const double spanV = maxV > minV ? maxV - minV : 1.0;
    struct Keyed {
        std::uint32_t key;
        int id;
    };
    std::vector<Keyed> keyed(static_cast<std::size_t>(n)), scratch(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int id = order[i];
        const PlanePoint& p = pts[id];
        const auto gx = static_cast<std::uint32_t>(std::min(65535.0, (p.u - minU) / spanU * 65535.0));
        const auto gy = static_cast<std::uint32_t>(std::min(65535.0, (p.v - minV) / spanV * 65535.0));
        keyed[i] = {mortonIndex(gx, gy), id};
    }
    for (int end = n; end > 0;) {
        const int begin = end / 2;
        const auto first = keyed.begin() + begin, last = keyed.begin() + end;
        if (end - begin < 1024) {
            std::sort(first, last, [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
        } else {
            // Radix sort, a byte at a time: the big rounds dominate the cost.
            // An even number of passes ends back in `keyed`.
            auto from = first, to = scratch.begin() + begin;
            for (int shift = 0; shift < 32; shift += 8) {
                std::size_t count[257] = {};
                for (auto it = from; it != from + (end - begin); ++it)
                    ++count[((it->key >> shift) & 0xFF) + 1];
                for (int b = 0; b < 256; ++b)
                    count[b + 1] += count[b];
                for (auto it = from; it != from + (end - begin); ++it)
                    to[static_cast<std::ptrdiff_t>(count[(it->key >> shift) & 0xFF]++)] = *it;
                std::swap(from, to);
            }
        }
        end = begin;
    }
    for (int i = 0; i < n; ++i)
        order[i] = keyed[i].id;
    return order;
}

int nextIndex(int i) { return i == 2 ? 0 : i + 1; }
int prevIndex(int i) { return i == 0 ? 2 : i - 1; }

} // namespace

DelaunayTriangulation::DelaunayTriangulation(std::vector<PlanePoint> points)
    : m_points(std::move(points))
{
    if (m_points.size() < 3)
        return;
    const std::vector<int> order = insertionOrder(m_points);
    // Euler: 2n triangles with the ghosts.
    m_triangles.reserve(2 * m_points.size() + 8);
    m_visit.reserve(2 * m_points.size() + 8);
    m_edgeStartingAt.assign(m_points.size() + 1, -1);
    m_valid = start(order);
}

inline int DelaunayTriangulation::newTriangle(int a, int b, int c)
{
    const Triangle t{{a, b, c}, {-1, -1, -1}};
    if (!m_free.empty()) {
        const int id = m_free.back();
        m_free.pop_back();
        m_triangles[id] = t;
        return id;
    }
    m_triangles.push_back(t);
    m_visit.push_back(0);
    return static_cast<int>(m_triangles.size()) - 1;
}

bool DelaunayTriangulation::start(const std::vector<int>& order)
{
    const auto& P = m_points;
    // A first triangle: a, a point b apart from it, a point c off their line.
    const int a = order[0];
    std::size_t j = 1;
    while (j < order.size() && P[order[j]] == P[a])
        ++j;
    if (j == order.size())
        return false;
    const int b = order[j];
    std::size_t k = j + 1;
    int turn = 0;
    for (; k < order.size(); ++k) {
        const int c = order[k];
        turn = Orient2d(P[a].u, P[a].v, P[b].u, P[b].v, P[c].u, P[c].v);
        if (turn != 0)
            break;
    }
    if (turn == 0)
        return false; // all points on one line

    int c = order[k];
    int first = a, second = b;
    if (turn < 0)
        std::swap(first, second);
    // The solid triangle and the three ghosts around it.
    const int t0 = newTriangle(first, second, c);
    const int g0 = newTriangle(second, first, Infinite); // across edge first-second
    const int g1 = newTriangle(c, second, Infinite);     // across edge second-c
    const int g2 = newTriangle(first, c, Infinite);      // across edge c-first
    auto& T = m_triangles;
    T[t0].n = {g1, g2, g0};
    // Ghost (x, y, Inf): n[2] is the solid side; n[0] is across (y, Inf), n[1] across (Inf, x).
    T[g0].n = {g2, g1, t0};
    T[g1].n = {g0, g2, t0};
    T[g2].n = {g1, g0, t0};
    m_last = t0;

    for (std::size_t i = 1; i < order.size(); ++i) {
        if (i == j || i == k)
            continue;
        insert(order[i]);
    }
    return true;
}

inline bool DelaunayTriangulation::inConflict(int t, int p) const
{
    const Triangle& tri = m_triangles[t];
    const PlanePoint& q = m_points[p];
    if (tri.v[0] >= 0 && tri.v[1] >= 0 && tri.v[2] >= 0) {
        const PlanePoint& a = m_points[tri.v[0]];
        const PlanePoint& b = m_points[tri.v[1]];
        const PlanePoint& c = m_points[tri.v[2]];
        return InCircle(a.u, a.v, b.u, b.v, c.u, c.v, q.u, q.v) > 0;
    }
    return inGhostConflict(tri, q);
}

bool DelaunayTriangulation::inGhostConflict(const Triangle& tri, const PlanePoint& q) const
{
    int inf = 0;
    while (tri.v[inf] != Infinite)
        ++inf;
    // A ghost stands for the open half-plane beyond its hull edge, plus the
    // inside of the edge itself.
    const PlanePoint& x = m_points[tri.v[nextIndex(inf)]];
    const PlanePoint& y = m_points[tri.v[prevIndex(inf)]];
    const int side = Orient2d(x.u, x.v, y.u, y.v, q.u, q.v);
    if (side != 0)
        return side > 0;
    // q is on the line through x and y: it lies inside the edge when one
    // coordinate that differs between x and y lies strictly between theirs.
    const auto between = [](double a, double lo, double hi) { return (lo < a && a < hi) || (hi < a && a < lo); };
    return x.u != y.u ? between(q.u, x.u, y.u) : between(q.v, x.v, y.v);
}

int DelaunayTriangulation::locate(int p, int startTriangle) const
{
    const PlanePoint& q = m_points[p];
    int t = startTriangle;
    if (IsGhost(m_triangles[t])) {
        const Triangle& g = m_triangles[t];
        for (int i = 0; i < 3; ++i)
            if (g.v[i] == Infinite)
                t = g.n[i];
    }
    // Visibility walk; it cannot cycle in a Delaunay triangulation. The edge
    // it came in by needs no test: q lies on its inner side.
    int from = -1;
    for (;;) {
        const Triangle& tri = m_triangles[t];
        if (IsGhost(tri))
            return t;
        int next = -1;
        for (int i = 0; i < 3 && next < 0; ++i) {
            if (tri.n[i] == from)
                continue;
            const PlanePoint& a = m_points[tri.v[nextIndex(i)]];
            const PlanePoint& b = m_points[tri.v[prevIndex(i)]];
            if (Orient2d(a.u, a.v, b.u, b.v, q.u, q.v) < 0)
                next = tri.n[i];
        }
        if (next < 0)
            return t;
        from = t;
        t = next;
    }
}

void DelaunayTriangulation::insert(int p)
{
    const int seed = locate(p, m_last);
    if (!inConflict(seed, p))
        return; // a repeated point: it lies on the circles around it, inside none

    ++m_stamp;
    m_cavity.clear();
    m_boundary.clear();
    m_stack.assign(1, seed);
    m_visit[seed] = m_stamp;
    while (!m_stack.empty()) {
        const int t = m_stack.back();
        m_stack.pop_back();
        m_cavity.push_back(t);
        const Triangle tri = m_triangles[t];
        for (int i = 0; i < 3; ++i) {
            const int nb = tri.n[i];
            const int from = tri.v[nextIndex(i)];
            const int to = tri.v[prevIndex(i)];
            if (m_visit[nb] == m_stamp)
                continue; // already in the cavity
            if (inConflict(nb, p)) {
                m_visit[nb] = m_stamp;
                m_stack.push_back(nb);
                continue;
            }
            const Triangle& out = m_triangles[nb];
            int slot = 0;
            while (out.n[slot] != t)
                ++slot;
            m_boundary.push_back({from, to, nb, slot});
        }
    }
    for (int t : m_cavity) {
        m_triangles[t].v[0] = Removed;
        m_free.push_back(t);
    }

    // Star the cavity from p: one triangle (from, to, p) per boundary edge.
    std::vector<int>& created = m_created;
    created.assign(m_boundary.size(), -1);
    for (std::size_t i = 0; i < m_boundary.size(); ++i) {
        const BoundaryEdge& e = m_boundary[i];
        const int t = newTriangle(e.from, e.to, p);
        created[i] = t;
        m_triangles[t].n[2] = e.outside;
        m_triangles[e.outside].n[e.outsideSlot] = t;
    }
    // Neighbours among the new triangles: the one starting at `to` follows.
    // The cavity is a disc, so each boundary vertex starts exactly one edge
    // (filled backwards so that the first one would count all the same).
    for (std::size_t i = m_boundary.size(); i-- > 0;)
        m_edgeStartingAt[static_cast<std::size_t>(m_boundary[i].from + 1)] = static_cast<int>(i);
    for (std::size_t i = 0; i < m_boundary.size(); ++i) {
        const int j = m_edgeStartingAt[static_cast<std::size_t>(m_boundary[i].to + 1)];
        // Edge (to, p) of triangle i is edge (from, p) of triangle j.
        m_triangles[created[i]].n[0] = created[j];
        m_triangles[created[j]].n[1] = created[i];
    }
    m_last = created.front();
    for (int t : created)
        if (!IsGhost(m_triangles[t])) {
            m_last = t;
            break;
        }
}

std::vector<int> DelaunayTriangulation::HullCorners() const
{
    // Ghost (x, y, Inf) lies beyond hull edge x-y, so y→x runs counter-clockwise.
    std::vector<int> next(m_points.size(), -1);
    int startVertex = -1;
    for (const Triangle& t : m_triangles) {
        if (IsRemoved(t) || !IsGhost(t))
            continue;
        int inf = 0;
        while (t.v[inf] != Infinite)
            ++inf;
        const int x = t.v[nextIndex(inf)];
        const int y = t.v[prevIndex(inf)];
        next[y] = x;
        startVertex = y;
    }
    std::vector<int> ring;
    if (startVertex < 0)
        return ring;
    int v = startVertex;
    do {
        ring.push_back(v);
        v = next[v];
    } while (v != startVertex && v >= 0 && ring.size() <= m_points.size());

    std::vector<int> corners;
    const std::size_t m = ring.size();
    for (std::size_t i = 0; i < m; ++i) {
        const PlanePoint& a = m_points[ring[(i + m - 1) % m]];
        const PlanePoint& b = m_points[ring[i]];
        const PlanePoint& c = m_points[ring[(i + 1) % m]];
        if (Orient2d(a.u, a.v, b.u, b.v, c.u, c.v) != 0)
            corners.push_back(ring[i]);
    }
    return corners;
}

} // namespace measurement
