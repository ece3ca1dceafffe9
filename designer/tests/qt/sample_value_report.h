#pragma once
// Ovalix's value report of the shipped sample measurement made with a
// template of the designer's: how a template is checked in the program that
// reads it.
#include "measurement/modOvalixFile.h"
#include "platform/tests/scratch_folder.h"
#include "report/modGraphicState.h"
#include "report/modReportCommand.h"
#include "report/program_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace designer_test {

// The report with the template at `path`, for the preview or printed
// directly; its pages go to `handOff`.
inline report::ComposeResult SampleValueReport(const std::string& path, bool print, report::PreviewHandOff& handOff)
{
    measurement::MeasurementContext m;
    std::string error;
    EXPECT_TRUE(measurement::ReadOvalixBytes(
        platform::test::readWholeFile(platform::programFolder() + "/samples/bearing_seat_d40.ovx"), m, error))
        << error;
    report::ProgramSettings settings;
    settings.PrintValueCart = true;
    report::GraphicState graphic;
    report::frmSheetsmith holder;
    return report::PrintReport(holder, {report::ReportKind::Values, path, print, {}}, {m, settings, graphic}, handOff);
}

} // namespace designer_test
