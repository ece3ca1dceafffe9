/*
 * Passes the primary screen's width and height from the platform layer to the two-argument check.
 */
#include "app/qt/screen_check.h"

#include "app/modScreenPath.h"
#include "platform/qt/desktop.h"

namespace app {

bool CheckScreenResolution()
{
    const platform::ScreenSize size = platform::screenSize();
    return CheckScreenResolution(size.width, size.height);
}

} // namespace app
