/*
 * Tests how frmSheetsmith opens SLZ templates. Write builds a document with a {PARTNR} label in
 * the head, a plain label in the foot and one graphic element in the detail, and saves it to a
 * temporary file. Open resets the holder with GenerateNew and then reads the file with OpenSLZ,
 * passing an application-graphic path and the measurement context. The tests inspect
 * holder.Template and the reader's result message, and, where input is scripted, the requests the
 * reader asked for.
 */
#include "report/frmSheetsmith.h"

#include "platform/modal/modal_script.h"
#include "platform/os/temp_file.h"
#include "templates/slz_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

using namespace report;

namespace {

class Holder : public ::testing::Test {
protected:
    // This is the part number the {PARTNR} placeholder is expected to resolve to.
    void SetUp() override { m.Header.Part.TeilNr = "T-4711"; }

    // A template with a label "{PARTNR}", a plain label and one graphic element.
    std::string Write(const std::string& graphicTag, const std::string& plainCaption = "Prüfbericht")
    {
        templates::TemplateDocument doc;
        doc.MarginLeft = 20;
        doc.MarginTop = 10;
        doc.picHead.Height = 1500;
        doc.picDetail.Height = 9000;
        doc.picFoot.Height = 500;
        auto* key = doc.picHead.Label.Add(1);
        key->Caption = "{PARTNR}";
        auto* plain = doc.picFoot.Label.Add(1);
        plain->Caption = plainCaption;
        auto* graphic = doc.picDetail.Graphic.Add(1);
        graphic->Tag = graphicTag;
        graphic->Width = graphic->Height = 5670;
        doc.ElementCounters[templates::lblLabelHead] = 1;
        doc.ElementCounters[templates::lblLabelFoot] = 1;
        doc.ElementCounters[templates::imgPictureDetail] = 1;
        files.emplace_back(platform::createTempFile("~T_", ".slz"));
        EXPECT_TRUE(templates::SaveSLZ(doc, files.back().path()).ok());
        return files.back().path();
    }
    templates::SlzResult Open(const std::string& path, const std::string& appGraphic)
    {
        // Every open starts from GenerateNew, so each read begins with a fresh template.
        holder.GenerateNew();
        return holder.OpenSLZ(path, appGraphic, {m, settings, {}});
    }
    const templates::GraphicElement& Graphic() { return *holder.Template.picDetail.Graphic.Find(1); }

