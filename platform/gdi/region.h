#pragma once
// A GDI region: a set of device pixels kept as y-x banded, non-overlapping
// rectangles (right and bottom exclusive). The shapes are rasterised the way
// GDI fills them, so a region selected as a clip region and a filled shape of
// the same coordinates cover the same pixels.
#include "platform/gdi/gdi_types.h"

#include <vector>

namespace gdi {

class Region {
public:
    Region() = default;  // the empty region

    static Region fromRect(const RECT& r);
    static Region fromEllipse(const RECT& box);
    static Region fromRoundRect(const RECT& box, LONG cornerWidth, LONG cornerHeight);
    static Region fromPolygon(const std::vector<POINT>& points, int fillMode = ALTERNATE);
    // Any list of rectangles; overlaps are merged.
    static Region fromRects(const std::vector<RECT>& rects);

    const std::vector<RECT>& rects() const { return m_rects; }
    RECT bounds() const;
    bool isEmpty() const { return m_rects.empty(); }
    // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
    int complexity() const;
    bool contains(LONG x, LONG y) const;

    // mode is RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY (returns other).
    Region combined(const Region& other, int mode) const;
    Region offset(LONG dx, LONG dy) const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    std::vector<RECT> m_rects;
};

} // namespace gdi
