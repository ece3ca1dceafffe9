#pragma once
// The application graphic: the whole circle graphic drawn as one square page
// through GraphicCanvas(), into a metafile (the graphic report places it on
// its page) or straight onto the graphic window's picture.
#include "report/graphic_failure.h"
#include "report/report_context.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gdi {
class DeviceContext;
}

namespace report {

// The side of the square (0.01 mm): 2 × ViewHalfSide mm of the view the
// coordinate system set in `graphic`. Nothing when the view has no size.
std::optional<int32_t> ApplicationGraphicSide(const GraphicState& graphic);

// Draws the graphic of `context` into `fileName`, the square's frame at (0, 0).
// Returns the failure when the view has no size, the file cannot be made or
// written, or the drawing breaks off (what was drawn is written then). The
// canvas is closed and released on every path, so the next drawing starts
// clean. The file belongs to the caller, also after a failure.
std::optional<GraphicFailure> WriteApplicationGraphic(const std::string& fileName, const ReportContext& context);

// The same drawing straight onto dc, which maps the reference printer's
// pixels of the square onto its surface; no file. The failure, if any, is
// returned for the caller to show.
std::optional<GraphicFailure> DrawApplicationGraphic(gdi::DeviceContext& dc, const ReportContext& context);

} // namespace report
