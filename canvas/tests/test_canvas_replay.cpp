// FromReport: a report the canvas wrote replays into the same page; lines it
// cannot take are skipped and counted; files stay inside the given folder.
#include "canvas_page.h"

#include "common/app_context.h"
#include "platform/modal/modal_script.h"

#include <filesystem>
#include <sys/stat.h>

using namespace canvas_test;
using gdi::RGB;
namespace fs = std::filesystem;

namespace {

// Each message the script passes to this callback becomes a non-fatal gtest failure.
platform::ScriptedModal::Reporter failTest()
{
    return [](const std::string& m) { ADD_FAILURE() << m; };
}

// Binary mode keeps the CR LF line ends exactly as written.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Every member that writes a report line, with whole angles and factors.
void drawEveryLoggedMember(clsEnhMetaFile& c, const std::string& bitmap)
{
    // Ten property lines here and two from the GradientFill calls at the end make the 12
    // properties the first test counts.
    c.LineWidth(2);
    c.LineStyle(0);
    c.LineColor(RGB(0, 0, 128));
    c.FillStyle(8);
    c.FillColor(RGB(255, 255, 200));
    c.GradientAngle(0);
    c.BeginColor(RGB(255, 0, 0));
    c.EndColor(RGB(0, 0, 255));
    c.GradientType(1);
    c.GradientFill(false);
    // The first of 37 drawing members.
    c.BMP(bitmap, 50, 50, 1);
    c.F_Box(100, 100, 200, 200, RGB(255, 0, 0));
    c.L_Box(220, 100, 320, 200, 0, 0, 0);
    c.LF_Box(340, 100, 440, 200, 1, 0, 0, RGB(0, 255, 0));
    c.F_Circle(150, 300, 40, 0);
    c.L_Circle(250, 300, 40, 0, 0, 0);
    c.LF_Circle(350, 300, 40, 3, 255, 0, RGB(0, 0, 255));
    c.F_Ellipse(100, 400, 160, 420, 20, 0);
    c.L_Ellipse(200, 400, 260, 420, 20, 0, 0, 0);
    c.LF_Ellipse(300, 400, 360, 420, 20, 0, 0, 0, 0);
    c.L_Arc(450, 300, 40, 0, 270, 0, 0, 0);
    c.F_Chord(550, 300, 40, 30, 200, 0);
    c.L_Chord(650, 300, 40, 30, 200, 0, 0, 0);
    c.LF_Chord(750, 300, 40, 30, 200, 0, 0, 0, 0);
    c.F_Pie(450, 400, 40, 0, 120, 0);
    c.L_Pie(550, 400, 40, 0, 120, 0, 0, 0);
    c.LF_Pie(650, 400, 40, 0, 120, 0, 0, 0, 0);
    c.F_RoundBox(100, 500, 200, 560, 20, 20, 0);
    c.L_RoundBox(220, 500, 320, 560, 20, 20, 0, 0, 0);
    c.LF_RoundBox(340, 500, 440, 560, 20, 20, 0, 0, 0, RGB(200, 200, 255));
    c.F_Rectangle(500, 500, 600, 560, 30, 0);
    c.L_Rectangle(620, 500, 720, 560, -15, 0, 0, 0);
    c.LF_Rectangle(740, 500, 840, 560, 45, 0, 0, 0, 0);
    c.L_DecoBox(100, 600, 250, 680, "1111", "1234", 20, 20);
    c.LF_DecoBox(300, 600, 450, 680, "1010", "2222", 20, 20);
    c.F_DecoBox(500, 600, 650, 680, "1111", "3333", -10, 10);
    c.F_Polygon(150, 750, 5, 40, 0, 0);
    c.L_Polygon(250, 750, 7, 40, 10, 0, 0, 0);
    c.LF_Polygon(350, 750, 6, 40, 0, 0, 0, 0, 0);
    c.F_Star(450, 750, 5, 40, 15, 0, 0);
    c.L_Star(550, 750, 6, 40, 20, 0, 0, 0, 0);
    c.LF_Star(650, 750, 8, 40, 25, 0, 0, 0, 0, RGB(255, 200, 0));
    c.L_Line(100, 850, 400, 850, 0, 0, 0);
    c.Vector(500, 850, 100, 45, 0, 0, 0);
    // Gradient switched on for the last three members, so the replay must also reproduce their
    // gradient records.
    c.GradientFill(true);
    c.L_Grid(100, 880, 300, 100, 6, 2, 0, 0, 0);
    c.Table(500, 880, 60, 25, 4, 4, 3, 0, 0, 0);
    c.L_Star(800, 750, 5, 60, 25, 0, 0, 0, 0);
    c.GradientFill(false);
}

struct Replayed {
    canvas::ReplayOutcome outcome;
    std::vector<platform::ScriptedModal::Asked> asked;
};

// The replay ends in one message box; the script answers OK and keeps what was asked, so tests can
// compare that text with the outcome.
Replayed replay(const std::string& log, const std::string& folder)
{
    platform::ScriptedModal script(failTest());
    script.answerMessageBox(platform::vbOK, "Report File");
    // A fresh canvas, so nothing held from an earlier page or picture enters the replay.
    clsEnhMetaFile c;
    Replayed r;
    r.outcome = c.FromReport(log, folder);
    r.asked = script.asked();
    return r;
}

} // namespace

