// The report-pages tool run as a user runs it: its exit code, what it says,
// and that its pages are those of the program's Preview.
#include "app/modRegistry.h"
#include "app/report_pages.h"
#include "app/tests/circle_beyond_float.h"
#include "app/tests/fake_window.h"
#include "measurement/modEvaluation.h"
#include "measurement/modOvalixFile.h"
#include "measurement/value_lines.h"
#include "platform/emf/emf_reader.h"
#include "platform/modal/modal_script.h"
#include "platform/os/program_folder.h"
#include "platform/tests/scratch_folder.h"
#include "report/modCoordSys.h"
#include "report/modGraphicState.h"
#include "platform/testing/screenshots.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct ToolResult {
    int exitCode = -1;
    std::string err;
};

ToolResult RunReportPages(const std::string& measurement, const char* kind, const std::string& outDir,
                          const std::string& errFile, const std::string& environment = {},
                          const std::string& toolFolder = platform::programFolder())
{
    const std::string command = environment + "'" + toolFolder + "/report-pages' '" + measurement + "' " + kind +
                                " '" + outDir + "' >/dev/null 2>'" + errFile + "' </dev/null";
    const int status = std::system(command.c_str());
    ToolResult result;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    result.err = text.str();
    return result;
}

// What a command prints on standard output.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The emf-dump listing of every page-N.emf in the folder, in page order.
std::vector<std::string> Listings(const fs::path& dir)
{
    std::vector<std::string> pages;
    for (int k = 1; fs::exists(dir / ("page-" + std::to_string(k) + ".emf")); ++k)
        pages.push_back(Output("'" + platform::programFolder() + "/emf-dump' '" +
                               (dir / ("page-" + std::to_string(k) + ".emf")).string() + "'"));
    return pages;
}

// The preview control of the program, copying the pages it is shown.
struct CopyPages : report::PreviewHandOff {
    explicit CopyPages(fs::path folder) : dir(std::move(folder)) { fs::create_directories(dir); }
    void Preview(std::int16_t count, const std::vector<std::string>& files) override
    {
        for (int k = 1; k <= count; ++k)
            fs::copy_file(files[k], dir / ("page-" + std::to_string(k) + ".emf"));
    }
    void PrintDirect(std::int16_t, const std::vector<std::string>&, std::int16_t, std::int16_t, bool) override
    {
        ADD_FAILURE() << "printed instead of previewed";
    }
    fs::path dir;
};

// File > Preview of the program with the sample open (or imported by File >
// Import with the plane XY chosen) and evaluated, the default settings and
// the graphic buttons the tool presses, at `at`.
void ProgramPreview(const std::string& sample, const std::string& child, const fs::path& dir, std::time_t at,
                    bool import = false)
{
    measurement::MeasurementContext& m = measurement::Measurement();
    m = measurement::MeasurementContext{};
    FakeWindow window;
    app::ResetSettingsRun();
    app::SetDefaultProfile();
    report::Graphic() = report::GraphicState{};
    report::DrawFlags& f = report::Graphic().Flags;
    f.ConnectionLine = f.MiddleAxis = f.CoordAxis = f.NomDiam = f.UT = f.OT = true;
    f.EnvelopingDiam = f.FittingInDiam = f.Legend = true;

    CopyPages preview(dir);
    app::ReportPages pages({m, app::AppSettings(), report::Graphic()}, preview);
    pages.ShowFailure = [](const std::string& message) { ADD_FAILURE() << message; };
    std::tm local{};
    ASSERT_TRUE(localtime_r(&at, &local));
    pages.FixedTime = local;
    app::RecentFiles recent;
    app::FileCommands commands(m, window, window, window, pages, recent);
    if (import) {
        platform::ScriptedModal script([](const std::string& message) { ADD_FAILURE() << message; });
        script.answerOpenFile(sample);
        commands.mnuFileItem_Click(app::fileImport);
        ASSERT_EQ(m.Document.CurrentFilePath, sample) << "not imported";
        measurement::mnuPlaneItem_Click(m, window, 0);
    } else {
        std::string bytes, error;
        ASSERT_TRUE(measurement::ReadFileBytes(sample, bytes, error) && measurement::ReadOvalixBytes(bytes, m, error))
            << error;
    }
    measurement::CalculateResults(m, window);
    report::DefineDeviceCoordSysEMF({m, app::AppSettings(), report::Graphic()});
    window.activeChild = child;
    commands.mnuFileItem_Click(app::filePreview);
    m = measurement::MeasurementContext{};
    report::Graphic() = report::GraphicState{};
    app::ResetSettingsRun();
}

