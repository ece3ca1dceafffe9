/*
 * Builds the capabilities of a painted surface and runs a drawing callback through a PainterDC on
 * it; that DC saves the painter when built and restores it when destroyed as the function returns.
 */
#include "platform/emf/player/paint_surface.h"

#include "platform/emf/player/painter_dc.h"

#include <algorithm>
#include <cmath>

namespace platform::emf {

gdi::DeviceCaps SurfaceCaps(QSize size, double dpi)
{
    gdi::DeviceCaps caps;
    // Rounded to the nearest whole number and at least 1, so 95.6 gives 96 and 0 gives 1.
    caps.dpiX = caps.dpiY = std::max(1, int(std::lround(dpi)));
    caps.pageWidthPx = caps.printableWidthPx = size.width();
    caps.pageHeightPx = caps.printableHeightPx = size.height();
    return caps;
}

void PaintThroughDC(QPainter& painter, QSize size, double dpi, bool antialias,
                    const std::function<void(gdi::DeviceContext& dc)>& draw, const QTransform& deviceToPainter)
{
    PainterDC dc(painter, SurfaceCaps(size, dpi), deviceToPainter);
    dc.setAntialiasing(antialias);
    draw(dc);
}

} // namespace platform::emf
