#pragma once
#include <cstdint>
#include <string>

// The program-wide settings that the start-up fills once and every service reads.
struct ApplicationContext {
    // Index of the built-in message language: 1 German, 2 English.
    int16_t Language = 1;
    // "major.minor.revision" of the running program.
    std::string AppVersion;
    // The program's name in capitals; message-box titles start with it.
    std::string ProductCode;
    // "," or "." once the start-up has settled it; "." until then.
    std::string DecimalSeparator = ".";
    // Pattern for computed values shown to the user.
    std::string NumberFormat = "0.000";
    // Platform flag kept from IsWinNT(); Linux takes the NT branches.
    bool IsNT = true;
    // Stand-ins for the Windows and the system folder; Linux has neither, so
    // they stay empty unless configured.
    std::string WindowsFolder;
    std::string SystemFolder;

    // The decimal character the number routines use: "," when the separator
    // is ",", "." for anything else.
    char decimalChar() const;
    // The grouping character that goes with it ("." beside ",", else ",").
    char groupingChar() const;
};

// The one context of the running program. Tests reset it with
// `AppContext() = ApplicationContext{}`.
ApplicationContext& AppContext();

// The user's locale (LC_NUMERIC) reduced to "," or ".".
std::string DecimalSeparatorFromLocale();

// Name of the user's locale for one category ("LC_NUMERIC", "LC_TIME"):
// LC_ALL, then the category's variable, then LANG; "C" when none is set.
std::string UserLocaleName(const char* category);
