/*
 * Drives Qt's print dialog through its child widgets, found by object name, clicking and typing as
 * a user would. ChoosePagesAndPrint selects the printer first, then the page list or range, then
 * the page set and order, and finally presses Ok. TypePageList is its page-list step and can also
 * be used alone.
 */
#include "platform/testing/print_dialog_pages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace kelva_test {

void TypePageList(QPrintDialog& dialog, const QString& list)
{
    auto* listButton = dialog.findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
    auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
    // An ASSERT_ in a void function only returns from that function, so callers check
    // HasFatalFailure, as done below.
    ASSERT_TRUE(listButton && text);
    listButton->click();
    text->clear();
    QTest::keyClicks(text, list);
}

void ChoosePagesAndPrint(QPrintDialog& dialog, const QString& printer, const PrintDialogPages& pages)
{
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* set = dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
    auto* reverse = dialog.findChild<QAbstractButton*>(QStringLiteral("reverse"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(printers && set && reverse && buttons && buttons->button(QDialogButtonBox::Ok));
    const int index = printers->findText(printer);
    ASSERT_GE(index, 0) << "the dialog lists " << printer.toStdString();
    // The printer is chosen first because whether the page set is offered depends on it.
    printers->setCurrentIndex(index);
    if (!pages.list.isEmpty()) {
        TypePageList(dialog, pages.list);
        if (::testing::Test::HasFatalFailure())
            return;
    } else if (pages.from > 0) {
        auto* rangeButton = dialog.findChild<QAbstractButton*>(QStringLiteral("printRange"));
        auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
        ASSERT_TRUE(rangeButton && from && to);
        rangeButton->click();
        from->setValue(pages.from);
        to->setValue(pages.to);
        // QSpinBox clamps values to its range, so a page number out of range would show as a
        // different value; these asserts catch that.
        ASSERT_EQ(from->value(), pages.from);
        ASSERT_EQ(to->value(), pages.to);
    }
    ASSERT_TRUE(set->isEnabled()) << "the page set is offered";
    ASSERT_EQ(set->count(), 3);
    set->setCurrentIndex(pages.set);
    if (reverse->isChecked() != pages.reverse)
        reverse->click();
    buttons->button(QDialogButtonBox::Ok)->click();
}

} // namespace kelva_test
