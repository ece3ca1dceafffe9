/*
 * Paints the image-list pictures at run time. Each list is an array of Motif values, and a 1-based
 * index picks one of them. paintMotif passes that motif to one of six painting functions, chosen
 * by the enum range it falls in, and draws it on a 16-pixel square from platform::paintedImage.
 * The grey picture for the disabled state is made from the coloured one, so the two stay in step.
 * Some motifs, such as TwoPages, Spare and the diameter motifs, appear in more than one list. The
 * program icon reuses CircleGraphic at four sizes.
 */
#include "app/qt/app_icons.h"

#include "common/qt/toolbar_pictures.h"
#include "platform/qt/painted_icon.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace app {
namespace {

// The order of the motifs matters because paintMotif splits them into groups by comparing against
// BluePlus, Letters, Spare, CoordAxes and FittingInAxes. A new motif must go inside its group's
// range and be handled by that group's function; otherwise it reaches a default case and stays
// blank.
enum Motif {
    BlankPage, OpenFolder, Disk, Printer, PageMagnifier, Scissors, TwoPages, Clipboard, RedCross, BluePlus,
    HammerWrench, NotepadPencil, Table, Globe, Letters, DrawingSheet, Gauge, NotePin, CircleGraphic, Spare,
    Digits123, BluePolyline, LastToFirst, Star, DashedCross, CoordAxes, ActDiam, MaxDiam, MinDiam, NomDiam,
    LowerTol, UpperTol, Enveloping, EnvelopingAxes, FittingIn, FittingInAxes, Legend, ColouredBars, LetterT,
    PrintArea, Brush, RoundTick, Scale, ViewCorner, ViewSize, ViewDiff,
};

// Twenty entries in toolbar picture order; ImageCount reports this size, and index n shows entry n
// - 1.
constexpr std::array kAppFile{BlankPage,    OpenFolder,    Disk,     Printer,     PageMagnifier,
                              Scissors,     TwoPages,      Clipboard, RedCross,   BluePlus,
                              HammerWrench, NotepadPencil, Table,    Globe,       Letters,
                              DrawingSheet, Gauge,         NotePin,  CircleGraphic, Spare};
// Twenty-three entries. TwoPages and Spare are borrowed from the file group, and they are still
// painted by paintFileMotif and paintDataMotif because the dispatch goes by motif, not by list.
constexpr std::array kGraphicLeft{Digits123, BluePolyline, LastToFirst, Star,       DashedCross,    CoordAxes,
                                  ActDiam,   MaxDiam,      MinDiam,     NomDiam,    LowerTol,       UpperTol,
                                  Enveloping, EnvelopingAxes, FittingIn, FittingInAxes, Legend,     ColouredBars,
                                  LetterT,   PrintArea,    Brush,       TwoPages,   Spare};
// These positions are the image numbers that kResultIcons uses. For example, 6 is LowerTol for
// imgUT and 7 is UpperTol for imgOT.
constexpr std::array kGraphicValues{RoundTick, ActDiam, MaxDiam, MinDiam, NomDiam, LowerTol, UpperTol, Enveloping,
                                    FittingIn};
constexpr std::array kGraphicTop{Scale};

// The ink comes from the shared toolbar pictures, so lines drawn here match the sheets and letters
// painted by common.
const QColor kInk = common::kPictureInk;
const QColor kGreen(0, 150, 0);
const QColor kRed(200, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kBlue(0, 70, 200);

// Draws a horizontal and a vertical dashed line through c, each 2 × half long. It leaves the
// dashed pen set on the painter.
void dashedCross(QPainter& p, QPointF c, double half)
{
    QPen pen(kInk, 1, Qt::DashLine);
    p.setPen(pen);
    p.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - half), QPointF(c.x(), c.y() + half));
}

// The brush is reset to NoBrush so that a fill left by an earlier step does not fill the circle;
// only the outline is drawn.
void circle(QPainter& p, QPointF c, double r, QColor colour, double width = 1)
{
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
}

// Draws five filled dots of radius 1.3, 72° apart on a circle of radius r, with the first one
// turned 0.3 rad from the x axis. The pen is set to NoPen so the dots have no outline, and the red
// brush stays set for the caller.
void redPoints(QPainter& p, QPointF c, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 + 0.3;
        p.drawEllipse(QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)), 1.3, 1.3);
    }
}

