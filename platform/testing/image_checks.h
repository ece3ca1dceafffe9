#pragma once
// Looking at pictures the tests grab or render.
#include <QImage>
#include <QRect>

namespace kelva_test {

// The box of the pixels in which two images of the same size differ (empty
// when they are alike).
QRect changedBox(const QImage& a, const QImage& b);

// How many distinct colours every second pixel of image has, counted up to
// `enough`: a blank grab has one.
int distinctColours(const QImage& image, int enough = 256);

} // namespace kelva_test
