#include "designer/page_paper.h"

#include "platform/gdi/reference_device.h"

#include <cmath>

namespace designer {
namespace {

std::int32_t Twips(int pixels, int dpi) { return static_cast<std::int32_t>(std::lround(pixels * 1440.0 / dpi)); }

} // namespace

templates::PageFormat CurrentPaper()
{
    const gdi::DeviceCaps a4 = gdi::virtualA4();
    return {1, 9, Twips(a4.pageWidthPx, a4.dpiX), Twips(a4.pageHeightPx, a4.dpiY)};
}

std::optional<templates::PageSizeTwips> ApplyPageFormatToPrinter(int orientation, int paperSize, std::string& error)
{
    auto size = templates::PaperSizeTwips(paperSize, orientation);
    if (!size)
        error = "the printer does not take paper size " + std::to_string(paperSize);
    return size;
}

} // namespace designer
