#pragma once
// The dialogs of the control (save, printer, messages): the host's modal
// handler when it installed one (platform/modal/modal.h), else the Qt dialogs, so
// Print and Save As work in a host that installs none.
#include "platform/modal/modal.h"

namespace lumo {

platform::ModalHandler& ControlDialogs();

} // namespace lumo
