/*
 * Builds the shared property dialog for text boxes and labels: a line-edit preview, a border check
 * box, three alignment radio buttons, and font and colour buttons, all placed in the OptionDialog
 * body grid. Each handler first writes the changed setting into the TextDialogState the dialog
 * holds and then calls SyncPreview. SyncPreview redraws the preview's font, colours, frame,
 * alignment and text from that state alone. Sync pushes the whole state into the controls,
 * ReadFields pulls the typed text and the positions back, and CheckOk validates the positions. The
 * two subclasses differ only in the names, texts and tooltip setting they pass.
 */
#include "designer/qt/frmOptionText.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "designer/basLanguage.h"
#include "designer/qt/option_dialog_parts.h"
#include "platform/modal/modal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace designer {

using namespace option_parts;

frmOptionTextBase::frmOptionTextBase(QWidget* parent, const char* name, TextTable texts, const char* header,
                                     const char* preview, bool optionToolTips)
    : OptionDialog(parent, name, texts, header, NumberFields::Position)
{
    m_preview = new QLineEdit(this);
    m_preview->setObjectName(preview);
    m_preview->setToolTip(OptionDialog::Text(40));
    // The preview doubles as the text field: textEdited below copies each keystroke into the
    // state.
    m_preview->setMinimumSize(240, 60);
    m_preview->setAutoFillBackground(true);
    chkBorderStyle = CheckBox("chkBorderStyle", 10);
    optAlignmentLeft = Option("optAlignmentLeft", 11);
    optAlignmentCentre = Option("optAlignmentCentre", 12);
    optAlignmentRight = Option("optAlignmentRight", 13);
    // Only the label dialog passes true here; the text box gets no tooltips on its alignment
    // options.
    if (optionToolTips) {
        optAlignmentLeft->setToolTip(OptionDialog::Text(32));
        optAlignmentCentre->setToolTip(OptionDialog::Text(33));
        optAlignmentRight->setToolTip(OptionDialog::Text(34));
    }
    btnFont = IconButton("btnFont", FontPicture(), 30);
    btnColor = IconButton("btnColor", ColourPicture(), 31);

    auto* tools = new QHBoxLayout;
    tools->addWidget(btnFont);
    tools->addWidget(btnColor);
    tools->addStretch();
    // Row 0 holds the font and colour buttons and row 1 the preview, each spanning all three
    // columns. Row 2 holds the border box, row 3 the three options, and row 4 takes the spare
    // height.
    Body()->addLayout(tools, 0, 0, 1, 3);
    Body()->addWidget(m_preview, 1, 0, 1, 3);
    Body()->addWidget(chkBorderStyle, 2, 0, 1, 3);
    Body()->addWidget(optAlignmentLeft, 3, 0);
    Body()->addWidget(optAlignmentCentre, 3, 1);
    Body()->addWidget(optAlignmentRight, 3, 2);
    Body()->setRowStretch(4, 1);

    connect(chkBorderStyle, &QCheckBox::toggled, this, &frmOptionTextBase::chkBorderStyle_Click);
    // Alignment is coded 0 left, 1 right, 2 centre, the same mapping Sync and SyncPreview read.
    // Toggled also fires for the button being switched off, so only the one turning on writes the
    // state.
    connect(optAlignmentLeft, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAlignment_Click(0);
    });
    connect(optAlignmentRight, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAlignment_Click(1);
    });
    connect(optAlignmentCentre, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAlignment_Click(2);
    });
    // textEdited fires for user edits only, not for setText in SyncPreview, so this cannot loop
    // back.
    connect(m_preview, &QLineEdit::textEdited, this, [this](const QString& t) { Text().Text = t.toStdString(); });
    connect(btnFont, &ctlKELVA_Btn_09::Click, this, &frmOptionTextBase::btnFont_Click);
    connect(btnColor, &ctlKELVA_Btn_09::Click, this, &frmOptionTextBase::btnColor_Click);
    SyncPreview();
}

void frmOptionTextBase::Sync()
{
    const TextDialogState& s = Text();
    ShowChecked(chkBorderStyle, s.Border);
    ShowOptions({{optAlignmentLeft, s.Alignment == 0}, {optAlignmentRight, s.Alignment == 1},
                 {optAlignmentCentre, s.Alignment == 2}});
    SyncPositions(s.pos);
    SyncPreview();
}

void frmOptionTextBase::SyncPreview()
{
    const TextDialogState& s = Text();
    m_preview->setFont(FontOf(s.font));
    QPalette pal = m_preview->palette();
    pal.setColor(QPalette::Base, Colour(s.BackColor));
    pal.setColor(QPalette::Text, Colour(s.font.ForeColor));
    m_preview->setPalette(pal);
    m_preview->setFrame(s.Border);
    // Example: Alignment 2 gives AlignHCenter | AlignVCenter. Any value other than 1 or 2 falls
    // back to left.
    m_preview->setAlignment((s.Alignment == 1 ? Qt::AlignRight : s.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
    // Unchanged text is not set again, so a sync after a click leaves the cursor where the user
    // put it.
    if (m_preview->text() != qs(s.Text))
        m_preview->setText(qs(s.Text));
}

void frmOptionTextBase::chkBorderStyle_Click(bool checked)
{
    Text().Border = checked;
    SyncPreview();
}

void frmOptionTextBase::optAlignment_Click(int alignment)
{
    Text().Alignment = alignment;
    SyncPreview();
}

void frmOptionTextBase::btnFont_Click()
{
    if (ChooseFont(Text().font))
        SyncPreview();
}

void frmOptionTextBase::btnColor_Click()
{
    const platform::ColorResult r = platform::colorDialog({static_cast<std::uint32_t>(Text().BackColor), 0});
    // On cancel the back colour and the preview stay as they were.
    if (r.cancelled)
        return;
    Text().BackColor = static_cast<std::int32_t>(r.color);
    SyncPreview();
}

void frmOptionTextBase::ReadFields()
{
    // The state takes the field's current text once more before positions are read.
    Text().Text = m_preview->text().toStdString();
    ReadPositions(Text().pos);
}

bool frmOptionTextBase::CheckOk() { return CheckPositionsOk(Text().pos); }

frmOptionTextBox::frmOptionTextBox(QWidget* parent)
    : frmOptionTextBase(parent, "frmOptionTextBox", GetTextOptionTextBox, nullptr, "txtTextBox", false)
{
    txtTextBox = Preview();
}

frmOptionLabel::frmOptionLabel(QWidget* parent)
    : frmOptionTextBase(parent, "frmOptionLabel", GetTextOptionLabel, "imgOptionLabel", "txtLabel", true)
{
    txtLabel = Preview();
}

} // namespace designer
