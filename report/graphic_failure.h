#pragma once
// A run-time failure inside the circle graphic's drawing: it ends the drawer
// and is caught where the drawing traps its errors.
#include "report/graphic_surface.h"

#include <cstdint>
#include <string>

namespace report {

struct GraphicFailure {
    enum : int32_t { Overflow = 6, TypeMismatch = 13, Drawing = 0 };
    int32_t number = Drawing;
    std::string description;
};

// What the user is shown: text 990 of the graphic texts on an overflow, else
// common text 61, a line break and the description.
std::string GraphicFailureText(const GraphicFailure& failure);

// A Single handed to the canvas: the nearest whole number, halves to even.
// Throws Overflow when it does not fit 32 bits or is not a number.
int32_t Whole(double value);

// Raises a surface call's failure.
inline void Check(bool ok, const GraphicSurface& surface)
{
    if (!ok)
        throw GraphicFailure{GraphicFailure::Drawing, surface.LastError()};
}

} // namespace report
