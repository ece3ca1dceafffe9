#pragma once
// The program's one-line progress call: draws through the program's progress
// bar into the strip of its main window.
#include <cstdint>
#include <string>

namespace common {

class ProgressStrip;
class clsProgressBar;

// Strip widths in twips: the main program's and the designer's.
inline constexpr int32_t kOvalixStripTwips = 8520;
inline constexpr int32_t kSheetsmithStripTwips = 2950;

// The main window's load handler names its strip and the bar's width; null
// detaches it again when the window unloads.
void SetProgressStrip(ProgressStrip* strip, int32_t widthTwips);
clsProgressBar& ProgressBar();

void ShowProgress(int16_t percent, const std::string& caption);

} // namespace common
