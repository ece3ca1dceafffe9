/*
 * Answers system queries from the application context and POSIX calls: each configured folder gets
 * a trailing "/" when set, and the user name falls back to USER.
 */
#include "common/clsSystem.h"

#include "common/app_context.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {
std::string withSeparator(std::string folder)
{
    // An empty folder stays empty instead of becoming "/".
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}
} // namespace

int32_t clsSystem::Version() { return 95; }

std::string clsSystem::WinSysDir() { return withSeparator(AppContext().SystemFolder); }

std::string clsSystem::WinDir() { return withSeparator(AppContext().WindowsFolder); }

std::string clsSystem::User(int16_t kind)
{
    if (kind == 1) {
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
            return pw->pw_name;
        const char* user = std::getenv("USER");
        return user ? user : "";
    }
    char host[256] = {};
    // A truncated name may lack its terminator; the zeroed buffer and the size one short keep the
    // last byte zero.
    if (::gethostname(host, sizeof host - 1) != 0)
        return {};
    return host;
}
