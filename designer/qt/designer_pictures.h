#pragma once
// The designer's pictures, painted in code: the toolbar's image list
// imlAppEnabled (16 × 16, each with a grey twin for the disabled state), the
// program's picture and the band grid pattern.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace designer {

// Picture `index` (1-based, 1 .. kToolbarImageCount) of imlAppEnabled; a
// null pixmap outside the list.
QPixmap ToolbarImage(int index, bool disabled = false);
// Normal and disabled picture together.
QIcon ToolbarIcon(int index);

// The program's picture (a page with head, detail and foot band) at `size` pixels.
QPixmap ProgramPicture(int size = 32);
QIcon ProgramIcon();

// imgGrid: the 8 × 8 monochrome pattern a band shows behind its elements
// while its grid is on (one dot in the top left corner).
QImage GridPattern();

} // namespace designer
