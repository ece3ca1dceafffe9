#include "platform/qt/painted_icon.h"

#include <QPainter>
#include <QPixmap>

namespace platform {

QImage paintedImage(int side, const std::function<void(QPainter&)>& paint)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 16.0, side / 16.0);
    paint(p);
    return image;
}

QImage greyedImage(const QImage& image, GreyRamp ramp)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = ramp.base + qGray(line[x]) * ramp.span / 255;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return grey;
}

QIcon iconWithGrey(const QImage& normal, GreyRamp ramp)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(greyedImage(normal, ramp)), QIcon::Disabled);
    return icon;
}

} // namespace platform
