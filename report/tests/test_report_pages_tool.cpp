// The report-pages tool run as a user runs it: its exit code and what it says.
#include "platform/emf/emf_reader.h"
#include "platform/program_folder.h"
#include "platform/tests/scratch_folder.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the tool did not end through a normal exit, for example when a signal
// killed it, so a crash never passes as any exit code; err is all the tool wrote to standard
// error.
struct ToolResult {
    int exitCode = -1;
    std::string err;
};

// Each path is put in single quotes for the shell. Standard output is discarded, standard error
// goes to errFile, and standard input comes from /dev/null so the tool can never wait for input.
ToolResult RunReportPages(const std::string& measurement, const char* kind, const std::string& outDir,
                          const std::string& errFile)
{
    const std::string command = "'" + platform::programFolder() + "/report-pages' '" + measurement + "' " + kind +
                                " '" + outDir + "' >/dev/null 2>'" + errFile + "' </dev/null";
    const int status = std::system(command.c_str());
    ToolResult result;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    // The shell's 2> empties errFile on every run, so reusing one err.txt across runs yields only
    // the messages of the latest run.
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    result.err = text.str();
    return result;
}

} // namespace

// A cell that is no number stops neither tool nor machine with an abort:
// each message is printed, and the tool ends with 1 and a one-line reason.
TEST(ReportPagesTool, ACellThatIsNoNumberEndsWithAReasonNotAnAbort)
{
    platform::test::ScratchFolder folder;
    std::ifstream sample(platform::programFolder() + "/samples/bearing_seat_d40.ovx", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(sample, line);)
        lines.push_back(line);
    ASSERT_GT(lines.size(), 4u);
    // getline stripped only the '\n', so each kept line still ends in '\r'; the replacement keeps
    // that ending, and the loop below adds '\n' back, giving every line the sample's "\r\n".
    lines[4] = "abc|3.4716|12.5000|0|0|1\r"; // point 2's X
    const std::string file = folder.file("bad_cell.ovx");
    {
        std::ofstream out(file, std::ios::binary);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    for (const char* kind : {"graphic", "values"}) {
        SCOPED_TRACE(kind);
        const ToolResult run = RunReportPages(file, kind, folder.file(std::string("out_") + kind),
                                              folder.file("err.txt"));
        EXPECT_EQ(run.exitCode, 1) << run.err;
        ASSERT_FALSE(run.err.empty());
        // Searching from size()-2 skips the final newline and finds the one before the last line.
        // For "a\nreport-pages: x\n" (18 chars), the search from 16 finds index 1, so the last
        // line starts at 2. With no earlier newline, npos+1 wraps to 0 and the whole text counts.
        const std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
        // rfind(prefix, 0) == 0 is a starts-with test.
        EXPECT_EQ(last.rfind("report-pages: ", 0), 0u) << run.err;
        // The C++ runtime prints "terminate" when an uncaught exception ends the process.
        EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
    }
}

TEST(ReportPagesTool, AGoodMeasurementGivesItsPages)
{
    platform::test::ScratchFolder folder;
    const ToolResult run = RunReportPages(platform::programFolder() + "/samples/bearing_seat_d40.ovx", "graphic",
                                          folder.file("out"), folder.file("err.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder.file("out/page-1.emf")));
}

// The templates that ship are the ones the tool writes today, and they carry
// what a signed report needs besides the results.
TEST(ReportTemplatesTool, ShippedTemplatesAreWhatTheToolWrites)
{
    platform::test::ScratchFolder folder;
    const std::string command = "'" + platform::programFolder() + "/make-report-templates' '" + folder.path().string() +
                                "' >/dev/null 2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"Ovalix-Graphic-Template.slz", "Ovalix-Value-Template.slz"}) {
        SCOPED_TRACE(name);
        const std::string written = platform::test::readWholeFile(folder.file(name));
        ASSERT_FALSE(written.empty());
        // The shipped file must match byte for byte; the message tells how to refresh data/.
        EXPECT_EQ(platform::test::readWholeFile(std::string(KELVA_TEST_DATA) + "/../../../data/" + name), written)
            << "data/ is out of date: run make-report-templates data";
        for (const char* key : {"{MG}", "{SC}", "{MAXD}", "{MIND}", "{UTOL}", "{LTOL}", "{AUDITOR}", "{DEPART}"})
            EXPECT_NE(written.find(key), std::string::npos) << key;
    }
}

// Both report pages of a sample as a user prints them, rendered by emf-render
// at 150 dpi: every text resolved, nothing raw, the smallest diameter and the
// magnification on the page, the auditor above the signature line.
TEST(ReportPagesTool, BothReportPagesShowWhatASignedReportNeeds)
{
    platform::test::ScratchFolder folder;
    const std::string sample = platform::programFolder() + "/samples/bearing_seat_d40.ovx";
    // When KELVA_SCREENSHOTS is set, the PNGs are written there and outlive the test; otherwise
    // they go into the scratch folder.
    const char* grabs = std::getenv("KELVA_SCREENSHOTS");
    for (const char* kind : {"graphic", "values"}) {
        SCOPED_TRACE(kind);
        const std::string out = folder.file(std::string("pages_") + kind);
        const ToolResult run = RunReportPages(sample, kind, out, folder.file("err.txt"));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string page = out + "/page-1.emf";
        platform::emf::EmfDocument doc;
        std::string error;
        ASSERT_TRUE(platform::emf::ReadEmfFile(page, doc, error)) << error;
        std::u16string all;
        for (const auto& record : doc.records)
            if (const auto* text = platform::emf::PayloadIf<platform::emf::TextArg>(record.data)) {
                // The text is trimmed first, so leading blanks cannot hide a '#'; a '#' at the
                // start or any brace counts as unresolved field text.
                const QString shown = QString::fromStdU16String(text->text).trimmed();
                EXPECT_FALSE(shown.startsWith('#')) << shown.toStdString();
                EXPECT_FALSE(shown.contains('{') || shown.contains('}')) << shown.toStdString();
                // Texts are joined one per line, so a phrase split across two text records is not
                // found.
                all += text->text + u'\n';
            }
        const QString texts = QString::fromStdU16String(all);
        // fromUtf8 is needed because the literals hold ß and ö in UTF-8.
        for (const char* expected : {"Kleinster", "Vergrößerung", "Maßstab", "M. Beispiel", "Unterschrift"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;

        const std::string png = (grabs ? std::string(grabs) : folder.path().string()) + "/report_" + kind + ".png";
        const std::string render = "'" + platform::programFolder() + "/emf-render' '" + page + "' '" + png +
                                   "' 150 >/dev/null 2>&1 </dev/null";
        ASSERT_EQ(std::system(render.c_str()), 0);
        const QImage image(QString::fromStdString(png));
        ASSERT_FALSE(image.isNull());
        // A4 is 210 × 297 mm; at 150 dpi that is 210/25.4×150 ≈ 1240.2 by 297/25.4×150 ≈ 1753.9
        // pixels, and the tolerance of 2 covers rounding.
        EXPECT_NEAR(image.width(), 1240, 2); // A4 at 150 dpi
        EXPECT_NEAR(image.height(), 1754, 2);
    }
}
