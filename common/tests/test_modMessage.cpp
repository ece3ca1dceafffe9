/*
 * Tests the message table and ShowMessage. LookupMessage maps a number to a text for the box and a
 * text for the log. ShowMessage shows the box through the platform modal layer, appends a log line
 * to the month's ERR_MMYY.log in the data folder, and returns the answer. The fixture points the
 * data folder at a temporary folder, fixes the error-log clock, and sets language, version and
 * product code. m_script supplies queued box answers and records every request.
 */
#include "common/modMessage.h"

#include "common/app_context.h"
#include "common/locations.h"
#include "common/modErrorLog.h"
#include "common/tests/temp_folder.h"
#include "platform/modal/modal_script.h"

#include <gtest/gtest.h>

using namespace common;

TEST(MessageTable, TextsAreByteExact)
{
    struct Case {
        int32_t number;
        const char* box;
        const char* log;
    };
    // An empty log text belongs to messages that are not logged, as the later test of 36 shows.
    // The second argument of LookupMessage appears inside text 55.
    const Case cases[] = {
        {7, "Sie haben keine Header-Datei ausgew\xC3\xA4hlt.", "Keine Header-Datei ausgew\xC3\xA4hlt."},
        {8, "Einf\xC3\xBCgezeile zu gro\xC3\x9F.  Ung\xC3\xBCltige Eingabe.",
         "Einf\xC3\xBCgezeile zu gro\xC3\x9F.Ung\xC3\xBCltige Eingabe."},
        {9, "Es ist keine Zeile vorhanden.", "Es ist keine Zeile vorhanden."},
        {13, "Fehler beim \xC3\x96\x66\x66nen der Datei.", "Fehler beim \xC3\x96\x66\x66nen der Datei."},
        {15, "Fehler beim modifizieren des Gitters.", "Fehler beim modifizieren des Gitters."},
        {18, "Diese Eingabe f\xC3\xBCr 'Ebene' ist nicht zul\xC3\xA4ssig.",
         "Eingabe f\xC3\xBCr 'Ebene' ist nicht zul\xC3\xA4ssig."},
        {20, "Fehler beim Speichern der Datei.", "Fehler beim Speichern der Datei."},
        {21, "Wert zu gro\xC3\x9F.  Ung\xC3\xBCltige Eingabe.", "Wert zu gro\xC3\x9F.  Ung\xC3\xBCltige Eingabe."},
        {34, "Eingabe mu\xC3\x9F zwischen 0 u. 9 sein !", "Eingabe mu\xC3\x9F zwischen 0 u. 9 sein."},
        {36, "Wollen Sie Ihr \xC3\x84nderung erst sichern ?", ""},
        {44,
         "Kann die *.DFI-Datei nicht anlegen. Laden Sie bitte zuerst eine *.xjq-Datei die f\xC3\xBCr die "
         "Statistik verwendet werden soll !",
         "Kann die *.DFI-Datei nicht anlegen."},
        {47, "Datei vorhanden. Soll Sie \xC3\xBC\x62\x65rschrieben werden ?", ""},
        {51, "ERROR CASE 51", ""},
        {53, "Diese Anwendung ist bereits geladen !", "Anwendung bereits geladen."},
        {54, "Bitte geben Sie den Nenndurchmesser ein !", ""},
        {55, "Bitte geben Sie eine Toleranz f\xC3\xBCr den Punkt  Nenndurchmesser ein !", ""},
    };
    for (const Case& c : cases) {
        const MessageText m = LookupMessage(c.number, "Nenndurchmesser");
        EXPECT_EQ(m.box, c.box) << c.number;
        EXPECT_EQ(m.log, c.log) << c.number;
    }
}

