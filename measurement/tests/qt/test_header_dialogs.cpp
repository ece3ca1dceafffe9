/*
 * Tests the header-data dialogs (drawing, part, file info, the global-data overview and the sender
 * window) that HeaderWindows opens over the fixture's measurement. Each test seeds
 * Measurement().Header, takes a form from windows and checks what it shows: lookup texts, tooltips
 * and box lengths. It then edits boxes, presses OK or Cancel with a real mouse click and checks
 * the header data and Document.Modified. OK copies the boxes back and marks the measurement only
 * on a real change, Cancel copies nothing, and the overview copies nothing back. Other tests cover
 * refilling loaded windows through SetGlobalDatas, Show and MeasurementReplaced.
 */
#include "values_fixture.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "measurement/qt/frmAbsenderdaten.h"
#include "measurement/qt/frmDateiInfo.h"
#include "measurement/qt/frmDrawing.h"
#include "measurement/qt/frmGlobalData.h"
#include "measurement/qt/frmPart.h"
#include "measurement/qt/header_form.h"
#include "measurement/qt/header_windows.h"
#include "platform/testing/window_input.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>

#include <functional>

namespace measurement::testing {

namespace {

// Lookup texts come back as std::string; fromStdString reads them as UTF-8 so they compare with
// the widgets' QString text.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Every test starts from the fixture's fresh measurement plus the drawing and part data seeded in
// SetUp, so windows open with non-empty boxes.
class HeaderDialogs : public ValuesFixture {
protected:
    void SetUp() override
    {
        ValuesFixture::SetUp();
        GlobalData& d = Measurement().Header;
        // The two booleans leave AZ off and WZ on, as the first Drawing test checks; later tests
        // rely on "M-1", "Z-9" and "Kunde A" from this line.
        d.Drawing = {"M-1", "Stahl", "Deckel", "Z-9", "C", false, true, "Kunde A"};
        d.Part.Hersteller = "Hersteller B";
        d.Part.ElemNr = "0007";
    }

    // OK or Cancel pressed as the user does; the window goes away.
    template <typename Form>
    void Press(Form* form, ctlKELVA_Btn_09* button)
    {
        // QPointer turns null once the form is destroyed, so the check after the click sees
        // whether the window really unloaded.
        QPointer<Form> alive(form);
        QTest::mouseClick(button, Qt::LeftButton);
        // Runs deferred deletes posted during the click right away; without this the form would
        // still exist and alive would not yet be null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << "the window unloads";
    }

