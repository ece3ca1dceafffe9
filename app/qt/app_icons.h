#pragma once
// The 16 × 16 pictures of the main window's image lists, painted in code.
// Every list has a coloured and a grey version of the same pictures in the
// same order, so one 1-based index names both.
#include <QIcon>
#include <QPixmap>

namespace app {

enum class ImageList {
    AppFile,       // imlAppFile: 20 pictures
    GraphicTop,    // imlGraphicTop: 1 picture
    GraphicLeft,   // imlGraphicLeft: 23 pictures
    GraphicValues, // imlGraphicValues: 9 pictures
};

int ImageCount(ImageList list);

// Picture `index` (1-based) of the list; a null pixmap outside the list.
QPixmap ListImage(ImageList list, int index, bool disabled = false);

// The pictures beside the view read-outs of the top graphic toolbar.
enum class ReadOut { LeftTop, WidthHeight, Diff };
QPixmap ReadOutImage(ReadOut which);

// The coloured picture for the normal state and the grey one for disabled.
QIcon ListIcon(ImageList list, int index);

// The program's own icon (32 × 32): the circle graphic.
QIcon OvalixIcon();

} // namespace app
