/*
 * Tests the notice dialog by driving a real frmInfoMsg through show(). show() queues the clicks
 * and then calls SF. SetUp points the program folder at the shipped data, so the texts come from
 * the German language file. It also points the data folder at a fresh temporary folder, where
 * ticked notices are written to OvxMsg.ini. TearDown clears all three overrides so later tests
 * start clean.
 */
#include "common/qt/frmInfoMsg.h"

#include "common/locations.h"
#include "common/modLanguage.h"
#include "common/tests/temp_folder.h"
#include "platform/os/program_folder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace common;

namespace {
class InfoMsgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::overrideProgramFolder(std::string(KELVA_TEST_DATA) + "/../../../data");
        ResetLanguageName();
        locations::OverrideDataFolder(m_folder.path());
    }
    void TearDown() override
    {
        platform::overrideProgramFolder({});
        ResetLanguageName();
        locations::OverrideDataFolder({});
    }

    // Shows a notice; the user clicks the check box `clicks` times, then OK.
    void show(frmInfoMsg& dialog, const std::string& section, const std::string& key, int clicks)
    {
        // The clicks go on a zero-delay timer queued before SF is called, so they run inside the
        // event loop that SF enters while the dialog is shown.
        QTimer::singleShot(0, [&dialog, clicks] {
            // An odd number of clicks leaves the box ticked and an even number leaves it cleared,
            // as the second test relies on.
            for (int i = 0; i < clicks; ++i)
                QTest::mouseClick(dialog.chkShowMessageNotAgain, Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        dialog.SF("Die Vorlage fehlt.", section, key);
    }

    TempFolder m_folder;
};
} // namespace

TEST_F(InfoMsgTest, TextsComeFromTheLanguageFile)
{
    frmInfoMsg dialog;
    show(dialog, "Notices", "Template", 0);
    EXPECT_EQ(dialog.windowTitle(), "Hinweis");
    EXPECT_EQ(dialog.btnOK->text(), "OK");
    EXPECT_EQ(dialog.lblFixMessage->text(), "Bitte beachten Sie:");
    EXPECT_EQ(dialog.lblMessage->text(), "Die Vorlage fehlt.");
    EXPECT_EQ(dialog.chkShowMessageNotAgain->text(), "Diesen Hinweis nicht mehr anzeigen");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(InfoMsgTest, OnlyTickedNoticesAreRecorded)
{
    frmInfoMsg dialog;
    show(dialog, "Notices", "Cleared", 0);
    show(dialog, "Notices", "TickedAndCleared", 2);
    // Neither a never-ticked notice nor a ticked-then-cleared one writes anything, so the file
    // still reads as empty.
    EXPECT_EQ(m_folder.read("OvxMsg.ini"), "");
    show(dialog, "Notices", "First", 1);
    show(dialog, "Notices", "Second", 1);
    show(dialog, "Notices", "NotThird", 0); // the box starts cleared again
    // Only the two notices shown with one click are recorded, each as Key=True under its section,
    // with CR LF line ends.
    EXPECT_EQ(m_folder.read("OvxMsg.ini"), "[Notices]\r\nFirst=True\r\nSecond=True\r\n");
}
