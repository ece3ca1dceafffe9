/*
 * Tests the progress bar. clsProgressBar::Render turns a ProgressBarDrawing into an image, and the
 * tests read its pixels to check bar length, colour inversion, caption placement and border
 * styles. BarText, TwipsToPixels and TranslateColor are then checked by value. Last,
 * DrawProgressBar and the SetProgressStrip/ShowProgress path draw into a ProgressStrip, with an
 * overflowing position and two strip sizes.
 */
#include "common/qt/clsProgressBar.h"
#include "common/qt/modProgress.h"
#include "common/qt/progress_strip.h"
#include "platform/testing/screenshots.h"

#include <QApplication>
#include <QPixmap>
#include <QFont>
#include <QPalette>

#include <gtest/gtest.h>

using namespace common;

namespace {
constexpr QRgb kWhite = 0xFFFFFFFFu;
// Colours are opaque ARGB pixels; TranslateColor turns the fore colour &H800000, given with red in
// the low byte, into this value.
constexpr QRgb kBlue = 0xFF000080u;  // fore colour &H800000
constexpr QRgb kGrey = 0xFFC0C0C0u;

// A bar 19 pixels high with white back and blue fore unless a back colour is given; the other
// fields keep their defaults.
ProgressBarDrawing bar(int width, int percent, QRgb back = kWhite)
{
    ProgressBarDrawing d;
    d.width = width;
    d.height = 19;
    d.percent = percent;
    d.backColor = back;
    d.foreColor = kBlue;
    return d;
}

// Gives the length of the fore-colour run from x = 0 on row y; the first other pixel ends it, so
// the row must be free of caption text.
int barEnd(const QImage& image, int y)
{
    int x = 0;
    while (x < image.width() && image.pixel(x, y) == kBlue)
        ++x;
    return x;
}

int count(const QImage& image, QRgb colour, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}
} // namespace

TEST(ProgressBarImage, BarWidthFollowsPercentWithHalvesToEven)
{
    struct Case {
        int width, percent, expected;
    };
    // 568 × 50 % = 284; 10 × 25 % = 2.5 → 2; 10 × 35 % = 3.5 → 4; over 100 % stays the width.
    for (const Case& c : {Case{568, 0, 0}, Case{568, 50, 284}, Case{568, 100, 568}, Case{10, 25, 2},
                          Case{10, 35, 4}, Case{100, 150, 100}, Case{100, -20, 0}}) {
        const QImage image = clsProgressBar::Render(bar(c.width, c.percent));
        EXPECT_EQ(barEnd(image, 10), c.expected) << c.width << " " << c.percent;
        // The pixel just past the bar must be back colour; a full bar has no such pixel inside the
        // image, so that case is skipped.
        if (c.expected < c.width) {
            EXPECT_EQ(image.pixel(c.expected, 10), kWhite) << c.width << " " << c.percent;
        }
    }
}

TEST(ProgressBarImage, BarOverColouredBackIsForeOrInvertedBack)
{
    // Over white the inverted back is 0, so the bar is plain fore; over grey 0xC0C0C0 the inverted
    // back is 0x3F3F3F.
    const QImage image = clsProgressBar::Render(bar(40, 50, kGrey));
    EXPECT_EQ(image.pixel(5, 5), 0xFF3F3FBFu); // 0x000080 | ~0xC0C0C0
    EXPECT_EQ(image.pixel(30, 5), kGrey);
}

