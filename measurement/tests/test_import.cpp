#include "common/modTextLookup.h"
#include "measurement/modGlobalDataFile.h"
#include "measurement/modGrid.h"
#include "measurement/modImport.h"
#include "measurement/modOvalixFile.h"
#include "measurement/tests/fake_file_view.h"
#include "measurement/value_lines.h"
#include "platform/os/text_encoding.h"
#include "platform/tests/encoding_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace measurement;
using measurement::test::FileTest;

namespace {

constexpr const char* OpenFailed = "Fehler beim \xC3\x96" "ffnen der Datei.";
constexpr const char* NoData = "Es sind keine Daten vorhanden.";

// A file imported as it comes, and what the import must give.
struct ImportCase {
    const char* what;
    std::string bytes;
    std::string encoding; // named in the refusal; empty: read, or refused without naming one
    const char* box;      // message when not read; nullptr: read as the points (1, 2, 3) and (4, 5, 6)
    const char* name = "punkte.txt";
};

class Importer : public FileTest {
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        InitInputGrid(m.PointTable);
        // A previous measurement of two points that a failed import must leave alone.
        for (int r = 1; r <= 2; ++r) {
            m.PointTable.AddRow();
            m.PointTable.SetTextMatrix(r, 0, "Punkt  " + std::to_string(r));
            m.PointTable.SetTextMatrix(r, 1, "alt" + std::to_string(r));
        }
        m.Document.Modified = true;
        m.Document.CurrentFileTitle = "alt.ovx";
        m.Document.CurrentFilePath = "/alt/alt.ovx";
    }

    bool Run(const std::string& path) { return Import(m, m_view, path); }

    // Rows 1.. as "X Y Z I J K" cells joined by "|".
    std::vector<std::string> Points() const
    {
        std::vector<std::string> rows;
        for (int r = 1; r < m.PointTable.Rows(); ++r) {
            EXPECT_EQ(m.PointTable.TextMatrix(r, 0), "Punkt  " + std::to_string(r));
            std::string row;
            for (int c = 1; c <= 6; ++c)
                row += (c > 1 ? "|" : "") + m.PointTable.TextMatrix(r, c);
            rows.push_back(row);
        }
        return rows;
    }

    // A failed import changes nothing: table, file names, status line.
    void ExpectNothingChanged()
    {
        EXPECT_EQ(Points(), (std::vector<std::string>{"alt1|||||", "alt2|||||"}));
        EXPECT_EQ(m.PointTable.TextMatrix(0, 1), common::GetGridText(21));
        EXPECT_EQ(m.Document.CurrentFileTitle, "alt.ovx");
        EXPECT_EQ(m.Document.CurrentFilePath, "/alt/alt.ovx");
        EXPECT_EQ(m_view.texts.count("lblImportFile"), 0u);
        EXPECT_TRUE(m.Document.HeaderLines.empty());
        EXPECT_TRUE(m.Document.Modified);
    }

    // Imports each file: the refused ones first, as each leaves the previous table alone.
    void ImportEach(const std::vector<ImportCase>& cases)
    {
        for (const bool read : {false, true}) {
            for (const ImportCase& c : cases) {
                if ((c.box == nullptr) != read)
                    continue;
                SCOPED_TRACE(c.what);
                m_folder.write(c.name, c.bytes);
                if (read) {
                    EXPECT_TRUE(Run(m_folder.file(c.name)))
                        << (m_script.asked().empty() ? "" : m_script.asked().back().text);
                    EXPECT_EQ(Points(), (std::vector<std::string>{"1|2|3|||", "4|5|6|||"}));
                    continue;
                }
                const std::string box =
                    c.encoding.empty()
                        ? std::string(c.box)
                        : std::string(OpenFailed) + " Die Datei ist in " + c.encoding +
                              " gespeichert; es k\xC3\xB6nnen nur Dateien in ANSI oder UTF-8 gelesen werden.";
                m_script.answerMessageBox(platform::vbOK, box);
                EXPECT_FALSE(Run(m_folder.file(c.name)));
                ASSERT_FALSE(m_script.asked().empty());
                EXPECT_EQ(m_script.asked().back().text, box);
                ExpectNothingChanged();
            }
        }
    }

    MeasurementContext m;
};

} // namespace

