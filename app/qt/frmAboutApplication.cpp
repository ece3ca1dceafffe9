/*
 * Builds the about box in a grid, with the icon spanning four rows of column 0 and the labels and
 * OK in column 1. After the layout, the form is translated, and then the version record and the
 * address overwrite its texts. The address label opens the link through the event filter, and the
 * description label drags the window through the same press and move handlers as the background.
 */
#include "app/qt/frmAboutApplication.h"

#include "app/qt/app_icons.h"
#include "app/qt/frmStart.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "common/qt/TranslateForm.h"
#include "platform/qt/desktop.h"
#include "platform/os/version_info.h"
#include "platform/qt/plain_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace app {

frmAboutApplication::frmAboutApplication(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAboutApplication");
    setWindowTitle(QStringLiteral("Info"));
    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    // Adds the label made by IdentityLabel to column 1 of the given row and returns it.
    auto label = [&](const char* name, int row, int pixels, bool bold) {
        QLabel* l = IdentityLabel(this, name, pixels, bold);
        layout->addWidget(l, row, 1);
        return l;
    };
    imgIcon = platform::plainLabel(this);
    imgIcon->setObjectName("imgIcon(3)");
    imgIcon->setProperty("Index", 3);
    layout->addWidget(imgIcon, 0, 0, 4, 1, Qt::AlignTop);
    lblTitle = label("lblTitle", 0, 22, true);
    lblAbout = label("lblAbout", 1, 13, false);
    lblVersion = label("lblVersion", 2, 12, false);
    lblLegalCopyright = label("lblLegalCopyright", 3, 11, false);
    lblInternetDescription = label("lblInternetDescription", 4, 12, false);
    lblInternetDescription->setText(QString::fromUtf8("Weitere Produkte finden Sie unter..."));
    lblInternetAdresse = label("lblInternetAdresse", 5, 12, false);
    lblInternetAdresse->setCursor(Qt::PointingHandCursor);
    lblInternetAdresse->setStyleSheet("color: #0000c0; text-decoration: underline;");
    lblInternetAdresse->installEventFilter(this);
    lblAbout->installEventFilter(this);
    btnOK = new ctlKELVA_Btn_09(this);
    btnOK->setObjectName("btnOK");
    btnOK->setCaption(QStringLiteral("OK"));
    btnOK->setFixedSize(90, 26);
    layout->addWidget(btnOK, 6, 1, Qt::AlignRight);
    connect(btnOK, &ctlKELVA_Btn_09::Click, this, &QDialog::accept);

    // Load: translation first, then the version items overwrite what it set.
    common::TranslateForm(this);
    // When common text 1 is empty, the caption stays the literal OK.
    const std::string ok = common::GetCommonText(1);
    if (!ok.empty())
        btnOK->setCaption(QString::fromStdString(ok));
    imgIcon->setPixmap(OvalixIcon().pixmap(32, 32));
    imgIcon->setVisible(true);
    setWindowIcon(OvalixIcon());
    const platform::VersionInfo& v = platform::programVersion();
    lblTitle->setText(QString::fromStdString(v.name));
    lblAbout->setText(QString::fromStdString(v.description));
    lblVersion->setText(VersionComments());
    lblLegalCopyright->setText(QString::fromStdString(v.copyright));
    lblInternetAdresse->setText(QString::fromLatin1(kMakerWebAddress));
    // A tooltip set by the translation is kept; only an empty one falls back to the address.
    if (lblInternetAdresse->toolTip().isEmpty())
        lblInternetAdresse->setToolTip(QString::fromLatin1(kMakerWebAddress));
}

void frmAboutApplication::lblInternetAdresse_Click()
{
    platform::openWithDesktop(kMakerWebAddress);
    accept();
}

void frmAboutApplication::mousePressEvent(QMouseEvent* event)
{
    // A drag starts only when the left button alone is held. The offset is the grab point relative
    // to the frame's top-left, so moving keeps that point under the cursor.
    m_dragging = event->buttons() == Qt::LeftButton;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmAboutApplication::mouseMoveEvent(QMouseEvent* event)
{
    // Only the left button drags the box by its background.
    if (m_dragging && event->buttons() == Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

bool frmAboutApplication::eventFilter(QObject* watched, QEvent* event)
{
    // The link reacts on release and consumes the event, so the label never handles the click
    // itself.
    if (watched == lblInternetAdresse && event->type() == QEvent::MouseButtonRelease) {
        lblInternetAdresse_Click();
        return true;
    }
    // Presses and moves on the description label go to the dialog's drag handlers. Those handlers
    // use global positions, so the label's own coordinates do not matter.
    if (watched == lblAbout && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress)
            mousePressEvent(mouse);
        else
            mouseMoveEvent(mouse);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app
