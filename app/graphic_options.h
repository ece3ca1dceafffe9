#pragma once
// The circle graphic keeps its own copy of the options it reads
// (report::GraphicOptions()); this brings it in step with the program's
// settings. Called after the settings are read and after every dialog or
// control that changes them.
namespace report {
struct GraphicSettings;
}

namespace app {

struct Settings;

// Copies pen width, point distance, axis-symbol place, the CoordSys values and
// the thirteen line styles and colours. The print mode is the print command's
// and stays as it is.
void CopyGraphicOptions(const Settings& settings, report::GraphicSettings& graphic);
// The same from AppSettings() into report::GraphicOptions(); reading, storing
// and resetting the settings (modRegistry) call it.
void ApplyGraphicOptions();

} // namespace app
