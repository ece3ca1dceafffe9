#pragma once

namespace measurement {

// Exact geometric predicates on double coordinates: a fast floating-point
// evaluation with a proven error bound, and an exact evaluation in expansion
// arithmetic when the fast one cannot decide the sign. The results are
// exactly -1, 0 or +1 for the given inputs, so the triangulation built on them
// never contradicts itself.

// +1 when a, b, c turn counter-clockwise (c left of a→b), -1 clockwise, 0 collinear.
int Orient2d(double ax, double ay, double bx, double by, double cx, double cy);

// For a, b, c in counter-clockwise order: +1 when d lies strictly inside their
// circle, -1 strictly outside, 0 on it. The sign flips for clockwise a, b, c.
int InCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

} // namespace measurement
