// A file of nothing but line ends, as large as a measuring machine's export
// can be: each reader holds little more than the file's bytes while it reads
// it, and the measurement and global data files are refused at their first
// line, which decides. A program of its own, since it counts every allocation.
#include "heap_counter.h"

#include "measurement/modGlobalDataFile.h"
#include "measurement/modImport.h"
#include "measurement/modOvalixFile.h"
#include "platform/widgets/grid_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace measurement;

namespace {

struct Reader {
    const char* name;
    // False with the reason; an import that finds no point gives no reason.
    std::function<bool(std::string_view, std::string&)> read;
    bool refusedAtLineOne; // the first line decides
};

const std::vector<Reader>& Readers()
{
    static const std::vector<Reader> readers{
        {"measurement file",
         [](std::string_view bytes, std::string& error) {
             MeasurementContext m;
             return ReadOvalixBytes(bytes, m, error);
         },
         true},
        {"global data file",
         [](std::string_view bytes, std::string& error) {
             GlobalData data;
             return ReadGlobalDataBytes(bytes, data, error);
         },
         true},
        {"VDA-FS",
         [](std::string_view bytes, std::string& error) {
             platform::GridModel table(1, 7);
             std::vector<std::string> header;
             return ReadVdaBytes(bytes, table, header, error);
         },
         false},
        {".asc",
         [](std::string_view bytes, std::string& error) {
             platform::GridModel table(1, 7);
             return ReadProtoCmDosBytes(bytes, table, error);
         },
         false},
        {".txt",
         [](std::string_view bytes, std::string& error) {
             platform::GridModel table(1, 7);
             return ReadProtoCmWinBytes(bytes, table, error);
         },
         false},
    };
    return readers;
}

TEST(ReaderMemory, AFileOfEmptyLinesCostsLessThanItsOwnSizeAndIsRefused)
{
    constexpr std::size_t Size = std::size_t(16) << 20;
    std::string crs(Size, '\r');
    std::string crlfs;
    crlfs.reserve(Size);
    while (crlfs.size() < Size)
        crlfs += "\r\n";
    for (const auto& [content, bytes] : {std::pair{"16 MB of CR", &crs}, std::pair{"8 M CR LF pairs", &crlfs}}) {
        for (const Reader& reader : Readers()) {
            SCOPED_TRACE(std::string(reader.name) + ", " + content);
            std::string error;
            bool read = true;
            const std::int64_t peak = heap_counter::PeakGrowth([&] { read = reader.read(*bytes, error); });
            EXPECT_FALSE(read);
            EXPECT_LT(peak, std::int64_t(bytes->size())) << "bytes of heap held beyond the file's";
            if (reader.refusedAtLineOne)
                EXPECT_EQ(error.rfind("Zeile 1:", 0), 0u) << error;
            else
                EXPECT_EQ(error, "") << "no point in the file";
        }
    }
}

} // namespace