    measurement::MeasurementContext m;
    ProgramSettings settings;
    frmSheetsmith holder;
    // A deque's emplace_back never relocates existing elements, so TempFile objects that cannot
    // move can still be collected here.
    std::deque<platform::TempFile> files; // TempFile cannot move
};

TEST_F(Holder, ApplicationGraphicAndPlaceholdersAreFilledIn)
{
    platform::TempFile graphic(platform::createTempFile("~P_", ".tmp"));
    // The tag "ApplicationGraphicQuadrat" is replaced by the application graphic's path, and the
    // {PARTNR} label takes the part number.
    ASSERT_TRUE(Open(Write("ApplicationGraphicQuadrat"), graphic.path()).ok());
    EXPECT_EQ(Graphic().Tag, graphic.path());
    EXPECT_EQ(holder.Template.picHead.Label.Find(1)->Caption, "T-4711");
    EXPECT_EQ(holder.Template.picFoot.Label.Find(1)->Caption, "Prüfbericht");
    EXPECT_FLOAT_EQ(holder.Template.MarginLeft, 20);
    EXPECT_FLOAT_EQ(holder.Template.picDetail.Height, 9000);
}

TEST_F(Holder, ValueTemplateLeavesTheApplicationGraphicEmpty)
{
    // With no application graphic given, the tag is emptied and no picture source is set, even
    // with a directory in front of the name.
    ASSERT_TRUE(Open(Write("C:\\pics\\ApplicationGraphicRechteck"), "").ok());
    EXPECT_EQ(Graphic().Tag, "");
    EXPECT_EQ(Graphic().picture.source, templates::Picture::Source::None);
}

TEST_F(Holder, LowerCaseTagIsAFileName)
{
    // The match is case-sensitive, so the lower-case tag stays as an ordinary file name.
    ASSERT_TRUE(Open(Write("applicationgraphic"), "/tmp/whatever.tmp").ok());
    EXPECT_EQ(Graphic().Tag, "applicationgraphic");
}

TEST_F(Holder, ASecondTemplateReplacesTheFirst)
{
    ASSERT_TRUE(Open(Write("a.emf", "first"), "").ok());
    ASSERT_TRUE(Open(Write("b.emf", "second"), "").ok());
    // The first template's foot label does not survive; exactly one label, the second's, remains.
    EXPECT_EQ(holder.Template.picFoot.Label.Count(), 1);
    EXPECT_EQ(holder.Template.picFoot.Label.Find(1)->Caption, "second");
}

TEST_F(Holder, AFailedOrUnsupportedTemplateStopsWithTheReadersMessage)
{
    const templates::SlzResult missing = Open("/nonexistent/Ovalix-Graphic-Template.slz", "");
    EXPECT_FALSE(missing.ok());
    // The failure message for a missing file must name that file.
    EXPECT_NE(missing.message.find("Ovalix-Graphic-Template.slz"), std::string::npos);

    // Version 0.9.9 in the first line.
    std::ifstream in(Write("x.emf"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    // Only the first line, up to its CR LF, is replaced with an unsupported version header.
    const auto end = text.find("\r\n");
    text.replace(0, end, "Version: 0.9.9");
    files.emplace_back(platform::createTempFile("~T_", ".slz"));
    std::ofstream(files.back().path(), std::ios::binary) << text;
    const templates::SlzResult old = Open(files.back().path(), "");
    EXPECT_FALSE(old.ok());
    EXPECT_NE(old.message.find("version"), std::string::npos);
    // A rejected file leaves the holder's template without the foot label.
    EXPECT_EQ(holder.Template.picFoot.Label.Count(), 0);
}

// A field of megabytes: the reader's message quotes a short excerpt and still
// names the template, the line and the value at fault.
TEST_F(Holder, AHugeFieldIsQuotedAsAShortExcerpt)
{
    std::ifstream in(Write("x.emf"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    const std::string record = "\"x.emf\",";
    const std::size_t at = text.find(record);
    ASSERT_NE(at, std::string::npos);
    // One MiB of 'x' is inserted right after the graphic's tag field, so the field the message
    // names, Left, is no longer a number.
    text.insert(at + record.size(), std::string(1u << 20, 'x'));
    // The line number is the count of newlines before the record plus one, which is the line the
    // message must cite.
    const int line = int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n')) + 1;
    files.emplace_back(platform::createTempFile("~T_", ".slz"));
    std::ofstream(files.back().path(), std::ios::binary) << text;

    const templates::SlzResult read = Open(files.back().path(), "");
    EXPECT_FALSE(read.ok());
    // The message is bounded to 300 bytes plus the template's path, however large the field is.
    EXPECT_LT(read.message.size(), 300u + files.back().path().size());
    EXPECT_NE(read.message.find(files.back().path()), std::string::npos) << read.message;
    // The quoted value is cut to 40 characters followed by a three-byte marker.
    EXPECT_NE(read.message.find("line " + std::to_string(line) + ": Left: \"" + std::string(40, 'x') +
                                "\xE2\x80\xA6\" is not a number"),
              std::string::npos)
        << read.message;
}

// A label's braced caption of megabytes asks with a short prompt; the answer
// field still starts from the whole text.
TEST_F(Holder, AHugeBracedCaptionAsksWithAShortPrompt)
{
    // Any message box fails the test, so the only interaction allowed is the scripted input
    // answer.
    platform::ScriptedModal script([](const std::string& message) { ADD_FAILURE() << message; });
    script.answerInput("Pr\xC3\xBC\x66\x65r");
    const std::string huge(1u << 20, 'x');
    // A caption in braces makes the reader ask for text, and the answer becomes the caption.
    ASSERT_TRUE(Open(Write("x.emf", "{" + huge + "}"), "").ok());
    EXPECT_EQ(holder.Template.picFoot.Label.Find(1)->Caption, "Pr\xC3\xBC\x66\x65r");
    ASSERT_EQ(script.asked().size(), 1u);
    const auto& request = std::get<platform::InputBoxRequest>(script.asked()[0].request);
    EXPECT_LT(request.prompt.size(), 300u);
    EXPECT_TRUE(request.prompt.starts_with("Bitte geben Sie den gew\xC3\xBCnschten Text ein.\r\n\r\n{xxxx"));
    EXPECT_TRUE(request.prompt.ends_with("\xE2\x80\xA6"));
    // The prompt is shortened but the answer field's default is the whole caption.
    EXPECT_EQ(request.defaultText, huge);
}

} // namespace

// Ovalix's holder reads the shipped templates as they were written whatever
// their line ends became: LF, CR LF, CR CR LF and CR CR CR LF give the same
// template, its placeholders resolved.
TEST_F(Holder, LineEndFormsOfTheShippedTemplatesReadTheSame)
{
    // KELVA_TEST_DATA is a path macro defined outside this file; the shipped templates are found
    // relative to it.
    const std::string shipped = KELVA_TEST_DATA "/../../../data/";
    for (const char* name : {"Ovalix-Value-Template.slz", "Ovalix-Graphic-Template.slz"}) {
        SCOPED_TRACE(name);
        std::ifstream in(shipped + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<std::string> lines;
        std::string text = bytes.str();
        // The shipped bytes are split on CR LF so that each line can be rewritten with another
        // line end.
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        ASSERT_GT(lines.size(), 60u);
        std::optional<templates::TemplateDocument> first;
        // Each template is written four times, once with each of these line ends.
        for (const char* lineEnd : {"\r\n", "\n", "\r\r\n", "\r\r\r\n"}) {
            SCOPED_TRACE(::testing::PrintToString(std::string(lineEnd)));
            files.emplace_back(platform::createTempFile("~T_", ".slz"));
            {
                std::ofstream out(files.back().path(), std::ios::binary);
                for (const std::string& line : lines)
                    out << line << lineEnd;
            }
            const templates::SlzResult read = Open(files.back().path(), "");
            ASSERT_TRUE(read.ok()) << read.message;
            templates::TemplateDocument doc = holder.Template;
            // Each read comes from a different temporary file, so the file name is cleared before
            // the documents are compared.
            doc.CurrentFileName.clear();
            if (!first) {
                first = doc;
                // The first read also confirms that {PARTNR} became the part number somewhere in
                // the head.
                ASSERT_GT(doc.picHead.Label.Count(), 0);
                EXPECT_TRUE(std::any_of(doc.picHead.Label.begin(), doc.picHead.Label.end(),
                                        [](const auto& e) { return e.second.Caption == "T-4711"; }))
                    << "{PARTNR} resolved";
            }
            // Every other line-end form must give exactly the same document as the first.
            EXPECT_EQ(doc, *first);
        }
    }
}
