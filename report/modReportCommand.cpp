#include "report/modReportCommand.h"

#include "common/modSystem.h"
#include "platform/os/temp_file.h"
#include "report/modApplicationGraphic.h"
#include "report/modCreateObjects.h"
#include "report/modGraphicState.h"
#include "report/modTablePages.h"
#include "report/modTemplateElements.h"

namespace report {

namespace {

// The circle graphic as the report shows it, into the temporary file.
bool DrawReportGraphic(const std::string& file, const ReportContext& context, std::string& error)
{
    if (file.empty())
        return false; // the reason is CreateTempFile's
    const PrintModeScope printMode(context.Graphic);
    const std::optional<GraphicFailure> failure = WriteApplicationGraphic(file, context);
    if (failure)
        error = GraphicFailureText(*failure);
    return !failure;
}

} // namespace

ComposeResult PrintReport(frmSheetsmith& holder, const ReportJob& job, const ReportContext& context,
                          PreviewHandOff& handOff)
{
    const PlaceholderSources sources{context.Measurement, context.Settings, job.Now};
    const bool withGraphic = job.Kind == ReportKind::Graphic;
    std::string error;
    // ".tmp", as the template's picture elements expect of the circle graphic's file.
    const platform::TempFile graphic{withGraphic ? CreateTempFile(&error) : std::string()};
    if (withGraphic && !DrawReportGraphic(graphic.path(), context, error))
        return {false, 0, error};
    holder.GenerateNew();
    const templates::SlzResult read = holder.OpenSLZ(job.TemplateFile, graphic.path(), sources);
    if (!read.ok()) {
        ComposeResult stopped{false, 0, read.message};
        stopped.cancelled = read.cancelled();
        return stopped;
    }
    // No paging can bring a foot band or points below the paper's edge back
    // onto it: the template is refused, and Sheetsmith shows where it is wrong.
    if (const auto past = PastThePaper(holder.Template))
        return {false, 0, DoesNotFitThePaper(job.TemplateFile, *past)};
    TablePageFiles tables;
    std::vector<std::string> tableList{std::string(), std::string()};
    if (job.Kind == ReportKind::Values) {
        if (!CreateTableGraphic(holder.Template, sources.Measurement, sources.Settings, tables, error))
            return {false, 0, error};
        tableList = tables.Files();
    }
    const PageGenerator generate = [&](const std::string& page, const std::string& table, std::string& why) {
        return GeneratePreview(holder.Template, page, table, sources, why);
    };
    return CreatePreview(tableList, job.PrintDirect, generate, handOff);
}

} // namespace report
