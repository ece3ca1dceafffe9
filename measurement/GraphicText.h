#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace measurement {

// A user text on the circle graphic, at plane coordinates in mm.
struct GraphicText {
    float X = 0;
    float Y = 0;
    std::string Text; // empty for a deleted text
    std::string FontName;
    std::string FontSize; // a number as text
    int32_t Color = 0;    // RGB

    bool operator==(const GraphicText&) const = default;
};

// The texts of the open measurement. Index 0 is never used; indexes
// 1..UBound are. Count is the number of texts that are not empty.
struct GraphicTextList {
    std::vector<GraphicText> Texts{GraphicText{}};
    int32_t Count = 0;

    int32_t UBound() const { return static_cast<int32_t>(Texts.size()) - 1; }
    // One empty element, count and upper bound 0.
    void Clear();
};

} // namespace measurement