TEST(MessageTable, UnknownNumbersAreUndefined)
{
    // Zero, gaps between table numbers, negative numbers and far-out numbers all get the undefined
    // texts.
    for (int32_t number : {0, 5, 16, 31, 32, 33, 46, 56, -1, 100000}) {
        const MessageText m = LookupMessage(number, "");
        EXPECT_EQ(m.box, "Undefinierter Fehler !") << number;
        EXPECT_EQ(m.log, "Undefinierter Fehler...") << number;
    }
}

namespace {
class ShowMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        locations::OverrideDataFolder(m_folder.path());
        // A fixed clock makes both the log file name and the time in the log line predictable.
        SetErrorLogClock([] { return LocalTime{2026, 12, 4, 8, 3, 9}; });
        AppContext() = ApplicationContext{};
        AppContext().Language = 2;
        AppContext().AppVersion = "2.5.2";
        AppContext().ProductCode = "OVALIX";
    }
    void TearDown() override
    {
        locations::OverrideDataFolder({});
        // An empty function clears the clock set in SetUp, and the data-folder override is cleared
        // the same way, so later tests use their own.
        SetErrorLogClock({});
        AppContext() = ApplicationContext{};
    }

    TempFolder m_folder;
    // Whatever message m_script reports is turned into a test failure through ADD_FAILURE.
    platform::ScriptedModal m_script{[](const std::string& m) { ADD_FAILURE() << m; }};
};
} // namespace

TEST(MessageLog, LineInPrintZones)
{
    // Each field starts at the next multiple of 14 columns after the previous field ends. The
    // 20-byte date pushes the version to 28, while in the second call the one-byte date leaves the
    // version at 14. There the empty procedure fills 28 to 41, and -5 starts at 42. Positive
    // numbers get a leading space, negative ones their sign.
    const std::string line = MessageLogLine("04.12.2026  08:03:09", "2.5.2", "ImportFileVDA", 13,
                                            "Fehler beim \xC3\x96\x66\x66nen der Datei.");
    EXPECT_EQ(line.substr(0, 28), "04.12.2026  08:03:09        ");
    EXPECT_EQ(line.substr(28, 14), "2.5.2         "); // column 29
    EXPECT_EQ(line.substr(42, 14), "ImportFileVDA ");   // column 43
    EXPECT_EQ(line.substr(56, 14), " 13           ");  // column 57
    EXPECT_EQ(line.substr(70), "Fehler beim \xC3\x96\x66\x66nen der Datei."); // column 71
    EXPECT_EQ(MessageLogLine("d", "v", "", -5, "x").substr(28, 16), "              -5");
}

TEST_F(ShowMessageTest, TableMessageIsShownLoggedAndReturned)
{
    // Exactly one box must appear, titled with the product code and " - Message". The table text
    // comes back through the reference argument, Language is moved to 1, and the log gets one
    // CRLF-ended line.
    m_script.answerMessageBox(platform::vbOK, "Fehler beim \xC3\x96\x66\x66nen der Datei.");
    std::string text;
    EXPECT_EQ(ShowMessage(13, text, platform::vbExclamation, "", "ImportFileVDA"), platform::vbOK);
    EXPECT_EQ(text, "Fehler beim \xC3\x96\x66\x66nen der Datei.");
    EXPECT_EQ(AppContext().Language, 1);
    ASSERT_EQ(m_script.asked().size(), 1u);
    EXPECT_EQ(m_script.asked()[0].title, "OVALIX - Message");
    EXPECT_EQ(std::get<platform::MessageBoxRequest>(m_script.asked()[0].request).style, platform::vbExclamation);
    EXPECT_EQ(m_folder.read("ERR_1226.log"),
              MessageLogLine("04.12.2026  08:03:09", "2.5.2", "ImportFileVDA", 13, text) + "\r\n");
}

