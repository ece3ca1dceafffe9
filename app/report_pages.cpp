#include "app/report_pages.h"

#include "app/modRegistry.h"
#include "platform/modal/modal.h"
#include "platform/os/version_info.h"

namespace app {

ReportPages::ReportPages(const measurement::MeasurementContext& m, report::PreviewHandOff& handOff)
    : m_m(m), m_handOff(handOff)
{
}

bool ReportPages::PrintReport(report::ReportKind kind, const std::string& templateFile, bool printIt)
{
    const report::PlaceholderSources sources{m_m, AppSettings(), FixedTime.value_or(report::LocalNow())};
    const report::ComposeResult result =
        report::PrintReport(m_holder, {kind, templateFile, printIt}, sources, m_handOff);
    if (!result.ok && !result.cancelled) {
        if (ShowFailure)
            ShowFailure(result.message);
        else
            platform::messageBox(result.message, platform::vbExclamation | platform::vbOKOnly,
                                 platform::programVersion().name);
    }
    return result.ok;
}

} // namespace app
