#pragma once
#include <cstdint>
#include <string>

// System information. Linux has no Windows or system folder: both are the
// configurable paths of the application context, empty by default.
class clsSystem {
public:
    // 35 for a system of major version 3, else 95; always 95 here.
    static int32_t Version();
    // The configured system folder with a trailing separator; empty when none.
    static std::string WinSysDir();
    // The configured Windows folder with a trailing separator; empty when none.
    static std::string WinDir();
    // kind 1: the user's login name; any other kind: the computer name.
    static std::string User(int16_t kind);
};
