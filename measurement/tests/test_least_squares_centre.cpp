// The results about the least-squares circle, checked against a solver of
// this test's own: a compass search that minimises the sum of squared radial
// deviations directly (no algebraic start, no Gauss-Newton), in long double.
#include "common/app_context.h"
#include "measurement/modEvaluation.h"
#include "measurement/plane_centre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace measurement;

namespace {

using UV = std::array<double, 2>;

// Checks the circle evaluation against an independent fit, a compass search that minimises the sum
// of squared radial deviations directly. Each test shape is written as "%.4f" text into the point
// table for three planes and three offsets. CalculateResults then runs with a FakeView that
// records label texts and events. The evaluation's centre, radii and labels are compared with
// referenceCircle run on the same coordinates read back as 32-bit floats. Reference holds the
// fitted centre and the mean, largest and smallest distances of the points from it. The last two
// tests call LeastSquaresCentre and the line checks directly, covering evenly spread circles and
// point sets that have no circle.
struct Reference {
    long double u = 0, v = 0;            // centre
    long double mean = 0, max = 0, min = 0; // radii about it
};

// Returns the sum of squared differences between each point's distance from (a, b) and the mean of
// those distances; when out is given it also fills the centre and the mean, largest and smallest
// radii. p must hold at least one point, because the mean divides by its size and max/min read its
// first element.
long double radialSum(const std::vector<UV>& p, long double a, long double b, Reference* out = nullptr)
{
    long double mean = 0;
    std::vector<long double> d;
    for (const UV& q : p) {
        d.push_back(std::sqrt((q[0] - a) * (q[0] - a) + (q[1] - b) * (q[1] - b)));
        mean += d.back();
    }
    mean /= static_cast<long double>(p.size());
    long double sum = 0;
    for (long double r : d)
        sum += (r - mean) * (r - mean);
    if (out) {
        *out = {a, b, mean, *std::max_element(d.begin(), d.end()), *std::min_element(d.begin(), d.end())};
    }
    return sum;
}

// Compass search from the middle of the bounding box: eight directions, the
// step halved when none of them lowers the sum.
Reference referenceCircle(const std::vector<UV>& p)
{
    // The bounding box is seeded from the first point, so p must not be empty.
    long double lo[2] = {p[0][0], p[0][1]}, hi[2] = {p[0][0], p[0][1]};
    for (const UV& q : p)
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min<long double>(lo[k], q[k]);
            hi[k] = std::max<long double>(hi[k], q[k]);
        }
    // For the half circle the box is u -10..10 and v 0..10, so the search starts at (0, 5) with
    // step 20 and stops below 2e-11.
    long double a = (lo[0] + hi[0]) / 2, b = (lo[1] + hi[1]) / 2;
    long double step = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    // The stopping step is relative to the shape's extent, so small and large shapes reach the
    // same relative precision.
    const long double last = step * 1e-12L;
    long double best = radialSum(p, a, b);
    static const int dirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // The guard caps the number of rounds, so the loop ends even if steps keep succeeding.
    for (int guard = 0; step > last && guard < 2'000'000; ++guard) {
        bool moved = false;
        // The first direction that lowers the sum is taken, not the best of the eight, and the
        // same step is tried again from the new point.
        for (const auto& d : dirs) {
            const long double na = a + d[0] * step, nb = b + d[1] * step;
            const long double sum = radialSum(p, na, nb);
            if (sum < best) {
                best = sum;
                a = na;
                b = nb;
                moved = true;
                break;
            }
        }
        if (!moved)
            step /= 2;
    }
    // A final call fills the radii about the centre that was found.
    Reference r;
    radialSum(p, a, b, &r);
    return r;
}

// circle is false for sets the evaluation must refuse with a message.
struct Shape {
    const char* name;
    std::vector<UV> uv; // about the origin
    bool circle = true; // false: collinear, refused
};

