#pragma once
// The point table of the evaluation tests, filled from rows of X, Y, Z texts.
#include "platform/widgets/grid_model.h"

#include <string>
#include <vector>

namespace measurement::testing {

// Replaces the points by `rows`, one row a point, their texts from column 1 on.
inline void SetPointRows(platform::GridModel& table, const std::vector<std::vector<std::string>>& rows)
{
    table.SetRows(1);
    for (const auto& row : rows) {
        const int r = table.Rows();
        table.AddRow();
        for (std::size_t c = 0; c < row.size(); ++c)
            table.SetTextMatrix(r, static_cast<int>(c) + 1, row[c]);
    }
}

} // namespace measurement::testing
