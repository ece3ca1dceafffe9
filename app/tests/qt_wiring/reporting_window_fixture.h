#pragma once
// The main window whose reports are made: report and table pages go to a
// temporary folder of the test's own, and the report settings start afresh.
#include "app/tests/qt/main_window_fixture.h"
#include "report/program_settings.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class ReportingWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_tmp = m_folder.file("tmp");
        std::filesystem::create_directories(m_tmp);
        setenv("TMPDIR", m_tmp.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TMPDIR");
        report::AppSettings() = report::ProgramSettings{};
        MainWindowTest::TearDown();
    }

    std::string m_tmp;
};
