/*
 * Tests the language texts. A setting file under Language/ in the program folder names the current
 * language, and lookups read sections and keys from Language/<name>.lng. The fixture writes a
 * setting naming Test, points the program folder at a temporary folder and calls
 * ResetLanguageName. Each test then writes Test.lng with the content it needs. While a
 * LanguageStringsOverride lives, it answers the numbered texts in place of the file.
 */
#include "common/modLanguage.h"

#include "common/clsFileQZ.h"
#include "common/modTextLookup.h"
#include "common/tests/temp_folder.h"
#include "platform/os/program_folder.h"
#include "platform/os/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace common;

namespace {
class LanguageTest : public ::testing::Test {
protected:
    // The setting is written before use, because the language name is read once and kept.
    // ResetLanguageName makes the next lookup read the fresh setting instead of a name kept from
    // an earlier test.
    void SetUp() override
    {
        m_folder.write("Language/LanguageSetting.ini", "[Language]\r\nCurrentLanguage=\"Test\"\r\n");
        use(m_folder.path());
    }
    // An empty folder clears the program-folder override, so later tests see the real one.
    void TearDown() override { use({}); }
    static void use(const std::string& programFolder)
    {
        platform::overrideProgramFolder(programFolder);
        ResetLanguageName();
    }
    void language(const std::string& content) const { m_folder.write("Language/Test.lng", content); }

    TempFolder m_folder;
};
} // namespace

TEST_F(LanguageTest, SectionsKeysAndQuotes)
{
    // Section and key names match regardless of case. Surrounding quotes are removed only when
    // both are present, and inner quotes stay. An empty value, a missing key and a missing section
    // all give an empty text.
    language("[frmOption]\r\nbtnOK.Caption=\"OK Option\"\r\n"
             "[frmCompany]\r\nBTNOK.caption=\"OK Firma\"\r\nplain=ohne Anf\xC3\xBChrungszeichen\r\n"
             "inner=Wert \"mit\" Zitat\r\nopen=\"nur vorne\r\nempty=\r\n"
             "[Strings]\r\n0001=\"Text eins\"\r\n");
    EXPECT_EQ(GetLanguageText("frmOption", "btnOK.Caption"), "OK Option");
    EXPECT_EQ(GetLanguageText("frmcompany", "btnOK.Caption"), "OK Firma");
    EXPECT_EQ(GetLanguageText("frmCompany", "plain"), "ohne Anf\xC3\xBChrungszeichen");
    EXPECT_EQ(GetLanguageText("frmCompany", "inner"), "Wert \"mit\" Zitat");
    EXPECT_EQ(GetLanguageText("frmCompany", "open"), "\"nur vorne");
    EXPECT_EQ(GetLanguageText("frmCompany", "empty"), "");
    EXPECT_EQ(GetLanguageText("frmCompany", "missing"), "");
    EXPECT_EQ(GetLanguageText("frmNone", "btnOK.Caption"), "");
    EXPECT_EQ(GetLanguageString("0001"), "Text eins");
    // The file exists but the key does not, so LookupLanguageText gives an empty string rather
    // than nullopt.
    EXPECT_EQ(LookupLanguageText("frmCompany", "missing"), std::optional<std::string>(""));
}

TEST_F(LanguageTest, LargeFilesAreReadBySectionToo)
{
    // Far above 64 000 bytes: the same key in two sections, the second one asked for.
    std::string content = "[frmOption]\r\nbtnOK.Caption=\"erste\"\r\n[Filler]\r\n";
    // Filler lines push the file past 70000 bytes, so the second section lies far beyond the first
    // 64 000 bytes. The same key in the first section must not answer for the second.
    while (content.size() < 70000)
        content += "Filler" + std::to_string(content.size()) + "=\"" + std::string(60, 'x') + "\"\r\n";
    content += "[frmCompany]\r\nbtnOK.Caption=\"zweite\"\r\nplain=abcd\r\n";
    language(content);
    EXPECT_EQ(GetLanguageText("frmCompany", "btnOK.Caption"), "zweite");
    EXPECT_EQ(GetLanguageText("frmOption", "btnOK.Caption"), "erste");
    EXPECT_EQ(GetLanguageText("frmCompany", "plain"), "abcd");
}

// An override answers the numbered texts instead of the file, nests, and
// gives the file back when it ends; the texts of the windows stay the file's.
TEST_F(LanguageTest, StringsOverrideAnswersWhileItLives)
{
    language("[Strings]\r\n0001=\"aus der Datei\"\r\n[frmOption]\r\nbtnOK.Caption=\"OK\"\r\n");
    {
        // The inner override wins while it lives, and the outer one answers again once it ends.
        // GetCommonText(1) reaches key 0001 through the same override. Window texts such as
        // frmOption still come from the file.
        const LanguageStringsOverride outer([](const std::string& key) { return "outer " + key; });
        EXPECT_EQ(GetLanguageString("0001"), "outer 0001");
        EXPECT_EQ(GetCommonText(1), "outer 0001");
        {
            const LanguageStringsOverride inner([](const std::string& key) { return "inner " + key; });
            EXPECT_EQ(GetLanguageString("0002"), "inner 0002");
        }
        EXPECT_EQ(GetLanguageString("0002"), "outer 0002");
        EXPECT_EQ(GetLanguageText("frmOption", "btnOK.Caption"), "OK");
    }
    EXPECT_EQ(GetLanguageString("0001"), "aus der Datei");
}

TEST_F(LanguageTest, LongValuesAreCutTo511)
{
    // A 600-byte value comes back as its first 511 bytes.
    language("[Strings]\r\n0001=\"" + std::string(600, 'a') + "\"\r\n");
    EXPECT_EQ(GetLanguageString("0001"), std::string(511, 'a'));
}

