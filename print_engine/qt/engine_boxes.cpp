/*
 * Routes the platform's custom box requests to the engine's own windows. InstallEngineBoxes
 * registers ShowEngineBox, which picks the input or message window by the request's kind and
 * returns the pressed button, together with the entry's text for an input box.
 */
#include "print_engine/qt/engine_boxes.h"

#include "platform/qt/modal_qt.h"
#include "print_engine/qt/frmLumo_InputBoxEx.h"
#include "print_engine/qt/frmLumo_MsgBoxEx.h"

#include <QLineEdit>

namespace print_engine {

platform::CustomBoxResult ShowEngineBox(const platform::CustomBoxRequest& request)
{
    if (request.kind == platform::CustomBoxKind::Input) {
        frmLumo_InputBoxEx box;
        box.Configure(request);
        box.exec();
        return {box.pressedButton(), box.txtInputValue->text().toStdString()};
    }
    frmLumo_MsgBoxEx box;
    box.Configure(request);
    box.exec();
    return {box.getButton(), {}};
}

void InstallEngineBoxes() { platform::setCustomBoxPresenter(&ShowEngineBox); }

} // namespace print_engine
