/*
 * Tests clsINI and the win.ini decimal lookup in modIni. IniTest points a fresh clsINI at
 * Settings.ini in a temporary folder before each test. Several calls create the file they are
 * given when it is missing. Lists of sections or keys come back as names joined by NUL characters.
 */
#include "common/app_context.h"
#include "common/clsINI.h"
#include "common/locations.h"
#include "common/modIni.h"

#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
class IniTest : public ::testing::Test {
protected:
    void SetUp() override { ini.Inifile(tmp.file("Settings.ini")); }
    TempFolder tmp;
    clsINI ini;
};
} // namespace

TEST_F(IniTest, GetValueTreatsMissingEmptyAndNotFoundAlike)
{
    tmp.write("win.ini", "[intl]\nsDecimal=,\nEmpty=\nOdd=NotFound\nLong=" + std::string(300, 'x') + "\n");
    ini.Name(tmp.file("win.ini"));
    EXPECT_EQ(ini.GetValue("intl", "sDecimal"), ",");
    // Section and key names match regardless of case. A missing key, an empty value and the
    // literal NotFound all read as empty.
    EXPECT_EQ(ini.GetValue("INTL", "SDECIMAL"), ",");
    EXPECT_EQ(ini.GetValue("intl", "Missing"), "");
    EXPECT_EQ(ini.GetValue("intl", "Empty"), "");
    EXPECT_EQ(ini.GetValue("intl", "Odd"), "");
    // A 300-character value comes back cut to 255 characters.
    EXPECT_EQ(ini.GetValue("intl", "Long").size(), 255u);
    EXPECT_TRUE(ini.SetValue("intl", "sList", ";"));
    EXPECT_EQ(ini.GetValue("intl", "sList"), ";");
}

TEST_F(IniTest, InifileSetsTheSectionNames)
{
    // The section name is the file name without its extension.
    EXPECT_EQ(ini.SectionName(), "Settings");
    EXPECT_EQ(ini.DefaultSectionName(), "Settings");
    ini.Inifile(tmp.file("noextension"));
    EXPECT_EQ(ini.SectionName(), "noextension");
    // Changing the file through SetDefaultINIFilePath leaves the section name as it was.
    ini.SetDefaultINIFilePath(tmp.file("other.ini"));
    EXPECT_EQ(ini.Inifile(), tmp.file("other.ini"));
    EXPECT_EQ(ini.SectionName(), "noextension");
}

TEST_F(IniTest, GetKeyValueWritesTheDefaultOfAMissingOrEmptyKey)
{
    // A missing key with no default given gets <not_set>, which is also written to the file. A
    // later default is then ignored because the key now has that value.
    EXPECT_EQ(ini.GetKeyValue("Key"), "<not_set>");
    EXPECT_EQ(tmp.read("Settings.ini"), "[Settings]\r\nKey=<not_set>\r\n");
    EXPECT_EQ(ini.GetKeyValue("Key", "other"), "<not_set>"); // now read from the file

    ini.SetKey("Blank");
    // An empty key is treated like a missing one, so the default 7 is returned and stored.
    EXPECT_EQ(ini.GetKeyValue("Blank", "7"), "7");
    EXPECT_EQ(ini.GetKeyValue("Blank"), "7");
    // Asking for the version also stores IniVersion=1.0 in the file.
    EXPECT_EQ(ini.GetVersion(), "1.0");
    EXPECT_NE(tmp.read("Settings.ini").find("IniVersion=1.0"), std::string::npos);
}

TEST_F(IniTest, ANewObjectCreatesTheDefaultFileInTheDataFolder)
{
    locations::OverrideDataFolder(tmp.file("data"));
    clsINI fresh;
    // The default file is the data folder plus the test program's name with .ini.
    EXPECT_EQ(fresh.Inifile(), tmp.file("data/common_tests.ini"));
    EXPECT_EQ(fresh.SectionName(), "common_tests");
    fresh.GetKeyValue("Any", "x");
    EXPECT_TRUE(fs::exists(tmp.file("data/common_tests.ini")));
    locations::OverrideDataFolder("");
}

TEST_F(IniTest, TheFileNamedIsTheOneEnsured)
{
    // A file passed by name is the one created, while the object's own Settings.ini is left
    // untouched.
    EXPECT_EQ(ini.GetSections(tmp.file("named.ini")), "");
    EXPECT_TRUE(fs::exists(tmp.file("named.ini")));
    EXPECT_FALSE(fs::exists(tmp.file("Settings.ini")));

    // A file inside a missing folder cannot be created, and the failure shows up in FileError.
    ini.GetKeyValue("K", "v", "S", tmp.file("missing_folder/x.ini"));
    EXPECT_FALSE(ini.FileError().empty());
}

