// Enter typed in a field of Ovalix's dialogs presses the dialog's OK and never
// another button. A dialog that names no default button lets Qt make its first
// auto-default button the default: Enter in Prüfer opened "Farbauswahl".
#include "app/qt/frmCompany.h"
#include "app/qt/frmFilePath.h"
#include "app/qt/frmGraphicOption.h"
#include "app/qt/frmOption.h"

#include "app/tests/qt/dialog_fixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fields that take typed text, in the order they were made.
std::vector<QLineEdit*> FieldsOf(QDialog& dialog)
{
    std::vector<QLineEdit*> fields;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (edit->isEnabled() && !edit->isReadOnly())
            fields.push_back(edit);
    return fields;
}

// The tab pages that hold `field` made current, outermost first.
void BringIntoSight(QWidget& field)
{
    std::vector<std::pair<QStackedWidget*, QWidget*>> pages;
    for (QWidget* w = &field; w && !w->isWindow(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            pages.emplace_back(stack, w);
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        it->first->setCurrentWidget(it->second);
}

// Shows the dialog (Qt picks its default button then), types Enter into its
// field number `index` and returns the push buttons that fired, by name.
std::vector<std::string> ButtonsEnterPresses(QDialog& dialog, std::size_t index)
{
    auto pressed = std::make_shared<std::vector<std::string>>();
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        const std::string name = button->objectName().toStdString();
        QObject::connect(button, &QAbstractButton::clicked, [pressed, name] { pressed->push_back(name); });
    }
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* field = FieldsOf(dialog).at(index);
    BringIntoSight(*field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    return *pressed;
}

using DialogEnter = DialogFixture;

TEST_F(DialogEnter, EnterInAFieldPressesOkAndNoOtherButton)
{
    const struct {
        const char* dialog;
        std::function<std::unique_ptr<QDialog>()> make;
        std::size_t fields;
    } dialogs[] = {
        // Prüfer, Abteilung and the numbers of the print and view tabs.
        {"frmOption", [] { return std::make_unique<app::frmOption>(); }, 8},
        {"frmCompany", [] { return std::make_unique<app::frmCompany>(); }, 8},
    };
    for (const auto& d : dialogs) {
        const std::size_t count = FieldsOf(*d.make()).size();
        EXPECT_EQ(count, d.fields) << d.dialog;
        for (std::size_t i = 0; i < count; ++i) {
            // A fresh dialog for each field: OK has closed the last one.
            app::frmOption::ResetRememberedTab();
            std::unique_ptr<QDialog> dialog = d.make();
            const std::string field = FieldsOf(*dialog).at(i)->objectName().toStdString();
            EXPECT_EQ(ButtonsEnterPresses(*dialog, i), std::vector<std::string>{"btnOK"}) << d.dialog << " " << field;
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << d.dialog << " " << field;
        }
    }
}

} // namespace
