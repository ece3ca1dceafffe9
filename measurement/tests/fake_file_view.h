#pragma once
// A main window for the file tests: records captions and calls, and a
// temporary folder that also takes the error log of the messages.
#include "common/app_context.h"
#include "common/locations.h"
#include "common/tests/temp_folder.h"
#include "measurement/file_view.h"
#include "platform/modal/modal_script.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace measurement::test {

struct FakeFileView : MeasurementFileView {
    std::map<std::string, std::string> texts;
    std::vector<std::string> events;
    int busyDepth = 0;

    void SetText(const std::string& control, const std::string& text) override { texts[control] = text; }
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void ActivateSave(bool enable) override { events.push_back(enable ? "save on" : "save off"); }
    void SetMagnification(int16_t value) override { events.push_back("magnification " + std::to_string(value)); }
    void SetGlobalDatas() override { events.push_back("SetGlobalDatas"); }
    void EnableGlobalSave() override { events.push_back("global save on"); }
    void ReportError(const std::string& module, const std::string& procedure, const std::string& description) override
    {
        events.push_back("error " + module + "." + procedure);
        lastError = description;
    }
    std::string lastError;
};

// Lines joined with CR LF after each.
inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The file's lines with line `index` replaced by `text`, or cut off before it
// when text is nullptr.
inline std::string Damaged(std::vector<std::string> lines, std::size_t index, const char* text)
{
    if (text)
        lines.at(index) = text;
    else
        lines.resize(index);
    return JoinLines(lines);
}

// Program context of the given decimal separator, a temporary folder for
// files and the error log, and a dialog script that fails on anything unasked.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext() = ApplicationContext{};
        AppContext().AppVersion = "2.5.2";
        AppContext().ProductCode = "OVALIX";
        locations::OverrideDataFolder(m_folder.path());
    }
    void TearDown() override
    {
        locations::OverrideDataFolder({});
        AppContext() = ApplicationContext{};
        EXPECT_EQ(m_script.pending(), 0u) << "a scripted dialog was not asked";
        EXPECT_EQ(m_view.busyDepth, 0) << "the hourglass stayed on";
    }

    static std::string Fixture(const std::string& name) { return std::string(KELVA_TEST_DATA) + "/files/" + name; }

    TempFolder m_folder;
    FakeFileView m_view;
    platform::ScriptedModal m_script{[](const std::string& message) { ADD_FAILURE() << message; }};
};

} // namespace measurement::test
