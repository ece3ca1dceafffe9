#pragma once
// What every import that succeeds must hold, checked by the import fuzz
// targets: each row is a point labelled with its number, with X and Y
// numbers and a Z that is a number or empty, and no more rows than lines.
#include "common/number_text.h"
#include "platform/widgets/grid_model.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

inline void CheckImportedPoints(std::string_view bytes, const platform::GridModel& table)
{
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r') + 1;
    if (table.Rows() - 1 > lines)
        std::abort();
    for (int row = 1; row < table.Rows(); ++row) {
        if (table.TextMatrix(row, 0) != "Punkt  " + std::to_string(row))
            std::abort();
        const std::string& z = table.TextMatrix(row, 3);
        if (!numtext::ToTypedNumber(table.TextMatrix(row, 1)) || !numtext::ToTypedNumber(table.TextMatrix(row, 2)) ||
            (!z.empty() && !numtext::ToTypedNumber(z)))
            std::abort();
    }
}
