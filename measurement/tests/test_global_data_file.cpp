/*
 * Tests the global data file that holds a drawing's header fields. GlobalDataFileBytes turns a
 * GlobalData into the file's lines, SaveGlobalDataFile writes them and shows the lower-cased path
 * in the view, and OpenGlobalDataFile and ReadGlobalDataBytes parse them back. A refused read
 * shows a scripted exclamation box with the reason and leaves the target data and the view
 * untouched; a refused save keeps the old file. The menu tests drive mnuGlobalItem_Click, whose
 * dialogs and questions are answered in advance through m_script, in the order the code asks them.
 */
#include "common/modTextLookup.h"
#include "measurement/modGlobalDataFile.h"
#include "measurement/tests/fake_file_view.h"
#include "measurement/tests/line_end_forms.h"
#include "measurement/value_lines.h"

#include "platform/tests/child_process.h"
#include "platform/tests/encoding_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace measurement;
using measurement::test::FileTest;

namespace {

// Start of every refused-read message; the reason follows it after one space.
constexpr const char* OpenFailed = "Fehler beim \xC3\x96" "ffnen der Datei.";
// Message expected when a save is refused.
constexpr const char* SaveFailed = "Fehler beim Speichern der Datei.";

// Filled so that each kind of field is written: a comma inside a text, a two-line remark, both
// booleans, and a file-info index of 2 that writes three file-info lines.
GlobalData Sample()
{
    GlobalData g;
    g.Drawing = {"4711", "Stahl, vergütet", "Deckel", "Z-1", "B", true, false, "Müller"};
    g.Part.DokuPflicht = "J";
    g.Part.Bem = "Bemerkung\nzweite Zeile";
    g.Part.ElemNr = "0004";
    // Eleven entries, indices 0 to 10, the range the index must fall in.
    g.FileInfoLines = {"Titel", "K1", "K2", "3", "4", "5", "6", "7", "8", "9", "10"};
    g.FileInfoLast = 2;
    return g;
}

// Sample() as written: 29 lines, the file-info index on line 26.
constexpr std::size_t SampleLines = 29, FileInfoLastAt = 25, AzAt = 6;
std::string SampleBytes()
{
    std::string bytes;
    std::string error;
    // Checks the layout length here, so tests that index lines through the constants above fail
    // early if the layout moves.
    EXPECT_TRUE(GlobalDataFileBytes(Sample(), bytes, error)) << error;
    EXPECT_EQ(SplitTextLines(bytes).size(), SampleLines);
    return bytes;
}

// The same data: the same file written, and the same file-info lines beyond the last one written.
void ExpectSameData(const GlobalData& expected, const GlobalData& read)
{
    std::string a;
    std::string b;
    std::string error;
    ASSERT_TRUE(GlobalDataFileBytes(expected, a, error));
    ASSERT_TRUE(GlobalDataFileBytes(read, b, error));
    // Equal written bytes mean equal values in every field the file stores. Entries past the index
    // are not written, so they are compared separately.
    EXPECT_EQ(a, b);
    EXPECT_EQ(expected.FileInfoLines, read.FileInfoLines);
}

// Uses the temporary folder m_folder, the fake view m_view and the scripted dialogs m_script
// inherited from FileTest.
class GlobalDataFile : public FileTest {
protected:
    std::string Path(const std::string& name) const { return m_folder.file(name); }
    std::vector<std::string> Lines(const std::string& name) const { return SplitTextLines(m_folder.read(name)); }
};

} // namespace

