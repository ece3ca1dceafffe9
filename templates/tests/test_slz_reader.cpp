/*
 * Tests the template reader against documents the writer produces and against the fixture
 * every_kind.slz: round trips, the designer's and Ovalix's hooks, picture loading, progress steps,
 * a table of malformed inputs, band and page rules, and line-end forms. Most failure tests start
 * from Previous() and compare the document after the read, so every failed read is checked to
 * leave the document exactly as it was. WithLine and FirstLines derive broken inputs from the
 * fixture's CR LF lines: each case changes one line or cuts the file short, and the expected error
 * names that line.
 */
#include "templates/slz_reader.h"
#include "templates/slz_writer.h"

#include "common/number_text.h"

#include "slz_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace templates;
using namespace templates::testing;

namespace {

const std::string kFixture = std::string(KELVA_TEST_DATA) + "/every_kind.slz";

// A document that a failed read must leave exactly as it was.
TemplateDocument Previous()
{
    // Filled with every kind and given a file name, so any change a failed read makes, even to
    // CurrentFileName, breaks the equality check.
    TemplateDocument doc = EveryKindDocument();
    doc.CurrentFileName = "previous.slz";
    return doc;
}

std::string Join(const std::vector<std::string>& lines)
{
    // Every line gets its CR LF, the last included, as the writer ends its lines.
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace

TEST(SlzReader, RoundTripIsByteIdenticalAndRenumbers)
{
    TemplateDocument doc = EveryKindDocument();
    const std::string first = SlzText(doc, ',');

    TemplateDocument read;
    // Without this the documents would differ in version, and so would the second text.
    read.VersionString = doc.VersionString; // the designer writes its own version
    ASSERT_TRUE(ReadSLZ(read, first, DesignerReadHooks()).ok());
    // Writing what was read gives the same bytes even though indices and counters changed, since
    // records are written in order, not by index.
    EXPECT_EQ(SlzText(read, ','), first);

    // Gaps are gone: 1, 3 became 1, 2 and the counters equal the counts.
    for (BandId id : {BandId::Head, BandId::Detail, BandId::Foot}) {
        const Band& band = read.BandOf(id);
        EXPECT_TRUE(band.Text.Find(1) && band.Text.Find(2) && !band.Text.Find(3));
        EXPECT_EQ(band.Text.Find(2)->Text, "Prüfung, Teil 3");
        EXPECT_TRUE(band.Text.Find(2)->Visible);
        EXPECT_EQ(read.Counter(id, ElementKind::Text), 2);
        EXPECT_EQ(read.Counter(id, ElementKind::Label), 1);
        EXPECT_EQ(read.Counter(id, ElementKind::Graphic), 1);
        EXPECT_EQ(read.Counter(id, ElementKind::Line), 1);
        EXPECT_TRUE(band.Line.Find(1)->Visible);
        EXPECT_EQ(band.Width, 10000);
    }
    EXPECT_EQ(read.Counter(BandId::Detail, ElementKind::Table), 2);
    EXPECT_EQ(read.vsfTableDetail.Find(1)->ColWidth, (std::vector<std::int32_t>{1000, 1500, 2000}));
    // Read back as 0: the writer had already set this out-of-range ForeColor to 0.
    EXPECT_EQ(read.vsfTableDetail.Find(1)->ForeColor, 0);
    EXPECT_EQ(read.picDetail.Height, 6000.5f);
    EXPECT_EQ(read.MarginBottom, 12.25f);
    EXPECT_EQ(read.Page, (PageFormat{2, 8, 23811, 16838}));
}

TEST(SlzReader, FixtureReadsIntoTheDesignersModel)
{
    TemplateDocument doc;
    const SlzResult result = OpenSLZ(doc, kFixture, DesignerReadHooks());
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(doc.CurrentFileName, kFixture);
    EXPECT_EQ(doc.Page, (PageFormat{2, 9, 16838, 11906}));
    EXPECT_EQ(doc.MarginTop, 15.5f);
    EXPECT_EQ(doc.picHead.Height, 1500);
    // The fixture stores this height with a comma as the decimal mark.
    EXPECT_EQ(doc.picDetail.Height, 6000.5f) << "\"6000,5\" read with a comma";
    EXPECT_EQ(doc.picFoot.Width, 10000);

    const TextBoxElement& text = *doc.picHead.Text.Find(1);
    EXPECT_EQ(text.Text, "Prüfbericht, Seite 1");
    EXPECT_EQ(text.BackColor, 16777215);
    EXPECT_TRUE(text.FontBold);
    EXPECT_EQ(text.FontSize, 8.25f);
    EXPECT_EQ(text.Left, 100);
    EXPECT_EQ(text.Height, 300);

    const LabelElement& label = *doc.picHead.Label.Find(1);
    EXPECT_EQ(label.Caption, "{NOMD}") << "the designer keeps placeholders";
    EXPECT_EQ(label.BackColor, -2147483643);
    EXPECT_EQ(label.Alignment, 2);
    EXPECT_TRUE(label.FontItalic && label.FontUnderline);

    const GraphicElement& head = *doc.picHead.Graphic.Find(1);
    EXPECT_EQ(head.Tag, "ApplicationGraphicQuadrat");
    EXPECT_EQ(head.picture.source, Picture::Source::Sample);
    EXPECT_EQ(head.BorderStyle, 1);
    const GraphicElement& detail = *doc.picDetail.Graphic.Find(1);
    EXPECT_EQ(detail.Tag, "Bilder\\ApplicationGraphicRechteck.emf");
    EXPECT_EQ(detail.picture.source, Picture::Source::None);
    const GraphicElement& foot = *doc.picFoot.Graphic.Find(1);
    EXPECT_EQ(foot.Tag, "applicationgraphicrechteck") << "case matters: a file name";
    EXPECT_EQ(foot.picture.source, Picture::Source::None);

    EXPECT_EQ(doc.picHead.Line.Find(1)->Height, 15);
    const TableElement& var = *doc.vsfTableDetail.Find(1);
    EXPECT_EQ(var.HeaderCells, (std::vector<std::string>{"VAR", "VAR", "VAR"}));
    EXPECT_EQ(var.ColAlignment, (std::vector<std::int16_t>{7, 7, 7}));
    const TableElement& fix = *doc.vsfTableDetail.Find(2);
    EXPECT_EQ(fix.HeaderCells, (std::vector<std::string>{"Col 1", "Col 2"}));
    EXPECT_EQ(fix.ForeColor, 128);
    EXPECT_EQ(fix.FontName, "Courier New");
    EXPECT_EQ(fix.GridLines, 0);
    EXPECT_EQ(doc.Counter(BandId::Foot, ElementKind::Label), 1);
    EXPECT_EQ(doc.Counter(BandId::Foot, ElementKind::Text), 0);
}

TEST(SlzReader, FixtureReadsIntoOvalixsModel)
{
    ScratchFolder folder;
    const std::string appGraphic = folder.file("~P_graphic.tmp");
    writeWholeFile(appGraphic, "emf");
    std::vector<std::string> loaded;
    auto load = [&](const std::string& path, Picture&, std::string&) {
        loaded.push_back(path);
        return true;
    };
    // Only this placeholder is resolved; every other caption stays as written, like the foot label
    // "Seite".
    auto resolve = [](const std::string& c) { return c == "{NOMD}" ? std::string("25.000") : c; };

    TemplateDocument doc;
    const SlzResult result = OpenSLZ(doc, kFixture, OvalixReadHooks(appGraphic, resolve, load));
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(doc.picHead.Label.Find(1)->Caption, "25.000");
    EXPECT_EQ(doc.picFoot.Label.Find(1)->Caption, "Seite");
    // Both tags holding "ApplicationGraphic" are replaced, the lower-case one is not.
    for (const GraphicElement* g : {doc.picHead.Graphic.Find(1), doc.picDetail.Graphic.Find(1)}) {
        EXPECT_EQ(g->Tag, appGraphic);
        EXPECT_EQ(g->picture, (Picture{Picture::Source::File, appGraphic, nullptr}));
    }
    EXPECT_EQ(doc.picFoot.Graphic.Find(1)->Tag, "applicationgraphicrechteck");
    // The loader is called once for each replaced tag, both with the program's graphic file; the
    // lower-case tag is not a match and is never loaded.
    EXPECT_EQ(loaded, (std::vector<std::string>{appGraphic, appGraphic}));

    // The value report passes no graphic: empty Tag, no picture.
    TemplateDocument value;
    // An empty graphic path empties the matching tags and loads nothing, and the default
    // placeholder hook returns each caption unchanged.
    ASSERT_TRUE(OpenSLZ(value, kFixture, OvalixReadHooks("")).ok());
    EXPECT_EQ(value.picHead.Graphic.Find(1)->Tag, "");
    EXPECT_EQ(value.picHead.Graphic.Find(1)->picture.source, Picture::Source::None);
    EXPECT_EQ(value.picHead.Label.Find(1)->Caption, "{NOMD}") << "identity placeholder hook";
}

TEST(SlzReader, PicturesAreOpenedOnlyWhenTheTagNamesARegularFile)
{
    ScratchFolder folder;
    const std::string picture = folder.file("logo.bmp");
    writeWholeFile(picture, "BM");
    TemplateDocument doc;
    doc.picFoot.Graphic.Add(1)->Tag = picture;
    doc.picFoot.Graphic.Add(2)->Tag = folder.path().string();
    // A directory and a device are not regular files: their tags are kept but no load is
    // attempted.
    doc.picFoot.Graphic.Add(3)->Tag = "/dev/zero";
    const std::string text = SlzText(doc, '.');

    std::vector<std::string> loaded;
    auto load = [&](const std::string& path, Picture&, std::string&) {
        loaded.push_back(path);
        return true;
    };
    TemplateDocument read;
    ASSERT_TRUE(ReadSLZ(read, text, DesignerReadHooks(load)).ok());
    EXPECT_EQ(loaded, std::vector<std::string>{picture});
    EXPECT_EQ(read.picFoot.Graphic.Find(1)->picture, (Picture{Picture::Source::File, picture, nullptr}));
    EXPECT_EQ(read.picFoot.Graphic.Find(2)->picture.source, Picture::Source::None);
    EXPECT_EQ(read.picFoot.Graphic.Find(2)->Tag, folder.path().string());

    // A file the loader cannot read ends the read and names the record's line.
    TemplateDocument failed = Previous();
    auto refuse = [](const std::string&, Picture&, std::string& error) {
        error = "not a picture";
        return false;
    };
    const SlzResult result = ReadSLZ(failed, text, DesignerReadHooks(refuse));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.line, 59);
    EXPECT_NE(result.message.find("not a picture"), std::string::npos) << result.message;
    EXPECT_EQ(failed, Previous());
}

TEST(SlzReader, ProgressStepsOfBothPrograms)
{
    const std::string text = readWholeFile(kFixture);
    std::vector<std::string> steps;
    auto hooksFor = [&](SlzReadHooks hooks) {
        // Records every progress step and clear call in order, for either set of hooks.
        hooks.ShowProgress = [&](int p, const std::string& s) { steps.push_back(std::to_string(p) + " " + s); };
        hooks.ClearProgress = [&] { steps.push_back("clear"); };
        return hooks;
    };
    const std::vector<std::string> reading = {"5 Beginne mit Import...", "10 Lese Parameter...",
                                              "15 Lese Kopfbereich...", "15 Lese Detailbereich...",
                                              "70 Lese Fußbereich..."};
    TemplateDocument doc;
    ASSERT_TRUE(ReadSLZ(doc, text, hooksFor(DesignerReadHooks())).ok());
    auto designer = reading;
    designer.push_back("clear");
    EXPECT_EQ(steps, designer);

    steps.clear();
    ASSERT_TRUE(ReadSLZ(doc, text, hooksFor(OvalixReadHooks(""))).ok());
    // Ovalix's hooks never call ClearProgress, so the list ends on the last step.
    EXPECT_EQ(steps, reading) << "Ovalix keeps the last step shown";

    steps.clear();
    EXPECT_FALSE(ReadSLZ(doc, "", hooksFor(DesignerReadHooks())).ok());
    // An empty file fails right after the first step, and the designer still clears the progress.
    EXPECT_EQ(steps, (std::vector<std::string>{"5 Beginne mit Import...", "clear"}));
}

// One malformed input: the line the error must name and a piece of text the message must contain.
struct Malformed {
    const char* name;
    std::string bytes;
    int line;
    const char* says;
};
// Prints only the name, so a failing case does not dump megabytes of bytes into the output.
void PrintTo(const Malformed& c, std::ostream* out) { *out << c.name; }

class SlzReaderMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(SlzReaderMalformed, NamesTheLineAndLeavesTheDocumentAlone)
{
    TemplateDocument doc = Previous();
    const SlzResult result = ReadSLZ(doc, GetParam().bytes, DesignerReadHooks());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.line, GetParam().line) << result.message;
    EXPECT_NE(result.message.find(GetParam().says), std::string::npos) << result.message;
    EXPECT_EQ(doc, Previous());
}

