#pragma once
// A temporary registry, data folder (error log) and desktop data home, the
// program folder "/opt/ovalix", a fresh run of the settings and a scripted
// modal handler that fails the test on any unexpected dialog.
#include "app/modRegistry.h"
#include "common/app_context.h"
#include "common/tests/error_log_fixture.h"
#include "platform/modal/modal_script.h"
#include "platform/os/program_folder.h"
#include "platform/os/registry_store.h"

#include <cstdlib>
#include <memory>
#include <string>

class SettingsFixture : public ErrorLogFixture {
protected:
    void SetUp() override
    {
        ErrorLogFixture::SetUp();
        setenv("KELVA_REGISTRY_DIR", m_folder.file("registry").c_str(), 1);
        setenv("XDG_DATA_HOME", m_folder.file("xdg").c_str(), 1);
        platform::overrideProgramFolder("/opt/ovalix");
        AppContext() = ApplicationContext{};
        app::ResetSettingsRun();
        app::SetDrawFlagsReset({});
        m_script = std::make_unique<platform::ScriptedModal>([](const std::string& m) { ADD_FAILURE() << m; });
    }
    void TearDown() override
    {
        EXPECT_EQ(m_script->pending(), 0u) << "an expected dialog was not shown";
        m_script.reset();
        app::SetDrawFlagsReset({});
        platform::overrideProgramFolder({});
        unsetenv("KELVA_REGISTRY_DIR");
        unsetenv("XDG_DATA_HOME");
        ErrorLogFixture::TearDown();
    }

    static std::string key(const std::string& below) { return "Software\\KELVA\\Ovalix\\" + below; }

    // The stored text, or "<missing>".
    static std::string stored(const std::string& keyBelow, const std::string& name,
                              std::uint32_t root = platform::HKEY_LOCAL_MACHINE)
    {
        platform::RegistryValue v;
        if (!platform::RegistryStore().queryValue(root, key(keyBelow), name, v))
            return "<missing>";
        return v.data;
    }
    static void store(const std::string& keyBelow, const std::string& name, const std::string& text)
    {
        platform::RegistryStore s;
        s.createKey(platform::HKEY_LOCAL_MACHINE, key(keyBelow));
        s.setValue(platform::HKEY_LOCAL_MACHINE, key(keyBelow), name, platform::REG_SZ, text);
    }
    static void remove(const std::string& keyBelow, const std::string& name)
    {
        platform::RegistryStore().deleteValue(platform::HKEY_LOCAL_MACHINE, key(keyBelow), name);
    }
    // Points the registry at a folder below a plain file, where nothing can be written.
    void blockRegistry()
    {
        m_folder.write("blocker", "a file where the registry folder should be");
        setenv("KELVA_REGISTRY_DIR", m_folder.file("blocker/registry").c_str(), 1);
    }
    std::string errorLog() { return m_folder.read(common::ErrorLogFileName(m_now)); }

    std::unique_ptr<platform::ScriptedModal> m_script;
};
