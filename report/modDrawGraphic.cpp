#include "report/modDrawGraphic.h"

#include "measurement/float32.h"
#include "measurement/measurement_state.h"
#include "measurement/modGeometry.h"
#include "measurement/plane_centre.h"
#include "report/canvas_surface.h"
#include "report/graphic_failure.h"
#include "report/graphic_settings.h"
#include "report/graphic_view.h"
#include "report/modCoordAxis.h"
#include "report/modCoordSys.h"
#include "report/modGraphicState.h"
#include "report/modLegend.h"
#include "report/program_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace report {
namespace {

constexpr int32_t kGreen = 0x008000; // RGB(0, 128, 0)
constexpr int32_t kRed = 0x000080;   // RGB(128, 0, 0)
constexpr int32_t kLightGrey = 0xC0C0C0;

struct PagePos {
    float X;
    float Y;
};

// What DrawGraphicEMF prepares once for the drawers (plane values in mm).
struct Drawing {
    GraphicSurface& canvas;
    const ReportContext& context;
    float s;      // drawing scale, 1 when not positive
    int16_t m;    // magnification of radial deviations
    float R;      // nominal radius
    int32_t pen;  // "Printer DrawWith"
    float cx, cy; // view offset
    PointArray points;
    int32_t n = 0;
    // The part is drawn about its centre, wherever it lies in the plane.
    measurement::PlaneCentre centre;
    // A circle that the magnification turns inside out is left out with one
    // message a drawing, not one a circle.
    mutable bool negativeShown = false;
    // What the legend keeps clear of, gathered as the elements are drawn.
    mutable DrawnPart part;

    // Widens the drawn part's disc to hold page position p at distance `extra`.
    void Reach(PagePos p, float extra) const
    {
        part.radius = std::max(part.radius, std::hypot(p.X - part.x, p.Y - part.y) + extra);
    }

    // Point i relative to the centre.
    std::array<float, 2> Rel(int32_t i) const
    {
        const auto& p = points[static_cast<size_t>(i)];
        return {measurement::Float32(double(p[0]) - centre.u), measurement::Float32(double(p[1]) - centre.v)};
    }

    // P(u, v): plane position to page units.
    PagePos P(float u, float v) const
    {
        const GraphicState& g = context.Graphic;
        return {g.GraphicOriginX + 10.0f * s * u, g.GraphicOriginY - 10.0f * s * v};
    }

    // Point i moved radially: its deviation from the nominal circle magnified by m.
    PagePos Magnified(int32_t i) const
    {
        auto [x, y] = Rel(i);
        if (x == 0.0f)
            x = 1E-12f;
        const float theta = std::atan(y / x);
        float dx = R * std::cos(theta);
        float dy = R * std::sin(theta);
        const int16_t q = measurement::GetQuadrant(x, y, theta, false);
        if (q == 2 || q == 3) {
            dx = -dx;
            dy = -dy;
        }
        const GraphicState& g = context.Graphic;
        return {((x - dx) * m + (dx + cx)) * s * 10.0f + g.GraphicOriginX,
                g.GraphicOriginY - ((y - dy) * m + (dy + cy)) * s * 10.0f};
    }

    void Line(PagePos a, PagePos b, int32_t width, const LineLook& look) const
    {
        Check(canvas.L_Line(Whole(a.X), Whole(a.Y), Whole(b.X), Whole(b.Y), width, look.colour, look.style), canvas);
    }

    // A circle of radius R + delta (delta already magnified) around plane (u, v).
    // `magnified`: a page radius of 0 or less (the magnification turned the
    // circle inside out) leaves the circle out; the first such circle of a
    // drawing shows message 10.
    void Circle(float u, float v, float delta, GraphicElement element, bool magnified) const
    {
        const float scaled = s * delta;
        const float radius = 10.0f * (s * R + scaled);
        if (magnified && !(radius > 0.0f)) {
            if (!negativeShown)
                ShowGraphicMessage(10);
            negativeShown = true;
            return;
        }
        const PagePos c = P(u, v);
        Reach(c, std::fabs(radius));
        const LineLook look = LookOf(context.Settings, element);
        Check(canvas.L_Circle(Whole(c.X), Whole(c.Y), Whole(radius), pen, look.colour, look.style), canvas);
    }

    // Axis cross through plane (u, v), half lengths hu and hv; vertical line first.
    void Cross(float u, float v, float hu, float hv, GraphicElement element) const
    {
        const LineLook look = LookOf(context.Settings, element);
        Line(P(u, v - hv), P(u, v + hv), pen, look);
        Line(P(u - hu, v), P(u + hu, v), pen, look);
    }

