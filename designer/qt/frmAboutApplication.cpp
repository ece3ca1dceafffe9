/*
 * Builds the About box: a fixed-size dialog whose children are placed in twips converted to whole
 * pixels, then filled from the program's version data, picture and web address. OK closes the box;
 * a mouse release on the address label, caught by the event filter, opens the address taken from
 * the label's tooltip and closes the box too. The dialog deletes itself on close.
 */
#include "designer/qt/frmAboutApplication.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "designer/qt/designer_pictures.h"
#include "platform/qt/desktop.h"
#include "platform/os/version_info.h"
#include "platform/qt/plain_text.h"
#include "platform/units.h"

#include <QEvent>
#include <QLabel>

namespace designer {
namespace {

// The box has always cut the fraction of a pixel off (the icon sits at 86, not 87).
int Px(int twips) { return platform::units::TwipsToPixelsTruncated(twips); }

QLabel* NewLabel(QWidget* parent, const char* name, QRect pixels)
{
    auto* label = platform::plainLabel(parent);
    label->setObjectName(name);
    label->setGeometry(pixels);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

frmAboutApplication::frmAboutApplication(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAboutApplication");
    // Each close(), from OK or from the address click, also deletes the dialog, so a pointer to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(6600), Px(3600));
    imgIcon = platform::plainLabel(this);
    imgIcon->setObjectName("imgIcon");
    imgIcon->hide();
    lblLegalCopyright = NewLabel(this, "lblLegalCopyright", QRect(Px(2400), Px(650), Px(3900), Px(600)));
    lblInternetDescription = NewLabel(this, "lblInternetDescription", QRect(Px(2400), Px(1500), Px(3900), Px(300)));
    lblInternetDescription->setText(QString::fromUtf8("Weitere Produkte finden Sie unter..."));
    lblInternetAdresse = NewLabel(this, "lblInternetAdresse", QRect(Px(2400), Px(1800), Px(3900), Px(300)));
    lblInternetAdresse->setCursor(Qt::PointingHandCursor);
    lblInternetAdresse->setStyleSheet("color: #0000c0; text-decoration: underline;");
    lblInternetAdresse->installEventFilter(this);
    btnOk = new ctlKELVA_Btn_09(this);
    btnOk->setObjectName("btnOk");
    btnOk->setButtonStyle(kelva_btn::eOffice2003);
    btnOk->setCaption(QStringLiteral("OK"));
    btnOk->setGeometry(Px(4900), Px(2700), Px(1400), Px(420));
    connect(btnOk, &ctlKELVA_Btn_09::Click, this, &frmAboutApplication::btnOk_Click);

    // Load.
    const platform::VersionInfo& version = platform::programVersion();
    setWindowTitle(QString::fromStdString(version.name));
    const QPixmap picture = ProgramPicture(48);
    imgIcon->setPixmap(picture);
    // Width and height come from the 48-pixel picture in pixels, not from twips like the other
    // children.
    imgIcon->setGeometry(Px(1300), Px(650), picture.width(), picture.height());
    imgIcon->setVisible(true);
    setWindowIcon(ProgramIcon());
    lblLegalCopyright->setText(QString::fromStdString(version.copyright));
    lblInternetAdresse->setText(QString::fromLatin1(platform::kMakerWebAddress));
    // The tooltip holds the address that lblInternetAdresse_Click opens.
    lblInternetAdresse->setToolTip(QString::fromLatin1(platform::kMakerWebAddress));
}

void frmAboutApplication::btnOk_Click() { close(); }

void frmAboutApplication::lblInternetAdresse_Click()
{
    platform::openWithDesktop(lblInternetAdresse->toolTip().toStdString());
    close();
}

bool frmAboutApplication::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release counts as a click; returning true keeps the label from handling it further.
    if (watched == lblInternetAdresse && event->type() == QEvent::MouseButtonRelease) {
        lblInternetAdresse_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace designer