// File > Import: ".vda" anywhere in the lower-cased name (without the
// folder) first, then ".asc" anywhere, else tab-separated. Users' copies
// ("x.vda.txt", "points.asc.bak") keep the reader of the file they copied.
TEST(ImportChooser, VdaAnywhereThenAscAnywhereElseTabs)
{
    const std::pair<const char*, ImportFormat> cases[] = {
        {"/daten/points.vda", ImportFormat::VdaFs},
        {"/daten/POINTS.VDA", ImportFormat::VdaFs},
        {"/daten/x.vda.txt", ImportFormat::VdaFs},
        {"/daten/flange.vda.txt", ImportFormat::VdaFs},
        {"/daten/flange.vda.asc", ImportFormat::VdaFs},
        {"/daten/flange.VDA.bak", ImportFormat::VdaFs},
        {"/daten/punkte.txt.vda", ImportFormat::VdaFs},
        {"/daten/messung.vda-alt.asc", ImportFormat::VdaFs},
        {"/daten/points.ASC", ImportFormat::ProtoCmDos},
        {"/daten/points.asc.bak", ImportFormat::ProtoCmDos},
        {"/daten/ring.asc.bak", ImportFormat::ProtoCmDos},
        {"/daten/ring.ASC.1", ImportFormat::ProtoCmDos},
        {"/daten/welle.asc-alt.txt", ImportFormat::ProtoCmDos},
        {"/daten/welle.asc-alt.ovx", ImportFormat::ProtoCmDos},
        {"/daten/points.txt", ImportFormat::ProtoCmWin},
        {"/daten/pin.txt.", ImportFormat::ProtoCmWin},
        {"/daten/points.dat", ImportFormat::ProtoCmWin},
        {"/daten/points", ImportFormat::ProtoCmWin},
        {"/daten/run.asc/points.txt", ImportFormat::ProtoCmWin},
        {"/export.vda/punkte", ImportFormat::ProtoCmWin},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(ImportFormatOf(name), format) << name;
}

namespace {

enum class Reads { Measurement, VdaFs, Commas, Tabs };

// What a file named on its own (report-pages) is read as: the choice between
// a measurement file and an import, then the importer's own choice.
Reads ReaderOf(const std::string& name)
{
    if (!IsImportFileName(name))
        return Reads::Measurement;
    switch (ImportFormatOf(name)) {
    case ImportFormat::VdaFs: return Reads::VdaFs;
    case ImportFormat::ProtoCmDos: return Reads::Commas;
    case ImportFormat::ProtoCmWin: return Reads::Tabs;
    }
    return Reads::Measurement;
}

} // namespace

// Only the last extension ".ovx" (any case) tells a measurement file from an
// import whatever stands before it; every other name is an import when
// ".vda", ".asc" or ".txt" stands anywhere in it, else a measurement file.
TEST(ImportChooser, ALastOvxExtensionAloneMakesAMeasurementFile)
{
    const std::pair<const char*, Reads> cases[] = {
        {"/daten/bearing.ovx", Reads::Measurement},
        {"/daten/X.OVX", Reads::Measurement},
        {"/daten/welle.asc-alt.ovx", Reads::Measurement},
        {"/daten/messung.TXT.Ovx", Reads::Measurement},
        {"/daten/flange.vda.ovx", Reads::Measurement},
        {"/daten/messung.ovx.bak", Reads::Measurement},
        {"/daten/messung.dat", Reads::Measurement},
        {"/daten/messung", Reads::Measurement},
        {"/daten/welle.ovx.", Reads::Measurement},
        {"/daten.asc/messung", Reads::Measurement},
        {"/daten/flange.vda", Reads::VdaFs},
        {"/daten/flange.vda.txt", Reads::VdaFs},
        {"/daten/flange.vda.asc", Reads::VdaFs},
        {"/daten/flange.VDA.bak", Reads::VdaFs},
        {"/daten/ring.asc", Reads::Commas},
        {"/daten/ring.asc.bak", Reads::Commas},
        {"/daten/ring.ASC.1", Reads::Commas},
        {"/daten/ring.ovx-alt.ASC", Reads::Commas},
        {"/daten/pin.txt", Reads::Tabs},
        {"/daten/pin.txt.", Reads::Tabs},
        {"/daten/punkte.ovx.txt", Reads::Tabs},
        {"/messung.ovx/pin.txt", Reads::Tabs},
    };
    for (const auto& [name, reads] : cases)
        EXPECT_EQ(ReaderOf(name), reads) << name;
    EXPECT_EQ(LowerExtensionOf("/daten/welle.ASC-alt.OVX"), ".ovx");
    EXPECT_EQ(LowerExtensionOf("/daten/pin.txt."), ".");
    EXPECT_EQ(LowerExtensionOf("/export.vda/punkte"), "");
}

TEST_F(Importer, VdaFsHeaderAndTwoSetsInFileOrder)
{
    AppContext().DecimalSeparator = ",";
    const std::string path = m_folder.file("Kreis.VDA");
    std::filesystem::copy_file(Fixture("import/header_and_two_sets.vda"), path,
                               std::filesystem::copy_options::overwrite_existing);
    m.Document.HeaderLines = {"vorher"};
    ASSERT_TRUE(Run(path));
    EXPECT_EQ(Points(), (std::vector<std::string>{"1,5|2,5|0,0|0,0|0,0|1,0", "-1,5|2,5|0,0|0,0|0,0|1,0",
                                                  "3,0|4,0|5,0|||", "6,0|7,0|8,0|0,1|0,2|0,3",
                                                  "9,0|10,0|11,0|||"}));
    ASSERT_EQ(m.Document.HeaderLines.size(), 4u);
    EXPECT_EQ(m.Document.HeaderLines[1], std::string("SENDERFIRMA   : Messraum Süd").append(44, ' '));
    EXPECT_EQ(m.Document.HeaderLines[3].size(), 72u);
    EXPECT_EQ(m.Document.CurrentFileTitle, "Kreis.VDA");
    EXPECT_EQ(m.Document.CurrentFilePath, path);
    EXPECT_EQ(m_view.texts["lblImportFile"], "kreis.vda");
    EXPECT_TRUE(m.Document.Modified);
    EXPECT_EQ(m.PointTable.TextMatrix(0, 0), common::GetGridText(20)) << "the header row stays";
}

// Comment lines, blank lines and headings give no point; a point with a
// comment after it ("P2,-1.5, 2,3 $$ Kommentar") is a point.
TEST_F(Importer, ProtocolFilesSkipCommentsBlankLinesAndWords)
{
    AppContext().DecimalSeparator = ",";
    ASSERT_TRUE(Run(Fixture("import/dollar_lines_and_blank_end.asc")));
    EXPECT_EQ(Points(), (std::vector<std::string>{"1,5|2|3|||", "-1,5|2|3|||", "0|-2,25|3|||"}));
    ASSERT_TRUE(Run(Fixture("import/words_and_lines_without_tab.txt")));
    EXPECT_EQ(Points(), (std::vector<std::string>{"1|2|3|||", "-1,5|2,5|3,5|||", "0,25|-4|0|||"}));
    EXPECT_EQ(m_view.texts["lblImportFile"], "words_and_lines_without_tab.txt");
}

// A user's copy of an import file under another name imports as the file
// it was copied from: VDA-FS content is never read as a protocol file nor
// a protocol file refused for want of the other separator.
TEST_F(Importer, CopiesUnderOtherNamesImportAsBefore)
{
    AppContext().DecimalSeparator = ",";
    const std::vector<std::string> vda{"1,5|2,5|0,0|0,0|0,0|1,0", "-1,5|2,5|0,0|0,0|0,0|1,0", "3,0|4,0|5,0|||",
                                       "6,0|7,0|8,0|0,1|0,2|0,3", "9,0|10,0|11,0|||"};
    const std::vector<std::string> commas{"1,5|2|3|||", "-1,5|2|3|||", "0|-2,25|3|||"};
    const std::vector<std::string> tabs{"1|2|3|||", "-1,5|2,5|3,5|||", "0,25|-4|0|||"};
    const struct {
        const char* fixture;
        const char* name;
        const std::vector<std::string>& points;
        std::size_t headerLines; // VDA-FS brings its header
    } cases[] = {
        {"import/header_and_two_sets.vda", "flange.vda.txt", vda, 3},
        {"import/header_and_two_sets.vda", "flange.vda.asc", vda, 3},
        {"import/header_and_two_sets.vda", "flange.VDA.bak", vda, 3},
        {"import/dollar_lines_and_blank_end.asc", "ring.asc.bak", commas, 0},
        {"import/dollar_lines_and_blank_end.asc", "ring.ASC.1", commas, 0},
        {"import/words_and_lines_without_tab.txt", "pin.txt.", tabs, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.file(c.name);
        std::filesystem::copy_file(Fixture(c.fixture), path, std::filesystem::copy_options::overwrite_existing);
        m.Document.HeaderLines.clear();
        ASSERT_TRUE(Run(path));
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(m.Document.HeaderLines.size(), c.headerLines);
        EXPECT_EQ(m.Document.CurrentFilePath, path);
        EXPECT_EQ(m_view.texts["lblImportFile"], LowerCase(c.name));
    }
}

TEST_F(Importer, TabSeparatedCommaDecimalsReadUnderPoint)
{
    m_folder.write("komma.dat", "P1\t1,5\t-2,5\t0\r\nP2\t3\t4\t5");
    ASSERT_TRUE(Run(m_folder.file("komma.dat")));
    EXPECT_EQ(Points(), (std::vector<std::string>{"1.5|-2.5|0|||", "3|4|5|||"}));
}

TEST_F(Importer, FailuresLeaveThePreviousTable)
{
    m_folder.write("leer.txt", "Kein Punkt\r\nP1\tX\tY\r\n");
    m_folder.write("leer.vda", "HEADER / 1\r\nKOPF\r\nENDE\r\n");
    m_folder.write("zahl.vda", "HEADER / 0\r\nP1 = PSET / zwei\r\n1,2,3\r\n");
    m_folder.write("kopf.vda", "HEADER / 5\r\nKOPF\r\n");
    const std::pair<std::string, const char*> cases[] = {
        {Fixture("import/set_longer_than_file.vda"), OpenFailed},
        {m_folder.file("fehlt.asc"), OpenFailed},
        {m_folder.file("zahl.vda"), OpenFailed},
        {m_folder.file("kopf.vda"), OpenFailed},
        {m_folder.file("leer.txt"), NoData},
        {m_folder.file("leer.vda"), NoData},
    };
    for (const auto& [path, box] : cases) {
        SCOPED_TRACE(path);
        m_script.answerMessageBox(platform::vbOK, box);
        EXPECT_FALSE(Run(path));
        ExpectNothingChanged();
    }
    for (const auto& asked : m_script.asked())
        EXPECT_EQ(std::get<platform::MessageBoxRequest>(asked.request).style, platform::vbExclamation);
}

TEST_F(Importer, MessagesAreLoggedWithTheReaderName)
{
    m_script.answerMessageBox(platform::vbOK, OpenFailed);
    EXPECT_FALSE(Run(m_folder.file("fehlt.vda")));
    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path()))
        if (entry.path().filename().string().rfind("ERR_", 0) == 0)
            log = m_folder.read(entry.path().filename().string());
    EXPECT_NE(log.find("ImportFileVDA"), std::string::npos) << log;
    EXPECT_NE(log.find(" 13 "), std::string::npos) << log;
}

namespace {

// The same three points in each format, as lines; a VDA-FS set of three.
const std::vector<std::string> VdaLines{"HEADER / 1", "KOPF", "P1 = PSET / 3", "1.5,2.5,0.5", "-1.5,2.5,0.5",
                                        "0,-3,0.5"};
const std::vector<std::string> AscLines{"$$ Protokoll", "P1, 1.5, 2.5, 0.5", "P2, -1.5, 2.5, 0.5", "P3, 0, -3, 0.5"};
const std::vector<std::string> TxtLines{"Protokoll", "Punkt\tX\tY\tZ", "P1\t1.5\t2.5\t0.5", "P2\t-1.5\t2.5\t0.5",
                                        "P3\t0\t-3\t0.5"};
const std::vector<std::string> ThreePoints{"1,5|2,5|0,5|||", "-1,5|2,5|0,5|||", "0|-3|0,5|||"};

// Lines joined by `end`, the last one ended too when `endLast`.
std::string Joined(const std::vector<std::string>& lines, const std::string& end, bool endLast = true)
{
    std::string bytes;
    for (std::size_t k = 0; k < lines.size(); ++k)
        bytes += lines[k] + (k + 1 < lines.size() || endLast ? end : "");
    return bytes;
}

// The lines with an empty line put before line `before` (0-based).
std::vector<std::string> BlankBefore(std::vector<std::string> lines, std::size_t before)
{
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(before), "");
    return lines;
}

