#pragma once
// The program's side of the report pipeline: it hands the report what it
// reads (the measurement, the settings and the graphic state it was given,
// the time) and shows a failure with the report's own message.
#include "app/modFileCommands.h"
#include "report/frmSheetsmith.h"
#include "report/modPageComposer.h"
#include "report/report_context.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace app {

class ReportPages : public ReportComposer {
public:
    // The context's objects outlive the pages object.
    ReportPages(const report::ReportContext& context, report::PreviewHandOff& handOff);

    bool PrintReport(report::ReportKind kind, const std::string& templateFile, bool printIt) override;

    // Shows a failure; a message box unless replaced (tests).
    std::function<void(const std::string& message)> ShowFailure;
    // The date and time the placeholders print; the moment of the report
    // unless fixed (reproducible pages).
    std::optional<std::tm> FixedTime;

private:
    report::ReportContext m_context;
    report::PreviewHandOff& m_handOff;
    report::frmSheetsmith m_holder;
};

} // namespace app
