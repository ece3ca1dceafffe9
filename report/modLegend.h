#pragma once
#include "report/graphic_surface.h"
#include "report/report_context.h"

#include <cstdint>
#include <limits>

namespace report {

// Least row pitch of the legend in 0.1 mm per point of its text size.
inline constexpr float RowTextHeight = 4.5f;

// What the legend keeps clear of, in canvas units (0.1 mm, y down): the disc
// around the drawing's centre that holds every drawn point and circle, and
// the two centre axes through it (half lengths 0 when they are not drawn).
struct DrawnPart {
    float x = 0;
    float y = 0;
    float radius = 0;
    float axisHalfX = 0; // the horizontal axis
    float axisHalfY = 0; // the vertical axis
};

// The legend, a column stacked upwards: a scale bar of 1 mm (10 mm from an
// actual diameter of 50 on) as its lowest row, then one line sample with its
// label for each shown circle or circle axis. Rows are at least a text line
// apart. Its place is the lower-left corner, 1 mm above the bottom edge and
// 1 mm above the canvas y `above` (the coordinate-axis symbol in that
// corner). Given the drawn part, the rows in their order take the places of
// that corner that stay on the paper and clear of the part, then those of
// the lower-right, upper-left and upper-right corners (the first row of a
// corner lowest); rows that find no such place continue the first column.
// The rows, the scale bar and the line looks are those of `context`'s
// measurement, switches and settings. s is the drawing scale already made
// positive by the caller. A failure ends the legend silently.
void DrawLegendEMF(GraphicSurface& canvas, const ReportContext& context, float s, float viewCentreX,
                   int32_t above = std::numeric_limits<int32_t>::max(), const DrawnPart* part = nullptr);

} // namespace report