    // Declared before windows, so it is built first and destroyed last, and the dialogs' parent
    // outlives HeaderWindows.
    QWidget owner;
    HeaderWindows windows{Measurement(), &owner};
};

} // namespace

// Shown values, lookup texts and length limits, then a typed edit and an option switch taken on
// OK.
TEST_F(HeaderDialogs, DrawingShowsTheDataAndTakesThemOnOk)
{
    frmDrawing& form = windows.Drawing();
    EXPECT_EQ(form.txtMatNr->text(), "M-1");
    EXPECT_FALSE(form.optAZ->isChecked());
    EXPECT_TRUE(form.optWZ->isChecked());
    EXPECT_EQ(form.windowTitle(), qs(common::GetDrawingText(0)));
    EXPECT_EQ(form.txtMatNr->toolTip(), qs(common::GetDrawingText(22)));
    EXPECT_EQ(form.btnOK->Caption(), qs(common::GetCommonText(1)));
    EXPECT_EQ(form.btnCancel->toolTip(), qs(common::GetCommonText(4)));
    EXPECT_EQ(form.btnOK->ButtonStyle(), kelva_btn::eOffice2003);
    EXPECT_EQ(form.txtZngASt->maxLength(), 2);
    EXPECT_EQ(form.txtKnd->maxLength(), 50);

    form.show();
    form.txtZngASt->clear();
    // The box holds at most 2 characters, so of the three key events only "DE" lands and the F is
    // dropped.
    QTest::keyClicks(form.txtZngASt, "DEF");
    EXPECT_EQ(form.txtZngASt->text(), "DE");
    form.optAZ->setChecked(true);
    // WZ reads false after OK although only AZ was checked, so the form stores the two options as
    // exclusive.
    Press(&form, form.btnOK);
    const DrawingData& d = Measurement().Header.Drawing;
    EXPECT_EQ(d.ZngASt, "DE");
    EXPECT_TRUE(d.AZ);
    EXPECT_FALSE(d.WZ);
    EXPECT_TRUE(Measurement().Document.Modified);
}

// Kunde typed in Zeichnungsdaten, OK focused, a Space tap on it, and within
// the wait the value window activated, or its point table clicked (the
// window manager activates it before or while it hands the click on), or a
// wheel turn over Kunde's box. The tap is finished: OK's Click comes first,
// once, Kunde is taken and the window unloads; the click reaches the table
// after it.
TEST_F(HeaderDialogs, ASpaceTapOnOkClicksFirstWhenAnotherWindowOrTheWheelFollows)
{
    using kelva_test::FromElsewhere;
    // Numbers the customer per pass ("Kunde 1", "Kunde 2", ...), so a value stored by an earlier
    // pass cannot satisfy this pass's check.
    int n = 0;
    for (FromElsewhere then : kelva_test::kEveryFromElsewhere) {
        SCOPED_TRACE(kelva_test::Name(then));
        // A fresh form every pass, because the previous pass's form unloaded.
        QPointer<frmDrawing> form = &windows.Drawing();
        kelva_test::InputLog log;
        // The child under the table's centre is the widget a real click reaches; the table itself
        // is watched if there is none.
        QWidget* table = Table().childAt(Table().rect().center()); // where a click in it lands
        log.Watch(table ? table : &Table(), "the point table");
        log.Watch(form->txtKnd, "Kunde");
        // The Click handlers write into the same log as the watched widgets, so the entries show
        // the order of OK's Click against the table press.
        QObject::connect(form->btnOK, &ctlKELVA_Btn_09::Click, [&] { log.entries << "OK"; });
        QObject::connect(form->btnCancel, &ctlKELVA_Btn_09::Click, [&] { log.entries << "Abbrechen"; });
        form->show();
        form->activateWindow();
        // An ASSERT inside the loop ends the whole test, because later passes would start from a
        // window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
        const std::string customer = "Kunde " + std::to_string(++n);
        form->txtKnd->setText(qs(customer));
        // Space acts on the focused button, so OK must hold focus before the tap.
        form->btnOK->setFocus(Qt::TabFocusReason);
        kelva_test::TapSpaceThen(form, then, &Table(), form->txtKnd);
        // Waits until the form is gone or OK no longer awaits the Space release, meaning the tap
        // has been handled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form || !form->btnOK->buttonState().mSpaceUpPending; }));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the two cases that click the table expect a press entry after OK; activation alone
        // or the wheel logs just "OK".
        const bool clicked = then == FromElsewhere::ActivatedThenClicked || then == FromElsewhere::ClickedWhileActivated;
        EXPECT_EQ(log.entries.join(", ").toStdString(), clicked ? "OK, press on the point table" : "OK");
        EXPECT_TRUE(form.isNull()) << "the window unloads";
        EXPECT_EQ(Measurement().Header.Drawing.Knd, customer);
        // The value window is made active again so each pass starts from the same active window.
        values->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(values.get()));
    }
}

TEST_F(HeaderDialogs, DrawingCancelKeepsTheDataAndShowsThemAgain)
{
    frmDrawing& form = windows.Drawing();
    form.show();
    form.txtKnd->setText("anders");
    Press(&form, form.btnCancel);
    EXPECT_EQ(Measurement().Header.Drawing.Knd, "Kunde A");
    EXPECT_FALSE(Measurement().Document.Modified);
    // Asking again gives a new window filled from the stored data, not the discarded "anders".
    EXPECT_EQ(windows.Drawing().txtKnd->text(), "Kunde A");
}

