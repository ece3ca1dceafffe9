/*
 * Runs a real frmValues window for Qt tests, with a FakeHost in place of the main window. SetUp
 * points the program folder at the data folder next to the test data, so the real language files
 * load, and sets the decimal comma. It then resets the measurement, shows the window and waits
 * until it is exposed. TearDown destroys the window first and then undoes the folder and context
 * changes, so the next test starts clean. FakeHost counts or records what the window asks of its
 * host, and the ScriptedModal reports any dialog a test did not script as a failure.
 */
#pragma once
// A value window on the real language files, the decimal comma, a fresh
// measurement, scripted dialogs and a fake main window.
#include "common/app_context.h"
#include "common/modLanguage.h"
#include "measurement/measurement_state.h"
#include "measurement/modGrid.h"
#include "measurement/qt/frmValues.h"
#include "measurement/qt/values_host.h"
#include "measurement/result_view.h"
#include "platform/modal/modal_script.h"
#include "platform/os/program_folder.h"
#include "platform/qt/grid_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace measurement::testing {

// Serves as both host and result view; Results returns itself, so result texts written by the
// window land in texts.
class FakeHost : public ValuesHost, public ResultView {
public:
    // Keeps every toolbar switch in call order, not just the last state.
    void ActivateToolbarValues(bool active) override { activations.push_back(active); }
    void PopupEditMenu(QPoint) override { ++editMenus; }
    void PopupPlaneMenu(QPoint) override { ++planeMenus; }
    ResultView& Results() override { return *this; }
    void UnloadGraphic() override { ++graphicUnloads; }
    void TableChanged() override { ++tableChanges; }

    void SetText(const std::string& control, const std::string& text) override { texts[control] = text; }
    // Returns the id as digits, so a test can see which application text was requested.
    std::string ApplicationText(int id) override { return std::to_string(id); }
    void ShowMessage(int) override {}
    void ShowFailure(const std::string&) override {}
    void ReportError(const std::string&, const std::string&, const std::string&) override {}
    void SetBusy(bool) override {}
    void ShowGraphic() override {}
    void DisableCircleControls() override {}

    std::vector<bool> activations;
    int editMenus = 0;
    int planeMenus = 0;
    int graphicUnloads = 0;
    int tableChanges = 0;
    std::map<std::string, std::string> texts;
};

class ValuesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Relative to the test data folder, two levels up and then into data, so the real language
        // files are read.
        platform::overrideProgramFolder(std::string(KELVA_TEST_DATA) + "/../../data");
        // Clears the cached language so it is loaded again from the folder just set.
        common::ResetLanguageName();
        AppContext() = ApplicationContext{};
        AppContext().DecimalSeparator = ",";
        Measurement() = MeasurementContext{};
        // Created after the measurement is reset, so the window starts from an empty measurement.
        values = std::make_unique<frmValues>(Measurement(), &host);
        values->show();
        // If the window is never exposed, the test stops here instead of driving a hidden window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(values.get()));
    }

    void TearDown() override
    {
        // The window goes first, while the context and measurement it was built on are unchanged.
        values.reset();
        platform::overrideProgramFolder({});
        common::ResetLanguageName();
        AppContext() = ApplicationContext{};
    }

    // n point rows, cell (r, c) = "r.c" in display notation ("r,c").
    void FillPoints(int n)
    {
        // Row 0 is the header, so n points need n + 1 rows; for n = 2, cell (2, 3) holds "2,3".
        platform::GridModel& t = Measurement().PointTable;
        t.SetRows(n + 1);
        for (int r = 1; r <= n; ++r) {
            t.SetTextMatrix(r, 0, PointLabelPrefix + std::to_string(r));
            for (int c = 1; c <= 6; ++c)
                t.SetTextMatrix(r, c, std::to_string(r) + "," + std::to_string(c));
        }
        // The widget is refreshed because the rows were written to the model behind it.
        values->vsfInputTable->Refresh();
    }

    // Reads the model, not the widget, so it shows what the window stored.
    std::string Cell(int r, int c) const { return Measurement().PointTable.TextMatrix(r, c); }
    platform::GridWidget& Table() { return *values->vsfInputTable; }

    // Declared before values, so values is destroyed before the host it calls.
    FakeHost host;
    // ADD_FAILURE is non-fatal, so an unexpected dialog is reported and the test goes on.
    platform::ScriptedModal script{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::unique_ptr<frmValues> values;
};

} // namespace measurement::testing
