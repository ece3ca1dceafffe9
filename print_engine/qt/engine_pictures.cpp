/*
 * Draws every engine picture with QPainter instead of loading files. Small helpers give their
 * shapes in coordinates of a 16-unit square, and paintToolbar and paintPointer choose shapes by
 * number. The public functions check that number and hand a painter callback to
 * platform::paintedImage at 16 or 32 pixels. The colours are shared constants at file level, and
 * only the collate picture paints on an image of its own.
 */
#include "print_engine/qt/engine_pictures.h"

#include "platform/qt/painted_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace print_engine {

namespace {

const QColor kInk(40, 40, 40);
const QColor kNavBlue(25, 80, 190);
const QColor kGold(240, 190, 30);
const QColor kRed(200, 30, 30);
const QColor kSkin(250, 215, 170);

// A left triangle has its tip at x and its base at x + 6; a right one is the mirror image. Both
// span y 2.5 to 13.5, the same height as bar, so the navigation pictures line up.
void triangle(QPainter& p, bool left, double x)
{
    const QPolygonF shape = left ? QPolygonF({QPointF(x + 6, 2.5), QPointF(x, 8), QPointF(x + 6, 13.5)})
                                 : QPolygonF({QPointF(x, 2.5), QPointF(x + 6, 8), QPointF(x, 13.5)});
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(kNavBlue);
    p.drawPolygon(shape);
}

// Two units wide, from y 2.5 to 13.5, matching the triangles.
void bar(QPainter& p, double x)
{
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(kNavBlue);
    p.drawRect(QRectF(x, 2.5, 2, 11));
}

// Drawn back to front: the paper sticking out on top, the grey body over its lower edge, the
// output sheet, then a green light at the right of the body.
void printer(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(180, 180, 185));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.2, 1.2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.fillRect(QRectF(11.5, 8, 1.5, 1.5), QColor(40, 170, 60));
}

// Case 1 puts the bar at 2.5–4.5 and a left triangle at 6.5–12.5; case 4 mirrors this with a right
// triangle at 3–9 and the bar at 11.5–13.5. Other numbers draw nothing.
void paintToolbar(QPainter& p, int picture)
{
    switch (picture) {
    case 1: bar(p, 2.5); triangle(p, true, 6.5); break;
    case 2: triangle(p, true, 5); break;
    case 3: triangle(p, false, 5); break;
    case 4: triangle(p, false, 3); bar(p, 11.5); break;
    // The shaft runs from x 1.5 to 8 between y 6 and 10, and the head widens to y 2.5–13.5 and
    // ends in the tip at (14.5, 8).
    case 5: { // go to: a yellow arrow to the right
        QPainterPath arrow;
        arrow.moveTo(1.5, 6);
        arrow.lineTo(8, 6);
        arrow.lineTo(8, 2.5);
        arrow.lineTo(14.5, 8);
        arrow.lineTo(8, 13.5);
        arrow.lineTo(8, 10);
        arrow.lineTo(1.5, 10);
        arrow.closeSubpath();
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(kGold);
        p.drawPath(arrow);
        break;
    }
    case 6: printer(p); break;
    case 7: { // information: an "i" in a speech bubble
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 1.5, 13, 10), 3, 3);
        bubble.moveTo(4, 11);
        bubble.lineTo(3.5, 15);
        bubble.lineTo(8, 11);
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(QColor(255, 255, 225));
        // The tail path is left open, and simplified() merges it with the rounded rectangle into
        // one outline, so no border shows where the tail meets the bubble.
        p.drawPath(bubble.simplified());
        // The stem of the "i", then its dot above it.
        p.fillRect(QRectF(7.2, 5.5, 1.8, 4.5), kNavBlue);
        p.fillRect(QRectF(7.2, 3, 1.8, 1.6), kNavBlue);
        break;
    }
    case 8: // close: a white cross on red
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 2, 2);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        break;
    default: break;
    }
}

// The hand on the 16-unit square of a 32 × 32 pointer: palm and fingers,
// open (spread, upright) or closed (curled).
void hand(QPainter& p, bool open)
{
    p.setPen(QPen(kInk, 0.6));
    p.setBrush(kSkin);
    // Open: the four fingers start at x 4.6, 6.3, 8.0 and 9.7, and the outer two start one unit
    // lower. Closed: the fingers are only 3 units tall, and the palm drawn last covers all of them
    // but their tips.
    if (open) {
        for (int f = 0; f < 4; ++f)
            p.drawRoundedRect(QRectF(4.6 + f * 1.7, 2.2 + (f == 0 || f == 3 ? 1 : 0), 1.6, 6), 0.8, 0.8);
        p.drawRoundedRect(QRectF(2.2, 6.5, 1.6, 4.5), 0.8, 0.8); // thumb
    } else {
        for (int f = 0; f < 4; ++f)
            p.drawRoundedRect(QRectF(4.6 + f * 1.7, 5.2, 1.6, 3), 0.8, 0.8);
    }
    p.drawRoundedRect(QRectF(3.6, 7.2, 7.4, 6), 2, 2);
}

