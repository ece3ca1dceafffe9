#pragma once
// The main window as the file commands see it: records captions, states,
// windows and messages instead of showing them.
#include "app/modFileCommands.h"

#include <map>
#include <string>
#include <vector>

// The main window as the commands see it: records captions, states and windows.
struct FakeWindow : measurement::ResultView, measurement::MeasurementFileView, app::FileCommandsWindow {
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> states;
    std::vector<std::string> events;
    std::string activeChild;
    std::string lastError;
    int busyDepth = 0;

    void SetText(const std::string& control, const std::string& text) override { texts[control] = text; }
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void ReportError(const std::string& module, const std::string& procedure, const std::string& what) override
    {
        events.push_back("error " + module + "." + procedure);
        lastError = what;
    }
    std::string ApplicationText(int) override { return {}; }
    void ShowMessage(int id) override { events.push_back("message " + std::to_string(id)); }
    void ShowFailure(const std::string&) override { events.push_back("failure"); }
    void ShowGraphic() override {}
    void DisableCircleControls() override {}
    void ActivateSave(bool on) override { states["Save"] = on; }
    void SetMagnification(int16_t) override {}
    void SetGlobalDatas() override {}
    void EnableGlobalSave() override {}
    std::string ActiveChildForm() override { return activeChild; }
    void ActivateGraphic(bool on) override { states["Graphic"] = on; }
    void ActivatePrintPreview(bool on) override { states["PrintPreview"] = on; }
    void ShowValueWindow() override { events.push_back("show values"); }
    void UnloadValueWindow() override { events.push_back("unload values"); }
    void UnloadGraphicWindow() override { events.push_back("unload graphic"); }
    void DoEvents() override {}
    void EndCellEdit(bool commit) override { events.push_back(commit ? "commit edit" : "drop edit"); }
    // The nominal and tolerance fields: counted, valid unless a test says otherwise.
    bool CommitFields() override
    {
        ++fieldCommits;
        return fieldsValid;
    }
    int fieldCommits = 0;
    bool fieldsValid = true;
    void MeasurementReplaced() override { events.push_back("replaced"); }
};
