// Optionen are modeless: while they are open, other windows read the whole
// settings tree (Firmendaten) or write it (Druckereinrichtung, the graphic
// options). What Optionen show is what their OK and Übernehmen store; every
// other way out (Abbrechen, Escape, the window's close button or the window
// manager's close request) leaves their own values as they were, and what
// the other window stored stays.
#include "app/qt/frmCompany.h"
#include "app/qt/frmGraphicOption.h"
#include "app/qt/frmOption.h"

#include "app/modFileCommands.h"
#include "app/tests/qt/main_window_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "platform/testing/window_input.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A click in Optionen, and the stored value it changes.
struct OptionChange {
    const char* what;
    const char* key; // below "Software\KELVA\Ovalix\"
    const char* name;
    const char* shown; // the stored text of what the dialog shows afterwards
    void (*click)(app::frmOption&, platform::ScriptedModal&);
};

// Every member a click in Optionen changes, each from its stored default.
const OptionChange kChanges[] = {
    {"the box Kopfdaten beim Grafikbericht ticked", "Options\\Print\\", "Print HeaderGraphic", "True",
     [](app::frmOption& o, platform::ScriptedModal&) { o.chkPrintHeaderGraphic->click(); }},
    {"the box Kopfdaten beim Wertebericht ticked", "Options\\Print\\", "Print HeaderValue", "True",
     [](app::frmOption& o, platform::ScriptedModal&) { o.chkPrintHeaderValue->click(); }},
    {"the box Koordinatenachsen in der Mitte ticked", "Options\\Show\\", "Coord AxisMiddle", "True",
     [](app::frmOption& o, platform::ScriptedModal&) { o.chkCoordAxisMiddle->click(); }},
    {"the box for the graphic buttons ticked", "Options\\Show\\", "Remember GraphicButton", "True",
     [](app::frmOption& o, platform::ScriptedModal&) { o.chkRememberGraphicButton->click(); }},
    // On the coordinate tab, which the user cannot reach: ticked as its click would.
    {"the box TransValue ticked", "Options\\CoordSys\\", "TransValue", "True",
     [](app::frmOption& o, platform::ScriptedModal&) { o.chkTransValue->setChecked(true); }},
    {"the option cartesian values chosen", "Options\\Values\\", "Print Value Cart", "True",
     [](app::frmOption& o, platform::ScriptedModal&) { o.optValueCart->click(); }},
    {"the option polar values chosen", "Options\\Values\\", "Print Value Pol", "True",
     [](app::frmOption& o, platform::ScriptedModal&) { o.optValuePol->click(); }},
    {"a background colour chosen", "Options\\General\\", "BackColor", "255",
     [](app::frmOption& o, platform::ScriptedModal& script) {
         script.answerColor(0x0000FF);
         o.btnBackColorApplication->click();
     }},
    {"an open folder chosen", "Options\\Path\\", "Path Open", "/Mess/Neu/",
     [](app::frmOption& o, platform::ScriptedModal&) { o.btnPath[0]->click(); }},
    {"a save folder chosen", "Options\\Path\\", "Path Save", "/Mess/Neu/",
     [](app::frmOption& o, platform::ScriptedModal&) { o.btnPath[1]->click(); }},
    {"an import folder chosen", "Options\\Path\\", "Path Import", "/Mess/Neu/",
     [](app::frmOption& o, platform::ScriptedModal&) { o.btnPath[2]->click(); }},
    {"a global folder chosen", "Options\\Path\\", "Path Global", "/Mess/Neu/",
     [](app::frmOption& o, platform::ScriptedModal&) { o.btnPath[3]->click(); }},
    {"a graphic template chosen", "Options\\Path\\", "Path/File GraphicTemplate", "/Vorlagen/Grafik.SLZ",
     [](app::frmOption& o, platform::ScriptedModal& script) {
         script.answerOpenFile("/Vorlagen/Grafik.SLZ");
         o.btnPath[4]->click();
     }},
    {"a value template chosen", "Options\\Path\\", "Path/File ValueTemplate", "/Vorlagen/Werte.SLZ",
     [](app::frmOption& o, platform::ScriptedModal& script) {
         script.answerOpenFile("/Vorlagen/Werte.SLZ");
         o.btnPath[5]->click();
     }},
    {"the toolbar put at the bottom", "Options\\Graphic\\", "Pos Toolbar", "2",
     [](app::frmOption& o, platform::ScriptedModal&) { o.optGraphicToolbarBottom->click(); }},
};

