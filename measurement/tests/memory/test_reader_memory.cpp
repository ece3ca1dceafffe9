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

// Files that look like point files but hold no point: a measurement file of
// 8 MB and a VDA-FS file of 32 MB whose announced points are empty lines, and 16 MB of lines that
// hold an X alone. Each is refused at the line that shows it, holding far
// less than the file's own size, instead of building millions of rows.
TEST(ReaderMemory, FilesOfEmptySetsOrLonelyXAreRefusedWhereTheyShowIt)
{
    std::string vda;
    vda.reserve(std::size_t(33) << 20);
    for (int n = 1; n <= 500; ++n) {
        vda += "P" + std::to_string(n) + " = PSET / 32000\r\n";
        for (int k = 0; k < 32000; ++k)
            vda += "\r\n";
    }
    const auto lines = [](const char* line) {
        std::string s;
        s.reserve(std::size_t(16) << 20);
        while (s.size() < (std::size_t(16) << 20))
            s += line;
        return s;
    };
    // A measurement file that announces 8 000 000 points, each an empty line.
    std::string ovx = "Version: 2.5.2\r\n 8000000 \r\nXY\r\n";
    ovx.append(8000000, '\n');
    const std::string asc = lines("a,1\n");
    const std::string txt = lines("a\t1\n");
    // The first set line is read as the header line and its 32000 lines as
    // the header block: the second set's first point is line 32003.
    const struct {
        const Reader& reader;
        const std::string& bytes;
        const char* refusal;
    } cases[] = {
        {Readers()[0], ovx, "Zeile 4: Punkt 1 fehlt, die Zeile ist leer."},
        {Readers()[2], vda, "Zeile 32003: Punkt 1 von 32000 des Satzes ist eine leere Zeile."},
        {Readers()[3], asc, "Zeile 1: der Wert Y des Punktes fehlt."},
        {Readers()[4], txt, "Zeile 1: der Wert Y des Punktes fehlt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader.name);
        std::string error;
        bool read = true;
        const std::int64_t peak = heap_counter::PeakGrowth([&] { read = c.reader.read(c.bytes, error); });
        EXPECT_FALSE(read);
        EXPECT_EQ(error, c.refusal);
        EXPECT_LT(peak, std::int64_t(c.bytes.size()) / 8) << "bytes of heap held";
    }
}

} // namespace

// One line of 16 MB: of nothing but commas or tabs, a point followed by
// millions of separators or by a long comment, or a point whose X has
// millions of digits. A line is judged by the fields a point can hold (the
// name, X, Y and Z), so it costs a look at its bytes, not a field for every
// separator nor a copy of a long field: the first two hold no point, the
// others give their one point.
TEST(ReaderMemory, ALongLineCostsALookAtItsBytes)
{
    constexpr std::size_t Size = std::size_t(16) << 20;
    const struct {
        const char* what;
        bool tabs;
        std::string bytes;
        int points;
    } cases[] = {
        {".asc of commas", false, std::string(Size, ','), 0},
        {".txt of tabs", true, std::string(Size, '\t'), 0},
        {".asc point, then commas", false, "P1, 1, 2, 3" + std::string(Size, ','), 1},
        {".txt point, then tabs", true, "P1\t1\t2\t3" + std::string(Size, '\t'), 1},
        {".asc point, then a comment", false, "P1, 1, 2, 3 $$ " + std::string(Size, ','), 1},
        // X is "7." and 16 M zeros, a valid 7.0: read in place, its cell holds "7".
        {".asc point of a long X", false, "P1, 7." + std::string(Size, '0') + ", 2, 3", 1},
        {".txt point of a long X", true, "P1\t7." + std::string(Size, '0') + "\t2\t3", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::GridModel table(1, 7);
        std::string error;
        bool read = false;
        const std::int64_t peak = heap_counter::PeakGrowth([&] {
            read = c.tabs ? ReadProtoCmWinBytes(c.bytes, table, error) : ReadProtoCmDosBytes(c.bytes, table, error);
        });
        EXPECT_EQ(read, c.points > 0);
        EXPECT_EQ(error, "") << "a point, or no point in the file";
        ASSERT_EQ(table.Rows(), 1 + c.points);
        if (c.points > 0) {
            EXPECT_EQ(table.TextMatrix(1, 3), "3");
            EXPECT_LE(table.TextMatrix(1, 1).size(), 1u) << "X is 1 or 7";
        }
        EXPECT_LT(peak, std::int64_t(c.bytes.size()) / 64) << "bytes of heap held";
    }
}
