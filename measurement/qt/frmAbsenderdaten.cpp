/*
 * A read-only dialog that shows header lines in a fixed-pitch font, with an OK button that closes
 * it. The constructor builds the label, the text box and the button, translates the form and then
 * fills the box through ShowLines, which can be called again to replace the lines. SenderText puts
 * a CR LF before each line.
 */
#include "measurement/qt/frmAbsenderdaten.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "common/qt/TranslateForm.h"
#include "measurement/qt/header_form.h"
#include "platform/qt/plain_text.h"
#include "platform/units.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace measurement {

std::string frmAbsenderdaten::SenderText(const std::vector<std::string>& headerLines)
{
    // Example: {"A", "B"} gives "\r\nA\r\nB"; no lines give an empty text.
    std::string text;
    for (const std::string& line : headerLines)
        text += "\r\n" + line;
    return text;
}

frmAbsenderdaten::frmAbsenderdaten(const std::vector<std::string>& headerLines, QWidget* parent) : QDialog(parent)
{
    PrepareHeaderWindow(this, "frmAbsenderdaten", "Absenderdaten");
    auto* layout = new QGridLayout(this);
    Label1 = platform::plainLabel(this, QStringLiteral("Schriftart für Textfeld:  Fixedsys"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Fixedsys is a fixed-pitch screen font; the system's fixed font stands in.
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Text1, 1, 0);
    btnOK = MakeDialogButton(this, "btnOK", "#OK");
    AddButtonRow(layout, 2, btnOK, nullptr);
    connect(btnOK, &ctlKELVA_Btn_09::Click, this, &QDialog::close);
    resize(platform::units::TwipsToPixels(9000), platform::units::TwipsToPixels(5000));

    common::TranslateForm(this);
    // Caption and title are set after TranslateForm, from the common text tables.
    btnOK->setCaption(qstr(common::GetCommonText(1)));
    setWindowTitle(qstr(common::GetMiscText(10)));
    ShowLines(headerLines);
}

void frmAbsenderdaten::ShowLines(const std::vector<std::string>& headerLines)
{
    // Shown with the platform's line ends.
    QString shown = qstr(SenderText(headerLines));
    // The leading line break remains as an empty first line in the box.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Text1->setPlainText(shown);
}

} // namespace measurement