TEST_F(ShowMessageTest, QuestionLogsNothingAndGivenTextIsLoggedUnchanged)
{
    // Question 36 returns the box answer, leaves the text empty and writes no log. With a text
    // already given, number 99 shows and logs that text unchanged.
    m_script.answerMessageBox(platform::vbNo, "Wollen Sie Ihr \xC3\x84nderung erst sichern ?");
    std::string text;
    EXPECT_EQ(ShowMessage(36, text, platform::vbYesNo | platform::vbQuestion), platform::vbNo);
    EXPECT_EQ(text, "");
    EXPECT_EQ(m_folder.read("ERR_1226.log"), "");

    m_script.answerMessageBox(platform::vbOK, "Eigener Text");
    text = "Eigener Text";
    ShowMessage(99, text, platform::vbOKOnly, "", "Proc");
    EXPECT_EQ(text, "Eigener Text");
    const std::string log = m_folder.read("ERR_1226.log");
    EXPECT_NE(log.find(" 99 "), std::string::npos);
    EXPECT_TRUE(log.ends_with("Eigener Text\r\n"));
}

TEST_F(ShowMessageTest, Message51ShowsOnePlainBox)
{
    m_script.answerMessageBox(platform::vbOK, "ERROR CASE 51");
    std::string text;
    // Although vbYesNo is asked for, message 51 shows a single OK-only box and gives no text back.
    EXPECT_EQ(ShowMessage(51, text, platform::vbYesNo), platform::vbOK);
    ASSERT_EQ(m_script.asked().size(), 1u);
    EXPECT_EQ(std::get<platform::MessageBoxRequest>(m_script.asked()[0].request).style, platform::vbOKOnly);
    EXPECT_EQ(text, "");
}

TEST_F(ShowMessageTest, UnwritableLogStillShowsTheBox)
{
    // An empty file named blocker sits where a folder must be, so the log cannot be written. The
    // box is still shown and its answer returned.
    m_folder.write("blocker", "");
    locations::OverrideDataFolder(m_folder.file("blocker/folder"));
    m_script.answerMessageBox(platform::vbOK, "Fehler beim Speichern der Datei.");
    std::string text;
    EXPECT_EQ(ShowMessage(20, text, platform::vbExclamation, "", "SaveGlobalDataFile"), platform::vbOK);
    EXPECT_EQ(text, "Fehler beim Speichern der Datei.");
}

// A caller's text of megabytes (a field of a file) is logged and shown as its
// excerpt: the log line stays under 1 KiB, the box short; the caller keeps
// its text whole.
TEST_F(ShowMessageTest, HugeGivenTextIsLoggedAndShownAsAnExcerpt)
{
    const std::string head = "Zeile 2: \"";
    // The 16 MiB text reaches the log and the box only as an excerpt. The log line stays under 1
    // KiB and the box within kMaxMessageBoxBytes, both ending in the cut mark, while the caller's
    // string is left as it was.
    std::string text = head + std::string(16u << 20, '7') + "\" ist keine Zahl.";
    const std::string given = text;
    m_script.answerMessageBox(platform::vbOK, head + std::string(100, '7'));
    EXPECT_EQ(ShowMessage(13, text, platform::vbExclamation, "", "OpenOvalixFile"), platform::vbOK);
    EXPECT_EQ(text, given);

    const std::string log = m_folder.read("ERR_1226.log");
    EXPECT_LT(log.size(), 1024u);
    // Column 43 still holds the procedure, so cutting the text moved none of the earlier fields.
    EXPECT_EQ(log.substr(42, 15), "OpenOvalixFile "); // the other fields stay in their zones
    EXPECT_NE(log.find(head + std::string(100, '7')), std::string::npos);
    EXPECT_TRUE(log.ends_with("\xE2\x80\xA6\r\n"));

    ASSERT_EQ(m_script.asked().size(), 1u);
    const std::string& box = std::get<platform::MessageBoxRequest>(m_script.asked()[0].request).text;
    EXPECT_LE(box.size(), kMaxMessageBoxBytes);
    EXPECT_TRUE(box.starts_with(head + std::string(100, '7')));
    EXPECT_TRUE(box.ends_with("\xE2\x80\xA6"));
}
