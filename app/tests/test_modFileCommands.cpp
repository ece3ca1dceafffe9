#include "app/modFileCommands.h"

#include "app/tests/fake_window.h"
#include "app/tests/settings_fixture.h"
#include "common/modLanguage.h"
#include "common/modMessage.h"
#include "common/modTextLookup.h"
#include "measurement/modEvaluation.h"
#include "measurement/modGlobalDataFile.h"
#include "measurement/modOvalixFile.h"
#include "measurement/value_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using app::FileCommands;

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Records what it was asked, and whether the hourglass was on then.
struct FakeComposer : app::ReportComposer {
    FakeWindow* window = nullptr;
    bool fail = false;
    std::vector<std::string> calls;

    bool PrintReport(report::ReportKind kind, const std::string& templateFile, bool printIt) override
    {
        calls.push_back(std::string(printIt ? "print " : "preview ") +
                        (kind == report::ReportKind::Graphic ? "graphic " : "values ") + templateFile +
                        (window && window->busyDepth > 0 ? " busy" : ""));
        if (fail)
            throw std::runtime_error("composer failed");
        return true;
    }
};

class FileCommandsTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        m_m = measurement::MeasurementContext{};
        app::GetProfile();
        m_composer.window = &m_window;
    }
    void TearDown() override
    {
        EXPECT_EQ(m_window.busyDepth, 0) << "the hourglass stayed on";
        SettingsFixture::TearDown();
    }
    // A readable measurement file with three points.
    std::string WriteMeasurement(const std::string& name)
    {
        measurement::MeasurementContext m;
        m.Settings.Plane = "XY";
        m.Settings.Magnification = 1;
        m.PointTable.SetRows(4);
        for (int row = 1; row <= 3; ++row) {
            m.PointTable.SetTextMatrix(row, 0, "Punkt  " + std::to_string(row));
            m.PointTable.SetTextMatrix(row, 1, std::to_string(row));
            m.PointTable.SetTextMatrix(row, 2, std::to_string(row * 2));
        }
        const std::string path = m_folder.file(name);
        EXPECT_TRUE(measurement::SaveOvalixFile(m, m_window, path));
        return path;
    }

    // The measurement file opened, then a graphic text and a Material-Nr typed.
    void OpenAndType(const std::string& path, const char* graphicText, const char* matNr)
    {
        ASSERT_TRUE(m_commands.OpenFileByName(path));
        m_m.GraphicTexts.Texts.push_back({3, 4, graphicText, "Arial", "10", 0});
        m_m.GraphicTexts.Count = 1;
        m_m.Header.Drawing.MatNr = matNr;
        m_m.Document.Modified = true;
    }

    // Eight points of a Ø20 circle in XY, as a window with a graphic has them.
    void CirclePoints()
    {
        m_m.Settings.Plane = "XY";
        m_m.PointTable.SetRows(9);
        const char* xy[][2] = {{"10", "0"},  {"7.0711", "7.0711"},   {"0", "10"},  {"-7.0711", "7.0711"},
                               {"-10", "0"}, {"-7.0711", "-7.0711"}, {"0", "-10"}, {"7.0711", "-7.0711"}};
        for (int row = 1; row <= 8; ++row) {
            m_m.PointTable.SetTextMatrix(row, 0, "Punkt  " + std::to_string(row));
            m_m.PointTable.SetTextMatrix(row, 1, xy[row - 1][0]);
            m_m.PointTable.SetTextMatrix(row, 2, xy[row - 1][1]);
            m_m.PointTable.SetTextMatrix(row, 3, "0");
        }
    }

    measurement::MeasurementContext m_m;
    FakeWindow m_window;
    FakeComposer m_composer;
    app::RecentFiles m_recent;
    FileCommands m_commands{m_m, m_window, m_window, m_window, m_composer, m_recent};
};

