// Circles, ellipses, arcs, chords and pies of the canvas.
#include "canvas/clsEnhMetaFile.h"

#include "common/number_text.h"
#include "common/runtime_errors.h"

#include <array>
#include <cmath>
#include <cstdlib>

using namespace gdi;

// Line paint puts the pen and the optional gradient under the shape and then draws with a mask
// pen, so the inside keeps what is already there. Fill paint draws with a null pen, and
// line-and-fill paint with the given pen, both over a brush of fillColour.
void clsEnhMetaFile::DrawShape(Paint paint, int32_t width, int32_t colour, int32_t style, int32_t fillColour,
                               const std::function<gdi::HRGN()>& outline, const std::function<void()>& draw)
{
    if (paint == Paint::Line) {
        // The page's white brush under R2_MASKPEN, not a kept fill brush.
        ReleaseKeptBrush();
        // The pen is selected before the gradient. Bands puts the caller's pen and brush back when
        // it finishes, so this pen is still selected when draw() runs.
        PenScope pen(*this, width, colour, style);
        // The outline is built only when a gradient is wanted. Arcs pass nullptr here, so they
        // never get a gradient even when m_gradientFill is set.
        if (m_gradientFill && outline)
            GradientUnder(outline());
        // The white stock brush under R2_MASKPEN leaves the inside as it was.
        MaskPenScope mask(*m_page);
        draw();
        return;
    }
    // For fill only, the pen becomes width 0, colour 0, PS_NULL, so no outline is drawn around the
    // brush.
    const bool fillOnly = paint == Paint::Fill;
    PenScope pen(*this, fillOnly ? 0 : width, fillOnly ? 0 : colour, fillOnly ? PS_NULL : style);
    BrushScope brush(*this, fillColour);
    draw();
}

// ---- circles and ellipses ----------------------------------------------------

// Horizontal extents with the horizontal resolution, so a circle stays round
// on a device whose resolutions differ. In 64 bits: at 254 dpi a radius of
// -2^31 stays -2^31, which has no 32-bit magnitude.
std::array<LONG, 2> clsEnhMetaFile::DevRadii(int32_t radius) const
{
    // Taking the magnitude makes a negative radius behave like its positive value: -10 and 10 give
    // the same extents.
    return {Checked(std::llabs((long long)DevX(radius))), Checked(std::llabs((long long)DevY(radius)))};
}

void clsEnhMetaFile::DrawEllipse(Paint paint, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius,
                                 int32_t width, int32_t colour, int32_t style, int32_t fillColour)
{
    // Only line ellipses record GradientBox. This happens before the m_page check, so the box is
    // updated even when there is no page to draw on.
    if (paint == Paint::Line) {
        // The magnitude is taken in 64 bits because -2^31 has no positive 32-bit counterpart.
        const long long r = std::llabs((long long)radius);
        // Widened receives |radius| for both axes. If it yields nothing, the call fails with the
        // overflow text.
        const auto box = Widened(x1, y1, x2, y2, r, r);
        if (!box)
            Fail(common::RuntimeErrorText(common::errOverflow));
        GradientBox = *box;
    }
    if (!m_page)
        return;
    // The device radii are worked out once and reused for the corners, so the ellipse box and its
    // outline region match.
    const std::array<LONG, 2> radii = DevRadii(radius);
    const LONG rx = radii[0], ry = radii[1];
    // The corner span grows by the radius on every side. For a circle x1 == x2, so if DevX maps
    // the radius to 20 device units, the box runs from X-20 to X+20.
    const RECT box{Sub(DevX(x1), rx), Sub(DevY(y1), ry), Add(DevX(x2), rx), Add(DevY(y2), ry)};
    // The region lambda is used only on the line path, where it supplies the clip for the
    // gradient. The draw lambda paints the same box.
    DrawShape(
        paint, width, colour, style, fillColour,
        [&] { return m_page->CreateEllipticRgn(box.left, box.top, box.right, box.bottom); },
        [&] { m_page->Ellipse(box.left, box.top, box.right, box.bottom); });
}

