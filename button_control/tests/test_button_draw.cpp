/*
 * Draws through ButtonDraw onto a small white image by way of SurfaceDC, then compares a text map
 * of the changed pixels, pinning down the end-point and right/bottom exclusion rules.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "button_control/button_draw.h"
#include "button_control/surface_dc.h"

using namespace kelva_btn;

namespace {

// Marks of a 10 × 6 surface after drawing: '#' drawn, '.' untouched.
template <typename Draw>
std::string Marks(Draw draw)
{
    // White in Format_RGB32 reads back as 0xFFFFFFFF, so only pixels drawn in another colour show
    // as '#'; the tests draw with colour 0.
    QImage image(10, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope destroys the device context and its painter before the pixels are read.
        SurfaceDC surface(image);
        ButtonDraw d(surface.dc(), image.width(), image.height());
        draw(d);
    }
    std::string out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            out += image.pixel(x, y) == 0xFFFFFFFFu ? '.' : '#';
        out += '\n';
    }
    return out;
}

} // namespace

TEST(ButtonDraw, LinesLeaveOutTheirEndPointInEitherDirection)
{
    EXPECT_EQ(Marks([](ButtonDraw& d) {
                  d.DrawColoredLine(2, 1, 6, 1, 0);  // right: 2..5
                  d.DrawColoredLine(6, 3, 2, 3, 0);  // left: 6..3
                  d.DrawColoredLine(8, 0, 8, 3, 0);  // down: rows 0..2
                  d.DrawColoredLine(0, 5, 0, 2, 0);  // up: rows 5..3
                  d.DrawColoredLine(9, 5, 9, 5, 0);  // empty
              }),
              "........#.\n"
              "..####..#.\n"
              "........#.\n"
              "#..####...\n"
              "#.........\n"
              "#.........\n");
}

TEST(ButtonDraw, RectangleOutlineAndFillAreRightAndBottomExclusive)
{
    EXPECT_EQ(Marks([](ButtonDraw& d) {
                  d.DrawRectangle(1, 1, 4, 3, 0);           // (1, 1) to (5, 4)
                  // The fill rect {7, 0, 9, 2} covers columns 7–8 and rows 0–1: right and bottom
                  // are exclusive.
                  d.FillRectangle(0, PixelRect{7, 0, 9, 2});
              }),
              ".......##.\n"
              ".####..##.\n"
              ".#..#.....\n"
              ".####.....\n"
              "..........\n"
              "..........\n");
}