TEST_F(FileCommandsTest, NewWithThreePointsSetsUpALabelledTable)
{
    m_m.Settings.Plane = "XY";
    m_m.Document.CurrentFile = "/x/old.ovx";
    m_script->answerInput("3", common::GetApplicationText(202));
    m_commands.mnuFileItem_Click(app::fileNew);

    ASSERT_EQ(m_m.PointTable.Rows(), 4);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(m_m.PointTable.TextMatrix(row, 0), "Punkt  " + std::to_string(row));
        EXPECT_EQ(m_m.PointTable.TextMatrix(row, 1), "");
    }
    EXPECT_TRUE(m_m.Document.Modified);
    EXPECT_EQ(m_m.Document.CurrentFile, "");
    EXPECT_EQ(m_m.Settings.Plane, "");
    EXPECT_FALSE(m_window.states.at("Save"));
    EXPECT_FALSE(m_window.states.at("PrintPreview"));
    EXPECT_TRUE(m_window.states.at("Graphic"));
    EXPECT_EQ(m_window.texts.at("frmValues"), common::GetApplicationText(1));
    EXPECT_EQ(m_window.texts.at("frmGraphic"), common::GetGraphicText(1) + std::string(10, ' '))
        << "the graphic window names no file after New";
    EXPECT_EQ(m_window.events.back(), "show values");
    EXPECT_EQ(m_script->asked().front().request.index(), 1u); // the input box
    EXPECT_EQ(std::get<platform::InputBoxRequest>(m_script->asked().front().request).defaultText, "3");
}

// The texts of the German language file the program ships, while it lives.
common::LanguageStringsOverride ShippedGerman()
{
    return common::LanguageStringsOverride([](const std::string& key) {
        const std::string file = std::string(KELVA_TEST_DATA) + "/../../../data/Language/Deutsch.lng";
        return common::ReadLanguageValue(file, "Strings", key).value_or("");
    });
}

// The refusal of a point count the table cannot take names the range it takes.
std::string PointCountRefusal()
{
    return common::FillInText(common::GetApplicationText(205), {"1", "32766"});
}

// A cancelled or wrong point count changes nothing: table, file, plane, windows.
TEST_F(FileCommandsTest, NewRefusedAnswersChangeNothing)
{
    const auto german = ShippedGerman();
    m_m.Settings.Plane = "YZ";
    m_m.PointTable.SetRows(3);
    m_m.PointTable.SetTextMatrix(1, 1, "4.5");
    for (const char* answer : std::initializer_list<const char*>{"0", "-1", "abc", "", "32767", "99999", nullptr}) {
        SCOPED_TRACE(answer ? answer : "cancelled");
        m_window.events.clear();
        m_m.Document.Modified = false;
        m_m.Document.CurrentFile = "/x/old.ovx";
        if (answer)
            m_script->answerInput(answer);
        else
            m_script->cancel(platform::DialogKind::InputBox);
        // A wrong count is refused and asked again; Cancel then leaves it.
        if (answer && *answer)
            m_script->answerMessageBox(platform::vbOK, PointCountRefusal()).cancel(platform::DialogKind::InputBox);
        m_commands.mnuFileItem_Click(app::fileNew);
        EXPECT_TRUE(m_window.events.empty());
        EXPECT_FALSE(m_m.Document.Modified);
        EXPECT_EQ(m_m.Document.CurrentFile, "/x/old.ovx");
        EXPECT_EQ(m_m.Settings.Plane, "YZ");
        EXPECT_EQ(m_m.PointTable.Rows(), 3);
        EXPECT_EQ(m_m.PointTable.TextMatrix(1, 1), "4.5");
    }
}

