// libFuzzer target: the measurement-file reader. Any input gives a result,
// never a crash; whatever it accepts is written in a form that reads again.
#include "common/app_context.h"
#include "measurement/modOvalixFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AppContext().AppVersion = "2.5.2";
    AppContext().DecimalSeparator = ",";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    measurement::MeasurementContext m;
    std::string error;
    if (!measurement::ReadOvalixBytes(bytes, m, error))
        return 0;
    std::string written;
    if (!measurement::OvalixFileBytes(m, written, error))
        std::abort();
    measurement::MeasurementContext again;
    if (!measurement::ReadOvalixBytes(written, again, error) || again.PointTable.Rows() != m.PointTable.Rows() ||
        again.GraphicTexts.Count != m.GraphicTexts.Count)
        std::abort();
    return 0;
}
