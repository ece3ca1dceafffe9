/*
 * Tests the help file lookup. SearchHelpFile is fed a HelpSearch built by Probe, which holds a
 * program folder, a file name and a PATH-like string. Probe also supplies an existence check that
 * logs every asked path and answers from a fixed set, plus a callback that counts how often
 * message 100 is shown. The later tests drive the real FindHelpFile and ShowHelp through a
 * temporary folder with an overridden program folder and PATH. In those tests ScriptedModal
 * answers the message boxes it is told to expect, matched by their text. The opener hook records
 * the URLs instead of starting a browser.
 */
#include "common/qt/modHelp.h"

#include "common/app_context.h"
#include "common/tests/temp_folder.h"
#include "platform/modal/modal_script.h"
#include "platform/os/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <set>
#include <vector>

using namespace common;

namespace {
struct Probe {
    std::set<std::string> files;
    std::vector<std::string> asked;
    int message100 = 0;

    HelpSearch search(const std::string& path)
    {
        return {"/opt/ovalix/bin", "ovalix.html", path,
                [this](const std::string& p) {
                    asked.push_back(p);
                    // Each path is logged before it is answered, so the tests can check both the
                    // order of the search and where it stopped.
                    return files.count(p) > 0;
                },
                [this] { ++message100; }};
    }
};
} // namespace

TEST(HelpSearch, ProgramFolderFirstWithoutMessage)
{
    Probe probe;
    probe.files = {"/opt/ovalix/bin/ovalix.html", "/usr/bin/ovalix.html"};
    // The program folder holds the file, so the search stops after one check and shows no message.
    // The copy in PATH is never asked for.
    EXPECT_EQ(SearchHelpFile(probe.search("/usr/bin")), "/opt/ovalix/bin/ovalix.html");
    EXPECT_EQ(probe.message100, 0);
    EXPECT_EQ(probe.asked.size(), 1u);
}

TEST(HelpSearch, PathFoldersInOrderAfterMessage100)
{
    Probe probe;
    probe.files = {"/usr/local/bin/ovalix.html", "/usr/bin/ovalix.html"};
    // Traced: the program folder misses and message 100 is shown once. PATH is then split at ':'.
    // /bin misses, and /usr/local/bin/ hits without its trailing slash being doubled in the
    // result. /usr/bin is never asked.
    EXPECT_EQ(SearchHelpFile(probe.search("/bin:/usr/local/bin/:/usr/bin")), "/usr/local/bin/ovalix.html");
    EXPECT_EQ(probe.message100, 1);
    EXPECT_EQ(probe.asked, (std::vector<std::string>{"/opt/ovalix/bin/ovalix.html", "/bin/ovalix.html",
                                                    "/usr/local/bin/ovalix.html"}));
}

TEST(HelpSearch, LastEntryWithoutSeparatorAndEmptyEntryIsRoot)
{
    Probe probe;
    probe.files = {"/last/ovalix.html"};
    // Splitting "/a::/last" gives three entries. /a is tried first. The empty middle entry becomes
    // the root, so the file is looked for directly under /. The last entry has no closing ':' but
    // is still tried.
    EXPECT_EQ(SearchHelpFile(probe.search("/a::/last")), "/last/ovalix.html");
    EXPECT_EQ(probe.asked, (std::vector<std::string>{"/opt/ovalix/bin/ovalix.html", "/a/ovalix.html",
                                                    "/ovalix.html", "/last/ovalix.html"}));
}

TEST(HelpSearch, NothingFound)
{
    Probe probe;
    // With an empty PATH only the program folder is asked, yet message 100 still appears once.
    EXPECT_EQ(SearchHelpFile(probe.search("")), "");
    EXPECT_EQ(probe.message100, 1);
    EXPECT_EQ(probe.asked.size(), 1u);
    // A trailing ':' only adds an empty entry. A search that finds nothing returns an empty
    // string, and each failed search shows message 100 again.
    EXPECT_EQ(SearchHelpFile(probe.search("/x:/y:")), "");
    EXPECT_EQ(probe.message100, 2);
}