// A count the table cannot take is refused with the range it takes, and the
// box asks again with what was typed until a count fits; the counts at the
// ends of the range named are taken.
TEST_F(FileCommandsTest, NewRefusesACountTheTableCannotTakeNamingTheRange)
{
    const auto german = ShippedGerman();
    EXPECT_EQ(PointCountRefusal(), "Die Anzahl der Punkte muss zwischen 1 und 32766 liegen.");
    struct Case {
        const char* refused;
        const char* then; // the corrected answer
        int points;
    };
    const Case cases[] = {
        {"100000", "32766", 32766}, {"2147483648", "5", 5}, {"0", "1", 1}, {"-1", "5", 5},
        {"abc", " 7 ", 7},          {"32767", "5", 5},      {"0.4", "5", 5}, {"1e400", "5", 5},
        {"3 Punkte", "3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        m_m = measurement::MeasurementContext{};
        m_m.Document.CurrentFile = "/x/old.ovx";
        m_m.PointTable.SetRows(2);
        m_m.PointTable.SetTextMatrix(1, 1, "4.5");
        const std::size_t before = m_script->asked().size();
        m_script->answerInput(c.refused).answerMessageBox(platform::vbOK, PointCountRefusal()).answerInput(c.then);
        m_commands.mnuFileItem_Click(app::fileNew);

        const auto& asked = m_script->asked();
        ASSERT_EQ(asked.size(), before + 3);
        const auto& refusal = std::get<platform::MessageBoxRequest>(asked[before + 1].request);
        EXPECT_EQ(refusal.text, PointCountRefusal());
        EXPECT_EQ(refusal.style, platform::vbExclamation | platform::vbOKOnly);
        const auto& again = std::get<platform::InputBoxRequest>(asked[before + 2].request);
        EXPECT_EQ(again.defaultText, c.refused) << "asked again with the answer to correct";
        EXPECT_EQ(again.prompt, common::GetApplicationText(202));
        ASSERT_EQ(m_m.PointTable.Rows(), c.points + 1);
        EXPECT_EQ(m_m.PointTable.TextMatrix(c.points, 0), "Punkt  " + std::to_string(c.points));
        EXPECT_EQ(m_m.PointTable.TextMatrix(1, 1), "");
        EXPECT_EQ(m_m.Document.CurrentFile, "");
        EXPECT_TRUE(m_m.Document.Modified);
    }
}

TEST_F(FileCommandsTest, NewRoundsAFractionalAnswerHalfToEven)
{
    m_script->answerInput("2.5");
    m_commands.mnuFileItem_Click(app::fileNew);
    EXPECT_EQ(m_m.PointTable.Rows(), 3);
}

TEST_F(FileCommandsTest, NewAsksBeforeDiscardingAModifiedMeasurement)
{
    const std::string path = WriteMeasurement("kept.ovx");
    m_m.Document.CurrentFile = path;
    m_m.Document.Modified = true;
    m_m.PointTable.SetRows(2);
    m_m.PointTable.SetTextMatrix(1, 1, "7");
    m_script->answerMessageBox(platform::vbYes, "sichern");
    m_script->answerInput("3");
    m_commands.mnuFileItem_Click(app::fileNew);
    EXPECT_EQ(std::get<platform::MessageBoxRequest>(m_script->asked().front().request).style & 0xF,
              platform::vbYesNoCancel);
    measurement::MeasurementContext reread;
    ASSERT_TRUE(measurement::OpenOvalixFile(reread, m_window, path));
    EXPECT_EQ(reread.PointTable.TextMatrix(1, 1), "7");
    EXPECT_TRUE(m_m.Document.Modified); // the new table

    // A save that is cancelled keeps the measurement and skips New.
    m_m.Document.CurrentFile.clear();
    m_script->answerMessageBox(platform::vbYes);
    m_script->cancel(platform::DialogKind::SaveFile);
    m_window.events.clear();
    m_commands.mnuFileItem_Click(app::fileNew);
    EXPECT_EQ(m_window.events, std::vector<std::string>{"commit edit"}); // the save took the open edit
    EXPECT_EQ(m_m.PointTable.Rows(), 4);

    // Cancel (or Escape) at the question: nothing is saved, nothing replaced.
    m_script->cancel(platform::DialogKind::MessageBox);
    m_window.events.clear();
    m_commands.mnuFileItem_Click(app::fileNew);
    EXPECT_TRUE(m_window.events.empty());
    EXPECT_EQ(m_m.PointTable.Rows(), 4);
    EXPECT_TRUE(m_m.Document.Modified);
    // No: the measurement is replaced without saving.
    m_script->answerMessageBox(platform::vbNo);
    m_script->answerInput("2");
    m_commands.mnuFileItem_Click(app::fileNew);
    EXPECT_EQ(m_m.PointTable.Rows(), 3);
}

// A refused file changes nothing of the measurement on show: a save would
// otherwise write the reset values over the good file.
TEST_F(FileCommandsTest, OpenOfAnUnreadableFileChangesNothing)
{
    const std::string previous = WriteMeasurement("previous.ovx");
    ASSERT_TRUE(m_commands.OpenFileByName(previous));
    m_m.Settings.NomDiam = 24.99f;
    m_m.Settings.UpperTol = 0.01f;
    m_m.Settings.Magnification = 300;
    m_m.Settings.Scale = 2;
    m_m.GraphicTexts.Texts.push_back({1, 2, "Lage", "Arial", "10", 0});
    m_m.GraphicTexts.Count = 1;
    m_m.Document.HeaderLines = {"HEADER / 1"};
    std::string before, error;
    ASSERT_TRUE(measurement::OvalixFileBytes(m_m, before, error));
    const measurement::DocumentState doc = m_m.Document;
    m_window.events.clear();
    m_window.states.clear();
    m_window.texts.clear();

    const std::string bad = m_folder.file("broken.ovx");
    std::ofstream(bad) << "not a measurement\r\n";
    m_script->answerOpenFile(bad);
    m_commands.mnuFileItem_Click(app::fileOpen);
    std::string after;
    ASSERT_TRUE(measurement::OvalixFileBytes(m_m, after, error));
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_m.Document.CurrentFile, doc.CurrentFile);
    EXPECT_EQ(m_m.Document.CurrentFileTitle, doc.CurrentFileTitle);
    EXPECT_EQ(m_m.Document.CurrentFilePath, doc.CurrentFilePath);
    EXPECT_EQ(m_window.events, std::vector<std::string>{"error frmApplication.OpenOvalixFile"});
    EXPECT_TRUE(m_window.states.empty()) << "menus switched";
    EXPECT_TRUE(m_window.texts.empty()) << "boxes rewritten";
    EXPECT_EQ(m_recent.FileName(1), previous);
    EXPECT_FALSE(m_recent.Visible(2));
}