// The sample's lines (without their CR LF).
std::vector<std::string> SampleLines(const std::string& name)
{
    std::ifstream in(platform::programFolder() + "/samples/" + name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void WriteLines(const std::string& file, const std::vector<std::string>& lines, const char* end)
{
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines)
        out << line << end;
}

// The texts of a page file, trimmed, in the order they are drawn.
std::vector<QString> PageTexts(const std::string& file)
{
    platform::emf::EmfDocument doc;
    std::string error;
    EXPECT_TRUE(platform::emf::ReadEmfFile(file, doc, error)) << error;
    std::vector<QString> texts;
    for (const auto& record : doc.records)
        if (const auto* text = platform::emf::PayloadIf<platform::emf::TextArg>(record.data))
            texts.push_back(QString::fromStdU16String(text->text).trimmed());
    return texts;
}

} // namespace

// The tool makes its pages the way File > Preview makes them: the same
// records, page for page.
TEST(ReportPagesTool, ItsPagesAreThoseOfTheProgramsPreview)
{
    platform::test::ScratchFolder folder;
    const std::string sample = platform::programFolder() + "/samples/shaft_d25_oval.ovx";
    const std::time_t at = 1700000000;
    for (const auto& [kind, child] : {std::pair{"graphic", "frmGraphic"}, std::pair{"values", "frmValues"}}) {
        SCOPED_TRACE(kind);
        const fs::path tool = folder.path() / (std::string("tool_") + kind);
        const fs::path program = folder.path() / (std::string("program_") + kind);
        const ToolResult run = RunReportPages(sample, kind, tool.string(), folder.file("err.txt"),
                                              "SOURCE_DATE_EPOCH=" + std::to_string(at) + " ");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ProgramPreview(sample, child, program, at);
        const std::vector<std::string> made = Listings(tool);
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made, Listings(program));
    }
}

// An import file gives the pages of what File > Import and the plane XY give
// in the program, a CR LF file converted once more (CR CR LF) included.
TEST(ReportPagesTool, AnImportFileGivesThePagesOfFileImport)
{
    platform::test::ScratchFolder folder;
    const std::string doubled = folder.file("flange_crcrlf.vda");
    WriteLines(doubled, SampleLines("flange_d50.vda"), "\r\r\n");
    const std::time_t at = 1700000000;
    const std::string samples = platform::programFolder() + "/samples/";
    // The file, the report, and the points its value page lists (0: the graphic).
    const std::tuple<std::string, const char*, int> cases[] = {
        {samples + "ring_d30.asc", "values", 20},
        {samples + "pin_d18.txt", "values", 16},
        {samples + "flange_d50.vda", "graphic", 0},
        {doubled, "values", 30},
    };
    int k = 0;
    for (const auto& [file, kind, points] : cases) {
        SCOPED_TRACE(file + " " + kind);
        const fs::path tool = folder.path() / ("tool_" + std::to_string(++k));
        const fs::path program = folder.path() / ("program_" + std::to_string(k));
        const ToolResult run = RunReportPages(file, kind, tool.string(), folder.file("err.txt"),
                                              "KELVA_DATA_DIR='" + folder.path().string() + "' SOURCE_DATE_EPOCH=" +
                                                  std::to_string(at) + " ");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ProgramPreview(file, points > 0 ? "frmValues" : "frmGraphic", program, at, true);
        const std::vector<std::string> made = Listings(tool);
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(made, Listings(program));
        if (points > 0) {
            const std::string last = "text=\"Punkt  " + std::to_string(points) + "\"";
            EXPECT_NE(made.back().find(last), std::string::npos) << "every point is listed";
            EXPECT_EQ(made.back().find("text=\"Punkt  " + std::to_string(points + 1) + "\""), std::string::npos);
        }
    }
}

