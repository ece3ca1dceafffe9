#pragma once
// Importers of measuring-machine exports: VDA-FS point sets, comma-separated
// (".asc") and tab-separated (".txt" and any other name) protocol files.
#include "measurement/file_view.h"
#include "measurement/measurement_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GridModel;
}

namespace measurement {

enum class ImportFormat { VdaFs, ProtoCmDos, ProtoCmWin };

// The last extension of the file's name (without the folder) in lower
// case, with its dot (".asc"); empty when the name has none.
std::string LowerExtensionOf(const std::string& fileName);
// The reader for a file, chosen from its name without the folder, case
// ignored: ".vda" anywhere first, then ".asc" anywhere, else tab-separated.
// Users' copies keep their reader: 'x.vda.txt' and 'x.VDA.bak' are VDA-FS,
// 'x.asc.bak' is comma-separated.
ImportFormat ImportFormatOf(const std::string& fileName);
// Whether a file named on its own (report-pages) is an import rather than a
// measurement file: a last extension ".ovx" (any case) makes a measurement
// file whatever stands before it ('welle.asc-alt.ovx'); otherwise ".vda",
// ".asc" or ".txt" anywhere in the name (case ignored) makes an import, read
// as ImportFormatOf says; every other name is a measurement file.
bool IsImportFileName(const std::string& fileName);

// Replaces the points of the point table by those of the file. On success
// CurrentFileTitle, CurrentFilePath and lblImportFile name the file and
// VDA-FS header lines are appended to HeaderLines. A failure changes
// nothing. Modified never changes.
bool Import(MeasurementContext& m, MeasurementFileView& view, const std::string& FileName);

// The readers fill `table` (header row kept, one row per point labelled
// "Punkt  n") and report their own failures: message 13 with the reason
// after its text when the file cannot be read or is malformed (the reason
// names the line), message 19 when it holds no point. `table` is then left
// unspecified. A point needs X and Y as numbers and Z as a number when it is
// given: a line that should be a point but is not (an empty line inside a
// VDA-FS set; a protocol line with a value in X, Y or Z but a missing or
// bad X, Y or Z) refuses the file, so no import leaves a point out or makes
// one of a line that holds none. In protocol files a value is a number,
// quoted or not ("\"4\"" is read as 4), or the word of a value not measured
// ("nan", "inf", "-1.#IND", ...), which refuses its line. Protocol lines
// without a value in X, Y and Z (headings, sums) and ".asc" comments ("$$"
// to the line end) hold no point; the text before a "$$" is read as a line
// of its own. A file in UTF-16 or UTF-32 is refused naming its encoding.
bool ImportFileVDA(const std::string& FileName, platform::GridModel& table, std::vector<std::string>& headerLines);
bool ImportFileProtoCmDos(const std::string& FileName, platform::GridModel& table);
bool ImportFileProtoCmWin(const std::string& FileName, platform::GridModel& table);

// The readers' work on a file's bytes, without messages: false with the
// reason in error (empty error: the file holds no point).
bool ReadVdaBytes(std::string_view bytes, platform::GridModel& table, std::vector<std::string>& headerLines,
                  std::string& error);
bool ReadProtoCmDosBytes(std::string_view bytes, platform::GridModel& table, std::string& error);
bool ReadProtoCmWinBytes(std::string_view bytes, platform::GridModel& table, std::string& error);

} // namespace measurement
