/*
 * Turns result-view calls into text lines. Numbered messages and failures append a line and mark
 * the run failed, while error-log reports only append a line.
 */
#include "measurement/console_result_view.h"

namespace measurement {

void ConsoleResultView::ShowMessage(int textId)
{
    failed = true;
    // Known ids have fixed wording; any other id gets a generic line with its number, for example
    // "message 205: the points cannot be evaluated".
    switch (textId) {
    case 200: messages += "message 200: no valid plane (XY, YZ or ZX)\n"; break;
    case 201: messages += "message 201: fewer than three points\n"; break;
    case 213: messages += "message 213: the points lie on one line, no circle goes through them\n"; break;
    case 218: messages += "message 218: a result is too large for a 32-bit number, it shows as -----\n"; break;
    default: messages += "message " + std::to_string(textId) + ": the points cannot be evaluated\n"; break;
    }
}

void ConsoleResultView::ShowFailure(const std::string& description)
{
    failed = true;
    messages += description + "\n";
}

void ConsoleResultView::ReportError(const std::string& module, const std::string& procedure,
                                    const std::string& description)
{
    // `failed` is not set, so a logged error alone does not fail the tool.
    messages += module + "." + procedure + ": " + description + "\n";
}

} // namespace measurement
