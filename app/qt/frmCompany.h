#pragma once
// The company data dialog: the eight lines of the user's own address that
// the reports print for {COMPANY}, {STREET} and the other company keys.
#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class ctlKELVA_Btn_09;

namespace app {

class frmCompany : public QDialog {
    Q_OBJECT
public:
    // Each box takes at most this many characters.
    static constexpr int MaxLength = 35;

    // Loads the dialog from the registry (GetProfile re-reads the whole tree).
    explicit frmCompany(QWidget* parent = nullptr);

    QLineEdit* txtCompany = nullptr;
    QLineEdit* txtStreet = nullptr;
    QLineEdit* txtPlaceTown = nullptr;
    QLineEdit* txtTel = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* txtMobil = nullptr;
    QLineEdit* txtEMail = nullptr;
    QLineEdit* txtWWW = nullptr;
    ctlKELVA_Btn_09* btnOK = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void btnOK_Click();

    std::array<QLabel*, 8> m_labels{};
    std::array<QLineEdit*, 8> m_boxes{};
};

} // namespace app
