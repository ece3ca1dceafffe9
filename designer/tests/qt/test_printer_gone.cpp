// The printer chosen in Sheetsmith is removed from the system (its queue
// deleted) while the program runs: page set-up, its printer button and the
// preview say so, name the printer used instead and work on that one.
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/locations.h"
#include "common/tests/temp_folder.h"
#include "designer/qt/frmApplication.h"
#include "designer/qt/frmPrinterLayout.h"
#include "platform/gdi/fake/fake_printer.h"
#include "platform/modal/modal_script.h"
#include "platform/os/version_info.h"
#include "platform/testing/modal_windows.h"
#include "print_engine/qt/frmLumo_Preview.h"
#include "print_engine/qt/frmLumo_Print.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The system's list loses a printer while the program still has it
// selected, as the system printer sees a deleted queue. Another printer
// starts with its own set-up (A4 portrait), as a system printer does.
class VanishingPrinter : public platform::FakePrinter {
public:
    void Remove(const std::string& name) { m_gone.insert(name); }
    std::vector<std::string> printerNames() const override
    {
        std::vector<std::string> names = FakePrinter::printerNames();
        std::erase_if(names, [this](const std::string& n) { return m_gone.count(n) != 0; });
        return names;
    }
    bool selectPrinter(const std::string& name) override
    {
        const std::string before = deviceName();
        if (m_gone.count(name) || !FakePrinter::selectPrinter(name))
            return false;
        if (deviceName() != before) {
            setOrientation(platform::PrinterPortrait);
            setPaperSize(9);
        }
        return true;
    }

private:
    std::set<std::string> m_gone;
};

const char* const kGone = "Kelva Gone";
const char* const kLeft = "Laser Flur";
const std::string kMessage =
    "Der Drucker \"Kelva Gone\" ist nicht mehr vorhanden. Verwendet wird jetzt der Drucker \"Laser Flur\".";

class PrinterGoneTest : public ::testing::Test {
protected:
    PrinterGoneTest()
    {
        m_savedVersion = platform::programVersion();
        platform::setProgramVersion({"Sheetsmith", "Seitenvorlagen-Designer", 1, 0, 3, "KELVA", "Copyright (C) KELVA"});
        locations::OverrideDataFolder(m_folder.path());
        m_printer.setPrinterNames({kLeft, kGone});
        // The template is A3 landscape on the printer that then goes.
        m_printer.selectPrinter(kGone);
        m_printer.setOrientation(platform::PrinterLandscape);
        m_printer.setPaperSize(8);
        m_window = std::make_unique<designer::frmApplication>();
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        EXPECT_EQ(m_window->Document().Page.PaperSize, 8);
        m_printer.Remove(kGone);
    }
    ~PrinterGoneTest() override
    {
        m_window.reset();
        locations::OverrideDataFolder({});
        platform::setProgramVersion(m_savedVersion);
    }

    // The messages shown, in order.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::ScriptedModal::Asked& asked : m_script.asked())
            if (asked.kind == platform::DialogKind::MessageBox)
                texts.push_back(asked.text);
        return texts;
    }

    TempFolder m_folder;
    VanishingPrinter m_printer;
    platform::ScriptedModal m_script{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::unique_ptr<designer::frmApplication> m_window;
    platform::VersionInfo m_savedVersion;
};

} // namespace

// Datei > Seite einrichten: the message first, then the dialog shows the
// printer used now with its paper; "Drucker..." opens on that printer.
TEST_F(PrinterGoneTest, PageSetUpSaysSoAndShowsThePrinterUsedInstead)
{
    m_script.answerMessageBox(platform::vbOK, "nicht mehr vorhanden");
    m_script.cancel(platform::DialogKind::Printer);
    QString shownName;
    designer::PhysicalMargins paper;
    std::size_t messagesBeforeButton = 0;
    kelva_test::onNextModal<designer::frmPrinterLayout>([&](designer::frmPrinterLayout& dialog) {
        shownName = dialog.lblPrinterName->text();
        paper = dialog.Paper();
        messagesBeforeButton = Messages().size();
        QTest::mouseClick(dialog.btnPrinter, Qt::LeftButton);
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    });
    m_window->MenuItem("mnuFileItem", 3)->trigger();

    EXPECT_EQ(Messages(), std::vector<std::string>{kMessage});
    EXPECT_EQ(messagesBeforeButton, 1u) << "told before the dialog shows";
    EXPECT_EQ(shownName.toStdString(), kLeft);
    // The template's A3 landscape carried over to the printer used now.
    EXPECT_EQ(paper.PhysWidth, 420);
    EXPECT_EQ(paper.PhysHeight, 297);
    ASSERT_EQ(m_script.asked().size(), 2u);
    const auto& request = std::get<platform::PrinterRequest>(m_script.asked()[1].request);
    EXPECT_EQ(request.settings.printerName, kLeft) << "Drucker... opens on the printer used now";
    EXPECT_EQ(request.settings.orientation, platform::PageOrientation::Landscape);
    EXPECT_EQ(request.settings.paperSize, 8);

    EXPECT_EQ(m_printer.deviceName(), kLeft);
    EXPECT_EQ(m_window->Document().Page.PaperSize, 8);
    EXPECT_EQ(m_window->Document().Page.Orientation, platform::PrinterLandscape);
    EXPECT_FALSE(m_window->IsModified());

    // Once replaced, the next opening says nothing more.
    kelva_test::onNextModal<designer::frmPrinterLayout>([&](designer::frmPrinterLayout& dialog) {
        shownName = dialog.lblPrinterName->text();
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    });
    m_window->MenuItem("mnuFileItem", 3)->trigger();
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(shownName.toStdString(), kLeft);
}

// Datei > Seitenvorschau: said when the preview opens; its print button then
// offers the printer named in the message.
TEST_F(PrinterGoneTest, PreviewSaysSoAndItsPrintButtonOffersThePrinterUsedInstead)
{
    m_script.answerMessageBox(platform::vbOK, "nicht mehr vorhanden");
    QString offered;
    std::size_t messagesWhileShown = 0;
    kelva_test::onNextModal<print_engine::frmLumo_Preview>([&](print_engine::frmLumo_Preview& preview) {
        messagesWhileShown = Messages().size();
        kelva_test::onNextModal<print_engine::frmLumo_Print>([&](print_engine::frmLumo_Print& dialog) {
            offered = dialog.cboPrinters->currentText();
            dialog.cmdCancel->click();
        });
        preview.tbToolBar_ButtonClick(12);
    });
    m_window->MenuItem("mnuFileItem", 4)->trigger();

    EXPECT_EQ(messagesWhileShown, 1u);
    EXPECT_EQ(Messages(), std::vector<std::string>{kMessage});
    EXPECT_EQ(offered.toStdString(), kLeft);
    EXPECT_EQ(m_printer.deviceName(), kLeft);
    // The template's paper stays, on the printer used now too.
    EXPECT_EQ(m_printer.paperSize(), 8);
    EXPECT_EQ(m_printer.orientation(), platform::PrinterLandscape);
    EXPECT_EQ(m_window->Document().Page.PaperSize, 8);
    EXPECT_FALSE(m_window->IsModified());
}
