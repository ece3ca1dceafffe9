#pragma once
#include "button_control/ButtonState.h"
#include "button_control/button_colors.h"

namespace kelva_btn {

// OLE colour to COLORREF. System colours (high bit set) come from the
// application's palette; -1 when the value names no colour.
ColorRef TranslateColor(OleColor color);

} // namespace kelva_btn
