// The report's hand-off to the LumoEmf control names the print jobs, so a
// printer's queue lists them by the measurement rather than untitled.
#include "app/qt/lumo_hand_off.h"

#include "platform/modal/modal_script.h"
#include "platform/os/version_info.h"
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/frmPreview.h"
#include "preview_control/lumo_state.h"

#include <gtest/gtest.h>

namespace {

TEST(LumoHandOff, PrintJobsAreNamedAfterTheMeasurement)
{
    struct Case {
        std::string named; // what the main window names the report
        std::string job;
    };
    const std::string program = platform::programVersion().name;
    ASSERT_FALSE(program.empty());
    const Case cases[] = {{"Ovalix - points_2000", "Ovalix - points_2000"}, {"", program}};
    for (const Case& c : cases) {
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        script.cancel(platform::DialogKind::Printer);
        lumo::libraryState() = {};
        lumo::PrintPreviewEmf control;
        app::LumoHandOff handOff(control, [&] { return c.named; });
        handOff.PrintDirect(1, {"", "page1.emf", ""}, 1, 1, true);
        EXPECT_EQ(lumo::libraryState().JobName, c.job) << c.named;
        lumo::frmPreview::unload();
    }
    lumo::libraryState() = {};
}

} // namespace
