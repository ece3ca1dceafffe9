#pragma once
// The elements of the circle graphic that have their own line style and
// colour in the settings (report::ProgramSettings keeps them).
#include <cstdint>

namespace report {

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
    bool operator==(const LineLook&) const = default;
};

} // namespace report
