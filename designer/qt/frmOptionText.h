/*
 * Declares the shared text-property dialog and its two windows. The base keeps a DialogState
 * variant holding a TextDialogState and hands it out through State and Text. frmOptionTextBox and
 * frmOptionLabel add nothing but the preview under their own field name.
 */
#pragma once
// The text box's and the label's property dialogs: one frame, two windows.
#include "designer/qt/frmOptionDialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class ctlKELVA_Btn_09;

namespace designer {

class frmOptionTextBase : public OptionDialog {
    Q_OBJECT
public:
    DialogState& State() override { return m_state; }
    // std::get throws std::bad_variant_access if State() was used to store another alternative in
    // m_state.
    TextDialogState& Text() { return std::get<TextDialogState>(m_state); }
    void Sync() override;

    void chkBorderStyle_Click(bool checked);
    void optAlignment_Click(int alignment);
    void btnFont_Click();
    void btnColor_Click();

    // Each subclass constructor copies this pointer into its own named field.
    QLineEdit* Preview() const { return m_preview; }
    QCheckBox* chkBorderStyle = nullptr;
    QRadioButton* optAlignmentLeft = nullptr;
    QRadioButton* optAlignmentCentre = nullptr;
    QRadioButton* optAlignmentRight = nullptr;
    ctlKELVA_Btn_09* btnFont = nullptr;
    ctlKELVA_Btn_09* btnColor = nullptr;

protected:
    // Protected, so only the two windows build it; header may be null, as the text box passes, and
    // preview becomes the preview's object name.
    frmOptionTextBase(QWidget* parent, const char* name, TextTable texts, const char* header, const char* preview,
                      bool optionToolTips);
    void ReadFields() override;
    bool CheckOk() override;

private:
    void SyncPreview();
    DialogState m_state = TextDialogState{};
    QLineEdit* m_preview = nullptr;
};

class frmOptionTextBox : public frmOptionTextBase {
    Q_OBJECT
public:
    explicit frmOptionTextBox(QWidget* parent = nullptr);
    QLineEdit* txtTextBox = nullptr;
};

class frmOptionLabel : public frmOptionTextBase {
    Q_OBJECT
public:
    explicit frmOptionLabel(QWidget* parent = nullptr);
    QLineEdit* txtLabel = nullptr;
};

} // namespace designer