TEST_F(GlobalDataFile, WritesTheLayoutAndReadsItBack)
{
    ASSERT_TRUE(SaveGlobalDataFile(Sample(), m_view, Path("KOPF.gda")));
    const std::vector<std::string> lines = Lines("KOPF.gda");
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], "Version: 2.5.2");
    EXPECT_EQ(lines[2], "Stahl, vergütet");
    EXPECT_EQ(lines[6], "True");
    EXPECT_EQ(lines[7], "False");
    EXPECT_EQ(lines[8], "Müller");
    // The line break inside the remark is written as a space, as each field takes one line, and it
    // reads back with the space.
    EXPECT_EQ(lines[18], "Bemerkung zweite Zeile");
    // The index is written with a space on each side.
    EXPECT_EQ(lines[25], " 2 ");
    EXPECT_EQ(lines[28], "K2");
    // The name field is stored as single Windows-1252 bytes ended by CR LF, not as UTF-8.
    EXPECT_NE(m_folder.read("KOPF.gda").find("M\xFCller\r\n"), std::string::npos) << "written as Windows-1252";
    EXPECT_EQ(m_view.texts["lblGlobalDataFile"], LowerCase(Path("KOPF.gda")));

    GlobalData read;
    // A marker past the index. Reading must keep it, because only entries 0 to 2 are in the file.
    read.FileInfoLines[5] = "bleibt";
    ASSERT_TRUE(OpenGlobalDataFile(read, m_view, Path("KOPF.gda")));
    GlobalData expected = Sample();
    expected.Part.Bem = "Bemerkung zweite Zeile";
    // Entries 3 to 10 keep what the target held: empty here, apart from the marker.
    expected.FileInfoLines = {"Titel", "K1", "K2", "", "", "bleibt", "", "", "", "", ""};
    EXPECT_EQ(read.Drawing.MatBez, expected.Drawing.MatBez);
    EXPECT_EQ(read.Drawing.AZ, true);
    EXPECT_EQ(read.Drawing.Knd, expected.Drawing.Knd);
    EXPECT_EQ(read.Part.Bem, expected.Part.Bem);
    EXPECT_EQ(read.Part.ElemNr, expected.Part.ElemNr);
    EXPECT_EQ(read.FileInfoLast, 2);
    EXPECT_EQ(read.FileInfoLines, expected.FileInfoLines);
    // A successful read raises exactly one event to refresh the header windows.
    EXPECT_EQ(m_view.events, std::vector<std::string>{"SetGlobalDatas"});
}

// A text typed into the header data, alone beyond ASCII in the file, reads
// back as typed, also where its Windows-1252 bytes are valid UTF-8; a UTF-8
// file from elsewhere reads as UTF-8.
TEST_F(GlobalDataFile, TypedTextsReadBackAsWrittenAndUtf8FilesAsUtf8)
{
    // One target is reused for every text, so each read must overwrite the customer field.
    GlobalData read;
    for (const char* text : platform::test::kTypedWindows1252Texts) {
        GlobalData typed;
        typed.Drawing.Knd = text;
        ASSERT_TRUE(SaveGlobalDataFile(typed, m_view, Path("kunde.gda")));
        ASSERT_TRUE(OpenGlobalDataFile(read, m_view, Path("kunde.gda")));
        EXPECT_EQ(read.Drawing.Knd, text);
    }
    GlobalData marked;
    marked.Drawing.Knd = "KUNDE";
    std::string bytes;
    std::string error;
    // Writes a file with a plain ASCII customer, then splices each UTF-8 text in place of those 5
    // bytes. This gives raw UTF-8 that the writer itself never produces.
    ASSERT_TRUE(GlobalDataFileBytes(marked, bytes, error)) << error;
    const std::size_t at = bytes.find("KUNDE");
    for (const char* text : platform::test::kUtf8FileTexts) {
        m_folder.write("utf8.gda", std::string(bytes).replace(at, 5, text));
        ASSERT_TRUE(OpenGlobalDataFile(read, m_view, Path("utf8.gda")));
        EXPECT_EQ(read.Drawing.Knd, text);
    }
}