TEST(CanvasReplay, AReportOfEveryMemberReplaysIntoTheSameRecords)
{
    // The page is drawn and replayed on the same 600 dpi device, so the two files can match byte
    // for byte.
    ReferenceDevice device(600, 600);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/replay_folder";  // "_" in the path
    fs::create_directories(folder);
    const std::string bitmap = folder + "/logo_1.bmp";
    // The bitmap's name also contains "_", which the replay must join back into one file name.
    fs::copy_file(KELVA_TEST_DATA "/blue_4x2.bmp", bitmap);
    const std::string log = folder + "/draw.log", page = folder + "/page_1.emf";
    {
        clsEnhMetaFile c;
        ASSERT_TRUE(c.WithReport(log));
        ASSERT_TRUE(c.OpenMeta(page, 0, 0, 10000, 10000));
        drawEveryLoggedMember(c, bitmap);
        ASSERT_TRUE(c.CloseMeta());
    }
    const std::string original = readFile(page);
    // Removed, so only the replay can produce the file compared below.
    fs::remove(page);

    const Replayed r = replay(log, folder);
    EXPECT_TRUE(r.outcome.readable);
    EXPECT_EQ(r.outcome.pagesWritten, 1);
    EXPECT_EQ(r.outcome.linesSkipped, 0);
    // 12 property lines, the OpenMeta and CloseMeta of the page, and 37 drawing lines.
    EXPECT_EQ(r.outcome.linesReplayed, 12 + 2 + 37);  // properties, page, drawing members
    ASSERT_EQ(r.asked.size(), 1u);
    EXPECT_EQ(r.asked[0].text, r.outcome.text(log));
    EXPECT_EQ(r.outcome.text("x"), "Report File x: 1 pages written, 51 lines replayed, 0 lines skipped");
    EXPECT_EQ(readFile(page), original) << "the replayed page is the page drawn";
}

