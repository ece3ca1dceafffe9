/*
 * Paints the shared toolbar motifs with the caller's QPainter. Each function sets the painter's
 * pen, brush or font and leaves them changed for the caller. The folder and the disk use fixed
 * coordinates for a 16 × 16 picture, while the sheet and the letters fit a given rectangle.
 */
#include "common/qt/toolbar_pictures.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace common {

void PaintSheet(QPainter& p, QRectF r)
{
    // The top right corner is cut 3 pixels each way to show the fold.
    QPolygonF outline({r.topLeft(), QPointF(r.right() - 3, r.top()), QPointF(r.right(), r.top() + 3),
                       r.bottomRight(), r.bottomLeft()});
    p.setPen(kPictureInk);
    p.setBrush(Qt::white);
    p.drawPolygon(outline);
}

void PaintOpenFolder(QPainter& p)
{
    p.setPen(kPictureInk);
    p.setBrush(QColor(230, 190, 60));
    p.drawRect(QRectF(1, 4, 12, 10));
    p.setBrush(QColor(250, 220, 110));
    p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(15, 7), QPointF(13, 14), QPointF(1, 14)}));
}

void PaintDisk(QPainter& p)
{
    p.setPen(kPictureInk);
    p.setBrush(QColor(40, 60, 150));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.fillRect(QRectF(4, 2, 8, 5), Qt::white);
    p.fillRect(QRectF(5, 10, 6, 4), QColor(200, 200, 200));
}

void PaintLetters(QPainter& p, QRectF r, const QString& text, QColor colour, int pixels, bool bold)
{
    QFont f = p.font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace common
