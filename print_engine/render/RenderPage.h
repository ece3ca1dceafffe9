#pragma once
// Draws one page of the current job (PrintJob and its pages): the repeated
// objects, the page's own objects, then white strips over the left and right
// margins. The target keeps whatever settings the last object left.
#include "print_engine/engine_error.h"
#include "print_engine/render/DrawTarget.h"

#include <cstdint>
#include <string>

namespace print_engine {

// Zoom 1 draws true size; XOffset/YOffset (mm at zoom 1) place the printable
// area's top-left on the target. An error ends the page where it happened:
// error 9 for a page outside the last pagination (after the repeated
// objects) or a malformed record, 91 without a job.
Result<> RenderPage(DrawTarget& Target, int16_t Page, float Zoom, int32_t XOffset, int32_t YOffset);

// The text laid out into the rectangle (device pixels) with DrawText flags,
// in the DC's selected font and text colour. UTF-8, no code page in between.
void DrawTextRect(gdi::DeviceContext& hDC, const std::string& text, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, uint32_t flags);

} // namespace print_engine
