/*
 * Converts an OLE colour to a COLORREF through the platform colour helpers; -1 when none.
 */
#include "button_control/system_colors.h"

#include "platform/qt/colors.h"

namespace kelva_btn {

ColorRef TranslateColor(OleColor color)
{
    const std::optional<QColor> c = platform::oleColor(color);
    return c ? static_cast<ColorRef>(platform::colorRef(*c)) : -1;
}

} // namespace kelva_btn