TEST_F(HeaderDialogs, DrawingWithNeitherOptionStoresNeither)
{
    // With WZ cleared as well as AZ, the form opens with neither option checked.
    Measurement().Header.Drawing.WZ = false;
    frmDrawing& form = windows.Drawing();
    EXPECT_FALSE(form.optAZ->isChecked());
    EXPECT_FALSE(form.optWZ->isChecked());
    Press(&form, form.btnOK);
    EXPECT_FALSE(Measurement().Header.Drawing.AZ);
    EXPECT_FALSE(Measurement().Header.Drawing.WZ);
}

TEST_F(HeaderDialogs, PartTakesItsSixteenFieldsOnOk)
{
    frmPart& form = windows.Part();
    EXPECT_EQ(form.windowTitle(), qs(common::GetPartText(300)));
    EXPECT_EQ(FieldLabel(&form, "DokuPflicht")->text(), qs(common::GetPartText(302)));
    EXPECT_EQ(FieldLabel(&form, "PrfEinr")->text(), qs(common::GetPartText(313)));
    EXPECT_EQ(FieldBox(&form, "ElemNr")->toolTip(), qs(common::GetPartText(338)));
    EXPECT_EQ(form.findChild<QGroupBox*>("fraMessmittel")->title(), qs(common::GetPartText(312)));
    EXPECT_EQ(FieldBox(&form, "Hersteller")->text(), "Hersteller B");
    EXPECT_EQ(FieldBox(&form, "ElemNr")->text(), "0007");
    // Field name to maxLength; the name is streamed on failure so the failing box is visible.
    const std::map<std::string, int> limits = {{"DokuPflicht", 1}, {"Hersteller", 80}, {"AuftrNr", 20}, {"PrfBegin", 10},
                                               {"PrfEinr", 20},    {"WSNr", 4}};
    for (const auto& [name, limit] : limits)
        EXPECT_EQ(FieldBox(&form, name.c_str())->maxLength(), limit) << name;

    form.show();
    // DokuPflicht holds one character, so "JA" is stored as "J".
    QTest::keyClicks(FieldBox(&form, "DokuPflicht"), "JA");
    FieldBox(&form, "MesNr")->setText("12");
    Press(&form, form.btnOK);
    EXPECT_EQ(Measurement().Header.Part.DokuPflicht, "J");
    EXPECT_EQ(Measurement().Header.Part.MesNr, "12");
    EXPECT_EQ(Measurement().Header.Part.Hersteller, "Hersteller B");
    EXPECT_TRUE(Measurement().Document.Modified);
}

TEST_F(HeaderDialogs, PartCancelCopiesNothing)
{
    frmPart& form = windows.Part();
    FieldBox(&form, "Hersteller")->setText("x");
    Press(&form, form.btnCancel);
    EXPECT_EQ(Measurement().Header.Part.Hersteller, "Hersteller B");
    EXPECT_FALSE(Measurement().Document.Modified);
}

TEST_F(HeaderDialogs, FileInfoShowsThreeLinesAndKeepsTheRestOfAFile)
{
    GlobalData& d = Measurement().Header;
    for (int i = 0; i < 6; ++i)
        d.FileInfoLines[i] = "line " + std::to_string(i);
    d.FileInfoLast = 5;
    Measurement().Document.CurrentFile = "/Mess/Teil_A.OVX";
    frmDateiInfo& form = windows.DateiInfo();
    EXPECT_EQ(form.Datei_Info_Txt[2]->text(), "line 2");
    EXPECT_EQ(form.windowTitle(), qs(common::GetFileInfoText(10)));
    QTest::mouseClick(form.btnFilename, Qt::LeftButton);
    EXPECT_EQ(form.Datei_Info_Txt[2]->text(), "/Mess/Teil_A.OVX");
    form.Datei_Info_Txt[0]->setText("Titel neu");
    Press(&form, form.btnOK);
    EXPECT_EQ(d.FileInfoLines[0], "Titel neu");
    EXPECT_EQ(d.FileInfoLines[2], "/Mess/Teil_A.OVX");
    EXPECT_EQ(d.FileInfoLines[5], "line 5");
    EXPECT_EQ(d.FileInfoLast, 5);
    EXPECT_TRUE(Measurement().Document.Modified);
}

