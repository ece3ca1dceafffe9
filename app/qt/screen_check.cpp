#include "app/qt/screen_check.h"

#include "app/modSpecial.h"
#include "platform/qt/desktop.h"

namespace app {

bool CheckScreenResolution()
{
    const platform::ScreenSize size = platform::screenSize();
    return CheckScreenResolution(size.width, size.height);
}

} // namespace app
