/*
 * Builds pictures from images: a bitmap becomes opaque RGB32, an icon ARGB32 with its alpha, and a
 * null image gives the empty picture.
 */
#include "button_control/ButtonPicture.h"

namespace kelva_btn {

ButtonPicture ButtonPicture::fromBitmap(const QImage& image)
{
    if (image.isNull())
        return {};
    return {Bitmap, image.convertToFormat(QImage::Format_RGB32)};
}

ButtonPicture ButtonPicture::fromIcon(const QImage& image)
{
    if (image.isNull())
        return {};
    return {Icon, image.convertToFormat(QImage::Format_ARGB32)};
}

bool ButtonPicture::operator==(const ButtonPicture& other) const
{
    // Two empty pictures are equal whatever their kind.
    if (isEmpty() || other.isEmpty())
        return isEmpty() == other.isEmpty();
    return kind == other.kind && image == other.image;
}

} // namespace kelva_btn
