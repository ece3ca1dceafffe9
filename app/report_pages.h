#pragma once
// The report side of the print dispatch: the template holder, the value
// table pages and the page composer, with the preview control behind a
// hand-off. A failure is shown to the user with the report's own message.
#include "app/Settings.h"
#include "app/modFileCommands.h"
#include "report/frmSheetsmith.h"
#include "report/modPageComposer.h"
#include "report/report_settings.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

// The texts and switches of the settings that the report pages print.
report::ReportSettings ReportSettingsFrom(const Settings& settings);

class ReportPages : public ReportComposer {
public:
    ReportPages(const measurement::MeasurementContext& m, report::PreviewHandOff& handOff);

    void GenerateNew() override;
    bool OpenSLZ(const std::string& templateFile, const std::string& graphicFile) override;
    bool CreateTableGraphic(std::vector<std::string>& files) override;
    bool CreatePreview(std::vector<std::string>& files, const std::string& graphicFile, bool printIt) override;

    // Shows a failure; a message box unless replaced (tests).
    std::function<void(const std::string& message)> ShowFailure;

private:
    void Fail(const std::string& message);

    const measurement::MeasurementContext& m_m;
    report::PreviewHandOff& m_handOff;
    report::frmSheetsmith m_holder;
    // Taken from the settings when the template is read, so every placeholder
    // of one report sees the same texts.
    report::ReportSettings m_settings;
};

} // namespace app
