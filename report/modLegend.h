#pragma once
#include "report/graphic_surface.h"

#include <cstdint>
#include <limits>

namespace report {

// Least row pitch of the legend in 0.1 mm per point of its text size.
inline constexpr float RowTextHeight = 4.5f;

// The legend, a column at the left edge stacked upwards from the bottom: a
// scale bar of 1 mm (10 mm from an actual diameter of 50 on) as its lowest
// row, then one line sample with its label for each shown circle or circle
// axis. Rows are at least a text line apart. The column stays 1 mm above the
// canvas y `above` (the coordinate-axis symbol in the corner) and 1 mm above
// the bottom edge. s is the drawing scale already made positive by the caller.
// A failure ends the legend silently.
void DrawLegendEMF(GraphicSurface& canvas, float s, float viewCentreX,
                   int32_t above = std::numeric_limits<int32_t>::max());

} // namespace report
