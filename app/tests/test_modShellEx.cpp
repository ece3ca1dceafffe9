/*
 * Tests the command-line parsing that picks a file to open, and the start-up registration of six
 * file types. GetOpenFile accepts a line only when a first-word name is followed by the word
 * "/open", and CommandLineText builds such lines by quoting arguments.
 * RegisterFileTypesAndGetOpenFile writes registry classes, a desktop entry and MIME packages under
 * the fixture's folder. It still hands back the parsed file when those writes are refused. The
 * last test puts a logging update-mime-database first on PATH to count how often the database is
 * rebuilt.
 */
#include "app/modShellEx.h"

#include "common/clsShellEx.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace app;

TEST(CommandLine, OpenFileCases)
{
    struct Case {
        const char* line;
        bool opens;
        const char* file;
    };
    // Words split on single blanks, and a quoted first word may hold blanks. Leading and trailing
    // blanks are dropped and words after the switch are ignored. A double blank before the switch
    // leaves an empty word, and "/open" must match in lower case.
    const Case cases[] = {
        {"", false, ""},
        {"/home/u/a.ovx", false, ""},
        {"/home/u/a.ovx /open", true, "/home/u/a.ovx"},
        {"a.ovx /open", true, "a.ovx"},
        {"\"/a b/c.ovx\" /open", true, "/a b/c.ovx"},
        {"\"/a/c.ovx\" /open", true, "/a/c.ovx"},
        {"/home/u/a.ovx /OPEN", false, ""},
        {"/home/u/a.ovx  /open", false, ""},      // two blanks: word 1 is empty
        {"/x /open", false, ""},                  // a switch first: no name
        {"/open /open", false, ""},
        {"\"\" /open", false, ""},                // an empty name is not opened
        {"  a.ovx /open  ", true, "a.ovx"},
        {"a.ovx /open more", true, "a.ovx"},
        {"/a b/c.ovx /open", false, ""},          // an unquoted blank splits the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Seeding "unchanged" shows that a refused line leaves the caller's string untouched
        // rather than clearing it.
        std::string file = "unchanged";
        EXPECT_EQ(GetOpenFile(c.line, file), c.opens);
        EXPECT_EQ(file, c.opens ? c.file : "unchanged");
    }
}

TEST(CommandLine, ArgumentsJoinWithQuotesAroundBlanks)
{
    EXPECT_EQ(CommandLineText({}), "");
    EXPECT_EQ(CommandLineText({"/a b/c.ovx", "/open"}), "\"/a b/c.ovx\" /open");
    EXPECT_EQ(CommandLineText({"", "/open"}), "\"\" /open");
    std::string file;
    // Round trip: the double blank inside the quoted name survives, unlike the unquoted double
    // blank in the cases above.
    ASSERT_TRUE(GetOpenFile(CommandLineText({"/my data/p  1.ovx", "/open"}), file));
    EXPECT_EQ(file, "/my data/p  1.ovx");
}

class FileTypes : public SettingsFixture {
protected:
    // Reads the value under the empty name of a class key, which is what each assertion below
    // compares.
    std::string classValue(const std::string& key)
    {
        platform::RegistryValue v;
        platform::RegistryStore().queryValue(platform::HKEY_CLASSES_ROOT, key, "", v);
        return v.data;
    }
};