// Draws a coloured stripe across the top rows and a black circle below it. ActDiam uses green and
// NomDiam dark red.
void bar(QPainter& p, QColor colour)
{
    p.fillRect(QRectF(1, 1, 14, 3), colour);
    circle(p, QPointF(8, 10), 5, kInk);
}

// When right is true, the sign sits in the left half and the arrow tip is at x 14, pointing right
// ("+" for UpperTol). Otherwise the sign sits in the right half and the tip is at x 2, pointing
// left ("-" for LowerTol). The bold 11-pixel font stays on the painter.
void arrowText(QPainter& p, const QString& sign, bool right)
{
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kDarkRed);
    p.drawText(QRectF(right ? 0 : 8, 0, 8, 9), Qt::AlignCenter, sign);
    p.setPen(QPen(kBlue, 1.5));
    const double y = 12;
    p.drawLine(QPointF(2, y), QPointF(14, y));
    const double tip = right ? 14 : 2;
    const double back = right ? 10 : 6;
    p.drawLine(QPointF(tip, y), QPointF(back, y - 3));
    p.drawLine(QPointF(tip, y), QPointF(back, y + 3));
}

// The file and edit commands: pages, folder, disk, printer, clipboard.
void paintFileMotif(QPainter& p, Motif m)
{
    switch (m) {
    case BlankPage: common::PaintSheet(p, QRectF(3, 1, 10, 14)); break;
    case OpenFolder: common::PaintOpenFolder(p); break;
    case Disk: common::PaintDisk(p); break;
    case Printer:
        common::PaintSheet(p, QRectF(4, 1, 8, 6));
        p.setPen(kInk);
        p.setBrush(QColor(190, 190, 190));
        // Half-pixel coordinates put 1-pixel outlines on pixel centres, so the edges come out
        // sharp instead of spread over two pixels.
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 11, 8, 4));
        break;
    case PageMagnifier:
        common::PaintSheet(p, QRectF(1, 1, 10, 13));
        circle(p, QPointF(10, 9), 3.5, kBlue, 1.5);
        p.setPen(QPen(kInk, 2));
        p.drawLine(QPointF(12.5, 11.5), QPointF(15, 14.5));
        break;
    case Scissors:
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(4, 1), QPointF(11, 11));
        p.drawLine(QPointF(12, 1), QPointF(5, 11));
        circle(p, QPointF(4, 12.5), 2.5, kRed, 1.5);
        circle(p, QPointF(12, 12.5), 2.5, kRed, 1.5);
        break;
    case TwoPages:
        common::PaintSheet(p, QRectF(1, 1, 9, 11));
        common::PaintSheet(p, QRectF(6, 4, 9, 11));
        break;
    case Clipboard:
        p.setPen(kInk);
        p.setBrush(QColor(170, 120, 60));
        p.drawRect(QRectF(2, 2, 12, 13));
        p.fillRect(QRectF(4, 5, 8, 9), Qt::white);
        p.fillRect(QRectF(5, 1, 6, 3), QColor(160, 160, 160));
        break;
    case RedCross:
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case BluePlus:
        p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
        p.drawLine(QPointF(2, 8), QPointF(14, 8));
        break;
    default: break;
    }
}

// The extras menu: options, editor, tables, language, letters.
void paintToolsMotif(QPainter& p, Motif m)
{
    const QPointF c(8, 8);
    switch (m) {
    case HammerWrench:
        p.setPen(QPen(QColor(130, 80, 30), 2));
        p.drawLine(QPointF(3, 14), QPointF(11, 4));
        p.fillRect(QRectF(8, 1, 7, 4), QColor(90, 90, 90));
        p.setPen(QPen(QColor(120, 120, 140), 2));
        p.drawLine(QPointF(4, 3), QPointF(13, 14));
        circle(p, QPointF(3.5, 2.5), 2, QColor(120, 120, 140), 1.5);
        break;
    case NotepadPencil:
        common::PaintSheet(p, QRectF(1, 1, 10, 14));
        p.setPen(QColor(150, 150, 200));
        // Draws ruled lines at y 4, 7, 10 and 13, stopping before the sheet's lower edge.
        for (int y = 4; y < 14; y += 3)
            p.drawLine(QPointF(3, y), QPointF(9, y));
        p.setPen(QPen(QColor(220, 160, 0), 2.5));
        p.drawLine(QPointF(8, 13), QPointF(15, 4));
        break;
    case Table:
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.fillRect(QRectF(2, 3, 12.5, 3), QColor(150, 180, 230));
        // Draws grid lines at x 6.5 and 10.5 and at y 6.5 and 10.5, which gives three columns and
        // three rows under the blue header.
        for (int x : {6, 10})
            p.drawLine(QPointF(x + 0.5, 2.5), QPointF(x + 0.5, 13.5));
        for (int y : {6, 10})
            p.drawLine(QPointF(1.5, y + 0.5), QPointF(14.5, y + 0.5));
        break;
    case Globe:
        p.setPen(kBlue);
        p.setBrush(QColor(120, 180, 250));
        p.drawEllipse(c, 6.5, 6.5);
        p.setBrush(Qt::NoBrush);
        // The narrow ellipse of half-width 3 draws the meridian, and the line at y 8 draws the
        // equator.
        p.drawEllipse(c, 3, 6.5);
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        break;
    case Letters:
        p.setPen(kInk);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
        p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
        break;
    default: break;
    }
}

