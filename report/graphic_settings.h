#pragma once
// The options of the main program that the circle graphic reads. The main
// program copies its stored settings in at start-up and after every change;
// until then the values are the defaults below.
#include <array>
#include <cstddef>
#include <cstdint>

namespace report {

// Elements with their own line style and colour.
enum class GraphicElement {
    Line,
    MiddleAxis,
    CoordAxis,
    ActDiam,
    MaxDiam,
    MinDiam,
    NomDiam,
    UpperTol,
    LowerTol,
    EnvelopingDiam,
    FittingInDiam,
    MiddleAxisEnveloping,
    MiddleAxisFittingIn,
    Count
};

struct LineLook {
    int16_t style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int32_t colour = 0; // 0x00BBGGRR
};

struct GraphicSettings {
    // Options\Print "Printer DrawWith": pen width of every graphic line.
    int16_t PrinterDrawWith = 1;
    // Options\Show "Point Distance": blanks in front of a point number (0 to 9).
    int16_t PointDistance = 0;
    // Options\Show "Coord AxisMiddle": axis symbol at the view centre.
    bool CoordAxisMiddle = false;
    // Options\CoordSys
    bool Manual = false;
    bool TransValue = false;
    int16_t LeftTop = 0;
    int16_t WidthHeight = 0;
    int16_t DiffX = 0;
    int16_t DiffY = 0;
    // GraphicOptions\Style and \Color, one pair per element.
    std::array<LineLook, static_cast<std::size_t>(GraphicElement::Count)> Looks{};
    // Set by the print command before the graphic is drawn for a report.
    bool PrintGraphicMode = false;

    LineLook& look(GraphicElement e) { return Looks[static_cast<std::size_t>(e)]; }
    const LineLook& look(GraphicElement e) const { return Looks[static_cast<std::size_t>(e)]; }
};

// The one set of graphic options of the run. Tests reset it with
// `GraphicOptions() = GraphicSettings{}`.
GraphicSettings& GraphicOptions();

} // namespace report