// Several typed texts in one header read back as typed, beside "NESTLÉ®"
// or "CAFÉ™" and beside a typed pair that alone reads as a Latin letter.
TEST_F(GlobalDataFile, SeveralTypedTextsInOneFileReadBackAsWritten)
{
    for (const auto& texts : platform::test::kTypedTogether) {
        GlobalData typed, read;
        // Up to five fields are filled in this order; a null entry ends a group early.
        std::string* fields[] = {&typed.Drawing.Knd, &typed.Drawing.MatNr, &typed.Drawing.MatBez,
                                 &typed.Drawing.ZngBen, &typed.Drawing.ZngNr};
        for (std::size_t k = 0; k < texts.size() && texts[k]; ++k)
            *fields[k] = texts[k];
        ASSERT_TRUE(SaveGlobalDataFile(typed, m_view, Path("kunde.gda")));
        ASSERT_TRUE(OpenGlobalDataFile(read, m_view, Path("kunde.gda")));
        const std::string got[] = {read.Drawing.Knd, read.Drawing.MatNr, read.Drawing.MatBez, read.Drawing.ZngBen,
                                   read.Drawing.ZngNr};
        for (std::size_t k = 0; k < texts.size() && texts[k]; ++k)
            EXPECT_EQ(got[k], texts[k]);
    }
}

// A refused file shows message 13 with the reason after its text, naming
// the line, and changes nothing.
TEST_F(GlobalDataFile, FailedReadsShowMessage13WithTheLineAndChangeNothing)
{
    // A valid file whose lines are then damaged one at a time.
    ASSERT_TRUE(SaveGlobalDataFile(Sample(), m_view, Path("ok.gda")));
    const std::vector<std::string> lines = Lines("ok.gda");
    std::vector<std::string> textAfter = lines;
    textAfter.push_back("Nachtrag");
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"file info 11", measurement::test::Damaged(lines, 25, " 11 "),
         "Zeile 26: der Datei-Info-Index 11 liegt nicht zwischen 0 und 10."},
        {"file info 40,5", measurement::test::Damaged(lines, 25, "40,5"),
         "Zeile 26: der Datei-Info-Index \"40,5\" ist keine ganze Zahl."},
        {"boolean", measurement::test::Damaged(lines, 6, "Ja"), "Zeile 7: AZ \"Ja\" ist weder True noch False."},
        {"ends in the file info", measurement::test::Damaged(lines, 27, nullptr),
         "Zeile 26: der Datei-Info-Index k\xC3\xBCndigt 3 Zeilen an, es folgen aber nur 1."},
        {"text after the last section", measurement::test::JoinLines(textAfter),
         "Zeile 30: nach dem Ende der Daten folgt noch \"Nachtrag\"."},
        {"no version", measurement::test::Damaged(lines, 0, "Version: ?"),
         "Zeile 1: die Versionszeile \"Version: ?\" enth\xC3\xA4lt keine Versionsnummer wie 2.5.2."},
        {"too old", measurement::test::Damaged(lines, 0, "Version: 1.1.0"),
         "Die Dateiversion 1.1.0 wird nicht unterst\xC3\xBCtzt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_folder.write("bad.gda", c.bytes);
        // The reason follows the fixed text after one space, and the scripted box must show
        // exactly this text.
        const std::string box = std::string(OpenFailed) + " " + c.reason;
        m_script.answerMessageBox(platform::vbOK, box);
        GlobalData data;
        // A prior value, and a default boolean, that a refused read must leave as they were.
        data.Drawing.MatNr = "alt";
        // Cleared so the check below sees only the events of this read.
        m_view.events.clear();
        EXPECT_FALSE(OpenGlobalDataFile(data, m_view, Path("bad.gda")));
        EXPECT_EQ(m_script.asked().back().text, box);
        EXPECT_EQ(data.Drawing.MatNr, "alt");
        EXPECT_EQ(data.Drawing.AZ, false);
        EXPECT_TRUE(m_view.events.empty()) << "the header windows are not refreshed";
    }
    // Style and title are checked on the first box shown.
    const auto& box = std::get<platform::MessageBoxRequest>(m_script.asked().front().request);
    EXPECT_EQ(box.style, platform::vbExclamation);
    EXPECT_EQ(box.title, "OVALIX - Message");
}