TEST(ProgressBarImage, TextTurnsWhiteOnTheBar)
{
    QFont font("DejaVu Sans");
    font.setPointSize(10);
    ProgressBarDrawing d = bar(568, 0);
    d.caption = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";
    d.font = &font;
    // The deflated caption rectangle lies 4 px in from each side and 3 px from top and bottom of
    // the 568 × 19 image.
    const QRect textArea(4, 3, 560, 13);

    const QImage empty = clsProgressBar::Render(d);
    const int textPixels = count(empty, kBlue, textArea);
    EXPECT_GT(textPixels, 100);
    EXPECT_EQ(count(empty, kBlue, QRect(0, 0, 568, 3)), 0); // deflated 3 px at the top

    d.percent = 100;
    const QImage full = clsProgressBar::Render(d);
    // With the bar full, every text pixel turns white and the rest of the rectangle is fore, so
    // the caption is drawn inverted over the bar.
    EXPECT_EQ(count(full, kWhite, textArea), textPixels);
    EXPECT_EQ(count(full, kBlue, textArea) + textPixels, textArea.width() * textArea.height());

    d.font = nullptr; // no font, no text
    // The bar is still at 100 % here, so finding no white pixel anywhere shows that no caption was
    // drawn.
    EXPECT_EQ(count(clsProgressBar::Render(d), kWhite, QRect(0, 0, 568, 19)), 0);
}

TEST(ProgressBarImage, TextStaysInsideTheDeflatedRectangle)
{
    QFont font("DejaVu Sans");
    font.setPointSize(10);
    // Alignment 0 puts the caption toward the left half and 2 toward the right; both keep the 4 px
    // margins free.
    for (int alignment : {0, 2}) {
        ProgressBarDrawing d = bar(200, 0);
        d.caption = "Beginne mit Import...";
        d.font = &font;
        d.horizontalAlignment = alignment;
        const QImage image = clsProgressBar::Render(d);
        EXPECT_EQ(count(image, kBlue, QRect(0, 0, 4, 19)), 0) << alignment;
        EXPECT_EQ(count(image, kBlue, QRect(196, 0, 4, 19)), 0) << alignment;
        const int left = count(image, kBlue, QRect(4, 0, 96, 19));
        const int right = count(image, kBlue, QRect(100, 0, 96, 19));
        EXPECT_TRUE(alignment == 0 ? left > right : right > left) << alignment;
    }
}

