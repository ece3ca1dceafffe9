/*
 * Tests for the company-data dialog, built on the shared dialog fixture and checked through both
 * the in-memory settings and the `stored` store reader. The tests cover the texts a fresh dialog
 * shows, the 35-character limit on a box, and what OK and Abbrechen each write. The last test
 * covers a Space press that rolls over onto OK.
 */
#include "app/qt/frmCompany.h"

#include "app/tests/qt/dialog_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using CompanyDialog = DialogFixture;

TEST_F(CompanyDialog, AFreshTreeShowsDashesAndTheLabelsTheirTexts)
{
    app::frmCompany dialog;
    for (QLineEdit* box : {dialog.txtCompany, dialog.txtStreet, dialog.txtPlaceTown, dialog.txtTel, dialog.txtFax,
                           dialog.txtMobil, dialog.txtEMail, dialog.txtWWW})
        EXPECT_EQ(box->text(), "---") << box->objectName().toStdString();
    EXPECT_EQ(dialog.windowTitle(), "Firmendaten");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblStreet")->text(), QString::fromUtf8("Stra\xC3\x9F" "e:"));
    EXPECT_EQ(dialog.btnOK->Caption(), "OK");
    EXPECT_EQ(dialog.btnCancel->Caption(), "Abbrechen");
}

TEST_F(CompanyDialog, BoxesTakeAtMost35Characters)
{
    app::frmCompany dialog;
    dialog.txtCompany->clear();
    // Thirty-six characters are typed so that the last one is refused, leaving exactly 35.
    QTest::keyClicks(dialog.txtCompany, QString(36, 'x'));
    EXPECT_EQ(dialog.txtCompany->text(), QString(35, 'x'));
}

TEST_F(CompanyDialog, OkStoresTheTextsAsTypedAndCancelStoresNothing)
{
    {
        app::frmCompany dialog;
        dialog.txtCompany->setText("  Messlabor Nord ");
        dialog.txtWWW->clear();
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The leading and trailing spaces survive, so OK stores the box text without trimming it.
    EXPECT_EQ(app::AppSettings().Company, "  Messlabor Nord ");
    EXPECT_EQ(app::AppSettings().WWW, "");
    EXPECT_EQ(stored("Company\\", "Company"), "  Messlabor Nord ");
    {
        app::frmCompany dialog;
        EXPECT_EQ(dialog.txtWWW->text(), "---"); // stored empty, read back as the empty-text value
        dialog.txtCompany->setText("changed");
        dialog.btnCancel->click();
    }
    // The stored value still matches the first dialog's OK, so Abbrechen wrote neither the store
    // nor memory.
    EXPECT_EQ(stored("Company\\", "Company"), "  Messlabor Nord ");
    EXPECT_EQ(app::AppSettings().Company, "  Messlabor Nord ");
}

// Fast typing rolls over: Space still held when Tab moves on from the
// last box to OK. Its release there is no OK.
TEST_F(CompanyDialog, TabWithSpaceHeldFromTheLastBoxDoesNotClose)
{
    app::frmCompany dialog;
    const std::string before = app::AppSettings().WWW;
    const std::string storedBefore = stored("Company\\", "WWW");
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.txtWWW->setFocus();
    dialog.txtWWW->clear();
    QTest::keyClicks(dialog.txtWWW, "www.messlabor.de");
    // The press alone types a space into the box; its release is held back until focus has moved
    // to OK.
    QTest::keyPress(dialog.txtWWW, Qt::Key_Space);
    QTest::keyClick(dialog.txtWWW, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog.btnOK);
    QTest::keyRelease(dialog.btnOK, Qt::Key_Space);
    EXPECT_TRUE(dialog.isVisible());
    // A result of 0 means the dialog was neither accepted nor rejected.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(app::AppSettings().WWW, before);
    EXPECT_EQ(stored("Company\\", "WWW"), storedBefore);
    // A Space pressed and released on OK is still OK, with the box as typed.
    QTest::keyClick(dialog.btnOK, Qt::Key_Space);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(app::AppSettings().WWW, "www.messlabor.de ");
}

} // namespace
