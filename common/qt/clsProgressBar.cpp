/*
 * Draws a progress bar as an image and hands it to a ProgressStrip. DrawProgressBar converts twips
 * to pixels when scale is 1, rejects rectangles whose right or bottom edge overflows int32, and
 * translates both colours before calling Render. Render fills the background, draws the text in
 * the fore colour, inverts the bar part, and draws the border last. Text must be drawn before the
 * inversion for fore-coloured glyphs on the bar to turn white, and the border comes after it so
 * the border itself is never inverted.
 */
#include "common/qt/clsProgressBar.h"

#include "common/qt/progress_strip.h"
#include "platform/qt/colors.h"
#include "platform/units.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <limits>

namespace common {

namespace {
using platform::units::kScreenDpi;

// Border edges: colours of the outer and inner line, top-left and
// bottom-right, as the classic 3-D edges draw them.
enum class Shade { None, Highlight, Light, Shadow, DarkShadow };

// A None inner pair makes a one-pixel edge; otherwise two rings are drawn.
struct Edge {
    Shade outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

// Border styles 2..7: thin sunken, sunken, thin raised, raised, etched, bump.
constexpr Edge kEdges[] = {
    {Shade::Shadow, Shade::Highlight, Shade::None, Shade::None},
    {Shade::Shadow, Shade::Highlight, Shade::DarkShadow, Shade::Light},
    {Shade::Light, Shade::DarkShadow, Shade::None, Shade::None},
    {Shade::Light, Shade::DarkShadow, Shade::Highlight, Shade::Shadow},
    {Shade::Shadow, Shade::Highlight, Shade::Highlight, Shade::Shadow},
    {Shade::Light, Shade::DarkShadow, Shade::DarkShadow, Shade::Light},
};

// None yields an invalid colour; drawRing returns before using it.
QColor shadeColor(Shade shade)
{
    const QPalette palette = QApplication::palette();
    switch (shade) {
    case Shade::Highlight: return palette.color(QPalette::Light);
    case Shade::Light: return palette.color(QPalette::Midlight);
    case Shade::Shadow: return palette.color(QPalette::Dark);
    case Shade::DarkShadow: return palette.color(QPalette::Shadow);
    case Shade::None: break;
    }
    return {};
}

// One ring of the edge, `inset` pixels inside the image border; the
// bottom-right colour is drawn last and owns the two far corners.
void drawRing(QPainter& painter, const QRect& r, int inset, Shade topLeft, Shade bottomRight)
{
    if (topLeft == Shade::None)
        return;
    // right() and bottom() are inclusive: a 10x10 image at inset 1 draws from 1 to 8.
    const int l = r.left() + inset, t = r.top() + inset;
    const int ri = r.right() - inset, b = r.bottom() - inset;
    // The ring is skipped when the image is too small for this inset.
    if (ri < l || b < t)
        return;
    painter.setPen(shadeColor(topLeft));
    painter.drawLine(l, t, ri, t);
    painter.drawLine(l, t, l, b);
    painter.setPen(shadeColor(bottomRight));
    painter.drawLine(l, b, ri, b);
    painter.drawLine(ri, t, ri, b);
}

void drawFrame(QPainter& painter, const QRect& r, int inset)
{
    const QRect frame = r.adjusted(inset, inset, -inset, -inset);
    if (frame.isEmpty())
        return;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A stroked QRect grows by the pen width, so shrinking by one keeps the outline inside the
    // frame.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void drawBorder(QImage& image, int style)
{
    QPainter painter(&image);
    const QRect r = image.rect();
    // Style 1 is one black frame and style 8 two nested ones; 0 and any value outside 1..8 draw no
    // border.
    if (style == 1 || style == 8) {
        drawFrame(painter, r, 0);
        if (style == 8)
            drawFrame(painter, r, 1);
    } else if (style >= 2 && style <= 7) {
        const Edge& edge = kEdges[style - 2];
        drawRing(painter, r, 0, edge.outerTopLeft, edge.outerBottomRight);
        drawRing(painter, r, 1, edge.innerTopLeft, edge.innerBottomRight);
    }
}

// The old device's MulDiv: a * b / c rounded half away from zero.
int mulDiv(int a, int b, int c)
{
    // mulDiv(10, 3, 4): 7.5 rounds to 8.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

void drawText(QImage& image, const ProgressBarDrawing& d)
{
    // A fresh font takes only the family and the listed style flags from the given font.
    QFont font(d.font->family());
    // The point size is first rounded to whole points, then scaled by screen dpi over points per
    // inch, with at least 1 pixel.
    const int points = platform::units::Round(d.font->pointSizeF());
    font.setPixelSize(std::max(1, mulDiv(points, kScreenDpi, platform::units::kPointsPerInch)));
    font.setWeight(d.font->bold() ? QFont::Bold : QFont::Normal);
    font.setItalic(d.font->italic());
    font.setUnderline(d.font->underline());
    font.setStrikeOut(d.font->strikeOut());
    // Crisp glyphs, so that the inversion turns text on the bar pure white.
    font.setStyleStrategy(QFont::NoAntialias);

    static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // 0, 1, 2 mean left, centre, right; any other value falls back to left.
    const Qt::Alignment horizontal =
        (d.horizontalAlignment >= 0 && d.horizontalAlignment <= 2) ? kHorizontal[d.horizontalAlignment] : Qt::AlignLeft;

    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(d.foreColor));
    // Leaves a margin of 4 pixels at the sides and 3 at the top and bottom.
    painter.drawText(image.rect().adjusted(4, 3, -4, -3), horizontal | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(clsProgressBar::BarText(d.caption, d.percent, d.showPercent)));
}

// Copies a bar of the fore colour over the image with "source OR NOT
// destination": background becomes fore | ~back, fore-coloured text white.
void invertBar(QImage& image, const ProgressBarDrawing& d)
{
    // The bar width is width / 100 * percent, clamped to 0..width, so percent above 100 fills the
    // whole image and a negative one fills none.
    const double exact = static_cast<double>(d.width) / 100.0 * d.percent;
    const int barWidth = std::max(0, platform::units::Round(std::min(exact, static_cast<double>(d.width))));
    const QRgb source = d.foreColor & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < barWidth; ++x)
            line[x] = 0xFF000000u | ((source | ~line[x]) & 0xFFFFFFu);
    }
}
} // namespace

QRgb TranslateColor(uint32_t color)
{
    // The high bit marks a system colour index in the low byte; an unknown one falls back to the
    // palette's Window colour.
    if (color & 0x80000000u) {
        const std::optional<QColor> system = platform::systemColor(color & 0xFFu);
        return system.value_or(QApplication::palette().color(QPalette::Window)).rgb();
    }
    return platform::qtColor(color).rgb();
}

std::string clsProgressBar::BarText(const std::string& caption, int percent, bool showPercent)
{
    if (!showPercent)
        return caption;
    // Caption "Load" at 40 gives "Load 40%"; an empty caption gives just "40%".
    const std::string number = std::to_string(percent) + "%";
    return caption.empty() ? number : caption + " " + number;
}

int32_t clsProgressBar::TwipsToPixels(int32_t twips)
{
    // Zero and negative twips pass through unchanged.
    if (twips <= 0)
        return twips;
    return platform::units::TwipsToPixels(twips);
}

QImage clsProgressBar::Render(const ProgressBarDrawing& d)
{
    // An empty size gives a null image.
    if (d.width <= 0 || d.height <= 0)
        return {};
    QImage image(d.width, d.height, QImage::Format_RGB32);
    image.fill(d.backColor);
    // Text is drawn only when there is something to show and a font is given.
    if ((!d.caption.empty() || d.showPercent) && d.font)
        drawText(image, d);
    invertBar(image, d);
    drawBorder(image, d.borderStyle);
    return image;
}

bool clsProgressBar::DrawProgressBar(ProgressStrip* window, int32_t left, int32_t top, int32_t width,
                                     int32_t height, int32_t percent, const std::string& caption,
                                     const QFont* font, uint32_t backColor, uint32_t foreColor,
                                     int32_t horizontalAlignment, int32_t /*verticalAlignment*/,
                                     int32_t borderStyle, int32_t scale, bool showPercent)
{
    // The text is always drawn vertically centred on one line.
    if (scale == 1) {
        // Only scale 1 converts from twips; any other scale takes the numbers as given.
        left = TwipsToPixels(left);
        top = TwipsToPixels(top);
        width = TwipsToPixels(width);
        height = TwipsToPixels(height);
    }
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    // The sums are 64-bit so the check cannot overflow itself: left 2147483000 with width 1000
    // returns false and draws nothing.
    const int64_t right = int64_t{left} + width, bottom = int64_t{top} + height;
    if (right > kMax || right < kMin || bottom > kMax || bottom < kMin)
        return false;
    // A null window still passes the range check and reports success.
    if (!window)
        return true;

    ProgressBarDrawing d;
    d.width = width;
    d.height = height;
    d.percent = percent;
    d.caption = caption;
    d.font = font;
    d.backColor = TranslateColor(backColor);
    d.foreColor = TranslateColor(foreColor);
    d.horizontalAlignment = horizontalAlignment;
    d.borderStyle = borderStyle;
    d.showPercent = showPercent;
    // The image is rendered at pixel size and placed at left, top.
    window->setDrawing(Render(d), QPoint(left, top));
    return true;
}

} // namespace common