TEST_F(FileTypes, SixTypesAndTheQuotedOpenCommandAtEveryStart)
{
    // The second pass runs over entries the first pass already wrote and must leave them just as
    // correct.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        std::string file = "unchanged";
        EXPECT_TRUE(RegisterFileTypesAndGetOpenFile(file, "\"/a b/c.ovx\" /open"));
        EXPECT_EQ(file, "/a b/c.ovx");

        EXPECT_EQ(classValue(".xjq"), "OvalixXjq.ShellExCls");
        EXPECT_EQ(classValue(".xjv"), "OvalixXjv.ShellExCls");
        EXPECT_EQ(classValue(".xjw"), "OvalixXjw.ShellExCls");
        EXPECT_EQ(classValue(".xjz"), "OvalixXjz.ShellExCls");
        EXPECT_EQ(classValue(".gda"), "OvalixGda.ShellExCls");
        EXPECT_EQ(classValue(".ovx"), "OvalixOvx.ShellExCls");
        EXPECT_EQ(classValue("OvalixOvx.ShellExCls\\Shell\\Open\\command"),
                  "\"" + clsShellEx::ProgramPath() + "\" \"%1\" /open");
        EXPECT_EQ(classValue("OvalixXjq.ShellExCls\\DefaultIcon"), "/opt/ovalix/Graphic/XjqIco.ico,0");
        EXPECT_EQ(classValue("OvalixXjz.ShellExCls\\DefaultIcon"), "/opt/ovalix/Graphic/HadIco.ico,0");
        EXPECT_EQ(classValue("OvalixGda.ShellExCls\\DefaultIcon"), "/opt/ovalix/Graphic/GdaIco.ico,0");
        EXPECT_EQ(classValue("OvalixXjq.ShellExCls\\Shell\\Open\\command"),
                  "\"" + clsShellEx::ProgramPath() + "\" \"%1\" /open");
        // Gda gets an icon but no Shell key, so no open command is registered for that type.
        EXPECT_FALSE(platform::RegistryStore().keyExists(platform::HKEY_CLASSES_ROOT, "OvalixGda.ShellExCls\\Shell"));

        const std::string entry = m_folder.read("xdg/applications/kelva-app_tests.desktop");
        // The Exec line quotes the program path and "/open" around the %f field code.
        EXPECT_NE(entry.find("Exec=\"" + clsShellEx::ProgramPath() + "\" %f \"/open\"\n"), std::string::npos) << entry;
        EXPECT_NE(entry.find("Icon=/opt/ovalix/Graphic/Ovalix.png\n"), std::string::npos) << entry;
        for (const char* type : {"xjq", "xjv", "xjw", "xjz", "gda", "ovx"})
            EXPECT_NE(entry.find(std::string("application/x-ovalix") + type + ".shellexcls;"), std::string::npos)
                << entry;
        EXPECT_NE(m_folder.read("xdg/mime/packages/kelva-ovalixgda.shellexcls.xml").find("<glob pattern=\"*.gda\"/>"),
                  std::string::npos);
        EXPECT_NE(m_folder.read("xdg/mime/packages/kelva-ovalixovx.shellexcls.xml").find("<glob pattern=\"*.ovx\"/>"),
                  std::string::npos);
    }
}

TEST_F(FileTypes, RefusedWritesLeaveTheCommandLineWorking)
{
    // The registry is blocked, and XDG_DATA_HOME points below a plain file, so no directory can be
    // made there.
    blockRegistry();
    m_folder.write("xdg-blocker", "a file where a folder should be");
    setenv("XDG_DATA_HOME", m_folder.file("xdg-blocker/data").c_str(), 1);
    std::string file = "unchanged";
    EXPECT_TRUE(RegisterFileTypesAndGetOpenFile(file, "/m/a.ovx /open"));
    EXPECT_EQ(file, "/m/a.ovx");
    // An empty command line returns false and keeps the file from the earlier call.
    EXPECT_FALSE(RegisterFileTypesAndGetOpenFile(file, ""));
    EXPECT_EQ(file, "/m/a.ovx");
}

// The MIME database is built by a program that reads every package of the
// folder: a start runs it once for all types, and only when one of the
// types' packages changed. An update-mime-database of the test's own logs
// its runs.
TEST_F(FileTypes, TheMimeDatabaseIsUpdatedOnceAndOnlyWhenAPackageChanged)
{
    const std::string log = m_folder.file("mime-runs.log");
    // The fake tool appends its first argument, the MIME folder, to the log, so each log line
    // stands for one run.
    m_folder.write("bin/update-mime-database", "#!/bin/sh\necho \"$1\" >> '" + log + "'\n");
    ASSERT_EQ(::chmod(m_folder.file("bin/update-mime-database").c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    // Putting the fake's folder first makes it win over any installed update-mime-database. The
    // saved PATH is set back at the end.
    setenv("PATH", (m_folder.file("bin") + ":" + savedPath).c_str(), 1);
    auto runs = [&] {
        std::ifstream in(log);
        int lines = 0;
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line, m_folder.file("xdg/mime"));
            ++lines;
        }
        return lines;
    };

    std::string file;
    RegisterFileTypesAndGetOpenFile(file, "");
    EXPECT_EQ(runs(), 1) << "the first start: six new types, one update";
    const std::string entry = m_folder.read("xdg/applications/kelva-app_tests.desktop");
    RegisterFileTypesAndGetOpenFile(file, "");
    EXPECT_EQ(runs(), 1) << "nothing changed";
    EXPECT_EQ(m_folder.read("xdg/applications/kelva-app_tests.desktop"), entry);
    // One package is edited and one deleted. Both are written again, yet the database is rebuilt
    // only once.
    m_folder.write("xdg/mime/packages/kelva-ovalixgda.shellexcls.xml", "changed by hand");
    std::filesystem::remove(m_folder.file("xdg/mime/packages/kelva-ovalixxjq.shellexcls.xml"));
    RegisterFileTypesAndGetOpenFile(file, "");
    EXPECT_EQ(runs(), 2) << "two packages written again, one update";
    EXPECT_NE(m_folder.read("xdg/mime/packages/kelva-ovalixgda.shellexcls.xml").find("<glob pattern=\"*.gda\"/>"),
              std::string::npos);
    setenv("PATH", savedPath.c_str(), 1);
}
