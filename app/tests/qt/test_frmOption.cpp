#include "app/qt/frmOption.h"
#include "app/qt/frmFilePath.h"

#include "app/modScreenPath.h"
#include "common/modTextLookup.h"

#include "app/tests/qt/dialog_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "platform/testing/window_input.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>

namespace {

class OptionDialog : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        app::frmOption::ResetRememberedTab();
        m_hooks.BackColor = [this](int32_t c) { m_backColors.push_back(c); };
        m_hooks.ToolbarSide = [this](int16_t side) { m_sides.push_back(side); };
    }
    std::string message(int16_t id) { return common::GetOptionText(id); }
    // Optionen shown on its paths, which start in the test's folder, and
    // active, as a user opens it.
    std::unique_ptr<app::frmOption> showPaths()
    {
        app::AppSettings().PathOpen = m_folder.path() + "/";
        app::SetProfile();
        auto dialog = std::make_unique<app::frmOption>(m_hooks);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        dialog->tabOption->setCurrentIndex(4);
        return dialog;
    }

    app::OptionHooks m_hooks;
    std::vector<int32_t> m_backColors;
    std::vector<int16_t> m_sides;
};

TEST_F(OptionDialog, PenWidthTenIsRefusedBeforeItReachesTheSettings)
{
    app::frmOption dialog(m_hooks);
    dialog.txtPrinterDrawWith->setText("10");
    m_script->answerMessageBox(platform::vbOK, message(1000));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.tabOption->currentIndex(), 1);
    EXPECT_EQ(dialog.focusWidget(), dialog.txtPrinterDrawWith);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(app::AppSettings().PrinterDrawWith, 1);
    EXPECT_EQ(stored("Options\\Print\\", "Printer DrawWith"), "1");
}