// A refused import prints the importer's message naming the line, writes no
// page and ends with 1: a blank line in place of a point, in a file with
// CR CR LF line ends, and lines that hold an X alone.
TEST(ReportPagesTool, ARefusedImportNamesTheLineAndEndsWith1)
{
    platform::test::ScratchFolder folder;
    std::vector<std::string> flange = SampleLines("flange_d50.vda");
    ASSERT_GT(flange.size(), 9u);
    flange[8] = ""; // line 9, the set's third point
    WriteLines(folder.file("gap.vda"), flange, "\r\r\n");
    WriteLines(folder.file("x_only.asc"), {"a,1", "a,1"}, "\n");
    const std::pair<std::string, const char*> cases[] = {
        {folder.file("gap.vda"), "Zeile 9: Punkt 3 von 30 des Satzes ist eine leere Zeile."},
        {folder.file("x_only.asc"), "Zeile 1: der Wert Y des Punktes fehlt."},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        const std::string out = folder.file("out");
        const ToolResult run = RunReportPages(file, "graphic", out, folder.file("err.txt"),
                                              "KELVA_DATA_DIR='" + folder.path().string() + "' ");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const std::string message = std::string("Fehler beim \xC3\x96" "ffnen der Datei. ") + reason + "\n";
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("report-pages: " + file + ": the file is not imported\n"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out + "/page-1.emf"));
    }
}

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
        const std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
        EXPECT_EQ(last.rfind("report-pages: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
    }
}

// The head band of the templates made 12000 twips high (line 5) would put
// points, the graphic and the foot below the paper's edge: the tool writes
// no page, ends with 1 and names the template and the band heights. The
// same copy of the tool with the templates as shipped makes its pages.
TEST(ReportPagesTool, ATemplateWhoseBandsPassThePageIsRefused)
{
    platform::test::ScratchFolder folder;
    // The tool takes its templates from its own folder.
    const fs::path program = folder.path() / "program";
    fs::create_directories(program);
    fs::copy_file(platform::programFolder() + "/report-pages", program / "report-pages");
    fs::copy(platform::programFolder() + "/Language", program / "Language", fs::copy_options::recursive);
    const std::string sample = platform::programFolder() + "/samples/bearing_seat_d40.ovx";
    const std::string environment = "KELVA_DATA_DIR='" + folder.path().string() + "' ";
    int run = 0;
    for (const bool tall : {false, true}) {
        for (const auto& [kind, name] : {std::pair{"values", "Ovalix-Value-Template.slz"},
                                         std::pair{"graphic", "Ovalix-Graphic-Template.slz"}}) {
            SCOPED_TRACE(std::string(kind) + (tall ? ", head band 12000 twips" : ", as shipped"));
            std::string bytes = platform::test::readWholeFile(platform::programFolder() + "/" + name);
            const std::string shippedHead = "\r\n 3175 \r\n";
            const std::size_t head = bytes.find(shippedHead);
            ASSERT_NE(head, std::string::npos);
            if (tall)
                bytes.replace(head, shippedHead.size(), "\r\n 12000 \r\n");
            const std::string templateFile = (program / name).string();
            platform::test::writeWholeFile(templateFile, bytes);
            const std::string out = folder.file("out_" + std::to_string(++run));
            const ToolResult result =
                RunReportPages(sample, kind, out, folder.file("err.txt"), environment, program.string());
            if (!tall) {
                EXPECT_EQ(result.exitCode, 0) << result.err;
                EXPECT_TRUE(fs::exists(out + "/page-1.emf"));
                continue;
            }
            EXPECT_EQ(result.exitCode, 1) << result.err;
            EXPECT_NE(result.err.find("report-pages: Die Vorlage " + templateFile +
                                      " passt nicht auf das Papier: Zeile 5: Kopfbereich (12000 Twips), "
                                      "Detailbereich (11000 Twips) und Fu\xC3\x9F" "bereich (964 Twips) sind zusammen "
                                      "23964 Twips hoch, mehr als die 15137 Twips, die die Seite zwischen ihren "
                                      "R\xC3\xA4ndern bietet.\n"),
                      std::string::npos)
                << result.err;
            EXPECT_FALSE(fs::exists(out + "/page-1.emf"));
        }
    }
}

