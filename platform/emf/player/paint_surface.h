#pragma once
// Drawing through the painter device context onto a surface the painter
// already paints (an image, a window's backing image): the surface is the
// whole printable page at the given resolution.
#include "platform/gdi/device_context.h"

#include <QPainter>
#include <QSize>
#include <QTransform>

#include <functional>

namespace platform::emf {

// A page of size pixels, all of it printable, at dpi (at least 1).
gdi::DeviceCaps SurfaceCaps(QSize size, double dpi);

// Runs draw with a painter device context on painter, whose surface has the
// given size and resolution; the device context is gone when it returns.
// deviceToPainter maps the surface's pixels onto the painter's, where the
// two differ (a page drawn in a printer's pixels onto a window).
void PaintThroughDC(QPainter& painter, QSize size, double dpi, bool antialias,
                    const std::function<void(gdi::DeviceContext& dc)>& draw,
                    const QTransform& deviceToPainter = QTransform());

} // namespace platform::emf
