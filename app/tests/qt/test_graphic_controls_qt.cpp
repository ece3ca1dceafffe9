// The handlers of the graphic controls on plain widgets, with the main and
// graphic window's side played by a fake; dialogs answered by script.
#include "app/tests/qt/graphic_controls_fixture.h"

#include "app/modRegistry.h"
#include "common/modTextLookup.h"
#include "report/modCoordSys.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST_F(GraphicControlsTest, MagnificationTextOnEnterSetsTheBarAndShowsItsValue)
{
    // The decimal separator is a comma here, so each typed case below is read under that setting.
    AppContext().DecimalSeparator = ",";
    // Each case gives the text typed and the value the bar, the field and the setting must all
    // show afterwards: "0" rises to the minimum 1, "20000" falls to the maximum 10000, "-5" ends
    // at 10000, "12,7" gives 12, "37.6" gives 38, and "abc" gives 1.
    const struct {
        const char* typed;
        int value;
    } cases[] = {{"0", 1}, {"20000", 10000}, {"-5", 10000}, {"12,7", 12}, {"37.6", 38}, {"abc", 1}};
    for (const auto& c : cases) {
        // The bar restarts at 500, which no case expects, so a case only passes if Enter really
        // set the bar; the redraw counter restarts so exactly one redraw per Enter is counted.
        m_w.vscMagnification->setValue(500);
        m_fake.redraws = 0;
        // The field is emptied first so the typed text does not join what the previous case left
        // there.
        m_w.txtMagnification->clear();
        QTest::keyClicks(m_w.txtMagnification, c.typed);
        QTest::keyClick(m_w.txtMagnification, Qt::Key_Return);
        EXPECT_EQ(m_w.vscMagnification->value(), c.value) << c.typed;
        EXPECT_EQ(m_w.txtMagnification->text(), QString::number(c.value)) << c.typed;
        EXPECT_EQ(m().Settings.Magnification, c.value) << c.typed;
        EXPECT_EQ(m_fake.redraws, 1) << c.typed;
    }
}

TEST_F(GraphicControlsTest, MagnificationBarChangeRedrawsAndChecksTheScale)
{
    // A single change of the bar stores the value, writes it into the text field, and clears,
    // redraws and checks the scale once each.
    m_w.vscMagnification->setValue(40);
    EXPECT_EQ(m().Settings.Magnification, 40);
    EXPECT_EQ(m_w.txtMagnification->text(), "40");
    EXPECT_EQ(m_fake.clears, 1);
    EXPECT_EQ(m_fake.redraws, 1);
    EXPECT_EQ(m_fake.checks, 1);
    // Enter with the bar's own value still redraws.
    QTest::keyClick(m_w.txtMagnification, Qt::Key_Enter);
    EXPECT_EQ(m_fake.redraws, 2);
}

TEST_F(GraphicControlsTest, MagnificationKeysStepTheBarWithinItsRange)
{
    // Page keys step the bar by 10 and arrow keys by 1, in the opposite direction to their names.
    m_w.vscMagnification->setValue(10000);
    QTest::keyClick(m_w.txtMagnification, Qt::Key_PageDown);
    EXPECT_EQ(m_w.vscMagnification->value(), 10000);
    QTest::keyClick(m_w.txtMagnification, Qt::Key_PageUp);
    // At 10000, PageUp goes down by ten to 9990.
    EXPECT_EQ(m_w.vscMagnification->value(), 9990);
    QTest::keyClick(m_w.txtMagnification, Qt::Key_Up);
    EXPECT_EQ(m_w.vscMagnification->value(), 9989);
    EXPECT_EQ(m_w.txtMagnification->text(), "9989");
    m_w.vscMagnification->setValue(3);
    // A step that would leave the range is not taken at all: from 3, PageUp would reach -7, below
    // the minimum 1, and the bar stays at 3 instead of being clamped.
    QTest::keyClick(m_w.txtMagnification, Qt::Key_PageUp);
    EXPECT_EQ(m_w.vscMagnification->value(), 3);
    QTest::keyClick(m_w.txtMagnification, Qt::Key_Down);
    EXPECT_EQ(m_w.vscMagnification->value(), 4);
}