// Reads bytes as `format`; the points as "X|Y|Z|I|J|K", or the reason of a refusal.
struct ReadResult {
    bool read = false;
    std::vector<std::string> points;
    std::string error;
};
ReadResult ReadAs(ImportFormat format, const std::string& bytes)
{
    platform::GridModel table(1, 7);
    std::vector<std::string> header;
    ReadResult r;
    switch (format) {
    case ImportFormat::VdaFs: r.read = ReadVdaBytes(bytes, table, header, r.error); break;
    case ImportFormat::ProtoCmDos: r.read = ReadProtoCmDosBytes(bytes, table, r.error); break;
    case ImportFormat::ProtoCmWin: r.read = ReadProtoCmWinBytes(bytes, table, r.error); break;
    }
    for (int row = 1; row < table.Rows(); ++row) {
        EXPECT_EQ(table.TextMatrix(row, 0), "Punkt  " + std::to_string(row));
        std::string cells;
        for (int c = 1; c <= 6; ++c)
            cells += (c > 1 ? "|" : "") + table.TextMatrix(row, c);
        r.points.push_back(cells);
    }
    return r;
}

const char* NameOf(ImportFormat format)
{
    return format == ImportFormat::VdaFs ? "VDA-FS" : format == ImportFormat::ProtoCmDos ? ".asc" : ".txt";
}

class ImportLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext() = ApplicationContext{};
        AppContext().DecimalSeparator = ",";
    }
    void TearDown() override { AppContext() = ApplicationContext{}; }
};

} // namespace

// Every line end a file can have reached us with (a CR LF file converted once
// more gives CR CR LF) and blank lines between points give the points of
// the file; a blank line where a VDA-FS set expects a point is refused
// naming that line, whatever the line ends.
TEST_F(ImportLines, LineEndsAndBlankLinesGiveThePointsOrNameTheLine)
{
    const std::pair<ImportFormat, const std::vector<std::string>*> formats[] = {
        {ImportFormat::VdaFs, &VdaLines}, {ImportFormat::ProtoCmDos, &AscLines}, {ImportFormat::ProtoCmWin, &TxtLines}};
    const std::pair<const char*, std::string> ends[] = {
        {"LF", "\n"}, {"CR LF", "\r\n"}, {"CR CR LF", "\r\r\n"}, {"lone CR", "\r"}};
    for (const auto& [format, lines] : formats) {
        const std::size_t firstPoint = lines->size() - 3;
        for (const auto& [endName, end] : ends) {
            for (const bool endLast : {true, false}) {
                SCOPED_TRACE(std::string(NameOf(format)) + ", " + endName + (endLast ? ", ended" : ", last line open"));
                const ReadResult plain = ReadAs(format, Joined(*lines, end, endLast));
                EXPECT_TRUE(plain.read) << plain.error;
                EXPECT_EQ(plain.points, ThreePoints);

                // Blank lines before the points, between two and after the last.
                std::vector<std::string> spaced = BlankBefore(*lines, lines->size());
                if (format != ImportFormat::VdaFs)
                    spaced = BlankBefore(spaced, firstPoint + 1);
                spaced = BlankBefore(spaced, firstPoint - (format == ImportFormat::VdaFs ? 1 : 0));
                const ReadResult blank = ReadAs(format, Joined(spaced, end, endLast) + end + end);
                EXPECT_TRUE(blank.read) << blank.error;
                EXPECT_EQ(blank.points, ThreePoints);
            }
            if (format == ImportFormat::VdaFs) {
                SCOPED_TRACE(std::string("VDA-FS, blank line inside the set, ") + endName);
                // Line 5 is empty where the set's second point should be.
                const ReadResult inSet = ReadAs(format, Joined(BlankBefore(*lines, 4), end));
                EXPECT_FALSE(inSet.read);
                EXPECT_EQ(inSet.error.rfind("Zeile 5: Punkt 2 von 3 ", 0), 0u) << inSet.error;
            }
        }
    }
}

// Which lines are points: a line with a number in X, Y or Z is a point line
// and needs X and Y as numbers, and Z when it is given; a point line that
// lacks them is refused naming it, while headings (no number in X, Y or Z)
// and lines without a separator stay skipped.
TEST_F(ImportLines, APointNeedsXAndYAndANumberForAGivenZ)
{
    struct Case {
        ImportFormat format;
        std::string bytes;
        std::vector<std::string> points; // when read
        const char* refusal;             // start of the reason, or nullptr
    };
    const std::string set = "HEADER / 0\r\nP1 = PSET / 1\r\n";
    const Case cases[] = {
        {ImportFormat::ProtoCmDos, "a,1\na,1\n", {}, "Zeile 1: der Wert Y des Punktes fehlt."},
        {ImportFormat::ProtoCmWin, "a\t1\na\t1\n", {}, "Zeile 1: der Wert Y des Punktes fehlt."},
        {ImportFormat::ProtoCmDos, "Punkt, X, Y, Z\r\nP1, 1, 2\r\nP2, 3, 4,\r\n", {"1|2||||", "3|4||||"}, nullptr},
        {ImportFormat::ProtoCmWin, "Punkt\tX\tY\r\nP1\t1\t2\r\nP2\t3\t4\t\r\n", {"1|2||||", "3|4||||"}, nullptr},
        {ImportFormat::ProtoCmDos, "P1, , 2, 3\r\nP2, 1, 2, 3\r\n", {}, "Zeile 1: der Wert X des Punktes fehlt."},
        {ImportFormat::ProtoCmWin, "P1\t1\t2\t3\r\nP2\t\t2\t3\r\n", {}, "Zeile 2: der Wert X des Punktes fehlt."},
        {ImportFormat::ProtoCmDos, "P1, 1, 2\r\nP2, , , 3\r\n", {}, "Zeile 2: der Wert X des Punktes fehlt."},
        {ImportFormat::ProtoCmDos, "P1, 1, 2, 3\r\nP2, 1, zwei, 3\r\n", {},
         "Zeile 2: der Wert Y des Punktes \"zwei\" ist keine Zahl."},
        {ImportFormat::ProtoCmWin, "P1\t1\t2\tdrei\r\n", {},
         "Zeile 1: der Wert Z des Punktes \"drei\" ist keine Zahl."},
        {ImportFormat::ProtoCmWin, "P1\t1\t\t3\r\n", {}, "Zeile 1: der Wert Y des Punktes fehlt."},
        {ImportFormat::VdaFs, set + "1.0,2.0\r\n", {"1,0|2,0||||"}, nullptr},
        {ImportFormat::VdaFs, set + "x,2.0,3.0\r\n", {}, "Zeile 3: der Wert X des Punktes \"x\" ist keine Zahl."},
        {ImportFormat::VdaFs, set + "1.0,,3.0\r\n", {}, "Zeile 3: der Wert Y des Punktes fehlt."},
        {ImportFormat::VdaFs, set + "   " + std::string(69, ' ') + "00000003\r\n", {},
         "Zeile 3: Punkt 1 von 1 des Satzes ist eine leere Zeile."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.format)) + ": " + c.bytes);
        const ReadResult r = ReadAs(c.format, c.bytes);
        EXPECT_EQ(r.read, c.refusal == nullptr) << r.error;
        if (c.refusal)
            EXPECT_EQ(r.error, c.refusal);
        else
            EXPECT_EQ(r.points, c.points);
    }
}

// An X that is no number, in a line whose Y and Z are numbers, refuses the
// file naming the line, as a bad Y does: the point is not left out and the
// points after it keep their numbers.
TEST_F(ImportLines, ABadXInAPointLineRefusesTheFile)
{
    const char* const badX[] = {"nan", "-1.#IND", "inf", "1.2.3", "1.#INF", "1e999"};
    for (const char* x : badX) {
        const std::string reason = std::string("Zeile 2: der Wert X des Punktes \"") + x + "\" ist keine Zahl.";
        const std::pair<ImportFormat, std::string> files[] = {
            {ImportFormat::ProtoCmDos, std::string("P1, 1, 2, 3\r\nP2, ") + x + ", 2, 3\r\nP3, 3, 2, 3\r\n"},
            {ImportFormat::ProtoCmWin, std::string("P1\t1\t2\t3\r\nP2\t") + x + "\t2\t3\r\nP3\t3\t2\t3\r\n"},
        };
        for (const auto& [format, bytes] : files) {
            SCOPED_TRACE(std::string(NameOf(format)) + ": X " + x);
            const ReadResult r = ReadAs(format, bytes);
            EXPECT_FALSE(r.read);
            EXPECT_EQ(r.error, reason);
        }
    }
}

