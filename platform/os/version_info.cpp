/*
 * Keeps one process-wide version record in a function-local static; programVersion reads it and
 * setProgramVersion overwrites it by assignment.
 */
#include "platform/os/version_info.h"

namespace platform {

namespace {
VersionInfo& current()
{
    // Version 0.0.0 until setProgramVersion replaces it.
    static VersionInfo info{"Kelva", "", 0, 0, 0, "KELVA", ""};
    return info;
}
} // namespace

std::string VersionInfo::versionText() const
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

const VersionInfo& programVersion() { return current(); }

void setProgramVersion(const VersionInfo& info) { current() = info; }

} // namespace platform
