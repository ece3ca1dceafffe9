#pragma once
// Error-log tests: a temporary data folder, a fixed clock (m_now), a fixed
// system and the program "Ovalix 2.5.2"; all restored afterwards.
#include "common/locations.h"
#include "common/modErrorLog.h"
#include "common/tests/temp_folder.h"
#include "platform/os/version_info.h"

#include <gtest/gtest.h>

class ErrorLogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedVersion = platform::programVersion();
        platform::setProgramVersion({"Ovalix", "", 2, 5, 2, "KELVA", ""});
        locations::OverrideDataFolder(m_folder.path());
        common::SetErrorLogClock([this] { return m_now; });
        common::SetSystemInfoSource([] { return common::SystemInfo{"Linux", 6, 1, 76, "-18-amd64"}; });
    }
    void TearDown() override
    {
        locations::OverrideDataFolder({});
        common::SetErrorLogClock({});
        common::SetSystemInfoSource({});
        platform::setProgramVersion(m_savedVersion);
    }

    TempFolder m_folder;
    common::LocalTime m_now{2026, 12, 14, 9, 5, 7};
    platform::VersionInfo m_savedVersion;
};