TEST_F(GraphicControlsTest, ChoosingTheSelectedScaleAgainDoesNotRedraw)
{
    // With the scale at 1.0, activating index 9 again and pressing Return must neither redraw nor
    // change the scale.
    m().Settings.Scale = 1.0f;
    fillScales(9);
    emit m_w.cboScale->activated(9);
    QTest::keyClick(m_w.cboScale, Qt::Key_Return);
    EXPECT_EQ(m_fake.redraws, 0);
    EXPECT_EQ(m().Settings.Scale, 1.0f);

    // A different entry does take effect: index 24 is expected to hold 2.5, and choosing it
    // redraws once.
    m_w.cboScale->setCurrentIndex(24);
    emit m_w.cboScale->activated(24);
    EXPECT_EQ(m().Settings.Scale, 2.5f);
    EXPECT_EQ(m_fake.redraws, 1);
}

TEST_F(GraphicControlsTest, ButtonThirtyWithBothTolerancesInvalidReportsOnlyTheUpperOne)
{
    showActive();
    // The stored diameter 5 differs from the typed 25, so the test can see that nothing was
    // stored.
    m().Settings.NomDiam = 5;
    m_w.txtNomDiam->setText("25");
    m_w.txtOT->setText("x");
    m_w.txtUT->setText("");
    // Only one scripted answer is queued, so the check on the number asked shows that the empty
    // lower tolerance raised no second message.
    m_script->answerMessageBox(platform::vbOK, common::GetCommonText(60));
    m_controls->tbrGraphicLeft_ButtonClick(30, false);
    ASSERT_EQ(m_script->asked().size(), 1u);
    EXPECT_EQ(m_script->asked()[0].text, common::GetCommonText(60));
    const auto& box = std::get<platform::MessageBoxRequest>(m_script->asked()[0].request);
    EXPECT_EQ(box.style & platform::vbExclamation, platform::vbExclamation);
    // Focus goes to the upper tolerance field, the first invalid one.
    EXPECT_TRUE(m_w.txtOT->hasFocus());
    EXPECT_EQ(m().Settings.NomDiam, 5.0f) << "no value changes";
    EXPECT_EQ(m_fake.redraws, 0);
}

TEST_F(GraphicControlsTest, ButtonThirtyTakesThreeNumbersAndRedraws)
{
    // The fixture's points give the coordinate system something to be recomputed from, which the
    // last check relies on.
    threePoints();
    m_w.txtNomDiam->setText("20");
    m_w.txtOT->setText("0.05");
    m_w.txtUT->setText("-0.05");
    m_controls->tbrGraphicLeft_ButtonClick(30, false);
    EXPECT_EQ(m().Settings.NomDiam, 20.0f);
    EXPECT_EQ(m().Settings.UpperTol, 0.05f);
    EXPECT_EQ(m().Settings.LowerTol, -0.05f);
    EXPECT_EQ(m_fake.redraws, 1);
    EXPECT_GT(report::Graphic().ViewHalfSide, 0.0f) << "the coordinate system was recomputed";
}

TEST_F(GraphicControlsTest, NumberFieldsFilterKeysAndMarkTheMeasurementModified)
{
    // Letters are refused, and a minus after digits is dropped, so "1a-2.5" leaves "12.5".
    QTest::keyClicks(m_w.txtNomDiam, "1a-2.5");
    EXPECT_EQ(m_w.txtNomDiam->text(), "12.5");
    EXPECT_TRUE(m().Document.Modified);
    // Modified is reset so the next check shows that the refused key alone set it.
    m().Document.Modified = false;
    QTest::keyClicks(m_w.txtOT, "x");
    EXPECT_EQ(m_w.txtOT->text(), "");
    EXPECT_TRUE(m().Document.Modified) << "a refused key modifies all the same";
    // A minus typed into an empty field is kept, giving negative tolerances.
    QTest::keyClicks(m_w.txtOT, "-0.1");
    QTest::keyClicks(m_w.txtUT, "-0.2");
    EXPECT_EQ(m_w.txtOT->text(), "-0.1");
    EXPECT_EQ(m_w.txtUT->text(), "-0.2");
}

