/*
 * Checks that the program folder resolves to the folder holding this test binary, with upper-case
 * and as-is name forms, and that an override replaces it until an empty path clears it.
 */
#include "platform/os/program_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable)
{
    namespace fs = std::filesystem;
    fs::path folder = platform::programFolder();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::exists(folder / "platform_os_tests"));
    EXPECT_EQ(platform::programExeName(), "PLATFORM_OS_TESTS");
    EXPECT_EQ(platform::programFileName(), "platform_os_tests");
}

TEST(ProgramFolder, OverrideWinsUntilCleared)
{
    platform::overrideProgramFolder("/tmp/fixture");
    EXPECT_EQ(platform::programFolder(), "/tmp/fixture");
    // An empty path clears the override, so the lookup falls back to the running executable's
    // folder.
    platform::overrideProgramFolder("");
    EXPECT_NE(platform::programFolder(), "/tmp/fixture");
}
