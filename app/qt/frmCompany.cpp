/*
 * Edits the eight company address settings in a modal dialog. The constructor builds one label and
 * one line edit for each kRows entry, in grid rows and tab order, and exposes the boxes through
 * the named txt members before loading them. Form_Load re-reads the profile and fills each box
 * through its row's pointer to a Settings member. OK writes every box back through the same
 * pointer, stores the profile and closes. Cancel closes without writing anything, and F1 opens
 * this dialog's help page.
 */
#include "app/qt/frmCompany.h"

#include "app/modRegistry.h"
#include "app/qt/dialog_buttons.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "common/qt/TranslateForm.h"
#include "common/qt/modHelp.h"
#include "platform/qt/plain_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace app {

namespace {

constexpr int16_t kHelpContext = 61;

// Box, label, company text id and the setting, in tab order.
struct CompanyRow {
    const char* box;
    const char* label;
    int16_t textId;
    // Pointer to the Settings string this row shows and stores, so loading and saving each run as
    // one loop over kRows.
    std::string Settings::*value;
};
// The order here fixes the grid row, the tab order and the index into m_labels and m_boxes, and
// the txt members below are assigned by that same index.
constexpr std::array<CompanyRow, 8> kRows{{
    {"txtCompany", "lblCompany", 11, &Settings::Company},
    {"txtStreet", "lblStreet", 12, &Settings::Street},
    {"txtPlaceTown", "lblPlaceTown", 13, &Settings::Place},
    {"txtTel", "lblTel", 14, &Settings::Tel},
    {"txtFax", "lblFax", 15, &Settings::Fax},
    {"txtMobil", "lblMobil", 16, &Settings::Mobil},
    {"txtEMail", "lblEMail", 17, &Settings::eMail},
    {"txtWWW", "lblWWW", 18, &Settings::WWW},
}};

QString qs(const std::string& text) { return QString::fromStdString(text); }

} // namespace

frmCompany::frmCompany(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmCompany");
    setModal(true);
    auto* grid = new QGridLayout(this);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        m_labels[i] = platform::plainLabel(this);
        m_labels[i]->setObjectName(kRows[i].label);
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(kRows[i].box);
        // Typing stops at MaxLength (35) characters, and a longer stored value is cut to 35 when
        // it is put into the box.
        m_boxes[i]->setMaxLength(MaxLength);
        m_boxes[i]->setMinimumWidth(280);
        m_labels[i]->setBuddy(m_boxes[i]);
        grid->addWidget(m_labels[i], static_cast<int>(i), 0);
        grid->addWidget(m_boxes[i], static_cast<int>(i), 1);
        if (i > 0)
            setTabOrder(m_boxes[i - 1], m_boxes[i]);
    }
    // These aliases follow kRows order: index 0 is the company box and index 7 the web address
    // box.
    txtCompany = m_boxes[0];
    txtStreet = m_boxes[1];
    txtPlaceTown = m_boxes[2];
    txtTel = m_boxes[3];
    txtFax = m_boxes[4];
    txtMobil = m_boxes[5];
    txtEMail = m_boxes[6];
    txtWWW = m_boxes[7];

    QHBoxLayout* buttons = MakeDialogButtonRow(this, btnOK, btnCancel);
    // The button row goes into grid row 8, below the last field, and spans both columns.
    grid->addLayout(buttons, static_cast<int>(kRows.size()), 0, 1, 2);

    connect(btnOK, &ctlKELVA_Btn_09::Click, this, [this] { btnOK_Click(); });
    connect(btnCancel, &ctlKELVA_Btn_09::Click, this, &QDialog::reject);
    Form_Load();
}

void frmCompany::Form_Load()
{
    common::TranslateForm(this);
    // The profile is re-read first, so the boxes show the stored settings and not edits left in
    // memory.
    GetProfile(ProfileRead::KeepView);
    setWindowTitle(qs(common::GetCompanyText(10)));
    const Settings& settings = AppSettings();
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        m_labels[i]->setText(qs(common::GetCompanyText(kRows[i].textId)));
        m_boxes[i]->setText(qs(settings.*kRows[i].value));
    }
}

void frmCompany::btnOK_Click()
{
    Settings& settings = AppSettings();
    for (std::size_t i = 0; i < kRows.size(); ++i)
        settings.*kRows[i].value = m_boxes[i]->text().toStdString();
    SetProfile();
    accept();
}

void frmCompany::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        common::ShowHelp(kHelpContext);
        return;
    }
    // Every key except F1 goes to QDialog, so Escape still cancels.
    QDialog::keyPressEvent(event);
}

} // namespace app