// "..." takes the current file's path as it was chosen: on a file system that
// tells cases apart, the path in another case names another file.
TEST_F(HeaderDialogs, FileInfoTakesTheCurrentFileAsChosen)
{
    // Mixed case and non-ASCII paths; the UTF-8 literal is compared through fromUtf8 and stored
    // byte for byte.
    for (const char* path : {"/daten/Mess 2.ovx", "/Prüfung/ÄRGER Teil.OVX", "/x/mess 2.ovx"}) {
        SCOPED_TRACE(path);
        Measurement().Document.CurrentFile = path;
        frmDateiInfo& form = windows.DateiInfo();
        QTest::mouseClick(form.btnFilename, Qt::LeftButton);
        EXPECT_EQ(form.Datei_Info_Txt[2]->text(), QString::fromUtf8(path));
        Press(&form, form.btnOK);
        EXPECT_EQ(Measurement().Header.FileInfoLines[2], path);
    }
}

TEST_F(HeaderDialogs, FileInfoOkWithEmptyBoxesMakesThreeLines)
{
    frmDateiInfo& form = windows.DateiInfo();
    Press(&form, form.btnOK);
    EXPECT_EQ(Measurement().Header.FileInfoLast, 2);
}

TEST_F(HeaderDialogs, FileInfoCancelCopiesNothing)
{
    frmDateiInfo& form = windows.DateiInfo();
    form.Datei_Info_Txt[1]->setText("x");
    Press(&form, form.btnCancel);
    EXPECT_EQ(Measurement().Header.FileInfoLast, 0);
    EXPECT_EQ(Measurement().Header.FileInfoLines[1], "");
}

// OK on the boxes as they were shown leaves nothing to save: also where what
// is shown is not all that is stored (both options, lines beyond the last).
TEST_F(HeaderDialogs, OkOnTheDataAsShownLeavesNothingToSave)
{
    GlobalData& d = Measurement().Header;
    // AZ and WZ both set is shown as WZ alone; OK must not count that display as a change.
    d.Drawing.AZ = true; // with WZ: shown as WZ alone
    d.FileInfoLines[0] = "Titel";
    d.FileInfoLines[1] = "nicht gezeigt";
    d.FileInfoLast = 0;
    // Copy taken before any window opens, so the checks below compare against the untouched data.
    const GlobalData before = d;
    frmDrawing& drawing = windows.Drawing();
    drawing.show();
    ASSERT_TRUE(drawing.optWZ->isChecked());
    ASSERT_FALSE(drawing.optAZ->isChecked());
    Press(&drawing, drawing.btnOK);
    frmPart& part = windows.Part();
    part.show();
    Press(&part, part.btnOK);
    frmDateiInfo& info = windows.DateiInfo();
    info.show();
    ASSERT_EQ(info.Datei_Info_Txt[1]->text(), "");
    Press(&info, info.btnOK);
    EXPECT_FALSE(Measurement().Document.Modified);
    EXPECT_EQ(d.Drawing, before.Drawing);
    EXPECT_EQ(d.Part, before.Part);
    EXPECT_EQ(d.FileInfoLines[0], "Titel");
}

