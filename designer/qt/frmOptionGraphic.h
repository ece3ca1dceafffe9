/*
 * Declares the graphic dialog, whose state is a DialogState variant holding a GraphicDialogState.
 * The OptionDialog base reaches it through State(), while the handlers use Graphic(), and the
 * sample picture is shared with the caller.
 */
#pragma once
// The graphic's property dialog.
#include "designer/qt/frmOptionDialog.h"
#include <memory>

class QCheckBox;
class QLabel;
class QRadioButton;
class ctlKELVA_Btn_09;

namespace platform::emf {
struct Picture;
}

namespace designer {

class frmOptionGraphic : public OptionDialog {
    Q_OBJECT
public:
    // `sample`: the application graphic's picture (may be empty).
    frmOptionGraphic(std::shared_ptr<const platform::emf::Picture> sample, QWidget* parent = nullptr);
    DialogState& State() override { return m_state; }
    // std::get throws std::bad_variant_access if the variant has been given another alternative
    // through State().
    GraphicDialogState& Graphic() { return std::get<GraphicDialogState>(m_state); }
    void Sync() override;

    void chkBorderStyle_Click(bool checked);
    void chkAppGraphic_Click(bool checked);
    void optAppGraphicQuadrat_Click(bool checked);
    void optAppGraphicRechteck_Click(bool checked);
    void btnOpen_Click();

    QLabel* imgPicture = nullptr;
    QLabel* imgSourceApplicationGraphic = nullptr;
    QCheckBox* chkBorderStyle = nullptr;
    QCheckBox* chkAppGraphic = nullptr;
    QRadioButton* optAppGraphicQuadrat = nullptr;
    QRadioButton* optAppGraphicRechteck = nullptr;
    ctlKELVA_Btn_09* btnOpen = nullptr;

protected:
    void ReadFields() override;
    bool CheckOk() override;

private:
    void SyncPreview();
    DialogState m_state = GraphicDialogState{};
    // The application graphic's picture, shared with the caller, and possibly empty.
    std::shared_ptr<const platform::emf::Picture> m_sample;
};

} // namespace designer