// mode 1 draws the outline only and mode 2 the fill only. Any other value, 3 included, draws both.
// The report entry is written inside Run, unlike the ellipse wrappers.
void clsEnhMetaFile::DrawCircle(int16_t mode, int32_t x, int32_t y, int32_t radius, int32_t width,
                                int32_t colour, int32_t style, int32_t fillColour)
{
    switch (mode) {
    case 1:
        m_report.Write("LCircle", {x, y, radius, width, colour, style});
        // The centre is passed as both corners, so the box is the point grown by the radius on
        // each side.
        DrawEllipse(Paint::Line, x, y, x, y, radius, width, colour, style, 0);
        break;
    case 2:
        m_report.Write("FCircle", {x, y, radius, fillColour});
        DrawEllipse(Paint::Fill, x, y, x, y, radius, 0, 0, 0, fillColour);
        break;
    default:
        m_report.Write("LFCircle", {x, y, radius, width, colour, style, fillColour});
        DrawEllipse(Paint::LineFill, x, y, x, y, radius, width, colour, style, fillColour);
        break;
    }
}

bool clsEnhMetaFile::L_Circle(int32_t x, int32_t y, int32_t radius, int32_t width, int32_t colour, int32_t style)
{
    // The fill colour 0 is ignored on the line path, which never selects a brush.
    return Run([&] { DrawCircle(1, x, y, radius, width, colour, style, 0); });
}

bool clsEnhMetaFile::F_Circle(int32_t x, int32_t y, int32_t radius, int32_t fillColour)
{
    // Width, colour and style are passed as 0 because the fill path replaces them with a null pen
    // anyway.
    return Run([&] { DrawCircle(2, x, y, radius, 0, 0, 0, fillColour); });
}

bool clsEnhMetaFile::LF_Circle(int32_t x, int32_t y, int32_t radius, int32_t width, int32_t colour, int32_t style,
                               int32_t fillColour)
{
    return Run([&] { DrawCircle(3, x, y, radius, width, colour, style, fillColour); });
}

bool clsEnhMetaFile::L_Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius, int32_t width,
                               int32_t colour, int32_t style)
{
    // The report entry is written before Run, so it is recorded whether or not the drawing
    // succeeds.
    m_report.Write("LEllipse", {x1, y1, x2, y2, radius, width, colour, style});
    return Run([&] { DrawEllipse(Paint::Line, x1, y1, x2, y2, radius, width, colour, style, 0); });
}

bool clsEnhMetaFile::F_Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius, int32_t fillColour)
{
    m_report.Write("FEllipse", {x1, y1, x2, y2, radius, fillColour});
    return Run([&] { DrawEllipse(Paint::Fill, x1, y1, x2, y2, radius, 0, 0, 0, fillColour); });
}

bool clsEnhMetaFile::LF_Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius, int32_t width,
                                int32_t colour, int32_t style, int32_t fillColour)
{
    m_report.Write("LFEllipse", {x1, y1, x2, y2, radius, width, colour, style, fillColour});
    return Run([&] { DrawEllipse(Paint::LineFill, x1, y1, x2, y2, radius, width, colour, style, fillColour); });
}

// ---- arcs, chords and pies ---------------------------------------------------

