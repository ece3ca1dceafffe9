#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// File helpers. Every method reports failure through its result only.
class clsFileQZ {
public:
    // "a.b.c.d" of the file's fixed version record (file or product version);
    // empty when the file carries none.
    static std::string Version(const std::string& file, bool product);
    // Last-modified date (short date) or time (long time) in the user's
    // locale; empty when the file cannot be read.
    static std::string GetDateTime(const std::string& file, bool timeOnly);
    // Copies, replacing an existing target.
    static bool Copy(const std::string& source, const std::string& target);
    // Deletes a file, or every file matching a pattern with "?" and "*" in its
    // name part; false when nothing matched or a deletion failed.
    static bool Delete(const std::string& fileOrPattern);
    // True when the file can be opened for reading (a folder cannot).
    static bool Exists(const std::string& file);
    // Length in bytes; 0 when it cannot be determined.
    static int64_t Size(const std::string& file);
    // Move and Rename are the same operation; an existing target is refused.
    static bool Move(const std::string& source, const std::string& target);
    static bool Rename(const std::string& oldName, const std::string& newName);
    // Adds the paths of the files in `folder` whose lower-cased names match
    // `pattern` ("?", "*", "#" a digit, "[list]", "[!list]"); the paths keep
    // the real names. With `recursive` the subfolders follow, each after the
    // whole folder above it. Entries are taken in name order.
    static void Find(const std::string& folder, const std::string& pattern, bool recursive,
                     std::vector<std::string>& found);
    // Opens the file with the desktop's handler. There is no shell, so
    // `parameters` are not passed on. False when nothing opened it.
    static bool Execute(intptr_t ownerWindow, const std::string& file, const std::string& parameters);
    // Does nothing.
    static bool ExecuteAndWait(intptr_t ownerWindow, const std::string& file,
                               const std::string& parameters);
    // Appends the text (Windows-1252) and CR LF.
    static bool append(const std::string& file, const std::string& text);

    // The window layer installs how a document is opened with the desktop.
    using Opener = std::function<bool(const std::string& path)>;
    static void SetDesktopOpener(Opener opener);
};

// VB-style pattern match, exact case: "?" one character, "*" any run, "#"
// one digit, "[a-c]" one listed character, "[!a-c]" one not listed.
bool LikeMatch(const std::string& text, const std::string& pattern);
