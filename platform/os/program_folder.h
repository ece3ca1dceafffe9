#pragma once
#include <string>

namespace platform {

// Folder of the running executable, without a trailing separator. Read-only
// data (language files, icons, help, samples) is looked up here.
std::string programFolder();

// Upper-cased file name of the running executable without its folder.
std::string programExeName();

// The executable's file name as the file system spells it ("sheetsmith").
std::string programFileName();

// Tests point the program folder at a fixture folder; empty restores the real one.
void overrideProgramFolder(const std::string& folder);

} // namespace platform
