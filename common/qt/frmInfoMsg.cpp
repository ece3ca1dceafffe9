/*
 * Builds the notice dialog; SF shows it modally and records a ticked "do not show again" box in
 * the notice file. The texts come from the language file on every SF call, not in the constructor,
 * so each showing uses the texts loaded at that time. The box's state reaches m_showNotAgain
 * through the toggled signal, and SF reads it once exec returns.
 */
#include "common/qt/frmInfoMsg.h"

#include "common/clsINI.h"
#include "common/locations.h"
#include "common/modLanguage.h"
#include "platform/qt/plain_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace common {

namespace {
QString languageText(const char* section, const char* key)
{
    return QString::fromStdString(GetLanguageText(section, key));
}
} // namespace

frmInfoMsg::frmInfoMsg(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmInfoMsg");
    setModal(true);
    setMinimumWidth(360);

    auto* image = platform::plainLabel(this);
    image->setObjectName("imgExclamation");
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lblFixMessage = platform::plainLabel(this);
    lblFixMessage->setObjectName("lblFixMessage");
    lblMessage = platform::plainLabel(this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setWordWrap(true);
    chkShowMessageNotAgain = new QCheckBox(this);
    chkShowMessageNotAgain->setObjectName("chkShowMessageNotAgain");
    btnOK = new QPushButton(this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblFixMessage);
    texts->addWidget(lblMessage, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(image, 0, Qt::AlignTop);
    body->addLayout(texts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkShowMessageNotAgain, 1);
    bottom->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);

    // Mirrors the box into a member that SF resets before each showing.
    connect(chkShowMessageNotAgain, &QCheckBox::toggled, this, [this](bool ticked) { m_showNotAgain = ticked; });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmInfoMsg::~frmInfoMsg() = default;

void frmInfoMsg::SF(const std::string& message, const std::string& section, const std::string& key)
{
    setWindowTitle(languageText("frmInfoMsg", "0001"));
    btnOK->setText(languageText("General", "0001"));
    lblFixMessage->setText(languageText("frmInfoMsg", "0011"));
    lblMessage->setText(QString::fromStdString(message));
    chkShowMessageNotAgain->setText(languageText("frmInfoMsg", "0012"));
    // Every showing starts unticked, so a tick from an earlier showing does not carry over.
    chkShowMessageNotAgain->setChecked(false);
    // Set directly as well, because setChecked does not emit toggled when the box is already
    // unticked.
    m_showNotAgain = false;

    // Blocks until OK or the window is closed; either way, the box's state counts.
    exec();

    if (!m_showNotAgain)
        return;
    if (!m_ini)
        m_ini = std::make_unique<clsINI>();
    // The path is set on every write, so it uses the data folder as it is at that time.
    m_ini->SetDefaultINIFilePath(locations::JoinPath(locations::DataFolder(), "OvxMsg.ini"));
    m_ini->SectionName(section);
    // Only a ticked box writes; an unticked box leaves any earlier True in place.
    m_ini->SetKeyValue(key, "True");
}

} // namespace common
