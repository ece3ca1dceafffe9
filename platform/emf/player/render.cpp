#include "platform/emf/player/render.h"

#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/paint_surface.h"

#include <algorithm>
#include <cmath>

namespace platform::emf {

QImage RenderToImage(const EmfDocument& doc, double dpi, bool antialias)
{
    const RectL& f = doc.header.frame;
    // At most 20000 pixels a side and kMaxRenderPixels in all: a larger picture
    // is rendered at a lower resolution.
    const double fw = std::fabs(double(f.right) - f.left), fh = std::fabs(double(f.bottom) - f.top);
    dpi = std::min(dpi, 20000 * 2540.0 / std::max({fw, fh, 1.0}));
    const double area = std::max(fw, 1.0) / 2540.0 * std::max(fh, 1.0) / 2540.0; // square inches
    dpi = std::min(dpi, std::sqrt(double(kMaxRenderPixels) / area) * 0.999);
    const int w = std::max(1, int(std::lround(fw / 2540.0 * dpi)));
    const int h = std::max(1, int(std::lround(fh / 2540.0 * dpi)));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintThroughDC(painter, image.size(), dpi, antialias,
                   [&](gdi::DeviceContext& dc) { PlayEmf(dc, doc, {0, 0, w, h}); });
    painter.end();
    return image;
}

} // namespace platform::emf
