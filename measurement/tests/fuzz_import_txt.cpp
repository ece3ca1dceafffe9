// libFuzzer target: one importer on any bytes; never a crash or a hang, and
// what it reads is points.
#include "common/app_context.h"
#include "measurement/modImport.h"
#include "measurement/tests/fuzz_import_points.h"
#include "platform/widgets/grid_model.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AppContext().DecimalSeparator = ",";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::GridModel table(1, 7);
    std::string error;
    if (measurement::ReadProtoCmWinBytes(bytes, table, error))
        CheckImportedPoints(bytes, table);
    return 0;
}