TEST_F(GlobalDataFile, FailedSaveShowsMessage20AndKeepsTheOldFile)
{
    ASSERT_TRUE(SaveGlobalDataFile(Sample(), m_view, Path("alt.gda")));
    const std::string before = m_folder.read("alt.gda");
    m_view.texts.clear();
    GlobalData bad = Sample();
    // An index of 11 is outside 0 to 10, so the bytes cannot be built and nothing is written.
    bad.FileInfoLast = 11;
    m_script.answerMessageBox(platform::vbOK, SaveFailed);
    EXPECT_FALSE(SaveGlobalDataFile(bad, m_view, Path("alt.gda")));
    // The old file stays byte for byte, and the view gets no new file label.
    EXPECT_EQ(m_folder.read("alt.gda"), before);
    EXPECT_TRUE(m_view.texts.empty());
}

// A folder its user may not write (0555): the file is not rewritten in place,
// where a killed save would cut it short; message 20 says why and points to
// "Speichern unter", and the file keeps its contents.
TEST_F(GlobalDataFile, SaveIntoAFolderThatTakesNoNewFileIsRefusedAndKeepsTheFile)
{
    // A subfolder that the child process makes read-only before saving into it.
    const std::filesystem::path locked = std::filesystem::path(m_folder.path()) / "locked";
    std::filesystem::create_directories(locked);
    const std::string file = (locked / "k.gda").string();
    // Written while the folder is still writable, so that there is an old file to keep.
    ASSERT_TRUE(SaveGlobalDataFile(Sample(), m_view, file));
    const std::string before = m_folder.read("locked/k.gda");
    GlobalData changed = Sample();
    changed.Drawing.MatNr = "0815";
    // Runs in a child process. Failures are collected in ChildChecks and returned as its exit
    // code, and any dialog that is not scripted counts as a failure.
    const auto save = [&] {
        platform::test::ChildChecks check("read-only folder");
        platform::ScriptedModal script([&](const std::string& m) { check.expect(false, m); });
        // One OK box is scripted for the refusal; pending() drops to 0 only if that box was shown.
        script.answerMessageBox(platform::vbOK, "Speichern unter");
        check.expect(!SaveGlobalDataFile(changed, m_view, file), "the save is refused");
        check.expect(script.pending() == 0, "message 20 says why");
        check.expect(m_folder.read("locked/k.gda") == before, "the file keeps its contents");
        return check.code();
    };
    KELVA_EXPECT_CHILD_PASSES(platform::test::runWithReadOnlyFolder(locked.string(), file, save));
}

TEST_F(GlobalDataFile, DialogsAskWithTheirFlagsAndFilter)
{
    // A marker that the cancelled open dialog must leave in place.
    std::string name = "unverändert";
    // Answers are queued in the order the dialogs ask: the open dialog is cancelled, then the save
    // dialog returns a path.
    m_script.cancel(platform::DialogKind::OpenFile).answerSaveFile("/daten/Kopf.gda");
    EXPECT_FALSE(GetOpenGlobalDataFileName("/pfad/global", name));
    EXPECT_EQ(name, "unverändert");
    EXPECT_TRUE(GetSaveGlobalDataFileName("/pfad/global", name));
    EXPECT_EQ(name, "/daten/Kopf.gda");
    const auto& open = std::get<platform::FileDialogRequest>(m_script.asked()[0].request);
    const auto& save = std::get<platform::FileDialogRequest>(m_script.asked()[1].request);
    // Flag words as the dialogs receive them; open and save differ.
    EXPECT_EQ(open.flags, 0x1806);
    EXPECT_EQ(save.flags, 0x0806);
    EXPECT_EQ(open.initialFolder, "/pfad/global");
    EXPECT_EQ(open.fileName, "");
    // The filter, the default extension and the titles come from the global data text table.
    EXPECT_EQ(open.filter, common::GetGlobalDataText(2));
    // Only the save dialog gets a default extension.
    EXPECT_EQ(open.defaultExt, "");
    EXPECT_EQ(save.defaultExt, common::GetGlobalDataText(3));
    EXPECT_EQ(save.filterIndex, 1);
    // Titled in the program's language, never the toolkit's own "Open".
    EXPECT_EQ(open.title, common::GetGlobalDataText(10));
    EXPECT_EQ(save.title, common::GetGlobalDataText(11));
}

