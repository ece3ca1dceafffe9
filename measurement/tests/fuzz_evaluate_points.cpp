// libFuzzer target: evaluate-points' reading and the whole evaluation on
// arbitrary text (first byte picks the plane).
#include "common/app_context.h"
#include "measurement/evaluate_points.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const planes[] = {"XY", "YZ", "ZX", "xy"};
    const std::string plane = planes[data[0] % 4];
    AppContext() = ApplicationContext{};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const measurement::ToolRun run = measurement::EvaluatePoints(in, plane);
    if (run.exitCode != 0 && run.messages.empty())
        __builtin_trap(); // a failure must say why
    return 0;
}