void arrowHead(QPainter& p, QPointF tip, QPointF dir)
{
    // side is dir turned 90°. The head's base lies 1.6 units behind the tip and is 2.4 units wide;
    // for dir (0, -1), side is (1, 0).
    const QPointF side(-dir.y(), dir.x());
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({tip, tip - dir * 1.6 + side * 1.2, tip - dir * 1.6 - side * 1.2}));
}

void paintPointer(QPainter& p, int pointer)
{
    // 3 sets both flags, 4 only vertical and 5 only horizontal.
    const bool vertical = pointer == 3 || pointer == 4;
    const bool horizontal = pointer == 3 || pointer == 5;
    switch (pointer) {
    case 1: hand(p, true); break;
    case 2: hand(p, false); break;
    case 3:
    case 4:
    case 5:
        p.save();
        // The closed hand is shrunk to 70 % (11.2 units) and shifted by 2.5, so it sits around the
        // centre where the arrows cross.
        p.translate(2.5, 2.5);
        p.scale(0.7, 0.7);
        hand(p, false);
        p.restore();
        p.setPen(QPen(kInk, 0.7));
        if (vertical) {
            p.drawLine(QPointF(8, 0.8), QPointF(8, 15.2));
            arrowHead(p, {8, 0.3}, {0, -1});
            arrowHead(p, {8, 15.7}, {0, 1});
        }
        if (horizontal) {
            // arrowHead leaves the pen at NoPen, so the pen has to be set again before this line
            // is drawn.
            p.setPen(QPen(kInk, 0.7));
            p.drawLine(QPointF(0.8, 8), QPointF(15.2, 8));
            arrowHead(p, {0.3, 8}, {-1, 0});
            arrowHead(p, {15.7, 8}, {1, 0});
        }
        break;
    case 6: // no entry: a red circle with a bar
        p.setPen(QPen(kRed, 1.8));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(4.2, 11.8), QPointF(11.8, 4.2));
        break;
    default: break;
    }
}

// One sheet of a collate picture with its page number.
void sheet(QPainter& p, QRectF r, int number)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    // The top right corner is cut 4 units down and 4 across, like a folded page.
    p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.right() - 4, r.top()), QPointF(r.right(), r.top() + 4),
                             r.bottomRight(), r.bottomLeft()}));
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, QString::number(number));
}

} // namespace

QImage PreviewToolbarImage(int picture)
{
    // Out-of-range numbers return a null image rather than a blank 16 × 16 one.
    if (picture < 1 || picture > 8)
        return {};
    return platform::paintedImage(16, [picture](QPainter& p) { paintToolbar(p, picture); });
}

QIcon PreviewToolbarIcon(int picture) { return platform::iconWithGrey(PreviewToolbarImage(picture)); }

QImage PagePointerImage(int pointer)
{
    if (pointer < 1 || pointer > 6)
        return {};
    return platform::paintedImage(32, [pointer](QPainter& p) { paintPointer(p, pointer); });
}

QCursor PagePointer(int pointer)
{
    const QImage image = PagePointerImage(pointer);
    // The hotspot is the centre of the 32 × 32 picture. A number out of range gives the default
    // cursor.
    return image.isNull() ? QCursor() : QCursor(QPixmap::fromImage(image), 16, 16);
}

QImage PrinterImage(const std::string& key)
{
    // Any key other than "pn", not only "pl", gives the plain printer.
    const bool network = key == "pn";
    return platform::paintedImage(16, [network](QPainter& p) {
        printer(p);
        if (network) { // a cable to the network below
            p.setPen(QPen(QColor(30, 110, 200), 1.4));
            p.drawLine(QPointF(8, 14.5), QPointF(8, 16));
            p.drawLine(QPointF(3, 15.5), QPointF(13, 15.5));
        }
    });
}

QImage CollateImage(int collated)
{
    // The image starts fully transparent, so only the sheets are opaque.
    QImage image(94, 38, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Back then front sheet of each stack: a collated stack is one copy.
    const int order[2][4] = {{1, 1, 2, 2}, {2, 1, 2, 1}};
    for (int i = 0; i < 4; ++i) {
        // Two stacks of two sheets, the back sheet offset up and right.
        const int stack = i / 2;
        const bool back = i % 2 == 0;
        // Traced: i 0 (back of stack 0) is at x 16, y 2.5; i 1 is at 8, 9.5; i 2 is at 62, 2.5; i
        // 3 is at 54, 9.5. Each sheet is 22 × 26 after the +0.5, so the last one ends at x 84.5
        // and the lowest at y 35.5, inside 94 × 38.
        const double x = 8 + stack * 46 + (back ? 8 : 0);
        const double y = back ? 2.5 : 9.5;
        // Any nonzero collated picks the second row. The back sheet is drawn first, so the front
        // sheet covers it.
        sheet(p, QRectF(x + 0.5, y, 22, 26), order[collated ? 1 : 0][i]);
    }
    return image;
}

} // namespace print_engine