// A file past the size cap is refused before it is read into memory, with a
// message that says so; the measurement on show stays as it was.
TEST_F(FileCommandsTest, AMeasurementFileOverTheSizeCapIsRefused)
{
    const std::string previous = WriteMeasurement("previous.ovx");
    ASSERT_TRUE(m_commands.OpenFileByName(previous));
    std::string before, error;
    ASSERT_TRUE(measurement::OvalixFileBytes(m_m, before, error));
    m_window.events.clear();

    // A good beginning, then a sparse tail that costs no disk space.
    const std::string huge = m_folder.file("huge.ovx");
    std::filesystem::copy_file(previous, huge);
    std::filesystem::resize_file(huge, measurement::kMaxMeasurementFileBytes + 1);
    EXPECT_FALSE(m_commands.OpenFileByName(huge));
    EXPECT_EQ(m_window.events, std::vector<std::string>{"error frmApplication.OpenOvalixFile"});
    EXPECT_NE(m_window.lastError.find("zu gro\xC3\x9F"), std::string::npos) << m_window.lastError;
    std::string after;
    ASSERT_TRUE(measurement::OvalixFileBytes(m_m, after, error));
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_m.Document.CurrentFile, previous);
    EXPECT_EQ(m_recent.FileName(1), previous);
}

TEST_F(FileCommandsTest, OpenMakesTheFileCurrentAndFirstRecent)
{
    const std::string path = WriteMeasurement("Part.OVX");
    m_script->answerOpenFile(path);
    m_commands.mnuFileItem_Click(app::fileOpen);
    EXPECT_EQ(m_m.Document.CurrentFile, path);
    EXPECT_EQ(m_recent.FileName(1), path);
    EXPECT_EQ(m_window.texts.at("frmValues"),
              common::GetApplicationText(1) + std::string(10, ' ') + Lower(m_folder.file("Part.OVX")));
    const auto& request = std::get<platform::FileDialogRequest>(m_script->asked().front().request);
    EXPECT_EQ(request.initialFolder, app::AppSettings().PathOpen);
    EXPECT_EQ(request.flags, 0x1806);
}

TEST_F(FileCommandsTest, ImportThenSaveAsksForAName)
{
    const std::string opened = WriteMeasurement("opened.ovx");
    m_m.Document.CurrentFile = opened;
    m_script->answerOpenFile(std::string(KELVA_TEST_DATA) + "/import/three_points.txt");
    m_commands.mnuFileItem_Click(app::fileImport);
    EXPECT_EQ(m_m.PointTable.Rows(), 4);
    EXPECT_EQ(m_m.Document.CurrentFile, "");
    EXPECT_TRUE(m_window.states.at("Save"));

    const std::string target = m_folder.file("imported.ovx");
    m_script->answerSaveFile(target);
    m_commands.mnuFileItem_Click(app::fileSave);
    EXPECT_EQ(m_m.Document.CurrentFile, target);
    EXPECT_TRUE(std::filesystem::exists(target));
    measurement::MeasurementContext reread;
    ASSERT_TRUE(measurement::OpenOvalixFile(reread, m_window, opened));
    EXPECT_EQ(reread.PointTable.TextMatrix(1, 1), "1") << "the opened file was overwritten";
}

