/*
 * Resolves the folders the programs read from and write to. The data folder is chosen in order:
 * test override, KELVA_DATA_DIR, a writable program folder, then the XDG rule. Each chosen folder
 * is created as needed, except the program folder.
 */
#include "common/locations.h"

#include "platform/os/program_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace locations {

namespace {
std::string& overrideValue()
{
    // A function-local static, so OverrideDataFolder and DataFolder share one value, initialised
    // on first use.
    static std::string value;
    return value;
}

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string ensured(const std::string& folder)
{
    std::error_code ec;
    // The error_code overload swallows failures, so the folder is returned even when it could not
    // be created.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::string programName()
{
    std::string name = std::filesystem::path(platform::programExeName()).stem().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // An executable whose stem is empty falls back to "kelva".
    return name.empty() ? std::string("kelva") : name;
}
} // namespace

std::string ProgramFolder() { return platform::programFolder(); }

std::string DataFolder()
{
    if (!overrideValue().empty())
        return ensured(overrideValue());
    if (std::string fromEnv = env("KELVA_DATA_DIR"); !fromEnv.empty())
        return ensured(fromEnv);
    const std::string program = ProgramFolder();
    // The program folder is returned as it is, without creating anything, when access reports it
    // writable for this process.
    if (::access(program.c_str(), W_OK) == 0)
        return program;
    std::string base = env("XDG_DATA_HOME");
    if (base.empty())
        base = JoinPath(env("HOME"), ".local/share");
    return ensured(JoinPath(JoinPath(base, "kelva"), programName()));
}

void OverrideDataFolder(const std::string& folder) { overrideValue() = folder; }

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && out.back() != '/')
        out.push_back('/');
    out += name;
    return out;
}

} // namespace locations