    // Half length of an axis: |e| plus about m per cent of it.
    float AxisHalf(float e) const { return std::fabs(e) + Whole(std::fabs(e) * 0.05 * (m * 0.2)); }
};

void DrawMiddleAxisEMF(const Drawing& d)
{
    float maxU = 0, minU = 0, maxV = 0, minV = 0, eu = 0, ev = 0;
    GetNomMinMax(d.context.Measurement, maxU, minU, maxV, minV);
    MaxAbsPair(maxU, minU, maxV, minV, eu, ev);
    d.Cross(d.cx, d.cy, d.AxisHalf(eu), d.AxisHalf(ev), GraphicElement::MiddleAxis);
    d.part.axisHalfX = 10.0f * d.s * d.AxisHalf(eu);
    d.part.axisHalfY = 10.0f * d.s * d.AxisHalf(ev);
}

void DrawConnectionLineEMF(const Drawing& d, bool firstLast)
{
    const LineLook look = LookOf(d.context.Settings, GraphicElement::Line);
    for (int32_t i = 2; i <= d.n; ++i)
        d.Line(d.Magnified(i), d.Magnified(i - 1), d.pen, look);
    // Set, the switch leaves the polygon open.
    if (d.n >= 2 && !firstLast)
        d.Line(d.Magnified(d.n), d.Magnified(1), d.pen, look);
}

// Enveloping or fitting-in circle (magnified about its own centre) and its
// axes; the results hold plane coordinates, drawn at their offset from the centre.
struct ResultCircle {
    float diameter, x, y;
};

void DrawResultCircle(const Drawing& d, ResultCircle c, GraphicElement element)
{
    d.Circle(d.cx + d.m * (c.x - d.centre.u), d.cy + d.m * (c.y - d.centre.v), d.m * (c.diameter / 2.0f - d.R),
             element, true);
}

void DrawResultAxes(const Drawing& d, ResultCircle c, GraphicElement element)
{
    const float h = d.AxisHalf(c.diameter / 2.0f);
    const float u = d.cx + d.m * (c.x - d.centre.u), v = d.cy + d.m * (c.y - d.centre.v);
    d.Cross(u, v, h, h, element);
    d.Reach(d.P(u, v), 10.0f * d.s * std::fabs(h));
}

void DrawPointNrEMF(const Drawing& d, int16_t pointDistance)
{
    const int32_t size = d.canvas.FrameWidth() / 1400;
    for (int32_t i = 1; i <= d.n; ++i) {
        const PagePos p = d.Magnified(i);
        d.canvas.TextColor(0);
        std::string font = "ARIAL";
        Check(d.canvas.SetText(std::string(static_cast<size_t>(pointDistance), ' ') + std::to_string(i), Whole(p.X),
                               Whole(p.Y), 0, size, font, 0, 400, 0),
              d.canvas);
    }
}

void DrawPointMarkEMF(const Drawing& d, float X, float Y)
{
    const float L = 10.0f * d.context.Graphic.ViewFactor;
    const LineLook solidBlack{0, 0};
    d.Line({X - L, Y - L}, {X + L, Y + L}, 2, solidBlack);
    d.Line({X + L, Y - L}, {X - L, Y + L}, 2, solidBlack);
    d.Line({X - L, Y}, {X + L, Y}, 2, solidBlack);
    d.Line({X, Y - L}, {X, Y + L}, 2, solidBlack);
}

void DrawPointsEMF(const Drawing& d, bool star)
{
    const auto& r = d.context.Measurement.Results;
    const auto& set = d.context.Measurement.Settings;
    const float upper = d.R + set.UpperTol / 2.0f;
    const float lower = d.R + set.LowerTol / 2.0f;
    const int32_t radius = d.R >= 20.0f ? 4 : 2;
    for (int32_t i = 1; i <= d.n; ++i) {
        // As the evaluation computes its radii, so a point on the largest one equals it.
        const auto& point = d.points[static_cast<size_t>(i)];
        const float dist = measurement::RadiusAbout(point[0], point[1], d.centre);
        const bool inside = dist <= upper && dist >= lower;
        const PagePos p = d.Magnified(i);
        Check(d.canvas.F_Circle(Whole(p.X), Whole(p.Y), radius, inside ? kGreen : kRed), d.canvas);
        if (star && (dist == r.MaxRadius || dist == r.MinRadius))
            DrawPointMarkEMF(d, p.X, p.Y);
    }
}

void DrawElements(Drawing& d)
{
    const auto& meas = d.context.Measurement;
    const auto& r = meas.Results;
    const ProgramSettings& o = d.context.Settings;
    const GraphicState& g = d.context.Graphic;
    const DrawFlags& f = g.Flags;
    // Results not computed for this measurement (too few points, a reset) are
    // left out rather than drawn from an earlier evaluation.
    auto shown = [&r](bool flag, GraphicElement e) { return flag && IsElementComputed(r, e); };
    using E = GraphicElement;

    if (f.MiddleAxis)
        DrawMiddleAxisEMF(d);
    if (f.CoordAxis) {
        const LineLook look = LookOf(o, E::CoordAxis);
        DrawCoordAxisEMF(d.canvas, d.context, d.pen, look.style, look.colour, d.s, d.cx, d.cy, g.ViewScaleLeft, g.ViewScaleTop,
                         o.CoordAxisMiddle);
    }
    if (f.ConnectionLine)
        DrawConnectionLineEMF(d, f.ConnectionLineFirstLast);
    if (f.OT)
        d.Circle(d.cx, d.cy, d.m * meas.Settings.UpperTol / 2.0f, E::UpperTol, true);
    if (f.UT)
        d.Circle(d.cx, d.cy, d.m * meas.Settings.LowerTol / 2.0f, E::LowerTol, true);
    if (f.NomDiam)
        d.Circle(d.cx, d.cy, 0.0f, E::NomDiam, false);
    if (shown(f.ActDiam, E::ActDiam))
        d.Circle(d.cx, d.cy, d.m * (r.MeanRadius - d.R), E::ActDiam, true);
    if (shown(f.MaxDiam, E::MaxDiam))
        d.Circle(d.cx, d.cy, d.m * (r.MaxRadius - d.R), E::MaxDiam, true);
    if (shown(f.MinDiam, E::MinDiam))
        d.Circle(d.cx, d.cy, d.m * (r.MinRadius - d.R), E::MinDiam, true);
    if (f.PointNr)
        DrawPointNrEMF(d, o.PointDistance);
    const ResultCircle enveloping{r.EnvelopingDiam, r.EnvelopingX, r.EnvelopingY};
    const ResultCircle fittingIn{r.FittingInDiam, r.FittingInX, r.FittingInY};
    if (shown(f.EnvelopingDiam, E::EnvelopingDiam))
        DrawResultCircle(d, enveloping, E::EnvelopingDiam);
    if (shown(f.FittingInDiam, E::FittingInDiam))
        DrawResultCircle(d, fittingIn, E::FittingInDiam);
    if (shown(f.MiddleAxisEnveloping, E::MiddleAxisEnveloping))
        DrawResultAxes(d, enveloping, E::MiddleAxisEnveloping);
    if (shown(f.MiddleAxisFittingIn, E::MiddleAxisFittingIn))
        DrawResultAxes(d, fittingIn, E::MiddleAxisFittingIn);
    if (f.Legend) {
        // The axis symbol keeps its corner; the legend starts above it, or
        // takes another corner where it stays clear of the drawn part.
        const int32_t above = f.CoordAxis && !o.CoordAxisMiddle
                                  ? CoordAxisTop(d.canvas, d.context, d.s, d.cx, d.cy, g.ViewScaleLeft, g.ViewScaleTop, false)
                                  : std::numeric_limits<int32_t>::max();
        for (int32_t i = 1; i <= d.n; ++i)
            d.Reach(d.Magnified(i), 10.0f); // the marker and a little room
        DrawLegendEMF(d.canvas, d.context, d.s, d.cx, above, &d.part);
    }
    DrawGraphicTexts(d.canvas, g, meas.GraphicTexts, meas.Settings.Scale);
    DrawPointsEMF(d, f.Star);
    if (f.PrintArea && !g.PrintGraphicMode) {
        const int32_t a = Whole(d.canvas.FrameWidth() / 10.0) - 2;
        const int32_t b = Whole(d.canvas.FrameHeight() / 10.0);
        Check(d.canvas.L_Box(0, 0, a, b, 0, kLightGrey, 3), d.canvas);
    }
}

} // namespace