// The measurement's data: drawing, gauge, notes, and the graphic itself.
void paintDataMotif(QPainter& p, Motif m)
{
    const QPointF c(8, 8);
    switch (m) {
    case DrawingSheet:
        common::PaintSheet(p, QRectF(1, 1, 13, 14));
        circle(p, QPointF(7, 8), 3.5, kBlue);
        p.setPen(QPen(QColor(220, 160, 0), 2));
        p.drawLine(QPointF(9, 14), QPointF(15, 6));
        break;
    case Gauge:
        p.setPen(kInk);
        p.setBrush(QColor(235, 235, 235));
        p.drawEllipse(c, 6.5, 6.5);
        p.setPen(QPen(kRed, 1.5));
        p.drawLine(c, QPointF(12, 4));
        p.setPen(kInk);
        for (int i = 0; i < 5; ++i) {
            // The angles go from π to 2π in steps of π/4, so the five scale dots sit at (3, 8),
            // about (4.5, 4.5), (8, 3), about (11.5, 4.5) and (13, 8). Because y grows downward,
            // that is the upper half of the dial.
            const double a = M_PI + i * M_PI / 4;
            p.drawPoint(QPointF(8 + 5 * std::cos(a), 8 + 5 * std::sin(a)));
        }
        break;
    case NotePin:
        p.setPen(kInk);
        p.setBrush(QColor(255, 250, 150));
        p.drawRect(QRectF(2.5, 3.5, 11, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QPointF(8, 3), 2, 2);
        break;
    case CircleGraphic:
        circle(p, c, 6, kGreen, 1.5);
        dashedCross(p, c, 7);
        redPoints(p, c, 6);
        break;
    // Draws a plain 4 × 4 grey square in the middle.
    case Spare: p.fillRect(QRectF(6, 6, 4, 4), QColor(160, 160, 160)); break;
    default: break;
    }
}

// The measured points of the graphic: numbers, profile, closing line, rays, axes.
void paintPointsMotif(QPainter& p, Motif m)
{
    const QPointF c(8, 8);
    switch (m) {
    case Digits123: common::PaintLetters(p, QRectF(0, 0, 16, 16), "123", kInk, 8); break;
    case BluePolyline:
        p.setPen(QPen(kBlue, 1.5));
        p.drawPolyline(QPolygonF({QPointF(1, 12), QPointF(5, 4), QPointF(9, 10), QPointF(15, 3)}));
        break;
    case LastToFirst:
        // Draws "1" top left and "x" bottom right, with a red line from the first to the last.
        common::PaintLetters(p, QRectF(0, 0, 6, 8), "1", kInk, 8);
        common::PaintLetters(p, QRectF(10, 8, 6, 8), "x", kInk, 8);
        p.setPen(QPen(kRed, 1.5));
        p.drawLine(QPointF(4, 7), QPointF(12, 10));
        break;
    case Star:
        p.setPen(kBlue);
        // Draws eight rays of length 7, every 45°, from the centre.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(c, QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a)));
        }
        break;
    case DashedCross: dashedCross(p, c, 7); break;
    case CoordAxes:
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(2, 14), QPointF(2, 1));
        p.drawLine(QPointF(2, 14), QPointF(15, 14));
        // These four short lines are the arrowheads at the tops of both axes.
        p.drawLine(QPointF(2, 1), QPointF(0, 4));
        p.drawLine(QPointF(2, 1), QPointF(4, 4));
        p.drawLine(QPointF(15, 14), QPointF(12, 12));
        p.drawLine(QPointF(15, 14), QPointF(12, 16));
        break;
    default: break;
    }
}

