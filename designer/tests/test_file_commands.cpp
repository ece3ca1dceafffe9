/*
 * Tests the New, Open, Save and SaveAs commands of TemplateFiles on a TemplateDocument, with every
 * file dialog and message box answered in advance through a ScriptedModal. The fixture gives
 * TemplateFiles read hooks and three callbacks: two count calls after New and after Open, and the
 * third collects failures as "procedure: message". Templates are written to a temporary folder
 * with SaveSLZ. EditSomething adds a detail label and marks the document modified, which is the
 * state that makes New and Open ask about saving first. Each test checks the file on disk,
 * CurrentFileName, the modified flag and the questions that were asked.
 */
#include "designer/file_commands.h"

#include "common/tests/temp_folder.h"
#include "platform/modal/modal_script.h"
#include "templates/slz_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using designer::TemplateFiles;
using platform::DialogKind;

namespace {

class TemplateFilesTest : public ::testing::Test {
protected:
    // m_doc is declared before m_files, so it is already constructed when its reference is handed
    // to TemplateFiles here.
    TemplateFilesTest()
        : m_files(m_doc, {[] { return templates::DesignerReadHooks(); }, [this] { ++m_afterNew; },
                          [this] { ++m_afterOpen; },
                          [this](const std::string& procedure, const std::string& message) {
                              // Joining procedure and message lets the tests recognise the failing
                              // procedure by its prefix, such as "SaveSLZ: " or "OpenSLZ: ".
                              m_failures.push_back(procedure + ": " + message);
                          }})
    {
    }

    // A template on disk with one label in the head band.
    std::string SavedTemplate(const std::string& name)
    {
        templates::TemplateDocument doc;
        doc.picHead.Label.Add(1)->Caption = "Kopf";
        // The band's label counter is set to 1, the index of the one label added above.
        doc.Counter(templates::BandId::Head, templates::ElementKind::Label) = 1;
        EXPECT_TRUE(templates::SaveSLZ(doc, m_folder.file(name)).ok());
        return m_folder.file(name);
    }

    // The document being edited: a label in the detail band, changed.
    void EditSomething()
    {
        m_doc.picDetail.Label.Add(1);
        m_doc.Counter(templates::BandId::Detail, templates::ElementKind::Label) = 1;
        m_files.SetModified();
    }

    TempFolder m_folder;
    templates::TemplateDocument m_doc;
    TemplateFiles m_files;
    // Any dialog the test did not script is turned into a test failure through this callback.
    platform::ScriptedModal m_script{[](const std::string& m) { ADD_FAILURE() << m; }};
    int m_afterNew = 0;
    int m_afterOpen = 0;
    std::vector<std::string> m_failures;
};

} // namespace

TEST_F(TemplateFilesTest, SaveWritesTheNamedFileAndClearsTheModifiedState)
{
    m_doc.CurrentFileName = m_folder.file("t.slz");
    EditSomething();
    EXPECT_TRUE(m_files.Save());
    EXPECT_TRUE(std::filesystem::exists(m_doc.CurrentFileName));
    EXPECT_FALSE(m_files.Modified());
    // A document that already has a file name is saved without showing any dialog.
    EXPECT_TRUE(m_script.asked().empty());
}

TEST_F(TemplateFilesTest, SaveWithoutANameAsksForOne)
{
    EditSomething();
    m_script.answerSaveFile(m_folder.file("neu.slz"));
    EXPECT_TRUE(m_files.Save());
    EXPECT_EQ(m_doc.CurrentFileName, m_folder.file("neu.slz"));
    // The dialog title shows that Save fell through to the save-as dialog because the document had
    // no name.
    EXPECT_EQ(m_script.asked().at(0).title, "Formular speichern unter...");
    EXPECT_FALSE(m_files.Modified());
}

TEST_F(TemplateFilesTest, FailedSavesAreReportedAndKeepTheName)
{
    const std::string unwritable = m_folder.file("missing/t.slz");
    struct {
        const char* what;
        bool saveAs;
    } cases[] = {{"Save", false}, {"Save as", true}};
    // Both cases point into a folder that does not exist, so SaveSLZ fails; Save keeps its name,
    // and SaveAs does not take the chosen one.
    for (const auto& c : cases) {
        m_failures.clear();
        m_doc.CurrentFileName = c.saveAs ? m_folder.file("before.slz") : unwritable;
        EditSomething();
        if (c.saveAs)
            m_script.answerSaveFile(unwritable);
        EXPECT_FALSE(c.saveAs ? m_files.SaveAs() : m_files.Save()) << c.what;
        EXPECT_EQ(m_doc.CurrentFileName, c.saveAs ? m_folder.file("before.slz") : unwritable) << c.what;
        ASSERT_EQ(m_failures.size(), 1u) << c.what;
        EXPECT_TRUE(m_failures[0].starts_with("SaveSLZ: ")) << m_failures[0];
        // A length above the 9 characters of "SaveSLZ: " means a non-empty message follows the
        // prefix.
        EXPECT_GT(m_failures[0].size(), 9u);
        EXPECT_TRUE(m_files.Modified()) << c.what;
    }
}

