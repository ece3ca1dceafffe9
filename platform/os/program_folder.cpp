/*
 * Finds the running executable once through the /proc/self/exe link and derives its folder and
 * file names from that path. A folder set with overrideProgramFolder wins over the real one, and
 * an unreadable link makes the folder fall back to the current directory.
 */
#include "platform/os/program_folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {
std::string& overrideValue()
{
    // Empty means no override; overrideProgramFolder writes it and programFolder reads it.
    static std::string value;
    return value;
}

// The program's file stays where it is while it runs; the folder is asked
// for at every language lookup.
const std::filesystem::path& exePath()
{
    static const std::filesystem::path path = [] {
        std::error_code ec;
        auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
        // A failed read is kept as an empty path, so later calls never retry it and both name
        // functions return empty strings.
        return ec ? std::filesystem::path() : p;
    }();
    return path;
}
} // namespace

std::string programFolder()
{
    if (!overrideValue().empty())
        return overrideValue();
    const auto& p = exePath();
    return p.empty() ? std::filesystem::current_path().string() : p.parent_path().string();
}

std::string programExeName()
{
    std::string name = exePath().filename().string();
    // Each byte goes through unsigned char first, because passing a negative char to toupper is
    // undefined.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

std::string programFileName() { return exePath().filename().string(); }

void overrideProgramFolder(const std::string& folder) { overrideValue() = folder; }

} // namespace platform