// What a measuring program writes for a point it could not probe ("nan",
// "-1.#IND", ...) is a value given, not a heading: the line is a point line
// and refuses the file naming it, so no point is left out and none after it
// is renumbered. Quoted numbers are read; a stray quote refuses the line;
// words, quoted or not, stay headings. Each line stands as line 3 between
// a heading and two points, in both protocol formats.
TEST_F(ImportLines, AFailedOrQuotedPointIsAPointLine)
{
    struct Case {
        std::vector<std::string> fields; // name, X, Y, Z
        const char* point;               // the line's cells when read, "" for a heading
        std::string refusal;             // or the reason; empty: X is no number
    };
    const auto notANumber = [](const char* what, const char* field) {
        return std::string("Zeile 3: der Wert ") + what + " des Punktes \"" + field + "\" ist keine Zahl.";
    };
    const std::string nanX = notANumber("X", "nan");
    const std::string none;
    const Case cases[] = {
        {{"P2", "nan", "nan", "nan"}, nullptr, nanX},
        {{"P2", "-1.#IND", "-1.#IND", "-1.#IND"}, nullptr, none},
        {{"P2", "1.#INF", "1.#INF", "1.#INF"}, nullptr, none},
        {{"P2", "1.#QNAN", "1.#QNAN", "1.#QNAN"}, nullptr, none},
        {{"P2", "-1.#IND00", "-1.#IND00", "-1.#IND00"}, nullptr, none},
        {{"P2", "1.#SNAN0", "0", "0"}, nullptr, none},
        {{"P2", "NaN", "NaN", "NaN"}, nullptr, none},
        {{"P2", "-NAN", "", ""}, nullptr, none},
        {{"P2", "+nan", "+nan", "+nan"}, nullptr, none},
        {{"P2", "-nan(ind)", "-nan(ind)", "-nan(ind)"}, nullptr, none},
        {{"P2", "inf", "-inf", "+INF"}, nullptr, none},
        {{"P2", "Infinity", "-Infinity", "Infinity"}, nullptr, none},
        {{"P2", "", "", "-1.#IND"}, nullptr, "Zeile 3: der Wert X des Punktes fehlt."},
        {{"P2", " 4 ", "nan", "6"}, nullptr, notANumber("Y", "nan")},
        {{"P2", "4", "5", "1.#QNAN"}, nullptr, notANumber("Z", "1.#QNAN")},
        {{"P2", "\"nan\"", "\"nan\"", "\"nan\""}, nullptr, nanX},
        // Quoted numbers, as spreadsheets export them; an empty quoted Z is no Z.
        {{"\"P2\"", "\"4\"", "\"5\"", "\"6\""}, "4|5|6|||", none},
        {{"P2", " \" 4.5 \" ", "\"-5\"", "6"}, "4,5|-5|6|||", none},
        {{"P2", "\"4\"", "\"5\"", "\"\""}, "4|5||||", none},
        {{"P2", "\"4", "5\"", "6"}, nullptr, notANumber("X", "\"4")},
        {{"P2", "\"\"4\"\"", "\"\"5\"\"", "\"\"6\"\""}, nullptr, notANumber("X", "\"4\"")},
        // Headings and other lines of words.
        {{"Punkt", "X", "Y", "Z"}, "", none},
        {{"\"Punkt\"", "\"X\"", "\"Y\"", "\"Z\""}, "", none},
        {{"Name", "X [mm]", "\"Y [mm]\"", "Z [mm]"}, "", none},
        {{"Nr", "nano", "Info", "infinite"}, "", none},
        {{"Nr", "nan(ind", "1.#INFO", "1#INF"}, "", none},
        {{"Summe", "", "\"\"", ""}, "", none},
    };
    for (const ImportFormat format : {ImportFormat::ProtoCmDos, ImportFormat::ProtoCmWin}) {
        const std::string separator = format == ImportFormat::ProtoCmDos ? "," : "\t";
        for (const Case& c : cases) {
            std::string line = c.fields[0];
            for (std::size_t k = 1; k < c.fields.size(); ++k)
                line += separator + c.fields[k];
            SCOPED_TRACE(std::string(NameOf(format)) + ": " + line);
            const ReadResult r = ReadAs(format, "Punkt" + separator + "X" + separator + "Y" + separator + "Z\r\nP1" +
                                                    separator + "1" + separator + "2" + separator + "3\r\n" + line +
                                                    "\r\nP3" + separator + "7" + separator + "8" + separator + "9\r\n");
            if (c.point == nullptr) {
                EXPECT_FALSE(r.read);
                EXPECT_EQ(r.error, c.refusal.empty() ? notANumber("X", c.fields[1].c_str()) : c.refusal);
                continue;
            }
            EXPECT_TRUE(r.read) << r.error;
            std::vector<std::string> points{"1|2|3|||", "7|8|9|||"};
            if (*c.point)
                points.insert(points.begin() + 1, c.point);
            EXPECT_EQ(r.points, points);
        }
    }
}

// A point cell holds the file's number text as it stands, in the system's
// notation, up to 64 characters; a longer one (longer than any text needs
// to give its value) holds the shortest text of the same double, so a field
// of megabytes is neither kept nor read again.
TEST_F(ImportLines, AnOverLongNumberIsHeldAsTheShortestTextOfItsValue)
{
    const std::string zeros(std::size_t(1) << 20, '0');
    const std::string digits60 = "1.23456789012345678901234567890123456789012345678901234567890"; // 61 characters
    const struct {
        std::string x;
        const char* cell;
    } cases[] = {
        {"7.000", "7,000"},
        {"007.50", "007,50"},
        {"1e3", "1e3"},
        {digits60 + "123", "1,23456789012345678901234567890123456789012345678901234567890123"},
        {digits60 + "1234", "1,2345678901234567"},
        {"7." + zeros, "7"},
        {"-0007.25" + zeros, "-7,25"},
        {zeros + "12" + "." + zeros + "e-1", "1,2"},
        {"0." + zeros + "15e" + std::to_string(zeros.size() + 2), "15"},
        {"-0." + zeros, "-0"},
        {"1" + zeros.substr(0, 300) + ".5", "1e+300"},
        {"9007199254740993." + zeros + "1", "9007199254740994"},
    };
    for (const ImportFormat format : {ImportFormat::ProtoCmDos, ImportFormat::ProtoCmWin}) {
        const char separator = format == ImportFormat::ProtoCmDos ? ',' : '\t';
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(NameOf(format)) + ": " + c.x.substr(0, 80));
            const ReadResult r =
                ReadAs(format, "P1" + std::string(1, separator) + c.x + separator + "2" + separator + "3\r\n");
            EXPECT_TRUE(r.read) << r.error;
            EXPECT_EQ(r.points, std::vector<std::string>{std::string(c.cell) + "|2|3|||"});
        }
    }
    // Beyond the range of a double it is no number, however it is written.
    const ReadResult beyond = ReadAs(ImportFormat::ProtoCmDos, "P1, 1" + zeros + ", 2, 3\r\n");
    EXPECT_FALSE(beyond.read);
    EXPECT_EQ(beyond.error.rfind("Zeile 1: der Wert X des Punktes \"1000", 0), 0u) << beyond.error;
}