std::optional<GraphicFailure> DrawGraphicEMF(GraphicSurface& canvas, const ReportContext& context)
{
    try {
        ProgramSettings& o = context.Settings;
        if (o.PointDistance < 0 || o.PointDistance > 9)
            o.PointDistance = 5;
        const auto& meas = context.Measurement;
        const float scale = meas.Settings.Scale;
        Drawing d{canvas,
                  context,
                  scale > 0.0f ? scale : 1.0f, // also when not a number
                  meas.Settings.Magnification,
                  meas.Settings.NomDiam / 2.0f,
                  o.PrinterDrawWith,
                  context.Graphic.ViewCentreX,
                  context.Graphic.ViewCentreY,
                  {},
                  0,
                  {},
                  false,
                  {}};
        GetPointsFromGrid(meas.PointTable, meas.Settings.Plane, d.points, d.n);
        d.centre = PointCentre(d.points, d.n);
        const PagePos middle = d.P(d.cx, d.cy);
        d.part.x = middle.X;
        d.part.y = middle.Y;
        DrawElements(d);
    } catch (const GraphicFailure& f) {
        return f;
    }
    return std::nullopt;
}

std::optional<GraphicFailure> DrawGraphicEMF(const ReportContext& context)
{
    CanvasSurface surface(GraphicCanvas());
    return DrawGraphicEMF(surface, context);
}

} // namespace report
