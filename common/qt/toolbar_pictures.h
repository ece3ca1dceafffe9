#pragma once
// What the toolbar pictures of both programs share: the motifs of the file
// commands (a sheet, an open folder, a disk) and centred letters. The motifs
// paint into a 16 × 16 picture; their grey twins come from
// platform::GreyImage.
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

} // namespace common