TEST(HelpSearch, NamesAndMessages)
{
    // The help file name is the program name lowercased, with any extension replaced by .html.
    EXPECT_EQ(HelpFileName("OVALIX"), "ovalix.html");
    EXPECT_EQ(HelpFileName("Sheetsmith.bin"), "sheetsmith.html");
    EXPECT_EQ(HelpMessage(101), "Hilfedatei kann nicht gefunden werden!");
    // With Language set to 2, asking for message 102 yields an empty text and leaves Language at
    // 1.
    AppContext().Language = 2;
    EXPECT_EQ(HelpMessage(102), "");
    EXPECT_EQ(AppContext().Language, 1);
    const std::string m100 = HelpMessage(100);
    EXPECT_NE(m100.find("mit mit dem Programm"), std::string::npos);
    EXPECT_TRUE(m100.starts_with("Hilfedatei '*.HLP' wurde im Arbeitsverzeichnis nicht gefunden!\r\nDurchsuche "));
    EXPECT_TRUE(m100.ends_with("anfordern wollen,\r\nkopieren Sie die Hilfedatei '*.HLP' in Ihr Arbeitsverzeichnis"));
    EXPECT_EQ(HelpTopicUrl("/p/ovalix.html", 1), "file:///p/ovalix.html#topic1");
}

TEST(HelpSearch, FindHelpFileAsksOnlyWhenNotInProgramFolder)
{
    TempFolder folder;
    folder.write("bin/readme.txt", "");
    folder.write("path2/common_qt_tests.html", "<html></html>");
    platform::overrideProgramFolder(folder.file("bin"));
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH is saved first and restored at the end, because setenv changes it for the whole process
    // and for every later test.
    setenv("PATH", (folder.file("path1") + ":" + folder.file("path2")).c_str(), 1);
    {
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        script.answerMessageBox(platform::vbOK, "im Arbeitsverzeichnis nicht gefunden");
        // bin has no help file, so message 100 is answered and the file in path2 is found. The
        // file name comes from the test program's own name, and the message box title is that name
        // in upper case.
        EXPECT_TRUE(FindHelpFile());
        EXPECT_EQ(HelpFilePath(), folder.file("path2/common_qt_tests.html"));
        EXPECT_EQ(script.asked().at(0).title, "COMMON_QT_TESTS");
    }
    folder.write("bin/common_qt_tests.html", "<html></html>");
    {
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        // Once the file sits in the program folder it is found there first, and no message box
        // answer is scripted.
        EXPECT_TRUE(FindHelpFile());
        EXPECT_EQ(HelpFilePath(), folder.file("bin/common_qt_tests.html"));
    }
    setenv("PATH", "", 1);
    platform::overrideProgramFolder(folder.file("elsewhere"));
    {
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        script.answerMessageBox(platform::vbOK, "PATH").answerMessageBox(platform::vbOK,
                                                                         "Hilfedatei kann nicht gefunden werden!");
        // Nothing is found in the new program folder or the empty PATH, so ShowHelp answers
        // message 100 and then the not-found message. A pending count of 0 confirms that both
        // scripted answers were used.
        ShowHelp(1);
        EXPECT_EQ(script.pending(), 0u);
        // The path found last stays.
        EXPECT_EQ(HelpFilePath(), folder.file("bin/common_qt_tests.html"));
    }
    setenv("PATH", savedPath.c_str(), 1);
    platform::overrideProgramFolder({});
}

// A help file that no program on the desktop can show is not a silent no-op.
TEST(HelpSearch, HelpThatNoBrowserOpensSaysSo)
{
    TempFolder folder;
    folder.write("bin/common_qt_tests.html", "<html></html>");
    platform::overrideProgramFolder(folder.file("bin"));
    std::vector<std::string> opened;
    bool canOpen = true;
    // The hook takes the place of the desktop call, and its return value tells ShowHelp whether
    // the URL could be opened.
    SetHelpOpener([&](const std::string& url) {
        opened.push_back(url);
        return canOpen;
    });
    {
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        // A successful open shows no message box at all.
        ShowHelp(12);
        EXPECT_EQ(script.asked().size(), 0u);
    }
    canOpen = false;
    {
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        // When the opener reports failure, exactly one message box appears, and its text names the
        // help file path.
        script.answerMessageBox(platform::vbOK, "Die Hilfe kann nicht angezeigt werden");
        ShowHelp(1);
        EXPECT_EQ(script.pending(), 0u);
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.asked()[0].text.find(folder.file("bin/common_qt_tests.html")), std::string::npos);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"file://" + folder.file("bin/common_qt_tests.html") + "#topic12",
                                                "file://" + folder.file("bin/common_qt_tests.html") + "#topic1"}));
    // Clearing the hook and the folder override keeps this test's setup out of later tests.
    SetHelpOpener({});
    platform::overrideProgramFolder({});
}
