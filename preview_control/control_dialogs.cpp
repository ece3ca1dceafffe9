/*
 * Returns the host's installed modal handler when there is one; otherwise it returns one
 * function-static Qt handler shared by all callers.
 */
#include "preview_control/control_dialogs.h"

#include "platform/qt/modal_qt.h"

namespace lumo {

platform::ModalHandler& ControlDialogs()
{
    if (platform::ModalHandler* host = platform::modalHandler())
        return *host;
    static platform::QtModalHandler qtDialogs;
    return qtDialogs;
}

} // namespace lumo
