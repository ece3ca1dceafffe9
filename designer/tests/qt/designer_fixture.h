#pragma once
// The designer's main window as the program starts it: a fake printer, a
// temporary data folder for the log, dialogs answered by script. The
// handlers that the layout editor, the property dialogs and the printing
// commands fill in are recorded instead.
#include "common/locations.h"
#include "common/tests/temp_folder.h"
#include "designer/qt/frmApplication.h"
#include "platform/gdi/fake/fake_printer.h"
#include "platform/modal/modal_script.h"
#include "platform/testing/modal_windows.h"
#include "platform/testing/screenshots.h"
#include "platform/os/version_info.h"

#include <QApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class RecordingApplication : public designer::frmApplication {
public:
    std::vector<std::string> calls;

    void mnuInsertItem_Click(int index) override { calls.push_back("Insert " + std::to_string(index)); }
    void mnuModeItem_Click(int index) override { calls.push_back("Mode " + std::to_string(index)); }
    void mnuEditItem_Click(int index) override { calls.push_back("Edit " + std::to_string(index)); }

protected:
    void ShowPrinterLayout() override { calls.push_back("PrinterLayout"); }
    void ShowSamplePreview() override { calls.push_back("SamplePreview"); }
};

class DesignerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedVersion = platform::programVersion();
        platform::setProgramVersion({"Sheetsmith", "Seitenvorlagen-Designer", 1, 0, 3, "KELVA", "Copyright (C) KELVA"});
        locations::OverrideDataFolder(m_folder.path());
    }
    void TearDown() override
    {
        m_modals.stop();
        m_window.reset();
        locations::OverrideDataFolder({});
        platform::setProgramVersion(m_savedVersion);
    }

    RecordingApplication& load(QSize size = QSize(1024, 768))
    {
        m_window = std::make_unique<RecordingApplication>();
        m_window->resize(size);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    TempFolder m_folder;
    platform::FakePrinter m_printer;
    platform::ScriptedModal m_script{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::unique_ptr<RecordingApplication> m_window;
    // Closes the modal windows that open once started (the error dialog).
    kelva_test::ModalCloser m_modals;
    platform::VersionInfo m_savedVersion;
};
