/*
 * Plane geometry on 32-bit float points: the circle through three points from the crossings of
 * their perpendicular bisectors, polar angles and their range, and a shell sort that keeps all
 * fields of a candidate table's entries together. CircleBy3Points compares its three crossings as
 * text in the application's NumberFormat, so whether they agree follows the displayed precision.
 * Results go back through reference parameters, and the functions keep no state between calls.
 */
#include "measurement/modGeometry.h"

#include "common/app_context.h"
#include "common/number_text.h"
#include "measurement/float32.h"
#include "measurement/robust_predicates.h"

#include <cmath>
#include <string>

namespace measurement {

namespace {

// Pi rounded to a float; every degree conversion here uses it, so GetQuadrant and GetAngle convert
// alike.
constexpr float Pi32 = 3.1415927f;

// Text of a candidate coordinate for the agreement test: the same text for
// the same kind of non-finite value, never that of a finite one.
std::string agreementText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    // Finite values compare as displayed: two crossings that differ only below the displayed
    // precision give the same text.
    return numtext::Format(value, AppContext().NumberFormat);
}

float diameterThrough(const std::array<float, 2>& p, float u, float v)
{
    const double du = static_cast<double>(p[0]) - u;
    const double dv = static_cast<double>(p[1]) - v;
    // The distance is taken in double from the float centre, then doubled and narrowed back to 32
    // bits.
    return Float32(2 * std::sqrt(du * du + dv * dv));
}

template <typename Before>
void shellSort(CandidateList& table, int keyField, int fieldCount, Before before)
{
    const auto& key = table[keyField];
    const int last = static_cast<int>(key.size()) - 1;
    // Halving the entry count (not the last index) lets two entries be sorted too.
    for (int gap = (last + 1) / 2; gap > 0; gap /= 2) {
        for (int i = 0; i <= last - gap; ++i) {
            int j = i;
            // before(later, earlier) being true moves the entry at j+gap back by gap; fields 0 to
            // fieldCount-1 are all swapped, so an entry stays whole.
            while (before(table[keyField][j + gap],
                          table[keyField][j])) {
                for (int f = 0; f < fieldCount; ++f)
                    std::swap(table[f][j],
                              table[f][j + gap]);
                if (j == 0)
                    break;
                j = j > gap ? j - gap : 0;
            }
        }
    }
}

} // namespace

bool CircleBy3Points(const PointList& points, float& CentreU, float& CentreV, float& Diameter)
{
    const auto& p = points;
    // A zero orientation means the points lie on one line, equal points included, and no circle
    // exists; the result stays true and -1 in all three outputs marks the case.
    if (Orient2d(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]) == 0) {
        CentreU = CentreV = Diameter = -1;
        return true;
    }
    double s[3], c[3], X[3], Y[3];
    for (int k = 0; k < 3; ++k) {
        const auto& a = p[k];
        const auto& b = p[(k + 1) % 3];
        // Bisector k of segment p[k] to p[k+1] is v = s[k]·u − c[k] through the segment's
        // midpoint; a segment with equal v values gives an infinite slope, and crossings with it
        // come out NaN or infinite.
        s[k] = -(static_cast<double>(b[0]) - a[0]) / (static_cast<double>(b[1]) - a[1]);
        c[k] = s[k] * (static_cast<double>(a[0]) + b[0]) / 2 - (static_cast<double>(a[1]) + b[1]) / 2;
    }
    for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        // Crossing of bisectors k and k+1. Example (0,0), (2,0), (0,2): s = -inf, 1, 0 and c =
        // -inf, 0, -1 give X = NaN, 1, NaN.
        X[k] = (c[k] - c[n]) / (s[k] - s[n]);
    }
    for (int k = 0; k < 3; ++k)
        Y[k] = s[k] * X[k] - c[k];

    const auto take = [&](int k) {
        CentreU = Float32(X[k]);
        CentreV = Float32(Y[k]);
        Diameter = diameterThrough(p[k], CentreU, CentreV);
    };
    // When all three crossings agree in both coordinates at the displayed precision, crossing 0 is
    // taken.
    const std::string x0 = agreementText(X[0]);
    if (x0 == agreementText(X[1]) && x0 == agreementText(X[2])) {
        const std::string y0 = agreementText(Y[0]);
        if (y0 == agreementText(Y[1]) && y0 == agreementText(Y[2]))
            take(0);
        return true;
    }
    // Otherwise the first crossing with a finite u is taken; in the example above that is crossing
    // 1, centre (1, 1), diameter 2·√2 ≈ 2.828 measured to point 1 at (2, 0).
    for (int k = 0; k < 3; ++k) {
        if (std::isfinite(X[k])) {
            take(k);
            return true;
        }
    }
    CentreU = CentreV = Diameter = -1;
    return true;
}

bool IsNumber(std::string_view value)
{
    return numtext::ToNumber(value).has_value();
}

int16_t GetQuadrant(float X, float Y, float Angle, bool InDegrees)
{
    // An arctangent is positive in quadrants 1 and 3 and negative in 2 and 4, so its sign settles
    // a point lying on an axis; the checks run in order 1 to 4, and the first that fits wins.
    const float a = InDegrees ? Angle : static_cast<float>(Angle * 180.0f / Pi32);
    if (X >= 0 && Y >= 0 && a >= 0)
        return 1;
    if (X <= 0 && Y >= 0 && a <= 0)
        return 2;
    if (X <= 0 && Y <= 0 && a >= 0)
        return 3;
    if (X >= 0 && Y <= 0 && a <= 0)
        return 4;
    return 0;
}

void GetAngle(float X, float Y, float& Angle)
{
    if (X == 0) {
        // On the v axis the polar angle is 90 or 270 degrees.
        Angle = Y > 0 ? 90.0f : (Y < 0 ? 270.0f : 0.0f);
        return;
    }
    // atan covers only -90 to 90 degrees, and the quadrant adds 180 or 360. Example (-1, 1): -45
    // in quadrant 2 gives 135; (1, -1): -45 in quadrant 4 gives 315; (-1, 0): atan of -0 is -0,
    // quadrant 2, giving 180.
    const float a = static_cast<float>(std::atan(static_cast<double>(Y) / X));
    const double degrees = static_cast<double>(a) * 180.0f / Pi32;
    switch (GetQuadrant(X, Y, a, false)) {
    case 1: Angle = static_cast<float>(degrees); break;
    case 2:
    case 3: Angle = static_cast<float>(degrees + 180); break;
    case 4: Angle = static_cast<float>(degrees + 360); break;
    default: Angle = a; break;
    }
}

void GetAngleMinMax(int Count, const PointList& Points, float& MinAngle, float& MaxAngle)
{
    // Start values lie beyond any angle, so the first point sets both; Count must not exceed the
    // number of points held.
    MinAngle = 360;
    MaxAngle = 0;
    for (int i = 0; i < Count; ++i) {
        float angle = 0;
        GetAngle(Points[i][0], Points[i][1], angle);
        if (MinAngle > angle)
            MinAngle = angle;
        if (MaxAngle < angle)
            MaxAngle = angle;
    }
}

void SortDescending(CandidateList& Table, int KeyField, int FieldCount)
{
    // Swaps when the later key is larger, so larger keys move to the front.
    shellSort(Table, KeyField, FieldCount, [](float later, float earlier) { return earlier < later; });
}

void SortAscending(CandidateList& Table, int KeyField, int FieldCount)
{
    // Swaps when the later key is smaller; equal keys are never swapped.
    shellSort(Table, KeyField, FieldCount, [](float later, float earlier) { return earlier > later; });
}

} // namespace measurement