// Select all and the other editing shortcuts reach the field: typing then
// replaces its whole text instead of landing inside it.
TEST_F(GraphicControlsTest, EditingShortcutsPassTheNumberFieldFilter)
{
    m_w.txtNomDiam->setText("40");
    // With the cursor between the 4 and the 0, typing without a working select-all would give
    // "441,50" instead of "41,5".
    m_w.txtNomDiam->setCursorPosition(1);
    QTest::keyClick(m_w.txtNomDiam, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m_w.txtNomDiam, "41,5");
    EXPECT_EQ(m_w.txtNomDiam->text(), "41,5");
}

TEST_F(GraphicControlsTest, LeavingAnEmptyToleranceReportsItAndKeepsTheFocusThere)
{
    showActive();
    m().Settings.UpperTol = 0.3f;
    // The upper tolerance field is given no text here; moving focus away from it triggers the
    // check.
    m_w.txtOT->setFocus();
    m_script->answerMessageBox(platform::vbOK, common::GetCommonText(60));
    m_w.txtUT->setFocus();
    // A pending count of zero shows the scripted message box was actually asked.
    EXPECT_EQ(m_script->pending(), 0u);
    EXPECT_TRUE(m_w.txtOT->hasFocus());
    EXPECT_EQ(m().Settings.UpperTol, 0.3f);

    // A number is stored when the field is left, without a redraw.
    m_w.txtOT->setText("0,25");
    m_w.txtUT->setText("-1");
    // Moving focus to the lower field leaves the upper one, which stores 0.25.
    m_w.txtUT->setFocus();
    EXPECT_EQ(m().Settings.UpperTol, 0.25f);
    EXPECT_EQ(m_fake.redraws, 0);
}

TEST_F(GraphicControlsTest, ViewBarsStoreTheOffsetsAndOnlyTheTopOneSwitchesToManual)
{
    threePoints();
    // The automatic system is computed first, so halfSide is the size the manual view must then
    // keep.
    report::GetAutomaticDeviceCoordSysEMF({m(), app::AppSettings(), report::Graphic()});
    const float halfSide = report::Graphic().ViewHalfSide;
    m_w.hscLeft->setValue(5);
    EXPECT_EQ(app::AppSettings().DiffX, 5);
    // The horizontal bar only stores DiffX and redraws; the report settings stay automatic.
    EXPECT_FALSE(report::AppSettings().Manual);
    EXPECT_EQ(report::Graphic().ViewCentreX, 0.0f) << "the automatic system does not move";
    EXPECT_EQ(m_fake.redraws, 1);

    m_w.vscTop->setValue(1);
    // The top bar's value is stored with its sign flipped: 1 becomes DiffY -1.
    EXPECT_EQ(app::AppSettings().DiffY, -1);
    EXPECT_TRUE(app::AppSettings().Manual);
    EXPECT_TRUE(report::AppSettings().Manual);
    EXPECT_EQ(report::AppSettings().DiffY, -1);
    // The manual centre takes both stored offsets, (5, -1).
    EXPECT_EQ(report::Graphic().ViewCentreX, 5.0f);
    EXPECT_EQ(report::Graphic().ViewCentreY, -1.0f);
    EXPECT_EQ(report::Graphic().ViewScaleTop, std::nearbyint(halfSide)) << "the view keeps its size";
    EXPECT_EQ(m_fake.redraws, 2);
    // The labels expect a half side that rounds to 30: left -30, top 30, width 60 and height -60,
    // then the offsets as "5 / -1".
    EXPECT_EQ(m_w.lblLeftTop->text(), "-30 / 30");
    EXPECT_EQ(m_w.lblWidthHeight->text(), "60 x -60");
    EXPECT_EQ(m_w.lblDiff->text(), "5 / -1");
}

