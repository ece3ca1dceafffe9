#include "app/modRegistry.h"

#include "common/app_context.h"
#include "common/clsRegistry.h"
#include "common/locations.h"
#include "common/modMessage.h"
#include "common/number_text.h"
#include "platform/modal/modal.h"
#include "platform/os/registry_store.h"

#include <utility>
#include <vector>

namespace app {

namespace {

const char* const kLastFilesKey = "Software\\KELVA\\Ovalix\\LastFiles\\";

struct RunState {
    bool writeFailureReported = false;
    std::function<void()> drawFlagsReset;
    std::vector<const PendingSettings*> pending;
};

RunState& run()
{
    static RunState state;
    return state;
}

clsRegistry machine()
{
    clsRegistry reg;
    reg.Key(platform::HKEY_LOCAL_MACHINE);
    return reg;
}

// A store that refuses writes would otherwise lose every change without a
// word and reset the settings at every start; one report a run is enough.
void reportWriteFailure(const char* procedure)
{
    if (std::exchange(run().writeFailureReported, true))
        return;
    std::string text = "Die Einstellungen konnten nicht gespeichert werden (Registry: " +
                       platform::RegistryStore::defaultFolder() + ").";
    common::ShowMessage(20, text, platform::vbOKOnly + platform::vbExclamation, {}, procedure);
}

void readField(const SettingField& field, Settings& s, const std::string& text)
{
    const SettingRef ref = field.bind(s);
    if (text.empty()) {
        SetSettingFromText(ref, field.emptyText ? field.emptyText
                                                : SettingDefaultText(field, locations::ProgramFolder()));
        if (field.rule == SettingRule::FormatDigits)
            s.NumberAfterDecimal = 3;
        return;
    }
    switch (field.rule) {
    case SettingRule::ZeroReadsAsOne:
        SetSettingFromText(ref, numtext::Val(text) == 0 ? "1" : text);
        return;
    case SettingRule::ToolbarSide: {
        int16_t side = 0;
        if (SetSettingFromText(&side, text))
            *std::get<int16_t*>(ref) = side >= 1 && side <= 4 ? side : 1;
        return;
    }
    default:
        SetSettingFromText(ref, text);
    }
}

// Writes every value of `s`, with `format` as "Format"; false when a write failed.
bool WriteProfile(Settings& s, std::string format)
{
    // "Format" is bound to the application context whatever settings are
    // written: it holds the text to store while the tree is written, which
    // runs no event loop.
    std::swap(AppContext().NumberFormat, format);
    clsRegistry reg = machine();
    bool failed = false;
    // The settings reach the file in one write instead of one per value.
    clsRegistry::Batch batch;
    for (int k = 0; k < SettingsKeyCount; ++k) {
        const auto key = static_cast<SettingsKey>(k);
        reg.Path("");
        if (!reg.CreateKey(SettingsKeyPath(key))) {
            failed = true;
            continue;
        }
        reg.Path(SettingsKeyPath(key));
        for (const SettingField& field : SettingsFields()) {
            if (field.key != key)
                continue;
            // "SetFeatRow" records that the settings were reset. Only the run
            // that reset them writes it; any later store leaves it as it is,
            // so storing unchanged settings changes no stored value.
            if (field.rule == SettingRule::NotRead && !s.SetFeatRow)
                continue;
            if (!reg.SetValue(field.name, SettingText(field.bind(s))))
                failed = true;
        }
    }
    if (!batch.End())
        failed = true;
    std::swap(AppContext().NumberFormat, format);
    return !failed;
}

} // namespace

void ResetSettingsRun()
{
    AppSettings() = Settings{};
    run().writeFailureReported = false;
}

void SetDrawFlagsReset(std::function<void()> reset) { run().drawFlagsReset = std::move(reset); }

void GetProfile(ProfileRead read)
{
    const Settings before = AppSettings();
    AppContext().Language = 1;
    clsRegistry reg = machine();
    bool missing = false;
    for (const SettingField* field : SettingsReadOrder()) {
        if (field->rule == SettingRule::NotRead)
            continue;
        reg.Path(SettingsKeyPath(field->key));
        std::string text;
        if (!reg.GetValue(field->name, text)) {
            missing = true;
            continue;
        }
        readField(*field, AppSettings(), text);
    }
    if (missing)
        SetDefaultProfile();
    if (read == ProfileRead::KeepView)
        CopyView(before, AppSettings());
    if (missing)
        SetProfile();
    for (const PendingSettings* window : run().pending)
        window->Pending(AppSettings());
}

void SetProfile()
{
    Settings written = AppSettings();
    std::string format = AppContext().NumberFormat;
    for (const PendingSettings* window : run().pending)
        window->Confirmed(written, format);
    if (!WriteProfile(written, format))
        reportWriteFailure("SetProfile");
}

void AddPendingSettings(const PendingSettings* window) { run().pending.push_back(window); }

void RemovePendingSettings(const PendingSettings* window) { std::erase(run().pending, window); }

void SetDefaultProfile()
{
    const std::string folder = locations::ProgramFolder();
    for (const SettingField& field : SettingsFields())
        SetSettingFromText(field.bind(AppSettings()), SettingDefaultText(field, folder));
    if (run().drawFlagsReset)
        run().drawFlagsReset();
}

void GetProfileRememberGraphic() {}

void SetProfileRememberGraphic() {}

void GetDecimalSeparator()
{
    AppContext().Language = 1;
    // Linux keeps the separator in the locale; the Windows key only mirrors it.
    const std::string separator = DecimalSeparatorFromLocale();
    const std::string key = ".Default\\Control Panel\\International\\";
    clsRegistry reg;
    reg.Key(platform::HKEY_USERS);
    if (reg.CreateKey(key)) {
        reg.Path(key);
        reg.SetValue("sDecimal", separator);
    }
    AppContext().DecimalSeparator = separator;
}

void GetProfileLastFiles(RecentFiles& files)
{
    AppContext().Language = 1;
    clsRegistry reg = machine();
    reg.Path(kLastFilesKey);
    for (int n = 1; n <= RecentFiles::Count; ++n) {
        std::string text;
        if (reg.GetValue("LastFile" + std::to_string(n), text))
            files.SetItem(n, text);
    }
}

void AddLastFiles(RecentFiles& files, const std::string& currentFile) { files.Add(currentFile); }

void SetProfileLastFiles(const RecentFiles& files)
{
    clsRegistry reg = machine();
    bool failed = !reg.CreateKey(kLastFilesKey);
    if (!failed) {
        reg.Path(kLastFilesKey);
        for (int n = 1; n <= RecentFiles::Count; ++n)
            if (!reg.SetValue("LastFile" + std::to_string(n), files.Visible(n) ? files.FileName(n) : std::string()))
                failed = true;
    }
    if (failed)
        reportWriteFailure("SetProfileLastFiles");
}

} // namespace app
