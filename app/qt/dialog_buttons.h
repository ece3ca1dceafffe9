#pragma once
// The OK, Cancel and Apply buttons of the program's dialogs: the button
// control with its caption and tooltip from the common texts.
#include <cstdint>

class QWidget;
class ctlKELVA_Btn_09;

namespace app {

// A button named `name` whose caption is common text captionId and whose
// tooltip is common text captionId + 1 (OK 1, Cancel 3, Apply 5).
ctlKELVA_Btn_09* MakeDialogButton(QWidget* parent, const char* name, int16_t captionId);

} // namespace app
