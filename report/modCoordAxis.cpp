#include "report/modCoordAxis.h"

#include "measurement/measurement_state.h"
#include "report/graphic_failure.h"
#include "report/modGraphicState.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace report {
namespace {

// Width of a capital letter in 0.1 mm per point of its size (Arial, generously).
constexpr float LetterWidth = 3.528f * 0.75f;

// Horizontal and vertical letter: the plotted columns of the plane.
std::pair<std::string, std::string> AxisLetters(const std::string& plane)
{
    if (plane == "XY")
        return {"X", "Y"};
    if (plane == "YZ")
        return {"Y", "Z"};
    if (plane == "ZX")
        return {"X", "Z"};
    return {};
}

// Arrow length L, arrowhead half-width a and tip distance T (mm), and the
// symbol's origin (scaled mm) with its mapping onto the canvas.
struct AxisGeometry {
    const GraphicState& graphic;
    float s, L, a, T, ox, oy;

    AxisGeometry(const GraphicSurface& canvas, const GraphicState& g, float scale, float viewCentreX,
                 float viewCentreY, float viewScaleLeft, float viewScaleTop, bool middle)
        : graphic(g), s(scale)
    {
        const int32_t fw = canvas.FrameWidth();
        const int32_t fh = canvas.FrameHeight();
        const float side = static_cast<float>(std::abs(fh) < std::abs(fw) ? fh : fw);
        L = std::fabs(side / 100.0f / 10.0f);
        a = L / 10.0f;
        T = L + L / 5.0f;
        if (middle) {
            ox = s * viewCentreX;
            oy = s * viewCentreY;
            return;
        }
        ox = (L / 2.0f + viewScaleLeft + viewCentreX) * s;
        oy = (L / 2.0f - viewScaleTop + viewCentreY) * s;
        // The corner of the view lies off the paper when the scale draws the
        // view larger than the square (or the offset moves it away): the
        // symbol then takes the paper's lower-left corner, L/2 inside it, as
        // it does at scale 1.
        const float letters = static_cast<float>(fw / 1400) * LetterWidth;
        const float left = g.GraphicOriginX + 10.0f * (ox - s * a);
        const float right = g.GraphicOriginX + 10.0f * (ox + s * T) + letters;
        const float top = g.GraphicOriginY - 10.0f * (oy + s * T);
        const float bottom = g.GraphicOriginY - 10.0f * (oy - s * a);
        if (left < 0.0f || top < 0.0f || right > fw / 10.0f || bottom > fh / 10.0f) {
            ox = (5.0f * L - g.GraphicOriginX) / 10.0f;
            oy = (g.GraphicOriginY - (fh / 10.0f - 5.0f * L)) / 10.0f;
        }
    }
    int32_t X(float x) const { return Whole(graphic.GraphicOriginX + 10.0f * (ox + s * x)); }
    int32_t Y(float y) const { return Whole(graphic.GraphicOriginY - 10.0f * (oy + s * y)); }
};

} // namespace

int32_t CoordAxisTop(const GraphicSurface& canvas, const ReportContext& context, float s, float viewCentreX,
                     float viewCentreY, float viewScaleLeft, float viewScaleTop, bool middle)
{
    const AxisGeometry g(canvas, context.Graphic, s, viewCentreX, viewCentreY, viewScaleLeft, viewScaleTop, middle);
    return g.Y(g.T);
}

void DrawCoordAxisEMF(GraphicSurface& canvas, const ReportContext& context, int32_t pen, int32_t style,
                      int32_t colour, float s, float viewCentreX, float viewCentreY, float viewScaleLeft,
                      float viewScaleTop, bool middle)
{
    const AxisGeometry g(canvas, context.Graphic, s, viewCentreX, viewCentreY, viewScaleLeft, viewScaleTop, middle);
    const float L = g.L, a = g.a, T = g.T;
    const int32_t fw = canvas.FrameWidth();
    auto X = [&](float x) { return g.X(x); };
    auto Y = [&](float y) { return g.Y(y); };
    auto line = [&](float x1, float y1, float x2, float y2) {
        Check(canvas.L_Line(X(x1), Y(y1), X(x2), Y(y2), pen, colour, style), canvas);
    };
    line(0, 0, L, 0);
    line(0, 0, 0, L);
    line(-a, L, 0, T);
    line(a, L, 0, T);
    line(-a, L, a, L);
    line(L, a, T, 0);
    line(L, -a, T, 0);
    line(L, a, L, -a);

    const auto [horizontal, vertical] = AxisLetters(context.Measurement.Settings.Plane);
    const int32_t size = fw / 1400;
    canvas.TextColor(0);
    std::string font = "ARIAL";
    Check(canvas.SetText(horizontal, X(L), Y(L / 2.0f), 0, size, font, 0, 400, 0), canvas);
    font = "ARIAL";
    Check(canvas.SetText(vertical, X(L / 3.0f), Y(L + a), 0, size, font, 0, 400, 0), canvas);
}

} // namespace report
