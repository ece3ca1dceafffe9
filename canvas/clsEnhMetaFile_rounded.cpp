// Rounded boxes, rectangles turned about their centre, and boxes with
// decorated corners.
#include "canvas/clsEnhMetaFile.h"
#include "common/runtime_errors.h"

#include <algorithm>
#include <cmath>

using namespace gdi;

// ---- rounded boxes ---------------------------------------------------------------

void clsEnhMetaFile::DrawRoundBox(Paint paint, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                                  int32_t cornerHeight, int32_t width, int32_t colour, int32_t style,
                                  int32_t fillColour)
{
    // Draws rounded boxes, rectangles turned about their centre and boxes with decorated corners
    // on the current page, each as an outline, a fill or both, chosen by Paint. Each public L_, F_
    // and LF_ method writes its report line and then runs a Draw helper inside Run; the helpers
    // return without drawing when no page is open. Turned boxes put their corners into the shared
    // PointBuffer and hand them to DrawPoints, which polygons use too. Decorated boxes fill
    // PointBuffer with Bézier points and draw them directly. When gradient filling is on,
    // DrawPoints (when asked) and the outline of a decorated box lay a gradient clipped to the
    // shape before stroking it.
    if (!m_page)
        return;
    const LONG X1 = DevX(x1), Y1 = DevY(y1), X2 = DevX(x2), Y2 = DevY(y2);
    // Corner sizes go through DevX and DevY separately, just as the box corners do.
    const LONG CW = DevX(cornerWidth), CH = DevY(cornerHeight);
    // Both lambdas use the same device coordinates, so the region and the drawn box describe the
    // same shape.
    DrawShape(
        paint, width, colour, style, fillColour,
        [&] { return m_page->CreateRoundRectRgn(X1, Y1, X2, Y2, CW, CH); },
        [&] { m_page->RoundRect(X1, Y1, X2, Y2, CW, CH); });
}

bool clsEnhMetaFile::L_RoundBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                                int32_t cornerHeight, int32_t width, int32_t colour, int32_t style)
{
    // GradientBox takes the corners as given; the fill methods below leave it alone.
    GradientBox = {x1, y1, x2, y2};
    m_report.Write("LRoundBox", {x1, y1, x2, y2, cornerWidth, cornerHeight, width, colour, style});
    return Run([&] { DrawRoundBox(Paint::Line, x1, y1, x2, y2, cornerWidth, cornerHeight, width, colour, style, 0); });
}

bool clsEnhMetaFile::F_RoundBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                                int32_t cornerHeight, int32_t fillColour)
{
    m_report.Write("FRoundBox", {x1, y1, x2, y2, cornerWidth, cornerHeight, fillColour});
    return Run([&] { DrawRoundBox(Paint::Fill, x1, y1, x2, y2, cornerWidth, cornerHeight, 0, 0, 0, fillColour); });
}

bool clsEnhMetaFile::LF_RoundBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                                 int32_t cornerHeight, int32_t width, int32_t colour, int32_t style,
                                 int32_t fillColour)
{
    m_report.Write("LFRoundBox", {x1, y1, x2, y2, cornerWidth, cornerHeight, width, colour, style, fillColour});
    return Run([&] {
        DrawRoundBox(Paint::LineFill, x1, y1, x2, y2, cornerWidth, cornerHeight, width, colour, style, fillColour);
    });
}

// ---- shapes through PointBuffer ----------------------------------------------------

void clsEnhMetaFile::DrawPoints(Paint paint, int count, bool gradient, int32_t width, int32_t colour,
                                int32_t style, int32_t fillColour)
{
    if (paint == Paint::Line) {
        PenScope pen(*this, width, colour, style);
        // The gradient is drawn only when the caller asks and gradient filling is on; the region
        // is built from all count points, closing point included.
        if (gradient && m_gradientFill) {
            // The filler draws through points 0 and 1; the closing point keeps a copy of point 0.
            const POINT second = PointBuffer[1];
            GradientUnder(m_page->CreatePolygonRgn(PointBuffer.data(), count, ALTERNATE));
            // Point 0 comes back from the closing copy and point 1 from second, so the outline
            // still starts at the first corner after the filler has used those slots.
            PointBuffer[0] = PointBuffer[std::size_t(count - 1)];
            PointBuffer[1] = second;
        }
        // Polyline does not close the shape itself; the closing copy in the last slot draws the
        // final edge.
        m_page->Polyline(PointBuffer.data(), count);
        return;
    }
    const bool fillOnly = paint == Paint::Fill;
    BrushScope brush(*this, fillColour);
    // Fill alone uses a PS_NULL pen, so Polygon paints no outline; LineFill strokes with the given
    // pen over the brush.
    PenScope pen(*this, fillOnly ? 0 : width, fillOnly ? 0 : colour, fillOnly ? PS_NULL : style);
    m_page->Polygon(PointBuffer.data(), count);
}

// ---- turned rectangles --------------------------------------------------------------

