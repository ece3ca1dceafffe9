/*
 * Fills the scale box's items and maps a drawing scale back to its item.
 */
#include "report/graphic_scale.h"

#include "common/number_text.h"

#include <cmath>

namespace report {

std::vector<std::string> ScaleList()
{
    std::vector<std::string> items;
    for (float s = 0.1f; s <= 10.0f; s += 0.1f) {
        // Formatting and re-reading each counter value smooths the float's drift; the raw counter
        // is used when the text does not parse.
        const float value = numtext::ToSingle(numtext::FloatText(s)).value_or(s);
        items.push_back(numtext::Format(value, "0.0"));
    }
    return items;
}

int ScaleItemIndex(float scale)
{
    if (scale == 0.0f)
        return 9;
    // Example: scale 2.5 gives 2.5 × 10 − 1 = 24, the item "2.5".
    const float position = scale * 10.0f - 1.0f;
    if (!(position > 0.0f)) // NaN included
        return 0;
    if (position >= float(kScaleItemCount - 1))
        return kScaleItemCount - 1;
    return numtext::CInt(position).value_or(0);
}

} // namespace report