// "Nein" to the question drops the changes: the import starts with nothing
// to save, as an opened file does. The header data stay with the program.
TEST_F(FileCommandsTest, ImportAfterNoStartsWithNothingToSave)
{
    m_m.Document.CurrentFile = WriteMeasurement("changed.ovx");
    m_m.Header.Drawing.MatNr = "M-17";
    m_m.Document.Modified = true;
    m_script->answerOpenFile(std::string(KELVA_TEST_DATA) + "/import/three_points.txt");
    m_script->answerMessageBox(platform::vbNo, common::LookupMessage(36, {}).box);
    m_commands.mnuFileItem_Click(app::fileImport);
    ASSERT_EQ(m_script->pending(), 0u);
    EXPECT_EQ(m_m.PointTable.Rows(), 4) << "the file was imported";
    EXPECT_FALSE(m_m.Document.Modified) << "the dropped changes are not the import's";
    EXPECT_EQ(m_m.Header.Drawing.MatNr, "M-17");
}

TEST_F(FileCommandsTest, FailedImportShowsItsMessage)
{
    const std::string empty = m_folder.file("empty.txt");
    std::ofstream(empty) << "";
    m_script->answerOpenFile(empty);
    m_script->answerMessageBox(platform::vbOK); // the importer's own message
    m_script->answerMessageBox(platform::vbOK, common::GetApplicationText(2000));
    m_commands.mnuFileItem_Click(app::fileImport);
    EXPECT_EQ(m_commands.ImportFileName(), empty);
}

// Global > Load of a refused global data file: message 13 names the line
// and what is wrong there, and the header data stay as they were.
TEST_F(FileCommandsTest, GlobalLoadOfARefusedFileNamesTheLine)
{
    measurement::GlobalData header;
    header.Drawing.MatNr = "4711";
    std::string bytes, error;
    ASSERT_TRUE(measurement::GlobalDataFileBytes(header, bytes, error)) << error;
    std::vector<std::string> lines = measurement::SplitTextLines(bytes);
    ASSERT_EQ(lines.size(), 27u);
    ASSERT_EQ(lines[25], " 0 ") << "the file-info index";
    lines[25] = "40,5";
    std::string badIndex;
    for (const std::string& line : lines)
        badIndex += line + "\r\n";
    const std::string openFailed = "Fehler beim \xC3\x96" "ffnen der Datei. ";
    const std::pair<std::string, std::string> cases[] = {
        {bytes + "Nachtrag\r\n", "Zeile 28: nach dem Ende der Daten folgt noch \"Nachtrag\"."},
        {badIndex, "Zeile 26: der Datei-Info-Index \"40,5\" ist keine ganze Zahl."},
    };
    m_m.Header.Drawing.MatNr = "alt";
    for (const auto& [content, reason] : cases) {
        SCOPED_TRACE(reason);
        const std::string file = m_folder.file("kopf.gda");
        std::ofstream(file, std::ios::binary) << content;
        m_script->answerOpenFile(file);
        m_script->answerMessageBox(platform::vbOK, openFailed + reason);
        m_commands.mnuGlobalItem_Click(0);
        EXPECT_EQ(m_script->asked().back().text, openFailed + reason);
        EXPECT_EQ(m_m.Header.Drawing.MatNr, "alt");
    }
}

TEST_F(FileCommandsTest, PreviewOfTheValueWindowUsesTheValueTemplate)
{
    m_window.activeChild = "frmValues";
    m_commands.mnuFileItem_Click(app::filePreview);
    EXPECT_EQ(m_composer.calls,
              std::vector<std::string>{"preview values " + app::AppSettings().PathFileValueTemplate + " busy"});
    EXPECT_EQ(m_commands.CurrentTemplate(), app::AppSettings().PathFileValueTemplate);
}

// A report that breaks off leaves no hourglass behind (checked at the end of every test).
TEST_F(FileCommandsTest, AFailedPrintEndsTheHourglass)
{
    CirclePoints();
    m_composer.fail = true;
    for (const char* child : {"frmValues", "frmGraphic"}) {
        m_window.activeChild = child;
        m_commands.mnuFileItem_Click(app::filePrint);
        EXPECT_EQ(m_window.busyDepth, 0) << child;
    }
    EXPECT_EQ(m_composer.calls.size(), 2u);
}

