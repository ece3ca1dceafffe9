#pragma once
// Toolbar pictures drawn in code: a motif painted on a transparent square,
// and its grey variant for the disabled state. The programs, the controls
// and the print engine keep their motifs; the drawing and the one grey of a
// disabled picture are here once.
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <functional>

class QPainter;

namespace platform {

// A side × side picture, transparent, antialiased; paint draws in units of
// 1/16 of the side (a 16-unit square).
QImage paintedImage(int side, const std::function<void(QPainter&)>& paint);
// The grey twin of a picture, as a disabled button shows it: every pixel a
// light grey that stays darker where the motif is dark, alpha kept, so the
// shape stays legible.
QImage GreyImage(const QImage& image);
QPixmap GreyImage(const QPixmap& picture);
// The picture for the normal state and its grey for the disabled state.
QIcon iconWithGrey(const QImage& normal);

} // namespace platform
