/*
 * Declares the line dialog, whose LineDialogState lives in a DialogState variant. The base reaches
 * it through State(), and Line() unwraps it.
 */
#pragma once
// The line's property dialog.
#include "designer/qt/frmOptionDialog.h"

class QCheckBox;
class QFrame;
class ctlKELVA_Btn_09;

namespace designer {

class frmOptionLine : public OptionDialog {
    Q_OBJECT
public:
    explicit frmOptionLine(QWidget* parent = nullptr);
    DialogState& State() override { return m_state; }
    // std::get throws std::bad_variant_access if the variant holds another alternative.
    LineDialogState& Line() { return std::get<LineDialogState>(m_state); }
    void Sync() override;

    void chkBorderStyle_Click(bool checked);
    void btnColor_Click();

    QFrame* picLine = nullptr;
    QCheckBox* chkBorderStyle = nullptr;
    ctlKELVA_Btn_09* btnColor = nullptr;

protected:
    void ReadFields() override;
    bool CheckOk() override;

private:
    void SyncPreview();
    DialogState m_state = LineDialogState{};
};

} // namespace designer
