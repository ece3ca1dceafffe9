#include "common/modTextLookup.h"
#include "measurement/modGrid.h"
#include "measurement/modImport.h"
#include "measurement/tests/fake_file_view.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace measurement;
using measurement::test::FileTest;

namespace {

constexpr const char* OpenFailed = "Fehler beim \xC3\x96" "ffnen der Datei.";
constexpr const char* NoData = "Es sind keine Daten vorhanden.";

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

    MeasurementContext m;
};

} // namespace

TEST(ImportChooser, FormatComesFromTheFileNameAlone)
{
    const std::pair<const char*, ImportFormat> cases[] = {
        {"/daten/points.vda", ImportFormat::VdaFs},
        {"/daten/x.vda.txt", ImportFormat::VdaFs},
        {"/daten/POINTS.VDA", ImportFormat::VdaFs},
        {"/daten/points.ASC", ImportFormat::ProtoCmDos},
        {"/daten/points.asc.bak", ImportFormat::ProtoCmDos},
        {"/daten/points.txt", ImportFormat::ProtoCmWin},
        {"/daten/points.dat", ImportFormat::ProtoCmWin},
        {"/daten/run.asc/points.txt", ImportFormat::ProtoCmWin},
        {"/export.vda/punkte", ImportFormat::ProtoCmWin},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(ImportFormatOf(name), format) << name;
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

TEST_F(Importer, ProtocolFilesSkipCommentsBlankLinesAndWords)
{
    AppContext().DecimalSeparator = ",";
    ASSERT_TRUE(Run(Fixture("import/dollar_lines_and_blank_end.asc")));
    EXPECT_EQ(Points(), (std::vector<std::string>{"1,5|2|3|||", "0|-2,25|3|||"}));
    ASSERT_TRUE(Run(Fixture("import/words_and_lines_without_tab.txt")));
    EXPECT_EQ(Points(), (std::vector<std::string>{"1|2|3|||", "-1,5|2,5|3,5|||", "0,25|-4|0|||"}));
    EXPECT_EQ(m_view.texts["lblImportFile"], "words_and_lines_without_tab.txt");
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