TEST_F(FileCommandsTest, PrintOfTheGraphicUsesTheGraphicTemplate)
{
    CirclePoints();
    m_window.activeChild = "frmGraphic";
    m_commands.mnuFileItem_Click(app::filePrint);
    EXPECT_EQ(m_composer.calls,
              std::vector<std::string>{"print graphic " + app::AppSettings().PathFileGraphicTemplate + " busy"});
    EXPECT_EQ(m_window.events, std::vector<std::string>{"commit edit"});
}

TEST_F(FileCommandsTest, PrintWithoutAChildDoesNothing)
{
    for (const char* child : {"", "frmOther"}) {
        m_window.activeChild = child;
        m_commands.mnuFileItem_Click(app::filePreview);
    }
    EXPECT_TRUE(m_composer.calls.empty());
}

TEST_F(FileCommandsTest, RecentCaptionOpensExactlyItsPath)
{
    const std::string path = WriteMeasurement("y.ovx");
    m_recent.SetItem(1, "/elsewhere/a.ovx");
    m_recent.SetItem(3, path);
    ASSERT_EQ(m_recent.Caption(3), "&3 " + path);
    m_commands.mnuLastFileItem_Click(3);
    EXPECT_EQ(m_m.Document.CurrentFile, path);
    EXPECT_EQ(m_m.PointTable.TextMatrix(3, 2), "6");
    EXPECT_EQ(m_recent.FileName(1), "/elsewhere/a.ovx") << "the list keeps its order";
    EXPECT_TRUE(m_window.states.at("Graphic"));
}

TEST_F(FileCommandsTest, SaveAsThenSaveWritesTheChosenFile)
{
    m_m.PointTable.SetRows(2);
    m_m.PointTable.SetTextMatrix(1, 1, "5");
    m_m.Document.Modified = true;
    const std::string target = m_folder.file("Saved.ovx");
    m_script->answerSaveFile(target);
    m_commands.mnuFileItem_Click(app::fileSaveAs);
    EXPECT_FALSE(m_m.Document.Modified);
    EXPECT_EQ(m_window.texts.at("frmValues"),
              common::GetApplicationText(1) + std::string(10, ' ') + Lower(target));
    EXPECT_EQ(m_window.texts.at("frmGraphic"), common::GetGraphicText(1) + std::string(10, ' ') + Lower(target))
        << "the graphic window follows Save as";
    std::filesystem::remove(target);
    m_m.Document.Modified = true;
    m_commands.mnuFileItem_Click(app::fileSave);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(m_m.Document.Modified);

    m_script->cancel(platform::DialogKind::SaveFile);
    m_commands.mnuFileItem_Click(app::fileSaveAs);
    EXPECT_EQ(m_m.Document.CurrentFile, target);
}

TEST_F(FileCommandsTest, PrinterSetupStoresTheOrientation)
{
    platform::PrinterSettings landscape;
    landscape.orientation = platform::PageOrientation::Landscape;
    m_script->answerPrinter(landscape);
    m_commands.mnuFileItem_Click(app::filePrinterSetup);
    EXPECT_EQ(app::AppSettings().PrinterOrientation, 2);
    EXPECT_EQ(stored("General\\", "Printer Orientation"), "2");
    EXPECT_EQ(std::get<platform::PrinterRequest>(m_script->asked().back().request).flags, platform::PD_PRINTSETUP);

    m_script->cancel(platform::DialogKind::Printer);
    app::AppSettings().PrinterOrientation = 1;
    m_commands.mnuFileItem_Click(app::filePrinterSetup);
    EXPECT_EQ(stored("General\\", "Printer Orientation"), "2");
}

} // namespace

