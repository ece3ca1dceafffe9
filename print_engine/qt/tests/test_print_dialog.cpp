// The print dialog: presets from the job, the checks of Print with their
// messages and focus, what Print writes, Cancel and Esc, the printer list.
#include "qt_engine_fixture.h"

#include "platform/testing/screenshots.h"

#include "print_engine/qt/frmLumo_Print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace print_engine;
using namespace engine_qt_test;

namespace {

// Fixture for print-dialog tests. enter() types a set of choices into a dialog.
class PrintDialogTest : public EngineWindowTest {
protected:
    // The entries as a user types them.
    static void enter(frmLumo_Print& dialog, bool pages, const char* from, const char* to, const char* copies)
    {
        (pages ? dialog.optPages : dialog.optAll)->setChecked(true);
        dialog.txtFrom->setText(from);
        dialog.txtTo->setText(to);
        dialog.txtCopies->setText(copies);
    }
};

struct Entry {
    const char* name;
    bool pages;
    const char* from;
    const char* to;
    const char* copies;
    const char* message; // nullptr: accepted
    // The objectName of the control expected to hold the focus after the refusal.
    const char* focus;
};

TEST_F(PrintDialogTest, WrongEntriesAreRefusedWithTheirMessageAndFocus)
{
    const Entry cases[] = {
        {"copies 0", false, "1", "1", "0", "Copies can be between 1 and 999", "txtCopies"},
        {"copies empty", false, "1", "1", "", "Copies can be between 1 and 999", "txtCopies"},
        {"copies letters", false, "1", "1", "abc", "Copies can be between 1 and 999", "txtCopies"},
        {"5 to 3", true, "5", "3", "1", "Invalid print range.", "txtFrom"},
        {"0 to 4", true, "0", "4", "1", "Invalid print range.", "txtFrom"},
        {"2 to empty", true, "2", "", "1", "Invalid print range.", "txtFrom"},
        {"range checked before copies", true, "5", "3", "0", "Invalid print range.", "txtFrom"},
    };
    for (const Entry& c : cases) {
        SCOPED_TRACE(c.name);
        frmLumo_Print dialog(job());
        dialog.show();
        enter(dialog, c.pages, c.from, c.to, c.copies);
        // The answer is queued before the click raises the warning box.
        script.answerCustomBox(1, c.message);
        const size_t before = boxes().size();
        dialog.cmdPrint->click();
        ASSERT_EQ(boxes().size(), before + 1);
        EXPECT_EQ(boxes().back(), std::string("Attention|") + c.message + "|2");
        // A refused Print keeps the dialog open and leaves the job at copies 1 and from page 0.
        EXPECT_FALSE(dialog.isPrint());
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        ASSERT_TRUE(dialog.focusWidget());
        EXPECT_EQ(dialog.focusWidget()->objectName(), c.focus);
        EXPECT_EQ(job().Copies(), 1);
        EXPECT_EQ(job().FromPage(), 0);
    }
}

TEST_F(PrintDialogTest, PrintWritesTheChoicesIntoTheJob)
{
    struct Case {
        const char* name;
        bool pages;
        const char* from;
        const char* to;
        const char* copies;
        // The values expected in the job after Print, in the job's int16_t width.
        int16_t fromPage, toPage, copiesWritten;
    } cases[] = {
        {"all: from and to are not read", false, "9", "x", "2", 0, 0, 2},
        {"2 to 2", true, "2", "2", "1", 2, 2, 1},
        {"2.5 reads as 2", true, "2.5", "3", "3.5", 2, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmLumo_Print dialog(job());
        dialog.show();
        enter(dialog, c.pages, c.from, c.to, c.copies);
        // Collate and range index 2 are set in every case and must come back from the job.
        dialog.chkCollate->setChecked(true);
        dialog.cboRange->setCurrentIndex(2);
        dialog.cmdPrint->click();
        EXPECT_TRUE(dialog.isPrint());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(job().FromPage(), c.fromPage);
        EXPECT_EQ(job().ToPage(), c.toPage);
        EXPECT_EQ(job().Copies(), c.copiesWritten);
        EXPECT_TRUE(job().Collate);
        EXPECT_EQ(job().Range(), 2);
    }
    // No case raises a box.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PrintDialogTest, PresetShowsTheJobsOptions)
{
    ASSERT_TRUE(job().SetCopies(7));
    // Range 1 shows as "odd pages".
    ASSERT_TRUE(job().SetRange(1));
    ASSERT_TRUE(job().SetFromPage(3));
    ASSERT_TRUE(job().SetToPage(8));
    job().Collate = true;
    frmLumo_Print dialog(job());
    // Preset is called after construction; the constructor alone is not relied on.
    dialog.Preset(job());
    EXPECT_EQ(dialog.txtCopies->text(), "7");
    EXPECT_EQ(dialog.cboRange->currentText(), "odd pages");
    EXPECT_TRUE(dialog.optPages->isChecked());
    EXPECT_EQ(dialog.txtFrom->text(), "3");
    EXPECT_EQ(dialog.txtTo->text(), "8");
    EXPECT_TRUE(dialog.txtFrom->isEnabled());
    EXPECT_TRUE(dialog.chkCollate->isChecked());

    // A range set only at one end shows all pages, from 1 to 1.
    ASSERT_TRUE(job().SetFromPage(0));
    frmLumo_Print other(job());
    other.Preset(job());
    EXPECT_TRUE(other.optAll->isChecked());
    EXPECT_EQ(other.txtFrom->text(), "1");
    EXPECT_EQ(other.txtTo->text(), "1");
    EXPECT_FALSE(other.txtFrom->isEnabled());
    EXPECT_FALSE(other.txtTo->isEnabled());
}

TEST_F(PrintDialogTest, CancelAndEscLeaveTheJob)
{
    ASSERT_TRUE(job().SetCopies(4));
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancel");
        frmLumo_Print dialog(job());
        dialog.Preset(job());
        dialog.show();
        // The dialog's edits are made but must not reach the job, which keeps copies 4 and from
        // page 0.
        dialog.txtCopies->setText("9");
        dialog.optPages->setChecked(true);
        if (esc)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.cmdCancel->click();
        EXPECT_FALSE(dialog.isPrint());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(job().Copies(), 4);
        EXPECT_EQ(job().FromPage(), 0);
    }
}

TEST_F(PrintDialogTest, TheWindowManagersCloseIsIgnored)
{
    frmLumo_Print dialog(job());
    dialog.show();
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    // close() returns false and the dialog stays shown.
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PrintDialogTest, PrintersWithTheCurrentSelectedAndNetworkNamesMarked)
{
    // The middle literal is the name \\server\p once C++ escapes are applied.
    printer.setPrinterNames({"Laser", "\\\\server\\p", "Inkjet"});
    ASSERT_TRUE(printer.selectPrinter("Inkjet"));
    frmLumo_Print dialog(job());
    ASSERT_EQ(dialog.cboPrinters->count(), 3);
    EXPECT_EQ(dialog.cboPrinters->currentText(), "Inkjet");
    // Icons are rendered at 16 × 16 and compared as images. Only the network name's picture
    // differs.
    const QImage network = dialog.cboPrinters->itemIcon(1).pixmap(16, 16).toImage();
    const QImage local = dialog.cboPrinters->itemIcon(0).pixmap(16, 16).toImage();
    EXPECT_NE(network, local) << "\\\\server\\p shows the network picture";
    EXPECT_EQ(dialog.cboPrinters->itemIcon(2).pixmap(16, 16).toImage(), local);

    // Print makes the chosen printer the current one.
    dialog.show();
    dialog.cboPrinters->setCurrentIndex(0);
    // Print, not the list choice alone, makes Laser the current printer.
    dialog.cmdPrint->click();
    EXPECT_EQ(printer.deviceName(), "Laser");
}

// A printer removed while the dialog was open: Print says so, keeps the
// dialog open on the list as it is now and prints nothing on another printer.
TEST_F(PrintDialogTest, APrinterRemovedMeanwhileIsReported)
{
    printer.setPrinterNames({"Laser", "Inkjet"});
    ASSERT_TRUE(printer.selectPrinter("Laser"));
    frmLumo_Print dialog(job());
    dialog.show();
    dialog.cboPrinters->setCurrentIndex(1);
    // The list shrinks after the dialog has Inkjet chosen.
    printer.setPrinterNames({"Laser"});
    const char* message = "The printer \"Inkjet\" is no longer available.";
    script.answerCustomBox(1, message);
    const size_t before = boxes().size();
    dialog.cmdPrint->click();
    ASSERT_EQ(boxes().size(), before + 1);
    EXPECT_EQ(boxes().back(), std::string("Attention|") + message + "|2");
    EXPECT_FALSE(dialog.isPrint());
    EXPECT_TRUE(dialog.isVisible());
    // After the refusal the list is rebuilt from the current names. Laser is chosen, and it is
    // still the current printer.
    EXPECT_TRUE(dialog.cmdPrint->isEnabled());
    ASSERT_EQ(dialog.cboPrinters->count(), 1);
    EXPECT_EQ(dialog.cboPrinters->currentText(), "Laser");
    EXPECT_EQ(printer.deviceName(), "Laser");

    // A second Print on the refreshed list succeeds.
    dialog.cmdPrint->click();
    EXPECT_TRUE(dialog.isPrint());
}

// The system's list loses the printer in use while the program still has it
// selected, as the system printer sees a deleted queue.
class GonePrinter : public platform::FakePrinter {
public:
    // Always reports only Laser, whatever setPrinterNames stored. selectPrinter from the base
    // class still accepts Inkjet.
    std::vector<std::string> printerNames() const override { return {"Laser"}; }
};

// The printer in use has gone before the dialog opens: on showing, the
// dialog says so once and offers the printer used instead, which Print takes.
TEST_F(PrintDialogTest, APrinterGoneBeforeTheDialogOpensIsNamed)
{
    GonePrinter gone;
    gone.setPrinterNames({"Laser", "Inkjet"});
    ASSERT_TRUE(gone.selectPrinter("Inkjet"));
    frmLumo_Print dialog(job());
    const char* message = "The printer \"Inkjet\" is no longer available.";
    script.answerCustomBox(1, message);
    dialog.show();
    // The message is awaited for up to 2000 ms rather than expected as soon as show() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes().empty(); }, 2000));
    ASSERT_EQ(boxes().size(), std::size_t(1));
    EXPECT_EQ(boxes().back(), std::string("Attention|") + message + "|2");
    ASSERT_EQ(dialog.cboPrinters->count(), 1);
    EXPECT_EQ(dialog.cboPrinters->currentText(), "Laser");
    // Hiding and showing again, with a short wait, must not repeat the message.
    dialog.hide();
    dialog.show();
    QTest::qWait(20);
    EXPECT_EQ(boxes().size(), std::size_t(1)) << "said once";

    dialog.cmdPrint->click();
    EXPECT_TRUE(dialog.isPrint());
    EXPECT_EQ(gone.deviceName(), "Laser");
}

TEST_F(PrintDialogTest, WithoutPrintersOnlyCancelLeaves)
{
    printer.setPrinterNames({});
    frmLumo_Print dialog(job());
    // An empty list gives one placeholder entry, and Print is disabled.
    ASSERT_EQ(dialog.cboPrinters->count(), 1);
    EXPECT_EQ(dialog.cboPrinters->itemText(0), "Can't find any printer.");
    EXPECT_FALSE(dialog.cmdPrint->isEnabled());
}

TEST_F(PrintDialogTest, LabelsActForTheirControlsAndTheCollatePictureFollows)
{
    frmLumo_Print dialog(job());
    dialog.show();
    const QImage notCollated = dialog.imgCollate->pixmap().toImage();
    // Clicking the label ticks the check box. The picture changes and keeps 94 × 38.
    QTest::mouseClick(dialog.lblCollate, Qt::LeftButton);
    EXPECT_TRUE(dialog.chkCollate->isChecked());
    EXPECT_NE(dialog.imgCollate->pixmap().toImage(), notCollated);
    EXPECT_EQ(dialog.imgCollate->pixmap().size(), QSize(94, 38));
    // The Pages label enables the range boxes, and the All label disables them.
    QTest::mouseClick(dialog.lblPages, Qt::LeftButton);
    EXPECT_TRUE(dialog.optPages->isChecked());
    EXPECT_TRUE(dialog.txtTo->isEnabled());
    QTest::mouseClick(dialog.lblAll, Qt::LeftButton);
    EXPECT_TRUE(dialog.optAll->isChecked());
    EXPECT_FALSE(dialog.txtTo->isEnabled());
}

TEST_F(PrintDialogTest, ArrowsStepTheNumberWithin1To999AndFocusSelectsTheText)
{
    frmLumo_Print dialog(job());
    dialog.txtCopies->setText("998");
    // 998 plus two steps stops at 999. 1 minus one step stays at 1.
    dialog.udCopies->up()->click();
    dialog.udCopies->up()->click();
    EXPECT_EQ(dialog.txtCopies->text(), "999");
    dialog.txtCopies->setText("1");
    dialog.udCopies->down()->click();
    EXPECT_EQ(dialog.txtCopies->text(), "1");

    dialog.txtCopies->setText("12");
    dialog.txtCopies->deselect();
    // The text is deselected first so that the selection can only come from SelectAllText.
    SelectAllText(dialog.txtCopies);
    EXPECT_EQ(dialog.txtCopies->selectedText(), "12");
}

TEST_F(PrintDialogTest, GrabShowsTheDialog)
{
    printer.setPrinterNames({"Laser", "\\\\server\\p"});
    frmLumo_Print dialog(job());
    dialog.Preset(job());
    dialog.show();
    const QImage image = kelva_test::grabAndKeep(dialog, "engine_print_dialog.png");
    ASSERT_FALSE(image.isNull());
    // The grab's size is the dialog's size times the device-pixel ratio.
    EXPECT_EQ(image.size(), dialog.size() * image.devicePixelRatio());
    // The collate picture shows inside the grab where its label sits.
    const QPoint at = dialog.imgCollate->mapTo(&dialog, QPoint(0, 0));
    int dark = 0;
    // Counts pixels with a grey level below 100 in the 94 × 38 area at the picture's position.
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 94; ++x)
            dark += qGray(image.pixel(at.x() + x, at.y() + y)) < 100;
    EXPECT_GT(dark, 40) << "the sheets' outlines and numbers";
}

} // namespace
