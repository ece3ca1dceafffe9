#pragma once
#include <string>
#include <string_view>

// Where the programs read and write their files. The program folder holds
// read-only data (Language/, Graphic/, help); it is not writable once
// installed, so everything the programs write (error log, notice answers,
// default INI file) goes to the writable data folder.
namespace locations {

// Folder of the running executable, without a trailing separator.
std::string ProgramFolder();

// The program folder when it is writable; otherwise the user's application
// data folder $XDG_DATA_HOME/kelva/<program> (~/.local/share when unset),
// created on first use. KELVA_DATA_DIR overrides both. No trailing separator.
std::string DataFolder();

// Tests point the data folder at a temporary folder; empty restores the rule.
void OverrideDataFolder(const std::string& folder);

// folder + "/" + name, the separator only when the folder lacks one.
std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace locations
