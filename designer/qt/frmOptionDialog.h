#pragma once
// The common frame of the designer's property dialogs (one window per
// element kind and per band, each in its frmOption*.h). Each shows a state
// of designer/property_transfers.h and runs the handlers there on clicks;
// setting a check box or option from code runs the same handler as a click
// (an unchanged state runs nothing). OK accepts the dialog, which hides the
// window and keeps it; Cancel and close reject it, and the owner then
// discards the window. The dialog's result() says which.
#include "designer/property_transfers.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class ctlKELVA_Btn_09;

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

// The 48 × 48 picture of a dialog's header ("imgOptionLabel", ...).
QImage OptionHeaderPicture(const QString& name);

} // namespace designer
