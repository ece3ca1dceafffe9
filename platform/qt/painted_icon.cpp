/*
 * Draws code-defined toolbar motifs on transparent square images and makes the grey variant used
 * for disabled buttons. paintedImage sets up a 16-unit drawing space, GreyImage remaps every pixel
 * into a light grey band, and iconWithGrey puts both images into one QIcon.
 */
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
    // Scaling by side/16 lets a motif draw in a 16-unit square at any size: for side 32 each unit
    // is 2 pixels.
    p.scale(side / 16.0, side / 16.0);
    paint(p);
    return image;
}

QImage GreyImage(const QImage& image)
{
    // base + the pixel's grey × span / 255
    constexpr int base = 110;
    constexpr int span = 120;
    // The image is converted to non-premultiplied ARGB32, so qGray reads colours not scaled by
    // alpha and qRgba can write the alpha back unchanged.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Grey 0 becomes 110 and grey 255 becomes 230, so dark parts stay darker while the
            // whole stays light. For example, grey 128 gives 110 + 128 × 120 / 255 = 170.
            const int g = base + qGray(line[x]) * span / 255;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return grey;
}

QPixmap GreyImage(const QPixmap& picture) { return QPixmap::fromImage(GreyImage(picture.toImage())); }

QIcon iconWithGrey(const QImage& normal)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(GreyImage(normal)), QIcon::Disabled);
    return icon;
}

} // namespace platform