// Another window opened and confirmed while Optionen are open, and the
// stored value that it changes itself.
struct OtherWindow {
    const char* what;
    const char* key;
    const char* name;
    const char* stores;
};

enum class Other { Company, PrinterSetup, GraphicOptions };

const OtherWindow kOthers[] = {
    {"Firmendaten OK", "Company\\", "Company", "Messlabor Nord"},
    {"Druckereinrichtung OK", "General\\", "Printer Orientation", "2"},
    {"Grafikoptionen OK", "GraphicOptions\\Style\\", "Style Line", "1"},
};
const char* const kOtherNames[] = {"Company", "PrinterSetup", "GraphicOptions"};

// What the user does while Optionen are open: the other window, or a button
// or way out of Optionen. Escape and the close request (the title bar's close
// button, Alt+F4, the window manager's close) come as the window system
// hands them to the dialog.
enum class Step { Other, Ok, Apply, Cancel, Escape, CloseRequest };

struct WayOut {
    const char* name;
    std::vector<Step> steps;
};

const WayOut kWaysOut[] = {
    {"Ok", {Step::Other, Step::Ok}},
    {"ApplyThenCancel", {Step::Other, Step::Apply, Step::Cancel}},
    {"Cancel", {Step::Other, Step::Cancel}},
    {"Escape", {Step::Other, Step::Escape}},
    {"CloseRequest", {Step::Other, Step::CloseRequest}},
    {"ApplyThenOtherThenCancel", {Step::Apply, Step::Other, Step::Cancel}},
};

// Test names and parameters print as what they stand for.
void PrintTo(Other other, std::ostream* os) { *os << kOtherNames[static_cast<int>(other)]; }
void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

const char* StepName(Step step)
{
    switch (step) {
    case Step::Other: return "the other window";
    case Step::Ok: return "OK";
    case Step::Apply: return "Übernehmen";
    case Step::Cancel: return "Abbrechen";
    case Step::Escape: return "Escape";
    case Step::CloseRequest: return "the close request";
    }
    return "";
}

// The side of the main window a stored "Pos Toolbar" docks the left graphic toolbar at.
Qt::ToolBarArea SideOf(int16_t posToolbar)
{
    switch (posToolbar) {
    case 2: return Qt::BottomToolBarArea;
    case 3: return Qt::LeftToolBarArea;
    case 4: return Qt::RightToolBarArea;
    default: return Qt::TopToolBarArea;
    }
}

