// libFuzzer target for clsJPEG's segment walk and writer.
#include "common/clsJPEG.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
std::string outputPath()
{
    static std::string path = [] {
        std::string p = "/tmp/fuzz_jpeg_" + std::to_string(::getpid()) + ".jpg";
        return p;
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clsJPEG jpeg;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!jpeg.ParseBytes(bytes, "fuzz.jpg") || !jpeg.ParsedWithoutProblems())
        return 0;
    jpeg.AC("fuzz");
    jpeg.RemoveExifHeader(size % 2 == 0);
    jpeg.RemoveAllAppHeaders(size % 3 == 0);
    if (!jpeg.WOJF(outputPath()))
        return 0;
    // What was written walks again to its end; the file goes at once, so a
    // long run leaves nothing in /tmp.
    std::ifstream in(outputPath(), std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    in.close();
    std::remove(outputPath().c_str());
    const std::string out = written.str();
    clsJPEG again;
    if (out.size() >= 250 && (!again.ParseBytes(out, "again.jpg") || !again.ParsedWithoutProblems()))
        std::abort();
    return 0;
}
