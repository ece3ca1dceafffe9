/*
 * Builds the about dialog's three labels, two separators and OK button in a vertical layout, then
 * fills the labels from the library's version information and the control's product text. The
 * constructor calls Form_Load last, after all three labels exist, because Form_Load writes into
 * each of them. OK accepts the dialog.
 */
#include "preview_control/frmAbout.h"

#include "preview_control/basLanguage.h"
#include "preview_control/lumo_version.h"
#include "platform/qt/plain_text.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumo {

namespace {
// The sunken horizontal rule between label groups is owned by the parent, so it is deleted with
// the dialog.
QFrame* separatorLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    auto* layout = new QVBoxLayout(this);
    lblProductName = platform::plainLabel(this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont bold = lblProductName->font();
    bold.setBold(true);
    // Enlarges the product name by a fifth; for example, 10 pt becomes 12 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblProductName->setFont(bold);
    lblComments = platform::plainLabel(this);
    lblComments->setObjectName(QStringLiteral("lblComments"));
    lblLegalCopyright = platform::plainLabel(this);
    lblLegalCopyright->setObjectName(QStringLiteral("lblLegalCopyright"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    layout->addWidget(lblProductName);
    layout->addWidget(separatorLine(this));
    layout->addWidget(lblComments);
    layout->addWidget(separatorLine(this));
    layout->addWidget(lblLegalCopyright);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    Form_Load();
}

void frmAbout::Form_Load()
{
    // The title is fixed German text that does not follow PreviewLanguage, unlike the product name
    // below it.
    setWindowTitle(QStringLiteral("Info über Seitenansicht..."));
    const platform::VersionInfo& info = libraryVersion();
    // The product's name in the control's language, not the build's English description.
    lblProductName->setText(QString::fromStdString(GetPreviewText(2)));
    // Only the "Version " prefix is fixed; the rest comes from the library's version information.
    lblComments->setText(QStringLiteral("Version ") + QString::fromStdString(info.versionText()));
    lblLegalCopyright->setText(QString::fromStdString(info.copyright));
}

void frmAbout::cmdOK_Click() { accept(); }

} // namespace lumo
