/*
 * Tests clsShellEx's static helpers: splitting a command line into parameters at each blank with
 * quoted parts kept whole, stripping quote marks, and registering file types. Registration is
 * checked in two places. ShellExInit and ShellAddContextMenu write default values under
 * HKEY_CLASSES_ROOT, which the defaultValue helper reads back. RegisterDesktopFileType writes a
 * desktop entry and a MIME package beneath XDG_DATA_HOME, which the tests read as files. The
 * fixture points both the registry folder and XDG_DATA_HOME into a temporary folder, so no test
 * touches the user's own settings.
 */
#include "common/clsShellEx.h"

#include "platform/os/registry_store.h"
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(clsShellEx, ParameterCount)
{
    // Blanks at the ends are ignored, but two blanks inside make an empty parameter between them,
    // so "a  b" counts 3; a quoted part with blanks inside counts once.
    struct Case { const char* line; int count; };
    const Case cases[] = {
        {"", 0}, {"a", 1}, {"  a b  ", 2}, {"a  b", 3}, {"   ", 0},
        {"file.xjq /open", 2}, {"\"my file.ovx\" /open", 2}, {"\"a b c\"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(clsShellEx::ParameterCount(c.line), c.count);
    }
}

TEST(clsShellEx, GetParameter)
{
    struct Case { const char* line; int n; const char* word; };
    // Numbered from 0; a negative number gives the first parameter and one past the end gives "".
    // The empty slot is parameter 1 of "a  b". Quotes stay on the returned word, and an unclosed
    // quote runs to the end of the line.
    const Case cases[] = {
        {"file.xjq /open", 0, "file.xjq"},
        {"file.xjq /open", 1, "/open"},
        {"file.xjq /open", 2, ""},
        {"file.xjq /open", -1, "file.xjq"},
        {" a b", 1, "b"},
        {"a  b", 1, ""},
        {"a  b", 2, "b"},
        {"", 0, ""},
        {"\"/home/u/my data/p 1.ovx\" /open", 0, "\"/home/u/my data/p 1.ovx\""},
        {"\"/home/u/my data/p 1.ovx\" /open", 1, "/open"},
        {"x \"unclosed quote", 1, "\"unclosed quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " #" + std::to_string(c.n));
        EXPECT_EQ(clsShellEx::GetParameter(c.line, c.n), c.word);
    }
    // NoStringMarkers strips the quotes that GetParameter keeps.
    EXPECT_EQ(clsShellEx::NoStringMarkers(clsShellEx::GetParameter("\"my file.ovx\" /open", 0)), "my file.ovx");
}

TEST(clsShellEx, NoStringMarkers)
{
    // At most one quote goes from each end: the inner pair of "\"\"abc\"\"" stays, a lone quote
    // gives "", and a trailing quote goes even without a leading one.
    EXPECT_EQ(clsShellEx::NoStringMarkers("\"abc\""), "abc");
    EXPECT_EQ(clsShellEx::NoStringMarkers("\""), "");
    EXPECT_EQ(clsShellEx::NoStringMarkers(""), "");
    EXPECT_EQ(clsShellEx::NoStringMarkers("abc\""), "abc");
    EXPECT_EQ(clsShellEx::NoStringMarkers("\"\"abc\"\""), "\"abc\"");
}

namespace {
class ShellExRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registry and desktop data sit in separate subfolders, so the desktop files can be read
        // by their paths.
        setenv("KELVA_REGISTRY_DIR", m_folder.file("registry").c_str(), 1);
        setenv("XDG_DATA_HOME", m_folder.file("data").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("KELVA_REGISTRY_DIR");
        unsetenv("XDG_DATA_HOME");
    }
    // Reads the unnamed default value of a key under HKEY_CLASSES_ROOT; the result of queryValue
    // is not checked, only v.data is returned.
    std::string defaultValue(const std::string& key)
    {
        platform::RegistryValue v;
        platform::RegistryStore().queryValue(platform::HKEY_CLASSES_ROOT, key, "", v);
        return v.data;
    }
    TempFolder m_folder;
};
} // namespace

TEST_F(ShellExRegistry, ShellExInitWritesExtensionAndIcon)
{
    std::string ext = "xjq";
    // ext is changed in place to gain a leading dot, and ",0" is appended to the icon path.
    clsShellEx::ShellExInit("Ovalix.Document", ext, "/opt/ovalix/Graphic/OvxIco.ico");
    EXPECT_EQ(ext, ".xjq");
    EXPECT_EQ(defaultValue(".xjq"), "Ovalix.Document");
    EXPECT_EQ(defaultValue("Ovalix.Document\\DefaultIcon"), "/opt/ovalix/Graphic/OvxIco.ico,0");
}

TEST_F(ShellExRegistry, ContextMenuCommandQuotesProgramAndFile)
{
    // The verb " open " is trimmed for the key path. With the last argument true the command
    // quotes the program and adds "%1" before the parameter; with false it has no "%1". An empty
    // parameter writes no command key at all.
    clsShellEx::ShellAddContextMenu("Ovalix.Document", " open ", "/open", true);
    EXPECT_EQ(defaultValue("Ovalix.Document\\Shell\\open\\command"),
              "\"" + clsShellEx::ProgramPath() + "\" \"%1\" /open");
    clsShellEx::ShellAddContextMenu("Ovalix.Print", "print", "/p", false);
    EXPECT_EQ(defaultValue("Ovalix.Print\\Shell\\print\\command"), "\"" + clsShellEx::ProgramPath() + "\" /p");

    clsShellEx::ShellAddContextMenu("Ovalix.Empty", "open", "", true);
    EXPECT_FALSE(platform::RegistryStore().keyExists(platform::HKEY_CLASSES_ROOT, "Ovalix.Empty\\Shell\\open\\command"));
}

// A line break in a value would start a line of its own in the entry.
TEST_F(ShellExRegistry, DesktopEntryExecIsOneLine)
{
    // The line break is turned into a blank inside one quoted Exec argument, so the entry gains no
    // Exec line of its own.
    ASSERT_TRUE(clsShellEx::RegisterDesktopFileType("OvalixFile", ".ovx", "/opt/icons/ovx.ico", "/open\nExec=evil"));
    const std::string entry = m_folder.read("data/applications/kelva-common_tests.desktop");
    EXPECT_NE(entry.find("Exec=\"" + clsShellEx::ProgramPath() + "\" %f \"/open Exec=evil\"\n"), std::string::npos)
        << entry;
    EXPECT_EQ(entry.find("\nExec=evil"), std::string::npos) << entry;
}

TEST_F(ShellExRegistry, DesktopRegistrationIsIdempotentAndKeepsEarlierTypes)
{
    // A second type adds its MIME type to the same entry's MimeType list; the extension works with
    // or without its dot, and each type gets its own package file.
    ASSERT_TRUE(clsShellEx::RegisterDesktopFileType("OvalixFile", ".ovx", "/opt/icons/ovx.ico", "/open"));
    ASSERT_TRUE(clsShellEx::RegisterDesktopFileType("OvalixGlobal", "gda", "/opt/icons/gda.ico", "/open"));
    const std::string entryPath = m_folder.file("data/applications/kelva-common_tests.desktop");
    const std::string entry = m_folder.read("data/applications/kelva-common_tests.desktop");
    EXPECT_NE(entry.find("Exec=\"" + clsShellEx::ProgramPath() + "\" %f \"/open\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=application/x-ovalixfile;application/x-ovalixglobal;\n"), std::string::npos) << entry;
    const std::string mime = m_folder.read("data/mime/packages/kelva-ovalixfile.xml");
    EXPECT_NE(mime.find("<glob pattern=\"*.ovx\"/>"), std::string::npos) << mime;

    // Registering a type that is already there must not rewrite the entry: content and
    // modification time both stay.
    const auto stamp = fs::last_write_time(entryPath);
    ASSERT_TRUE(clsShellEx::RegisterDesktopFileType("OvalixGlobal", "gda", "/opt/icons/gda.ico", "/open"));
    EXPECT_EQ(m_folder.read("data/applications/kelva-common_tests.desktop"), entry);
    EXPECT_EQ(fs::last_write_time(entryPath), stamp);

    // An empty type name fails.
    EXPECT_FALSE(clsShellEx::RegisterDesktopFileType("", "gda", "", "/open"));
}

TEST_F(ShellExRegistry, DesktopRegistrationFailureIsReportedNotThrown)
{
    // A plain file stands where the data folder would be, so the folders cannot be created; the
    // call must return false rather than throw.
    m_folder.write("blocker", "a file where a folder should be");
    setenv("XDG_DATA_HOME", m_folder.file("blocker").c_str(), 1);
    EXPECT_FALSE(clsShellEx::RegisterDesktopFileType("OvalixFile", "ovx", "", "/open"));
}
