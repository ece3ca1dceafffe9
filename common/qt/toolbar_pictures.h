#pragma once
// What the toolbar pictures of both programs share: the motifs of the file
// commands (a sheet, an open folder, a disk), centred letters, and the grey
// twin of a picture that the disabled image lists hold. The motifs paint
// into a 16 × 16 picture.
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace common {

// The outline colour of the motifs.
inline const QColor kPictureInk(40, 40, 40);

// A white sheet with a folded top right corner.
void PaintSheet(QPainter& p, QRectF r);
void PaintOpenFolder(QPainter& p);
void PaintDisk(QPainter& p);
void PaintLetters(QPainter& p, QRectF r, const QString& text, QColor colour, int pixels, bool bold = true);

QPixmap GreyImage(const QPixmap& picture);

} // namespace common
