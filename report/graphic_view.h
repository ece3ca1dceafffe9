#pragma once
// What the circle graphic needs of the main window: its three read-out labels
// and its error dialog. The main window installs itself; without a view the
// read-outs go nowhere and errors show as a message box.
#include "report/graphic_failure.h"

#include <string>

namespace report {

class GraphicView {
public:
    virtual ~GraphicView() = default;
    // Captions of lblLeftTop, lblWidthHeight and lblDiff, set in this order.
    virtual void SetReadOuts(const std::string& leftTop, const std::string& widthHeight,
                             const std::string& diff) = 0;
    // The error dialog and log: ErrorMsg(true, module, procedure).
    virtual void ReportError(const std::string& module, const std::string& procedure,
                             const GraphicFailure& failure) = 0;
};

// Installs the view (nullptr removes it); the caller keeps it alive while installed.
void SetGraphicView(GraphicView* view);
GraphicView* CurrentGraphicView();

// ErrorMsg of a procedure of the coordinate-system module "EnhMetaFile".
void ReportGraphicError(const std::string& procedure, const GraphicFailure& failure);
// The drawing's own message: text 990 of the graphic texts on an overflow,
// else common text 61, a line break and the description; exclamation icon.
void ShowGraphicFailure(const GraphicFailure& failure);
// An exclamation box with text `id` of the graphic texts.
void ShowGraphicMessage(int16_t id);

} // namespace report
