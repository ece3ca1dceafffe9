#pragma once
// The preview toolbar's twelve 16 x 16 images, painted in code, and their
// grey variants (platform::GreyImage) for disabled buttons.
#include <QIcon>
#include <QImage>

namespace lumo {

constexpr int kToolbarImageCount = 12;

// image 1..12: save, print, first, previous, next, last, 100 %, whole page,
// zoom in, zoom out, close, about. Anything else gives an empty image.
QImage toolbarImage(int image);
// Both as one icon (normal and disabled modes).
QIcon toolbarIcon(int image);

} // namespace lumo