// One change in any box or option is a change.
TEST_F(HeaderDialogs, OneChangeMarksTheMeasurement)
{
    // Each case changes one control and returns the dialog to press OK on; HeaderDialog exposes
    // btnOK to Press.
    struct Case {
        const char* name;
        std::function<HeaderDialog*(HeaderWindows&)> change;
    };
    const Case cases[] = {
        {"drawing option", [](HeaderWindows& w) { w.Drawing().optAZ->setChecked(true); return &w.Drawing(); }},
        {"drawing box", [](HeaderWindows& w) { w.Drawing().txtKnd->setText("Kunde B"); return &w.Drawing(); }},
        {"part box", [](HeaderWindows& w) { FieldBox(&w.Part(), "WSNr")->setText("1"); return &w.Part(); }},
        {"file info line shown empty", [](HeaderWindows& w) {
             w.DateiInfo().Datei_Info_Txt[2]->setText("neu");
             return &w.DateiInfo();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared every pass, so each case must set Modified by its own change.
        Measurement().Document.Modified = false;
        HeaderDialog* form = c.change(windows);
        form->show();
        Press(form, form->btnOK);
        EXPECT_TRUE(Measurement().Document.Modified);
    }
    // The last two cases' values really reached the header data, not only the flag.
    EXPECT_EQ(Measurement().Header.FileInfoLines[2], "neu");
    EXPECT_EQ(Measurement().Header.Part.WSNr, "1");
}

TEST_F(HeaderDialogs, OverviewShowsEverythingAndCopiesNothingBack)
{
    Measurement().Header.FileInfoLines[0] = "Titel";
    windows.SetGlobalDataFile("/Daten/Global.GDA");
    frmGlobalData& form = windows.GlobalDataWindow();
    // The overview shows the global-data file path lower-cased, unlike the file info window, which
    // keeps the case.
    EXPECT_EQ(form.lblGlobalDataFile->text(), "/daten/global.gda");
    EXPECT_EQ(FieldBox(&form, "MatNr")->text(), "M-1");
    EXPECT_EQ(FieldBox(&form, "ElemNr")->text(), "0007");
    EXPECT_EQ(form.Datei_Info_Txt[0]->text(), "Titel");
    EXPECT_EQ(form.Datei_Info_Txt[0]->maxLength(), 50);
    EXPECT_TRUE(form.optWZ->isChecked());
    EXPECT_EQ(form.windowTitle(), qs(common::GetGlobalDataText(1)));
    EXPECT_EQ(form.findChild<QLabel*>("lblGlobalDataFileFix")->text(), qs(common::GetCommonText(50)));
    FieldBox(&form, "MatNr")->setText("x");
    // Edits in the overview are not copied back, so MatNr stays "M-1" and nothing is marked.
    Press(&form, form.btnOK);
    EXPECT_EQ(Measurement().Header.Drawing.MatNr, "M-1");
    EXPECT_FALSE(Measurement().Document.Modified);
}

TEST_F(HeaderDialogs, SetGlobalDatasRefillsOpenWindows)
{
    frmDrawing& drawing = windows.Drawing();
    drawing.show();
    Measurement().Header.Drawing.MatNr = "neu";
    Measurement().Header.Part.TeilNr = "T-1";
    // Refills the visible drawing form and loads the part and overview windows hidden with the
    // current data.
    SetGlobalDatas(windows);
    EXPECT_EQ(drawing.txtMatNr->text(), "neu");
    ASSERT_NE(windows.LoadedPart(), nullptr) << "loaded hidden";
    EXPECT_FALSE(windows.LoadedPart()->isVisible());
    EXPECT_EQ(FieldBox(windows.LoadedPart(), "TeilNr")->text(), "T-1");
    EXPECT_EQ(FieldBox(windows.LoadedGlobalData(), "TeilNr")->text(), "T-1");
}

// A window loaded hidden for an earlier state of the header data shows the
// data as they are when the View menu shows it; a visible one is left alone.
TEST_F(HeaderDialogs, AHiddenWindowShowsTheCurrentDataWhenShown)
{
    frmPart& part = windows.Part(); // loaded hidden
    frmDrawing& drawing = windows.Drawing();
    drawing.show();
    Measurement().Header.Part.TeilNr = "T-2";
    Measurement().Header.Drawing.MatNr = "M-2";
    // The typed "-x" marks this window as being edited; Show must keep both it and the old MatNr.
    QTest::keyClicks(drawing.txtZngNr, "-x"); // the user is typing in the open window
    windows.Show(part);
    windows.Show(drawing);
    EXPECT_EQ(FieldBox(&part, "TeilNr")->text(), "T-2");
    EXPECT_EQ(drawing.txtMatNr->text(), "M-1");
    EXPECT_EQ(drawing.txtZngNr->text(), "Z-9-x");
}

// A replaced measurement: every loaded window shows its header data, a file
// line it lacks included; the sender window follows its header lines.
TEST_F(HeaderDialogs, AReplacedMeasurementIsShownByEveryLoadedWindow)
{
    GlobalData& d = Measurement().Header;
    // Three lines, last index 2, so the file info window shows a second line that the replacement
    // lacks.
    d.FileInfoLines = {"Titel", "Kommentar 1", "Kommentar 2"};
    d.FileInfoLast = 2;
    Measurement().Document.HeaderLines = {"ALT"};
    // Loads the windows first, so MeasurementReplaced has loaded windows to refill.
    SetGlobalDatas(windows);
    frmAbsenderdaten& sender = windows.Absenderdaten();
    sender.show();
    QPointer<frmAbsenderdaten> alive(&sender);

    // Resets the whole header to defaults, so fields not set below must show empty or unchecked
    // afterwards.
    d = GlobalData{};
    d.Drawing.Knd = "Kunde N";
    d.Part.TeilNr = "T-N";
    d.FileInfoLines[0] = "Neu";
    Measurement().Document.HeaderLines = {"NEU"};
    windows.MeasurementReplaced();
    EXPECT_EQ(windows.LoadedDrawing()->txtKnd->text(), "Kunde N");
    EXPECT_EQ(windows.LoadedDrawing()->txtMatNr->text(), "");
    EXPECT_FALSE(windows.LoadedDrawing()->optWZ->isChecked());
    for (QWidget* form : {static_cast<QWidget*>(windows.LoadedPart()), static_cast<QWidget*>(windows.LoadedGlobalData())})
        EXPECT_EQ(FieldBox(form, "TeilNr")->text(), "T-N");
    const auto& info = windows.LoadedDateiInfo()->Datei_Info_Txt;
    EXPECT_EQ(info[0]->text(), "Neu");
    EXPECT_EQ(info[1]->text(), "") << "no second line in the new measurement";
    EXPECT_EQ(info[2]->text(), "");
    // SenderText puts a break before each header line; the plain text edit returns the breaks as
    // "\n".
    EXPECT_EQ(sender.Text1->toPlainText(), "\nNEU");

    Measurement().Document.HeaderLines.clear();
    windows.MeasurementReplaced();
    // The sender window's deletion is deferred, so it is flushed before alive is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "no header lines: the sender window closes";
}

TEST_F(HeaderDialogs, SenderDataBeginsWithALineBreak)
{
    // Joined with "\r\n" in front of each line, so the text starts with a break even for one line.
    EXPECT_EQ(frmAbsenderdaten::SenderText({"A", "B"}), "\r\nA\r\nB");
    Measurement().Document.HeaderLines = {"HEADER", "SENDER"};
    frmAbsenderdaten& form = windows.Absenderdaten();
    EXPECT_EQ(form.Text1->toPlainText(), "\nHEADER\nSENDER");
    EXPECT_EQ(form.windowTitle(), qs(common::GetMiscText(10)));
    Press(&form, form.btnOK);
}

} // namespace measurement::testing