std::vector<Shape> shapes()
{
    std::vector<Shape> s;
    // Seven points at 30° steps on radius 10, with sin 60° written to four decimals as 8.6603.
    s.push_back({"half circle",
                 {{10, 0}, {8.6603, 5}, {5, 8.6603}, {0, 10}, {-5, 8.6603}, {-8.6603, 5}, {-10, 0}}});
    Shape quarter{"quarter arc", {}};
    // Ten points from 0° to 90° in 10° steps on radius 15.
    for (int i = 0; i <= 9; ++i) {
        const double a = i * M_PI / 18;
        quarter.uv.push_back({15 * std::cos(a), 15 * std::sin(a)});
    }
    s.push_back(quarter);
    Shape arc{"270 degree arc with noise", {}};
    // Twenty-eight points over 0° to 270°, radius 25 with small ripples and a -0.003·(i % 3) step,
    // about the centre (1.5, -0.7).
    for (int i = 0; i < 28; ++i) {
        const double a = i * 1.5 * M_PI / 27;
        const double r = 25 + 0.012 * std::sin(7 * a) + 0.005 * std::cos(13 * a + 0.4) - 0.003 * (i % 3);
        arc.uv.push_back({1.5 + r * std::cos(a), -0.7 + r * std::sin(a)});
    }
    s.push_back(arc);
    Shape oval{"unevenly spaced oval", {}};
    // For example, i = 6 gives 22.5°, i = 12 gives 90° and i = 23 about 330.6°.
    for (int i = 0; i < 24; ++i) {
        const double t = static_cast<double>(i) / 24;
        const double a = 2 * M_PI * t * t; // dense near 0 degrees, sparse further on
        const double r = 20 + 0.06 * std::cos(2 * a) + 0.02 * std::sin(3 * a);
        oval.uv.push_back({r * std::cos(a), r * std::sin(a)});
    }
    s.push_back(oval);
    // All three lie on radius 10 about the origin, since 6² + 8² = 100.
    s.push_back({"three points", {{10, 0}, {0, 10}, {-6, -8}}});
    s.push_back({"collinear points", {{0, 0}, {1.1, 1.1}, {2.2, 2.2}, {3.3, 3.3}, {4.5, 4.5}}, false});
    // Both gaps have slope 0.5 (1.5/3 and 1.6/3.2), so the points are on one line.
    s.push_back({"three collinear points", {{-3, 1}, {0, 2.5}, {3.2, 4.1}}, false});
    return s;
}

// Stores SetText by control name and turns messages, failures, errors and the graphic into event
// strings in call order; the other calls do nothing.
struct FakeView : ResultView {
    std::map<std::string, std::string> texts;
    std::vector<std::string> events;
    void SetText(const std::string& control, const std::string& text) override { texts[control] = text; }
    std::string ApplicationText(int) override { return {}; }
    void ShowMessage(int textId) override { events.push_back("message " + std::to_string(textId)); }
    void ShowFailure(const std::string& d) override { events.push_back("failure " + d); }
    void ReportError(const std::string&, const std::string& p, const std::string&) override
    {
        events.push_back("error " + p);
    }
    void SetBusy(bool) override {}
    void ShowGraphic() override { events.push_back("graphic"); }
    void DisableCircleControls() override {}
};

// Reads the leading number of a label; a label such as "-----" has no number and gives 0.
double shown(const std::string& label)
{
    return std::strtod(label.c_str(), nullptr);
}

} // namespace