TEST_F(LanguageTest, MissingFilesGiveEmptyTextsAndNoValue)
{
    // Test.lng was never written here. The numbered text is therefore empty, while
    // LookupLanguageText and ReadLanguageValue report the missing value as nullopt.
    EXPECT_EQ(GetLanguageString("0001"), ""); // Test.lng does not exist
    EXPECT_EQ(LookupLanguageText("Strings", "0001"), std::nullopt);
    EXPECT_EQ(ReadLanguageValue(m_folder.file("none.lng"), "Strings", "0001"), std::nullopt);
}

// A FIFO in place of a language file is no language file; asking it once
// waited for a writer for ever.
TEST_F(LanguageTest, AFifoIsNoLanguageFile)
{
    // Opening a FIFO for reading blocks until a writer appears, so ReadLanguageValue and Exists
    // must both decline it without waiting.
    const std::string fifo = m_folder.file("fifo.lng");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadLanguageValue(fifo, "Strings", "0001"), std::nullopt);
    EXPECT_FALSE(clsFileQZ::Exists(fifo));
}

TEST_F(LanguageTest, SettingIsReadOnceButRetriedWhileMissing)
{
    // Once a lookup has read the name Test it is kept, and rewriting the setting changes nothing
    // until ResetLanguageName. An empty name gives empty texts and is not kept, so the next lookup
    // reads the setting again and finds Other.
    language("[Strings]\r\n0001=\"Test\"\r\n");
    m_folder.write("Language/Other.lng", "[Strings]\r\n0001=\"Other\"\r\n");
    EXPECT_EQ(GetLanguageString("0001"), "Test");
    m_folder.write("Language/LanguageSetting.ini", "[Language]\r\nCurrentLanguage=Other\r\n");
    EXPECT_EQ(GetLanguageString("0001"), "Test"); // a change takes effect at the next start

    ResetLanguageName();
    m_folder.write("Language/LanguageSetting.ini", "[Language]\r\nCurrentLanguage=\r\n");
    EXPECT_EQ(GetLanguageString("0001"), "");
    m_folder.write("Language/LanguageSetting.ini", "[Language]\r\nCurrentLanguage=Other\r\n");
    EXPECT_EQ(GetLanguageString("0001"), "Other");
}

TEST_F(LanguageTest, RootProgramFolderGetsOneSeparator)
{
    // With the root as program folder the path gets a single slash before Language, and the name
    // is empty here, giving /Language/.lng.
    use("/");
    EXPECT_EQ(CurrentLanguageFile(), "/Language/.lng");
    // A trailing slash on the program folder is not doubled.
    use(m_folder.path() + "/");
    language("");
    EXPECT_EQ(CurrentLanguageFile(), m_folder.path() + "/Language/Test.lng");
}

// The shipped language files hold every key the numbered lookups ask for.
TEST(ShippedLanguageFiles, EveryLookupKeyInBothLanguages)
{
    // The shipped files are found relative to the test data folder, and their setting must name
    // Deutsch.
    const std::string folder = std::string(KELVA_TEST_DATA) + "/../../../data/Language/";
    EXPECT_EQ(ReadLanguageValue(folder + "LanguageSetting.ini", "Language", "CurrentLanguage"),
              std::optional<std::string>("Deutsch"));
    // Every numbered key in these ranges must have a non-empty value in both files, as must three
    // frmInfoMsg keys. General 0001 must be OK, and each file's Strings key list must equal
    // Deutsch.lng's.
    const int ranges[][2] = {{1, 119}, {127, 296}, {303, 383}, {400, 401}, {420, 423}};
    for (const char* file : {"Deutsch.lng", "English.lng"}) {
        for (const auto& range : ranges)
            for (int key = range[0]; key <= range[1]; ++key)
                EXPECT_FALSE(ReadLanguageValue(folder + file, "Strings", LanguageKey(key)).value_or("").empty())
                    << file << " " << LanguageKey(key);
        for (const char* key : {"0001", "0011", "0012"})
            EXPECT_FALSE(ReadLanguageValue(folder + file, "frmInfoMsg", key).value_or("").empty()) << file << key;
        EXPECT_EQ(ReadLanguageValue(folder + file, "General", "0001"), std::optional<std::string>("OK"));
        EXPECT_EQ(platform::profileKeyNames(folder + "Deutsch.lng", "Strings"),
                  platform::profileKeyNames(folder + file, "Strings"));
    }
}

// The problem names the language file; a name of megabytes in the settings
// file (kept to the lookup's 511 bytes) is quoted as an excerpt, marked as cut.
TEST_F(LanguageTest, ProblemQuotesTheFileNameAsAnExcerpt)
{
    // A short name is quoted whole, followed by the rest of the sentence. A 1 MiB name is kept to
    // 511 bytes by the lookup, and the message then quotes the path cut to 260 bytes plus the
    // mark, keeping the whole message under 500 bytes.
    const std::string folder = m_folder.path() + "/Language/";
    struct Case {
        std::string name;
        std::string quoted; // what the message quotes, and what follows
    };
    const Case cases[] = {
        {"Test", "\"" + folder + "Test.lng\" fehlt."},
        {std::string(1u << 20, 'x'),
         "\"" + folder + std::string(260 - folder.size(), 'x') + "\xE2\x80\xA6\" "},
    };
    for (const Case& c : cases) {
        m_folder.write("Language/LanguageSetting.ini", "[Language]\r\nCurrentLanguage=\"" + c.name + "\"\r\n");
        ResetLanguageName();
        const std::string problem = LanguageFileProblem(0);
        EXPECT_LT(problem.size(), 500u);
        EXPECT_TRUE(problem.starts_with("Die Sprachdatei " + c.quoted)) << problem;
    }
}
