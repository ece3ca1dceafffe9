#pragma once
#include "platform/os/version_info.h"

namespace kelva_btn {
// Version record of the button control library itself (not of its host).
const platform::VersionInfo& libraryVersion();
} // namespace kelva_btn
