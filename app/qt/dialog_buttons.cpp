/*
 * Creates dialog buttons with captions and tooltips from the common texts, and lays OK, Cancel and
 * an optional Apply out in one horizontal row. Both functions give each button the given parent
 * and return it, so the caller connects the clicks.
 */
#include "app/qt/dialog_buttons.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"

#include <QHBoxLayout>

namespace app {

ctlKELVA_Btn_09* MakeDialogButton(QWidget* parent, const char* name, int16_t captionId)
{
    auto* button = new ctlKELVA_Btn_09(parent);
    button->setObjectName(name);
    button->setCaption(QString::fromStdString(common::GetCommonText(captionId)));
    button->setToolTip(QString::fromStdString(common::GetCommonText(static_cast<int16_t>(captionId + 1))));
    button->setMinimumSize(90, 25);
    return button;
}

QHBoxLayout* MakeDialogButtonRow(QWidget* parent, ctlKELVA_Btn_09*& ok, ctlKELVA_Btn_09*& cancel,
                                 ctlKELVA_Btn_09** apply)
{
    ok = MakeDialogButton(parent, "btnOK", 1);
    cancel = MakeDialogButton(parent, "btnCancel", 3);
    cancel->setCancel(true);
    // Named, or Qt makes the first auto-default button ("...") the one
    // Enter in a field presses.
    ok->setDefault(true);
    // The layout has no parent here, so it belongs to whatever layout or dialog the caller puts it
    // in.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    if (apply) {
        *apply = MakeDialogButton(parent, "btnApply", 5);
        row->addWidget(*apply);
    }
    return row;
}

} // namespace app