// ".asc": "$$" starts a comment. A line that starts with it is a comment; the
// text before it is read as a line of its own, so a point with a comment
// after it is that point, and a point cut short by it is refused.
TEST_F(ImportLines, TheTextBeforeADollarCommentIsReadAsALine)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> points; // when read
        const char* refusal;             // or the reason
    };
    const Case cases[] = {
        {"$$ Kopf\r\nP4, 10.5, 1, -4.0\r\nP5, 10.6, 10.6, -4.0 $$ Kommentar\r\nP6, 1, 2, 3\r\n",
         {"10,5|1|-4,0|||", "10,6|10,6|-4,0|||", "1|2|3|||"}, nullptr},
        {"P1, 1, 2$$, 3\r\n", {"1|2||||"}, nullptr},
        {"P1, 1, 2, 3, 4, 5 $$ Kommentar\r\n", {"1|2|3|||"}, nullptr},
        {"$$ P1, 1, 2, 3\r\n  $$ P2, 4, 5, 6\r\nP3, 7, 8, 9\r\n", {"7|8|9|||"}, nullptr},
        {"P1 $$, 1, 2, 3\r\nPunkt, X, Y, Z $$ Kopf\r\nP2, 4, 5, 6\r\n", {"4|5|6|||"}, nullptr},
        {"P1, 1, 2, 3\r\nP2, 1 $$ Y folgt, 2, 3\r\n", {}, "Zeile 2: der Wert Y des Punktes fehlt."},
        // Before the comment only an empty X: no number, so no point.
        {"P1, 1, 2, 3\r\nP2, $$ 1, 2, 3\r\n", {"1|2|3|||"}, nullptr},
        {"P1, 1, 2, 3\r\nP2, nan, 2, 3 $$ ausgefallen\r\n", {},
         "Zeile 2: der Wert X des Punktes \"nan\" ist keine Zahl."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const ReadResult r = ReadAs(ImportFormat::ProtoCmDos, c.bytes);
        EXPECT_EQ(r.read, c.refusal == nullptr) << r.error;
        if (c.refusal)
            EXPECT_EQ(r.error, c.refusal);
        else
            EXPECT_EQ(r.points, c.points);
    }
    // In tab-separated files "$$" is text like any other.
    const ReadResult txt = ReadAs(ImportFormat::ProtoCmWin, "P1\t1\t2\t3 $$ x\r\n");
    EXPECT_FALSE(txt.read);
    EXPECT_EQ(txt.error, "Zeile 1: der Wert Z des Punktes \"3 $$ x\" ist keine Zahl.");
}

// A refusal shows message 13 with the reason after its text, logged under
// the reader's name, and the table stays as it was; a quoted field is cut to
// an excerpt.
TEST_F(Importer, ARefusalNamesTheLineInMessage13)
{
    m_folder.write("luecke.vda", Joined(BlankBefore(VdaLines, 4), "\r\r\n"));
    const std::string reason = std::string(OpenFailed) + " Zeile 5: Punkt 2 von 3 des Satzes ist eine leere Zeile.";
    m_script.answerMessageBox(platform::vbOK, reason);
    EXPECT_FALSE(Run(m_folder.file("luecke.vda")));
    ExpectNothingChanged();

    const std::string longWord(500, 'w');
    m_folder.write("lang.txt", "P1\t1\t" + longWord + "\t3\r\n");
    m_script.answerMessageBox(platform::vbOK, "Zeile 1: der Wert Y des Punktes \"" + std::string(40, 'w') +
                                                  "\xE2\x80\xA6\" ist keine Zahl.");
    EXPECT_FALSE(Run(m_folder.file("lang.txt")));
    ExpectNothingChanged();
    ASSERT_EQ(m_script.asked().size(), 2u);
    EXPECT_EQ(m_script.asked()[0].text, reason);

    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path()))
        if (entry.path().filename().string().rfind("ERR_", 0) == 0)
            log = m_folder.read(entry.path().filename().string());
    EXPECT_NE(log.find("ImportFileVDA"), std::string::npos) << log;
    EXPECT_NE(log.find(reason), std::string::npos) << log;
    EXPECT_EQ(log.find(longWord), std::string::npos) << "the log quotes an excerpt";
}

// A point file saved in UTF-16 (a spreadsheet's "Unicode text") is refused
// with message 13 naming its encoding, in every import format, instead of
// being read as one line of letters and zero bytes that holds no data.
TEST_F(Importer, AUtf16FileIsRefusedNamingItsEncoding)
{
    const std::string only = "; es k\xC3\xB6nnen nur Dateien in ANSI oder UTF-8 gelesen werden.";
    const std::pair<const char*, const char*> files[] = {
        {"import/unicode_text_le.txt", "UTF-16 (Little Endian)"}, {"import/unicode_text_be.txt", "UTF-16 (Big Endian)"},
        {"import/utf16_le.asc", "UTF-16 (Little Endian)"},        {"import/utf16_be.asc", "UTF-16 (Big Endian)"},
        {"import/utf16_le.vda", "UTF-16 (Little Endian)"},        {"import/utf16_be.vda", "UTF-16 (Big Endian)"},
    };
    for (const auto& [file, encoding] : files) {
        SCOPED_TRACE(file);
        m_script.answerMessageBox(platform::vbOK,
                                  std::string(OpenFailed) + " Die Datei ist in " + encoding + " gespeichert" + only);
        EXPECT_FALSE(Run(Fixture(file)));
        ExpectNothingChanged();
    }
}

