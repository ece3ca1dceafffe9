// libFuzzer target: the template reader with both programs' hooks. Any input
// must give a result, never a crash, a hang or unbounded memory.
#include "templates/slz_reader.h"
#include "templates/slz_writer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    templates::TemplateDocument designer;
    if (templates::ReadSLZ(designer, bytes, templates::DesignerReadHooks()).ok()) {
        // Whatever was read, the writer must put down in a form that reads
        // again, under either decimal separator.
        for (char decimal : {'.', ','}) {
            templates::TemplateDocument again = designer;
            if (!templates::ReadSLZ(again, templates::SlzText(designer, decimal), templates::DesignerReadHooks()).ok())
                std::abort();
        }
    }
    templates::TemplateDocument ovalix;
    templates::ReadSLZ(ovalix, bytes, templates::OvalixReadHooks("", [](const std::string& c) { return c; }));
    return 0;
}