// A stored colour (red in the low byte) as the screen shows it.
QColor ColourOf(int32_t stored)
{
    const auto c = static_cast<uint32_t>(stored);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The view the graphic's bars pan, by its stored names.
const char* const kView[] = {"Manual", "LeftTop", "WidthHeight", "DiffX", "DiffY"};

class OptionsTest : public MainWindowTest {
protected:
    // The text the settings in memory hold for a stored value, as it would be stored.
    static std::string inMemory(const char* name)
    {
        for (const app::SettingField& field : app::SettingsFields())
            if (std::string(field.name) == name)
                return app::SettingText(field.bind(app::AppSettings()));
        ADD_FAILURE() << "no setting " << name;
        return {};
    }

    // The bars stepped right and down from 0, as the user steps them; the
    // stored texts of the view they leave in memory.
    std::vector<std::string> pan(int right, int down)
    {
        m_window->hscLeft->setValue(right);
        m_window->vscTop->setValue(down);
        std::vector<std::string> view;
        for (const char* name : kView)
            view.push_back(inMemory(name));
        return view;
    }

    // Optionen opened from the Extras menu, as a user opens them.
    QPointer<app::frmOption> openOptions()
    {
        // A dialog closed before is gone before the next opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window->mnuExtrasItem_Click(0);
        auto* options = m_window->findChild<app::frmOption*>();
        EXPECT_NE(options, nullptr);
        EXPECT_TRUE(options && options->isVisible());
        return options;
    }

    static bool closed(const QPointer<app::frmOption>& options) { return !options || !options->isVisible(); }

    // The main window as a start with the settings in memory shows it.
    void startFromMemory()
    {
        m_window->MdiArea()->setBackground(ColourOf(app::AppSettings().BackColor));
    }

    QColor background() const { return m_window->MdiArea()->background().color(); }
    Qt::ToolBarArea toolbarSide() const { return m_window->toolBarArea(m_window->Toolbar("tbrGraphicLeft")); }

    void confirmOther(Other other)
    {
        switch (other) {
        case Other::Company:
            kelva_test::onNextModal<app::frmCompany>([](app::frmCompany& company) {
                company.txtCompany->setText("Messlabor Nord");
                company.btnOK->click();
            });
            m_window->mnuExtrasItem_Click(1);
            break;
        case Other::PrinterSetup: {
            platform::PrinterSettings landscape;
            landscape.orientation = platform::PageOrientation::Landscape;
            m_script->answerPrinter(landscape);
            m_window->mnuFileItem_Click(app::filePrinterSetup);
            break;
        }
        case Other::GraphicOptions:
            kelva_test::onNextModal<app::frmGraphicOption>([](app::frmGraphicOption& dialog) {
                dialog.RowOf("linLine")->label->DblClick();
                dialog.btnOK->click();
            });
            m_window->tbrGraphicLeft_ButtonClick(24);
            break;
        }
    }

    // A way out of Optionen or one of their buttons, as the user takes it.
    void take(Step step, const QPointer<app::frmOption>& options, Other other)
    {
        ASSERT_TRUE(step == Step::Other || options);
        switch (step) {
        case Step::Other: confirmOther(other); return;
        case Step::Ok: options->btnOK->click(); return;
        case Step::Apply: options->btnApply->click(); return;
        case Step::Cancel: options->btnCancel->click(); return;
        case Step::Escape:
            options->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(options));
            kelva_test::WindowKey(options, QEvent::KeyPress, Qt::Key_Escape);
            kelva_test::WindowKey(options, QEvent::KeyRelease, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return closed(options); })) << "Escape left Optionen open";
            return;
        case Step::CloseRequest: {
            QCloseEvent close;
            QCoreApplication::sendEvent(options->windowHandle(), &close);
            return;
        }
        }
    }

    // The folder chooser answers every folder button with the same folder.
    void chooseFoldersAnswering(const char* folder)
    {
        m_chooseFolder = app::frmOption::ChooseFolder;
        app::frmOption::ChooseFolder = [folder](std::string& chosen) {
            chosen = folder;
            return true;
        };
    }
    void TearDown() override
    {
        if (m_chooseFolder)
            app::frmOption::ChooseFolder = m_chooseFolder;
        MainWindowTest::TearDown();
    }

    std::function<bool(std::string&)> m_chooseFolder;
};

using Case = std::tuple<Other, WayOut>;

