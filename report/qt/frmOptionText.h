#pragma once
// The font-size dialog of a graphic text: a list of sizes from 20.0 down to
// 2.0; OK stores the chosen size in the text.
#include <QDialog>

class QLabel;
class QListWidget;
class ctlKELVA_Btn_09;

namespace measurement {
struct GraphicText;
}

namespace report {

class frmOptionText : public QDialog {
    Q_OBJECT
public:
    // `text` must outlive the dialog.
    explicit frmOptionText(measurement::GraphicText& text, QWidget* parent = nullptr);

    void Form_Load();
    void btnOK_Click();
    void btnCancel_Click();

    QLabel* lblFontSize = nullptr;
    QListWidget* List1 = nullptr;
    ctlKELVA_Btn_09* btnOK = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;

private:
    measurement::GraphicText& m_text;
};

} // namespace report