TEST_F(OptionDialog, FieldsAreReadByTheirLeadingNumberAndChecked)
{
    struct Case {
        const char* drawWith;
        const char* marginTop;
        const char* digits;
        const char* distance;
        int16_t refused;   // message id, 0: accepted
        int tab;
        int16_t drawWithAfter;
        const char* formatAfter;
    };
    const Case cases[] = {
        {"2.6", "0", "3", "0", 0, 0, 3, "0.000"},
        {"3 Pixel", "0", "2", "0", 0, 0, 3, "0.00"},
        {"1", "0", "7", "0", 0, 0, 1, "0.000"},
        {"1", "-1", "3", "0", 1001, 1, 1, "0.000"},
        {"1", "0", "0", "0", 1002, 2, 1, "0.000"},
        {"1", "0", "-2", "0", 1002, 2, 1, "0.000"},
        {"1", "0", "abc", "0", 1002, 2, 1, "0.000"},
        {"4", "0", "3", "12", 1000, 2, 4, "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drawWith) + " " + c.marginTop + " " + c.digits + " " + c.distance);
        app::GetProfile();
        AppContext().NumberFormat = "0.000";
        app::frmOption dialog(m_hooks);
        dialog.txtPrinterDrawWith->setText(c.drawWith);
        dialog.txtMarginTop->setText(c.marginTop);
        dialog.txtNumAfterDecimal->setText(c.digits);
        dialog.txtPtDistance->setText(c.distance);
        if (c.refused)
            m_script->answerMessageBox(platform::vbOK, message(c.refused));
        EXPECT_EQ(dialog.ApplyInput(), c.refused == 0);
        if (c.refused) {
            EXPECT_EQ(dialog.tabOption->currentIndex(), c.tab);
        }
        EXPECT_EQ(app::AppSettings().PrinterDrawWith, c.drawWithAfter);
        EXPECT_EQ(AppContext().NumberFormat, c.formatAfter);
        EXPECT_GE(app::AppSettings().MarginTop, 0);
        EXPECT_GE(app::AppSettings().NumberAfterDecimal, 1);
        EXPECT_LE(app::AppSettings().PointDistance, 9);
    }
}

// A number too large for the width of its setting (32 bits for a margin,
// 16 for the digits) is refused with a message that says so and names the
// largest value; the largest values themselves are taken. Pen width and
// point distance name their range 0 to 9 for any number past it; a number
// below the smallest of 32 bits is a negative margin.
TEST_F(OptionDialog, ANumberTooLargeForItsFieldIsRefusedNamingTheLargestValue)
{
    const std::string tooLarge32 = "Die Zahl ist zu groß für dieses Feld. Größter Wert ist 2147483647.";
    const std::string tooLarge16 = "Die Zahl ist zu groß für dieses Feld. Größter Wert ist 32767.";
    using Field = QLineEdit* app::frmOption::*;
    struct Case {
        Field field;
        const char* text;
        std::string message; // empty: taken
        int tab;
    };
    const std::string negative = message(1001), zero = message(1002), range = message(1000);
    const Case cases[] = {
        {&app::frmOption::txtMarginTop, "2147483647", "", 0},
        {&app::frmOption::txtMarginTop, "2147483647.4", "", 0},
        {&app::frmOption::txtMarginTop, "2147483647.5", tooLarge32, 1},
        {&app::frmOption::txtMarginTop, "2147483648", tooLarge32, 1},
        {&app::frmOption::txtMarginTop, "99999999999", tooLarge32, 1},
        {&app::frmOption::txtMarginTop, "1E10", tooLarge32, 1},
        {&app::frmOption::txtMarginBottom, "99999999999", tooLarge32, 1},
        {&app::frmOption::txtMarginLeft, "2147483648", tooLarge32, 1},
        {&app::frmOption::txtMarginLeft, "-2147483648", negative, 1},
        {&app::frmOption::txtMarginLeft, "-2147483649", negative, 1},
        {&app::frmOption::txtNumAfterDecimal, "32767", "", 0},
        {&app::frmOption::txtNumAfterDecimal, "32768", tooLarge16, 2},
        {&app::frmOption::txtNumAfterDecimal, "40000", tooLarge16, 2},
        {&app::frmOption::txtNumAfterDecimal, "2147483647", tooLarge16, 2},
        {&app::frmOption::txtNumAfterDecimal, "-40000", zero, 2},
        {&app::frmOption::txtPrinterDrawWith, "40000", range, 1},
        {&app::frmOption::txtPrinterDrawWith, "2147483648", range, 1},
        {&app::frmOption::txtPtDistance, "99999999999", range, 2},
        {&app::frmOption::txtPtDistance, "-2147483649", range, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        app::GetProfile();
        AppContext().NumberFormat = "0.000";
        const app::Settings before = app::AppSettings();
        app::frmOption dialog(m_hooks);
        dialog.show();
        QLineEdit* field = dialog.*c.field;
        field->setText(c.text);
        const std::size_t asked = m_script->asked().size();
        if (!c.message.empty())
            m_script->answerMessageBox(platform::vbOK, c.message);
        EXPECT_EQ(dialog.ApplyInput(), c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(m_script->asked().size(), asked);
            continue;
        }
        ASSERT_EQ(m_script->asked().size(), asked + 1);
        EXPECT_EQ(m_script->asked().back().text, c.message);
        EXPECT_EQ(dialog.tabOption->currentIndex(), c.tab);
        EXPECT_EQ(dialog.focusWidget(), field);
        const app::Settings& after = app::AppSettings();
        EXPECT_EQ(after.MarginTop, before.MarginTop);
        EXPECT_EQ(after.MarginBottom, before.MarginBottom);
        EXPECT_EQ(after.MarginLeft, before.MarginLeft);
        EXPECT_EQ(after.NumberAfterDecimal, before.NumberAfterDecimal);
        EXPECT_EQ(AppContext().NumberFormat, "0.000");
    }
}

// Through OK: the largest values are stored and read back; one past them
// keeps the dialog open, names the largest value and stores nothing.
TEST_F(OptionDialog, OkStoresTheLargestValuesAndRefusesOneMore)
{
    {
        app::frmOption dialog(m_hooks);
        dialog.show();
        dialog.txtMarginTop->setText("99999999999");
        m_script->answerMessageBox(platform::vbOK, "Größter Wert ist 2147483647.");
        dialog.btnOK->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.focusWidget(), dialog.txtMarginTop);
        EXPECT_EQ(stored("Options\\Print\\", "Margin Top"), "0");

        dialog.txtMarginTop->setText("2147483647");
        dialog.txtNumAfterDecimal->setText("40000");
        m_script->answerMessageBox(platform::vbOK, "Größter Wert ist 32767.");
        dialog.btnOK->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.tabOption->currentIndex(), 2);
        EXPECT_EQ(stored("Options\\Print\\", "Margin Top"), "0");

        dialog.txtNumAfterDecimal->setText("32767");
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stored("Options\\Print\\", "Margin Top"), "2147483647");
    EXPECT_EQ(stored("Options\\Show\\", "Number After Decimal"), "32767");
    app::GetProfile();
    EXPECT_EQ(app::AppSettings().MarginTop, 2147483647);
    EXPECT_EQ(app::AppSettings().NumberAfterDecimal, 32767);
}

