// Regular polygons and stars: corners on a circle, tips and notches on two.
#include "canvas/clsEnhMetaFile.h"
#include "common/runtime_errors.h"

#include <cmath>
#include <cstdlib>

using namespace gdi;

namespace {
// Computes the device points of a regular polygon or star around a centre and hands them to
// DrawPoints to be outlined, filled or both. Each public L_, F_ and LF_ method checks the corner
// or tip count, writes one report line and then runs DrawRegular inside Run. A count outside the
// limits is neither reported nor drawn, and the method still returns true. Points go into the
// shared PointBuffer, closed by repeating the first point, so these limits bound how many slots
// one shape fills; 30 corners fill 31 slots. The outline-only methods also move GradientBox to the
// square around the outer circle before the count check.
constexpr int32_t kMaxCorners = 30;  // N + 1 points
constexpr int32_t kMaxTips = 20;     // 2N + 1 points, PointBuffer holds 43

// A polygon takes 3 to 30 corners and a star 3 to 20 tips, so a count of 2, or 31 corners, or 21
// tips gives false.
bool inLimits(bool star, int32_t count) { return count >= 3 && count <= (star ? kMaxTips : kMaxCorners); }
} // namespace

void clsEnhMetaFile::DrawRegular(Paint paint, bool star, int32_t x, int32_t y, int32_t count, int32_t radius,
                                 int32_t innerRadius, float angle, int32_t width, int32_t colour, int32_t style,
                                 int32_t fillColour)
{
    if (!m_page)
        return;
    // The centre goes through DevX and DevY, but both radii go through DevY alone, so one scale
    // serves both axes and the points stay on a circle even when the two scales differ.
    const LONG X = DevX(x), Y = DevY(y), R = DevY(radius), RI = star ? DevY(innerRadius) : 0;
    // The exact step: a whole-degree step would bend every count that does not divide 360.
    const double step = 360.0 / count, start = 90.0 - step / 2.0;
    // c and d are the cosine and sine of the turn angle, given in degrees and computed once for
    // every point.
    const double a = double(angle) * kPi / 180.0, c = std::cos(a), d = std::sin(a);
    auto at = [&](double degrees, LONG r) {
        const double u = degrees * kPi / 180.0;
        // Expands cos and sin of (degrees + angle) by the sum formulas, scales by r, adds the
        // centre and rounds; with angle 0, a point at 0 degrees lands at (X + r, Y).
        return POINT{Round((std::cos(u) * c - std::sin(u) * d) * r + X), Round((std::sin(u) * c + std::cos(u) * d) * r + Y)};
    };
    for (int32_t k = 0; k < count; ++k) {
        if (star) {
            // Tip k lies on the outer circle at start + k·step, and its notch lies on the inner
            // circle half a step later, at 90 + k·step. With 5 tips the step is 72, tips fall at
            // 54, 126, … and notches at 90, 162, …, and the buffer alternates tip, notch.
            PointBuffer[std::size_t(2 * k)] = at(start + k * step, R);
            PointBuffer[std::size_t(2 * k + 1)] = at(90.0 + k * step, RI);
        } else {
            PointBuffer[std::size_t(k)] = at(start + k * step, R);
        }
    }
    // The closing point repeats point 0: 5 tips fill slots 0 to 9, the copy goes to slot 10, and
    // 11 points are drawn; 6 corners use 7.
    const int points = star ? 2 * count + 1 : count + 1;
    PointBuffer[std::size_t(points - 1)] = PointBuffer[0];
    // true lets DrawPoints lay a gradient under an outline when gradient filling is on.
    DrawPoints(paint, points, true, width, colour, style, fillColour);
}

