/*
 * Builds the line's property dialog, with a colour button, a border check box and a preview frame.
 * The handlers write LineDialogState and call SyncPreview, which paints the frame's background
 * from BackColor and draws a box when Border is set. On OK only the positions are read and
 * checked.
 */
#include "designer/qt/frmOptionLine.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "designer/basLanguage.h"
#include "designer/qt/option_dialog_parts.h"
#include "platform/modal/modal.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>

namespace designer {

using namespace option_parts;

frmOptionLine::frmOptionLine(QWidget* parent)
    : OptionDialog(parent, "frmOptionLine", GetTextOptionLine, "imgOptionLine", NumberFields::Position)
{
    picLine = new QFrame(this);
    picLine->setObjectName("picLine");
    picLine->setMinimumSize(200, 40);
    // Without auto-fill the Window colour set in SyncPreview would not be painted.
    picLine->setAutoFillBackground(true);
    chkBorderStyle = CheckBox("chkBorderStyle", 10);
    btnColor = IconButton("btnColor", ColourPicture(), 31);
    Body()->addWidget(btnColor, 0, 0, Qt::AlignLeft);
    Body()->addWidget(picLine, 1, 0);
    Body()->addWidget(chkBorderStyle, 2, 0);
    Body()->setRowStretch(3, 1);
    connect(chkBorderStyle, &QCheckBox::toggled, this, &frmOptionLine::chkBorderStyle_Click);
    connect(btnColor, &ctlKELVA_Btn_09::Click, this, &frmOptionLine::btnColor_Click);
    // The constructor only draws the preview, leaving the check box to Sync.
    SyncPreview();
}

void frmOptionLine::Sync()
{
    ShowChecked(chkBorderStyle, Line().Border);
    SyncPositions(Line().pos);
    SyncPreview();
}

void frmOptionLine::SyncPreview()
{
    QPalette pal = picLine->palette();
    pal.setColor(QPalette::Window, Colour(Line().BackColor));
    pal.setColor(QPalette::WindowText, Qt::black);
    picLine->setPalette(pal);
    picLine->setFrameShape(Line().Border ? QFrame::Box : QFrame::NoFrame);
}

void frmOptionLine::chkBorderStyle_Click(bool checked)
{
    Line().Border = checked;
    SyncPreview();
}

void frmOptionLine::btnColor_Click()
{
    // The colour dialog starts at the current BackColor; the casts between int32 and uint32 carry
    // the same bits both ways.
    const platform::ColorResult r = platform::colorDialog({static_cast<std::uint32_t>(Line().BackColor), 0});
    // Cancelling leaves the colour as it was.
    if (r.cancelled)
        return;
    Line().BackColor = static_cast<std::int32_t>(r.color);
    SyncPreview();
}

void frmOptionLine::ReadFields() { ReadPositions(Line().pos); }
// The border and colour need no check, so OK depends only on the positions.
bool frmOptionLine::CheckOk() { return CheckPositionsOk(Line().pos); }

} // namespace designer