TEST_F(OptionDialog, ApplyStoresAndKeepsTheDialogOpen)
{
    app::frmOption dialog(m_hooks);
    dialog.show();
    dialog.txtAuditor->setText("M. Keller");
    dialog.txtNumAfterDecimal->setText("4");
    dialog.btnApply->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(stored("Options\\General\\", "Auditor"), "M. Keller");
    EXPECT_EQ(stored("Options\\Show\\", "Format"), "0.0000");
    EXPECT_EQ(m_backColors.size(), 1u);
}

TEST_F(OptionDialog, ClicksChangeAtOnceAndCancelPutsTheLoadedValuesBack)
{
    app::frmOption dialog(m_hooks);
    EXPECT_EQ(m_sides, std::vector<int16_t>{1}) << "the stored side is applied at load";
    dialog.chkPrintHeaderGraphic->click();
    EXPECT_TRUE(app::AppSettings().PrintHeaderGraphic);
    dialog.optGraphicToolbarBottom->click();
    EXPECT_EQ(app::AppSettings().PosToolbar, 2);
    dialog.optValuePol->click();
    EXPECT_TRUE(app::AppSettings().PrintValuePol);
    EXPECT_FALSE(app::AppSettings().PrintValueCart);
    dialog.btnCancel->click();
    EXPECT_FALSE(app::AppSettings().PrintHeaderGraphic);
    EXPECT_FALSE(app::AppSettings().PrintValuePol);
    EXPECT_EQ(app::AppSettings().PosToolbar, 1);
    EXPECT_EQ(m_sides, (std::vector<int16_t>{1, 2, 1}));
    EXPECT_EQ(stored("Options\\Print\\", "Print HeaderGraphic"), "False");
}

