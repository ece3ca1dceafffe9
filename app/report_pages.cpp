#include "app/report_pages.h"

#include "app/modRegistry.h"
#include "platform/modal.h"
#include "platform/version_info.h"
#include "report/modCreateObjects.h"
#include "report/modTablePages.h"

namespace app {

report::ReportSettings ReportSettingsFrom(const Settings& s)
{
    report::ReportSettings r;
    r.Company = s.Company;
    r.Street = s.Street;
    r.Place = s.Place;
    r.Tel = s.Tel;
    r.Fax = s.Fax;
    r.Mobil = s.Mobil;
    r.eMail = s.eMail;
    r.WWW = s.WWW;
    r.Auditor = s.Auditor;
    r.Division = s.Division;
    r.PrintValueCart = s.PrintValueCart;
    r.PrintValuePol = s.PrintValuePol;
    r.PathFileGraphicTemplate = s.PathFileGraphicTemplate;
    r.PathFileValueTemplate = s.PathFileValueTemplate;
    return r;
}

ReportPages::ReportPages(const measurement::MeasurementContext& m, report::PreviewHandOff& handOff)
    : m_m(m), m_handOff(handOff)
{
}

void ReportPages::Fail(const std::string& message)
{
    if (ShowFailure)
        ShowFailure(message);
    else
        platform::messageBox(message, platform::vbExclamation | platform::vbOKOnly, platform::programVersion().name);
}

void ReportPages::GenerateNew()
{
    m_holder.GenerateNew();
}

bool ReportPages::OpenSLZ(const std::string& templateFile, const std::string& graphicFile)
{
    m_settings = ReportSettingsFrom(AppSettings());
    const report::PlaceholderSources sources{m_m, m_settings, report::LocalNow()};
    const templates::SlzResult read = m_holder.OpenSLZ(templateFile, graphicFile, sources);
    if (!read.ok()) {
        if (!read.cancelled()) // a question about a placeholder was cancelled: no report, no message
            Fail(read.message);
        return false;
    }
    return true;
}

bool ReportPages::CreateTableGraphic(std::vector<std::string>& files)
{
    report::TablePageFiles tables;
    std::string error;
    const bool ok = report::CreateTableGraphic(m_holder.Template, m_m, m_settings, tables, error);
    // The caller deletes the table pages, also those of a failed run.
    files = tables.Files();
    for (platform::TempFile& page : tables.pages)
        page.release();
    if (!ok)
        Fail(error);
    return ok;
}

bool ReportPages::CreatePreview(std::vector<std::string>& files, const std::string& /*graphicFile*/, bool printIt)
{
    // The graphic file reached the template's picture elements in OpenSLZ.
    const report::PlaceholderSources sources{m_m, m_settings, report::LocalNow()};
    const report::PageGenerator generate = [&](const std::string& page, const std::string& table,
                                               std::string& error) {
        return report::GeneratePreview(m_holder.Template, page, table, sources, error);
    };
    const report::ComposeResult result = report::CreatePreview(files, printIt, generate, m_handOff);
    if (!result.ok)
        Fail(result.message);
    return result.ok;
}

} // namespace app
