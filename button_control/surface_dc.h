#pragma once
#include <QImage>

#include <memory>

#include "platform/gdi/device_context.h"

namespace kelva_btn {

// The device context the button draws its surface through: the painter
// device context of the GDI layer on the surface image (pixels, MM_TEXT).
std::unique_ptr<gdi::DeviceContext> SurfaceDC(QImage& surface);

} // namespace kelva_btn