TEST_F(TemplateFilesTest, CancelledSaveAsIsSilent)
{
    m_doc.CurrentFileName = "kept.slz";
    EditSomething();
    // Cancelling the file dialog makes SaveAs return false, but nothing is reported, and both the
    // name and the modified state stay as they were.
    m_script.cancel(DialogKind::SaveFile);
    EXPECT_FALSE(m_files.SaveAs());
    EXPECT_EQ(m_doc.CurrentFileName, "kept.slz");
    EXPECT_TRUE(m_failures.empty());
    EXPECT_TRUE(m_files.Modified());
}

TEST_F(TemplateFilesTest, OpenReadsTheTemplateAndNamesIt)
{
    const std::string path = SavedTemplate("t.slz");
    m_script.answerOpenFile(path);
    EXPECT_TRUE(m_files.Open());
    EXPECT_EQ(m_doc.CurrentFileName, path);
    EXPECT_EQ(m_doc.picHead.Label.Count(), 1);
    EXPECT_EQ(m_afterOpen, 1);
    EXPECT_EQ(m_script.asked().at(0).title, "Sheetsmith Datei öffnen...");
}

TEST_F(TemplateFilesTest, CancelledOrFailedOpenKeepsTemplateAndName)
{
    // The file has a version line but no template after it, so OpenSLZ fails on it.
    m_folder.write("broken.slz", "Version: 1.0.3\r\nkein Template\r\n");
    struct {
        const char* what;
        bool cancel;
        const char* file;
    } cases[] = {{"cancelled", true, ""}, {"malformed", false, "broken.slz"}};
    for (const auto& c : cases) {
        m_failures.clear();
        m_doc.CurrentFileName = "current.slz";
        EditSomething();
        // The copy lets the test check that a cancelled or failed open leaves the whole document
        // unchanged, not only its name.
        const templates::TemplateDocument before = m_doc;
        if (c.cancel) {
            m_script.cancel(DialogKind::OpenFile);
        } else {
            // In the malformed case the modified document first asks about saving; answering No
            // lets the open go on to the broken file.
            m_script.answerOpenFile(m_folder.file(c.file)).answerMessageBox(platform::vbNo, "sichern");
        }
        EXPECT_FALSE(m_files.Open()) << c.what;
        EXPECT_EQ(m_doc, before) << c.what;
        EXPECT_TRUE(m_files.Modified()) << c.what;
        EXPECT_EQ(m_afterOpen, 0);
        EXPECT_EQ(m_failures.size(), c.cancel ? 0u : 1u) << c.what;
        if (!c.cancel) {
            EXPECT_TRUE(m_failures[0].starts_with("OpenSLZ: ")) << m_failures[0];
        }
        // The reset gives the next case an empty document to start from.
        m_doc = templates::TemplateDocument{};
    }
    // Every scripted answer must have been used by the time the cases end.
    EXPECT_EQ(m_script.pending(), 0u);
}

TEST_F(TemplateFilesTest, UnchangedTemplateIsGivenUpWithoutAsking)
{
    m_doc.CurrentFileName = "old.slz";
    // The document was never edited, so New gives it up without asking, clears the name and calls
    // the after-new callback once.
    EXPECT_TRUE(m_files.New());
    EXPECT_TRUE(m_doc.CurrentFileName.empty());
    EXPECT_EQ(m_afterNew, 1);
    EXPECT_TRUE(m_script.asked().empty());
}

