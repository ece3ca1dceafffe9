#pragma once
// The table's property dialog.
#include "designer/qt/frmOptionDialog.h"
#include "platform/widgets/grid_model.h"

#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class ctlKELVA_Btn_09;

namespace platform {
class GridWidget;
}

namespace designer {

class frmOptionTable : public OptionDialog {
    Q_OBJECT
public:
    explicit frmOptionTable(QWidget* parent = nullptr);
    ~frmOptionTable() override;
    DialogState& State() override { return m_state; }
    TableDialogState& Table() { return std::get<TableDialogState>(m_state); }
    void Sync() override;

    void chkBorderStyle_Click(bool checked);
    void chkFixRow_Click(bool checked);
    void chkShowGridLines_Click(bool checked);
    void chkAnzColsDefByApp_Click(bool checked);
    void txtCols_Enter();
    // A column border dragged in the preview: the width OK writes.
    void vsfTable_ColResized(int col, int pixels);
    void btnFont_Click();

    platform::GridWidget* vsfTable = nullptr;
    QCheckBox* chkBorderStyle = nullptr;
    QCheckBox* chkFixRow = nullptr;
    QCheckBox* chkShowGridLines = nullptr;
    QCheckBox* chkAnzColsDefByApp = nullptr;
    QLabel* lblCols = nullptr;
    QLineEdit* txtCols = nullptr;
    ctlKELVA_Btn_09* btnFont = nullptr;

protected:
    void ReadFields() override;
    bool CheckOk() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncPreview();
    DialogState m_state = TableDialogState{};
    bool m_syncingPreview = false; // the widths shown come from the state
    std::optional<std::vector<std::int32_t>> m_dragStart; // the widths while a border is held
    platform::GridModel m_grid{10, 3};
};

} // namespace designer
