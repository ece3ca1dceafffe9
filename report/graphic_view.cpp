/*
 * Keeps the installed GraphicView in one file-level pointer and sends the graphic's errors and
 * messages to that view's error dialog when one is installed, otherwise to an exclamation box
 * titled with the product code.
 */
#include "report/graphic_view.h"

#include "common/app_context.h"
#include "common/modTextLookup.h"
#include "platform/modal/modal.h"

namespace report {
namespace {
GraphicView* g_view = nullptr;

void Exclamation(const std::string& text)
{
    platform::messageBox(text, platform::vbOKOnly | platform::vbExclamation, AppContext().ProductCode);
}
} // namespace

void SetGraphicView(GraphicView* view) { g_view = view; }

GraphicView* CurrentGraphicView() { return g_view; }

void ReportGraphicError(const std::string& procedure, const GraphicFailure& failure)
{
    // Without a view, the module and procedure names are written into the box's text instead.
    if (g_view)
        g_view->ReportError("EnhMetaFile", procedure, failure);
    else
        Exclamation("EnhMetaFile." + procedure + ": " + failure.description);
}

void ShowGraphicFailure(const GraphicFailure& failure) { Exclamation(GraphicFailureText(failure)); }

void ShowGraphicMessage(int16_t id) { Exclamation(common::GetGraphicText(id)); }

} // namespace report
