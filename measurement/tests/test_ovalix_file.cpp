/*
 * Tests for saving and opening Ovalix measurement files, both through
 * SaveOvalixFile/OpenOvalixFile with a fake view and on raw bytes through
 * OvalixFileBytes/ReadOvalixBytes. They check the exact line layout, round trips under comma and
 * point separators, older file versions, Windows-1252 and UTF-8 texts, line-end variants, and the
 * refusal of damaged input with a message naming the 1-based file line. FullMeasurement,
 * MinimalFile and FullLayout describe the files the tests build, and ExpectSameMeasurement
 * compares what was read. AppContext().DecimalSeparator is global state, so each test that depends
 * on it sets it before building numbers, saving or opening.
 */
#include "common/clsString.h"
#include "common/modTextLookup.h"
#include "measurement/modOvalixFile.h"
#include "measurement/tests/fake_file_view.h"
#include "measurement/tests/line_end_forms.h"
#include "measurement/value_lines.h"

#include "platform/os/text_encoding.h"
#include "platform/tests/child_process.h"
#include "platform/tests/encoding_texts.h"
#include "platform/tests/scratch_folder.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace measurement;
using measurement::test::FileTest;

namespace {

// Puts one point into row `row`, growing the table first. Row 0 is the header row, so a table of n
// points has n + 1 rows. Column 0 gets the label "Punkt  <row>" with two blanks, the same label
// the reader produces. The cells go into columns 1 and up.
void SetPoint(platform::GridModel& t, int row, const std::vector<std::string>& cells)
{
    // Rows are only ever added here, never removed: SetPoint(t, 4, ...) on a one-row table leaves
    // 5 rows, and a later SetPoint(t, 2, ...) keeps all 5.
    if (t.Rows() <= row)
        t.SetRows(row + 1);
    t.SetTextMatrix(row, 0, "Punkt  " + std::to_string(row));
    for (std::size_t c = 0; c < cells.size(); ++c)
        t.SetTextMatrix(row, static_cast<int>(c) + 1, cells[c]);
}

// The arguments run x, y, text, size, font, colour, but the aggregate below takes font before
// size, so the order of the moves matters. The defaults give the ",255,\"8\"," part of the line
// the byte-for-byte test expects.
GraphicText Text(float x, float y, std::string text, int32_t color = 255, std::string size = "8",
                 std::string font = "Arial")
{
    return GraphicText{x, y, std::move(text), std::move(font), std::move(size), color};
}

// A measurement with everything a file holds, numbers in the notation of `decimal`.
MeasurementContext FullMeasurement(char decimal)
{
    // Rewrites every '.' of a literal into the chosen separator, so one set of literals serves
    // both notations: with ',' the literal "20.5" becomes "20,5".
    auto d = [decimal](std::string s) {
        for (char& c : s)
            if (c == '.')
                c = decimal;
        return s;
    };
    MeasurementContext m;
    // Point cells are kept as text. Empty cells and the letters in row 3 check that non-numbers
    // and blanks survive a round trip unchanged.
    SetPoint(m.PointTable, 1, {d("20.5"), "0", "0", "0", "0", "1"});
    SetPoint(m.PointTable, 2, {"0", d("20.25"), d("-0.125"), "", "", ""});
    SetPoint(m.PointTable, 3, {d("-20.5"), "0", "0", "a", "b", "c"});
    m.Settings = {"ZX", 250, 1.5f, 40.02f, 0.05f, -0.02f};
    // Texts with commas, non-ASCII letters and '&' exercise field handling and the Windows-1252
    // writing of header lines.
    m.Header.Drawing = {"4711", "Stahl, vergütet", "Deckel", "Z-1", "B", false, true, "Müller & Söhne"};
    m.Header.Part.DokuPflicht = "J";
    m.Header.Part.Hersteller = "Werk Süd";
    // The leading blanks must come back as written, so the reader may not trim text lines.
    m.Header.Part.Bem = "  Leerzeichen vorne, Komma";
    m.Header.Part.ElemNr = "0004";
    // All eleven file-info lines (indexes 0 to 10) are filled, and FileInfoLast 10 is the highest
    // index the tests accept. 11 makes both saving and opening fail.
    for (int i = 0; i <= 10; ++i)
        m.Header.FileInfoLines[static_cast<std::size_t>(i)] = "Info " + std::to_string(i) + ", ä";
    m.Header.FileInfoLast = 10;
    m.Document.HeaderLines = {"HEADER / 2", "FIRMA: Müller"};
    // Element 0 is an unused placeholder, because texts are numbered from 1. Element 2 has an
    // empty text, which counts as deleted and is not written, so Count 2 matches the two texts
    // that are. Element 4 uses extreme floats and a large colour to check that numbers are written
    // without loss.
    m.GraphicTexts.Texts = {GraphicText{}, Text(12.5f, -3.25f, "Ø 40, gut"), Text(0, 0, ""),
                            Text(-1e-5f, 3e7f, "Größe", 16711680, "12", "Times New Roman")};
    m.GraphicTexts.Count = 2;
    return m;
}

// Compares the row counts, then labels and six cells of every point row from 1 on, then settings
// and selected header fields. Floats are compared exactly, so writing and reading must reproduce
// each value bit for bit. Graphic texts are checked separately by the callers.
void ExpectSameMeasurement(const MeasurementContext& a, const MeasurementContext& b)
{
    ASSERT_EQ(a.PointTable.Rows(), b.PointTable.Rows());
    for (int r = 1; r < a.PointTable.Rows(); ++r)
        for (int c = 0; c <= 6; ++c)
            EXPECT_EQ(a.PointTable.TextMatrix(r, c), b.PointTable.TextMatrix(r, c)) << r << "," << c;
    EXPECT_EQ(a.Settings.Plane, b.Settings.Plane);
    EXPECT_EQ(a.Settings.Magnification, b.Settings.Magnification);
    EXPECT_EQ(a.Settings.Scale, b.Settings.Scale);
    EXPECT_EQ(a.Settings.NomDiam, b.Settings.NomDiam);
    EXPECT_EQ(a.Settings.UpperTol, b.Settings.UpperTol);
    EXPECT_EQ(a.Settings.LowerTol, b.Settings.LowerTol);
    EXPECT_EQ(a.Header.Drawing.MatBez, b.Header.Drawing.MatBez);
    EXPECT_EQ(a.Header.Drawing.AZ, b.Header.Drawing.AZ);
    EXPECT_EQ(a.Header.Drawing.WZ, b.Header.Drawing.WZ);
    EXPECT_EQ(a.Header.Drawing.Knd, b.Header.Drawing.Knd);
    EXPECT_EQ(a.Header.Part.Hersteller, b.Header.Part.Hersteller);
    EXPECT_EQ(a.Header.Part.Bem, b.Header.Part.Bem);
    EXPECT_EQ(a.Header.Part.ElemNr, b.Header.Part.ElemNr);
    EXPECT_EQ(a.Header.FileInfoLast, b.Header.FileInfoLast);
    EXPECT_EQ(a.Header.FileInfoLines, b.Header.FileInfoLines);
    EXPECT_EQ(a.Document.HeaderLines, b.Document.HeaderLines);
}

// A file of the given version with these point lines, MatNr and otherwise
// empty data; the graphic-text count only from 2.1.0 on, as written then.
std::string MinimalFile(const std::string& version, const std::vector<std::string>& points,
                        const std::string& matNr = "")
{
    std::vector<std::string> lines{"Version: " + version, " " + std::to_string(points.size()) + " ", "XY"};
    lines.insert(lines.end(), points.begin(), points.end());
    lines.push_back(matNr);
    // After the MatNr line come four empty drawing lines and the two Boolean lines. With three
    // points the first Boolean falls on index 11, as FullLayout::az says.
    lines.insert(lines.end(), 4, "");
    lines.insert(lines.end(), {"False", "False"});
    // Seventeen empty header lines, then magnification, scale, the three tolerance and file-info
    // numbers, one empty file-info line and the header-line count " 0 ".
    lines.insert(lines.end(), 17, "");
    lines.insert(lines.end(), {" 1 ", " 1 ", " 0 ", " 0 ", " 0 ", " 0 ", "", " 0 "});
    // Files before 2.1.0 have no graphic-text count line, so for them the file ends at the
    // header-line count.
    if (ParseVersionLine("Version: " + version) >= FileVersion{2, 1, 0})
        lines.push_back(" 0 ");
    return measurement::test::JoinLines(lines);
}

// The lines of FullMeasurement as written (indexes from 0), and the file's bytes.
struct FullLayout {
    // Indexes for FullMeasurement's three points, eleven file-info lines and two header lines. The
    // points sit at 3 to 5, MatNr at 6 and the first Boolean at 11. Magnification lands at 30,
    // FileInfoLast at 35 and the info lines at 36 to 46. The header count is at 47 with its two
    // lines at 48 and 49, then the text count at 50 and the two texts at 51 and 52: 53 lines in
    // all.
    static constexpr std::size_t count = 1, plane = 2, firstPoint = 3, az = 11, magnification = 30, scale = 31,
                                 fileInfoLast = 35, headerCount = 47, textCount = 50, firstText = 51, lines = 53;
};
std::string FullFileBytes()
{
    // The separator is set before the bytes are produced, because the writer formats numbers under
    // the global setting.
    AppContext().DecimalSeparator = ".";
    MeasurementContext m = FullMeasurement('.');
    std::string bytes;
    std::string error;
    EXPECT_TRUE(OvalixFileBytes(m, bytes, error)) << error;
    // A line count other than 53 means the FullLayout indexes no longer match and every test built
    // on them would change the wrong line. EXPECT rather than ASSERT is used because this helper
    // returns a value.
    EXPECT_EQ(SplitTextLines(bytes).size(), FullLayout::lines);
    return bytes;
}

class OvalixFile : public FileTest {
protected:
    // Saves into the fixture's scratch folder through the inherited fake view, which records
    // events, captions and the last error.
    bool Save(MeasurementContext& m, const std::string& name) { return SaveOvalixFile(m, m_view, m_folder.file(name)); }
    // Fills m_opened. It is not reset between calls, so tests that need a clean start assign it
    // first.
    bool Open(const std::string& path) { return OpenOvalixFile(m_opened, m_view, path); }

