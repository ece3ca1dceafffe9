#pragma once
// The print command's report: template read into the holder, table pages
// for the value report, pages composed and handed to the preview control,
// every temporary file deleted afterwards.
#include "report/frmSheetsmith.h"
#include "report/modPageComposer.h"

#include <string>

namespace report {

enum class ReportKind { Graphic, Values };

struct ReportJob {
    ReportKind Kind = ReportKind::Graphic;
    std::string TemplateFile;
    // The circle graphic drawn for this report (graphic report; may be empty).
    std::string AppGraphicFile;
    bool PrintDirect = false;
};

// A template that cannot be read stops the report with the reader's message;
// so does a value template without a usable table. Nothing is handed over
// then.
ComposeResult PrintReport(frmSheetsmith& holder, const ReportJob& job, const PlaceholderSources& sources,
                          PreviewHandOff& handOff);

} // namespace report
