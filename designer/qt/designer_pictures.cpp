/*
 * Paints the designer's toolbar pictures, program picture and grid pattern with QPainter instead
 * of loading files. ToolbarImage checks the index, has platform::paintedImage run PaintMotif on a
 * 16-pixel canvas and greys the result when asked; ToolbarIcon pairs the normal image with its
 * grey twin. ProgramPicture draws in a 32-unit space scaled to the asked size, and ProgramIcon
 * gathers it at three sizes. GridPattern builds a one-dot monochrome tile.
 */
#include "designer/qt/designer_pictures.h"

#include "common/qt/toolbar_pictures.h"
#include "designer/application_commands.h"
#include "platform/qt/painted_icon.h"

#include <QPainter>
#include <QPolygonF>

namespace designer {
namespace {

const QColor kInk = common::kPictureInk;
const QColor kBlue(0, 70, 200);
const QColor kBand(170, 200, 240);
const QColor kYellow(240, 200, 70);

// Draws motif `index` in 16 × 16 units, the canvas ToolbarImage gives it; an index with no case
// paints nothing, so its picture stays blank.
void PaintMotif(QPainter& p, int index)
{
    switch (index) {
    case 1: // new form
        common::PaintSheet(p, QRectF(3, 1, 10, 14));
        p.setPen(QPen(kYellow, 2));
        p.drawLine(QPointF(12, 1), QPointF(15, 4));
        p.drawLine(QPointF(15, 1), QPointF(12, 4));
        break;
    case 2: common::PaintOpenFolder(p); break; // open form
    case 3: common::PaintDisk(p); break;       // save form
    case 4: // preview: page and magnifier
        common::PaintSheet(p, QRectF(1, 1, 10, 13));
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(220, 240, 255));
        p.drawEllipse(QPointF(10, 9), 3.5, 3.5);
        p.setPen(QPen(kInk, 2.5));
        p.drawLine(QPointF(12.5, 11.5), QPointF(15, 14.5));
        break;
    case 5: { // insert mode off: the arrow pointer
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(4, 1), QPointF(4, 13), QPointF(7, 10), QPointF(9.5, 15), QPointF(11.5, 14),
                                 QPointF(9, 9.5), QPointF(13, 9.5)}));
        break;
    }
    case 6: // text box
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 3.5, 15, 9));
        // The letters get a box 11 units wide so they end short of the caret line drawn at x = 13.
        common::PaintLetters(p, QRectF(1, 3, 11, 10), "ab", kInk, 8);
        p.drawLine(QPointF(13, 5), QPointF(13, 11));
        break;
    case 7: // label
        common::PaintLetters(p, QRectF(0, 0, 16, 16), "A", kBlue, 14);
        break;
    case 8: // line
        p.setPen(QPen(kInk, 2));
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
        break;
    case 9: // graphic: a picture with sun and hill
        p.setPen(kInk);
        p.setBrush(QColor(210, 235, 255));
        p.drawRect(QRectF(0.5, 2.5, 15, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(11, 6), 2, 2);
        p.setBrush(QColor(60, 160, 60));
        p.drawPolygon(QPolygonF({QPointF(1, 13), QPointF(6, 7), QPointF(10, 13)}));
        break;
    case 10: // table
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 2.5, 15, 11));
        // The header row starts at 1, half a unit inside the border at 0.5, and reaches the border
        // at 15.5.
        p.fillRect(QRectF(1, 3, 14.5, 3), kBand);
        // Lines at y 6 and 10 and at x 5.5 and 10.5 divide the table into three rows and three
        // columns.
        for (double y : {6.0, 10.0})
            p.drawLine(QPointF(0.5, y), QPointF(15.5, y));
        for (double x : {5.5, 10.5})
            p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
        break;
    case 11: // design mode: set square and pencil
        p.setPen(kInk);
        p.setBrush(QColor(250, 230, 120));
        p.drawPolygon(QPolygonF({QPointF(1, 15), QPointF(1, 3), QPointF(13, 15)}));
        p.setPen(QPen(kBlue, 2.5));
        p.drawLine(QPointF(8, 9), QPointF(14, 2));
        break;
    case 12: // lock
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the
        // ellipse; the legs reach down into the body at 7.5.
        p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
        p.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
        p.setPen(kInk);
        p.setBrush(kYellow);
        p.drawRect(QRectF(2.5, 7.5, 11, 7));
        break;
    case 13: // element properties: a property sheet
        common::PaintSheet(p, QRectF(2, 1, 12, 14));
        p.setPen(kBlue);
        for (double y : {5.0, 8.0, 11.0}) {
            p.drawLine(QPointF(4, y), QPointF(7, y));
            p.drawLine(QPointF(8.5, y), QPointF(12, y));
        }
        break;
    default: break;
    }
}

} // namespace

QPixmap ToolbarImage(int index, bool disabled)
{
    // Out of range gives a null pixmap before anything is painted; ToolbarIcon checks the same
    // bounds.
    if (index < 1 || index > kToolbarImageCount)
        return {};
    const QPixmap picture =
        QPixmap::fromImage(platform::paintedImage(16, [index](QPainter& p) { PaintMotif(p, index); }));
    return disabled ? platform::GreyImage(picture) : picture;
}

QIcon ToolbarIcon(int index)
{
    return index < 1 || index > kToolbarImageCount ? QIcon()
                                                    : platform::iconWithGrey(ToolbarImage(index).toImage());
}

QPixmap ProgramPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing below uses 32 units: at size 16 each unit is half a pixel, at 48 one and a half.
    p.scale(size / 32.0, size / 32.0);
    // The page with its shadow, then head, detail and foot band.
    p.fillRect(QRectF(8, 3, 21, 28), QColor(120, 120, 120));
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 21, 28));
    p.fillRect(QRectF(8, 4, 16, 5), kBand);
    p.fillRect(QRectF(8, 25, 16, 3), kBand);
    p.setPen(QPen(kBlue, 1.2));
    for (double y : {12.0, 15.5, 19.0})
        p.drawLine(QPointF(9, y), QPointF(23, y));
    p.setPen(QPen(QColor(200, 0, 0), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(20, 17), 3, 3);
    return QPixmap::fromImage(image);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(ProgramPicture(size));
    return icon;
}

QImage GridPattern()
{
    // In Format_Mono colour index 0 is white and 1 black; fill(0) clears every pixel, and the one
    // black pixel at (0, 0) leaves a single dot per 8 × 8 tile.
    QImage pattern(8, 8, QImage::Format_Mono);
    pattern.setColor(0, qRgb(255, 255, 255));
    pattern.setColor(1, qRgb(0, 0, 0));
    pattern.fill(0);
    pattern.setPixel(0, 0, 1);
    return pattern;
}

} // namespace designer
