/*
 * Returns the library's own version record from its generated version header.
 */
#include "button_control/kelva_btn_version.h"

#include "KELVA_Btn_09_12_version.h"

namespace kelva_btn {
const platform::VersionInfo& libraryVersion() { return version_KELVA_Btn_09_12::info; }
} // namespace kelva_btn