namespace {

std::string Utf16(std::u16string_view text, bool little, bool mark)
{
    std::string bytes = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

std::string Utf16(const std::string& ascii, bool little, bool mark)
{
    return Utf16(std::u16string(ascii.begin(), ascii.end()), little, mark);
}

std::string Utf32(std::u32string_view text, bool little, bool mark = true)
{
    std::string bytes = !mark ? "" : little ? std::string("\xFF\xFE\0\0", 4) : std::string("\0\0\xFE\xFF", 4);
    for (const char32_t c : text)
        for (int k = 0; k < 4; ++k)
            bytes += static_cast<char>(c >> (8 * (little ? k : 3 - k)) & 0xFF);
    return bytes;
}

// Every reader of the shared line reader on a file's bytes: ".asc", ".txt",
// VDA-FS, the measurement file and the global data file.
const std::vector<std::function<bool(const std::string&, std::string&)>>& EveryReader()
{
    static const std::vector<std::function<bool(const std::string&, std::string&)>> readers{
        [](const std::string& bytes, std::string& error) {
            platform::GridModel table(1, 7);
            return ReadProtoCmDosBytes(bytes, table, error);
        },
        [](const std::string& bytes, std::string& error) {
            platform::GridModel table(1, 7);
            return ReadProtoCmWinBytes(bytes, table, error);
        },
        [](const std::string& bytes, std::string& error) {
            platform::GridModel table(1, 7);
            std::vector<std::string> header;
            return ReadVdaBytes(bytes, table, header, error);
        },
        [](const std::string& bytes, std::string& error) {
            MeasurementContext m;
            return ReadOvalixBytes(bytes, m, error);
        },
        [](const std::string& bytes, std::string& error) {
            GlobalData data;
            return ReadGlobalDataBytes(bytes, data, error);
        },
    };
    return readers;
}

} // namespace

// Every reader of the shared line reader names a wide encoding: with a byte
// order mark (UTF-16 or UTF-32) or, for UTF-16, without one, whatever its
// first characters. A file of one byte encoding with a zero byte further on
// is read as before.
TEST_F(ImportLines, EveryReaderNamesAWideEncoding)
{
    const std::string asc = "P1, 1, 2, 3\r\nP2, 4, 5, 6\r\n";
    const std::pair<std::string, const char*> files[] = {
        {Utf16(asc, true, true), "UTF-16 (Little Endian)"},
        {Utf16(asc, false, true), "UTF-16 (Big Endian)"},
        {Utf16(asc, true, false), "UTF-16 (Little Endian)"},
        {Utf16(asc, false, false), "UTF-16 (Big Endian)"},
        {Utf16("P1,1", true, false), "UTF-16 (Little Endian)"},
        {Utf16(u"\u00DCbersicht Pr\u00FCfung\r\n", true, false), "UTF-16 (Little Endian)"},
        {Utf16(u"\u00DCbersicht Pr\u00FCfung\r\n", false, false), "UTF-16 (Big Endian)"},
        {std::string("\xFF\xFE\0\0P\0\0\0", 8), "UTF-32 (Little Endian)"},
        {std::string("\0\0\xFE\xFF\0\0\0P", 8), "UTF-32 (Big Endian)"},
    };
    const auto& readers = EveryReader();
    for (std::size_t reader = 0; reader < readers.size(); ++reader) {
        for (const auto& [bytes, encoding] : files) {
            SCOPED_TRACE("reader " + std::to_string(reader) + ", " + encoding);
            std::string error;
            EXPECT_FALSE(readers[reader](bytes, error));
            EXPECT_EQ(error, std::string("Die Datei ist in ") + encoding +
                                 " gespeichert; es k\xC3\xB6nnen nur Dateien in ANSI oder UTF-8 gelesen werden.");
        }
    }
    // Three wide characters are too few to tell; a zero byte later in a file changes nothing.
    using namespace std::string_literals;
    for (const std::string& bytes : {Utf16("P1,", true, false), "P1, 1, 2, 3\0\r\n"s,
                                     "P\0" "1, 1, 2, 3\r\nP2, 4, 5, 6\r\n"s}) {
        SCOPED_TRACE(bytes);
        platform::GridModel table(1, 7);
        std::string error;
        ReadProtoCmDosBytes(bytes, table, error);
        EXPECT_EQ(error.find("UTF"), std::string::npos) << error;
    }
    const ReadResult ansi = ReadAs(ImportFormat::ProtoCmDos, "P1, 1, 2, 3\r\n\0\r\nP2, 4, 5, 6\r\n"s);
    EXPECT_TRUE(ansi.read) << ansi.error;
    EXPECT_EQ(ansi.points, (std::vector<std::string>{"1|2|3|||", "4|5|6|||"}));
}

// File > Import of a point file as its bytes come: UTF-16 without a byte
// order mark is told by its zero bytes (its 16-bit line ends), whatever
// letter, digit or sign comes first, and refused naming its encoding; marked UTF-16 and UTF-32 as well.
// UTF-8 and Windows-1252 files, also with a stray zero byte, are read; a
// file of a few bytes is no UTF-16 unless it has the mark.
TEST_F(Importer, AWideFileIsToldByItsZeroBytesNotByItsFirstLetters)
{
    using namespace std::string_literals;
    const std::u16string heading = u"\u00DCbersicht Pr\u00FCfung\r\nP1\t1\t2\t3\r\nP2\t4\t5\t6\r\n";
    const std::u16string digits = u"1\t1\t2\t3\r\n2\t4\t5\t6\r\n";
    const std::u16string named = u"P1\t1\t2\t3\r\nP2\t4\t5\t6\r\n";
    const std::u16string euro = u"\u20AC \u00C4nderung\r\nP1\t1\t2\t3\r\nP2\t4\t5\t6\r\n";
    const std::string utf8 = "\xC3\x9C" "bersicht Pr\xC3\xBC" "fung\r\nP1\t1\t2\t3\r\nP2\t4\t5\t6\r\n";
    const std::string ansi = "\xDC" "bersicht Pr\xFC" "fung\r\nP1\t1\t2\t3\r\nP2\t4\t5\t6\r\n";
    const std::string le = "UTF-16 (Little Endian)";
    const std::string be = "UTF-16 (Big Endian)";
    ImportEach({
        {"LE heading with umlauts", Utf16(heading, true, false), le, OpenFailed},
        {"BE heading with umlauts", Utf16(heading, false, false), be, OpenFailed},
        {"LE starting with a digit", Utf16(digits, true, false), le, OpenFailed},
        {"BE starting with a digit", Utf16(digits, false, false), be, OpenFailed},
        {"LE starting with P1", Utf16(named, true, false), le, OpenFailed},
        {"BE starting with P1", Utf16(named, false, false), be, OpenFailed},
        {"LE starting with the euro sign", Utf16(euro, true, false), le, OpenFailed},
        {"LE with mark", Utf16(heading, true, true), le, OpenFailed},
        {"BE with mark", Utf16(heading, false, true), be, OpenFailed},
        {"UTF-32 LE with mark", Utf32(U"P1\t1\t2\t3\r\n", true), "UTF-32 (Little Endian)", OpenFailed},
        {"UTF-32 BE with mark", Utf32(U"P1\t1\t2\t3\r\n", false), "UTF-32 (Big Endian)", OpenFailed},
        {"UTF-8 with umlauts", utf8, "", nullptr},
        {"UTF-8 with a stray zero byte", "\0"s + utf8, "", nullptr},
        {"Windows-1252 with umlauts", ansi, "", nullptr},
        {"Windows-1252 with stray zero bytes", ansi + "\0\r\n\0\r\n", "", nullptr},
        {"one byte", "1", "", NoData},
        {"a digit and a zero byte", "1\0"s, "", NoData},
        {"three zero bytes", "\0\0\0"s, "", NoData},
        {"two euro signs in UTF-8, a digit and a zero byte", "\xE2\x82\xAC\xE2\x82\xAC" "1\0"s, "", NoData},
        {"three letters of UTF-16 LE", Utf16("P1\t", true, false).substr(0, 3), "", NoData},
        {"the UTF-16 LE mark alone", "\xFF\xFE", le, OpenFailed},
        {"the UTF-16 BE mark alone", "\xFE\xFF", be, OpenFailed},
        {"the UTF-8 mark alone", "\xEF\xBB\xBF", "", NoData},
    });
}

// File > Import as the bytes come: UTF-16 without a byte order mark is named
// by its line ends, an LF as a 16-bit unit (0A 00 or 00 0A at an even
// offset, not right after a CR byte), with LF, CR LF or (one line) CR, and
// whatever character stands before a line end. ANSI and UTF-8 files whose
// lines hold UTF-16 text or stray zero bytes end their lines in single bytes
// and are read as before; unmarked UTF-32 holds no data for these readers.
TEST_F(Importer, Utf16WithoutAMarkIsNamedByItsLineEnds)
{
    using namespace std::string_literals;
    const std::u16string points = u"P1\t1\t2\t3\nP2\t4\t5\t6\n";
    const std::u16string heading = u"\u00DCbersicht Pr\u00FCfung\n" + points;
    const std::u16string euro = u"Preis 5 \u20AC\n" + points;
    const auto crlf = [](std::u16string text) {
        for (std::size_t at = text.find(u'\n'); at != std::u16string::npos; at = text.find(u'\n', at + 2))
            text.insert(at, 1, u'\r');
        return text;
    };
    const auto cr = [](std::u16string text) {
        std::replace(text.begin(), text.end(), u'\n', u'\r');
        return text;
    };
    // A comment line of UTF-16 text after an ANSI "$$ ": its zero bytes stand
    // in the first byte of each unit, as in big endian.
    const std::string dollarComment = "$$ " + Utf16(u"Messprotokoll Kreis 1, Pr\u00FCfer M\u00FCller", true, false);
    const std::string ascPoints = "P1, 1, 2, 3\r\nP2, 4, 5, 6\r\n";
    // A stray zero byte after every line end: after CR LF with each LF at an
    // even offset, after LF with each at an odd one.
    const std::string strayZeros = "\xDC" "bersicht Pr\xFC" "fung\r\n\0Punkt\tX\tY\tZ\r\n"
                                   "\0P1\t1\t2\t3 \r\n\0P2\t4\t5\t6 \r\n\0"s;
    const std::string strayZerosAfterLf = "\xDC" "bersicht Pr\xFC" "fung\n\0Punkt\tX\tY\tZ \n"
                                          "\0P1\t1\t2\t3\n\0P2\t4\t5\t6\n\0"s;
    const std::string le = "UTF-16 (Little Endian)";
    const std::string be = "UTF-16 (Big Endian)";
    ImportEach({
        {"LE with LF", Utf16(heading, true, false), le, OpenFailed},
        {"BE with LF", Utf16(heading, false, false), be, OpenFailed},
        {"LE with CR LF", Utf16(crlf(heading), true, false), le, OpenFailed},
        {"BE with CR LF", Utf16(crlf(heading), false, false), be, OpenFailed},
        {"LE with CR", Utf16(cr(heading), true, false), le, OpenFailed},
        {"BE with CR", Utf16(cr(heading), false, false), be, OpenFailed},
        {"LE with an LF after the euro sign", Utf16(euro, true, false), le, OpenFailed},
        {"BE with an LF after the euro sign", Utf16(euro, false, false), be, OpenFailed},
        {"LE with CR LF after the euro sign", Utf16(crlf(euro), true, false), le, OpenFailed},
        {"UTF-32 LE without a mark", Utf32(U"P1\t1\t2\t3\r\nP2\t4\t5\t6\r\n", true, false), "", NoData},
        {"UTF-32 BE without a mark", Utf32(U"P1\t1\t2\t3\r\nP2\t4\t5\t6\r\n", false, false), "", NoData},
        {"ANSI with a UTF-16 comment, CR LF", dollarComment + "\r\n" + ascPoints, "", nullptr, "punkte.asc"},
        {"ANSI with a UTF-16 comment, LF", dollarComment + "\nP1, 1, 2, 3\nP2, 4, 5, 6\n", "", nullptr, "punkte.asc"},
        {"Windows-1252 with a zero byte after every CR LF", strayZeros, "", nullptr},
        {"Windows-1252 with a zero byte after every LF", strayZerosAfterLf, "", nullptr},
    });
}

namespace {

// Lines of one-byte text, each ended by an LF and a zero byte.
std::string ZeroAfterEachLf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + '\n' + '\0';
    return bytes;
}

// A VDA-FS record of 80 columns (data in 1 to 72, the sequence number in 73
// to 80) ended by 00 0A.
std::string VdaRecordZeroLf(const std::string& data, int sequence)
{
    const std::string number = std::to_string(sequence);
    return data + std::string(72 - data.size(), ' ') + std::string(8 - number.size(), '0') + number + '\0' + '\n';
}

// An .asc point line of fixed width (an odd count of bytes) ended by a "$$"
// comment in UTF-16 (little endian) and an LF.
std::string AscLineWithUtf16Comment(int point, const char* values, std::u16string_view comment)
{
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "P%d,%s $$", point, values);
    return fixed + Utf16(comment, true, false) + "\n";
}

} // namespace