// Every way out but OK does what Abbrechen does: the loaded values back in
// memory, the toolbar back at their side, the main window repainted in the
// colour memory holds when a refused OK had painted it, the tab remembered.
TEST_F(OptionDialog, EveryWayOutButOkPutsBackWhatWasLoaded)
{
    enum class Way { Cancel, Escape, Close, CloseRequest };
    const std::pair<Way, const char*> ways[] = {{Way::Cancel, "Abbrechen"},
                                                {Way::Escape, "Escape"},
                                                {Way::Close, "close()"},
                                                {Way::CloseRequest, "the window system's close request"}};
    const app::Settings loaded = app::AppSettings();
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(name);
        app::frmOption::ResetRememberedTab();
        m_sides.clear();
        m_backColors.clear();
        app::frmOption dialog(m_hooks);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.chkPrintHeaderValue->click();
        dialog.optGraphicToolbarRight->click();
        m_script->answerColor(0x00FF00);
        dialog.btnBackColorApplication->click();
        dialog.txtPrinterDrawWith->setText("10");
        m_script->answerMessageBox(platform::vbOK, message(1000));
        dialog.btnOK->click();
        ASSERT_TRUE(dialog.isVisible()) << "OK was refused";
        dialog.tabOption->setCurrentIndex(3);
        switch (way) {
        case Way::Cancel: dialog.btnCancel->click(); break;
        case Way::Escape:
            kelva_test::WindowKey(&dialog, QEvent::KeyPress, Qt::Key_Escape);
            kelva_test::WindowKey(&dialog, QEvent::KeyRelease, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
            break;
        case Way::Close: dialog.close(); break;
        case Way::CloseRequest: {
            QCloseEvent close;
            QCoreApplication::sendEvent(dialog.windowHandle(), &close);
            break;
        }
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(app::AppSettings().PrintHeaderValue, loaded.PrintHeaderValue);
        EXPECT_EQ(app::AppSettings().PosToolbar, loaded.PosToolbar);
        EXPECT_EQ(app::AppSettings().BackColor, loaded.BackColor);
        EXPECT_EQ(m_sides, (std::vector<int16_t>{1, 4, 1}));
        EXPECT_EQ(m_backColors, (std::vector<int32_t>{0x00FF00, loaded.BackColor}))
            << "the refused OK painted the main window, the way out paints it as memory holds";
        EXPECT_EQ(app::frmOption::RememberedTab(), 3);
        EXPECT_EQ(stored("Options\\Print\\", "Print HeaderValue"), "False");
        EXPECT_EQ(stored("Options\\General\\", "BackColor"), std::to_string(loaded.BackColor));
    }
}

// The view fields of the coordinate tab show the view as loaded; the
// graphic's view bars change it meanwhile. OK and Übernehmen take a field
// only when it was edited, never the copy it was loaded with.
TEST_F(OptionDialog, OkAndApplyTakeTheViewFieldsOnlyWhenEdited)
{
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Übernehmen");
        app::AppSettings().LeftTop = 0;
        app::AppSettings().WidthHeight = 0;
        app::AppSettings().DiffX = 0;
        app::AppSettings().DiffY = 0;
        app::AppSettings().Manual = false;
        app::SetProfile();
        app::frmOption dialog(m_hooks);
        dialog.show();
        // The bars pan the view.
        app::AppSettings().Manual = true;
        app::AppSettings().LeftTop = 40;
        app::AppSettings().WidthHeight = 80;
        app::AppSettings().DiffX = 7;
        app::AppSettings().DiffY = -3;
        dialog.txtScaleDiffY->setText("12");
        dialog.txtScaleDiffY->setModified(true); // as typing leaves it
        (ok ? dialog.btnOK : dialog.btnApply)->click();
        EXPECT_EQ(dialog.isVisible(), !ok);
        const std::pair<const char*, const char*> expected[] = {
            {"Manual", "True"}, {"LeftTop", "40"}, {"WidthHeight", "80"}, {"DiffX", "7"}, {"DiffY", "12"}};
        for (const auto& [name, text] : expected)
            EXPECT_EQ(stored("Options\\CoordSys\\", name), text) << name;
        EXPECT_EQ(app::AppSettings().DiffX, 7);
        EXPECT_EQ(app::AppSettings().DiffY, 12);
        if (!ok) {
            // Taken once: a later pan is not overwritten by the same entry.
            app::AppSettings().DiffY = -5;
            dialog.btnOK->click();
            EXPECT_EQ(stored("Options\\CoordSys\\", "DiffY"), "-5");
        }
    }
}

// A later run (no reset): the options dialog opened and confirmed with OK,
// nothing edited, leaves every byte of the registry store as it was.
TEST_F(OptionDialog, OkWithoutEditsLeavesTheStoreByteIdentical)
{
    app::ResetSettingsRun();
    app::GetProfile();
    auto store = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.file("registry")))
            if (entry.is_regular_file())
                files[entry.path().string()] = m_folder.read(
                    std::filesystem::relative(entry.path(), m_folder.path()).string());
        return files;
    };
    const auto before = store();
    ASSERT_FALSE(before.empty());
    app::frmOption dialog(m_hooks);
    dialog.show();
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(store(), before);
    EXPECT_EQ(stored("General\\", "SetFeatRow"), "True");
}

// A fresh installation stores neither value output; the report prints
// cartesian values, and that is what the dialog shows.
TEST_F(OptionDialog, ValueTabShowsTheOutputInEffect)
{
    {
        app::frmOption dialog(m_hooks);
        EXPECT_TRUE(dialog.optValueCart->isChecked());
        EXPECT_FALSE(dialog.optValuePol->isChecked());
        EXPECT_FALSE(app::AppSettings().PrintValueCart) << "showing is no click";
        dialog.btnCancel->click();
    }
    app::AppSettings().PrintValuePol = true;
    app::SetProfile();
    app::frmOption dialog(m_hooks);
    EXPECT_FALSE(dialog.optValueCart->isChecked());
    EXPECT_TRUE(dialog.optValuePol->isChecked());
}

TEST_F(OptionDialog, TheTabShownAtOkIsShownNextTimeAndTheCoordinateTabIsOff)
{
    {
        app::frmOption dialog(m_hooks);
        EXPECT_EQ(dialog.tabOption->currentIndex(), 0);
        EXPECT_FALSE(dialog.tabOption->isTabEnabled(5));
        dialog.tabOption->setCurrentIndex(4);
        dialog.btnOK->click();
    }
    app::frmOption again(m_hooks);
    EXPECT_EQ(again.tabOption->currentIndex(), 4);
}

