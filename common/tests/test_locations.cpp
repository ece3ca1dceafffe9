/*
 * Tests how locations joins paths and chooses the program and data folders, and how the
 * application context takes its decimal separator from the locale. The folder tests steer the
 * choice through environment variables and platform::overrideProgramFolder. Each test puts these
 * back at the end, because environment changes and overrides last for the rest of the process.
 */
#include "common/locations.h"

#include "platform/os/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Locations, JoinPathAddsASeparatorOnlyWhenMissing)
{
    // A separator is inserted only when the folder is non-empty and does not already end in one.
    // An empty folder yields the file name alone, and the root folder yields a single slash.
    EXPECT_EQ(locations::JoinPath("/a/b", "c.log"), "/a/b/c.log");
    EXPECT_EQ(locations::JoinPath("/a/b/", "c.log"), "/a/b/c.log");
    EXPECT_EQ(locations::JoinPath("", "c.log"), "c.log");
    EXPECT_EQ(locations::JoinPath("/", "c.log"), "/c.log");
}

TEST(Locations, DataFolderIsTheWritableProgramFolder)
{
    unsetenv("KELVA_DATA_DIR");
    EXPECT_EQ(locations::ProgramFolder(), platform::programFolder());
    EXPECT_EQ(locations::DataFolder(), platform::programFolder()); // build/bin is writable
}

TEST(Locations, ReadOnlyProgramFolderSendsDataToTheUsersFolder)
{
    // With the program folder pointing at a path that cannot exist, DataFolder falls back to a
    // folder under XDG_DATA_HOME and creates it. The environment override then takes precedence
    // over that, and OverrideDataFolder takes precedence over the environment.
    const fs::path home = fs::temp_directory_path() / "kelva_locations_test";
    fs::remove_all(home);
    unsetenv("KELVA_DATA_DIR");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    platform::overrideProgramFolder("/nonexistent/kelva/program");

    const std::string folder = locations::DataFolder();
    EXPECT_EQ(folder, (home / "kelva" / "common_tests").string());
    EXPECT_TRUE(fs::is_directory(folder));

    setenv("KELVA_DATA_DIR", (home / "override").c_str(), 1);
    EXPECT_EQ(locations::DataFolder(), (home / "override").string());
    locations::OverrideDataFolder((home / "test").string());
    EXPECT_EQ(locations::DataFolder(), (home / "test").string());

    // An empty override switches the override off again.
    locations::OverrideDataFolder("");
    unsetenv("KELVA_DATA_DIR");
    unsetenv("XDG_DATA_HOME");
    platform::overrideProgramFolder("");
    fs::remove_all(home);
}

#include "common/app_context.h"

TEST(AppContext, LocaleNameAndSeparator)
{
    // The value is copied into a string, because the pointer getenv returns may not stay valid
    // across the setenv calls below.
    const char* saved = getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(UserLocaleName("LC_NUMERIC"), "C");
    EXPECT_EQ(DecimalSeparatorFromLocale(), ".");
    setenv("LC_ALL", "xx_NOWHERE.bogus", 1); // an unknown locale falls back to "."
    EXPECT_EQ(DecimalSeparatorFromLocale(), ".");
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");

    // decimalChar follows DecimalSeparator, and groupingChar is the other of comma and point. An
    // empty separator makes the point the decimal mark.
    ApplicationContext c;
    c.DecimalSeparator = ",";
    EXPECT_EQ(c.decimalChar(), ',');
    EXPECT_EQ(c.groupingChar(), '.');
    c.DecimalSeparator = "";
    EXPECT_EQ(c.decimalChar(), '.');
    EXPECT_EQ(c.groupingChar(), ',');
}
