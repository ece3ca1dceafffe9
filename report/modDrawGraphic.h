#pragma once
// The circle graphic of a measurement, drawn into an open square
// page whose frame and view state are set: circles, axes, the magnified
// profile, point numbers, markers, star marks, axis symbol, legend, the
// user's texts and, on screen only, the print-area frame.
#include "report/graphic_failure.h"
#include "report/graphic_surface.h"
#include "report/report_context.h"

#include <optional>

namespace report {

// Draws the measurement of `context` with the elements switched on in its
// graphic's Flags, in their fixed order. On a failure the drawing stops and
// returns it (the caller shows it); what was drawn stays.
std::optional<GraphicFailure> DrawGraphicEMF(GraphicSurface& canvas, const ReportContext& context);
// The same into the open page of GraphicCanvas().
std::optional<GraphicFailure> DrawGraphicEMF(const ReportContext& context);

} // namespace report
