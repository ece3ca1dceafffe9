#pragma once
// The settings fixture with the shipped language files, so the dialogs show
// and the tests check their real texts.
#include "app/tests/settings_fixture.h"
#include "common/modLanguage.h"

#include <filesystem>

class DialogFixture : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        platform::overrideProgramFolder(std::filesystem::canonical(std::string(KELVA_TEST_DATA) + "/../../../data"));
        common::ResetLanguageName();
        app::GetProfile();
    }
    void TearDown() override
    {
        common::ResetLanguageName();
        SettingsFixture::TearDown();
    }
};
