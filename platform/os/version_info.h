#pragma once
#include <string>

namespace platform {

// Version record of one executable or control library, filled by CMake.
struct VersionInfo {
    std::string name;
    std::string description;
    int major = 0;
    int minor = 0;
    int revision = 0;
    std::string company;
    std::string copyright;

    // "major.minor.revision", the form every caption and log shows.
    std::string versionText() const;
};

// The maker's web address that both programs' about boxes show and open.
// Built in: a text from a language file could otherwise make the link open
// any program or file.
inline constexpr const char* kMakerWebAddress = "https://www.kelva.example";

// The running program's record; main() sets it before anything reads it.
const VersionInfo& programVersion();
void setProgramVersion(const VersionInfo& info);

} // namespace platform