TEST_F(OptionDialog, PathsShowShortenedInLowerCaseAndButtonsChooseThem)
{
    const std::string longPath = "/Daten/Messungen/Kunde-ABC/Auftrag-2026-117/Rundheit/Vorlagen/";
    app::AppSettings().PathGlobal = longPath;
    app::SetProfile();
    app::frmOption dialog(m_hooks);
    const QString shown = dialog.lblPath[3]->text();
    EXPECT_EQ(shown, QString::fromStdString(app::ShortenPath(longPath, 45)).toLower());
    EXPECT_TRUE(shown.startsWith("/da...")) << shown.toStdString();
    EXPECT_LT(shown.size(), static_cast<int>(longPath.size()));
    EXPECT_EQ(app::AppSettings().PathGlobal, longPath);
    auto previous = app::frmOption::ChooseFolder;
    app::frmOption::ChooseFolder = [](std::string& folder) {
        EXPECT_EQ(folder, "/opt/ovalix/") << "starts at the setting";
        folder = "/Mess/Neu/";
        return true;
    };
    app::AppSettings().PathOpen = "/opt/ovalix/";
    dialog.btnPath[0]->click();
    app::frmOption::ChooseFolder = previous;
    EXPECT_EQ(app::AppSettings().PathOpen, "/Mess/Neu/");
    EXPECT_EQ(dialog.lblPath[0]->text(), "/mess/neu/");

    m_script->cancel(platform::DialogKind::OpenFile);
    const std::string before = app::AppSettings().PathFileValueTemplate;
    dialog.btnPath[5]->click();
    EXPECT_EQ(app::AppSettings().PathFileValueTemplate, before);
    m_script->answerOpenFile("/Vorlagen/Werte.SLZ");
    dialog.btnPath[5]->click();
    EXPECT_EQ(app::AppSettings().PathFileValueTemplate, "/Vorlagen/Werte.SLZ");
    EXPECT_EQ(dialog.lblPath[5]->text(), "/vorlagen/werte.slz");
}

TEST_F(OptionDialog, BackColourTakesAConfirmedColour)
{
    app::frmOption dialog(m_hooks);
    m_script->cancel(platform::DialogKind::Color);
    dialog.btnBackColorApplication->click();
    EXPECT_EQ(app::AppSettings().BackColor, 8421376);
    m_script->answerColor(0x0000FF);
    dialog.btnBackColorApplication->click();
    EXPECT_EQ(app::AppSettings().BackColor, 0xFF);
    dialog.btnOK->click();
    EXPECT_EQ(m_backColors, std::vector<int32_t>{0xFF});
}

TEST_F(OptionDialog, TextsComeFromTheLanguageFile)
{
    app::frmOption dialog(m_hooks);
    EXPECT_EQ(dialog.windowTitle(), "Optionen");
    EXPECT_EQ(dialog.tabOption->tabText(4), "Pfade");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblMarginFix2")->text(), "mm");
    EXPECT_EQ(dialog.optGraphicToolbarLeft->text(), "Links");
    EXPECT_EQ(dialog.btnPrinterTopLeft->Caption(), QString::fromUtf8("Druckerr\xC3\xA4nder ermitteln"));
}

} // namespace

// The auditor typed, OK focused, a Space tap on it, and within the wait for
// a repeat's press whatever comes next (Esc, a click on Abbrechen, Alt and
// its access key, Tab, another key's release), sent one after the other or
// queued together with the tap's release. OK's Click alone runs: the entry
// is stored and stays in memory, Abbrechen puts nothing back.
TEST_F(OptionDialog, ASpaceTapOnOkIsOneClickWhateverFollowsIt)
{
    using kelva_test::AfterTap;
    int n = 0;
    for (AfterTap then : kelva_test::kEveryAfterTap) {
        for (bool queued : {false, true}) {
            SCOPED_TRACE(testing::Message() << kelva_test::Name(then) << ", queued " << queued);
            app::frmOption dialog(m_hooks);
            QStringList clicks;
            QObject::connect(dialog.btnOK, &ctlKELVA_Btn_09::Click, [&] { clicks << "OK"; });
            QObject::connect(dialog.btnCancel, &ctlKELVA_Btn_09::Click, [&] { clicks << "Abbrechen"; });
            dialog.btnCancel->setCaption("Abbre&chen"); // the shipped caption has no access key
            dialog.show();
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            const std::string auditor = "Keller " + std::to_string(++n);
            dialog.txtAuditor->setText(QString::fromStdString(auditor));
            dialog.btnOK->setFocus(Qt::TabFocusReason);
            kelva_test::TapSpaceThen(&dialog, dialog.btnCancel, then, queued);
            EXPECT_EQ(clicks.join(", ").toStdString(), "OK");
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(stored("Options\\General\\", "Auditor"), auditor);
            EXPECT_EQ(app::AppSettings().Auditor, auditor) << "held in memory";
        }
    }
}

