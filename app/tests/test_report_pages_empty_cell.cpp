// report-pages on a measurement with an empty coordinate cell: it names the
// cell as it names one that holds no number, and ends with its reason.
#include "platform/os/program_folder.h"
#include "platform/tests/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// The sample with its lines changed by `edit`, written as `name`.
std::string EditedSample(platform::test::ScratchFolder& folder, const std::string& name,
                         void (*edit)(std::vector<std::string>&))
{
    std::ifstream sample(platform::programFolder() + "/samples/bearing_seat_d40.ovx", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(sample, line);)
        lines.push_back(line);
    EXPECT_GT(lines.size(), 40u);
    edit(lines);
    const std::string file = folder.file(name);
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines)
        out << line << '\n';
    return file;
}

// What the tool writes on its error output, and its exit code.
std::pair<int, std::string> RunTool(platform::test::ScratchFolder& folder, const std::string& measurement)
{
    const std::string err = folder.file("err.txt");
    const std::string command = "'" + platform::programFolder() + "/report-pages' '" + measurement + "' values '" +
                                folder.file("out") + "' >/dev/null 2>'" + err + "' </dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

} // namespace

TEST(ReportPagesEmptyCell, TheEmptyCellIsNamedAndTheToolEndsWithItsReason)
{
    struct Case {
        const char* name;
        void (*edit)(std::vector<std::string>&);
        const char* named;
    };
    // Line 3 is point 1; a point line is X|Y|Z|I|J|K.
    const Case cases[] = {
        {"point 2 without X",
         [](std::vector<std::string>& lines) { lines[4] = lines[4].substr(lines[4].find('|')); },
         "frmApplication.GetActualDiameter: Typen unvertr\xC3\xA4glich: Zeile 2, Spalte 1 ist leer, das ist keine "
         "Zahl.\n"},
        {"point 3 without Y",
         [](std::vector<std::string>& lines) {
             std::string& line = lines[5];
             const std::size_t first = line.find('|');
             line.erase(first + 1, line.find('|', first + 1) - first - 1);
         },
         "frmApplication.GetActualCrossValue: Typen unvertr\xC3\xA4glich: Zeile 3, Spalte 2 ist leer, das ist keine "
         "Zahl.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::test::ScratchFolder folder;
        const auto [exitCode, err] = RunTool(folder, EditedSample(folder, "empty_cell.ovx", c.edit));
        EXPECT_EQ(exitCode, 1) << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        EXPECT_NE(err.find("message 212"), std::string::npos) << err;
    }
}
