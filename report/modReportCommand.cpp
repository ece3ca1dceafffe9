#include "report/modReportCommand.h"

#include "common/modSystem.h"
#include "platform/os/temp_file.h"
#include "report/graphic_view.h"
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

// Hands the pages on, saying first when a value did not fit its place and
// prints as "-----": the user learns why before looking at the pages.
class SayWhatDidNotFit : public PreviewHandOff {
public:
    SayWhatDidNotFit(PreviewHandOff& pages, const bool& narrowed) : m_pages(pages), m_narrowed(narrowed) {}
    void Preview(std::int16_t pageCount, const std::vector<std::string>& files) override
    {
        Say();
        m_pages.Preview(pageCount, files);
    }
    void PrintDirect(std::int16_t pageCount, const std::vector<std::string>& files, std::int16_t printFrom,
                     std::int16_t printTo, bool showPrinterDialog) override
    {
        Say();
        m_pages.PrintDirect(pageCount, files, printFrom, printTo, showPrinterDialog);
    }

private:
    void Say() const
    {
        if (m_narrowed)
            ShowGraphicMessage(kTooLargeToShow);
    }
    // The drawing's overflow message: the values are too large to be shown.
    static constexpr std::int16_t kTooLargeToShow = 990;
    PreviewHandOff& m_pages;
    const bool& m_narrowed;
};

} // namespace

ComposeResult PrintReport(frmSheetsmith& holder, const ReportJob& job, const ReportContext& context,
                          PreviewHandOff& handOff)
{
    bool narrowed = false;
    const PlaceholderSources sources{context.Measurement, context.Settings, job.Now, &narrowed};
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
    narrowed = narrowed || tables.narrowed;
    const PageGenerator generate = [&](const std::string& page, const std::string& table, std::string& why) {
        return GeneratePreview(holder.Template, page, table, sources, why, &narrowed);
    };
    SayWhatDidNotFit pages(handOff, narrowed);
    return CreatePreview(tableList, job.PrintDirect, generate, pages);
}

} // namespace report