bool clsEnhMetaFile::L_Polygon(int32_t x, int32_t y, int32_t corners, int32_t radius, float angle, int32_t width,
                               int32_t colour, int32_t style)
{
    // Widening by the absolute radius in 64 bits keeps INT32_MIN from overflowing. When the square
    // does not fit, Widened gives no box, and the overflow is raised inside Run after the report
    // line is written.
    const long long r = std::llabs((long long)radius);
    const auto box = Widened(x, y, x, y, r, r);
    if (box)
        GradientBox = *box;
    // The count check comes after the GradientBox update, so a refused count still moves
    // GradientBox.
    if (!inLimits(false, corners))
        return true;
    m_report.Write("LPolygon", {x, y, corners, radius, angle, width, colour, style});
    return Run([&] {
        if (!box)
            Fail(common::RuntimeErrorText(common::errOverflow));
        DrawRegular(Paint::Line, false, x, y, corners, radius, 0, angle, width, colour, style, 0);
    });
}

bool clsEnhMetaFile::F_Polygon(int32_t x, int32_t y, int32_t corners, int32_t radius, float angle,
                               int32_t fillColour)
{
    // Fill-only drawing leaves GradientBox as it is and passes zeros for the pen values.
    if (!inLimits(false, corners))
        return true;
    m_report.Write("FPolygon", {x, y, corners, radius, angle, fillColour});
    return Run([&] { DrawRegular(Paint::Fill, false, x, y, corners, radius, 0, angle, 0, 0, 0, fillColour); });
}

bool clsEnhMetaFile::LF_Polygon(int32_t x, int32_t y, int32_t corners, int32_t radius, float angle, int32_t width,
                                int32_t colour, int32_t style, int32_t fillColour)
{
    if (!inLimits(false, corners))
        return true;
    m_report.Write("LFPolygon", {x, y, corners, radius, angle, width, colour, style, fillColour});
    return Run([&] {
        DrawRegular(Paint::LineFill, false, x, y, corners, radius, 0, angle, width, colour, style, fillColour);
    });
}

bool clsEnhMetaFile::L_Star(int32_t x, int32_t y, int32_t tips, int32_t outerRadius, int32_t innerRadius,
                            float angle, int32_t width, int32_t colour, int32_t style)
{
    // This works as L_Polygon does: only the outer radius sizes the gradient square, and the inner
    // radius plays no part in it.
    const long long r = std::llabs((long long)outerRadius);
    const auto box = Widened(x, y, x, y, r, r);
    if (box)
        GradientBox = *box;
    if (!inLimits(true, tips))
        return true;
    m_report.Write("LStar", {x, y, tips, outerRadius, innerRadius, angle, width, colour, style});
    return Run([&] {
        if (!box)
            Fail(common::RuntimeErrorText(common::errOverflow));
        DrawRegular(Paint::Line, true, x, y, tips, outerRadius, innerRadius, angle, width, colour, style, 0);
    });
}

bool clsEnhMetaFile::LF_Star(int32_t x, int32_t y, int32_t tips, int32_t outerRadius, int32_t innerRadius,
                             float angle, int32_t width, int32_t colour, int32_t style, int32_t fillColour)
{
    // Like the other fill methods, this leaves GradientBox untouched.
    if (!inLimits(true, tips))
        return true;
    m_report.Write("LFStar", {x, y, tips, outerRadius, innerRadius, angle, width, colour, style, fillColour});
    return Run([&] {
        DrawRegular(Paint::LineFill, true, x, y, tips, outerRadius, innerRadius, angle, width, colour, style,
                    fillColour);
    });
}

bool clsEnhMetaFile::F_Star(int32_t x, int32_t y, int32_t tips, int32_t outerRadius, int32_t innerRadius,
                            float angle, int32_t fillColour)
{
    if (!inLimits(true, tips))
        return true;
    m_report.Write("FStar", {x, y, tips, outerRadius, innerRadius, angle, fillColour});
    return Run([&] {
        DrawRegular(Paint::Fill, true, x, y, tips, outerRadius, innerRadius, angle, 0, 0, 0, fillColour);
    });
}
