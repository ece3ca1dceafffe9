#pragma once
// The global data file (".gda"): the header data alone, to be loaded into
// several measurements, and the Global menu's commands on it.
#include "measurement/GlobalData.h"
#include "measurement/file_view.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace measurement {

// Writes the header data; the file is replaced only when the whole file was
// written. A failure shows message 20 and leaves the file as it was.
bool SaveGlobalDataFile(const GlobalData& data, MeasurementFileView& view, const std::string& FileName);
// Reads the header data; they change only when the whole file was read. A
// failure (also a file older than 1.2.0) shows message 13 with its reason
// after the message's text, and changes nothing.
bool OpenGlobalDataFile(GlobalData& data, MeasurementFileView& view, const std::string& FileName);

// The bytes SaveGlobalDataFile writes; false with the reason in error.
bool GlobalDataFileBytes(const GlobalData& data, std::string& bytes, std::string& error);
// The characters of the header data that the file's Windows-1252 cannot
// hold, each once; none when the file cannot be written at all.
std::u32string GlobalDataFileMissingCharacters(const GlobalData& data);
// Reads a file's bytes into data as OpenGlobalDataFile does, without
// messages; false with the reason (naming the line) in error.
bool ReadGlobalDataBytes(std::string_view bytes, GlobalData& data, std::string& error);

// The open and save dialogs of the Global menu, opened in initialFolder
// (setting "Path Global"). True with the chosen path in FileName; false
// with FileName unchanged when the user cancelled.
bool GetOpenGlobalDataFileName(const std::string& initialFolder, std::string& FileName);
bool GetSaveGlobalDataFileName(const std::string& initialFolder, std::string& FileName);

// What the Global menu keeps for the whole run.
struct GlobalDataMenu {
    std::string GlobalDataFileName; // the file Save writes; set by Load and Save as
    std::string PathGlobal;         // start folder of the dialogs
};

// Global menu: 0 Load, 2 Save, 3 Save as; other indexes do nothing. A failed
// Load keeps the previous file name; none of them changes Modified.
void mnuGlobalItem_Click(int16_t Index, GlobalData& data, GlobalDataMenu& menu, MeasurementFileView& view);

} // namespace measurement
