#pragma once
// The print command's report, the one way a report is made (the program's
// Print and Preview, the report-pages tool, the tests): for the graphic
// report the circle graphic is drawn in print mode into a temporary file that
// the template's application-graphic elements show; the template is read
// into the holder with the placeholders resolved; the value report gets its
// table pages; the pages are composed and handed to the preview control.
// Every temporary file is gone when it returns, on every path.
#include "report/frmSheetsmith.h"
#include "report/modPageComposer.h"
#include "report/report_context.h"

#include <ctime>
#include <string>

namespace report {

enum class ReportKind { Graphic, Values };

struct ReportJob {
    ReportKind Kind = ReportKind::Graphic;
    std::string TemplateFile;
    bool PrintDirect = false;
    std::tm Now{}; // the date and time the placeholders print
};

// The report of `context`'s measurement and settings; the graphic report
// draws the graphic as `context`'s graphic state (view, switches) defines it.
// A graphic, template or table that fails stops the report with its
// message, and so does a template that would leave part of the page off the
// paper (PastThePaper); a cancelled placeholder question stops it with `cancelled` and
// no message. Nothing is handed over then.
ComposeResult PrintReport(frmSheetsmith& holder, const ReportJob& job, const ReportContext& context,
                          PreviewHandOff& handOff);

} // namespace report
