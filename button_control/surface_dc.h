#pragma once
#include <QImage>
#include <QPainter>

#include "platform/emf/player/paint_surface.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/gdi/device_context.h"

namespace kelva_btn {

// The device context the button draws its surface through: the GDI layer's
// painter device context on the surface image, one device unit a pixel.
class SurfaceDC {
public:
    explicit SurfaceDC(QImage& surface)
        : m_painter(&surface), m_dc(m_painter, platform::emf::SurfaceCaps(surface.size(), 96))
    {
    }
    gdi::DeviceContext& dc() { return m_dc; }

private:
    QPainter m_painter;
    platform::emf::PainterDC m_dc;
};

} // namespace kelva_btn
