#pragma once
// The property dialogs of the designer: one window per element kind and
// per band. Each shows a state of designer/property_transfers.h and runs
// the handlers there on clicks; setting a check box or option from code runs
// the same handler as a click (an unchanged state runs nothing). OK hides
// the window and keeps it; Cancel and close set DialogOK false, and the
// owner then discards the window.
#include "designer/property_transfers.h"
#include "platform/widgets/grid_model.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class ctlKELVA_Btn_09;

namespace platform {
class GridWidget;
}
namespace platform::emf {
struct Picture;
}

namespace designer {

using TextTable = std::string (*)(std::int16_t);

class OptionDialog : public QDialog {
    Q_OBJECT
public:
    enum class NumberFields { Position, Height, None };

    virtual DialogState& State() = 0;
    // The state into the controls (after a Get transfer).
    virtual void Sync() = 0;

    void btnOk_Click();
    void btnCancel_Click();
    void reject() override;

    // Header area (not in the text box dialog).
    QWidget* Picture1 = nullptr;
    QLabel* lblDescriptionHead = nullptr;
    QLabel* lblDescriptionFoot = nullptr;
    QLabel* imgHeader = nullptr;
    // Position frame.
    QGroupBox* fraDimension = nullptr;
    QLabel* lblLeft = nullptr;
    QLabel* lblTop = nullptr;
    QLabel* lblWidth = nullptr;
    QLabel* lblHeight = nullptr;
    QLabel* lblUnit = nullptr;
    QLineEdit* txtLeft = nullptr;
    QLineEdit* txtTop = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    ctlKELVA_Btn_09* btnOk = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;

protected:
    OptionDialog(QWidget* parent, const char* name, TextTable texts, const char* headerPicture,
                 NumberFields fields);
    // The controls of the kind go here, the position frame to their right.
    QGridLayout* Body() const { return m_body; }
    QString Text(std::int16_t id) const;
    // The texts typed into the number fields into the state.
    virtual void ReadFields() = 0;
    // True when OK may close: the message has been shown otherwise.
    virtual bool CheckOk() = 0;
    void SyncPositions(const PositionFields& fields);
    void ReadPositions(PositionFields& fields) const;
    bool CheckPositionsOk(const PositionFields& fields) const;
    ctlKELVA_Btn_09* IconButton(const char* name, const QImage& picture, std::int16_t toolTip);
    QCheckBox* CheckBox(const char* name, std::int16_t caption);
    QRadioButton* Option(const char* name, std::int16_t caption);

private:
    TextTable m_texts;
    QGridLayout* m_body = nullptr;
};

// ---- text box and label ----------------------------------------------------------

class frmOptionTextBase : public OptionDialog {
    Q_OBJECT
public:
    DialogState& State() override { return m_state; }
    TextDialogState& Text() { return std::get<TextDialogState>(m_state); }
    void Sync() override;

    void chkBorderStyle_Click(bool checked);
    void optAlignment_Click(int alignment);
    void btnFont_Click();
    void btnColor_Click();

    QLineEdit* Preview() const { return m_preview; }
    QCheckBox* chkBorderStyle = nullptr;
    QRadioButton* optAlignmentLeft = nullptr;
    QRadioButton* optAlignmentCentre = nullptr;
    QRadioButton* optAlignmentRight = nullptr;
    ctlKELVA_Btn_09* btnFont = nullptr;
    ctlKELVA_Btn_09* btnColor = nullptr;

protected:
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

// ---- line -------------------------------------------------------------------------------

class frmOptionLine : public OptionDialog {
    Q_OBJECT
public:
    explicit frmOptionLine(QWidget* parent = nullptr);
    DialogState& State() override { return m_state; }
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

// ---- table ------------------------------------------------------------------------------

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
    platform::GridModel m_grid{10, 3};
};

// ---- graphic ----------------------------------------------------------------------------

class frmOptionGraphic : public OptionDialog {
    Q_OBJECT
public:
    // `sample`: the application graphic's picture (may be empty).
    frmOptionGraphic(std::shared_ptr<const platform::emf::Picture> sample, QWidget* parent = nullptr);
    DialogState& State() override { return m_state; }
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
    std::shared_ptr<const platform::emf::Picture> m_sample;
};

// ---- bands ------------------------------------------------------------------------------

class frmOptionBand : public OptionDialog {
    Q_OBJECT
public:
    DialogState& State() override { return m_state; }
    BandDialogState& Band() { return std::get<BandDialogState>(m_state); }
    void Sync() override;

    QCheckBox* chkShowGrid = nullptr;

protected:
    frmOptionBand(QWidget* parent, const char* name, TextTable texts, const char* header, bool withHeight);
    void ReadFields() override;
    bool CheckOk() override;

private:
    DialogState m_state = BandDialogState{};
    bool m_withHeight;
};

class frmOptionHead : public frmOptionBand {
    Q_OBJECT
public:
    explicit frmOptionHead(QWidget* parent = nullptr);
};
class frmOptionFoot : public frmOptionBand {
    Q_OBJECT
public:
    explicit frmOptionFoot(QWidget* parent = nullptr);
};
class frmOptionDetail : public frmOptionBand {
    Q_OBJECT
public:
    explicit frmOptionDetail(QWidget* parent = nullptr);
};

// The 48 × 48 picture of a dialog's header ("imgOptionLabel", ...).
QImage OptionHeaderPicture(const QString& name);

} // namespace designer
