#pragma once
#include "platform/os/version_info.h"

namespace lumo {
// Version record of the LumoEmf control library itself (not of its host).
const platform::VersionInfo& libraryVersion();
} // namespace lumo
