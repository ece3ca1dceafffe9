#pragma once
// Sheetsmith's about box: the program's picture, the copyright of its
// version record and the maker's web address, which opens in the desktop's
// browser when clicked. Modeless; it deletes itself when it closes.
#include <QDialog>

class QLabel;
class ctlKELVA_Btn_09;

namespace designer {

class frmAboutApplication : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutApplication(QWidget* parent = nullptr);

    void btnOk_Click();
    // Hands the address to the desktop (a failure is ignored), then closes the box.
    void lblInternetAdresse_Click();

    QLabel* imgIcon = nullptr;
    QLabel* lblLegalCopyright = nullptr;
    QLabel* lblInternetDescription = nullptr;
    QLabel* lblInternetAdresse = nullptr;
    ctlKELVA_Btn_09* btnOk = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace designer
