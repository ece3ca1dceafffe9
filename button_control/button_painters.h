#pragma once
#include <functional>

#include "button_control/ButtonState.h"
#include "button_control/button_draw.h"

namespace kelva_btn {

// What a style painter reads and writes besides the drawing routines.
struct PaintContext {
    ButtonState& st;
    ButtonDraw& draw;
    bool enabled = true;
    bool userMode = true;
    OleColor ambientBackColor = kSysButtonFace;
    OleColor& surfaceBackColor;           // some styles set the surface's background
    std::function<void()> createRegion;   // CreateButtonRegion of the control
};

// Paints the face of the current style in drawing state s; a style value
// outside 0..16 paints nothing.
void PaintButtonFace(PaintContext& context, std::int32_t s);

// Default colours of a style: BackColor, ForeColor and ShowFocusRect.
struct StyleColors {
    OleColor backColor;
    OleColor foreColor;
    bool showFocusRect;
};
StyleColors StyleColorsOf(std::int32_t style);

} // namespace kelva_btn
