/*
 * Checks GetTextSize with a 20-pixel font measured against a small image: width grows with the
 * text and is 0 for an empty string, while height is the font's line height for any text. w0
 * starts at -1 so that the empty case is seen to write 0.
 */
#include "common/qt/modTextSize.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

using namespace common;

TEST(TextSize, WidthGrowsWithTheTextAndHeightIsTheFontHeight)
{
    QFont font("Liberation Sans");
    font.setPixelSize(20);
    QImage device(10, 10, QImage::Format_RGB32);
    float w1 = 0, h1 = 0, w2 = 0, h2 = 0, w0 = -1, h0 = 0;
    GetTextSize(font, &device, "Hallo", w1, h1);
    GetTextSize(font, &device, "Hallo Welt", w2, h2);
    GetTextSize(font, &device, "", w0, h0);
    EXPECT_GT(w1, 20.0f);
    EXPECT_GT(w2, w1);
    EXPECT_EQ(w0, 0.0f);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(h1, static_cast<float>(QFontMetrics(font, &device).height()));
    EXPECT_GE(h1, 20.0f);
}