TEST(LeastSquaresCentre, EveryShapeInEveryPlaneAndPlaceAgreesWithAnIndependentFit)
{
    // Resets the application context so earlier state does not affect these results.
    AppContext() = ApplicationContext{};
    // The far offsets make the 32-bit rounding of the coordinates matter.
    const std::vector<UV> offsets{{0, 0}, {50, 30}, {-1200, 850}};
    const double display = 0.0005; // half a unit of "0.000"
    for (const Shape& shape : shapes()) {
        for (const char* plane : {"XY", "YZ", "ZX"}) {
            for (const UV& offset : offsets) {
                const std::string where = std::string(shape.name) + " " + plane + " at " +
                                          std::to_string(offset[0]) + ", " + std::to_string(offset[1]);
                MeasurementContext m;
                m.Settings.Plane = plane;
                const PlaneColumns cols = *ColumnsOfPlane(plane);
                std::vector<UV> read; // what the table holds, as 32-bit values
                for (const UV& p : shape.uv) {
                    const int row = m.PointTable.Rows();
                    m.PointTable.AddRow();
                    // The third coordinate goes in the column that is neither u nor v, found as 6
                    // minus both, taking the three coordinate columns to sum to 6.
                    m.PointTable.SetTextMatrix(row, 6 - cols.u - cols.v, "12.5");
                    char text[2][32];
                    for (int k = 0; k < 2; ++k) {
                        // The reference is fitted to the same text read back with strtof, so both
                        // fits see identical 32-bit inputs.
                        std::snprintf(text[k], sizeof text[k], "%.4f", p[k] + offset[k]);
                        m.PointTable.SetTextMatrix(row, k == 0 ? cols.u : cols.v, text[k]);
                    }
                    read.push_back({std::strtof(text[0], nullptr), std::strtof(text[1], nullptr)});
                }
                FakeView view;
                CalculateResults(m, view);
                const CircleResults& r = m.Results;
                if (!shape.circle) {
                    // Refused with the plain message: nothing computed, no graphic.
                    EXPECT_EQ(view.events, std::vector<std::string>{"message 213"}) << where;
                    for (float value : {r.ActDiam, r.MeanRadius, r.MaxRadius, r.MinRadius, r.Roundness, r.CentreU,
                                        r.CentreV, r.EnvelopingDiam})
                        EXPECT_FALSE(IsComputed(value)) << where;
                    for (const char* label : {"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblRound"})
                        EXPECT_EQ(view.texts[label], "-----") << where;
                    continue;
                }
                // Evaluated and shown (a partial arc may have no fitting-in circle: that failure is its own).
                ASSERT_FALSE(view.events.empty()) << where;
                ASSERT_EQ(view.events.back(), "graphic") << where;
                for (const std::string& e : view.events)
                    EXPECT_EQ(e.rfind("message", 0), std::string::npos) << where << ": " << e;
                const Reference ref = referenceCircle(read);
                EXPECT_NEAR(r.CentreU, ref.u, display) << where;
                EXPECT_NEAR(r.CentreV, ref.v, display) << where;
                // Labels get an extra 1e-4 beyond the display tolerance for their printed
                // rounding.
                EXPECT_NEAR(shown(view.texts["lblActDiam"]), 2 * ref.mean, display + 1e-4) << where;
                // With three points every radius is equal, so the largest diameter and roundness
                // labels show dashes.
                if (shape.uv.size() == 3) {
                    // The circle through them: no largest or smallest radius.
                    EXPECT_EQ(view.texts["lblMaxDiam"], "-----") << where;
                    EXPECT_EQ(view.texts["lblRound"], "-----") << where;
                    continue;
                }
                EXPECT_NEAR(2 * r.MeanRadius, 2 * ref.mean, display) << where;
                EXPECT_NEAR(shown(view.texts["lblMaxDiam"]), 2 * ref.max, display + 1e-4) << where;
                EXPECT_NEAR(shown(view.texts["lblMinDiam"]), 2 * ref.min, display + 1e-4) << where;
                // Roundness is the largest radius minus the smallest about the least-squares
                // centre.
                EXPECT_NEAR(shown(view.texts["lblRound"]), ref.max - ref.min, display + 1e-4) << where;
                EXPECT_NEAR(r.Roundness, ref.max - ref.min, display) << where;
            }
        }
    }
}

