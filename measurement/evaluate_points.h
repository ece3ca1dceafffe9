#pragma once
#include <istream>
#include <string>

namespace measurement {

// The developer tool evaluate-points as a function, for the tool, its tests
// and its fuzz target.
struct ToolRun {
    std::string output;   // the result lines
    std::string messages; // messages of the evaluation, one a line
    int exitCode = 0;     // 1 after any message
};

// Numbers are read with the application context's decimal separator.
ToolRun EvaluatePoints(std::istream& input, const std::string& plane);

} // namespace measurement
