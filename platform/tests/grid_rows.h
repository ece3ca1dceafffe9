#pragma once
#include "platform/widgets/grid_model.h"

#include <string>

// Test helpers: a grid whose rows are named by one letter in column 0 (and
// the same letter with "!" in the last column), and the names read back in
// row order ("." for an empty name).
inline platform::GridModel namedRows(const std::string& names, int cols = 2)
{
    platform::GridModel g(static_cast<int>(names.size()), cols);
    for (int r = 0; r < g.Rows(); ++r) {
        const std::string name(1, names[static_cast<std::size_t>(r)]);
        g.SetTextMatrix(r, 0, name);
        if (cols > 1)
            g.SetTextMatrix(r, cols - 1, name + "!");
    }
    return g;
}

inline std::string rowNames(const platform::GridModel& g)
{
    std::string s;
    for (int r = 0; r < g.Rows(); ++r)
        s += g.TextMatrix(r, 0).empty() ? "." : g.TextMatrix(r, 0);
    return s;
}
