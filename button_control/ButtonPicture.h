#pragma once
#include <QImage>
#include <QMetaType>

namespace kelva_btn {

// A picture property: empty, a bitmap (drawn opaque, optionally without its
// mask colour) or an icon (drawn with its transparency).
struct ButtonPicture {
    enum Kind { None, Bitmap, Icon };

    Kind kind = None;
    QImage image;

    static ButtonPicture fromBitmap(const QImage& image);
    static ButtonPicture fromIcon(const QImage& image);

    bool isEmpty() const { return kind == None || image.isNull(); }
    bool operator==(const ButtonPicture& other) const;
};

} // namespace kelva_btn

Q_DECLARE_METATYPE(kelva_btn::ButtonPicture)
