/*
 * Tests the writer that renders a TemplateDocument as SLZ text and saves it to disk. SlzText
 * renders with a given decimal character, SplitCrLf cuts the result into lines, and most checks
 * compare fixed line positions or search for whole records. The saving tests work in a
 * ScratchFolder and check that a save replaces the old file, that a failed save keeps it, and that
 * no temporary file is left behind. FullDisk caps file size to force a failing write, and
 * read-only folders are checked in a child process. SaveAsSLZ must change CurrentFileName only
 * when the save succeeds.
 */
#include "templates/slz_writer.h"

#include "slz_test_support.h"
#include "common/app_context.h"
#include "platform/tests/child_process.h"
#include "platform/os/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace templates;
using namespace templates::testing;

namespace {

// Column header rows written under each element title; text and label headers differ only in their
// last field.
const char* kTextHeader =
    R"("Alignment","BackColor","BorderStyle","FontName","FontBold","FontItalic","FontSize","FontUnderline","ForeColor","Left","Top","Width","Height","Text")";
const char* kLabelHeader =
    R"("Alignment","BackColor","BorderStyle","FontName","FontBold","FontItalic","FontSize","FontUnderline","ForeColor","Left","Top","Width","Height","Caption")";
const char* kLineHeader = R"("BackColor","BorderStyle","Left","Top","Width","Height")";

// Returns the 16 lines a band with no elements writes: the marker framed by dash rows, a blank
// line, then a title, a " 0 " count and a header for each of the four element kinds (4 + 4 × 3 =
// 16).
std::vector<std::string> EmptyBand(const std::string& marker, const std::string& graphicHeader)
{
    return {"-------------", marker, "-------------", "",
            "---Textbox---", " 0 ", kTextHeader,
            "---Label---", " 0 ", kLabelHeader,
            "---Graphic---", " 0 ", graphicHeader,
            "---Line---", " 0 ", kLineHeader};
}

// Files may grow to `bytes` only while it lives: writes beyond fail as on a
// full disk (the signal that would end the process is ignored meanwhile).
class FullDisk {
public:
    // Lowers only the soft limit and keeps the old limit and handler so the destructor can put
    // both back.
    explicit FullDisk(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // test process.
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the handler, so no write can meet the old limit while the signal
    // is still ignored.
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
};

} // namespace

// 8 header lines, 16 for the head band, 16 + 5 table lines for the detail band and 16 for the foot
// band make 61.
TEST(SlzWriter, EmptyDocumentIsExactlySixtyOneLines)
{
    TemplateDocument doc;
    doc.VersionString = "1.0.3";
    doc.picDetail.Height = 8000;
    doc.picHead.Width = 10466;
    // The two values set above show up as " 8000 " and " 10466 " among the default band sizes.
    std::vector<std::string> expected = {"Version: 1.0.3", " 1 ", " 9 ", "0,0,0,0", " 1500 ", " 8000 ", " 500 ", " 10466 "};
    auto head = EmptyBand("---HeadRow---", R"("Filename","Left","Top","Width","Height","BorderStyle")");
    auto detail = EmptyBand("---Detail----", R"("Filename","Left","Top","Width","Height")");
    auto foot = EmptyBand("---FootRow---", R"("Filename","Left","Top","Width","Height")");
    const char* tables[] = {"---Table---", " 0 ",
                            R"("BorderStyle","FontName","FontBold","FontItalic","FontSize","FontUnderline","ForeColor","FixedRows","Left","Top","Width","Height","GridLines","Tag")",
                            R"("Cols")", R"("ColWidth,ColWidth,x,x,END")"};
    // Only the detail band carries the table block, and it follows the band's line section.
    detail.insert(detail.end(), std::begin(tables), std::end(tables));
    for (auto* block : {&head, &detail, &foot})
        expected.insert(expected.end(), block->begin(), block->end());

    const std::string text = SlzText(doc, '.');
    EXPECT_EQ(expected.size(), 61u);
    EXPECT_EQ(SplitCrLf(text), expected);
    ASSERT_GE(text.size(), 2u);
    // The last line is also ended with CRLF.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(SlzWriter, RecordsInIndexOrderWithTheirCount)
{
    TemplateDocument doc;
    // Indices are added out of order to show that records are written sorted by index.
    for (int index : {7, 1, 3}) {
        auto& t = AddAt(doc.picHead.Text, index);
        t.Text = "t" + std::to_string(index);
        t.Left = static_cast<float>(index);
    }
    const auto lines = SplitCrLf(SlzText(doc, '.'));
    EXPECT_EQ(lines[13], " 3 ");
    // Left was set to the index, so 1.0f is written as "1" with no fraction.
    EXPECT_EQ(lines[15], R"(0,16777215,0,"Arial",#FALSE#,#FALSE#,8.25,#FALSE#,0,1,0,0,0,"t1")");
    EXPECT_EQ(lines[16], R"(0,16777215,0,"Arial",#FALSE#,#FALSE#,8.25,#FALSE#,0,3,0,0,0,"t3")");
    EXPECT_EQ(lines[17], R"(0,16777215,0,"Arial",#FALSE#,#FALSE#,8.25,#FALSE#,0,7,0,0,0,"t7")");
    EXPECT_EQ(lines[18], "---Label---");
}

TEST(SlzWriter, EveryRecordKindInItsOwnForm)
{
    TemplateDocument doc = EveryKindDocument();
    // Converted back from Windows-1252 so the UTF-8 literal with "ü" can match.
    const auto lines = SplitCrLf(platform::cp1252ToUtf8(SlzText(doc, '.')));
    auto find = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
    EXPECT_EQ(lines[1], " 2 ");
    EXPECT_EQ(lines[2], " 8 ");
    EXPECT_EQ(lines[3], "10,15.5,10,12.25");
    EXPECT_TRUE(find(R"(2,-2147483643,1,"Times New Roman",#TRUE#,#FALSE#,8.25,#FALSE#,0,300,50,2000,300,"Prüfung, Teil 3")"))
        << "system colours come out negative, Booleans as words";
    EXPECT_TRUE(find(R"(0,16777215,0,"Arial",#FALSE#,#TRUE#,12,#TRUE#,255,-20,0,1000,250,"{PARTNR}")"));
    EXPECT_TRUE(find(R"("ApplicationGraphicQuadrat",5000,0,1400,1400,1)"));
    // Six fields in the detail band although its header names five.
    EXPECT_TRUE(find(R"("/nowhere/logo.bmp",5000,0,1400,1400,1)"));
    EXPECT_TRUE(find("16711680,0,0,1450,9000,15"));
    EXPECT_TRUE(find(R"(1,"Arial",#FALSE#,#FALSE#,8.25,#FALSE#,0,1,100,2500,6000,2000,1,"VAR")"));
    EXPECT_TRUE(find("1000,1500,2000,END"));
    // A table without columns writes a bare END.
    EXPECT_TRUE(find("END")) << "a table without columns";
}

// SlzText takes the document by non-const reference and changes it: a negative table ForeColor is
// set to 0 in the document itself.
TEST(SlzWriter, TableSystemColourIsSavedAsBlackAndTheDocumentKeepsIt)
{
    TemplateDocument doc = EveryKindDocument();
    ASSERT_LT(doc.vsfTableDetail.Find(2)->ForeColor, 0);
    SlzText(doc, '.');
    EXPECT_EQ(doc.vsfTableDetail.Find(2)->ForeColor, 0);
    // Text boxes keep their system colours.
    EXPECT_EQ(doc.picHead.Text.Find(1)->BackColor, static_cast<std::int32_t>(0x80000005));
}

// The margins line always uses '.', while band sizes use the given separator only when they have a
// fraction: 1500 stays " 1500 ", 6000.5 becomes " 6000,5 ".
TEST(SlzWriter, PrintFormUsesTheLocaleSeparatorOnlyForFractions)
{
    TemplateDocument doc;
    doc.picHead.Height = 1500;
    doc.picDetail.Height = 6000.5f;
    doc.MarginTop = 8.25f;
    const auto comma = SplitCrLf(SlzText(doc, ','));
    EXPECT_EQ(comma[3], "0,8.25,0,0") << "the write form always has '.'";
    EXPECT_EQ(comma[4], " 1500 ");
    EXPECT_EQ(comma[5], " 6000,5 ");
    EXPECT_EQ(SplitCrLf(SlzText(doc, '.'))[5], " 6000.5 ");
}

// Double quotes become apostrophes, and CRLF, LF and CR each become a single space, so every
// record stays on one line.
TEST(SlzWriter, QuotesAndLineBreaksCannotBreakARecord)
{
    TemplateDocument doc;
    AddAt(doc.picFoot.Label, 1).Caption = "Er sagte \"Ja\"\r\nund\ndann\rnichts";
    AddAt(doc.picFoot.Graphic, 1).Tag = "C:\\\"x\".bmp";
    doc.picFoot.Label.Find(1)->FontName = "A\"B";
    const auto lines = SplitCrLf(SlzText(doc, '.'));
    // 61 lines for an empty document plus one label and one graphic record.
    ASSERT_EQ(lines.size(), 63u);
    EXPECT_EQ(lines[55], R"(0,16777215,0,"A'B",#FALSE#,#FALSE#,8.25,#FALSE#,0,0,0,0,0,"Er sagte 'Ja' und dann nichts")");
    EXPECT_EQ(lines[59], R"("C:\'x'.bmp",0,0,0,0,0)");
}

TEST(SlzWriter, TextIsWrittenInWindows1252)
{
    TemplateDocument doc;
    AddAt(doc.picHead.Text, 1).Text = "Größe €";
    const std::string text = SlzText(doc, '.');
    // The literal is split after \xDF because a hex escape would otherwise swallow the following
    // 'e'.
    EXPECT_NE(text.find("\"Gr\xF6\xDF" "e \x80\""), std::string::npos);
}

TEST(SlzWriter, SaveReplacesTheFileAndLeavesNoTemporaryFile)
{
    ScratchFolder folder;
    const std::string path = folder.file("t.slz");
    writeWholeFile(path, "old");
    TemplateDocument doc = EveryKindDocument();
    ASSERT_TRUE(SaveSLZ(doc, path).ok());
    TemplateDocument again = EveryKindDocument();
    // Compared with a fresh document because rendering changes the document (see the table colour
    // test), and the file was written from the unchanged one.
    EXPECT_EQ(readWholeFile(path), SlzText(again, AppContext().decimalChar()));
    // A single directory entry means the temporary file was renamed or removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(SlzWriter, FailedWriteKeepsTheOldFile)
{
    ScratchFolder folder;
    const std::string path = folder.file("t.slz");
    writeWholeFile(path, "the old template");
    TemplateDocument doc = EveryKindDocument();
    SlzResult result;
    {
        // The limit applies only inside this scope, so the checks below read the file without it.
        FullDisk disk(1000);
        result = SaveSLZ(doc, path);
    }
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("not saved"), std::string::npos) << result.message;
    EXPECT_EQ(readWholeFile(path), "the old template");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "temporary file left";
}

TEST(SlzWriter, SaveWithoutAFolderToWriteIntoFails)
{
    ScratchFolder folder;
    TemplateDocument doc;
    const std::string file = folder.file("plain");
    writeWholeFile(file, "x");
    // The three paths are missing folders, a regular file used as a folder, and an empty path.
    for (const std::string& path : {folder.file("no/such/folder/t.slz"), file + "/t.slz", std::string()}) {
        const SlzResult result = SaveSLZ(doc, path);
        EXPECT_FALSE(result.ok()) << path;
        EXPECT_FALSE(result.message.empty());
    }
    // The plain file must survive being treated as a folder.
    EXPECT_EQ(readWholeFile(file), "x");
}

// A folder its user may not write (0555) takes no temporary file: a template
// the user may write is saved in place, and a new one is refused as a file
// that could not be created (there is no previous file to keep). As root, who
// writes anything, the check runs as nobody in a child process.
TEST(SlzWriter, SaveIntoAReadOnlyFolderWritesAWritableFileInPlace)
{
    ScratchFolder folder;
    const std::filesystem::path locked = folder.path() / "locked";
    std::filesystem::create_directories(locked);
    const std::string path = (locked / "t.slz").string();
    writeWholeFile(path, "old");
    // Runs in the child process and returns the collected result as its exit code.
    const auto saveBoth = [&] {
        platform::test::ChildChecks check("read-only folder");
        TemplateDocument doc = EveryKindDocument();
        const SlzResult kept = SaveSLZ(doc, path);
        check.expect(kept.ok(), "the writable template is saved: " + kept.message);
        TemplateDocument again = EveryKindDocument();
        check.expect(readWholeFile(path) == SlzText(again, AppContext().decimalChar()), "it holds the document");
        const SlzResult created = SaveSLZ(doc, (locked / "new.slz").string());
        check.expect(!created.ok(), "a new template cannot be made");
        check.expect(created.message.find("cannot be created") != std::string::npos &&
                         created.message.find("previous file") == std::string::npos,
                     "the message says the file could not be created: " + created.message);
        // Only t.slz remains: no temporary file and no new.slz.
        check.expect(std::distance(std::filesystem::directory_iterator(locked), {}) == 1, "nothing beside the file");
        return check.code();
    };
    KELVA_EXPECT_CHILD_PASSES(platform::test::runWithReadOnlyFolder(locked.string(), path, saveBoth));
}

TEST(SlzWriter, SaveAsSetsTheFileNameUnlessCancelled)
{
    ScratchFolder folder;
    TemplateDocument doc;
    doc.CurrentFileName = "before.slz";
    // std::nullopt stands for a cancelled file choice and must leave the name alone.
    EXPECT_TRUE(SaveAsSLZ(doc, std::nullopt).cancelled());
    EXPECT_EQ(doc.CurrentFileName, "before.slz");
    const std::string path = folder.file("after.slz");
    EXPECT_TRUE(SaveAsSLZ(doc, path).ok());
    EXPECT_EQ(doc.CurrentFileName, path);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(SlzWriter, SaveAsThatFailsKeepsTheFileName)
{
    ScratchFolder folder;
    TemplateDocument doc;
    doc.CurrentFileName = "before.slz";
    const SlzResult result = SaveAsSLZ(doc, folder.file("missing/after.slz"));
    EXPECT_EQ(result.status, SlzResult::Status::Failed);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(doc.CurrentFileName, "before.slz");
}
