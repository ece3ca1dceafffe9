#include "app/qt/dialog_buttons.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"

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

} // namespace app
