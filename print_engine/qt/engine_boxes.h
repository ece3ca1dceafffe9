#pragma once
// Makes the Qt modal handler show the engine's boxes (ShowMsgBox,
// ShowInputBox) in frmLumo_MsgBoxEx and frmLumo_InputBoxEx. Programs that
// use the engine call it once, after installQtModalHandler().
#include "platform/modal/modal.h"

namespace print_engine {

void InstallEngineBoxes();
// Builds the box for the request, shows it modally and destroys it.
platform::CustomBoxResult ShowEngineBox(const platform::CustomBoxRequest& request);

} // namespace print_engine