class OptionsBesideOtherWindows : public OptionsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(OptionsBesideOtherWindows, OptionenStoreWhatTheyShowAndCancelKeepsWhatWasStored)
{
    const Other otherWindow = std::get<0>(GetParam());
    const OtherWindow& other = kOthers[static_cast<int>(otherWindow)];
    const WayOut& way = std::get<1>(GetParam());
    app::frmApplication& w = load();
    w.OpenFileByName(sampleFile());
    w.ShowGraphic();
    chooseFoldersAnswering("/Mess/Neu/");
    app::AppSettings().StyleLine = 0;
    app::SetProfile();
    const app::Settings start = app::AppSettings();
    ASSERT_NE(stored(other.key, other.name), other.stores);
    for (const OptionChange& option : kChanges) {
        SCOPED_TRACE(option.what);
        // Each case starts from the same store, and the main window shows it.
        app::AppSettings() = start;
        app::SetProfile();
        startFromMemory();
        const std::string before = stored(option.key, option.name);
        ASSERT_NE(before, option.shown);

        QPointer<app::frmOption> options = openOptions();
        ASSERT_TRUE(options);
        option.click(*options, *m_script);
        EXPECT_EQ(inMemory(option.name), option.shown) << "a click acts at once";
        EXPECT_EQ(stored(option.key, option.name), before) << "and stores nothing";

        // What Optionen last stored, and whether they are still open.
        std::string confirmed = before;
        bool open = true;
        bool otherDone = false;
        for (Step step : way.steps) {
            SCOPED_TRACE(std::string("after ") + StepName(step));
            take(step, options, otherWindow);
            if (step == Step::Ok || step == Step::Apply)
                confirmed = option.shown;
            open = open && (step == Step::Other || step == Step::Apply);
            otherDone = otherDone || step == Step::Other;
            EXPECT_EQ(stored(option.key, option.name), confirmed);
            EXPECT_EQ(inMemory(option.name), open ? option.shown : confirmed);
            EXPECT_EQ(closed(options), !open);
            if (otherDone) {
                EXPECT_EQ(stored(other.key, other.name), other.stores) << "what the other window stored stays";
                EXPECT_EQ(inMemory(other.name), other.stores);
            }
            EXPECT_EQ(toolbarSide(), SideOf(app::AppSettings().PosToolbar)) << "the toolbar follows memory";
        }
        ASSERT_TRUE(closed(options));
        EXPECT_EQ(background(), ColourOf(app::AppSettings().BackColor)) << "the main window follows memory";

        // The next write of another window stores what memory holds: Optionen's value as they left it.
        confirmOther(otherWindow);
        EXPECT_EQ(stored(option.key, option.name), confirmed) << "another window's later write";
        EXPECT_EQ(inMemory(option.name), confirmed);
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(kOtherNames[static_cast<int>(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(OtherWindows, OptionsBesideOtherWindows,
                         ::testing::Combine(::testing::Values(Other::Company, Other::PrinterSetup,
                                                              Other::GraphicOptions),
                                            ::testing::ValuesIn(kWaysOut)),
                         CaseName);

// The view of the coordinate tab ("Manual", "LeftTop", "WidthHeight",
// "DiffX", "DiffY") belongs to the graphic's view bars: a pan made while
// Optionen are open stays in memory and is what another window's write and
// Optionen's OK store, whichever way Optionen are left.
class OptionsBesideAPan : public OptionsTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(OptionsBesideAPan, ThePanOfTheViewBarsStaysAndIsStored)
{
    const WayOut& way = GetParam();
    app::frmApplication& w = load();
    w.OpenFileByName(sampleFile());
    w.ShowGraphic();
    const app::Settings start = app::AppSettings();
    for (Other otherWindow : {Other::PrinterSetup, Other::GraphicOptions}) {
        SCOPED_TRACE(kOthers[static_cast<int>(otherWindow)].what);
        w.hscLeft->setValue(0);
        w.vscTop->setValue(0);
        app::AppSettings() = start;
        app::SetProfile();
        ASSERT_EQ(stored("Options\\CoordSys\\", "Manual"), "False");

        QPointer<app::frmOption> options = openOptions();
        ASSERT_TRUE(options);
        // Panned by the bars while Optionen are open.
        const std::vector<std::string> panned = pan(7, 3);
        ASSERT_EQ(panned[0], "True");
        ASSERT_EQ(panned[3], "7");
        ASSERT_EQ(panned[4], "-3");

        for (Step step : way.steps) {
            SCOPED_TRACE(std::string("after ") + StepName(step));
            take(step, options, otherWindow);
            // Each way out starts with a write (the other window's or Übernehmen).
            for (std::size_t i = 0; i < std::size(kView); ++i) {
                EXPECT_EQ(inMemory(kView[i]), panned[i]) << kView[i] << " in memory";
                EXPECT_EQ(stored("Options\\CoordSys\\", kView[i]), panned[i]) << kView[i] << " stored";
            }
        }
        ASSERT_TRUE(closed(options));
        w.hscLeft->setValue(8);
        EXPECT_EQ(inMemory("Manual"), "True") << "the next step of a bar stays in the manual view";
        confirmOther(otherWindow);
        EXPECT_EQ(stored("Options\\CoordSys\\", "Manual"), "True");
        EXPECT_EQ(stored("Options\\CoordSys\\", "DiffX"), "8");
        EXPECT_EQ(stored("Options\\CoordSys\\", "DiffY"), panned[4]);
    }
}

INSTANTIATE_TEST_SUITE_P(WaysOut, OptionsBesideAPan, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// A pan made before Optionen or Firmendaten open stays: their opening reads the
// store, but not the view that the bars set in memory only. Left by OK or
// Abbrechen, memory holds the pan, the next write stores it, and the next step
// of either bar moves on from it.
enum class Opened { Options, Company, CompanyBesideOptions };

struct PanCase {
    const char* name;
    Opened opened;
    bool ok;
};

const PanCase kPanCases[] = {
    {"OptionenOk", Opened::Options, true},
    {"OptionenAbbrechen", Opened::Options, false},
    {"FirmendatenOk", Opened::Company, true},
    {"FirmendatenAbbrechen", Opened::Company, false},
    {"FirmendatenBesideOptionenOk", Opened::CompanyBesideOptions, true},
    {"FirmendatenBesideOptionenAbbrechen", Opened::CompanyBesideOptions, false},
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }

class APanBeforeTheOpening : public OptionsTest, public ::testing::WithParamInterface<PanCase> {
protected:
    void expectView(const std::vector<std::string>& expected, bool andStored)
    {
        for (std::size_t i = 0; i < std::size(kView); ++i) {
            EXPECT_EQ(inMemory(kView[i]), expected[i]) << kView[i] << " in memory";
            if (andStored) {
                EXPECT_EQ(stored("Options\\CoordSys\\", kView[i]), expected[i]) << kView[i] << " stored";
            }
        }
    }

    // The company dialog opened from the Extras menu and left by OK or Abbrechen.
    void company(bool ok)
    {
        kelva_test::onNextModal<app::frmCompany>([ok](app::frmCompany& dialog) {
            (ok ? dialog.btnOK : dialog.btnCancel)->click();
        });
        m_window->mnuExtrasItem_Click(1);
    }
};

TEST_P(APanBeforeTheOpening, StaysInMemoryIsStoredByTheNextWriteAndTheBarsMoveOnFromIt)
{
    const PanCase& c = GetParam();
    app::frmApplication& w = load();
    w.OpenFileByName(sampleFile());
    w.ShowGraphic();
    ASSERT_EQ(stored("Options\\CoordSys\\", "Manual"), "False");
    ASSERT_EQ(stored("Options\\CoordSys\\", "DiffX"), "0");

    // Five steps right and three down: "5 / -3".
    const std::vector<std::string> panned = pan(5, 3);
    ASSERT_EQ(panned[0], "True");
    ASSERT_EQ(panned[3], "5");
    ASSERT_EQ(panned[4], "-3");
    ASSERT_EQ(w.Label("lblDiff")->text(), "5 / -3");

    switch (c.opened) {
    case Opened::Options: {
        QPointer<app::frmOption> options = openOptions();
        ASSERT_TRUE(options);
        expectView(panned, false);
        (c.ok ? options->btnOK : options->btnCancel)->click();
        ASSERT_TRUE(closed(options));
        break;
    }
    case Opened::Company:
        company(c.ok);
        break;
    case Opened::CompanyBesideOptions: {
        QPointer<app::frmOption> options = openOptions();
        ASSERT_TRUE(options);
        company(c.ok);
        options->btnCancel->click();
        ASSERT_TRUE(closed(options));
        break;
    }
    }
    expectView(panned, c.ok);
    if (!c.ok) {
        // Nothing was written: the next write is another window's.
        confirmOther(Other::PrinterSetup);
        expectView(panned, true);
    }

    // The next step of either bar moves one step from the pan.
    w.hscLeft->setValue(6);
    EXPECT_EQ(w.Label("lblDiff")->text(), "6 / -3");
    w.vscTop->setValue(4);
    EXPECT_EQ(w.Label("lblDiff")->text(), "6 / -4");
    EXPECT_EQ(inMemory("Manual"), "True");
    EXPECT_EQ(inMemory("LeftTop"), panned[1]);
    EXPECT_EQ(inMemory("WidthHeight"), panned[2]);
}

INSTANTIATE_TEST_SUITE_P(Openings, APanBeforeTheOpening, ::testing::ValuesIn(kPanCases),
                         [](const ::testing::TestParamInfo<PanCase>& info) { return std::string(info.param.name); });

// OK refused by a field's check has already painted the main window in the
// colour chosen; whichever way Optionen are then left without OK, the main
// window shows the colour memory holds again.
TEST_F(OptionsTest, ARefusedOkThenAWayOutLeavesTheMainWindowInTheColourOfMemory)
{
    load();
    const app::Settings start = app::AppSettings();
    const QColor startColour = ColourOf(start.BackColor);
    for (Step way : {Step::Cancel, Step::Escape, Step::CloseRequest}) {
        SCOPED_TRACE(StepName(way));
        app::AppSettings() = start;
        app::SetProfile();
        startFromMemory();
        QPointer<app::frmOption> options = openOptions();
        ASSERT_TRUE(options);
        m_script->answerColor(0x0000FF);
        options->btnBackColorApplication->click();
        options->txtPrinterDrawWith->setText("10");
        m_script->answerMessageBox(platform::vbOK, common::GetOptionText(1000));
        options->btnOK->click();
        ASSERT_FALSE(closed(options)) << "OK was refused";
        EXPECT_EQ(background(), ColourOf(0x0000FF)) << "OK paints before its checks";
        take(way, options, Other::PrinterSetup);
        ASSERT_TRUE(closed(options));
        EXPECT_EQ(app::AppSettings().BackColor, start.BackColor);
        EXPECT_EQ(background(), startColour);
        EXPECT_EQ(stored("Options\\General\\", "BackColor"), std::to_string(start.BackColor));
    }
}

// Optionen opened again after OK show the stored tick, after Abbrechen the
// stored one again, whatever the company dialog read in between.
TEST_F(MainWindowTest, OptionenOpenedAgainShowWhatTheirOkStoredAfterTheCompanyDialog)
{
    load();
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window->mnuExtrasItem_Click(0);
        auto* options = m_window->findChild<app::frmOption*>();
        ASSERT_NE(options, nullptr);
        const bool ticked = options->chkPrintHeaderGraphic->isChecked();
        options->chkPrintHeaderGraphic->click();
        kelva_test::onNextModal<app::frmCompany>([](app::frmCompany& company) { company.btnOK->click(); });
        m_window->mnuExtrasItem_Click(1);
        EXPECT_EQ(options->chkPrintHeaderGraphic->isChecked(), !ticked);
        (ok ? options->btnOK : options->btnCancel)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window->mnuExtrasItem_Click(0);
        options = m_window->findChild<app::frmOption*>();
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->chkPrintHeaderGraphic->isChecked(), ok ? !ticked : ticked);
        options->btnCancel->click();
    }
}

} // namespace