TEST_F(GlobalDataFile, GlobalMenuRemembersOnlyFilesThatWereReadOrWritten)
{
    GlobalData data = Sample();
    // No file name yet, plus the folder the dialogs start in.
    GlobalDataMenu menu{"", m_folder.path()};

    // With no file name, items 2, 1 and 9 neither write nor raise an event.
    mnuGlobalItem_Click(2, data, menu, m_view); // Save without a name does nothing
    mnuGlobalItem_Click(1, data, menu, m_view);
    mnuGlobalItem_Click(9, data, menu, m_view);
    EXPECT_TRUE(m_view.events.empty());

    const std::string upper = Path("KOPF.GDA");
    // Save as (item 3) takes this path from the scripted dialog. The name is kept as given; only
    // the label is lower-cased.
    m_script.answerSaveFile(upper);
    mnuGlobalItem_Click(3, data, menu, m_view);
    EXPECT_EQ(menu.GlobalDataFileName, upper);
    EXPECT_EQ(m_view.texts["lblGlobalDataFile"], LowerCase(upper));
    // The one event raised when the first name is set.
    EXPECT_EQ(m_view.events, std::vector<std::string>{"global save on"});

    data.Drawing.MatNr = "geändert";
    // Item 2 now saves to the remembered name without a dialog.
    mnuGlobalItem_Click(2, data, menu, m_view);
    EXPECT_EQ(Lines("KOPF.GDA").at(1), "geändert");

    // A version line with only one line after it, which the reader refuses.
    m_folder.write("kaputt.gda", "Version: 2.5.2\r\nnur eine Zeile\r\n");
    // Open (item 0) gets this file from the dialog; the refusal box is scripted next.
    m_script.answerOpenFile(Path("kaputt.gda")).answerMessageBox(platform::vbOK, OpenFailed);
    mnuGlobalItem_Click(0, data, menu, m_view);
    EXPECT_EQ(menu.GlobalDataFileName, upper) << "a failed load keeps the file name";

    m_script.answerOpenFile(upper);
    GlobalData loaded;
    // Opening the saved file reads back the changed field.
    mnuGlobalItem_Click(0, loaded, menu, m_view);
    EXPECT_EQ(loaded.Drawing.MatNr, "geändert");

    // A cancelled Save as keeps the earlier name.
    m_script.cancel(platform::DialogKind::SaveFile);
    mnuGlobalItem_Click(3, data, menu, m_view);
    EXPECT_EQ(menu.GlobalDataFileName, upper);
}

// However its line ends were converted on the way, a global data file reads
// as it was written or is refused naming a line.
TEST_F(GlobalDataFile, LineEndFormsReadAsWrittenOrAreRefusedNamingALine)
{
    using namespace measurement::test;
    // Sample as the writer produces it, with CR LF line ends.
    const std::string bytes = SampleBytes();
    const std::vector<std::string> lines = SplitTextLines(bytes);
    // Must not be empty, because the lone-CR case below is built from it.
    const std::vector<std::string> loneCrEnds = LoneCrBeforeFirstEmpty(lines, 1);
    ASSERT_FALSE(loneCrEnds.empty());
    const LineEndCase cases[] = {
        {"CR LF", bytes, Reads},
        {"LF", JoinWithEnds(lines, {"\n"}), Reads},
        {"CR CR LF", JoinWithEnds(lines, {"\r\r\n"}), Reads},
        {"lone CR", JoinWithEnds(lines, {"\r"}), Reads},
        {"mixed", MixedEnds(lines), Reads},
        {"no end after the last line", JoinWithEnds(lines, {"\r\n"}, false), Reads},
        {"CR CR LF, no end after the last line", JoinWithEnds(lines, {"\r\r\n"}, false), Reads},
        {"blank lines at the end", bytes + "\r\n\r\n  \r\n", Reads},
        {"a blank line after every line", JoinWithEnds(lines, {"\r\n\r\n"}), 7},
        {"LF CR", JoinWithEnds(lines, {"\n\r"}), 7},
        {"a blank line after the version line", JoinLines(Inserted(lines, 1)), AnyLine},
        {"a blank line before the file-info index", JoinLines(Inserted(lines, FileInfoLastAt)), 26},
        {"a blank line among the file-info lines", JoinLines(Inserted(lines, FileInfoLastAt + 2)),
         static_cast<int>(SampleLines) + 1},
        {"a lone CR before an empty line", JoinWithEnds(lines, loneCrEnds), AnyLine},
        {"text after the last line", bytes + "\r\nnoch etwas\r\n", static_cast<int>(SampleLines) + 2},
    };
    for (const LineEndCase& c : cases) {
        SCOPED_TRACE(c.form);
        GlobalData read;
        // Marker as in the first test: entries past the index must survive a read.
        read.FileInfoLines[5] = "bleibt";
        std::string error;
        const bool ok = ReadGlobalDataBytes(c.bytes, read, error);
        if (c.refusedAt == Reads) {
            ASSERT_TRUE(ok) << error;
            GlobalData expected = Sample();
            expected.FileInfoLines = {"Titel", "K1", "K2", "", "", "bleibt", "", "", "", "", ""};
            ExpectSameData(expected, read);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(NamesLine(error, c.refusedAt)) << error;
            // A refused read assigns no field, not even the fields before the bad line.
            EXPECT_EQ(read.Drawing.MatNr, "") << "nothing read is kept";
        }
    }
}

