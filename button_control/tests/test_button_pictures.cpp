/*
 * Checks how pictures are drawn onto the button face. Bitmaps are copied opaque or without their
 * mask colour, icons keep their alpha, disabled pictures turn grey, hover pictures apply only when
 * they are of the same kind, and icons stretch to the size mode. Every test uses PictureButton, a
 * caption-less eVisualStudio button with a centred picture. It reads pixels of renderedFace after
 * each change, so each setter must repaint.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "button_control/ctlKELVA_Btn_09.h"

using namespace kelva_btn;

namespace {

constexpr int W = 96, H = 26;
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// 16 × 16: left half `left`, right half `right`.
QImage Halves(QRgb left, QRgb right, QImage::Format format = QImage::Format_ARGB32)
{
    // The right colour fills the whole image, then columns 0 to 7 are painted with the left
    // colour. Source mode copies alpha as it is, so a fully transparent left half stays
    // transparent instead of blending into the right colour.
    QImage image(16, 16, format);
    image.fill(right);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(0, 0, 8, 16, QColor::fromRgba(left));
    return image;
}

// A centred picture on an eVisualStudio button (flat face when hovered) without caption.
struct PictureButton {
    PictureButton()
    {
        button.resize(W, H);
        button.setButtonStyle(eVisualStudio);
        button.setCaption(QString());
        button.setPictureAlign(epCenter);
    }
    // Alpha is forced to 255 so pixels compare with kRed, kGreen and kBlue whatever alpha the face
    // holds.
    QRgb At(int x, int y) { return button.renderedFace().pixel(x, y) | 0xFF000000u; }
    ctlKELVA_Btn_09 button;
    // The picture's top-left: ((W - 16) \ 2, (H - 16) \ 2).
    static constexpr int px = 40, py = 5;
};

} // namespace

TEST(ButtonPictures, BitmapIsCopiedOpaqueOrWithoutItsMaskColour)
{
    PictureButton b;
    // Face samples are taken before any picture is set. They are the colours expected where
    // nothing is drawn.
    const QRgb face = b.At(b.px + 2, b.py + 2);
    const QRgb beside = b.At(b.px - 1, b.py + 2);
    b.button.setPicture(ButtonPicture::fromBitmap(Halves(kGreen, kRed, QImage::Format_RGB32)));
    // px + 2 falls in the left (green) half, columns 0 to 7, and px + 12 falls in the right (red)
    // half.
    EXPECT_EQ(b.At(b.px + 2, b.py + 2), kGreen);
    EXPECT_EQ(b.At(b.px + 12, b.py + 2), kRed);
    EXPECT_EQ(b.At(b.px - 1, b.py + 2), beside);

    // 0x00FF00 is green in COLORREF order too, so it matches the left half exactly.
    b.button.setMaskColor(0x00FF00);
    b.button.setUseMaskColor(true);
    EXPECT_EQ(b.At(b.px + 2, b.py + 2), face); // the mask colour is left out
    EXPECT_EQ(b.At(b.px + 12, b.py + 2), kRed);
}

TEST(ButtonPictures, DisabledBitmapIsOpaqueGreyAndIconKeepsItsTransparency)
{
    PictureButton bitmap;
    bitmap.button.setPicture(ButtonPicture::fromBitmap(Halves(kGreen, kRed, QImage::Format_RGB32)));
    // A disabled bitmap turns every pixel into the average of its channels. Red and green both
    // give 85, so the two halves look the same.
    bitmap.button.setEnabled(false);
    EXPECT_EQ(bitmap.At(bitmap.px + 2, bitmap.py + 2), qRgb(85, 85, 85));  // (0 + 255 + 0) \ 3
    EXPECT_EQ(bitmap.At(bitmap.px + 12, bitmap.py + 2), qRgb(85, 85, 85));

    PictureButton icon;
    icon.button.setEnabled(false);
    const QRgb disabledFace = icon.At(icon.px + 2, icon.py + 2);
    // The icon's left half has alpha 0, so only its blue half is greyed. The left half shows the
    // disabled face.
    icon.button.setPicture(ButtonPicture::fromIcon(Halves(0x00000000, kBlue)));
    EXPECT_EQ(icon.At(icon.px + 12, icon.py + 2), qRgb(85, 85, 85));
    EXPECT_EQ(icon.At(icon.px + 2, icon.py + 2), disabledFace);
}

TEST(ButtonPictures, EnabledIconIsDrawnWithItsTransparency)
{
    PictureButton b;
    const QRgb before = b.At(b.px + 2, b.py + 2);
    b.button.setPicture(ButtonPicture::fromIcon(Halves(0x00000000, kBlue)));
    EXPECT_EQ(b.At(b.px + 2, b.py + 2), before);
    EXPECT_EQ(b.At(b.px + 12, b.py + 2), kBlue);
}

TEST(ButtonPictures, HoverPictureOnlyOfTheSameKind)
{
    PictureButton b;
    b.button.setPicture(ButtonPicture::fromBitmap(Halves(kRed, kRed, QImage::Format_RGB32)));
    b.button.setPictureHover(ButtonPicture::fromBitmap(Halves(kGreen, kGreen, QImage::Format_RGB32)));
    // The hover state is set directly, and RedrawButton repaints without any mouse events.
    ButtonState& st = b.button.buttonState();
    st.mHover = true;
    st.mState = eStateOver;
    b.button.RedrawButton();
    EXPECT_EQ(b.At(b.px + 4, b.py + 4), kGreen);
    st.mState = eStateNormal;
    b.button.RedrawButton();
    EXPECT_EQ(b.At(b.px + 4, b.py + 4), kRed);

    // An icon hover picture against a bitmap picture is ignored, so the normal picture stays even
    // while hovered.
    b.button.setPictureHover(ButtonPicture::fromIcon(Halves(kGreen, kGreen))); // an icon against a bitmap
    st.mState = eStateOver;
    b.button.RedrawButton();
    EXPECT_EQ(b.At(b.px + 4, b.py + 4), kRed);
}

TEST(ButtonPictures, SizeModesStretchIcons)
{
    PictureButton b;
    b.button.setPicture(ButtonPicture::fromIcon(Halves(kBlue, kBlue)));
    // eps24x24 stretches the 16 × 16 icon. (96 − 24) / 2 = 36 and (26 − 24) / 2 = 1, so it covers
    // x 36 to 59 and y 1 to 24.
    b.button.setPictureSize(eps24x24);
    EXPECT_EQ(b.button.buttonState().mPictureWidth, 24);
    // 24 × 24 centred in 96 × 26: from (36, 1).
    EXPECT_EQ(b.At(36, 1), kBlue);
    EXPECT_EQ(b.At(59, 24), kBlue);
    EXPECT_NE(b.At(35, 12), kBlue);
}