TEST_F(IniTest, SectionsAndKeys)
{
    EXPECT_EQ(ini.GetNumberOfSections(), 0);
    tmp.write("Settings.ini", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    // Names are separated by a NUL with none after the last one, hence the explicit length of 3.
    EXPECT_EQ(ini.GetSections(), std::string("A\0B", 3));
    EXPECT_EQ(ini.GetNumberOfSections(), 2);
    EXPECT_EQ(ini.GetKeysInSection("A"), std::string("x\0y", 3));
    EXPECT_EQ(ini.GetNumberOfKeysInSection("A"), 2);
    EXPECT_EQ(ini.GetNumberOfKeysInSection("None"), 0);

    ini.DeleteKey("x", "A");
    EXPECT_EQ(ini.GetKeysInSection("A"), "y");
    // DeleteKeyValue empties the value but keeps the key listed.
    ini.DeleteKeyValue("y", "A");
    EXPECT_EQ(ini.GetKeysInSection("A"), "y");
    ini.DeleteSection("A");
    EXPECT_EQ(ini.GetSections(), "B");
    ini.DeleteAllSections();
    EXPECT_EQ(ini.GetNumberOfSections(), 0);
}

TEST_F(IniTest, ManySectionsAreAllListed)
{
    // More than the 1024 characters the section list once had room for.
    std::string content;
    // 40 names of about 40 characters each make a list far beyond 1024 characters.
    for (int i = 0; i < 40; ++i)
        content += "[A rather long section name, number " + std::to_string(i) + "]\r\nk=v\r\n";
    tmp.write("Settings.ini", content);
    EXPECT_EQ(ini.GetNumberOfSections(), 40);
    ini.DeleteAllSections();
    EXPECT_EQ(ini.GetNumberOfSections(), 0);
}

TEST_F(IniTest, RenameSectionAndKeyCopyValuesVerbatim)
{
    tmp.write("Settings.ini", "[Y]\r\na=1\r\nempty=\r\n[Other]\r\nq=9\r\n");
    // The new name comes first and the old name second. Section Y becomes X and is now listed
    // after Other. An empty value is copied as empty, not as <not_set>.
    ini.RenameSection("X", "Y");
    EXPECT_EQ(ini.GetSections(), std::string("Other\0X", 7));
    EXPECT_EQ(ini.GetKeysInSection("X"), std::string("a\0empty", 7));
    EXPECT_NE(tmp.read("Settings.ini").find("empty=\r\n"), std::string::npos);
    EXPECT_EQ(tmp.read("Settings.ini").find("<not_set>"), std::string::npos);

    // RenameKey takes the old name and then the new one, and the renamed key moves to the end.
    // Renaming a missing key leaves the file byte for byte unchanged.
    ini.RenameKey("a", "b", "X");
    EXPECT_EQ(ini.GetKeysInSection("X"), std::string("empty\0b", 7));
    const std::string before = tmp.read("Settings.ini");
    ini.RenameKey("missing", "c", "X");
    EXPECT_EQ(tmp.read("Settings.ini"), before);
}

TEST(modIni, DecimalFromWinIni)
{
    TempFolder tmp;
    // The global context is reset before and after, so the separator starts at its default comma
    // and nothing leaks into other tests.
    AppContext() = ApplicationContext{};
    EXPECT_FALSE(GetDecimalFromWinIni()); // no Windows folder
    EXPECT_EQ(AppContext().DecimalSeparator, ",");

    AppContext().WindowsFolder = tmp.path();
    EXPECT_FALSE(GetDecimalFromWinIni()); // no win.ini in it
    EXPECT_EQ(AppContext().DecimalSeparator, ",");

    tmp.write("win.ini", "[intl]\r\niCountry=49\r\n");
    // A win.ini without sDecimal still counts as found, and the separator becomes empty.
    EXPECT_TRUE(GetDecimalFromWinIni());
    EXPECT_EQ(AppContext().DecimalSeparator, "");

    tmp.write("win.ini", "[intl]\r\nsDecimal=.\r\n");
    EXPECT_TRUE(GetDecimalFromWinIni());
    EXPECT_EQ(AppContext().DecimalSeparator, ".");
    AppContext() = ApplicationContext{};
}
