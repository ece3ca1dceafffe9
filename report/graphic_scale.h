#pragma once
// The scale list of the main window's scale box, which the graphic window
// fills, and the item that shows a given drawing scale.
#include <string>
#include <vector>

namespace report {

// 0.1 to 9.9 in steps of 0.1 with one decimal and the program's decimal
// separator: the single-precision counter passes 10.0 by a hair before its
// hundredth step, so 10.0 is no item.
std::vector<std::string> ScaleList();
inline constexpr int kScaleItemCount = 99;

// The item for a scale: 0 (no scale yet) gives item 9 (1.0); any other scale
// the item scale × 10 − 1 (halves to even), a scale beyond the list's ends
// the first or the last item.
int ScaleItemIndex(float scale);

} // namespace report
