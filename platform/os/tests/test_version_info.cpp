/*
 * Checks that versionText joins the three numbers with dots and that programVersion returns what
 * setProgramVersion stored.
 */
#include "platform/os/version_info.h"

#include <gtest/gtest.h>

TEST(VersionInfo, TextJoinsThreeNumbersWithDots)
{
    platform::VersionInfo v{"Ovalix", "", 2, 5, 12, "KELVA", ""};
    EXPECT_EQ(v.versionText(), "2.5.12");
}

TEST(VersionInfo, ProgramVersionIsWhatMainSet)
{
    // Overwrites the process-wide record, so tests running after this one see it.
    platform::setProgramVersion({"Sheetsmith", "designer", 1, 0, 3, "KELVA", "(C)"});
    EXPECT_EQ(platform::programVersion().name, "Sheetsmith");
    EXPECT_EQ(platform::programVersion().versionText(), "1.0.3");
}