// The circles of the graphic: diameters, tolerances, enveloping and fitting-in.
void paintCirclesMotif(QPainter& p, Motif m)
{
    const QPointF c(8, 8);
    switch (m) {
    case ActDiam: bar(p, kGreen); break;
    case NomDiam: bar(p, kDarkRed); break;
    case MaxDiam: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // The octagon is turned by π/8 so that its flat sides face the axes. The first corner,
            // at 22.5°, lies at about (14.47, 10.68).
            const double a = M_PI / 8 + i * M_PI / 4;
            octagon << QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
        }
        p.setPen(QPen(kGreen, 1.5));
        p.drawPolygon(octagon);
        circle(p, c, 4, kInk);
        break;
    }
    case MinDiam:
        // MinDiam puts a small green circle inside a black one. MaxDiam, above, does the reverse:
        // a green octagon around a small black circle.
        circle(p, c, 6.5, kInk);
        circle(p, c, 3, kGreen, 1.5);
        break;
    case LowerTol: arrowText(p, "-", false); break;
    case UpperTol: arrowText(p, "+", true); break;
    case Enveloping:
        circle(p, c, 6.5, kGreen, 1.5);
        // For Enveloping the red points lie just inside the green ring (5.5 against 6.5). For
        // FittingIn they lie outside a smaller green ring (6 against 4).
        redPoints(p, c, 5.5);
        break;
    case EnvelopingAxes:
        circle(p, c, 6.5, QColor(140, 140, 140), 1.2);
        dashedCross(p, c, 7.5);
        break;
    case FittingIn:
        circle(p, c, 4, kGreen, 1.5);
        redPoints(p, c, 6);
        break;
    case FittingInAxes:
        dashedCross(p, c, 7.5);
        circle(p, c, 3, kInk);
        break;
    default: break;
    }
}

// The rest of the graphic and its view: legend, texts, print area, colours, scale, view.
void paintDecorationMotif(QPainter& p, Motif m)
{
    const QPointF c(8, 8);
    switch (m) {
    case Legend:
        for (int i = 0; i < 3; ++i) {
            // Draws three rows at y 3, 8 and 13, each with a short coloured line followed by a
            // grey text line.
            const QColor colours[] = {kRed, kGreen, kBlue};
            p.setPen(QPen(colours[i], 1.5));
            p.drawLine(QPointF(1, 3 + 5 * i), QPointF(5, 3 + 5 * i));
            p.setPen(QColor(90, 90, 90));
            p.drawLine(QPointF(7, 3 + 5 * i), QPointF(15, 3 + 5 * i));
        }
        break;
    case ColouredBars:
        // Draws three bars in red, green and blue, rising from left to right and all ending at y
        // 15.
        p.fillRect(QRectF(1, 8, 4, 7), kRed);
        p.fillRect(QRectF(6, 4, 4, 11), kGreen);
        p.fillRect(QRectF(11, 1, 4, 14), kBlue);
        break;
    case LetterT: common::PaintLetters(p, QRectF(0, 0, 16, 16), "T", kInk, 15, true); break;
    case PrintArea:
        p.setPen(QPen(kInk, 1, Qt::DashLine));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        break;
    case Brush:
        p.setPen(QPen(QColor(130, 80, 30), 2.5));
        p.drawLine(QPointF(14, 1), QPointF(7, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // This quadrilateral is the brush head, below the end of the handle drawn just before it.
        p.drawPolygon(QPolygonF({QPointF(6, 7), QPointF(9, 10), QPointF(4, 15), QPointF(1, 14)}));
        break;
    case RoundTick:
        circle(p, c, 6, kRed, 1.5);
        p.setPen(QPen(kRed, 1.5));
        p.drawLine(QPointF(8, 2), QPointF(8, 5));
        break;
    case Scale: common::PaintLetters(p, QRectF(0, 0, 16, 16), "1:1", kInk, 7); break;
    case ViewCorner:
        // The view's frame with its top-left corner marked.
        p.setPen(QPen(kInk, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 3.5, 11, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({QPointF(1, 1), QPointF(8, 1), QPointF(1, 8)}));
        break;
    case ViewSize:
        // The view's frame with its width and height.
        p.setPen(QPen(kInk, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4.5, 1.5, 10, 10));
        p.setPen(QPen(kBlue, 1.2));
        p.drawLine(QPointF(4.5, 14.5), QPointF(14.5, 14.5));
        p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 11.5));
        break;
    // Paints a single character in dark red over the whole square.
    case ViewDiff: common::PaintLetters(p, QRectF(0, 0, 16, 16), QString(QChar(0x0394)), kDarkRed, 13); break;
    default: break;
    }
}

// The motifs in groups of the enum's order, each group drawn by its own function.
void paintMotif(QPainter& p, Motif m)
{
    // The dispatch goes by enum range. For example, Gauge lies after Letters and up to Spare, so
    // paintDataMotif draws it, whichever list it was taken from.
    if (m <= BluePlus)
        paintFileMotif(p, m);
    else if (m <= Letters)
        paintToolsMotif(p, m);
    else if (m <= Spare)
        paintDataMotif(p, m);
    else if (m <= CoordAxes)
        paintPointsMotif(p, m);
    else if (m <= FittingInAxes)
        paintCirclesMotif(p, m);
    else
        paintDecorationMotif(p, m);
}

// Indexes are 1-based. An index of 0, a negative index or one past the end gives a null pixmap;
// for example, index 2 of kGraphicTop, which has one entry.
template <typename Motifs>
QPixmap drawFrom(const Motifs& motifs, int index)
{
    if (index < 1 || index > static_cast<int>(motifs.size()))
        return {};
    return QPixmap::fromImage(platform::paintedImage(16, [&](QPainter& p) { paintMotif(p, motifs[index - 1]); }));
}

} // namespace