// The file-info index is one whole number: "2,5" is not read as 2.
TEST_F(GlobalDataFile, TheFileInfoIndexHoldsOneWholeNumber)
{
    // Lines of Sample, zero-based; FileInfoLastAt indexes the index line.
    const std::vector<std::string> lines = SplitTextLines(SampleBytes());
    ASSERT_EQ(lines[FileInfoLastAt], " 2 ");
    // Surrounding spaces or tabs, a plus sign and a leading zero all read as 2, and entry 2 is
    // then K2.
    for (const char* form : {"2", " 2", "\t2\t", "+2", "02", "  2  "}) {
        std::vector<std::string> changed = lines;
        changed[FileInfoLastAt] = form;
        GlobalData read;
        std::string error;
        ASSERT_TRUE(ReadGlobalDataBytes(measurement::test::JoinLines(changed), read, error)) << form << ": " << error;
        EXPECT_EQ(read.FileInfoLast, 2);
        EXPECT_EQ(read.FileInfoLines[2], "K2");
    }
    // A decimal separator, an inner space, a word, an empty text or a spaced sign is refused as no
    // whole number. The message quotes the text as it stood.
    for (const char* text : {"2,5", "1.2,3", "  2 0", " 2.0 ", "2 K", "", "zwei", "- 2"}) {
        std::vector<std::string> changed = lines;
        changed[FileInfoLastAt] = text;
        GlobalData read;
        std::string error;
        EXPECT_FALSE(ReadGlobalDataBytes(measurement::test::JoinLines(changed), read, error)) << text;
        EXPECT_EQ(error, std::string("Zeile 26: der Datei-Info-Index \"") + text + "\" ist keine ganze Zahl.");
    }
}

// A field of megabytes is refused with a short excerpt of it in the message.
TEST_F(GlobalDataFile, AHugeFieldIsRefusedWithAShortMessage)
{
    const std::vector<std::string> lines = SplitTextLines(SampleBytes());
    // 16 MiB each of letters and of digits: 16 << 20 bytes.
    const std::string letters(std::size_t(16) << 20, 'x');
    const std::string digits(std::size_t(16) << 20, '9');
    const std::pair<std::size_t, std::string> cases[] = {
        {0, "Version: " + digits}, {AzAt, letters}, {FileInfoLastAt, letters}, {FileInfoLastAt, digits}};
    for (const auto& [line, text] : cases) {
        SCOPED_TRACE(line);
        std::vector<std::string> changed = lines;
        changed[line] = text;
        GlobalData read;
        std::string error;
        EXPECT_FALSE(ReadGlobalDataBytes(measurement::test::JoinLines(changed), read, error));
        // The error names the one-based line, stays under 300 bytes and holds the searched
        // sequence, so the field is not quoted whole.
        EXPECT_TRUE(measurement::test::NamesLine(error, static_cast<int>(line) + 1)) << error.substr(0, 300);
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
        EXPECT_NE(error.find("\xE2\x80\xA6"), std::string::npos) << error.substr(0, 300);
    }
}

