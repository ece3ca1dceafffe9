/*
 * Keeps one GraphicSettings object, created on first use and shared.
 */
#include "report/graphic_settings.h"

namespace report {

GraphicSettings& GraphicOptions()
{
    static GraphicSettings settings;
    return settings;
}

} // namespace report
