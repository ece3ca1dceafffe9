#pragma once
// The application graphic file: the whole circle graphic drawn into one
// square metafile through GraphicCanvas(). The graphic window shows it; the
// graphic report places it on its page.
#include <string>

namespace report {

// Draws the current graphic (the view that the coordinate system set in
// Graphic()) into `fileName`: a square of 2 × ViewHalfSide mm with its frame
// at (0, 0). False with `error` when the view has no size, the file cannot
// be made or written, or the drawing breaks off; the canvas is closed and
// released on every path, so the next drawing starts clean. The file belongs
// to the caller, also after a failure.
bool WriteApplicationGraphic(const std::string& fileName, std::string& error);

} // namespace report