TEST(CanvasReplay, LinesThatDoNotMatchTheirKeywordAreSkippedAndCounted)
{
    ReferenceDevice device(254, 254);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    fs::copy_file(KELVA_TEST_DATA "/blue_4x2.bmp", folder + "/logo_1.bmp");
    const std::string log = folder + "/draw.log";
    // With a comma separator "12,5" below is a number; the context is reset right after the
    // replay, before any ASSERT could end the test and leave the comma for later tests.
    AppContext().DecimalSeparator = ",";
    // Six lines are replayed (OpenMeta, the first LLine, FChord, Vector, GradientFill_ True,
    // Bitmap) and six skipped; the final empty line counts as neither.
    writeFile(log, "OpenMeta_page.emf_ 0_ 0_ 10000_ 10000\r\n"
                   "LLine_ 100_ 200_ 300_ 400_ 1_ 255_ 0\r\n"       // replayed
                   "lline_ 100_ 200_ 300_ 400_ 1_ 255_ 0\r\n"       // lower case: skipped
                   "LLine_ 100_ 200_ 300_ 400_ 1_ 255\r\n"          // a value short: skipped
                   "LLine_ 100_ 200_ 300_ 400_ 1_ 255_ 0_\r\n"      // empty eighth value: skipped
                   "LLine_ 100_ 2x0_ 300_ 400_ 1_ 255_ 0\r\n"       // not a number: skipped
                   "FChord_ 500_ 500_ 100_12,5_ 180_ 0\r\n"         // the locale's comma: 12
                   "Vector_500_500_100_13.5_0_0_0\r\n"              // no blanks, a point: 14
                   "GradientFill_ True\r\n"
                   "GradientFill_maybe\r\n"                         // not a Boolean: skipped
                   "Bitmap_logo_1.bmp_ 10_ 10_ 1\r\n"               // "_" in the name: joined again
                   "LDecoBox_ 0_ 0_ 100_ 100_1_1_1_2222_ 10_ 10\r\n"  // two texts: cannot be joined
                   "\r\n");
    const Replayed r = replay(log, folder);
    AppContext() = ApplicationContext{};
    EXPECT_EQ(r.outcome.pagesWritten, 1) << "closed at the end without a CloseMeta line";
    EXPECT_EQ(r.outcome.linesReplayed, 6);
    EXPECT_EQ(r.outcome.linesSkipped, 6);
    EXPECT_EQ(r.outcome.outsideFolder, 0);

    emf::EmfDocument doc;
    std::string error;
    ASSERT_TRUE(emf::ReadEmfFile(folder + "/page.emf", doc, error)) << error;
    const auto lines = polys(doc.records, Poly::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<emf::PointL>{{100, 200}, {300, 400}}));
    // 14 degrees from (500, 500): 100 × cos, 100 × sin.
    EXPECT_EQ(lines[1][1], (emf::PointL{597, 524}));
    const auto chords = ofType(doc.records, emf::EMR_CHORD);
    ASSERT_EQ(chords.size(), 1u);
    // The chord's start point at 12 degrees is the figure's end point.
    EXPECT_EQ(data<emf::ArcArg>(chords[0]).end.y, 521);
    // The Bitmap line, its name joined again, draws the one bitmap.
    EXPECT_EQ(countInFile(folder + "/page.emf", emf::EMR_STRETCHDIBITS), 1) << "the bitmap";
}

TEST(CanvasReplay, EveryPageWrittenIsCountedAlsoOneClosedByTheNextOpenMeta)
{
    ReferenceDevice device(254, 254);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string log = folder + "/draw.log";
    struct Case {
        int opened;
        bool closedAtTheEnd; // by a "CloseMeta" line, else by the end of the replay
    };
    // 200 pages ended by a CloseMeta line, 3 left open at the end, and a single page; each later
    // OpenMeta closes the page before it.
    for (const Case c : {Case{200, true}, Case{3, false}, Case{1, true}}) {
        std::string text;
        for (int k = 1; k <= c.opened; ++k)
            text += "OpenMeta_page" + std::to_string(k) + ".emf_ 0_ 0_ 1000_ 1000\r\nLLine_ 10_ 10_ 90_ 90_ 1_ 0_ 0\r\n";
        if (c.closedAtTheEnd)
            text += "CloseMeta\r\n";
        writeFile(log, text);
        const Replayed r = replay(log, folder);
        EXPECT_EQ(r.outcome.pagesWritten, c.opened) << c.opened;
        ASSERT_EQ(r.asked.size(), 1u);
        EXPECT_NE(r.asked[0].text.find(": " + std::to_string(c.opened) + " pages written"), std::string::npos)
            << r.asked[0].text;
        for (int k = 1; k <= c.opened; ++k) {
            const std::string page = folder + "/page" + std::to_string(k) + ".emf";
            emf::EmfDocument doc;
            std::string error;
            ASSERT_TRUE(emf::ReadEmfFile(page, doc, error)) << error;
            EXPECT_EQ(polys(doc.records, Poly::Line).size(), 1u) << page;
            // Removed so the next case reads only pages its own replay wrote.
            fs::remove(page);
        }
    }
}

