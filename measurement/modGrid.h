#pragma once

namespace platform {
class GridModel;
}

namespace measurement {

// The point table reset to its header row: 7 columns, header texts 20 to 26
// of GetGridText, every column 1000 twips, X..J right-aligned.
void InitInputGrid(platform::GridModel& table);

void SetInputGridHeaders(platform::GridModel& table);
void SetInputGridColWidths(platform::GridModel& table);
void SetInputGridColAlignment(platform::GridModel& table);

// Label of point row r: "Punkt  " and the row number.
inline constexpr const char* PointLabelPrefix = "Punkt  ";

} // namespace measurement
