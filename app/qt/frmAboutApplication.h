#pragma once
// The about box: icon, name, description, version and copyright from the
// version record, and the maker's web address as a link.
#include "platform/os/version_info.h"

#include <QDialog>

class QLabel;
class ctlKELVA_Btn_09;

namespace app {

// The address the link opens (platform/os/version_info.h).
using platform::kMakerWebAddress;

class frmAboutApplication : public QDialog {
    Q_OBJECT
public:
    explicit frmAboutApplication(QWidget* parent = nullptr);

    // The link: asks the desktop to open the built-in address (a failure is
    // ignored), then closes the box.
    void lblInternetAdresse_Click();

    QLabel* imgIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblAbout = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblLegalCopyright = nullptr;
    QLabel* lblInternetDescription = nullptr;
    QLabel* lblInternetAdresse = nullptr;
    ctlKELVA_Btn_09* btnOK = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace app