TEST_F(TemplateFilesTest, ChangedTemplateAsksBeforeNewAndOpen)
{
    const std::string other = SavedTemplate("other.slz");
    enum Command { New, Open };
    const struct {
        Command command;
        int answer;
        bool goesOn;   // the template was given up
        bool savedOld; // Yes saved the old template first
    } cases[] = {
        {New, platform::vbYes, true, true},     {New, platform::vbNo, true, false},
        {New, platform::vbCancel, false, false}, {Open, platform::vbYes, true, true},
        {Open, platform::vbNo, true, false},     {Open, platform::vbCancel, false, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own file name, built from the command's enum value and the answer
        // code, so whether that file exists afterwards shows whether Yes saved the old template.
        const std::string name = "case" + std::to_string(c.command) + std::to_string(c.answer) + ".slz";
        m_doc = templates::TemplateDocument{};
        m_doc.CurrentFileName = m_folder.file(name);
        EditSomething();
        if (c.command == Open)
            m_script.answerOpenFile(other);
        m_script.answerMessageBox(c.answer, "Wollen Sie Ihr Änderung erst sichern ?");
        const bool done = c.command == New ? m_files.New() : m_files.Open();
        EXPECT_EQ(done, c.goesOn) << name;
        EXPECT_EQ(std::filesystem::exists(m_folder.file(name)), c.savedOld) << name;
        // The detail label from EditSomething remains only if the template was kept; other.slz
        // holds a head label but none in the detail band.
        EXPECT_EQ(m_doc.picDetail.Label.Count(), c.goesOn ? 0 : 1) << name;
        EXPECT_EQ(m_files.Modified(), !c.goesOn) << name;
        const auto& question = m_script.asked().back();
        const auto& box = std::get<platform::MessageBoxRequest>(question.request);
        // The question must be a Yes/No/Cancel box with the question icon, titled with the program
        // name.
        EXPECT_EQ(box.style, platform::vbYesNoCancel | platform::vbQuestion);
        EXPECT_EQ(box.title, "Sheetsmith");
    }
    EXPECT_EQ(m_script.pending(), 0u);
}

TEST_F(TemplateFilesTest, YesWhoseSaveAsIsCancelledKeepsTheTemplate)
{
    EditSomething();
    // Yes leads to SaveAs because this document has no file name; cancelling that dialog stops New
    // just as Cancel on the question would.
    m_script.answerMessageBox(platform::vbYes).cancel(DialogKind::SaveFile);
    EXPECT_FALSE(m_files.New());
    EXPECT_EQ(m_doc.picDetail.Label.Count(), 1);
    EXPECT_TRUE(m_files.Modified());
    EXPECT_EQ(m_afterNew, 0);
}

namespace {
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reading the file as raw bytes lets Windows-1252 output be compared exactly.
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// A caption with "Ω" cannot be held by the Windows-1252 file: the user is told
// which characters and Cancel leaves file, name and modified state alone;
// OK writes them as '?', and a template without them is saved unasked.
TEST_F(TemplateFilesTest, CharactersTheFileCannotHoldAreNamedBeforeSaving)
{
    m_doc.CurrentFileName = SavedTemplate("omega.slz");
    const std::string before = Bytes(m_doc.CurrentFileName);
    EditSomething();
    // The caption holds Ω twice, the €, which Windows-1252 can store, and U+2205 written as its
    // UTF-8 bytes.
    m_doc.picDetail.Label.Find(1)->Caption = "Widerstand 5 Ω, 2 € \xE2\x88\x85 Ω";

    m_script.answerMessageBox(platform::vbCancel, "Ω  (U+03A9)");
    EXPECT_FALSE(m_files.Save());
    EXPECT_EQ(Bytes(m_doc.CurrentFileName), before);
    EXPECT_TRUE(m_files.Modified());
    ASSERT_EQ(m_script.asked().size(), 1u);
    const std::string asked = m_script.asked().back().text;
    EXPECT_NE(asked.find("\xE2\x88\x85  (U+2205)"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("€"), std::string::npos) << "the file holds €";
    // find and rfind giving the same position shows that Ω is listed once, even though the caption
    // holds it twice.
    EXPECT_EQ(asked.find("Ω"), asked.rfind("Ω")) << "each character once";

    // Save as asks first, so Cancel leaves the name and shows no file dialog.
    const std::string name = m_doc.CurrentFileName;
    m_script.answerMessageBox(platform::vbCancel, "U+03A9");
    EXPECT_FALSE(m_files.SaveAs());
    EXPECT_EQ(m_doc.CurrentFileName, name);
    EXPECT_EQ(m_script.asked().size(), 2u);

    m_script.answerMessageBox(platform::vbOK, "U+03A9");
    EXPECT_TRUE(m_files.Save());
    const std::string saved = Bytes(m_doc.CurrentFileName);
    // The € is stored as byte 0x80, and each character the file cannot hold is stored as "?".
    EXPECT_NE(saved.find("\"Widerstand 5 ?, 2 \x80 ? ?\""), std::string::npos) << saved;
    EXPECT_FALSE(m_files.Modified());

    m_doc.picDetail.Label.Find(1)->Caption = "Widerstand 5 Ohm";
    m_files.SetModified();
    EXPECT_TRUE(m_files.Save());
    // The count stays at 3 from the earlier questions, because a caption with only storable
    // characters is saved without asking.
    EXPECT_EQ(m_script.asked().size(), 3u) << "nothing to ask";
}