TEST(CanvasReplay, ValuesAtTheEndsOf32BitsAreDrawnOrRefusedLineByLine)
{
    // Every keyword with every value at one end of the range: a member draws
    // what it can, or refuses its line with an overflow; the page is made.
    const std::pair<const char*, int> keywords[] = {
        {"Bitmap", 5}, {"Emf", 5}, {"Wmf", 5}, {"FBox", 6}, {"LBox", 8}, {"LFBox", 9}, {"FCircle", 5},
        {"LCircle", 7}, {"LFCircle", 8}, {"FEllipse", 7}, {"LEllipse", 9}, {"LFEllipse", 10}, {"LArc", 9},
        {"FChord", 7}, {"LChord", 9}, {"LFChord", 10}, {"FPie", 7}, {"LPie", 9}, {"LFPie", 10},
        {"FRoundBox", 8}, {"LRoundBox", 10}, {"LFRoundBox", 11}, {"FRectangle", 7}, {"LRectangle", 9},
        {"LFRectangle", 10}, {"LDecoBox", 9}, {"LFDecoBox", 9}, {"FDecoBox", 9}, {"FPolygon", 7},
        {"LPolygon", 9}, {"LFPolygon", 10}, {"FStar", 8}, {"LStar", 10}, {"LFStar", 11}, {"LLine", 8},
        {"Vector", 8}, {"LGrid", 10}, {"Table", 11}, {"SetText", 8}, {"TextBox", 12}, {"LineWidth", 2},
        {"LineStyle", 2}, {"LineColor", 2}, {"FillStyle", 2}, {"FillColor", 2}, {"GradientType", 2},
        {"GradientFill", 2}, {"GradientAngle", 2}, {"BeginColor", 2}, {"EndColor", 2}};
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string log = folder + "/draw.log";
    // At 600 dpi page units are scaled by 600 / 254, so values near the ends can overflow after
    // scaling as well as on reading.
    for (const int dpi : {254, 600}) {
        ReferenceDevice device(dpi, dpi);
        // The 32-bit minimum, which has no positive counterpart, the maximum, and the minimum plus
        // one, whose negation still fits.
        for (const char* value : {"-2147483648", "2147483647", "-2147483647"}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, " + value);
            std::string text = "OpenMeta_page.emf_ 0_ 0_ 10000_ 10000\r\n";
            // Once with the canvas's own line and fill, once after the properties took the value.
            for (int pass = 0; pass < 2; ++pass)
                for (const auto& [keyword, parts] : keywords) {
                    text += keyword;
                    for (int i = 1; i < parts; ++i)
                        text += std::string("_") + value;
                    text += "\r\n";
                }
            text += "LLine_ 100_ 100_ 900_ 900_ 1_ 0_ 0\r\nCloseMeta\r\n";
            writeFile(log, text);
            const Replayed r = replay(log, folder);
            EXPECT_EQ(r.outcome.pagesWritten, 1);
            // 50 keywords twice, plus OpenMeta, the last LLine and CloseMeta, make 103 lines, each
            // either replayed or skipped.
            EXPECT_EQ(r.outcome.linesReplayed + r.outcome.linesSkipped, int(2 * std::size(keywords)) + 3);
            EXPECT_GE(r.outcome.linesReplayed, 23) << "the page, the ten properties twice and the last line";
            emf::EmfDocument doc;
            std::string error;
            ASSERT_TRUE(emf::ReadEmfFile(folder + "/page.emf", doc, error)) << error;
            const auto lines = polys(doc.records, Poly::Line);
            ASSERT_FALSE(lines.empty());
            // Page units in device pixels: at 600 dpi, 100 × 600 / 254 ≈ 236.2 gives 236, and 900
            // gives 2125.98, rounded to 2126.
            const auto px = [dpi](int v) { return int32_t(std::lround(v * dpi / 254.0)); };
            // The last line, drawn after all the extremes, must come out exact: the page kept
            // working.
            EXPECT_EQ(lines.back(), (std::vector<emf::PointL>{{px(100), px(100)}, {px(900), px(900)}}));
        }
    }
}

