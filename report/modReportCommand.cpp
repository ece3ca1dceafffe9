#include "report/modReportCommand.h"

#include "report/modCreateObjects.h"
#include "report/modTablePages.h"

namespace report {

ComposeResult PrintReport(frmSheetsmith& holder, const ReportJob& job, const PlaceholderSources& sources,
                          PreviewHandOff& handOff)
{
    holder.GenerateNew();
    const std::string appGraphic = job.Kind == ReportKind::Graphic ? job.AppGraphicFile : std::string();
    const templates::SlzResult read = holder.OpenSLZ(job.TemplateFile, appGraphic, sources);
    if (!read.ok())
        return {false, 0, read.message};
    TablePageFiles tables;
    std::vector<std::string> tableList{std::string(), std::string()};
    if (job.Kind == ReportKind::Values) {
        std::string error;
        if (!CreateTableGraphic(holder.Template, sources.Measurement, sources.Settings, tables, error))
            return {false, 0, error};
        tableList = tables.Files();
    }
    const PageGenerator generate = [&](const std::string& page, const std::string& table, std::string& error) {
        return GeneratePreview(holder.Template, page, table, sources, error);
    };
    return CreatePreview(tableList, job.PrintDirect, generate, handOff);
}

} // namespace report