// Ovalix's Preview and Print with such a template: a message box names the
// template and the heights, and nothing is previewed or printed.
TEST(ReportPagesTool, TheProgramShowsTheRefusalAndHandsNothingOver)
{
    platform::test::ScratchFolder folder;
    std::string bytes = platform::test::readWholeFile(platform::programFolder() + "/Ovalix-Value-Template.slz");
    const std::size_t head = bytes.find("\r\n 3175 \r\n");
    ASSERT_NE(head, std::string::npos);
    bytes.replace(head, 10, "\r\n 12000 \r\n");
    const std::string templateFile = folder.file("tall_head.slz");
    platform::test::writeWholeFile(templateFile, bytes);

    measurement::MeasurementContext m;
    std::string sample, error;
    ASSERT_TRUE(measurement::ReadFileBytes(platform::programFolder() + "/samples/bearing_seat_d40.ovx", sample, error) &&
                measurement::ReadOvalixBytes(sample, m, error))
        << error;
    FakeWindow window;
    measurement::CalculateResults(m, window);
    app::ResetSettingsRun();
    app::SetDefaultProfile();
    report::GraphicState graphic;
    report::DefineDeviceCoordSysEMF({m, app::AppSettings(), graphic});
    struct NoHandOff : report::PreviewHandOff {
        void Preview(std::int16_t, const std::vector<std::string>&) override { ADD_FAILURE() << "previewed"; }
        void PrintDirect(std::int16_t, const std::vector<std::string>&, std::int16_t, std::int16_t, bool) override
        {
            ADD_FAILURE() << "printed";
        }
    } handOff;
    app::ReportPages pages({m, app::AppSettings(), graphic}, handOff);
    for (const bool printIt : {false, true}) {
        for (const report::ReportKind kind : {report::ReportKind::Values, report::ReportKind::Graphic}) {
            SCOPED_TRACE(std::string(printIt ? "print" : "preview") +
                         (kind == report::ReportKind::Values ? ", values" : ", graphic"));
            platform::ScriptedModal script([](const std::string& message) { ADD_FAILURE() << message; });
            script.answerMessageBox(platform::vbOK, "Die Vorlage " + templateFile +
                                                        " passt nicht auf das Papier: Zeile 5: Kopfbereich (12000 "
                                                        "Twips), Detailbereich (11000 Twips)");
            EXPECT_FALSE(pages.PrintReport(kind, templateFile, printIt));
            EXPECT_EQ(script.pending(), 0u);
        }
    }
    app::ResetSettingsRun();
}

TEST(ReportPagesTool, AGoodMeasurementGivesItsPages)
{
    platform::test::ScratchFolder folder;
    const ToolResult run = RunReportPages(platform::programFolder() + "/samples/bearing_seat_d40.ovx", "graphic",
                                          folder.file("out"), folder.file("err.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder.file("out/page-1.emf")));
}

// A file named on its own is a measurement file when its last extension is
// ".ovx" (any case), whatever stands before it; other names keep the choice
// they always had: ".vda", ".asc" or ".txt" anywhere makes an import, read
// as File > Import reads it. A copy under such a name gives the pages of the
// sample it was copied from.
TEST(ReportPagesTool, AFileIsAMeasurementByALastOvxExtensionElseByItsName)
{
    platform::test::ScratchFolder folder;
    const std::string samples = platform::programFolder() + "/samples/";
    const std::string environment = "KELVA_DATA_DIR='" + folder.path().string() + "' SOURCE_DATE_EPOCH=1700000000 ";
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"bearing_seat_d40.ovx", {"welle.asc-alt.ovx", "X.OVX", "messung.TXT.Ovx"}},
        {"flange_d50.vda", {"flange.vda.txt", "flange.vda.asc", "flange.VDA.bak"}},
        {"ring_d30.asc", {"ring.asc.bak", "ring.ASC.1", "ring.ovx-alt.ASC"}},
        {"pin_d18.txt", {"pin.txt.", "pin.ovx.txt"}},
    };
    int k = 0;
    for (const auto& [sample, names] : cases) {
        const fs::path asShipped = folder.path() / ("shipped_" + std::to_string(++k));
        const ToolResult shipped = RunReportPages(samples + sample, "values", asShipped.string(),
                                                  folder.file("err.txt"), environment);
        ASSERT_EQ(shipped.exitCode, 0) << sample << ": " << shipped.err;
        const std::vector<std::string> expected = Listings(asShipped);
        ASSERT_FALSE(expected.empty()) << sample;
        for (const char* name : names) {
            SCOPED_TRACE(std::string(sample) + " as " + name);
            const std::string file = folder.file(name);
            fs::copy_file(samples + sample, file);
            const fs::path out = folder.path() / ("copy_" + std::to_string(++k));
            const ToolResult run = RunReportPages(file, "values", out.string(), folder.file("err.txt"), environment);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(Listings(out), expected);
        }
    }
}