TEST(CanvasReplay, FilesOutsideTheFolderAreNeverTouched)
{
    ReferenceDevice device(254, 254);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/out";
    fs::create_directories(folder + "/sub");
    const std::string outside = dir.path().toStdString() + "/outside.emf";
    const std::string log = dir.path().toStdString() + "/draw.log";
    writeFile(log, "OpenMeta_../outside.emf_ 0_ 0_ 1000_ 1000\r\n"
                   "LLine_ 1_ 2_ 3_ 4_ 0_ 0_ 0\r\n"
                   "CloseMeta\r\n"
                   "OpenMeta_" + outside + "_ 0_ 0_ 1000_ 1000\r\n"
                   "OpenMeta_sub/../../outside.emf_ 0_ 0_ 1000_ 1000\r\n"
                   "Bitmap_/etc/passwd_ 0_ 0_ 1\r\n"
                   "OpenMeta_sub/inside.emf_ 0_ 0_ 1000_ 1000\r\n"
                   "CloseMeta\r\n");
    platform::ScriptedModal script(failTest());
    script.answerMessageBox(platform::vbOK, "line 3: CloseMeta without an open page");
    clsEnhMetaFile c;
    const canvas::ReplayOutcome outcome = c.FromReport(log, folder);
    // The message names each refused line with its number.
    EXPECT_NE(script.asked()[0].text.find("line 1: ../outside.emf lies outside"), std::string::npos)
        << script.asked()[0].text;
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(folder + "/sub/inside.emf"));
    EXPECT_EQ(outcome.outsideFolder, 4);
    EXPECT_EQ(outcome.pagesWritten, 1);
    EXPECT_EQ(outcome.linesSkipped, 5) << "four outside, one CloseMeta without a page";
    EXPECT_EQ(outcome.linesReplayed, 3);
}

// A dangling link inside the folder once led the page out of it, and a FIFO
// hung the replay in its first open: both are refused and named.
TEST(CanvasReplay, LinksAndSpecialFilesAreNeverPagesOrPictures)
{
    ReferenceDevice device(254, 254);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/out";
    fs::create_directories(folder);
    const std::string elsewhere = dir.path().toStdString() + "/elsewhere.emf";
    // A link inside the folder to a file that does not exist; writing through it would create
    // elsewhere.emf outside the folder.
    fs::create_symlink(elsewhere, folder + "/dang.emf");
    // Opening a FIFO blocks until its other end is opened, so it must be refused before any open.
    ASSERT_EQ(::mkfifo((folder + "/fifo.emf").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder + "/fifo.bmp").c_str(), 0600), 0);
    const std::string log = dir.path().toStdString() + "/draw.log";
    writeFile(log, "OpenMeta_dang.emf_ 0_ 0_ 1000_ 1000\r\n"
                   "OpenMeta_fifo.emf_ 0_ 0_ 1000_ 1000\r\n"
                   "OpenMeta_page.emf_ 0_ 0_ 1000_ 1000\r\n"
                   "Bitmap_fifo.bmp_ 0_ 0_ 1\r\n"
                   "LLine_ 1_ 2_ 3_ 4_ 0_ 0_ 0\r\n"
                   "CloseMeta\r\n");
    platform::ScriptedModal script(failTest());
    script.answerMessageBox(platform::vbOK, "lines skipped");
    clsEnhMetaFile c;
    const canvas::ReplayOutcome outcome = c.FromReport(log, folder);
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_EQ(outcome.pagesWritten, 1);
    EXPECT_EQ(outcome.linesSkipped, 3);
    EXPECT_EQ(outcome.linesReplayed, 3);
    ASSERT_EQ(outcome.reasons.size(), 3u);
    EXPECT_EQ(outcome.reasons[0], "line 1: " + folder + "/dang.emf is a symbolic link");
    EXPECT_EQ(outcome.reasons[1], "line 2: " + folder + "/fifo.emf is not a regular file");
    EXPECT_EQ(outcome.reasons[2], "line 4: " + folder + "/fifo.bmp is not a regular file");
    EXPECT_EQ(script.asked()[0].text, outcome.message(log));
}

