// Optionen are modeless: while they are open, other windows read the whole
// settings tree (Firmendaten) or write it (Druckereinrichtung, the graphic
// options). What Optionen show is what their OK and Übernehmen store, their
// Abbrechen leaves their own values as they were, and what the other window
// stored stays.
#include "app/qt/frmCompany.h"
#include "app/qt/frmGraphicOption.h"
#include "app/qt/frmOption.h"

#include "app/modFileCommands.h"
#include "app/tests/qt/main_window_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A control of Optionen changed by a click, and the stored value it changes.
struct OptionChange {
    const char* what;
    const char* key; // below "Software\KELVA\Ovalix\"
    const char* name;
    const char* shown; // the stored text of what the dialog shows afterwards
};

const OptionChange kChanges[] = {
    {"the box Kopfdaten beim Grafikbericht ticked", "Options\\Print\\", "Print HeaderGraphic", "True"},
    {"the option polar values chosen", "Options\\Values\\", "Print Value Pol", "True"},
    {"a background colour chosen", "Options\\General\\", "BackColor", "255"},
    {"an open folder chosen", "Options\\Path\\", "Path Open", "/Mess/Neu/"},
    {"a value template chosen", "Options\\Path\\", "Path/File ValueTemplate", "/Vorlagen/Werte.SLZ"},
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

enum class Closing { Ok, Apply, Cancel };
const char* const kClosings[] = {"OK", "Übernehmen", "Abbrechen"};

class OptionsBesideOtherWindows : public MainWindowTest, public ::testing::WithParamInterface<Other> {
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

    // Optionen opened from the Extras menu, as a user opens them.
    app::frmOption& openOptions()
    {
        // A dialog closed before is gone before the next opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window->mnuExtrasItem_Click(0);
        auto* options = m_window->findChild<app::frmOption*>();
        EXPECT_NE(options, nullptr);
        EXPECT_TRUE(options && options->isVisible());
        return *options;
    }

    void change(app::frmOption& options, int index)
    {
        switch (index) {
        case 0: options.chkPrintHeaderGraphic->click(); break;
        case 1: options.optValuePol->click(); break;
        case 2:
            m_script->answerColor(0x0000FF);
            options.btnBackColorApplication->click();
            break;
        case 3: options.btnPath[0]->click(); break;
        case 4:
            m_script->answerOpenFile("/Vorlagen/Werte.SLZ");
            options.btnPath[5]->click();
            break;
        }
    }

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
};

TEST_P(OptionsBesideOtherWindows, OptionenStoreWhatTheyShowAndCancelKeepsWhatWasStored)
{
    const OtherWindow& other = kOthers[static_cast<int>(GetParam())];
    app::frmApplication& w = load();
    w.OpenFileByName(sampleFile());
    w.ShowGraphic();
    const auto chooseFolder = app::frmOption::ChooseFolder;
    app::frmOption::ChooseFolder = [](std::string& folder) {
        folder = "/Mess/Neu/";
        return true;
    };
    app::AppSettings().StyleLine = 0;
    app::SetProfile();
    const app::Settings start = app::AppSettings();
    ASSERT_NE(stored(other.key, other.name), other.stores);
    for (Closing closing : {Closing::Ok, Closing::Apply, Closing::Cancel}) {
        for (int index = 0; index < static_cast<int>(std::size(kChanges)); ++index) {
            const OptionChange& option = kChanges[index];
            SCOPED_TRACE(std::string(option.what) + ", " + other.what + ", then Optionen " +
                         kClosings[static_cast<int>(closing)]);
            // Each case starts from the same store.
            app::AppSettings() = start;
            app::SetProfile();
            const std::string before = stored(option.key, option.name);
            ASSERT_NE(before, option.shown);

            app::frmOption& options = openOptions();
            change(options, index);
            EXPECT_EQ(inMemory(option.name), option.shown) << "a click acts at once";
            EXPECT_EQ(stored(option.key, option.name), before) << "and stores nothing";

            confirmOther(GetParam());
            EXPECT_EQ(stored(other.key, other.name), other.stores);
            EXPECT_EQ(stored(option.key, option.name), before) << "the other window stored Optionen's change";
            EXPECT_EQ(inMemory(option.name), option.shown) << "the other window dropped Optionen's change";

            switch (closing) {
            case Closing::Ok: options.btnOK->click(); break;
            case Closing::Apply: options.btnApply->click(); break;
            case Closing::Cancel: options.btnCancel->click(); break;
            }
            const std::string expected = closing == Closing::Cancel ? before : option.shown;
            EXPECT_EQ(stored(option.key, option.name), expected);
            EXPECT_EQ(inMemory(option.name), expected);
            EXPECT_EQ(options.isVisible(), closing == Closing::Apply);
            EXPECT_EQ(stored(other.key, other.name), other.stores) << "what the other window stored stays";
            EXPECT_EQ(inMemory(other.name), other.stores);
            if (closing == Closing::Apply)
                options.btnCancel->click();
            EXPECT_EQ(stored(option.key, option.name), expected);
        }
    }
    app::frmOption::ChooseFolder = chooseFolder;
}

std::string OtherName(const ::testing::TestParamInfo<Other>& info)
{
    const char* const names[] = {"Company", "PrinterSetup", "GraphicOptions"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(OtherWindows, OptionsBesideOtherWindows,
                         ::testing::Values(Other::Company, Other::PrinterSetup, Other::GraphicOptions), OtherName);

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