int ImageCount(ImageList list)
{
    switch (list) {
    case ImageList::AppFile: return static_cast<int>(kAppFile.size());
    case ImageList::GraphicTop: return static_cast<int>(kGraphicTop.size());
    case ImageList::GraphicLeft: return static_cast<int>(kGraphicLeft.size());
    case ImageList::GraphicValues: return static_cast<int>(kGraphicValues.size());
    }
    // This line is reached only for a value outside the enum's four listed values.
    return 0;
}

QPixmap ListImage(ImageList list, int index, bool disabled)
{
    QPixmap picture;
    switch (list) {
    case ImageList::AppFile: picture = drawFrom(kAppFile, index); break;
    case ImageList::GraphicTop: picture = drawFrom(kGraphicTop, index); break;
    case ImageList::GraphicLeft: picture = drawFrom(kGraphicLeft, index); break;
    case ImageList::GraphicValues: picture = drawFrom(kGraphicValues, index); break;
    }
    // The grey version is made from the painted picture, and only when one was painted; a null
    // picture stays null, so ImageCount still sets the valid range.
    return disabled && !picture.isNull() ? platform::GreyImage(picture) : picture;
}

QPixmap ReadOutImage(ReadOut which)
{
    switch (which) {
    // Each read-out picture is painted from a one-element array at index 1, through the same path
    // as the lists.
    case ReadOut::LeftTop: return drawFrom(std::array{ViewCorner}, 1);
    case ReadOut::WidthHeight: return drawFrom(std::array{ViewSize}, 1);
    case ReadOut::Diff: return drawFrom(std::array{ViewDiff}, 1);
    }
    return {};
}

QIcon ListIcon(ImageList list, int index)
{
    QIcon icon;
    // An out-of-range index gives a QIcon that holds only null pixmaps.
    icon.addPixmap(ListImage(list, index), QIcon::Normal);
    icon.addPixmap(ListImage(list, index, true), QIcon::Disabled);
    return icon;
}

QIcon OvalixIcon()
{
    // Painted at each size so the splash and about box get sharp pictures,
    // not a 32-pixel picture stretched.
    QIcon icon;
    // Drawing the motif afresh at each side keeps lines sharp; the 96-pixel version serves larger
    // displays such as the splash.
    for (int side : {16, 32, 48, 96}) {
        icon.addPixmap(
            QPixmap::fromImage(platform::paintedImage(side, [](QPainter& p) { paintMotif(p, CircleGraphic); })));
    }
    return icon;
}

} // namespace app
