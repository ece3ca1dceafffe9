#include "app/qt/frmCompany.h"

#include "app/tests/qt/dialog_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"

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
    EXPECT_EQ(app::AppSettings().Company, "  Messlabor Nord ");
    EXPECT_EQ(app::AppSettings().WWW, "");
    EXPECT_EQ(stored("Company\\", "Company"), "  Messlabor Nord ");
    {
        app::frmCompany dialog;
        EXPECT_EQ(dialog.txtWWW->text(), "---"); // stored empty, read back as the empty-text value
        dialog.txtCompany->setText("changed");
        dialog.btnCancel->click();
    }
    EXPECT_EQ(stored("Company\\", "Company"), "  Messlabor Nord ");
    EXPECT_EQ(app::AppSettings().Company, "  Messlabor Nord ");
}

} // namespace
