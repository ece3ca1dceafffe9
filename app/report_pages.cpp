/*
 * Builds a report job from the kind, template file, print flag and a time, runs
 * report::PrintReport with the held frmSheetsmith and the hand-off, and shows any failure that is
 * not a cancellation.
 */
#include "app/report_pages.h"

#include "app/modRegistry.h"
#include "platform/modal/modal.h"
#include "platform/os/version_info.h"

namespace app {

ReportPages::ReportPages(const report::ReportContext& context, report::PreviewHandOff& handOff)
    : m_context(context), m_handOff(handOff)
{
}

bool ReportPages::PrintReport(report::ReportKind kind, const std::string& templateFile, bool printIt)
{
    // FixedTime, when set, replaces the current local time, so the placeholders print the same
    // date on every run.
    const report::ReportJob job{kind, templateFile, printIt, FixedTime.value_or(report::LocalNow())};
    const report::ComposeResult result = report::PrintReport(m_holder, job, m_context, m_handOff);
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
