#pragma once
// Toolbar pictures drawn in code: a motif painted on a transparent square,
// and its grey variant for the disabled state. The programs and controls
// (Ovalix's main window, LumoEmf's preview) keep their motifs and their own
// grey ramp; the drawing and greying is here once.
#include <QIcon>
#include <QImage>

#include <functional>

class QPainter;

namespace platform {

// The grey of a disabled picture: base + (the pixel's grey × span / 255),
// alpha kept, so dark parts of the motif stay darker and the shape legible.
struct GreyRamp {
    int base;
    int span;
};

// A side × side picture, transparent, antialiased; paint draws in units of
// 1/16 of the side (a 16-unit square).
QImage paintedImage(int side, const std::function<void(QPainter&)>& paint);
QImage greyedImage(const QImage& image, GreyRamp ramp);
// The picture for the normal state and its grey for the disabled state.
QIcon iconWithGrey(const QImage& normal, GreyRamp ramp);

} // namespace platform
