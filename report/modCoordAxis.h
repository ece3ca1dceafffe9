#pragma once
#include "report/graphic_surface.h"
#include "report/report_context.h"

#include <cstdint>

namespace report {

// The coordinate-axis symbol: two arrows of a tenth of the frame's smaller
// side with the letters of the axes of `context`'s plane (black), near the
// lower-left corner of the view rectangle or, with `middle`, at the offset
// origin; placed about the origin of `context`'s graphic. s is the drawing
// scale already made positive by the caller.
void DrawCoordAxisEMF(GraphicSurface& canvas, const ReportContext& context, int32_t pen, int32_t style, int32_t colour, float s,
                      float viewCentreX, float viewCentreY, float viewScaleLeft, float viewScaleTop, bool middle);

// The canvas y of the symbol's highest point (the tip of its vertical arrow)
// for the same arguments: what lies below it at the left edge belongs to the
// symbol.
int32_t CoordAxisTop(const GraphicSurface& canvas, const ReportContext& context, float s, float viewCentreX, float viewCentreY,
                     float viewScaleLeft, float viewScaleTop, bool middle);

} // namespace report