// File > Import as the bytes come: unmarked UTF-16 is named in its own byte
// order where its line ends are units of it and most of its characters lie
// below U+0100, whatever stands in it (CJK, U+0A00, "€") and wherever its
// lines end (CR, one line, a first line past the first block). Files of
// one-byte text whose LFs sit beside a zero byte or whose lines hold UTF-16
// comments are read as before.
TEST_F(Importer, Utf16IsNamedOnlyWhereItsTextIsUtf16)
{
    const std::u16string points = u"P1\t1\t2\t3\rP2\t4\t5\t6\r";
    // U+4E0A holds an LF byte, so does U+0A00 (00 0A in little endian).
    const std::u16string signs = u"Kunde \u0141\u00F3d\u017A \u4E2D\u4E0A\u7530 Werk 5 \u20AC, \u20AC 7";
    const std::u16string longFirstLine = [&] {
        std::u16string line;
        while (line.size() < 2100)
            line += signs + u' ';
        return line + u"\r" + points;
    }();
    const std::u16string withU0A00 = u"Pr\u00FCfung \u0A00 Kreis 1\r" + points;
    const std::string le = "UTF-16 (Little Endian)";
    const std::string be = "UTF-16 (Big Endian)";
    // Fixed width: 35 bytes before the comment, so its zero bytes stand first in their units.
    const auto dollarComments = [](std::u16string_view comment) {
        return AscLineWithUtf16Comment(1, "        1,        2,        3", comment) +
               AscLineWithUtf16Comment(2, "        4,        5,        6", comment);
    };
    // One-byte lines around long UTF-16 comments ("$$" and "$$ " put their
    // zero bytes first in their units).
    const std::u16string longComment(120, u'\u00FC');
    const std::string commentsAfterPoints = "P1, 1, 2, 3\r\nP2, 4, 5, 6\r\n$$ " + Utf16(longComment, true, false) +
                                            "\r\n$$" + Utf16(longComment, true, false) + "\r\n";
    const std::string pointsAfterComment = "$$ " + Utf16(longComment, true, false) + "\nP1, 1, 2, 3\nP2, 4, 5, 6\n";
    // Lines of an odd count of bytes: the zero bytes change sides from line to line.
    const std::u16string protocol = u"Messprotokoll Kreis 1, Pr\u00FCfer M\u00FCller, Messraum S\u00FCd";
    std::string commentsOfOddLength = "P1, 1, 2, 3\nP2, 4, 5, 6\n";
    for (int line = 0; line < 3; ++line)
        commentsOfOddLength += "$$" + Utf16(protocol, true, false) + "\n";
    const std::string vda = VdaRecordZeroLf("HEADER / 1", 1) + VdaRecordZeroLf("MESSRAUM SUED", 2) +
                            VdaRecordZeroLf("P1       = PSET / 2", 3) + VdaRecordZeroLf("1,2,3", 4) +
                            VdaRecordZeroLf("4,5,6", 5);
    ImportEach({
        {"LE with CR, CJK, L stroke and euro", Utf16(signs + u"\r" + points, true, false), le, OpenFailed},
        {"BE with CR, CJK, L stroke and euro", Utf16(signs + u"\r" + points, false, false), be, OpenFailed},
        {"LE on one line", Utf16(signs, true, false), le, OpenFailed},
        {"BE on one line", Utf16(signs, false, false), be, OpenFailed},
        {"LE with a first line past 2048 characters", Utf16(longFirstLine, true, false), le, OpenFailed},
        {"BE with a first line past 2048 characters", Utf16(longFirstLine, false, false), be, OpenFailed},
        {"LE with U+0A00", Utf16(withU0A00, true, false), le, OpenFailed},
        {"BE with U+0A00", Utf16(withU0A00, false, false), be, OpenFailed},
        {"LE with U+0A00 on one line", Utf16(u"Pr\u00FCfung \u0A00 Kreis 1", true, false), le, OpenFailed},
        {"Windows-1252 .asc, a zero byte after every LF, lines of even length",
         ZeroAfterEachLf({"$$ Pr\xFC" "fprotokoll M\xFCller ", "P1, 1, 2, 3 ", "P2, 4, 5, 6 "}), "", nullptr,
         "punkte.asc"},
        {"UTF-8 .asc, a zero byte after every LF, lines of even length",
         ZeroAfterEachLf({"$$ Pr\xC3\xBC" "fprotokoll M\xC3\xBCller ", "P1, 1, 2, 3 ", "P2, 4, 5, 6 "}), "", nullptr,
         "punkte.asc"},
        {"VDA-FS records of 80 columns ended by 00 0A", vda, "", nullptr, "punkte.vda"},
        {".asc point lines with a UTF-16 comment of 4 characters", dollarComments(u"Pr\u00FCf"), "", nullptr,
         "punkte.asc"},
        {".asc point lines with a UTF-16 comment of 9 characters", dollarComments(u"Pr\u00FCfer M."), "", nullptr,
         "punkte.asc"},
        {".asc point lines with a UTF-16 comment of 40 characters",
         dollarComments(u"Pr\u00FCfer M\u00FCller, Messraum S\u00FCd, Halle 3, Tor"), "", nullptr, "punkte.asc"},
        {"long UTF-16 comments after the points, CR LF", commentsAfterPoints, "", nullptr, "punkte.asc"},
        {"long UTF-16 comments in lines of odd length, LF", commentsOfOddLength, "", nullptr, "punkte.asc"},
        {"points after a long UTF-16 comment, LF", pointsAfterComment, "", nullptr, "punkte.asc"},
    });
}

