/*
 * Builds and runs the font-size dialog of one graphic text, a label, a list of sizes and OK and
 * Abbrechen buttons. The constructor creates and lays out the widgets, connects both buttons and
 * then runs Form_Load. Form_Load translates the form, fills the list in the current decimal
 * notation, selects the text's present size and sets the captions from the common texts. OK writes
 * the chosen size into the referenced text only when it is a different number. Cancel leaves the
 * text untouched.
 */
#include "report/qt/frmOptionText.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/app_context.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "common/qt/TranslateForm.h"
#include "measurement/GraphicText.h"
#include "report/graphic_texts.h"
#include "platform/qt/plain_text.h"
#include "platform/units.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <optional>
#include <string>

namespace report {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

ctlKELVA_Btn_09* DialogButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new ctlKELVA_Btn_09(parent);
    button->setObjectName(name);
    button->setButtonStyle(kelva_btn::eOffice2003);
    button->setCaption(QString::fromUtf8(caption));
    // The sizes are given in twips and turned into pixels by the button's own ratio.
    button->setFixedSize(1215 / ctlKELVA_Btn_09::kTwipsPerPixel, 375 / ctlKELVA_Btn_09::kTwipsPerPixel);
    return button;
}

} // namespace

frmOptionText::frmOptionText(measurement::GraphicText& text, QWidget* parent) : QDialog(parent), m_text(text)
{
    setObjectName("frmOptionText");
    setWindowTitle(QStringLiteral("Schrift"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    lblFontSize = platform::plainLabel(this, QStringLiteral("Schriftgröße:"));
    lblFontSize->setObjectName("lblFontSize");
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    btnOK = DialogButton(this, "btnOK", "&OK");
    btnCancel = DialogButton(this, "btnCancel", "&Abbrechen");
    btnCancel->setCancel(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFontSize);
    layout->addWidget(List1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(platform::units::TwipsToPixels(2900), platform::units::TwipsToPixels(3600));

    connect(btnOK, &ctlKELVA_Btn_09::Click, this, &frmOptionText::btnOK_Click);
    connect(btnCancel, &ctlKELVA_Btn_09::Click, this, &frmOptionText::btnCancel_Click);
    // Form_Load must run after the list and buttons exist, because it fills and renames them.
    Form_Load();
}

void frmOptionText::Form_Load()
{
    common::TranslateForm(this);
    const char decimal = AppContext().decimalChar();
    List1->clear();
    for (const std::string& item : FontSizeItems(decimal))
        List1->addItem(qs(item));
    // The row is found in the same notation the items were written in, so "12,5" matches its item
    // when the separator is a comma.
    List1->setCurrentRow(FontSizeItemIndex(m_text.FontSize, decimal));
    btnOK->setCaption(qs(common::GetCommonText(1)));
    btnCancel->setCaption(qs(common::GetCommonText(3)));
    setWindowTitle(qs(common::GetOptionTextText(1)));
}

void frmOptionText::btnOK_Click()
{
    // The size the text has, chosen again, keeps the text as the file wrote it ("5" stays "5").
    if (QListWidgetItem* item = List1->currentItem()) {
        const char decimal = AppContext().decimalChar();
        const std::string chosen = item->text().toStdString();
        const std::optional<float> size = numtext::ToSingle(m_text.FontSize, decimal);
        // A size that does not parse always takes the chosen item. A parsed one is replaced only
        // on a different value: with a comma separator, "5" against the item "5,0" reads 5 both
        // times and stays "5".
        if (!size || numtext::ToSingle(chosen, decimal) != size)
            m_text.FontSize = chosen;
    }
    // The dialog is accepted even with no row selected, and the text is then unchanged.
    accept();
}

void frmOptionText::btnCancel_Click() { reject(); }

} // namespace report