// The graphic report is drawn from results of the points in the table: points
// changed since the last evaluation are evaluated again first, and points that
// cannot be evaluated make no report. The value report of changed points
// prints no result of the earlier ones.
TEST_F(FileCommandsTest, AReportPrintsOnlyResultsOfThePointsInTheTable)
{
    CirclePoints();
    measurement::CalculateResults(m_m, m_window);
    ASSERT_FLOAT_EQ(m_m.Results.ActDiam, 20.0f);

    m_m.PointTable.SetTextMatrix(1, 1, "12"); // point 1 moves out by 2 mm
    m_window.activeChild = "frmGraphic";
    m_commands.mnuFileItem_Click(app::filePreview);
    EXPECT_EQ(m_composer.calls.size(), 1u);
    EXPECT_TRUE(measurement::ResultsFitPoints(m_m));
    EXPECT_GT(m_m.Results.ActDiam, 20.1f) << "the graphic report was made of the earlier points";

    m_m.PointTable.SetTextMatrix(2, 1, "7.5");
    m_window.activeChild = "frmValues";
    m_commands.mnuFileItem_Click(app::filePreview);
    EXPECT_EQ(m_composer.calls.size(), 2u);
    EXPECT_FALSE(measurement::IsComputed(m_m.Results.ActDiam)) << "the value report prints earlier results";
    EXPECT_EQ(m_window.texts.at("lblActDiam"), "-----");

    // Points on one line have no circle: the evaluation says so, no graphic report.
    for (int row = 1; row <= 8; ++row)
        m_m.PointTable.SetTextMatrix(row, 2, "0");
    m_window.events.clear();
    m_window.activeChild = "frmGraphic";
    m_commands.mnuFileItem_Click(app::filePrint);
    EXPECT_EQ(m_composer.calls.size(), 2u);
    EXPECT_EQ(m_window.events, (std::vector<std::string>{"commit edit", "message 213"}));
}

