// libFuzzer target: the global-data-file reader; what it accepts is written
// in a form that reads again.
#include "common/app_context.h"
#include "measurement/modGlobalDataFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AppContext().AppVersion = "2.5.2";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    measurement::GlobalData g;
    std::string error;
    if (!measurement::ReadGlobalDataBytes(bytes, g, error))
        return 0;
    std::string written;
    measurement::GlobalData again;
    if (!measurement::GlobalDataFileBytes(g, written, error) || !measurement::ReadGlobalDataBytes(written, again, error) ||
        again.FileInfoLast != g.FileInfoLast)
        std::abort();
    return 0;
}