void clsEnhMetaFile::DrawTurnedBox(Paint paint, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float angle,
                                   int32_t width, int32_t colour, int32_t style, int32_t fillColour)
{
    if (!m_page)
        return;
    const LONG X1 = DevX(x1), Y1 = DevY(y1), X2 = DevX(x2), Y2 = DevY(y2);
    // Half sizes in whole pixels, halves to even: the centre of an odd box
    // lies on a pixel, as it always has.
    const LONG HW = Round(double(Sub(X2, X1)) / 2.0), HH = Round(double(Sub(Y2, Y1)) / 2.0);
    // A box 1 pixel wide and 1 pixel high gives HW = HH = 0 (0.5 rounds to even) and stops here;
    // otherwise R would be 0 and the division below would fail.
    if (HW == 0 && HH == 0)
        return;  // no size: nothing to turn, nothing to draw
    const LONG XC = Add(X1, HW), YC = Add(Y1, HH);
    // R is the distance from the centre to a corner: HW 3 and HH 4 give R 5. The squares are taken
    // in 64 bits.
    const LONG R = Round(std::sqrt(double(Checked((long long)HW * HW + (long long)HH * HH))));
    const double a = double(angle) * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    auto turn = [&](LONG px, LONG py) {
        // Dividing by R and multiplying back leaves the offset as it was, so each corner is turned
        // by angle about (XC, YC) and rounded. With angle 90, the corner (XC+3, YC+4) goes to
        // (XC−4, YC+3).
        const double dx = double(Sub(px, XC)) / R, dy = double(Sub(py, YC)) / R;
        return POINT{Round((dx * c - dy * s) * R + XC), Round((dx * s + dy * c) * R + YC)};
    };
    // The corners go in the order (X1,Y1), (X2,Y1), (X2,Y2), (X1,Y2) and are closed by a copy of
    // the first.
    PointBuffer[0] = turn(X1, Y1);
    PointBuffer[1] = turn(X2, Y1);
    PointBuffer[2] = turn(X2, Y2);
    PointBuffer[3] = turn(X1, Y2);
    PointBuffer[4] = PointBuffer[0];
    // false means a turned box never gets a gradient under its outline.
    DrawPoints(paint, 5, false, width, colour, style, fillColour);
}

bool clsEnhMetaFile::F_Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float angle, int32_t fillColour)
{
    m_report.Write("FRectangle", {x1, y1, x2, y2, angle, fillColour});
    return Run([&] { DrawTurnedBox(Paint::Fill, x1, y1, x2, y2, angle, 0, 0, 0, fillColour); });
}

bool clsEnhMetaFile::LF_Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float angle, int32_t width,
                                  int32_t colour, int32_t style, int32_t fillColour)
{
    m_report.Write("LFRectangle", {x1, y1, x2, y2, angle, width, colour, style, fillColour});
    return Run([&] { DrawTurnedBox(Paint::LineFill, x1, y1, x2, y2, angle, width, colour, style, fillColour); });
}

bool clsEnhMetaFile::L_Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float angle, int32_t width,
                                 int32_t colour, int32_t style)
{
    m_report.Write("LRectangle", {x1, y1, x2, y2, angle, width, colour, style});
    return Run([&] { DrawTurnedBox(Paint::Line, x1, y1, x2, y2, angle, width, colour, style, 0); });
}

// ---- decorated boxes ------------------------------------------------------------------