// A Space tap on a folder button of Pfade opens the folder chooser; Esc
// within the wait reaches the chooser and closes it. Optionen stays open
// with what was typed; no folder is taken.
TEST_F(OptionDialog, ATapThatOpensADialogHandsItTheKeysThatFollow)
{
    app::AppSettings().PathOpen = m_folder.path() + "/"; // a folder the chooser can show
    app::SetProfile();
    app::frmOption dialog(m_hooks);
    QStringList clicks;
    QObject::connect(dialog.btnOK, &ctlKELVA_Btn_09::Click, [&] { clicks << "OK"; });
    QObject::connect(dialog.btnCancel, &ctlKELVA_Btn_09::Click, [&] { clicks << "Abbrechen"; });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.txtAuditor->setText("Keller");
    dialog.tabOption->setCurrentIndex(4);
    dialog.btnPath[0]->setFocus(Qt::TabFocusReason);
    const std::string folder = app::AppSettings().PathOpen;

    // The chooser as it shows; one left open for a second is closed, so
    // that the test goes on when the Esc never reaches it.
    struct ChooserWatch : QObject {
        int shown = 0;
        bool forced = false;
        QElapsedTimer open;
        QTimer poll;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<app::frmFilePath*>(o)) {
                ++shown;
                open.start();
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    QObject::connect(&watch.poll, &QTimer::timeout, [&watch] {
        auto* chooser = qobject_cast<app::frmFilePath*>(QApplication::activeModalWidget());
        if (chooser && watch.open.elapsed() > 1000) {
            watch.forced = true;
            chooser->reject();
        }
    });
    watch.poll.start(10);

    kelva_test::WindowKey(&dialog, QEvent::KeyPress, Qt::Key_Space);
    kelva_test::WindowKey(&dialog, QEvent::KeyRelease, Qt::Key_Space);
    kelva_test::WindowKey(&dialog, QEvent::KeyPress, Qt::Key_Escape);
    kelva_test::WindowKey(&dialog, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.shown == 1 && !QApplication::activeModalWidget(); }));
    qApp->removeEventFilter(&watch);
    EXPECT_FALSE(watch.forced) << "the Esc did not close the chooser";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(clicks.isEmpty()) << clicks.join(", ").toStdString();
    EXPECT_EQ(dialog.txtAuditor->text(), "Keller");
    EXPECT_EQ(app::AppSettings().PathOpen, folder);
}

// The auditor typed, OK focused, a Space tap on it, and within the wait
// another window of the program activated, or clicked (the window manager
// activates it before or while it hands the click on), or a wheel turn over
// the auditor's box. The tap is finished: OK's Click comes first, once, the
// entry is stored, and the click reaches the other window after it.
TEST_F(OptionDialog, ASpaceTapOnOkClicksFirstWhenAnotherWindowOrTheWheelFollows)
{
    using kelva_test::FromElsewhere;
    QWidget main; // the program's main window
    auto* table = new QWidget(&main);
    table->setGeometry(10, 10, 200, 100);
    main.resize(300, 200);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    int n = 0;
    for (FromElsewhere then : kelva_test::kEveryFromElsewhere) {
        SCOPED_TRACE(kelva_test::Name(then));
        app::frmOption dialog(m_hooks);
        kelva_test::InputLog log;
        log.Watch(table, "the main window");
        log.Watch(dialog.txtAuditor, "the auditor");
        QObject::connect(dialog.btnOK, &ctlKELVA_Btn_09::Click, [&] { log.entries << "OK"; });
        QObject::connect(dialog.btnCancel, &ctlKELVA_Btn_09::Click, [&] { log.entries << "Abbrechen"; });
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        const std::string auditor = "Prüfer " + std::to_string(++n);
        dialog.txtAuditor->setText(QString::fromStdString(auditor));
        dialog.btnOK->setFocus(Qt::TabFocusReason);
        kelva_test::TapSpaceThen(&dialog, then, table, dialog.txtAuditor);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.btnOK->buttonState().mSpaceUpPending; }));
        const bool clicked = then == FromElsewhere::ActivatedThenClicked || then == FromElsewhere::ClickedWhileActivated;
        EXPECT_EQ(log.entries.join(", ").toStdString(), clicked ? "OK, press on the main window" : "OK");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(stored("Options\\General\\", "Auditor"), auditor);
        EXPECT_EQ(app::AppSettings().Auditor, auditor) << "held in memory";
    }
}

