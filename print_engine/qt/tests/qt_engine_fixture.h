#pragma once
// The engine's windows on the test printer: a fresh job, the engine's boxes
// answered by a script, and helpers to read what a box asked.
#include "platform/gdi/fake/fake_printer.h"
#include "platform/modal/modal_script.h"
#include "print_engine/modLumo_Print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine_qt_test {

class EngineWindowTest : public ::testing::Test {
protected:
    EngineWindowTest()
    {
        printer.setResolution(254, 254);
        print_engine::NewJob();
    }
    ~EngineWindowTest() override { print_engine::PrintJob.reset(); }

    print_engine::clsLumo_Print& job() { return *print_engine::PrintJob; }

    // `pages` pages, each with its number as a label.
    void fill(int pages)
    {
        for (int p = 1; p <= pages; ++p) {
            if (p > 1) {
                ASSERT_TRUE(job().PageBreaks.Add());
            }
            ASSERT_TRUE(job().Labels.Add("page " + std::to_string(p), 10, 10, 80, 20));
        }
    }

    // The engine boxes asked so far: "title|text|picture".
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> shown;
        for (const platform::ScriptedModal::Asked& asked : script.asked())
            if (const auto* box = std::get_if<platform::CustomBoxRequest>(&asked.request))
                shown.push_back(box->title + "|" + box->text + "|" + std::to_string(box->picture));
        return shown;
    }

    platform::FakePrinter printer;
    platform::ScriptedModal script{[](const std::string& m) { ADD_FAILURE() << m; }};
};

} // namespace engine_qt_test