void clsEnhMetaFile::DrawDecoBox(Paint paint, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 const std::string& mask, const std::string& shape, int32_t cornerX, int32_t cornerY)
{
    // Mask and shape each need one character per corner, and a shorter one draws nothing;
    // characters past the fourth are ignored.
    if (mask.size() < 4 || shape.size() < 4 || !m_page)
        return;
    const LONG X1 = DevX(x1), Y1 = DevY(y1), X2 = DevX(x2), Y2 = DevY(y2);
    const LONG CX = DevX(cornerX), CY = DevY(cornerY);
    // Outline and fill always from the properties.
    std::optional<PenScope> pen;
    std::optional<BrushScope> brush;
    // The pen is selected only for the Paint values that draw an outline, and the brush only for
    // those that fill; both are released when the method returns.
    if (paint != Paint::Fill)
        pen.emplace(*this, 0, 0, 0);
    if (paint != Paint::Line)
        brush.emplace(*this, 0);

    // Per corner (top left, top right, bottom right, bottom left): O the box
    // corner, A where the path arrives, B where it leaves, I the inner point.
    struct Corner {
        POINT O, A, B, I;
    } k[4];
    for (int i = 0; i < 4; ++i) {
        const bool on = mask[std::size_t(i)] == '1';
        const LONG cx = on ? CX : 0, cy = on ? CY : 0;
        const bool right = i == 1 || i == 2, bottom = i >= 2;
        const POINT O{right ? X2 : X1, bottom ? Y2 : Y1};
        const LONG ix = right ? Sub(O.x, cx) : Add(O.x, cx), iy = bottom ? Sub(O.y, cy) : Add(O.y, cy);
        const POINT alongX{ix, O.y}, alongY{O.x, iy};
        // Clockwise: the top right and bottom left corners are reached along a horizontal edge.
        const bool arriveAlongX = i == 1 || i == 3;
        // Chosen this way, A and B let the path reach each corner along the edge before it and
        // leave along the next.
        k[i] = {O, arriveAlongX ? alongX : alongY, arriveAlongX ? alongY : alongX, POINT{ix, iy}};
    }
    auto midpoint = [](POINT a, POINT b) {
        return POINT{Round((double(a.x) + b.x) / 2.0), Round((double(a.y) + b.y) / 2.0)};
    };
    auto controls = [&](int i, POINT* out) {
        const Corner& c = k[i];
        switch (shape[std::size_t(i)]) {
        // These are the two controls of the corner curve: '1' halfway from A and from B toward O,
        // '2' both at the middle of A and B, '3' halfway toward I, '4' both at I. With O (0,0), A
        // (0,10) and B (10,0), '2' puts both at (5,5).
        case '1': out[0] = midpoint(c.A, c.O); out[1] = midpoint(c.O, c.B); break;
        case '2': out[0] = out[1] = midpoint(c.A, c.B); break;
        case '3': out[0] = midpoint(c.A, c.I); out[1] = midpoint(c.I, c.B); break;
        case '4': out[0] = out[1] = c.I; break;
        default: out[0] = out[1] = c.O; break;  // "0", and any unknown shape
        }
    };
    // PolyBezier takes a start point and three points per cubic segment. Each edge adds six: a
    // straight segment from k[from].B to k[to].A, with its controls on its own ends, then the
    // corner curve to k[to].B. That gives 1 + 4 × 6 = 25 points, and the last edge ends back on
    // the start point.
    PointBuffer[0] = k[0].B;
    std::size_t n = 1;
    for (int edge = 0; edge < 4; ++edge) {
        const int from = (edge + 0) % 4, to = (edge + 1) % 4;
        // The edge from corner `from` to corner `to`, then corner `to` itself.
        PointBuffer[n++] = k[from].B;
        PointBuffer[n++] = k[to].A;
        PointBuffer[n++] = k[to].A;
        controls(to, &PointBuffer[n]);
        n += 2;
        PointBuffer[n++] = k[to].B;
    }

    auto path = [&] {
        m_page->BeginPath();
        m_page->PolyBezier(PointBuffer.data(), 25);
        m_page->EndPath();
    };
    switch (paint) {
    case Paint::Line:
        if (m_gradientFill) {
            path();
            // The path becomes the clip region, so GradientRect colours only the inside of the
            // shape across GradientBox.
            m_page->SelectClipPath(RGN_COPY);
            {
                struct ClipPathScope {
                    DeviceContext& dc;
                    // The destructor clears the clip and drops the path even if GradientRect
                    // throws.
                    ~ClipPathScope()
                    {
                        dc.SelectClipRgn(HRGN{});
                        dc.AbortPath();
                    }
                } clip{*m_page};
                GradientRect(GradientBox[0], GradientBox[1], GradientBox[2], GradientBox[3], m_beginColor,
                             m_endColor, m_gradientType);
            }
            // The first two Bézier points, both k[0].B in the layout above, are put back before
            // the outline is drawn.
            PointBuffer[0] = PointBuffer[1] = k[0].B;
        }
        // The outline is stroked from the points directly, not through the path, with the pen
        // chosen above.
        m_page->PolyBezier(PointBuffer.data(), 25);
        break;
    case Paint::LineFill:
        path();
        m_page->StrokeAndFillPath();
        m_page->AbortPath();
        break;
    case Paint::Fill:
        path();
        m_page->FillPath();
        m_page->AbortPath();
        break;
    }
}

bool clsEnhMetaFile::L_DecoBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& mask,
                               const std::string& shape, int32_t cornerX, int32_t cornerY)
{
    // Outward (negative) corners widen the box.
    const auto box = Widened(x1, y1, x2, y2, -std::min<long long>(cornerX, 0), -std::min<long long>(cornerY, 0));
    if (box)
        GradientBox = *box;
    m_report.Write("LDecoBox", {x1, y1, x2, y2, mask, shape, cornerX, cornerY});
    return Run([&] {
        if (!box)
            Fail(common::RuntimeErrorText(common::errOverflow));
        DrawDecoBox(Paint::Line, x1, y1, x2, y2, mask, shape, cornerX, cornerY);
    });
}

bool clsEnhMetaFile::LF_DecoBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& mask,
                                const std::string& shape, int32_t cornerX, int32_t cornerY)
{
    // Fill methods leave GradientBox as it is.
    m_report.Write("LFDecoBox", {x1, y1, x2, y2, mask, shape, cornerX, cornerY});
    return Run([&] { DrawDecoBox(Paint::LineFill, x1, y1, x2, y2, mask, shape, cornerX, cornerY); });
}

bool clsEnhMetaFile::F_DecoBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& mask,
                               const std::string& shape, int32_t cornerX, int32_t cornerY)
{
    m_report.Write("FDecoBox", {x1, y1, x2, y2, mask, shape, cornerX, cornerY});
    return Run([&] { DrawDecoBox(Paint::Fill, x1, y1, x2, y2, mask, shape, cornerX, cornerY); });
}
