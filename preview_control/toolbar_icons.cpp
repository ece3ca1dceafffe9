/*
 * Paints each toolbar image with QPainter on a 16-pixel canvas from platform::paintedImage, and
 * toolbarIcon pairs each image with its grey variant. paint picks the drawing by number. Three
 * helpers share the work: arrow draws the navigation triangles, sheet draws white pages with an
 * ink outline, and magnifier draws both zoom buttons. The helpers set the painter's pen and brush
 * and leave them set, so each case sets its own before drawing again. Shapes start at .5 so that
 * 1-pixel pens cover whole pixels.
 */
#include "preview_control/toolbar_icons.h"

#include "platform/qt/painted_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lumo {

namespace {

const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 180);
const QColor kGreen(30, 130, 60);
const QColor kRed(190, 40, 40);

// A filled triangle 5 wide, spanning y 3 to 13 with its tip at y 8. Pointing left, the tip is at
// x; pointing right, it is at x + 5. With x = 5.5 it spans 5.5 to 10.5, centred on the 16-pixel
// canvas.
void arrow(QPainter& p, bool left, double x)
{
    QPainterPath path;
    if (left) {
        path.moveTo(x + 5, 3);
        path.lineTo(x, 8);
        path.lineTo(x + 5, 13);
    } else {
        path.moveTo(x, 3);
        path.lineTo(x + 5, 8);
        path.lineTo(x, 13);
    }
    path.closeSubpath();
    p.fillPath(path, kBlue);
}

// Leaves the ink pen and white brush selected for whatever the caller draws next.
void sheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

// The lens is centred on (6, 6) with the handle running to the lower right. The minus bar crosses
// the lens centre, and the plus adds a vertical bar through the same point.
void magnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.setPen(QPen(kBlue, 1.6));
    p.drawLine(QPointF(3.8, 6), QPointF(8.2, 6));
    if (plus)
        p.drawLine(QPointF(6, 3.8), QPointF(6, 8.2));
}

// Numbers 1 to 12 follow the header's order. Any other number reaches the default case and draws
// nothing.
void paint(QPainter& p, int image)
{
    switch (image) {
    case 1: // save: a floppy disk
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.fillRect(QRectF(9, 2.5, 1.5, 3), kInk);
        p.setBrush(QColor(210, 210, 210));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
    case 2: // print: a printer with a sheet
        sheet(p, QRectF(4.5, 1.5, 7, 5));
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        sheet(p, QRectF(4.5, 10.5, 7, 4));
        p.fillRect(QRectF(12, 8, 1.5, 1.5), kGreen);
        break;
    case 3: // first page: bar and arrow to the left
        p.fillRect(QRectF(3, 3, 2, 10), kBlue);
        arrow(p, true, 6);
        break;
    case 4: arrow(p, true, 5.5); break;  // previous page
    case 5: arrow(p, false, 5.5); break; // next page
    case 6:                              // last page
        // Tip at x 10, so the bar at 11 to 13 sits just right of it; case 3 mirrors this with its
        // bar at 3 to 5 and its arrow from 6.
        arrow(p, false, 5);
        p.fillRect(QRectF(11, 3, 2, 10), kBlue);
        break;
    case 7: { // original size: "1:1" on a sheet
        sheet(p, QRectF(1.5, 1.5, 13, 13));
        QFont font = p.font();
        font.setPixelSize(8);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kInk);
        p.drawText(QRectF(1, 2, 14, 12), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case 8: // whole page: a sheet with text lines inside a frame
        p.setPen(QPen(kBlue, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
        sheet(p, QRectF(3.5, 2.5, 9, 11));
        // Four grey lines at y 5, 7, 9 and 11 fit inside the sheet's 2.5 to 13.5.
        for (int y = 5; y <= 11; y += 2)
            p.fillRect(QRectF(5, y, 6, 1), QColor(120, 120, 120));
        break;
    case 9: magnifier(p, true); break;
    case 10: magnifier(p, false); break;
    case 11: // close: a red cross
        p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case 12: { // about: "i" in a blue disc
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.fillRect(QRectF(7, 7, 2, 5), Qt::white);
        p.fillRect(QRectF(7, 4, 2, 2), Qt::white);
        break;
    }
    default: break;
    }
}

} // namespace

QImage toolbarImage(int image)
{
    return platform::paintedImage(16, [image](QPainter& p) {
        // Out-of-range numbers paint nothing, so the canvas stays as paintedImage created it.
        if (image >= 1 && image <= kToolbarImageCount)
            paint(p, image);
    });
}

QIcon toolbarIcon(int image) { return platform::iconWithGrey(toolbarImage(image)); }

} // namespace lumo