void clsEnhMetaFile::DrawArc(ArcKind kind, Paint paint, int32_t x, int32_t y, int32_t radius, float startAngle,
                             float endAngle, int32_t width, int32_t colour, int32_t style, int32_t fillColour)
{
    if (!m_page)
        return;
    // Centre and radii are converted once. Each angle's point is then measured from this device
    // centre, so the two endpoints lie on the same ellipse as the box.
    const LONG X = DevX(x), Y = DevY(y);
    const std::array<LONG, 2> radii = DevRadii(radius);
    const LONG rx = radii[0], ry = radii[1];
    auto radial = [&](float angle) {
        // Degrees become radians. Because y grows downward on the page, 90 degrees gives the point
        // (X, Y+ry), directly below the centre.
        const double a = double(angle) * kPi / 180.0;
        return POINT{Round(X + rx * std::cos(a)), Round(Y + ry * std::sin(a))};
    };
    // The box is always centred on the point, unlike DrawEllipse, which spans two corners.
    const RECT box{Sub(X, rx), Sub(Y, ry), Add(X, rx), Add(Y, ry)};
    // The system draws counter-clockwise on the page from its start point, so
    // the end angle's point goes first: the figure runs clockwise from start to end.
    const POINT from = radial(endAngle), to = radial(startAngle);
    // nullptr as the outline means a line arc, chord or pie gets no gradient.
    DrawShape(paint, width, colour, style, fillColour, nullptr, [&] {
        switch (kind) {
        // An arc draws only the curve, so with a fill brush it would still show no fill.
        case ArcKind::Arc: m_page->Arc(box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y); break;
        // A chord closes the curve with a straight line between its two endpoints.
        case ArcKind::Chord: m_page->Chord(box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y); break;
        // A pie closes the curve with two lines to the centre.
        case ArcKind::Pie: m_page->Pie(box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y); break;
        }
    });
}

bool clsEnhMetaFile::L_Arc(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
                           int32_t colour, int32_t style)
{
    m_report.Write("LArc", {x, y, radius, startAngle, endAngle, width, colour, style});
    return Run([&] { DrawArc(ArcKind::Arc, Paint::Line, x, y, radius, startAngle, endAngle, width, colour, style, 0); });
}

bool clsEnhMetaFile::L_Chord(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
                             int32_t colour, int32_t style)
{
    m_report.Write("LChord", {x, y, radius, startAngle, endAngle, width, colour, style});
    return Run([&] { DrawArc(ArcKind::Chord, Paint::Line, x, y, radius, startAngle, endAngle, width, colour, style, 0); });
}

bool clsEnhMetaFile::LF_Chord(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
                              int32_t colour, int32_t style, int32_t fillColour)
{
    m_report.Write("LFChord", {x, y, radius, startAngle, endAngle, width, colour, style, fillColour});
    return Run([&] {
        DrawArc(ArcKind::Chord, Paint::LineFill, x, y, radius, startAngle, endAngle, width, colour, style, fillColour);
    });
}

bool clsEnhMetaFile::F_Chord(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle,
                             int32_t fillColour)
{
    m_report.Write("FChord", {x, y, radius, startAngle, endAngle, fillColour});
    return Run([&] { DrawArc(ArcKind::Chord, Paint::Fill, x, y, radius, startAngle, endAngle, 0, 0, 0, fillColour); });
}

bool clsEnhMetaFile::L_Pie(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
                           int32_t colour, int32_t style)
{
    m_report.Write("LPie", {x, y, radius, startAngle, endAngle, width, colour, style});
    return Run([&] { DrawArc(ArcKind::Pie, Paint::Line, x, y, radius, startAngle, endAngle, width, colour, style, 0); });
}

bool clsEnhMetaFile::LF_Pie(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
                            int32_t colour, int32_t style, int32_t fillColour)
{
    m_report.Write("LFPie", {x, y, radius, startAngle, endAngle, width, colour, style, fillColour});
    return Run([&] {
        DrawArc(ArcKind::Pie, Paint::LineFill, x, y, radius, startAngle, endAngle, width, colour, style, fillColour);
    });
}

bool clsEnhMetaFile::F_Pie(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle,
                           int32_t fillColour)
{
    m_report.Write("FPie", {x, y, radius, startAngle, endAngle, fillColour});
    return Run([&] { DrawArc(ArcKind::Pie, Paint::Fill, x, y, radius, startAngle, endAngle, 0, 0, 0, fillColour); });
}
