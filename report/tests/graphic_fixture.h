#pragma once
// Shared set-up of the circle-graphic tests: fresh globals, a point table,
// a view that records its read-outs and errors, and a surface that records
// every drawing call as one text line.
#include "common/app_context.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "measurement/measurement_state.h"
#include "platform/modal/modal_script.h"
#include "report/program_settings.h"
#include "report/graphic_view.h"
#include "report/modGraphicState.h"
#include "report/report_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report {

// The program's context: its one measurement, its settings and the graphic
// window's state, which the graphic tests set up.
inline ReportContext ProgramReportContext() { return {measurement::Measurement(), AppSettings(), Graphic()}; }

} // namespace report

namespace report::testing {

struct RecordingView : GraphicView {
    std::vector<std::string> readOuts; // "leftTop | widthHeight | diff"
    std::vector<std::string> errors;   // "module.procedure: number"
    void SetReadOuts(const std::string& a, const std::string& b, const std::string& c) override
    {
        readOuts.push_back(a + " | " + b + " | " + c);
    }
    void ReportError(const std::string& module, const std::string& procedure, const GraphicFailure& f) override
    {
        errors.push_back(module + "." + procedure + ": " + std::to_string(f.number));
    }
};

// Every call as "Keyword_arg_arg…", the canvas's own log form.
struct RecordingSurface : GraphicSurface {
    int32_t frameWidth = 10000;
    int32_t frameHeight = 10000;
    std::vector<std::string> calls;
    int failAfter = -1; // the call with this index (0-based) fails

    int32_t FrameWidth() const override { return frameWidth; }
    int32_t FrameHeight() const override { return frameHeight; }
    bool L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t c, int32_t s) override
    {
        return add("LLine", {x1, y1, x2, y2, w, c, s});
    }
    bool L_Circle(int32_t x, int32_t y, int32_t r, int32_t w, int32_t c, int32_t s) override
    {
        return add("LCircle", {x, y, r, w, c, s});
    }
    bool F_Circle(int32_t x, int32_t y, int32_t r, int32_t fill) override { return add("FCircle", {x, y, r, fill}); }
    bool L_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t c, int32_t s) override
    {
        return add("LBox", {x1, y1, x2, y2, w, c, s});
    }
    void TextColor(int32_t c) override { add("TextColor", {c}); }
    bool SetText(const std::string& text, int32_t x, int32_t y, int32_t angle, int32_t size, std::string& font,
                 int32_t italic, int32_t weight, int32_t underline) override
    {
        return add("SetText_" + text + "_" + font, {x, y, angle, size, italic, weight, underline});
    }
    std::string LastError() const override { return "surface failed"; }

    // The calls whose keyword starts with `prefix`.
    std::vector<std::string> only(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }

private:
    bool add(const std::string& keyword, std::initializer_list<int32_t> values)
    {
        std::string line = keyword;
        for (int32_t v : values)
            line += "_" + std::to_string(v);
        calls.push_back(line);
        return static_cast<int>(calls.size()) - 1 != failAfter;
    }
};

class GraphicTest : public ::testing::Test {
protected:
    GraphicTest()
    {
        AppContext() = ApplicationContext{};
        measurement::Measurement() = measurement::MeasurementContext{};
        Graphic() = GraphicState{};
        AppSettings() = ProgramSettings{};
        AppSettings().PrinterDrawWith = 1;
        SetGraphicView(&view);
    }
    ~GraphicTest() override { SetGraphicView(nullptr); }

    // Point rows from (x, y, z) triples written in the system's notation.
    static void SetPoints(const std::string& plane, const std::vector<std::array<double, 3>>& points)
    {
        auto& m = measurement::Measurement();
        m.Settings.Plane = plane;
        m.PointTable.SetRows(static_cast<int>(points.size()) + 1);
        for (size_t i = 0; i < points.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            m.PointTable.SetTextMatrix(row, 0, "P" + std::to_string(row));
            for (int c = 0; c < 3; ++c)
                m.PointTable.SetTextMatrix(row, c + 1, numtext::GeneralText(points[i][size_t(c)], AppContext().decimalChar()));
        }
    }

    RecordingView view;
    platform::ScriptedModal modal{[](const std::string& m) { ADD_FAILURE() << m; }};
};

} // namespace report::testing
