#pragma once
// The preview control's about box: the library's version strings.
#include <QDialog>

class QLabel;
class QPushButton;

namespace lumo {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);

    QLabel* lblProductName = nullptr;
    QLabel* lblComments = nullptr;
    QLabel* lblLegalCopyright = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    void Form_Load();
    void cmdOK_Click();
};

} // namespace lumo