// What the fields show is committed before a command uses the values; a
// field without a number stops Save, Print and Preview and keeps the
// measurement when it would be given up.
TEST_F(FileCommandsTest, CommandsCommitTheFieldsFirstAndStopOnAWrongOne)
{
    CirclePoints();
    const std::string path = m_folder.file("kept.ovx");
    m_m.Document.CurrentFile = path;
    for (int item : {app::fileSave, app::fileSaveAs, app::filePrint, app::filePreview}) {
        SCOPED_TRACE(item);
        m_window.fieldCommits = 0;
        m_window.fieldsValid = false;
        m_window.activeChild = "frmGraphic";
        m_commands.mnuFileItem_Click(item);
        EXPECT_EQ(m_window.fieldCommits, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(m_composer.calls.empty());

    m_m.Document.Modified = true;
    EXPECT_FALSE(m_commands.SaveBeforeDiscard()) << "a wrong field gives the measurement up";
    m_window.fieldsValid = true;
    m_m.Document.Modified = false;
    EXPECT_TRUE(m_commands.SaveBeforeDiscard());
    m_commands.mnuFileItem_Click(app::fileSave);
    EXPECT_TRUE(std::filesystem::exists(path));
}

namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The question before a save that would turn characters into '?'; it names
// each character the file cannot hold once, and none it can hold.
void ExpectCharacterQuestion(const platform::ScriptedModal::Asked& asked, std::initializer_list<const char*> named)
{
    const auto* box = std::get_if<platform::MessageBoxRequest>(&asked.request);
    ASSERT_NE(box, nullptr) << "the first dialog asks about the characters";
    EXPECT_EQ(box->style, platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2);
    for (const char* character : named)
        EXPECT_NE(box->text.find(character), std::string::npos) << character << " in " << box->text;
    EXPECT_EQ(box->text.find("µ"), std::string::npos) << "the file holds µ";
    EXPECT_EQ(box->text.find("Ω"), box->text.rfind("Ω")) << "each character once";
}

} // namespace

// A graphic text "Rz ≤ 4 Ω µ" and Material-Nr "Ω-1 ≥ 2" cannot be held by
// the Windows-1252 measurement file. Save, Save as and the save of the
// question before New name the characters first: "Nein" leaves the file on
// disk byte for byte and the measurement modified (New does not go ahead),
// "Ja" writes them as '?' as before. A text the file can hold is saved unasked.
TEST_F(FileCommandsTest, EverySaveOfCharactersTheFileCannotHoldAsksFirst)
{
    struct Case {
        const char* name;
        int item;
        bool asksToDiscard; // message 36 comes first
        bool asksForAName;  // the file dialog follows "Ja"
    };
    const Case cases[] = {
        {"Save", app::fileSave, false, false},
        {"Save as", app::fileSaveAs, false, true},
        {"question before New", app::fileNew, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteMeasurement(std::string(c.name) + ".ovx");
        const std::string before = FileBytes(path);
        OpenAndType(path, "Rz ≤ 4 Ω µ", "Ω-1 ≥ 2");
        const std::size_t asked = m_script->asked().size();

        if (c.asksToDiscard)
            m_script->answerMessageBox(platform::vbYes, common::LookupMessage(36, {}).box);
        m_script->answerMessageBox(platform::vbNo, "Ω  (U+03A9)");
        m_commands.mnuFileItem_Click(c.item);
        ASSERT_EQ(m_script->pending(), 0u);
        ASSERT_EQ(m_script->asked().size(), asked + (c.asksToDiscard ? 2 : 1)) << "no file dialog after No";
        ExpectCharacterQuestion(m_script->asked().back(), {"Ω  (U+03A9)", "≤  (U+2264)", "≥  (U+2265)"});
        EXPECT_EQ(FileBytes(path), before) << "written after No";
        EXPECT_TRUE(m_m.Document.Modified);
        EXPECT_EQ(m_m.Document.CurrentFile, path);
        EXPECT_EQ(m_m.GraphicTexts.Count, 1) << "New went ahead";

        if (c.asksToDiscard)
            m_script->answerMessageBox(platform::vbYes, common::LookupMessage(36, {}).box);
        m_script->answerMessageBox(platform::vbYes, "≥  (U+2265)");
        if (c.asksForAName)
            m_script->answerSaveFile(path);
        if (c.item == app::fileNew)
            m_script->answerInput("3");
        m_commands.mnuFileItem_Click(c.item);
        ASSERT_EQ(m_script->pending(), 0u);
        const std::string saved = FileBytes(path);
        EXPECT_NE(saved.find("\r\n?-1 ? 2\r\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"Rz ? 4 ? \xB5\""), std::string::npos) << saved;
        EXPECT_EQ(m_m.Document.Modified, c.item == app::fileNew) << "saved, or the new table";
    }

    // Windows-1252 characters alone, however far from ASCII, are saved unasked.
    const std::string path = WriteMeasurement("ansi.ovx");
    OpenAndType(path, "Rz 4 µm ± 0,5 – „Prüfer“ €", "Maß Ø 20 ½ ‰");
    const std::size_t asked = m_script->asked().size();
    m_commands.mnuFileItem_Click(app::fileSave);
    EXPECT_EQ(m_script->asked().size(), asked) << "nothing to ask";
    EXPECT_FALSE(m_m.Document.Modified);
    const std::string saved = FileBytes(path);
    EXPECT_NE(saved.find("\r\nMa\xDF \xD8 20 \xBD \x89\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"Rz 4 \xB5m \xB1 0,5 \x96 \x84Pr\xFC" "fer\x93 \x80\""), std::string::npos) << saved;
}

// A header line of an imported UTF-8 VDA-FS file that the measurement file
// cannot hold is named before Save asks for a name.
TEST_F(FileCommandsTest, AnImportedHeaderLineTheFileCannotHoldIsNamedBeforeSaving)
{
    const std::string vda = m_folder.file("kreis.vda");
    std::ofstream(vda, std::ios::binary) << "HEADER /       1\r\n"
                                            "\xCE\xA9mega Pr\xC3\xBC" "fer \xE2\x89\xA4 2\r\n"
                                            "P1       = PSET /  3\r\n"
                                            "10.0,0.0,0.0\r\n0.0,10.0,0.0\r\n-10.0,0.0,0.0\r\n";
    m_script->answerOpenFile(vda);
    m_commands.mnuFileItem_Click(app::fileImport);
    ASSERT_EQ(m_m.Document.HeaderLines, std::vector<std::string>{"Ωmega Prüfer ≤ 2"});

    m_script->answerMessageBox(platform::vbNo, "Ω  (U+03A9)");
    m_commands.mnuFileItem_Click(app::fileSave);
    ASSERT_EQ(m_script->pending(), 0u) << "no file dialog after No";
    ExpectCharacterQuestion(m_script->asked().back(), {"Ω  (U+03A9)", "≤  (U+2264)"});
    EXPECT_EQ(m_script->asked().back().text.find("ü"), std::string::npos) << "the file holds ü";

    const std::string target = m_folder.file("kreis.ovx");
    m_script->answerMessageBox(platform::vbYes, "U+2264").answerSaveFile(target);
    m_commands.mnuFileItem_Click(app::fileSave);
    EXPECT_NE(FileBytes(target).find("\r\n?mega Pr\xFC" "fer ? 2\r\n"), std::string::npos);
    EXPECT_EQ(m_m.Document.CurrentFile, target);
}
