#include "app/qt/frmStart.h"

#include "app/qt/app_icons.h"
#include "platform/os/version_info.h"
#include "platform/qt/plain_text.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>

namespace app {

QString VersionComments()
{
    return QStringLiteral("Version: ") + QString::fromStdString(platform::programVersion().versionText());
}

QLabel* IdentityLabel(QWidget* parent, const char* name, int pixels, bool bold)
{
    auto* label = platform::plainLabel(parent);
    label->setObjectName(name);
    // Starts from the label's own font, so only the size and weight change.
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

frmStart::frmStart(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("frmStart");
    setAttribute(Qt::WA_DeleteOnClose);
    // The id selector matches the object name set above, so the border frames only the window, not
    // each label inside it.
    setStyleSheet("#frmStart { background: white; border: 1px solid #606060; }");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setHorizontalSpacing(20);

    Anzeige1 = platform::plainLabel(this);
    Anzeige1->setObjectName("Anzeige1");
    Anzeige1->setPixmap(OvalixIcon().pixmap(96, 96));
    // The icon spans rows 0 to 3 of column 0, so the four text lines stack beside it.
    layout->addWidget(Anzeige1, 0, 0, 4, 1, Qt::AlignTop);

    const platform::VersionInfo& v = platform::programVersion();
    auto label = [&](const char* name, const QString& text, int row, int pixels, bool bold) {
        QLabel* l = IdentityLabel(this, name, pixels, bold);
        l->setText(text);
        layout->addWidget(l, row, 1);
        return l;
    };
    lblTitle = label("lblTitle", QString::fromStdString(v.name), 0, 30, true);
    lblTitle2 = label("lblTitle2", QString::fromStdString(v.description), 1, 15, false);
    lblVersion = label("lblVersion", VersionComments(), 2, 12, false);
    lblCopyright = label("lblCopyright", QString::fromStdString(v.copyright), 3, 11, false);
    // At least 420 by 160: a long title that makes the hint 500 wide gives 500 by 160.
    setFixedSize(sizeHint().expandedTo(QSize(420, 160)));
}

} // namespace app