TEST(LeastSquaresCentre, HalfCircleShowsItsDiameterEverywhere)
{
    // The points are written to four decimals, so their radii differ by far less than 0.0005 and
    // every diameter label prints as 20.000.
    AppContext() = ApplicationContext{};
    const Shape half = shapes()[0];
    for (const char* plane : {"XY", "YZ", "ZX"}) {
        for (const UV& offset : {UV{0, 0}, UV{50, 30}, UV{-1200, 850}}) {
            MeasurementContext m;
            m.Settings.Plane = plane;
            const PlaneColumns cols = *ColumnsOfPlane(plane);
            for (const UV& p : half.uv) {
                const int row = m.PointTable.Rows();
                m.PointTable.AddRow();
                for (int k = 0; k < 2; ++k) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%.4f", p[k] + offset[k]);
                    m.PointTable.SetTextMatrix(row, k == 0 ? cols.u : cols.v, text);
                }
            }
            FakeView view;
            CalculateResults(m, view);
            const std::string where = std::string(plane) + " at " + std::to_string(offset[0]);
            EXPECT_EQ(view.texts["lblActDiam"], "20.000") << where;
            EXPECT_EQ(view.texts["lblMaxDiam"], "20.000") << where;
            EXPECT_EQ(view.texts["lblMinDiam"], "20.000") << where;
            EXPECT_EQ(view.texts["lblRound"], "0.000") << where;
            EXPECT_EQ(view.texts["lblEnvelopingDiam"], "20.000") << where;
            EXPECT_EQ(view.texts["lblFittingInDiam"], "20.000") << where;
        }
    }
}

// Points spread evenly over the whole circle: the least-squares centre is
// their centroid up to rounding, so such measurements keep their results.
TEST(LeastSquaresCentre, EvenlySpreadFullCircleKeepsTheCentroid)
{
    // Thirty-six points at 10° steps with a small two- and five-lobe ripple, about (120.3, -80.2),
    // stored as floats.
    std::vector<PlanePoint> points;
    for (int i = 0; i < 36; ++i) {
        const double a = i * M_PI / 18, r = 20 + 0.05 * std::cos(2 * a) + 0.01 * std::sin(5 * a);
        points.push_back({static_cast<float>(r * std::cos(a) + 120.3), static_cast<float>(r * std::sin(a) - 80.2)});
    }
    const PlaneCentre centroid = Centroid(points);
    const std::optional<PlaneCentre> centre = LeastSquaresCentre(points);
    ASSERT_TRUE(centre);
    // The 2e-5 tolerance allows for float rounding of coordinates near 120 and 80.
    EXPECT_NEAR(centre->u, centroid.u, 2e-5);
    EXPECT_NEAR(centre->v, centroid.v, 2e-5);
}

TEST(LeastSquaresCentre, NoCircleThroughPointsOnOneLineOrOnTopOfEachOther)
{
    // The sets are: empty, one point repeated, two points repeated, four far points on one line,
    // and points spaced only 1e-30 apart.
    const std::vector<std::vector<PlanePoint>> none{
        {},
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
        {{1, 1}, {2, 3}, {1, 1}, {2, 3}},
        // On one line before the 32-bit rounding of a far position.
        {{-1200.1f, 850.3f}, {-1199.7f, 850.7f}, {-1199.2f, 851.2f}, {-1198.3f, 852.1f}},
        {{0, 0}, {1e-30f, 0}, {2e-30f, 0}},
    };
    for (const auto& points : none) {
        // The set size is printed to show which set failed.
        EXPECT_TRUE(PointsOnOneLine(points)) << points.size();
        EXPECT_FALSE(LeastSquaresCentre(points));
        EXPECT_FALSE(CircleCentre(points));
        const PlaneCentre drawn = DrawingCentre(points); // the centroid, never NaN
        EXPECT_TRUE(std::isfinite(drawn.u) && std::isfinite(drawn.v));
    }
    // A slight bow is a (large) circle, and a finite one.
    EXPECT_FALSE(PointsOnOneLine({{0, 0}, {10, 0.01}, {20, 0}}));
    // A fourth point zigzags back up, so these four points cannot share one circle, yet a
    // least-squares centre must still exist.
    const std::optional<PlaneCentre> centre = LeastSquaresCentre({{0, 0}, {10, 0.01}, {20, 0}, {30, 0.01}});
    ASSERT_TRUE(centre);
    EXPECT_TRUE(std::isfinite(centre->u) && std::isfinite(centre->v));
}