// The page itself never waits on a FIFO either, whoever names it.
TEST(CanvasReplay, OpenMetaRefusesAFifoAtOnce)
{
    ReferenceDevice device(254, 254);
    QTemporaryDir dir;
    const std::string fifo = dir.path().toStdString() + "/page.emf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    platform::ScriptedModal script(failTest());
    script.answerMessageBox(platform::vbOK, "Metafile creation failed");
    clsEnhMetaFile c;
    // Refused without being opened, so the call returns nullptr at once.
    EXPECT_EQ(c.OpenMeta(fifo, 0, 0, 1000, 1000), nullptr);
    EXPECT_EQ(c.LastError(), "Metafile creation failed");
}

TEST(CanvasReplay, AMissingReportEndsAtOnceWithoutAMessage)
{
    platform::ScriptedModal script(failTest());
    clsEnhMetaFile c;
    // No readable report: nothing is replayed and no message box appears.
    const canvas::ReplayOutcome outcome = c.FromReport("/nonexistent/draw.log", "/tmp");
    EXPECT_FALSE(outcome.readable);
    EXPECT_TRUE(script.asked().empty());
    // A FIFO is no report: it is not opened and waited on.
    QTemporaryDir dir;
    const std::string fifo = dir.path().toStdString() + "/draw.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Refused the same way, again without a message.
    EXPECT_FALSE(c.FromReport(fifo, dir.path().toStdString()).readable);
    EXPECT_TRUE(script.asked().empty());
}

// A file name of megabytes in the report: the reason quotes an excerpt of it,
// marked as cut, and still names the line.
TEST(CanvasReplay, HugeFileNamesAreQuotedAsExcerpts)
{
    ReferenceDevice device(254, 254);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/out";
    fs::create_directories(folder);
    // A name of one mebibyte.
    const std::string huge(1u << 20, 'x');
    struct Case {
        const char* name;
        std::string line;
        std::string says;
    };
    const Case cases[] = {
        {"outside the folder", "OpenMeta_../" + huge + "_ 0_ 0_ 1000_ 1000\r\n",
         "line 2: ../" + std::string(257, 'x') + "\xE2\x80\xA6 lies outside " + folder},
        // No file system takes such a name: it cannot lie in the folder.
        {"name too long for a folder", "OpenMeta_" + huge + ".emf_ 0_ 0_ 1000_ 1000\r\n",
         "line 2: " + std::string(260, 'x') + "\xE2\x80\xA6 lies outside " + folder},
    };
    for (const Case& c : cases) {
        const std::string log = dir.path().toStdString() + "/draw.log";
        writeFile(log, "LLine_ 1_ 2_ 3_ 4_ 0_ 0_ 0\r\n" + c.line);
        platform::ScriptedModal script(failTest());
        script.answerMessageBox(platform::vbOK);
        clsEnhMetaFile canvas;
        canvas.FromReport(log, folder);
        ASSERT_EQ(script.asked().size(), 1u) << c.name;
        const std::string& outcome = script.asked()[0].text;
        // The message stays under 1000 bytes despite the 1 MiB name.
        EXPECT_LT(outcome.size(), 1000u) << c.name;
        EXPECT_NE(outcome.find(c.says), std::string::npos) << c.name << ": " << outcome;
    }
}
