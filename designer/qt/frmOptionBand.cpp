/*
 * Builds the property dialog shared by the head, foot and detail bands. Its body has a show-grid
 * check box. Head and foot also get a height field in the number frame. Sync puts the band state
 * into the controls. ReadFields takes the controls back into the state on OK. CheckOk lets OK
 * close only when the height text is accepted.
 */
#include "designer/qt/frmOptionBand.h"

#include "designer/basLanguage.h"
#include "designer/qt/option_dialog_parts.h"
#include "platform/modal/modal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace designer {

using namespace option_parts;

frmOptionBand::frmOptionBand(QWidget* parent, const char* name, TextTable texts, const char* header,
                             bool withHeight)
    : OptionDialog(parent, name, texts, header, withHeight ? NumberFields::Height : NumberFields::None),
      m_withHeight(withHeight)
{
    chkShowGrid = CheckBox("chkShowGrid", 10);
    Body()->addWidget(chkShowGrid, 0, 0, Qt::AlignTop);
    // The box has no handler: its state is read on OK.
    connect(chkShowGrid, &QCheckBox::toggled, this, [this](bool on) { Band().ShowGrid = on; });
}

void frmOptionBand::Sync()
{
    ShowChecked(chkShowGrid, Band().ShowGrid);
    // Detail is built without a number frame, so txtHeight stays null there and each use of it is
    // guarded by m_withHeight.
    if (m_withHeight)
        txtHeight->setText(qs(Band().Height.text));
}

void frmOptionBand::ReadFields()
{
    Band().ShowGrid = chkShowGrid->isChecked();
    if (m_withHeight)
        Band().Height.text = txtHeight->text().toStdString();
}

bool frmOptionBand::CheckOk()
{
    // Without a height field there is nothing to refuse, so OK always closes the detail dialog.
    if (!m_withHeight)
        return true;
    // An empty text means the height is accepted. Any other text is shown as the warning, and the
    // dialog stays open.
    const std::string refusal = BandHeightRefusal(Band());
    if (refusal.empty())
        return true;
    platform::messageBox(refusal, platform::vbExclamation);
    return false;
}

frmOptionHead::frmOptionHead(QWidget* parent)
    : frmOptionBand(parent, "frmOptionHead", GetTextOptionHead, "imgOptionHead", true)
{
}
frmOptionFoot::frmOptionFoot(QWidget* parent)
    : frmOptionBand(parent, "frmOptionFoot", GetTextOptionFoot, "imgOptionFoot", true)
{
}
frmOptionDetail::frmOptionDetail(QWidget* parent)
    : frmOptionBand(parent, "frmOptionDetail", GetTextOptionDetail, "imgOptionDetail", false)
{
}

} // namespace designer
