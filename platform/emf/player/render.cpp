#include "platform/emf/player/render.h"

#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/painter_dc.h"

#include <algorithm>
#include <cmath>

namespace platform::emf {

QImage RenderToImage(const EmfDocument& doc, double dpi, bool antialias)
{
    const RectL& f = doc.header.frame;
    const int w = std::clamp(int(std::lround((f.right - f.left) / 2540.0 * dpi)), 1, 20000);
    const int h = std::clamp(int(std::lround((f.bottom - f.top) / 2540.0 * dpi)), 1, 20000);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    gdi::DeviceCaps caps;
    caps.dpiX = caps.dpiY = int(std::lround(dpi));
    caps.pageWidthPx = caps.printableWidthPx = w;
    caps.pageHeightPx = caps.printableHeightPx = h;
    {
        PainterDC dc(painter, caps);
        dc.setAntialiasing(antialias);
        PlayEmf(dc, doc, {0, 0, w, h});
    }
    painter.end();
    return image;
}

} // namespace platform::emf
