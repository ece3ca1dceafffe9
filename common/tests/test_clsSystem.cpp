/*
 * Checks the system helpers against the shared ApplicationContext. The folder getters read its
 * WindowsFolder and SystemFolder fields, while the user, version and temp-file helpers read the
 * running host. Tests that change AppContext() assign a default ApplicationContext again at the
 * end, so later tests start from defaults.
 */
#include "common/app_context.h"
#include "common/clsSystem.h"
#include "common/modGetSysPath.h"
#include "common/modSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(clsSystem, FoldersAreConfigurableAndEmptyByDefault)
{
    // In a default context both folders are empty, and every getter returns an empty string
    // whether or not a trailing separator is asked for.
    AppContext() = ApplicationContext{};
    EXPECT_EQ(clsSystem::WinDir(), "");
    EXPECT_EQ(clsSystem::WinSysDir(), "");
    EXPECT_EQ(GetWindowsPath(true), "");
    EXPECT_EQ(GetSystemPath(false), "");

    // WindowsFolder is set without a trailing slash and SystemFolder with one. WinDir adds the
    // slash and WinSysDir keeps the one given. GetWindowsPath(false) returns the bare folder, and
    // GetSystemPath(true) appends a slash even after an existing one.
    AppContext().WindowsFolder = "/opt/win";
    AppContext().SystemFolder = "/opt/win/system/";
    EXPECT_EQ(clsSystem::WinDir(), "/opt/win/");
    EXPECT_EQ(clsSystem::WinSysDir(), "/opt/win/system/");
    EXPECT_EQ(GetWindowsPath(false), "/opt/win");
    EXPECT_EQ(GetWindowsPath(true), "/opt/win/");
    EXPECT_EQ(GetSystemPath(true), "/opt/win/system//"); // appended even after a separator
    AppContext() = ApplicationContext{};
}

TEST(clsSystem, VersionUserAndComputer)
{
    EXPECT_EQ(clsSystem::Version(), 95);
    // User(0) and User(2) must both equal the host name from gethostname, while User(1) only has
    // to be non-empty.
    EXPECT_FALSE(clsSystem::User(1).empty());
    char host[256] = {};
    // One byte is held back from gethostname, so the zero-filled buffer stays terminated even if
    // the name is cut.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(clsSystem::User(2), host);
    EXPECT_EQ(clsSystem::User(0), host);
}

TEST(modSystem, CreateTempFileGivesDistinctExistingEmptyFiles)
{
    // Each call must create a new empty file named with the prefix ~P_ and the extension .tmp.
    // Each file is removed after its checks.
    const std::string a = CreateTempFile();
    const std::string b = CreateTempFile();
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    for (const auto& path : {a, b}) {
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(fs::file_size(path), 0u);
        EXPECT_EQ(fs::path(path).filename().string().rfind("~P_", 0), 0u);
        EXPECT_EQ(fs::path(path).extension(), ".tmp");
        fs::remove(path);
    }
}

TEST(modSystem, NtBranchSetsGermanMessages)
{
    // IsNT is copied from IsWinNT, which must be true here. CheckHelpAuthor then moves Language
    // from 2 to 1.
    EXPECT_TRUE(IsWinNT());
    AppContext().Language = 2;
    AppContext().IsNT = IsWinNT();
    CheckHelpAuthor();
    EXPECT_EQ(AppContext().Language, 1);
    AppContext() = ApplicationContext{};
}
