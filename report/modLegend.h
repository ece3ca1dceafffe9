#pragma once
#include "report/graphic_surface.h"

namespace report {

// The legend along the bottom edge: a scale bar of 1 mm (10 mm from an actual
// diameter of 50 on) in the middle, and one line sample with its label for
// each shown circle or circle axis, stacked upwards from the left edge. s is
// the drawing scale already made positive by the caller. A failure ends the
// legend silently.
void DrawLegendEMF(GraphicSurface& canvas, float s, float viewCentreX);

} // namespace report
