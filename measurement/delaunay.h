#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace measurement {

struct PlanePoint {
    double u = 0;
    double v = 0;
    friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

// Delaunay triangulation of distinct points by incremental insertion
// (Bowyer-Watson cavities) with exact predicates. The hull is closed by
// "ghost" triangles that share an infinite vertex, so a point outside the
// hull is inserted like any other. The insertion order is a fixed-seed
// biased randomized order (shuffled rounds, each sorted along a
// space-filling curve): expected O(n log n) whatever the shape of the input, and the same
// result on every run.
class DelaunayTriangulation {
public:
    static constexpr int Infinite = -1;
    static constexpr int Removed = -2; // v[0] of a triangle slot that is free

    struct Triangle {
        std::array<int, 3> v;  // counter-clockwise; a ghost holds Infinite once
        std::array<int, 3> n;  // n[i]: the neighbour across the edge opposite v[i]
    };

    // Repeated points are inserted once. When they are fewer than three or all on
    // one line there is no triangle and Valid() is false.
    explicit DelaunayTriangulation(std::vector<PlanePoint> points);

    bool Valid() const { return m_valid; }
    const std::vector<PlanePoint>& Points() const { return m_points; }
    const std::vector<Triangle>& Triangles() const { return m_triangles; }
    static bool IsRemoved(const Triangle& t) { return t.v[0] == Removed; }
    // A ghost (or a removed slot).
    static bool IsGhost(const Triangle& t) { return t.v[0] < 0 || t.v[1] < 0 || t.v[2] < 0; }

    // Convex hull in counter-clockwise order, corners only (vertices on a
    // straight stretch of the hull are left out).
    std::vector<int> HullCorners() const;

private:
    struct BoundaryEdge {
        int from, to;      // cavity boundary edge, counter-clockwise around the cavity
        int outside;       // triangle across it, kept
        int outsideSlot;   // index in that triangle of the vertex opposite the edge
    };

    bool start(const std::vector<int>& order);
    void insert(int p);
    int locate(int p, int startTriangle) const;
    bool inConflict(int t, int p) const;
    bool inGhostConflict(const Triangle& tri, const PlanePoint& q) const;
    int newTriangle(int a, int b, int c);

    std::vector<PlanePoint> m_points;
    std::vector<Triangle> m_triangles;
    std::vector<int> m_free;
    std::vector<std::uint32_t> m_visit;
    std::uint32_t m_stamp = 0;
    std::vector<int> m_stack;
    std::vector<BoundaryEdge> m_boundary;
    std::vector<int> m_cavity;
    std::vector<int> m_created;
    std::vector<int> m_edgeStartingAt; // by vertex + 1 (Infinite is -1): boundary edge starting there
    int m_last = 0;
    bool m_valid = false;
};

} // namespace measurement