namespace {

// The folder chooser as Optionen opens it: each one shown is handed to
// `onShown` once it runs its own event loop; one left open for two seconds
// is closed, so that a test goes on when its input never reaches it.
struct ChooserDriver : QObject {
    std::function<void(app::frmFilePath&)> onShown;
    int shown = 0;
    bool forced = false;
    QElapsedTimer open;
    QTimer poll;

    ChooserDriver()
    {
        qApp->installEventFilter(this);
        connect(&poll, &QTimer::timeout, this, [this] {
            auto* chooser = qobject_cast<app::frmFilePath*>(QApplication::activeModalWidget());
            if (chooser && open.elapsed() > 2000) {
                forced = true;
                chooser->reject();
            }
        });
        poll.start(10);
    }
    ~ChooserDriver() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* chooser = qobject_cast<app::frmFilePath*>(o);
        if (e->type() == QEvent::Show && chooser) {
            ++shown;
            open.start();
            QTimer::singleShot(0, chooser, [this, chooser] { onShown(*chooser); });
        }
        return false;
    }
};

} // namespace

// A Space tap on Übernehmen and, within the wait, a click on the first
// folder button of Pfade: Übernehmen clicks, then the held click opens the
// chooser. In it, a new folder chosen, a Space tap on its OK and whatever
// follows (Esc, a click on Abbrechen, ...): the chooser's OK alone clicks and
// the chooser is accepted, as in a chooser opened any other way.
TEST_F(OptionDialog, AChooserOpenedByAHeldClickTakesASpaceTapOnItsOk)
{
    m_folder.write("Neu/leer", "");
    const QString chosen = QString::fromStdString(m_folder.path() + "/Neu");
    using kelva_test::AfterTap;
    for (AfterTap then : kelva_test::kEveryAfterTap) {
        SCOPED_TRACE(kelva_test::Name(then));
        const std::unique_ptr<app::frmOption> shown = showPaths();
        app::frmOption& dialog = *shown;
        QStringList clicks;
        QObject::connect(dialog.btnApply, &ctlKELVA_Btn_09::Click, [&] { clicks << "Übernehmen"; });
        QObject::connect(dialog.btnOK, &ctlKELVA_Btn_09::Click, [&] { clicks << "OK"; });
        dialog.btnApply->setFocus(Qt::TabFocusReason);

        ChooserDriver driver;
        std::optional<int> result;
        driver.onShown = [&](app::frmFilePath& chooser) {
            QObject::connect(chooser.btnOK, &ctlKELVA_Btn_09::Click, [&] { clicks << "Wahl OK"; });
            QObject::connect(chooser.btnCancel, &ctlKELVA_Btn_09::Click, [&] { clicks << "Wahl Abbrechen"; });
            QObject::connect(&chooser, &QDialog::finished, [&](int r) { result = r; });
            chooser.btnCancel->setCaption("Abbre&chen"); // the shipped caption has no access key
            ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
            ASSERT_TRUE(chooser.SetDirPath(chosen));
            chooser.btnOK->setFocus(Qt::TabFocusReason);
            kelva_test::TapSpaceThen(&chooser, chooser.btnCancel, then, false);
        };
        kelva_test::WindowKey(&dialog, QEvent::KeyPress, Qt::Key_Space);
        kelva_test::WindowKey(&dialog, QEvent::KeyRelease, Qt::Key_Space);
        kelva_test::WindowClick(dialog.btnPath[0]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
        EXPECT_FALSE(driver.forced);
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(clicks.mid(0, 2).join(", ").toStdString(), "Übernehmen, Wahl OK");
        EXPECT_FALSE(clicks.contains("Wahl Abbrechen"));
        QTest::qWait(80); // past the chooser's wait
        kelva_test::DeliverQueued();
    }
}

// A Click opens the chooser (a Space tap on a folder button, or a click on
// it held back behind another tap), and the window manager is slow to
// activate it: Down was held back for it, and a click on the chooser's
// Abbrechen comes while it is shown but not yet active. Down goes to the
// chooser once it is active, then the click, which closes it.
TEST_F(OptionDialog, KeysWaitForTheChooserAClickOpensUntilItIsActive)
{
    enum Opener { TapOnTheFolderButton, HeldClickOnIt };
    for (Opener opener : {TapOnTheFolderButton, HeldClickOnIt}) {
        SCOPED_TRACE(opener == TapOnTheFolderButton ? "a tap on the folder button" : "a held click on it");
        const std::unique_ptr<app::frmOption> shown = showPaths();
        app::frmOption& dialog = *shown;
        QStringList clicks;
        QObject::connect(dialog.btnOK, &ctlKELVA_Btn_09::Click, [&] { clicks << "OK"; });
        QObject::connect(dialog.btnCancel, &ctlKELVA_Btn_09::Click, [&] { clicks << "Abbrechen"; });
        dialog.txtAuditor->setText("Keller");
        (opener == TapOnTheFolderButton ? dialog.btnPath[0] : dialog.btnApply)->setFocus(Qt::TabFocusReason);

        // Down as it reaches each window, and the presses on the chooser's
        // Abbrechen, after the watch.
        struct Arrivals : QObject {
            QStringList entries;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down)
                    entries << "Down in " + o->property("logName").toString();
                else if (e->type() == QEvent::MouseButtonPress && !o->isWindowType())
                    entries << "press on " + o->property("logName").toString();
                return false;
            }
        } arrivals;
        dialog.windowHandle()->setProperty("logName", "Optionen");
        dialog.windowHandle()->installEventFilter(&arrivals);

        // Holds back the chooser's activation: the window that had it takes
        // it back, until the chooser has been shown for 100 ms.
        struct ActivationHold : QObject {
            QWindow* back = nullptr;
            QWindow* held = nullptr;
            int heldBack = 0;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (o == held && e->type() == QEvent::FocusIn) {
                    ++heldBack;
                    back->requestActivate();
                }
                return false;
            }
        } hold;
        hold.back = dialog.windowHandle();
        qApp->installEventFilter(&hold);

        ChooserDriver driver;
        bool openAtRelease = false;
        std::optional<int> result;
        driver.onShown = [&](app::frmFilePath& chooser) {
            QObject::connect(&chooser, &QDialog::finished, [&](int r) { result = r; });
            chooser.windowHandle()->setProperty("logName", "the chooser");
            chooser.windowHandle()->installEventFilter(&arrivals);
            chooser.btnCancel->setProperty("logName", "its Abbrechen");
            chooser.btnCancel->installEventFilter(&arrivals);
            hold.held = chooser.windowHandle();
            QTimer::singleShot(30, &chooser, [&chooser] { kelva_test::WindowClick(chooser.btnCancel); });
            QTimer::singleShot(100, &chooser, [&] {
                openAtRelease = chooser.isVisible();
                hold.held = nullptr;
                chooser.activateWindow();
            });
        };
        kelva_test::WindowKey(&dialog, QEvent::KeyPress, Qt::Key_Space);
        kelva_test::WindowKey(&dialog, QEvent::KeyRelease, Qt::Key_Space);
        if (opener == HeldClickOnIt)
            kelva_test::WindowClick(dialog.btnPath[0]);
        kelva_test::WindowKey(&dialog, QEvent::KeyPress, Qt::Key_Down);
        kelva_test::WindowKey(&dialog, QEvent::KeyRelease, Qt::Key_Down);
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
        qApp->removeEventFilter(&hold);
        EXPECT_GT(hold.heldBack, 0) << "the chooser was active at once";
        EXPECT_TRUE(openAtRelease) << "the click reached the chooser before it was active";
        EXPECT_FALSE(driver.forced) << "the click did not close the chooser";
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(arrivals.entries.join(", ").toStdString(), "Down in the chooser, press on its Abbrechen");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(clicks.isEmpty()) << clicks.join(", ").toStdString();
        EXPECT_EQ(dialog.txtAuditor->text(), "Keller");
    }
}