namespace {

std::vector<std::string> FixtureLines()
{
    return SplitCrLf(readWholeFile(kFixture));
}

// The fixture with line `n` (1-based) replaced.
std::string WithLine(int n, const std::string& line)
{
    auto lines = FixtureLines();
    // n is 1-based; the line must exist, or the index is past the vector.
    lines[static_cast<size_t>(n - 1)] = line;
    return Join(lines);
}

std::string FirstLines(int n)
{
    auto lines = FixtureLines();
    // Keeps the first n lines, so the file ends right after line n.
    lines.resize(static_cast<size_t>(n));
    return Join(lines);
}

std::vector<Malformed> MalformedCases()
{
    std::string binary;
    // 37 is odd, so i * 37 & 0xFF runs through every byte value once per 256 steps: each byte
    // value appears twice.
    for (int i = 0; i < 512; ++i)
        binary += static_cast<char>((i * 37) & 0xFF);
    return {
        {"EmptyFile", "", 1, "the file is empty"},
        {"BinaryFile", binary, 1, "not a page template"},
        {"OldVersion", WithLine(1, "Version: 0.9.9"), 1, "version not supported"},
        {"NoVersion", WithLine(1, "Version: x.y.z"), 1, "not a page template"},
        {"ShortFile", FirstLines(40), 41, "the file ends before"},
        {"EndsAfterTheTables", FirstLines(60), 61, "the file ends before"},
        {"BadNumber", WithLine(16, R"(0,1x,1,"Arial",#TRUE#,#FALSE#,8.25,#FALSE#,0,100,200,3000,300,"T")"), 16,
         "BackColor: \"1x\" is not a number"},
        {"TextWhereANumberBelongs", WithLine(28, R"("x",0,100,1450,9000,15)"), 28, "not a number"},
        {"BadBandSize", WithLine(6, " sechs "), 6, "not a size"},
        {"BadOrientation", WithLine(2, " 3 "), 2, "orientation 3"},
        {"UnknownPaper", WithLine(3, " 999 "), 3, "paper size 999"},
        {"WidthsShorterThanCols", WithLine(53, "1000,1500"), 53, "fewer widths than the 3 columns"},
        {"WidthNotANumber", WithLine(53, "1000,abc,2000,END"), 53, "column 1"},
        {"CountLargerThanRecords", WithLine(65, " 9 "), 65, "larger than the records that follow"},
        {"HugeCount", WithLine(14, " 2000000000 "), 14, "out of range"},
        {"HugeCols", WithLine(52, " 2000000000 "), 53, "fewer widths"},
        {"NegativeCount", WithLine(14, " -1 "), 14, "negative"},
        {"MissingValue", WithLine(24, R"("ApplicationGraphicQuadrat",5000,100,1400)"), 24, "Height is missing"},
        {"ExtraValue", WithLine(28, "0,0,100,1450,9000,15,7"), 28, "7 values"},
        {"UnclosedQuote", WithLine(24, R"("ApplicationGraphicQuadrat,5000,100,1400,1400,1)"), 24, "closing quote"},
        {"WrongMarker", WithLine(21, "---Label---"), 21, "expected ---Graphic---"},
        {"BadBoolean", WithLine(16, R"(0,1,1,"Arial",#JA#,#FALSE#,8.25,#FALSE#,0,100,200,3000,300,"T")"), 16, "#TRUE#"},
        {"NegativeWidth", WithLine(28, "0,0,100,1450,-9000,15"), 28, "Width must not be negative"},
        {"NegativeMargin", WithLine(4, "10,-50,10,10"), 4, "MarginTop -50 mm is negative"},
        {"MarginsWiderThanThePaper", WithLine(4, "150,10,150,10"), 4, "left and right margins (150 mm, 150 mm) leave no printable area"},
        {"MarginsHigherThanThePaper", WithLine(4, "10,1e9,10,0"), 4, "top and bottom margins"},
        {"NulInAPicturePath",
         WithLine(24, std::string("\"/etc/passwd") + '\0' + ".bmp\",5000,100,1400,1400,1"), 24,
         "the picture path \"/etc/passwd\\0.bmp\" holds a NUL character"},
        {"MillionsOfCarriageReturns", std::string(16u << 20, '\r'), 1, "not a page template"},
    };
}

} // namespace

// The lambda names each instance after its case, so a failure reads as Cases/.../BadNumber.
INSTANTIATE_TEST_SUITE_P(Cases, SlzReaderMalformed, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A line or field of megabytes is quoted as a short excerpt marked as cut;
// the message still names the line and what is wrong with it.
TEST(SlzReader, HugeFieldIsQuotedAsAShortExcerpt)
{
    const std::string huge(1u << 20, 'x');
    // The expected excerpt: 40 characters, then the cut mark, all inside quotes.
    const std::string cut = '"' + std::string(40, 'x') + "\xE2\x80\xA6\"";
    struct Case {
        const char* name;
        std::string bytes;
        int line;
        std::string says;
    };
    const Case cases[] = {
        {"version line", WithLine(1, "Version: " + huge), 1, "no version number in \"Version: x"},
        {"band size", WithLine(6, huge), 6, "the detail band's height: " + cut + " is not a size"},
        {"margin", WithLine(4, "10," + huge + ",10,10"), 4, "MarginTop: " + cut + " is not a number"},
        {"count", WithLine(14, huge), 14, "the count of ---Textbox---: " + cut + " is not a number"},
        {"section marker", WithLine(21, huge), 21, "expected ---Graphic--- (the section marker), found " + cut},
        {"number item", WithLine(16, "0," + huge + R"(,1,"Arial",#TRUE#,#FALSE#,8.25,#FALSE#,0,100,200,3000,300,"T")"),
         16, "BackColor: " + cut + " is not a number"},
        {"boolean item", WithLine(16, R"(0,1,1,"Arial",)" + huge + R"(,#FALSE#,8.25,#FALSE#,0,100,200,3000,300,"T")"),
         16, "FontBold: " + cut + " is not #TRUE# or #FALSE#"},
        {"text after a quoted item", WithLine(24, "\"a\" " + huge), 24, "after a quoted item: " + cut},
        {"column width", WithLine(53, "1000," + huge + ",2000,END"), 53, "column 1: " + cut + " is not a width"},
        {"picture path with a NUL", WithLine(24, '"' + huge + '\0' + huge + "\",5000,100,1400,1400,1"), 24,
         "the picture path " + cut.substr(0, cut.size() - 1) + "\\0" + cut.substr(1) + " holds a NUL character"},
    };
    for (const Case& c : cases) {
        TemplateDocument doc = Previous();
        const SlzResult result = ReadSLZ(doc, c.bytes, DesignerReadHooks());
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        // A megabyte field must not make a long message: under 300 bytes, beginning with the line
        // number.
        EXPECT_LT(result.message.size(), 300u) << c.name;
        EXPECT_TRUE(result.message.starts_with("line " + std::to_string(c.line) + ": ")) << result.message;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << c.name << ": " << result.message;
        EXPECT_EQ(doc, Previous()) << c.name;
    }
}

TEST(SlzReader, FailedOpenKeepsTheFileNameAndSaysWhichFile)
{
    ScratchFolder folder;
    const std::string path = folder.file("bad.slz");
    writeWholeFile(path, WithLine(53, "1000,END"));
    TemplateDocument doc = Previous();
    const SlzResult result = OpenSLZ(doc, path, DesignerReadHooks());
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find(path), std::string::npos);
    EXPECT_NE(result.message.find("line 53"), std::string::npos) << result.message;
    EXPECT_EQ(doc, Previous());

    // A missing file, a directory and an empty path each fail and change nothing.
    for (const std::string& notAFile : {folder.file("missing.slz"), folder.path().string(), std::string()}) {
        EXPECT_FALSE(OpenSLZ(doc, notAFile, DesignerReadHooks()).ok()) << notAFile;
        EXPECT_EQ(doc, Previous());
    }
}

TEST(SlzReader, BandSizesReadWithEitherDecimalMark)
{
    const std::pair<const char*, float> cases[] = {
        {" 6000.5 ", 6000.5f}, {" 6000,5 ", 6000.5f}, {"6000.5", 6000.5f}, {" ,5 ", 0.5f}, {" .5 ", 0.5f}};
    for (auto [size, height] : cases) {
        TemplateDocument doc;
        ASSERT_TRUE(ReadSLZ(doc, WithLine(6, size), DesignerReadHooks()).ok()) << size;
        EXPECT_EQ(doc.picDetail.Height, height) << size;
    }
    // What the writer prints under either separator reads back.
    TemplateDocument doc;
    doc.picDetail.Height = 0.5f;
    // Whichever separator the writer used, the reader takes it back to the same 0.5.
    for (char decimal : {',', '.'}) {
        TemplateDocument read;
        ASSERT_TRUE(ReadSLZ(read, SlzText(doc, decimal), DesignerReadHooks()).ok());
        EXPECT_EQ(read.picDetail.Height, 0.5f);
    }
}

TEST(SlzReader, PrinterTakesThePageOnlyFromATemplateReadWhole)
{
    std::vector<std::pair<int, int>> applied;
    SlzReadHooks hooks = DesignerReadHooks();
    hooks.ApplyPageFormat = [&](int orientation, int paper, std::string& error) -> std::optional<PageSizeTwips> {
        applied.emplace_back(orientation, paper);
        if (paper == 9)
            return PageSizeTwips{100, 200};
        error = "refused";
        return std::nullopt;
    };
    TemplateDocument doc;
    // A read cut off after 30 lines fails before the page format is ever applied.
    EXPECT_FALSE(ReadSLZ(doc, FirstLines(30), hooks).ok());
    EXPECT_TRUE(applied.empty());
    ASSERT_TRUE(ReadSLZ(doc, readWholeFile(kFixture), hooks).ok());
    // Orientation and paper come from the file; the width and height come from the hook, 100 x
    // 200.
    EXPECT_EQ(doc.Page, (PageFormat{2, 9, 100, 200}));

    TemplateDocument refused = Previous();
    // Paper 8 is refused by the hook: the read fails on the paper line with the hook's error text
    // and the document is kept.
    const SlzResult result = ReadSLZ(refused, WithLine(3, " 8 "), hooks);
    EXPECT_EQ(result.line, 3);
    EXPECT_NE(result.message.find("refused"), std::string::npos);
    EXPECT_EQ(refused, Previous());
}

TEST(SlzReader, AHookThatGivesUpFailsTheRead)
{
    // A hook that throws fails the read on the line being read, with the exception's text in the
    // message.
    auto resolve = [](const std::string&) -> std::string { throw std::runtime_error("input box unanswered"); };
    TemplateDocument doc = Previous();
    const SlzResult result = ReadSLZ(doc, readWholeFile(kFixture), OvalixReadHooks("", resolve));
    EXPECT_EQ(result.line, 20);
    EXPECT_NE(result.message.find("input box unanswered"), std::string::npos);
    EXPECT_EQ(doc, Previous());
}

TEST(SlzReader, ReadingKeepsWhatTheFileDoesNotCarry)
{
    TemplateDocument doc = Previous();
    // The prototype, insert flags, version and file name are not in the file, so a read must not
    // touch them.
    doc.picHead.Text.Prototype().FontName = "Tahoma";
    doc.insertFlags.InsertLine = true;
    doc.VersionString = "1.2.3";
    ASSERT_TRUE(ReadSLZ(doc, readWholeFile(kFixture), DesignerReadHooks()).ok());
    EXPECT_EQ(doc.picHead.Text.Prototype().FontName, "Tahoma");
    EXPECT_TRUE(doc.insertFlags.InsertLine);
    EXPECT_EQ(doc.VersionString, "1.2.3");
    EXPECT_EQ(doc.CurrentFileName, "previous.slz") << "only OpenSLZ names the file";
    // Only the second template's elements remain.
    EXPECT_EQ(doc.picHead.Text.Count(), 1);
    EXPECT_EQ(doc.picFoot.Text.Count(), 0);
}

// Bands higher than the page between its margins are read as they are, with
// a notice naming them; a few twips over are rounding and pass quietly. The
// fixture is A4 landscape: 11906 twips less 27.5 mm of margins, 10346.75.
TEST(SlzReader, BandsPastThePageAreNamedInTheNotice)
{
    struct Case {
        int line;
        const char* value;
        bool notice;
        bool noRoom;
    };
    const Case cases[] = {
        {6, " 8346 ", false, false},  // 10346 in all
        {6, " 8390 ", false, false},  // 43 twips over: rounding
        {6, " 8500 ", true, false},   // 153 over
        {5, " 10000 ", true, true},   // head and foot alone pass the page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TemplateDocument doc;
        const SlzResult result = ReadSLZ(doc, WithLine(c.line, c.value), DesignerReadHooks());
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(doc.Page.PageHeight, 11906);
        if (!c.notice) {
            EXPECT_EQ(result.notice, "");
            continue;
        }
        const float head = doc.picHead.Height, detail = doc.picDetail.Height;
        EXPECT_EQ(head + detail, c.line == 5 ? 10000 + 6000.5f : 1500 + 8500);
        EXPECT_EQ(result.notice.rfind("line 5: ", 0), 0u) << result.notice;
        const std::vector<std::string> parts = {"the head band (" + numtext::FloatText(head, '.') + " twips)",
                                                "the detail band (" + numtext::FloatText(detail, '.') + " twips)",
                                                "the foot band (500 twips)", "10346.75 twips"};
        for (const std::string& part : parts)
            EXPECT_NE(result.notice.find(part), std::string::npos) << part << " in " << result.notice;
        EXPECT_EQ(result.notice.find("no room") != std::string::npos, c.noRoom) << result.notice;
    }
}

// The shipped templates read the same whatever their line ends became on
// the way (an editor's LF, a transfer that converted CR LF once or twice
// more), with the designer's hooks and with Ovalix's alike.
TEST(SlzReader, LineEndFormsOfTheShippedTemplatesReadTheSameDocument)
{
    // The shipped templates, found relative to the test data folder.
    const std::string shipped = std::string(KELVA_TEST_DATA) + "/../../../data/";
    const std::vector<std::pair<const char*, SlzReadHooks>> readers{{"designer", DesignerReadHooks()},
                                                                   {"Ovalix", OvalixReadHooks("")}};
    for (const char* name : {"Ovalix-Value-Template.slz", "Ovalix-Graphic-Template.slz"}) {
        const std::string bytes = readWholeFile(shipped + name);
        const std::vector<std::string> lines = SplitCrLf(bytes);
        ASSERT_GT(lines.size(), 60u) << name;
        for (const auto& [reader, hooks] : readers) {
            SCOPED_TRACE(std::string(name) + ", " + reader);
            TemplateDocument written;
            // The template as shipped, with CR LF, gives the reference document and notice.
            const SlzResult first = ReadSLZ(written, bytes, hooks);
            ASSERT_TRUE(first.ok()) << first.message;
            ASSERT_GT(written.Counter(BandId::Head, ElementKind::Label), 0);
            // LF alone, or CR LF with one or two extra CR before it, must each read to the same
            // document and notice.
            for (const char* end : {"\n", "\r\r\n", "\r\r\r\n"}) {
                SCOPED_TRACE(::testing::PrintToString(std::string(end)));
                std::string converted;
                for (const std::string& line : lines)
                    converted += line + end;
                TemplateDocument read;
                const SlzResult result = ReadSLZ(read, converted, hooks);
                ASSERT_TRUE(result.ok()) << result.message;
                EXPECT_EQ(read, written);
                EXPECT_EQ(result.notice, first.notice);
            }
        }
    }
}
