#pragma once
// What one drawing of the circle graphic and one report read: the
// measurement, the option values and the graphic's view and switches. The
// program's windows pass the program's own; a tool or a test may pass any
// other, so two measurements can be drawn in one run side by side.
namespace measurement {
struct MeasurementContext;
}

namespace report {

struct GraphicState;
struct ProgramSettings;

struct ReportContext {
    const measurement::MeasurementContext& Measurement;
    // Not const: a drawing corrects a point distance outside 0 to 9 to 5.
    ProgramSettings& Settings;
    // The coordinate system writes the view; a report sets the print mode.
    GraphicState& Graphic;
};

} // namespace report
