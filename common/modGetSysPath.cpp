/*
 * Reads the two configured folders from the application context, adding "/" on request.
 */
#include "common/modGetSysPath.h"

#include "common/app_context.h"

namespace {
std::string folder(const std::string& configured, bool withSeparator)
{
    // An unset folder stays empty even with withSeparator, so it never becomes "/".
    if (configured.empty())
        return {};
    return withSeparator ? configured + "/" : configured;
}
} // namespace

std::string GetSystemPath(bool withSeparator) { return folder(AppContext().SystemFolder, withSeparator); }

std::string GetWindowsPath(bool withSeparator) { return folder(AppContext().WindowsFolder, withSeparator); }
