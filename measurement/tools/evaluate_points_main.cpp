// evaluate-points [PLANE]: evaluates the points read from standard input
// ("u v" plane coordinates or "x y z" per line, "." decimal) as the XY or the
// given plane and prints the results, 9 significant digits, "-----" where
// not computed or too large for a 32-bit number (then with message 218 on
// standard error and exit code 1).
#include "common/app_context.h"
#include "measurement/evaluate_points.h"
#include "platform/modal/console_modal.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::string plane = argc > 1 ? argv[1] : "XY";
    AppContext() = ApplicationContext{}; // "." decimal, default number format
    // Its failures are its own output lines; a message box besides them is one too.
    return platform::RunConsoleTool("evaluate-points", [&] {
        const measurement::ToolRun run = measurement::EvaluatePoints(std::cin, plane);
        std::cout << run.output;
        std::cerr << run.messages;
        return run.exitCode;
    });
}