TEST(ProgressBarImage, BorderStyles)
{
    const QPalette palette = QApplication::palette();
    const QRgb light = palette.color(QPalette::Light).rgb();
    const QRgb midlight = palette.color(QPalette::Midlight).rgb();
    const QRgb dark = palette.color(QPalette::Dark).rgb();
    const QRgb shadow = palette.color(QPalette::Shadow).rgb();
    const QRgb black = 0xFF000000u;
    struct Case {
        int style;
        QRgb outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    // Column and row 0 are the outer line and 1 the inner. Styles 0 and 9 leave both in the back
    // colour, 1 draws one black line, 8 draws two, and the rest pair palette shades.
    const Case cases[] = {
        {0, kGrey, kGrey, kGrey, kGrey},           {1, black, black, kGrey, kGrey},
        {2, dark, light, kGrey, kGrey},            {3, dark, light, shadow, midlight},
        {4, midlight, shadow, kGrey, kGrey},       {5, midlight, shadow, light, dark},
        {6, dark, light, light, dark},             {7, midlight, shadow, shadow, midlight},
        {8, black, black, black, black},           {9, kGrey, kGrey, kGrey, kGrey},
    };
    for (const Case& c : cases) {
        ProgressBarDrawing d = bar(50, 0, kGrey);
        d.borderStyle = c.style;
        const QImage image = clsProgressBar::Render(d);
        EXPECT_EQ(image.pixel(10, 0), c.outerTopLeft) << c.style;
        EXPECT_EQ(image.pixel(0, 10), c.outerTopLeft) << c.style;
        EXPECT_EQ(image.pixel(10, 18), c.outerBottomRight) << c.style;
        EXPECT_EQ(image.pixel(49, 10), c.outerBottomRight) << c.style;
        EXPECT_EQ(image.pixel(10, 1), c.innerTopLeft) << c.style;
        EXPECT_EQ(image.pixel(1, 10), c.innerTopLeft) << c.style;
        EXPECT_EQ(image.pixel(10, 17), c.innerBottomRight) << c.style;
        EXPECT_EQ(image.pixel(48, 10), c.innerBottomRight) << c.style;
        // Row and column 2 stay back colour for every style, so no border is wider than two
        // pixels.
        EXPECT_EQ(image.pixel(10, 2), kGrey) << c.style;
        EXPECT_EQ(image.pixel(2, 10), kGrey) << c.style;
    }
}

TEST(ProgressBarImage, TextAndUnits)
{
    EXPECT_EQ(clsProgressBar::BarText("", 35, true), "35%");
    EXPECT_EQ(clsProgressBar::BarText("Lese Parameter...", 10, true), "Lese Parameter... 10%");
    EXPECT_EQ(clsProgressBar::BarText("Lese", 10, false), "Lese");
    // Twips become pixels at 15 per pixel, rounded to nearest: 7 / 15 = 0.47 gives 0, while -30
    // comes back as -30 rather than -2.
    EXPECT_EQ(clsProgressBar::TwipsToPixels(7), 0);
    EXPECT_EQ(clsProgressBar::TwipsToPixels(0), 0);
    EXPECT_EQ(clsProgressBar::TwipsToPixels(-30), -30);
    EXPECT_EQ(clsProgressBar::TwipsToPixels(8520), 568);
    EXPECT_EQ(clsProgressBar::TwipsToPixels(288), 19);   // 19.2
    EXPECT_EQ(clsProgressBar::TwipsToPixels(2950), 197); // 196.67
    EXPECT_EQ(clsProgressBar::TwipsToPixels(22), 1);     // 1.47
    // TranslateColor swaps the red and blue bytes into Qt's order and adds full alpha; 0x80000005
    // gives the palette's Base colour instead of a literal value.
    EXPECT_EQ(TranslateColor(0x800000u), kBlue);
    EXPECT_EQ(TranslateColor(0x0000FFu), 0xFFFF0000u);
    EXPECT_EQ(TranslateColor(0x80000005u), QApplication::palette().color(QPalette::Base).rgb());
}

TEST(ProgressBarImage, DrawIntoStripAndOverflow)
{
    ProgressStrip strip;
    clsProgressBar pgb;
    // Left 150 twips, width 8520 and height 288 become x = 10 and a 568 × 19 drawing; 50 % of 568
    // is 284.
    EXPECT_TRUE(pgb.DrawProgressBar(&strip, 150, 0, 8520, 288, 50, "", nullptr, 0xFFFFFF, 0x800000, 0, 0, 0, 1,
                                    true));
    EXPECT_EQ(strip.drawing().size(), QSize(568, 19));
    EXPECT_EQ(strip.drawingPosition(), QPoint(10, 0));
    EXPECT_EQ(barEnd(strip.drawing(), 10), 284);

    // A left position this large is rejected: the call returns false and the strip keeps its
    // previous drawing position.
    EXPECT_FALSE(pgb.DrawProgressBar(&strip, 2147483000, 0, 1000, 10, 50, "", nullptr, 0, 0, 0, 0, 0, 0, false));
    EXPECT_EQ(strip.drawingPosition(), QPoint(10, 0));

    strip.resize(600, 19);
    SetProgressStrip(&strip, kOvalixStripTwips);
    // Row 1 lies within the 3 px above the caption, so the text cannot break the run that barEnd
    // counts.
    ShowProgress(35, "Seiten werden erstellt, bitte warten...");
    EXPECT_EQ(barEnd(strip.drawing(), 1), 199); // 568 / 100 × 35 = 198.8
    kelva_test::grabAndKeep(strip, "progress_strip_35.png");

    // Switching to the other strip size makes the next ShowProgress draw 197 pixels wide.
    SetProgressStrip(&strip, kSheetsmithStripTwips);
    ShowProgress(35, "Lese Kopfbereich...");
    EXPECT_EQ(strip.drawing().size(), QSize(197, 19));
    EXPECT_EQ(barEnd(strip.drawing(), 1), 69); // 197 / 100 × 35 = 68.95
    SetProgressStrip(nullptr, kOvalixStripTwips);
    strip.clear();
    EXPECT_TRUE(strip.drawing().isNull());
}