// Generated files, the same on every run: short ASCII files with a zero
// byte after every LF are no UTF-16; German UTF-16 texts with CR line ends
// and now and then "€", "„" or "–" are named in their own byte order.
TEST_F(ImportLines, GeneratedFilesAreNamedUtf16OnlyWhereTheyAre)
{
    std::mt19937 random(70);
    const auto below = [&](uint32_t n) { return random() % n; };
    const auto refusal = [](const std::string& bytes) {
        platform::GridModel table(1, 7);
        std::string error;
        ReadProtoCmDosBytes(bytes, table, error);
        return error;
    };
    constexpr int Files = 2000;
    // Up to 8 lines of up to 30 characters, and up to 12 of up to 2.
    for (const auto& [mostLines, longest] : {std::pair{8u, 30u}, {12u, 2u}}) {
        int asciiNamed = 0;
        for (int file = 0; file < Files; ++file) {
            std::string bytes;
            for (uint32_t lines = 1 + below(mostLines); lines > 0; --lines) {
                for (uint32_t length = below(longest + 1); length > 0; --length)
                    bytes += static_cast<char>(0x20 + below(95));
                bytes += std::string("\n\0", 2);
            }
            asciiNamed += refusal(bytes).find("UTF") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(asciiNamed, 0) << mostLines << " lines of " << longest;
    }

    const std::u16string words[] = {u"Pr\u00FCfung", u"Ma\u00DF",   u"Gr\u00F6\u00DFe", u"Kreis", u"Durchmesser",
                                    u"Werkst\u00FCck", u"Toleranz", u"\u00FCber",       u"und",   u"12,5",
                                    u"0.003",          u"mm",       u"Stra\u00DFe"};
    const char16_t signs[] = {u'\u20AC', u'\u201E', u'\u2013'};
    for (const bool little : {true, false}) {
        const std::string named = std::string("Die Datei ist in ") +
                                  (little ? "UTF-16 (Little Endian)" : "UTF-16 (Big Endian)") +
                                  " gespeichert; es k\xC3\xB6nnen nur Dateien in ANSI oder UTF-8 gelesen werden.";
        int missed = 0;
        for (int file = 0; file < Files; ++file) {
            std::u16string text;
            for (uint32_t lines = 1 + below(20); lines > 0; --lines) {
                for (uint32_t count = 2 + below(11); count > 0; --count) {
                    text += words[below(std::size(words))];
                    text += below(30) == 0 ? signs[below(std::size(signs))] : u' ';
                }
                text += u'\r';
            }
            missed += refusal(Utf16(text, little, false)) == named ? 0 : 1;
        }
        EXPECT_EQ(missed, 0) << (little ? "LE" : "BE");
    }
}

namespace {

void AppendLittleEndian(std::string& bytes, uint32_t value, int size)
{
    for (int k = 0; k < size; ++k)
        bytes += static_cast<char>(value >> (8 * k) & 0xFF);
}

// A RIFF sound file of quiet 16-bit samples (each beside a zero byte, some
// of them 10, an LF beside zero bytes).
std::string QuietSound()
{
    std::string bytes = "RIFF";
    const uint32_t samples = 1500;
    AppendLittleEndian(bytes, 36 + 2 * samples, 4);
    bytes += "WAVEfmt ";
    for (const auto& [value, size] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {8000u, 4}, {16000u, 4}, {2u, 2}, {16u, 2}})
        AppendLittleEndian(bytes, value, size);
    bytes += "data";
    AppendLittleEndian(bytes, 2 * samples, 4);
    for (uint32_t k = 0; k < samples; ++k)
        AppendLittleEndian(bytes, 1 + (k * 37) % 200, 2);
    return bytes;
}

// Small 16-bit numbers (a zero byte in each but a few) with an LF byte that
// is no 16-bit unit, or with zero numbers among them.
std::string SmallNumbers(bool zeroNumbers)
{
    std::string bytes;
    for (uint32_t k = 0; k < 1500; ++k) {
        const uint32_t value = zeroNumbers && k % 50 == 7 ? 0 : 1 + (k * 7919) % 250;
        AppendLittleEndian(bytes, !zeroNumbers && k == 300 ? 0x0B0A : value, 2);
    }
    return bytes;
}

} // namespace

// Binary files are no UTF-16 text: a unit of two zero bytes (a sound file's
// header, zero numbers) or an LF byte that is no 16-bit unit tells them, so
// every reader refuses or reads them as before, naming no encoding.
TEST_F(ImportLines, ABinaryFileIsNoUtf16)
{
    const std::pair<const char*, std::string> files[] = {
        {"quiet sound", QuietSound()},
        {"small numbers with an LF byte", SmallNumbers(false)},
        {"small numbers with zero numbers", SmallNumbers(true)},
    };
    const auto& readers = EveryReader();
    for (std::size_t reader = 0; reader < readers.size(); ++reader) {
        for (const auto& [what, bytes] : files) {
            SCOPED_TRACE("reader " + std::to_string(reader) + ", " + what);
            std::string error;
            readers[reader](bytes, error);
            EXPECT_EQ(error.find("UTF"), std::string::npos) << error;
        }
    }
}

namespace {

// A VDA-FS line: data in columns 1 to 72, the sequence number in 73 to 80.
std::string VdaLine(const std::string& data, int sequence)
{
    const std::string number = std::to_string(sequence);
    return data + std::string(72 - data.size(), ' ') + std::string(8 - number.size(), '0') + number + "\r\n";
}

// A VDA-FS file of 40 points on a circle whose header lines hold UTF-16 text
// (36 characters, the 72 data columns).
std::string VdaWithUtf16Header(int headerLines, bool little)
{
    int sequence = 0;
    std::string bytes = VdaLine("HEADER / " + std::to_string(headerLines), ++sequence);
    for (int k = 1; k <= headerLines; ++k) {
        std::u16string text = u"KOPFZEILE " + std::u16string(1, static_cast<char16_t>(u'A' + k)) +
                              u": Messraum S\u00FCd, Pr\u00FCfer";
        text.resize(36, u' ');
        bytes += VdaLine(Utf16(text, little, false), ++sequence);
    }
    constexpr int Points = 40;
    bytes += VdaLine("P1       = PSET / " + std::to_string(Points), ++sequence);
    for (int k = 0; k < Points; ++k) {
        const double angle = 2 * 3.14159265358979 * k / Points;
        char point[64];
        std::snprintf(point, sizeof point, "%.3f,%.3f,0.000", 20 * std::cos(angle), 20 * std::sin(angle));
        bytes += VdaLine(point, ++sequence);
    }
    return bytes;
}

} // namespace

// A VDA-FS file whose header lines hold UTF-16 text is imported, saved as a
// measurement file and opened again: the saved file keeps those lines (and
// their zero bytes) but ends every line with CR LF, as no UTF-16 file does.
TEST_F(Importer, AFileSavedWithUtf16HeaderLinesOpensAgain)
{
    for (const int headerLines : {8, 14}) {
        for (const bool little : {true, false}) {
            SCOPED_TRACE(std::to_string(headerLines) + (little ? " lines LE" : " lines BE"));
            m_folder.write("kreis.vda", VdaWithUtf16Header(headerLines, little));
            m.Document.HeaderLines.clear();
            ASSERT_TRUE(Run(m_folder.file("kreis.vda")));
            ASSERT_EQ(m.Document.HeaderLines.size(), static_cast<std::size_t>(headerLines));
            EXPECT_NE(m.Document.HeaderLines[0].find('\0'), std::string::npos);
            ASSERT_TRUE(SaveOvalixFile(m, m_view, m_folder.file("kreis.ovx"))) << m_view.lastError;

            MeasurementContext opened;
            InitInputGrid(opened.PointTable);
            EXPECT_TRUE(OpenOvalixFile(opened, m_view, m_folder.file("kreis.ovx"))) << m_view.lastError;
            EXPECT_EQ(opened.Document.HeaderLines, m.Document.HeaderLines);
            EXPECT_EQ(opened.PointTable.Rows(), 41);
            for (int r = 1; r < std::min(opened.PointTable.Rows(), m.PointTable.Rows()); ++r)
                for (int c = 0; c <= 6; ++c)
                    EXPECT_EQ(opened.PointTable.TextMatrix(r, c), m.PointTable.TextMatrix(r, c)) << r << "," << c;
        }
    }
}

// A measurement file whose customer line holds UTF-16 text (taken over from
// a file in UTF-16, as Windows-1252 characters and zero bytes) is written
// and read back with that text.
TEST_F(Importer, AMeasurementFileWithAUtf16CustomerLineReads)
{
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "LE" : "BE");
        const std::string customer = platform::cp1252ToUtf8(
            Utf16(u"M\u00FCller & S\u00F6hne GmbH, Werk S\u00FCd, Qualit\u00E4tssicherung", little, false));
        m.Header.Drawing.Knd = customer;
        std::string bytes;
        std::string error;
        ASSERT_TRUE(OvalixFileBytes(m, bytes, error)) << error;
        MeasurementContext opened;
        EXPECT_TRUE(ReadOvalixBytes(bytes, opened, error)) << error;
        EXPECT_EQ(opened.Header.Drawing.Knd, customer);
    }
}

// The header of a VDA-FS file from elsewhere, UTF-8 whose only characters
// beyond ASCII are Latin letters of any language or signs ("Š. Horvat",
// "25 ㎜"), reads as UTF-8; a typed text in a Windows-1252 file reads as typed.
TEST_F(ImportLines, AVdaHeaderReadsInTheEncodingItWasWrittenIn)
{
    const auto headerOf = [](const std::string& text) {
        std::vector<std::string> lines = VdaLines;
        lines[1] = text;
        platform::GridModel table(1, 7);
        std::vector<std::string> header;
        std::string error;
        EXPECT_TRUE(ReadVdaBytes(Joined(lines, "\r\n"), table, header, error)) << error;
        return header.empty() ? std::string() : header[0].substr(0, header[0].find_last_not_of(' ') + 1);
    };
    for (const char* text : platform::test::kUtf8FileTexts)
        EXPECT_EQ(headerOf(text), text);
    for (const char* text : platform::test::kTypedWindows1252Texts)
        EXPECT_EQ(headerOf(platform::utf8ToCp1252(text)), text);
}
