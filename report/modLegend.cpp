#include "report/modLegend.h"

#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "measurement/measurement_state.h"
#include "report/graphic_failure.h"
#include "report/graphic_settings.h"
#include "report/modGraphicState.h"
#include "common/runtime_errors.h"
#include "report/program_settings.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace report {
namespace {

struct LegendRow {
    bool DrawFlags::*flag;
    GraphicElement element;
    int16_t textId; // GetGraphicOptionText
};

// Lowest row first.
constexpr LegendRow kRows[] = {
    {&DrawFlags::MiddleAxisEnveloping, GraphicElement::MiddleAxisEnveloping, 26},
    {&DrawFlags::MiddleAxisFittingIn, GraphicElement::MiddleAxisFittingIn, 27},
    {&DrawFlags::EnvelopingDiam, GraphicElement::EnvelopingDiam, 24},
    {&DrawFlags::FittingInDiam, GraphicElement::FittingInDiam, 25},
    {&DrawFlags::OT, GraphicElement::UpperTol, 17},
    {&DrawFlags::UT, GraphicElement::LowerTol, 18},
    {&DrawFlags::ActDiam, GraphicElement::ActDiam, 20},
    {&DrawFlags::MaxDiam, GraphicElement::MaxDiam, 21},
    {&DrawFlags::MinDiam, GraphicElement::MinDiam, 22},
    {&DrawFlags::NomDiam, GraphicElement::NomDiam, 16},
};

void Draw(GraphicSurface& canvas, float s, float viewCentreX, int32_t above)
{
    const auto& m = measurement::Measurement();
    // Before an evaluation the legend is laid out as for a diameter of 0.
    const float actDiam = measurement::IsComputed(m.Results.ActDiam) ? m.Results.ActDiam : 0.0f;
    const int32_t size = canvas.FrameWidth() / 1400;
    const float B = actDiam < 50.0f ? 10.0f * s : 100.0f * s;
    const std::string label = actDiam < 50.0f ? "1 mm" : "10 mm";
    const auto pitch = numtext::CInt(actDiam / 25.0f);
    if (!pitch)
        throw GraphicFailure{GraphicFailure::Overflow, common::RuntimeErrorText(common::errOverflow)};
    const int16_t n = std::max<int16_t>(*pitch, 2);
    // The pitch in 0.1 mm was 16-bit: beyond it the legend ends.
    if (10 * n > INT16_MAX)
        throw GraphicFailure{GraphicFailure::Overflow, common::RuntimeErrorText(common::errOverflow)};
    // A row is at least one line of its text high, so labels never run into
    // each other however small the diameter (a text reaches 2 size above its
    // line and about as far below).
    const float rowPitch = std::max(10.0f * n, RowTextHeight * static_cast<float>(size));
    const float q = std::clamp(m.Settings.NomDiam / 10.0f, 5.0f, 10.0f);
    const float xs = 10.0f * s * viewCentreX > 0.0f ? 10.0f * s * viewCentreX : 0.0f;
    // 1 mm above the bottom edge, or 1 mm above the axis symbol in the corner.
    const float y0 = std::min((static_cast<float>(canvas.FrameHeight()) - 100.0f) / 10.0f,
                              static_cast<float>(above) - 10.0f);

    // The scale bar is the lowest row of the column, at its left edge: in the
    // middle of the graphic it ran into the centre axes.
    float y = y0 - rowPitch;
    Check(canvas.L_Line(Whole(xs), Whole(y), Whole(xs + B), Whole(y), 1, 0, 0), canvas);
    canvas.TextColor(0);
    std::string font = "ARIAL";
    Check(canvas.SetText(label, Whole(xs + B + 4), Whole(y - 2.0f * size), 0, size, font, 0, 400, 0), canvas);
    for (const float x : {xs, xs + B})
        Check(canvas.L_Line(Whole(x), Whole(y + size), Whole(x), Whole(y - size), 1, 0, 0), canvas);

    const DrawFlags& flags = Graphic().Flags;
    for (const LegendRow& row : kRows) {
        // Results not computed for this measurement are not drawn, so they get no row.
        if (!(flags.*row.flag) || !IsElementComputed(row.element))
            continue;
        y -= rowPitch;
        const LineLook look = LookOf(AppSettings(), row.element);
        Check(canvas.L_Line(Whole(xs), Whole(y), Whole(xs + 10.0f * q), Whole(y), 1, look.colour, look.style),
              canvas);
        canvas.TextColor(0);
        font = "ARIAL";
        Check(canvas.SetText(common::GetGraphicOptionText(row.textId), Whole(xs + 10.0f * q),
                             Whole(y - 2.0f * size), 0, size, font, 0, 400, 0),
              canvas);
    }
}

} // namespace

void DrawLegendEMF(GraphicSurface& canvas, float s, float viewCentreX, int32_t above)
{
    try {
        Draw(canvas, s, viewCentreX, above);
    } catch (const GraphicFailure&) {
        // The legend ends quietly; the graphic goes on.
    }
}

} // namespace report
