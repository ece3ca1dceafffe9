/*
 * Shared parts of the engine's two frameless box windows, laid out in twips converted by
 * TwipsToPixels: the design font, controls placed inside the fixed frame, the title strip with its
 * drawn grip picture, dragging by the strip, the painted frame, and the box's size, place and
 * topmost flag from a request. The strip and the picture start at fixed design positions, which
 * the owning window then adjusts to its own width. CustomPictureImage renders a request's picture
 * into an image at 96 dpi through a device context.
 */
#include "print_engine/qt/box_parts.h"

#include "platform/emf/player/paint_surface.h"
#include "platform/emf/player/picture.h"
#include "platform/qt/colors.h"
#include "platform/qt/plain_text.h"
#include "print_engine/box_layout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qdrawutil.h>

#include <cmath>

namespace print_engine {

namespace {
constexpr uint32_t kColorActiveCaption = 2;
constexpr uint32_t kColorCaptionText = 9;
} // namespace

void SetDesignFont(QWidget* box)
{
    QFont font(kBoxDesignFont);
    font.setPointSizeF(8.25);
    box->setFont(font);
}

void PlaceTwips(QWidget* control, int left, int top, int width, int height)
{
    // Only the offsets and sizes are in twips; kBoxFrame is added afterwards in pixels, so twips
    // (0, 0) is the first pixel inside the frame.
    control->setGeometry(kBoxFrame + TwipsToPixels(left), kBoxFrame + TwipsToPixels(top), TwipsToPixels(width),
                         TwipsToPixels(height));
}

QLabel* MakeTitleStrip(QWidget* box)
{
    QLabel* strip = platform::plainLabel(box);
    strip->setObjectName("Label1");
    // Without auto-fill the Window colour set below would not be painted; each system colour falls
    // back to a fixed one when the platform gives none.
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, platform::systemColor(kColorActiveCaption).value_or(Qt::darkBlue));
    palette.setColor(QPalette::WindowText, platform::systemColor(kColorCaptionText).value_or(Qt::white));
    strip->setPalette(palette);
    strip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The 810-twip width is only a starting size; the window later resizes the strip to its own
    // width.
    PlaceTwips(strip, 0, 5, 810, 240);
    return strip;
}

QImage Image4Picture()
{
    // A small grey grip: three raised ridges, light above dark, as on a
    // window's sizing corner.
    QImage image(17, 15, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (int i = 0; i < 3; ++i) {
        // Ridges start at rows 3, 7 and 11, each eleven pixels wide from column 3; every pixel
        // outside them stays transparent.
        const int y = 3 + 4 * i;
        p.fillRect(3, y, 11, 1, QColor(255, 255, 255));
        p.fillRect(3, y + 1, 11, 1, QColor(128, 128, 128));
        p.fillRect(3, y + 2, 11, 1, QColor(192, 192, 192));
    }
    return image;
}

QLabel* MakeImage4(QWidget* box)
{
    auto* image = new QLabel(box);
    image->setObjectName("Image4");
    image->setPixmap(QPixmap::fromImage(Image4Picture()));
    image->setAttribute(Qt::WA_TranslucentBackground);
    PlaceTwips(image, 2700, 0, 255, 225);
    return image;
}

bool DragsWindow(QWidget* box, QEvent* event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Any move with the left button held counts as handled, even when there is no native window to
    // move.
    if (!(mouse->buttons() & Qt::LeftButton))
        return false;
    if (QWindow* window = box->windowHandle())
        window->startSystemMove();
    return true;
}

void PaintBoxFrame(QWidget* box)
{
    QPainter p(box);
    qDrawWinPanel(&p, box->rect(), box->palette(), false);
}

void PlaceBox(QWidget* box, int W, int H, const platform::CustomBoxRequest& request)
{
    box->setFixedSize(TwipsToPixels(W), TwipsToPixels(H));
    QRect desktop;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        desktop = screen->geometry();
    // Desktop pixels times 15 give twips; with no primary screen the rectangle stays empty and
    // both sizes are 0.
    const TwipsPoint at = BoxPosition(request.left, request.top, desktop.width() * 15.0, desktop.height() * 15.0, W, H);
    box->move(TwipsToPixels(at.x), TwipsToPixels(at.y));
    if (request.topMost)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

QImage CustomPictureImage(const platform::CustomBoxRequest& request)
{
    const platform::emf::Picture* picture = request.customPicture.get();
    if (!picture || picture->kind == platform::emf::Picture::Empty)
        return {};
    // 0.01 mm at 96 dpi.
    const QSize size(std::max(1, int(std::lround(picture->widthHimetric * 96 / 2540.0))),
                     std::max(1, int(std::lround(picture->heightHimetric * 96 / 2540.0))));
    // The product is taken in 64 bits so large sides cannot overflow int; anything above 4096 ×
    // 4096 pixels gives a null image.
    if (qint64(size.width()) * size.height() > 4096 * 4096)
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    platform::emf::PaintThroughDC(painter, size, 96, true, [&](gdi::DeviceContext& dc) {
        platform::emf::DrawPicture(dc, *picture, {0, 0, size.width(), size.height()});
    });
    return image;
}

} // namespace print_engine