// A read-out shows whole what fits its place, else "-----": never some of
// its digits. The place holds two numbers of seven significant digits.
TEST_F(GraphicControlsTest, ReadOutsShowWholeNumbersOrHyphens)
{
    const std::pair<std::string, std::string> cases[] = {
        {"-32.50316 / 32.50316", "-32.50316 / 32.50316"},
        {"-0.1234567 x -0.1234567", "-0.1234567 x -0.1234567"},
        {"-1234567 / 1234567", "-1234567 / 1234567"},
        {"1.525879E-05 / 0", "1.525879E-05 / 0"},
        {"-0.0001234567 / -0.0001234567", "-----"},
        {"-1.234568E+30 / 1.234568E+30", "-----"},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(text);
        // The same text goes to all three labels, so each label is checked against every case.
        m_controls->SetReadOuts(text, text, text);
        for (QLabel* label : {m_w.lblLeftTop, m_w.lblWidthHeight, m_w.lblDiff})
            EXPECT_EQ(label->text().toStdString(), shown) << label->objectName().toStdString();
    }
}

TEST_F(GraphicControlsTest, CheckButtonsSetTheirSwitchAndRedraw)
{
    m_controls->tbrGraphicLeft_ButtonClick(18, true);
    EXPECT_TRUE(report::Graphic().Flags.MiddleAxisEnveloping);
    EXPECT_FALSE(report::Graphic().Flags.FittingInDiam);
    m_controls->tbrGraphicLeft_ButtonClick(19, true);
    EXPECT_TRUE(report::Graphic().Flags.FittingInDiam);
    m_controls->tbrGraphicLeft_ButtonClick(18, false);
    EXPECT_FALSE(report::Graphic().Flags.MiddleAxisEnveloping);
    EXPECT_EQ(m_fake.redraws, 3);
    // Index 5 is a separator, so clicking it changes no switch and causes no redraw.
    m_controls->tbrGraphicLeft_ButtonClick(5, true);
    EXPECT_EQ(m_fake.redraws, 3) << "a separator does nothing";
    // Button 26 adds one text and is counted by the fake, not by a redraw.
    m_controls->tbrGraphicLeft_ButtonClick(26, false);
    EXPECT_EQ(m_fake.textsAdded, 1);
}

TEST_F(GraphicControlsTest, ButtonThirtyTwoCopiesThePictureOfTheActiveGraphicWindow)
{
    m_fake.activeChild = "frmGraphic";
    m_fake.image = QImage(40, 40, QImage::Format_RGB32);
    m_fake.image.fill(Qt::white);
    m_fake.image.setPixelColor(10, 20, Qt::red);
    // The clipboard first holds text, so its absence afterwards proves the clipboard was emptied
    // before the image was set.
    QApplication::clipboard()->setText("old");
    m_controls->tbrGraphicLeft_ButtonClick(32, false);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The copy is converted to the fake image's format before comparing, since the clipboard's
    // image need not keep that format.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), m_fake.image);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty()) << "the clipboard was cleared first";
}

TEST_F(GraphicControlsTest, ButtonThirtyTwoCopiesTheGridSelectionAsTextForTheValueWindow)
{
    m_fake.activeChild = "frmValues";
    // The value window copies the fake's tab- and return-separated grid text unchanged and puts no
    // image on the clipboard.
    m_fake.clipText = "1.000\t2.000\r3.000\t4.000";
    m_controls->tbrGraphicLeft_ButtonClick(32, false);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), m_fake.clipText);
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());

    m_fake.activeChild = "frmOther";
    // With neither window active, the clipboard keeps the previous text.
    m_controls->tbrGraphicLeft_ButtonClick(32, false);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), m_fake.clipText) << "another window copies nothing";
}

} // namespace
