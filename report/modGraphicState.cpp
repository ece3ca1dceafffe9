/*
 * Keeps the graphic state and the canvas in function-local statics, so every caller of Graphic()
 * and GraphicCanvas() shares one object. PrintModeScope switches print mode on for its lifetime
 * and puts back the value it found. IsElementComputed lets a result element through only when its
 * results are computed. DrawGraphicTexts parses each text's font size and draws the texts it can.
 */
#include "report/modGraphicState.h"

#include "canvas/clsEnhMetaFile.h"
#include "common/number_text.h"
#include "measurement/measurement_state.h"
#include "report/graphic_failure.h"
#include "report/graphic_texts.h"

#include <algorithm>
#include <memory>

namespace report {

GraphicState& Graphic()
{
    static GraphicState state;
    return state;
}

PrintModeScope::PrintModeScope(GraphicState& graphic) : m_graphic(graphic), m_previous(graphic.PrintGraphicMode)
{
    m_graphic.PrintGraphicMode = true;
}

PrintModeScope::~PrintModeScope() { m_graphic.PrintGraphicMode = m_previous; }

namespace {
std::unique_ptr<clsEnhMetaFile>& CanvasHolder()
{
    static std::unique_ptr<clsEnhMetaFile> canvas;
    return canvas;
}
} // namespace

clsEnhMetaFile& GraphicCanvas()
{
    auto& canvas = CanvasHolder();
    // After ReleaseGraphicCanvas the next call makes a fresh canvas, so a reference taken before
    // the release must not be used again.
    if (!canvas)
        canvas = std::make_unique<clsEnhMetaFile>();
    return *canvas;
}

void ReleaseGraphicCanvas() { CanvasHolder().reset(); }

bool IsElementComputed(const measurement::CircleResults& r, GraphicElement element)
{
    using measurement::IsComputed;
    switch (element) {
    case GraphicElement::ActDiam:
        // Both values must be computed for the actual diameter to be drawn.
        return IsComputed(r.MeanRadius) && IsComputed(r.ActDiam);
    case GraphicElement::MaxDiam:
        return IsComputed(r.MaxRadius);
    case GraphicElement::MinDiam:
        return IsComputed(r.MinRadius);
    case GraphicElement::EnvelopingDiam:
    // The axes are drawn at their circle's centre with half its diameter, so they need the same
    // three results.
    case GraphicElement::MiddleAxisEnveloping:
        return IsComputed(r.EnvelopingDiam) && IsComputed(r.EnvelopingX) && IsComputed(r.EnvelopingY);
    case GraphicElement::FittingInDiam:
    case GraphicElement::MiddleAxisFittingIn:
        return IsComputed(r.FittingInDiam) && IsComputed(r.FittingInX) && IsComputed(r.FittingInY);
    default:
        return true;
    }
}

std::optional<int32_t> GraphicTextFontSize(const std::string& text)
{
    // Files and the font dialog may hold either decimal mark, whatever the locale.
    std::string dotted = text;
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    const auto value = numtext::ToNumber(dotted, '.');
    if (!value)
        return std::nullopt;
    return numtext::CLng(*value);
}

void DrawGraphicTexts(GraphicSurface& surface, const GraphicState& g, const measurement::GraphicTextList& texts,
                      float scale)
{
    const TextShift shift = GraphicTextShift(g.ViewCentreX, g.ViewCentreY, scale);
    // The texts count from 1, so index 0 is never drawn.
    for (int32_t i = 1; i <= texts.UBound(); ++i) {
        const measurement::GraphicText& t = texts.Texts[static_cast<size_t>(i)];
        // The colour is set before the size check, so a skipped text still leaves its colour on
        // the surface.
        surface.TextColor(t.Color);
        const auto size = GraphicTextFontSize(t.FontSize);
        if (!size)
            continue;
        try {
            // Millimetres times 10 give the surface's 0.1 mm units: X 12.5 with a shift of 0.5
            // gives 130.
            const int32_t x = Whole((t.X + shift.x) * 10.0f);
            const int32_t y = Whole((t.Y + shift.y) * 10.0f);
            std::string font = t.FontName;
            surface.SetText(t.Text, x, y, 0, *size, font, 0, 400, 0);
        } catch (const GraphicFailure&) {
            // A text that cannot be placed is left out; the others are drawn.
        }
    }
}

} // namespace report