// A full disk: the page is written whole or not at all, the page that was
// there stays, the tool names the path and the reason, and no temporary file
// is left. The output folder is a 16 KB tmpfs (half a value page) in a mount namespace of the
// test's own; where the machine allows no such mount, the test says so.
TEST(ReportPagesTool, AFullDiskKeepsTheOldPageAndSaysWhy)
{
    if (std::system("unshare -rm sh -c 'mount -t tmpfs -o size=16k tmpfs /mnt' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "this machine allows no mount namespace, so no small tmpfs for the output";
    platform::test::ScratchFolder folder;
    const std::string out = folder.file("out");
    fs::create_directories(out);
    const std::string script = folder.file("full_disk.sh");
    {
        std::ofstream s(script);
        s << "set -e\n"
          << "mount -t tmpfs -o size=16k tmpfs '" << out << "'\n"
          << "printf 'OLD PAGE' > '" << out << "/page-1.emf'\n"
          << "set +e\n"
          << "'" << platform::programFolder() << "/report-pages' '" << platform::programFolder()
          << "/samples/bearing_seat_d40.ovx' values '" << out << "' >/dev/null 2>'" << folder.file("err.txt") << "'\n"
          << "echo \"exit=$?\"\n"
          << "echo \"page=$(cat '" << out << "/page-1.emf')\"\n"
          << "echo \"files=$(ls -A '" << out << "' | tr '\\n' ' ')\"\n";
    }
    const std::string result = Output("unshare -rm sh '" + script + "' 2>&1");
    std::ifstream in(folder.file("err.txt"));
    std::stringstream err;
    err << in.rdbuf();
    EXPECT_NE(result.find("exit=1\n"), std::string::npos) << result << err.str();
    EXPECT_NE(result.find("page=OLD PAGE\n"), std::string::npos) << result;
    EXPECT_NE(result.find("files=page-1.emf \n"), std::string::npos) << result;
    EXPECT_NE(err.str().find("report-pages: cannot write " + out + "/page-1.emf: No space left on device"),
              std::string::npos)
        << err.str();
}

// Both report pages of a sample as a user prints them, rendered by emf-render
// at 150 dpi: every text resolved, nothing raw, the smallest diameter, the
// magnification and the scale on the page, and the signature line (a fresh
// installation names no auditor).
TEST(ReportPagesTool, BothReportPagesShowWhatASignedReportNeeds)
{
    platform::test::ScratchFolder folder;
    const std::string sample = platform::programFolder() + "/samples/bearing_seat_d40.ovx";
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
                const QString shown = QString::fromStdU16String(text->text).trimmed();
                EXPECT_FALSE(shown.startsWith('#')) << shown.toStdString();
                EXPECT_FALSE(shown.contains('{') || shown.contains('}')) << shown.toStdString();
                all += text->text + u'\n';
            }
        const QString texts = QString::fromStdU16String(all);
        for (const char* expected : {"Kleinster", "Vergrößerung", "Maßstab", "Unterschrift"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;

        std::string png = kelva_test::screenshotPath(QString("report_%1.png").arg(kind));
        if (png.empty())
            png = folder.file(std::string("report_") + kind + ".png");
        const std::string render = "'" + platform::programFolder() + "/emf-render' '" + page + "' '" + png +
                                   "' 150 >/dev/null 2>&1 </dev/null";
        ASSERT_EQ(std::system(render.c_str()), 0);
        const QImage image(QString::fromStdString(png));
        ASSERT_FALSE(image.isNull());
        EXPECT_NEAR(image.width(), 1240, 2); // A4 at 150 dpi
        EXPECT_NEAR(image.height(), 1754, 2);
    }
}

// Results too large for 32 bits: the value report prints "-----" beside
// every such result, never 0.000, and the tool says why and ends with 1; the
// graphic report, which has no diameter to draw, makes no page.
TEST(ReportPagesTool, ResultsBeyondTheFloatRangePrintHyphensAndEndWith1)
{
    platform::test::ScratchFolder folder;
    const std::string file = WriteCircleOfRadius2E38(folder.file("radius_2e38.ovx"));
    const ToolResult values = RunReportPages(file, "values", folder.file("values"), folder.file("err.txt"));
    EXPECT_EQ(values.exitCode, 1) << values.err;
    EXPECT_NE(values.err.find("message 218: a result is too large for a 32-bit number, it shows as -----\n"),
              std::string::npos)
        << values.err;
    const std::vector<QString> texts = PageTexts(folder.file("values/page-1.emf"));
    // Each label is followed by its value.
    const std::pair<const char*, const char*> shown[] = {
        {"Ist-Ø [mm]:", "-----"},          {"Hüllkreis-Ø [mm]:", "-----"}, {"Pferchkreis-Ø [mm]:", "-----"},
        {"Größter Ø [mm]:", "-----"},      {"Kleinster Ø [mm]:", "-----"}, {"Rundheit [mm]:", "0.000"},
        {"Nenn-Ø [mm]:", "0.000"},
    };
    for (const auto& [label, value] : shown) {
        const auto at = std::find(texts.begin(), texts.end(), QString::fromUtf8(label));
        ASSERT_TRUE(at != texts.end() && at + 1 != texts.end()) << label;
        EXPECT_EQ((at + 1)->toStdString(), value) << label;
    }

    const ToolResult graphic = RunReportPages(file, "graphic", folder.file("graphic"), folder.file("err.txt"));
    EXPECT_EQ(graphic.exitCode, 1) << graphic.err;
    EXPECT_NE(graphic.err.find("message 218"), std::string::npos) << graphic.err;
    EXPECT_FALSE(fs::exists(folder.file("graphic/page-1.emf")));
}

// Points at radius 1E+30: every result fits 32 bits but none of the diameters
// fits a result's place. The value report prints them as "-----" and says
// why, never "000000000000000000000.000" or the first digits of its box; the
// graphic report, too large to draw, stops with the drawing's overflow
// message, not with a coordinate system said to be unset.
TEST(ReportPagesTool, ResultsTooWideForTheirPlacesPrintHyphensWithTheOverflowMessage)
{
    platform::test::ScratchFolder folder;
    const std::string file = WriteCircleOfRadius(folder.file("radius_1e30.ovx"), 1e30);
    const std::string tooLarge = "\xC3\x9C" "berlauf: die Werte sind f\xC3\xBCr die Darstellung zu gro\xC3\x9F.";
    // The page is made; the message it brings ends the tool with 1, naming it.
    const ToolResult values = RunReportPages(file, "values", folder.file("values"), folder.file("err.txt"));
    EXPECT_EQ(values.exitCode, 1) << values.err;
    EXPECT_NE(values.err.find("report-pages: " + tooLarge), std::string::npos) << values.err;
    const std::vector<QString> texts = PageTexts(folder.file("values/page-1.emf"));
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains("0000000")) << text.toStdString();
    for (const char* label : {"Ist-\xC3\x98 [mm]:", "H\xC3\xBCllkreis-\xC3\x98 [mm]:",
                              "Gr\xC3\xB6\xC3\x9F" "ter \xC3\x98 [mm]:", "Nenn-\xC3\x98 [mm]:"}) {
        const auto at = std::find(texts.begin(), texts.end(), QString::fromUtf8(label));
        ASSERT_TRUE(at != texts.end() && at + 1 != texts.end()) << label;
        EXPECT_EQ((at + 1)->toStdString(), "-----") << label;
    }

    const ToolResult graphic = RunReportPages(file, "graphic", folder.file("graphic"), folder.file("err.txt"));
    EXPECT_EQ(graphic.exitCode, 1) << graphic.err;
    EXPECT_NE(graphic.err.find(tooLarge), std::string::npos) << graphic.err;
    EXPECT_EQ(graphic.err.find("nicht gesetzt"), std::string::npos) << graphic.err;
    EXPECT_FALSE(fs::exists(folder.file("graphic/page-1.emf")));
}
