#pragma once
// A notice with a "do not show again" box. The caller names the notice by
// section and key; a ticked box records key=True in that section of
// "OvxMsg.ini" in the writable data folder. Whether to show a notice at all
// is the caller's decision.
#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class clsINI;

namespace common {

class frmInfoMsg : public QDialog {
    Q_OBJECT
public:
    explicit frmInfoMsg(QWidget* parent = nullptr);
    ~frmInfoMsg() override;

    // Shows the notice modally and records the answer once it is closed.
    void SF(const std::string& message, const std::string& section, const std::string& key);

    QLabel* lblFixMessage = nullptr;
    QLabel* lblMessage = nullptr;
    QCheckBox* chkShowMessageNotAgain = nullptr;
    QPushButton* btnOK = nullptr;

private:
    bool m_showNotAgain = false;
    std::unique_ptr<clsINI> m_ini;
};

} // namespace common