// Header data the file's Windows-1252 cannot hold: Global > Save and Save as
// name the characters first. "Nein" writes nothing (Save as shows no file
// dialog and keeps the name), "Ja" writes them as '?' as before, and data of
// Windows-1252 characters alone are saved without a question.
TEST_F(GlobalDataFile, SavingCharactersTheFileCannotHoldAsksFirst)
{
    // A file written earlier, whose bytes must survive a No.
    const std::string kept = Path("kopf.gda");
    GlobalData data = Sample();
    ASSERT_TRUE(SaveGlobalDataFile(data, m_view, kept));
    const std::string before = m_folder.read("kopf.gda");
    GlobalDataMenu menu{kept, m_folder.path()};
    // Two fields with characters that Windows-1252 cannot hold, beside a µ that it can.
    data.Drawing.MatNr = "Ω-1 ≥ 2";
    data.Part.Bem = "Rz ≤ 4 Ω µ";

    // Item 2 is Save and item 3 is Save as; each is answered No.
    for (int item : {2, 3}) {
        SCOPED_TRACE(item == 2 ? "Save" : "Save as");
        m_script.answerMessageBox(platform::vbNo, "Ω  (U+03A9)");
        mnuGlobalItem_Click(static_cast<int16_t>(item), data, menu, m_view);
        EXPECT_EQ(m_script.pending(), 0u);
        EXPECT_EQ(m_folder.read("kopf.gda"), before) << "written after No";
        EXPECT_EQ(menu.GlobalDataFileName, kept);
    }
    // Only the two questions were asked, so after No, Save as opens no file dialog.
    ASSERT_EQ(m_script.asked().size(), 2u) << "no file dialog after No";
    const auto& question = std::get<platform::MessageBoxRequest>(m_script.asked().back().request);
    // Yes/No, with No as the default button.
    EXPECT_EQ(question.style, platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2);
    // Each character is named with its code point once, however often it occurs. µ is not named,
    // because the file can hold it.
    for (const char* named : {"Ω  (U+03A9)", "≥  (U+2265)", "≤  (U+2264)"})
        EXPECT_NE(question.text.find(named), std::string::npos) << named << " in " << question.text;
    EXPECT_EQ(question.text.find("µ"), std::string::npos) << "the file holds µ";
    EXPECT_EQ(question.text.find("Ω"), question.text.rfind("Ω")) << "each character once";

    const std::string other = Path("andere.gda");
    // Yes, then the Save as dialog gives a new path.
    m_script.answerMessageBox(platform::vbYes, "U+2265").answerSaveFile(other);
    mnuGlobalItem_Click(3, data, menu, m_view);
    EXPECT_EQ(menu.GlobalDataFileName, other);
    // Each character the file cannot hold is written as '?'.
    EXPECT_EQ(Lines("andere.gda").at(1), "?-1 ? 2");
    // µ keeps its own single byte beside the replaced characters.
    EXPECT_NE(m_folder.read("andere.gda").find("Rz ? 4 ? \xB5\r\n"), std::string::npos);

    // Only Windows-1252 characters now, so Save asks nothing.
    data.Drawing.MatNr = "Prüfer „µ“ – 5 €";
    data.Part.Bem = "ß";
    mnuGlobalItem_Click(2, data, menu, m_view);
    // Two No answers, one Yes and one file dialog so far: no fifth request.
    EXPECT_EQ(m_script.asked().size(), 4u) << "nothing to ask";
    EXPECT_NE(m_folder.read("andere.gda").find("Pr\xFC" "fer \x84\xB5\x93 \x96 5 \x80\r\n"), std::string::npos);
}
