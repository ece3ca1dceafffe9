#pragma once
// The measurement file (".ovx"): points, plane, header data, graphic
// settings, VDA-FS header lines and graphic texts of one measurement.
#include "measurement/file_view.h"
#include "measurement/measurement_state.h"

#include <string>
#include <string_view>

namespace measurement {

// Writes the measurement to FileName in the current format. The file is
// replaced only when the whole file was written; a failure goes to the
// error dialog and leaves the file and the point table as they were.
// Magnification 0 becomes 1. Neither Modified nor CurrentFile changes.
bool SaveOvalixFile(MeasurementContext& m, MeasurementFileView& view, const std::string& FileName);

// Reads a measurement file of any version written. The measurement changes
// only when the whole file was read; a failure goes to the error dialog and
// leaves it as it was (CurrentFileTitle and CurrentFilePath become empty).
// Header lines are appended; graphic texts are replaced only by files that hold them.
bool OpenOvalixFile(MeasurementContext& m, MeasurementFileView& view, const std::string& FileName);

// The bytes SaveOvalixFile writes; false with the reason in error.
bool OvalixFileBytes(MeasurementContext& m, std::string& bytes, std::string& error);
// The characters of the measurement that the file's Windows-1252 cannot
// hold, each once; none when the file cannot be written at all.
std::u32string OvalixFileMissingCharacters(const MeasurementContext& m);
// Reads a file's bytes into m as OpenOvalixFile does, without the view.
bool ReadOvalixBytes(std::string_view bytes, MeasurementContext& m, std::string& error);

} // namespace measurement
