#pragma once
// The circle graphic of the current measurement, drawn into an open square
// page whose frame and view state are set: circles, axes, the magnified
// profile, point numbers, markers, star marks, axis symbol, legend, the
// user's texts and, on screen only, the print-area frame.
#include "report/graphic_surface.h"

namespace report {

// Draws the elements switched on in Graphic().Flags in their fixed order.
// On a failure the drawing stops with a message; what was drawn stays.
void DrawGraphicEMF(GraphicSurface& canvas);
// The same into the open page of GraphicCanvas().
void DrawGraphicEMF();

} // namespace report
