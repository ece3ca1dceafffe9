#include "report/modApplicationGraphic.h"

#include "canvas/clsEnhMetaFile.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "common/runtime_errors.h"
#include "report/modDrawGraphic.h"
#include "report/modGraphicState.h"

#include <cmath>
#include <exception>
#include <limits>

namespace report {

namespace {

// The graphic has no size: the coordinate system is not set.
std::string NoSize() { return common::GetGraphicText(1001); }

// A view too large for the square's 32-bit side is the drawing's overflow:
// its values are too large to show. Only a view of no size (none set) is
// the missing coordinate system.
GraphicFailure Unsized(const GraphicState& graphic)
{
    const double side = 2.0 * double(graphic.ViewHalfSide) * 100.0;
    if (std::fabs(side) > double(std::numeric_limits<int32_t>::max()))
        return GraphicFailure{GraphicFailure::Overflow, common::RuntimeErrorText(common::errOverflow)};
    return GraphicFailure{GraphicFailure::Drawing, NoSize()};
}

// Releasing closes a page still open, so a failed drawing leaves nothing behind.
struct ReleaseCanvas {
    ~ReleaseCanvas() { ReleaseGraphicCanvas(); }
};

std::optional<GraphicFailure> DrawOpenPage(const ReportContext& context)
{
    try {
        return DrawGraphicEMF(context);
    } catch (const std::exception& e) {
        return GraphicFailure{GraphicFailure::Drawing, e.what()};
    }
}

} // namespace

std::optional<int32_t> ApplicationGraphicSide(const GraphicState& graphic)
{
    // Single precision, as the view values are kept; whole 0.01 mm, halves to even.
    const float side = 2.0f * graphic.ViewHalfSide * 100.0f;
    const std::optional<int32_t> w = numtext::CLng(double(side));
    // A frame of no size would make the canvas take the printer page instead.
    if (!w || *w < 1)
        return std::nullopt;
    return w;
}

std::optional<GraphicFailure> WriteApplicationGraphic(const std::string& fileName, const ReportContext& context)
{
    const ReleaseCanvas release;
    const std::optional<int32_t> side = ApplicationGraphicSide(context.Graphic);
    if (!side)
        return Unsized(context.Graphic);
    clsEnhMetaFile& canvas = GraphicCanvas();
    if (!canvas.OpenMeta(fileName, 0, 0, *side, *side))
        return GraphicFailure{GraphicFailure::Drawing, canvas.LastError()};
    std::optional<GraphicFailure> failure = DrawOpenPage(context);
    if (!canvas.CloseMeta())
        return GraphicFailure{GraphicFailure::Drawing, canvas.LastError()};
    return failure;
}

std::optional<GraphicFailure> DrawApplicationGraphic(gdi::DeviceContext& dc, const ReportContext& context)
{
    const ReleaseCanvas release;
    const std::optional<int32_t> side = ApplicationGraphicSide(context.Graphic);
    if (!side)
        return Unsized(context.Graphic);
    clsEnhMetaFile& canvas = GraphicCanvas();
    if (!canvas.OpenOnDC(dc, 0, 0, *side, *side))
        return GraphicFailure{GraphicFailure::Overflow, canvas.LastError()};
    // A page on a window's picture is not written: closing only ends it.
    std::optional<GraphicFailure> failure = DrawOpenPage(context);
    canvas.CloseMeta();
    return failure;
}

} // namespace report
