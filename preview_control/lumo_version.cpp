/*
 * Returns the library's own version record, defined in LumoEmf_version.h.
 */
#include "preview_control/lumo_version.h"

#include "LumoEmf_version.h"

namespace lumo {
const platform::VersionInfo& libraryVersion() { return version_LumoEmf::info; }
} // namespace lumo
