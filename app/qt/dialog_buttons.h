#pragma once
// The OK, Cancel and Apply buttons of the program's dialogs: the button
// control with its caption and tooltip from the common texts.
#include <cstdint>

class QHBoxLayout;
class QWidget;
class ctlKELVA_Btn_09;

namespace app {

// A button named `name` whose caption is common text captionId and whose
// tooltip is common text captionId + 1 (OK 1, Cancel 3, Apply 5).
ctlKELVA_Btn_09* MakeDialogButton(QWidget* parent, const char* name, int16_t captionId);

// The dialog's right-aligned button row: OK (the Enter button), Cancel (the
// Escape button) and, when `apply` is given, Apply.
QHBoxLayout* MakeDialogButtonRow(QWidget* parent, ctlKELVA_Btn_09*& ok, ctlKELVA_Btn_09*& cancel,
                                 ctlKELVA_Btn_09** apply = nullptr);

} // namespace app