    MeasurementContext m_opened;
};

// The parameter is the decimal separator as a string. GetParam()[0] is the same separator as a
// char for FullMeasurement.
class OvalixFileBySeparator : public OvalixFile, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(OvalixFileBySeparator, RoundTripKeepsTheWholeMeasurement)
{
    AppContext().DecimalSeparator = GetParam();
    // The numbers are written in the notation of the separator under test, as a user would have
    // typed them.
    MeasurementContext m = FullMeasurement(GetParam()[0]);
    ASSERT_TRUE(Save(m, "full.ovx"));
    ASSERT_TRUE(Open(m_folder.file("full.ovx")));
    ExpectSameMeasurement(m, m_opened);
    // The deleted text is left out: the two others become elements 1 and 2.
    ASSERT_EQ(m_opened.GraphicTexts.UBound(), 2);
    EXPECT_EQ(m_opened.GraphicTexts.Count, 2);
    const GraphicText& first = m_opened.GraphicTexts.Texts[1];
    EXPECT_EQ(first.X, 12.5f);
    EXPECT_EQ(first.Y, -3.25f);
    EXPECT_EQ(first.Text, "Ø 40, gut");
    EXPECT_EQ(first.Color, 255);
    const GraphicText& second = m_opened.GraphicTexts.Texts[2];
    EXPECT_EQ(second.X, -1e-5f);
    EXPECT_EQ(second.Y, 3e7f);
    EXPECT_EQ(second.Text, "Größe");
    EXPECT_EQ(second.FontSize, "12");
    EXPECT_EQ(second.FontName, "Times New Roman");
    // The fake view records the events of the save and of the open together, in the order they
    // occurred.
    EXPECT_EQ(m_view.events, (std::vector<std::string>{"save on", "magnification 250", "save on"}));
}

INSTANTIATE_TEST_SUITE_P(Separators, OvalixFileBySeparator, ::testing::Values(",", "."));

// Compares a saved file with the exact bytes expected, under the comma separator, including the CR
// LF line ends and the blank padding of numbers.
TEST_F(OvalixFile, WritesTheLayoutByteForByte)
{
    AppContext().DecimalSeparator = ",";
    MeasurementContext m;
    SetPoint(m.PointTable, 1, {"1,5", "2,5", "0", "0", "0", "1"});
    // Magnification 0 is stored here. The check after the save shows that saving turns it into 1
    // in memory.
    m.Settings = {"XY", 0, 1, 40.5f, 0.05f, -0.5f};
    // A line break inside a header text is written as a single blank, so the text stays on its own
    // line: "Zeile\r\nzwei" becomes "Zeile zwei".
    m.Header.Drawing.MatNr = "Zeile\r\nzwei";
    m.Header.Drawing.AZ = true;
    m.Header.Drawing.Knd = "Müller";
    m.Header.FileInfoLines[0] = "Titel";
    // A double quote inside a graphic text is written as a single quote, so the quoted text field
    // cannot end early.
    m.GraphicTexts.Texts = {GraphicText{}, Text(12.5f, -3.25f, "Text \"zitiert\""), Text(1, 2, "")};
    m.GraphicTexts.Count = 2; // one too many: the count written is what was written
    ASSERT_TRUE(Save(m, "layout.ovx"));
    EXPECT_EQ(m.Settings.Magnification, 1);

    // The customer name appears as single Windows-1252 bytes, not UTF-8. Together with the 16
    // empty lines below it makes the 17 header lines after the Booleans.
    std::string expected = "Version: 2.5.2\r\n 1 \r\nXY\r\n1,5|2,5|0|0|0|1\r\nZeile zwei\r\n\r\n\r\n\r\n\r\n"
                           "True\r\nFalse\r\nM\xFCller\r\n";
    for (int i = 0; i < 16; ++i)
        expected += "\r\n";
    // Positive numbers get a leading and trailing blank (" 40,5 "), while a negative one starts
    // with its sign ("-0,5 "). The text count is " 1 ", not the 2 held in memory, since only one
    // text was written. Graphic-text coordinates use '.' even under a comma separator, because
    // commas separate the fields of that line.
    expected += " 1 \r\n 1 \r\n 40,5 \r\n 0,05 \r\n-0,5 \r\n 0 \r\nTitel\r\n 0 \r\n 1 \r\n"
                "12.5,-3.25,\"Text 'zitiert'\",255,\"8\",\"Arial\"\r\n";
    EXPECT_EQ(m_folder.read("layout.ovx"), expected);
    EXPECT_EQ(m.Document.CurrentFileTitle, "layout.ovx");
    // The caption is application text 1, ten blanks and the lower-cased full path of the saved
    // file.
    EXPECT_EQ(m_view.texts["frmValues"],
              common::GetApplicationText(1) + std::string(10, ' ') + LowerCase(m_folder.file("layout.ovx")));
}

// Numbers written with commas must open under the point separator converted into that notation, so
// the result equals FullMeasurement built with '.'.
TEST_F(OvalixFile, WrittenUnderCommaOpensUnderPointWithTheSameNumbers)
{
    AppContext().DecimalSeparator = ",";
    MeasurementContext m = FullMeasurement(',');
    ASSERT_TRUE(Save(m, "komma.ovx"));
    AppContext().DecimalSeparator = ".";
    ASSERT_TRUE(Open(m_folder.file("komma.ovx")));
    ExpectSameMeasurement(FullMeasurement('.'), m_opened);
}

TEST_F(OvalixFile, EmptyTableWritesCountZeroAndReadsBackHeaderRowOnly)
{
    MeasurementContext m;
    ASSERT_TRUE(Save(m, "empty.ovx"));
    EXPECT_EQ(SplitTextLines(m_folder.read("empty.ovx")).at(1), " 0 ");
    // m_opened is given five rows beforehand, so the open must shrink the table back to its header
    // row rather than keep old points.
    SetPoint(m_opened.PointTable, 4, {"1", "2", "3"});
    ASSERT_TRUE(Open(m_folder.file("empty.ovx")));
    EXPECT_EQ(m_opened.PointTable.Rows(), 1);
}

TEST_F(OvalixFile, EveryVersionOfTheTableReads)
{
    AppContext().DecimalSeparator = ".";
    struct Case {
        const char* file;
        const char* plane;
        int points;
        const char* firstY; // of point 1
        // -1 is used for versions older than 2.1.0, which have no text-count line: the open must
        // keep the one text set before it.
        int graphicTexts;   // -1: the texts in memory stay
        float nomDiam;
        int fileInfoLast;
        std::size_t headerLines;
    };
    const Case cases[] = {
        {"version_1_1_0.ovx", "XY", 0, "", -1, 40.02f, 2, 0},
        {"version_1_5_0.ovx", "YZ", 10, "1.25", -1, 40.02f, 0, 1},
        {"version_2_0_3.ovx", "ZX", 3, "0", -1, 40.02f, 0, 0},
        {"version_2_5_2.ovx", "XY", 3, "0", 2, 40.02f, 2, 2},
        {"version_2_10_0.ovx", "XY", 1, "2", 1, 40.02f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each fixture opens into a fresh measurement holding one text "vorher". A kept Count of 1
        // shows which versions leave texts alone.
        m_opened = MeasurementContext{};
        m_opened.GraphicTexts.Texts.push_back(Text(1, 1, "vorher"));
        m_opened.GraphicTexts.Count = 1;
        // Fixture files are opened from the test data folder. The view's last error is printed to
        // explain a failed open.
        ASSERT_TRUE(Open(Fixture(std::string("ovx/") + c.file))) << m_view.lastError;
        EXPECT_EQ(m_opened.Settings.Plane, c.plane);
        EXPECT_EQ(m_opened.PointTable.Rows(), c.points + 1);
        if (c.points > 0) {
            EXPECT_EQ(m_opened.PointTable.TextMatrix(1, 0), "Punkt  1");
            EXPECT_EQ(m_opened.PointTable.TextMatrix(1, 2), c.firstY);
            EXPECT_EQ(m_opened.PointTable.TextMatrix(c.points, 0), "Punkt  " + std::to_string(c.points));
        }
        EXPECT_EQ(m_opened.GraphicTexts.Count, c.graphicTexts < 0 ? 1 : c.graphicTexts);
        EXPECT_EQ(m_opened.Settings.NomDiam, c.nomDiam);
        EXPECT_EQ(m_opened.Settings.LowerTol, -0.02f);
        EXPECT_EQ(m_opened.Header.FileInfoLast, c.fileInfoLast);
        EXPECT_EQ(m_opened.Document.HeaderLines.size(), c.headerLines);
        EXPECT_EQ(m_opened.Header.Drawing.Knd, "Müller GmbH");
        EXPECT_TRUE(m_opened.Header.Drawing.AZ);
        EXPECT_EQ(m_opened.Header.Part.Bem, "ohne Befund");
    }
    // 2.5.2 stores magnification 0, which reads as 1; its texts keep their commas.
    ASSERT_TRUE(Open(Fixture("ovx/version_2_5_2.ovx")));
    EXPECT_EQ(m_opened.Settings.Magnification, 1);
    EXPECT_EQ(m_opened.GraphicTexts.Texts[1].Text, "Text, mit Komma");
    EXPECT_EQ(m_opened.GraphicTexts.Texts[2].Text, "Größe");
    EXPECT_EQ(m_opened.GraphicTexts.Texts[2].Color, 16711680);
    EXPECT_EQ(m_opened.Header.FileInfoLines[1], "Kommentar, mit Komma");
    // An empty cell in a point line stays empty, and a "0" stays "0": cells are not filled in or
    // normalised.
    EXPECT_EQ(m_opened.PointTable.TextMatrix(2, 4), "");
    EXPECT_EQ(m_opened.PointTable.TextMatrix(3, 3), "0");
    // Opening sets the plane label to the plane plus application text 3 and clears the import-file
    // label.
    EXPECT_EQ(m_view.texts["lblEbene"], "XY" + common::GetApplicationText(3));
    EXPECT_EQ(m_view.texts["lblImportFile"], "");
}

// Point lines are split at '|'. Blanks around each cell are dropped and '.' or ',' in numbers
// becomes the current separator. Text that is not a number, such as "x,y", is kept as it is, and
// missing cells become empty. A line without any bar puts its trimmed text into column 2, leaving
// column 1 empty.
TEST_F(OvalixFile, PointLinesSplitAtBarsIntoTheDisplayNotation)
{
    struct Case {
        const char* separator;
        const char* line;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {",", "1.5|2.5|0|0|0|1", {"1,5", "2,5", "0", "0", "0", "1"}},
        {".", "1,5|2,5|0", {"1.5", "2.5", "0", "", "", ""}},
        {".", " 1.5 |x,y| 1E-05", {"1.5", "x,y", "1E-05", "", "", ""}},
        {",", "  nur Text  ", {"", "nur Text", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AppContext().DecimalSeparator = c.separator;
        // Each case writes a one-point 2.5.2 file, so the point is row 1.
        m_folder.write("p.ovx", MinimalFile("2.5.2", {c.line}));
        ASSERT_TRUE(Open(m_folder.file("p.ovx"))) << m_view.lastError;
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(m_opened.PointTable.TextMatrix(1, k + 1), c.cells[static_cast<std::size_t>(k)]) << k;
    }
}

TEST_F(OvalixFile, DamagedFileFailsAndLeavesTheMeasurementAsItWas)
{
    AppContext().DecimalSeparator = ".";
    MeasurementContext good = FullMeasurement('.');
    ASSERT_TRUE(Save(good, "good.ovx"));
    // The good file's lines serve as the base that each case damages.
    const std::vector<std::string> lines = SplitTextLines(m_folder.read("good.ovx"));
    // Line indexes (from 0) of the layout of FullMeasurement.
    const std::size_t count = 1, firstPoint = 3, az = 11, magnification = 30, scale = 31, fileInfoLast = 35,
                      headerCount = 47, textCount = 50;
    struct Case {
        const char* what;
        std::size_t line; // replaced, or where the file is cut
        const char* text; // nullptr: the file ends before this line
    };
    // Each case either replaces one line with the given text or cuts the file before that line.
    // Every case must fail the whole open.
    const Case cases[] = {
        {"no version", 0, "Version"},
        {"letters in the version", 0, "Version: a.b.c"},
        {"huge version number", 0, "Version: 2.5.22222222222"},
        {"count not a number", count, " drei "},
        {"count beyond the file", count, " 60 "},
        {"negative count", count, "-1 "},
        {"boolean", az, "Vielleicht"},
        {"magnification too large", magnification, " 10001 "},
        {"magnification negative", magnification, "-2 "},
        {"scale", scale, " 1,5,0 "},
        {"file info 11", fileInfoLast, " 11 "},
        {"header count beyond the file", headerCount, " 9 "},
        {"graphic-text count beyond the file", textCount, " 3 "},
        {"graphic text colour", textCount + 1, "12.5,-3.25,\"x\",rot,\"8\",\"Arial\""},
        {"ends before the header lines", headerCount, nullptr},
        {"ends inside the points", firstPoint + 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_folder.write("bad.ovx", measurement::test::Damaged(lines, c.line, c.text));
        // The target already holds a comma measurement with a path and title. A failed open must
        // keep its data but clear the path and title, as the checks below show.
        m_opened = FullMeasurement(',');
        m_opened.Document.CurrentFilePath = "/alt/datei.ovx";
        m_opened.Document.CurrentFileTitle = "datei.ovx";
        m_view.events.clear();
        EXPECT_FALSE(Open(m_folder.file("bad.ovx")));
        // The only event of a failed open is the error report. No caption or magnification event
        // may come before it.
        EXPECT_EQ(m_view.events, (std::vector<std::string>{"error frmApplication.OpenOvalixFile"}));
        // Every message names a file line as "Zeile n".
        EXPECT_NE(m_view.lastError.find("Zeile "), std::string::npos) << m_view.lastError;
        ExpectSameMeasurement(FullMeasurement(','), m_opened);
        EXPECT_EQ(m_opened.GraphicTexts.Count, 2);
        EXPECT_EQ(m_opened.Document.CurrentFilePath, "");
        EXPECT_EQ(m_opened.Document.CurrentFileTitle, "");
        if (std::string(c.what) == "magnification too large") {
            EXPECT_NE(m_view.lastError.find("Vergrößerung"), std::string::npos) << m_view.lastError;
        }
    }
}

// A file cut inside its points names the point lines that are there, not
// the plane line that stands between the count and the points.
TEST_F(OvalixFile, CutFileCountsThePointLinesThatFollow)
{
    AppContext().DecimalSeparator = ".";
    MeasurementContext good = FullMeasurement('.');
    ASSERT_TRUE(Save(good, "good.ovx"));
    std::vector<std::string> lines = SplitTextLines(m_folder.read("good.ovx"));
    const std::size_t firstPoint = 3;
    // The count line holds " 3 " for FullMeasurement, so announced is 3 and the assertion makes
    // sure the cut really falls short.
    const int announced = std::stoi(lines[1]);
    ASSERT_GT(announced, 2);
    // Keeping five lines leaves version, count, plane and two points, so the message must say 2,
    // not 3, which would include the plane line.
    lines.resize(firstPoint + 2); // version, count, plane and two points
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    m_folder.write("cut.ovx", bytes);
    EXPECT_FALSE(Open(m_folder.file("cut.ovx")));
    EXPECT_EQ(m_view.lastError, "Zeile 2: die Punktanzahl k\xC3\xBCndigt " + std::to_string(announced) +
                                    " Zeilen an, es folgen aber nur 2.");
}

TEST_F(OvalixFile, MissingFileFails)
{
    // A path that does not exist fails with the same single error event as a damaged file.
    EXPECT_FALSE(Open(m_folder.file("fehlt.ovx")));
    EXPECT_EQ(m_view.events, (std::vector<std::string>{"error frmApplication.OpenOvalixFile"}));
}

TEST_F(OvalixFile, FailedSaveKeepsTheOldFile)
{
    MeasurementContext m = FullMeasurement('.');
    ASSERT_TRUE(Save(m, "keep.ovx"));
    const std::string before = m_folder.read("keep.ovx");
    // FileInfoLast 11 is out of range, so the save fails before the file is changed. The old bytes
    // stay, the path is not set and the table keeps its 4 rows.
    m.Header.FileInfoLast = 11;
    EXPECT_FALSE(Save(m, "keep.ovx"));
    EXPECT_EQ(m_folder.read("keep.ovx"), before);
    EXPECT_EQ(m_view.events.back(), "error frmApplication.SaveOvalixFile");
    EXPECT_EQ(m.Document.CurrentFilePath, "");
    EXPECT_EQ(m.PointTable.Rows(), 4);

    m.Header.FileInfoLast = 2;
    // Saving into a folder that does not exist must fail without creating it.
    EXPECT_FALSE(SaveOvalixFile(m, m_view, m_folder.file("kein/Ordner/x.ovx")));
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("kein")));
    std::vector<std::string> left;
    // Only keep.ovx may remain: a save must not leave a temporary file behind in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"keep.ovx"}) << "no temporary file stays behind";
}

// A folder its user may not write (0555): a measurement file the user may
// write is not rewritten in place, where a killed save would cut it short;
// the save is refused, the file stays as it was and the message points to
// "Speichern unter". A new file is reported as one that cannot be created.
// As root the check runs as nobody in a child process.
TEST_F(OvalixFile, SaveIntoAFolderThatTakesNoNewFileIsRefusedAndKeepsTheFile)
{
    MeasurementContext m = FullMeasurement('.');
    const std::filesystem::path locked = std::filesystem::path(m_folder.path()) / "locked";
    std::filesystem::create_directories(locked);
    // The first save happens while the folder is still writable. Afterwards the file's contents
    // are replaced so the test can tell whether a later save touched it.
    ASSERT_TRUE(SaveOvalixFile(m, m_view, (locked / "m.ovx").string()));
    platform::test::writeWholeFile((locked / "m.ovx").string(), "older contents");
    // Runs inside a child process in which the folder takes no new files. The checks are collected
    // and their result code is returned to the parent.
    const auto saveBoth = [&] {
        platform::test::ChildChecks check("read-only folder");
        check.expect(!SaveOvalixFile(m, m_view, (locked / "m.ovx").string()), "the save is refused");
        check.expect(m_folder.read("locked/m.ovx") == "older contents", "the file keeps its contents");
        check.expect(m_view.lastError.find("Speichern unter") != std::string::npos,
                     "the message points to Speichern unter: " + m_view.lastError);
        check.expect(m_view.lastError.find(locked.string()) != std::string::npos,
                     "the message names the folder: " + m_view.lastError);
        // A file that does not exist yet cannot be created in this folder, so the error begins
        // with the "cannot be created" message.
        check.expect(!SaveOvalixFile(m, m_view, (locked / "neu.ovx").string()), "a new file cannot be made");
        check.expect(m_view.lastError.rfind("Die Datei kann nicht angelegt werden", 0) == 0,
                     "the error says the file cannot be created: " + m_view.lastError);
        // The folder must still hold only m.ovx: no partial or temporary file may be left.
        check.expect(std::distance(std::filesystem::directory_iterator(locked), {}) == 1, "nothing beside the file");
        return check.code();
    };
    KELVA_EXPECT_CHILD_PASSES(platform::test::runWithReadOnlyFolder(locked.string(), (locked / "m.ovx").string(), saveBoth));
}

// A save killed while it writes, in a folder that takes no new files: a file
// size limit kills the saving process at its first write beyond 4 KiB, the
// worst moment for a file rewritten in place. The file stays whole: the old
// measurement opens as it was saved.
TEST_F(OvalixFile, ASaveKilledInAFolderThatTakesNoNewFileLeavesTheFileWhole)
{
    MeasurementContext m = FullMeasurement('.');
    // Twenty thousand rows make the file well over 100000 bytes, so a 4096-byte limit cuts the
    // rewrite far from its end.
    for (int row = 4; row <= 20000; ++row)
        SetPoint(m.PointTable, row, {std::to_string(20 + row % 7), std::to_string(row % 11), "0", "", "", ""});
    const std::filesystem::path locked = std::filesystem::path(m_folder.path()) / "locked";
    std::filesystem::create_directories(locked);
    const std::string file = (locked / "m.ovx").string();
    ASSERT_TRUE(SaveOvalixFile(m, m_view, file));
    const std::string saved = m_folder.read("locked/m.ovx");
    ASSERT_GT(saved.size(), 100000u);
    // The changed nominal diameter makes the new save differ from the saved file, so any change to
    // it would show.
    m.Settings.NomDiam = 41;
    const auto killedSave = [&] {
        platform::test::ChildChecks check("killed save");
        const pid_t saver = ::fork();
        if (saver == 0) {
            // With RLIMIT_FSIZE at 4096 bytes, a write beyond that size raises SIGXFSZ, which
            // kills the process by default in the middle of the save.
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            SaveOvalixFile(m, m_view, file);
            ::_exit(0);
        }
        int status = 0;
        check.expect(saver > 0 && ::waitpid(saver, &status, 0) == saver, "the saving process ran");
        // After the killed save, the file must equal its earlier bytes and still parse as a
        // measurement.
        const std::string now = m_folder.read("locked/m.ovx");
        check.expect(now == saved, "the file is the one saved before (" + std::to_string(now.size()) + " of " +
                                       std::to_string(saved.size()) + " bytes)");
        MeasurementContext opened;
        std::string error;
        check.expect(ReadOvalixBytes(now, opened, error), "the file opens: " + error);
        return check.code();
    };
    KELVA_EXPECT_CHILD_PASSES(platform::test::runWithReadOnlyFolder(locked.string(), file, killedSave));
}

// A write-protected file is refused with its reason in the program's language.
TEST_F(OvalixFile, AWriteProtectedFileIsRefusedInGerman)
{
    MeasurementContext m = FullMeasurement('.');
    ASSERT_TRUE(Save(m, "fest.ovx"));
    const std::string before = m_folder.read("fest.ovx");
    // Mode 0444 makes the file read-only. The save must then fail with the German write-protection
    // message and leave the bytes as they were.
    ASSERT_EQ(::chmod(m_folder.file("fest.ovx").c_str(), 0444), 0);
    m.Settings.NomDiam = 41;
    EXPECT_FALSE(Save(m, "fest.ovx"));
    EXPECT_EQ(m_view.lastError, "Die Datei ist schreibgesch\xC3\xBCtzt.");
    EXPECT_EQ(m_folder.read("fest.ovx"), before);
}

TEST_F(OvalixFile, ReadsUtf8AndWindows1252AndWritesWindows1252)
{
    // The same name in two byte forms, UTF-8 and Windows-1252. Both must open as the same text.
    // The literals are split before "e" because a hex escape would otherwise swallow the following
    // letter.
    for (const std::string& name : {std::string("Gr\xC3\xB6\xC3\x9F" "e"), std::string("Gr\xF6\xDF" "e")}) {
        m_folder.write("enc.ovx", MinimalFile("2.0.3", {}, name));
        ASSERT_TRUE(Open(m_folder.file("enc.ovx"))) << m_view.lastError;
        EXPECT_EQ(m_opened.Header.Drawing.MatNr, "Größe");
    }
    // The last opened measurement is saved again. Its MatNr line must appear in Windows-1252 bytes
    // between two CR LF ends.
    ASSERT_TRUE(Save(m_opened, "out.ovx"));
    EXPECT_NE(m_folder.read("out.ovx").find("\r\nGr\xF6\xDF" "e\r\n"), std::string::npos);
}

// A text typed into a measurement, alone beyond ASCII in its file, reads
// back as typed, also where its Windows-1252 bytes are valid UTF-8 ("Ø±" is
// D8 B1, the UTF-8 of an Arabic letter); a UTF-8 file from elsewhere reads
// as UTF-8.
TEST_F(OvalixFile, TypedTextsReadBackAsWrittenAndUtf8FilesAsUtf8)
{
    for (const char* text : platform::test::kTypedWindows1252Texts) {
        MeasurementContext m;
        SetPoint(m.PointTable, 1, {"1", "2", "0", "", "", ""});
        m.Header.Drawing.Knd = text;
        ASSERT_TRUE(Save(m, "kunde.ovx")) << m_view.lastError;
        // The customer line must hold the Windows-1252 form of the typed text as a whole line,
        // checked before the text is read back.
        ASSERT_NE(m_folder.read("kunde.ovx").find("\r\n" + platform::utf8ToCp1252(text) + "\r\n"), std::string::npos);
        ASSERT_TRUE(Open(m_folder.file("kunde.ovx"))) << m_view.lastError;
        EXPECT_EQ(m_opened.Header.Drawing.Knd, text);
    }
    for (const char* text : platform::test::kUtf8FileTexts) {
        // These files come from elsewhere, with raw UTF-8 in the MatNr line, and must read as
        // UTF-8.
        m_folder.write("utf8.ovx", MinimalFile("2.5.2", {}, text));
        ASSERT_TRUE(Open(m_folder.file("utf8.ovx"))) << m_view.lastError;
        EXPECT_EQ(m_opened.Header.Drawing.MatNr, text);
    }
}

// Several typed texts in one file read back as typed: a Kunde "NESTLÉ®" or
// "CAFÉ™" (an IPA letter in UTF-8) beside the other header texts, and a
// typed pair that alone reads as a Latin letter ("Ä±") beside a stray one.
TEST_F(OvalixFile, SeveralTypedTextsInOneFileReadBackAsWritten)
{
    for (const auto& texts : platform::test::kTypedTogether) {
        MeasurementContext m;
        SetPoint(m.PointTable, 1, {"1", "2", "0", "", "", ""});
        // The texts of one case go into these five header fields in order. A null entry ends the
        // case early.
        std::string* fields[] = {&m.Header.Drawing.Knd, &m.Header.Drawing.MatNr, &m.Header.Drawing.MatBez,
                                 &m.Header.Drawing.ZngBen, &m.Header.Drawing.ZngNr};
        for (std::size_t k = 0; k < texts.size() && texts[k]; ++k)
            *fields[k] = texts[k];
        ASSERT_TRUE(Save(m, "kunde.ovx")) << m_view.lastError;
        ASSERT_TRUE(Open(m_folder.file("kunde.ovx"))) << m_view.lastError;
        const std::string read[] = {m_opened.Header.Drawing.Knd, m_opened.Header.Drawing.MatNr,
                                    m_opened.Header.Drawing.MatBez, m_opened.Header.Drawing.ZngBen,
                                    m_opened.Header.Drawing.ZngNr};
        for (std::size_t k = 0; k < texts.size() && texts[k]; ++k)
            EXPECT_EQ(read[k], texts[k]);
    }
}

TEST_F(OvalixFile, GraphicTextWithoutFontFieldsReadsThemEmpty)
{
    std::vector<std::string> lines = SplitTextLines(MinimalFile("2.5.2", {}));
    // The last line of a minimal 2.5.2 file is the text count, so setting it to " 1 " makes the
    // appended line the file's one graphic text.
    lines.back() = " 1 ";
    // Only four fields are given: x, y with a leading blank, text and colour. The font fields are
    // missing and must read as empty.
    lines.push_back("1.5, 2,\"kurz\",0");
    m_folder.write("kurz.ovx", measurement::test::JoinLines(lines));
    ASSERT_TRUE(Open(m_folder.file("kurz.ovx"))) << m_view.lastError;
    const GraphicText& t = m_opened.GraphicTexts.Texts.at(1);
    EXPECT_EQ(t.X, 1.5f);
    EXPECT_EQ(t.Y, 2.0f);
    EXPECT_EQ(t.Text, "kurz");
    EXPECT_EQ(t.FontSize, "");
    EXPECT_EQ(t.FontName, "");
}

// An empty text is a deleted one: it is not kept, as the writer does not
// store it, so what was read is what a save writes and reads again.
TEST_F(OvalixFile, AnEmptyGraphicTextReadsAsDeleted)
{
    std::vector<std::string> lines = SplitTextLines(MinimalFile("2.5.2", {}));
    // Three texts are announced, and the middle one is empty.
    lines.back() = " 3 ";
    lines.push_back("1.5, 2,\"eins\",0");
    lines.push_back("3, 4,\"\",0");
    lines.push_back("5, 6,\"drei\",0");
    m_folder.write("leer.ovx", measurement::test::JoinLines(lines));
    ASSERT_TRUE(Open(m_folder.file("leer.ovx"))) << m_view.lastError;
    ASSERT_EQ(m_opened.GraphicTexts.Count, 2);
    EXPECT_EQ(m_opened.GraphicTexts.Texts.at(1).Text, "eins");
    // The third text moves down to element 2 with its own coordinates, so entries are not mixed up
    // when one is skipped.
    EXPECT_EQ(m_opened.GraphicTexts.Texts.at(2).Text, "drei");
    EXPECT_EQ(m_opened.GraphicTexts.Texts.at(2).X, 5.0f);
    // Saving what was read and opening it again gives the same two texts, so reading and writing
    // agree on deleted texts.
    ASSERT_TRUE(Save(m_opened, "again.ovx"));
    ASSERT_TRUE(Open(m_folder.file("again.ovx"))) << m_view.lastError;
    EXPECT_EQ(m_opened.GraphicTexts.Count, 2);
}

// However the line ends of a file were converted on the way, it reads as it
// was written or is refused naming a line: never does a point go missing or
// come from a line that holds none.
TEST_F(OvalixFile, LineEndFormsReadAsWrittenOrAreRefusedNamingALine)
{
    using namespace measurement::test;
    const std::string bytes = FullFileBytes();
    const std::vector<std::string> lines = SplitTextLines(bytes);
    using L = FullLayout;
    // Line ends derived from the layout that put a lone CR in front of an empty line. The
    // assertion makes sure such a line exists.
    const std::vector<std::string> loneCrEnds = LoneCrBeforeFirstEmpty(lines, L::firstPoint);
    ASSERT_FALSE(loneCrEnds.empty());
    const LineEndCase cases[] = {
        {"CR LF", bytes, Reads},
        {"LF", JoinWithEnds(lines, {"\n"}), Reads},
        {"CR CR LF", JoinWithEnds(lines, {"\r\r\n"}), Reads},
        {"CR CR CR LF", JoinWithEnds(lines, {"\r\r\r\n"}), Reads},
        {"lone CR", JoinWithEnds(lines, {"\r"}), Reads},
        {"mixed", MixedEnds(lines), Reads},
        {"no end after the last line", JoinWithEnds(lines, {"\r\n"}, false), Reads},
        {"CR CR LF, no end after the last line", JoinWithEnds(lines, {"\r\r\n"}, false), Reads},
        {"lone CR, no end after the last line", JoinWithEnds(lines, {"\r"}, false), Reads},
        {"blank lines at the end", bytes + "\r\n \r\n\t\r\n", Reads},
        {"a blank line after every line", JoinWithEnds(lines, {"\r\n\r\n"}), 2},
        {"LF CR", JoinWithEnds(lines, {"\n\r"}), 2},
        {"a blank line between two points", JoinLines(Inserted(lines, L::firstPoint + 1)), 5},
        {"blanks and a tab before the first point", JoinLines(Inserted(lines, L::firstPoint, " \t ")), 4},
        {"a blank line before the plane", JoinLines(Inserted(lines, L::plane)), AnyLine},
        {"a blank line after the points", JoinLines(Inserted(lines, L::firstPoint + 3)), AnyLine},
        {"a lone CR before an empty line", JoinWithEnds(lines, loneCrEnds), AnyLine},
        {"text after the last line", bytes + "\r\nnoch etwas\r\n", static_cast<int>(L::lines) + 2},
    };
    const MeasurementContext written = FullMeasurement('.');
    for (const LineEndCase& c : cases) {
        SCOPED_TRACE(c.form);
        MeasurementContext read;
        std::string error;
        const bool ok = ReadOvalixBytes(c.bytes, read, error);
        if (c.refusedAt == Reads) {
            ASSERT_TRUE(ok) << error;
            ExpectSameMeasurement(written, read);
            EXPECT_EQ(read.GraphicTexts.Count, 2);
        } else {
            // A refused file must name the expected line and leave the table at its header row.
            EXPECT_FALSE(ok);
            EXPECT_TRUE(NamesLine(error, c.refusedAt)) << error;
            EXPECT_EQ(read.PointTable.Rows(), 1) << "nothing read is kept";
        }
    }
}

// A blank line before the plane shifts every line after it by one. When the
// texts it shifts into the Boolean and number lines happen to read as such,
// only the line left over at the end tells: the file is refused there rather
// than opened with the plane line as a point.
TEST_F(OvalixFile, ALineLeftOverAtTheEndIsRefused)
{
    // A one-point 2.5.2 file whose lines all happen to parse even when shifted by one. The plain
    // file must read with one point.
    std::vector<std::string> lines{"Version: 2.5.2", " 1 ", "XY", "1|2|0|0|0|1"};
    lines.insert(lines.end(), {"", "", "", "", "1", "True", "False", ""}); // drawing data, ZngASt "1"
    lines.insert(lines.end(), 15, "");
    lines.push_back("4"); // ElemNr
    // Magnification, scale, tolerances, file-info index, the title "0", header lines, graphic texts.
    lines.insert(lines.end(), {" 1 ", " 1 ", " 40 ", " 0 ", " 0 ", " 0 ", "0", " 0 ", " 0 "});
    MeasurementContext read;
    std::string error;
    ASSERT_TRUE(ReadOvalixBytes(measurement::test::JoinLines(lines), read, error)) << error;
    ASSERT_EQ(read.PointTable.Rows(), 2);

    MeasurementContext shifted;
    EXPECT_FALSE(ReadOvalixBytes(measurement::test::JoinLines(measurement::test::Inserted(lines, 2)), shifted, error));
    EXPECT_EQ(error, "Zeile " + std::to_string(lines.size() + 1) + ": nach dem Ende der Daten folgt noch \" 0 \".");
}

// Every version writes a point as six cells joined by "|" (an all-empty row
// as "|||||"), so an empty point line is none: it is refused with its line
// number before the table gets a row, also after a count of many.
TEST_F(OvalixFile, AnEmptyPointLineIsRefusedWithItsLineNumber)
{
    struct Case {
        const char* what;
        std::string file;
        int refusedAt; // 0: reads
        const char* problem;
    };
    const Case cases[] = {
        {"empty second point", MinimalFile("2.5.2", {"1|2|0|0|0|1", "", "3|4|0|0|0|1"}), 5, "Punkt 2 fehlt"},
        {"blanks and tabs", MinimalFile("2.5.2", {" \t "}), 4, "Punkt 1 fehlt"},
        {"a count of 100000 before as many empty lines", MinimalFile("2.5.2", std::vector<std::string>(100000, "")),
         4, "Punkt 1 fehlt"},
        {"count with the header row (1.5.0)", MinimalFile("1.5.0", {"1|2|0|||", "", "x"}), 5, "Punkt 2 fehlt"},
        {"an all-empty row", MinimalFile("2.5.2", {"|||||"}), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeasurementContext read;
        std::string error;
        const bool ok = ReadOvalixBytes(c.file, read, error);
        if (c.refusedAt == 0) {
            ASSERT_TRUE(ok) << error;
            ASSERT_EQ(read.PointTable.Rows(), 2);
            EXPECT_EQ(read.PointTable.TextMatrix(1, 0), "Punkt  1");
            for (int col = 1; col <= 6; ++col)
                EXPECT_EQ(read.PointTable.TextMatrix(1, col), "");
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "Zeile " + std::to_string(c.refusedAt) + ": " + c.problem + ", die Zeile ist leer.");
        EXPECT_EQ(read.PointTable.Rows(), 1);
    }
}

// An integer line holds one whole number and nothing else: taking its first
// field read "40,5" as 40. Each integer line of the file refuses such texts
// naming itself, and takes every form of the writer's " 5 " that means 5.
TEST_F(OvalixFile, IntegerLinesHoldOneWholeNumber)
{
    const std::string bytes = FullFileBytes();
    const std::vector<std::string> lines = SplitTextLines(bytes);
    const MeasurementContext written = FullMeasurement('.');
    using L = FullLayout;
    // All integer lines of the full file, each tried with forms that must read and texts that must
    // be refused.
    const std::size_t integerLines[] = {L::count, L::magnification, L::fileInfoLast, L::headerCount, L::textCount};
    const char* const refused[] = {"1,234.5", "1.2,3", "  4 0", "40,5", " 36.4 ", "", "   ", "-", "+ 3", "3-",
                                   "1e3", "0x10", "3 x", "2,", ".5"};
    for (const std::size_t at : integerLines) {
        // The writer's padded value without its blanks, for example "3" from the count line " 3 ".
        const std::string value(common::TrimBlanks(lines[at]));
        SCOPED_TRACE("line " + std::to_string(at + 1) + " (" + value + ")");
        // Blanks, tabs, a plus sign and leading zeros around the value must all read as the same
        // number, so the measurement is unchanged.
        for (const std::string& form : {value, " " + value, value + " ", "\t" + value + "\t", "+" + value,
                                        "00" + value, "  " + value + "  "}) {
            std::vector<std::string> changed = lines;
            changed[at] = form;
            MeasurementContext read;
            std::string error;
            ASSERT_TRUE(ReadOvalixBytes(measurement::test::JoinLines(changed), read, error))
                << "'" << form << "': " << error;
            ExpectSameMeasurement(written, read);
        }
        for (const char* text : refused) {
            std::vector<std::string> changed = lines;
            changed[at] = text;
            MeasurementContext read;
            std::string error;
            EXPECT_FALSE(ReadOvalixBytes(measurement::test::JoinLines(changed), read, error)) << "'" << text << "'";
            EXPECT_TRUE(measurement::test::NamesLine(error, static_cast<int>(at) + 1)) << error;
            // The message must quote the refused text exactly, followed by "ist keine ganze Zahl".
            EXPECT_NE(error.find(std::string("\"") + text + "\" ist keine ganze Zahl"), std::string::npos) << error;
        }
    }
}

// A field of megabytes is refused at once with a message that quotes a short
// excerpt of it, so the error dialog and the log stay readable.
TEST_F(OvalixFile, AHugeFieldIsRefusedWithAShortMessage)
{
    const std::vector<std::string> lines = SplitTextLines(FullFileBytes());
    // Sixteen MiB of letters and of digits, far longer than any real field.
    const std::string letters(std::size_t(16) << 20, 'x');
    const std::string digits(std::size_t(16) << 20, '7');
    using L = FullLayout;
    struct Case {
        const char* what;
        std::size_t line;
        std::string text;
    };
    const Case cases[] = {
        {"count of letters", L::count, letters},
        {"count of digits", L::count, digits},
        {"version", 0, "Version: " + digits},
        {"magnification of digits", L::magnification, " " + digits + " "},
        {"scale", L::scale, letters},
        {"scale of digits", L::scale, digits},
        {"Boolean", L::az, letters},
        {"graphic text colour", L::firstText, "1,2,\"Text\"," + letters + ",\"8\",\"Arial\""},
        {"graphic text position", L::firstText, letters + ",2,\"Text\",0,\"8\",\"Arial\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> changed = lines;
        changed[c.line] = c.text;
        MeasurementContext read;
        std::string error;
        EXPECT_FALSE(ReadOvalixBytes(measurement::test::JoinLines(changed), read, error));
        // The message must still name the line and stay under 300 bytes. It must also contain the
        // byte sequence that marks the quoted excerpt as cut.
        EXPECT_TRUE(measurement::test::NamesLine(error, static_cast<int>(c.line) + 1)) << error.substr(0, 300);
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
        EXPECT_NE(error.find("\xE2\x80\xA6"), std::string::npos)
            << "the excerpt is marked as cut: " << error.substr(0, 300);
    }
}
