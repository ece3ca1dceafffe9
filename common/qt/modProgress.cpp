/*
 * Keeps the strip and width that ShowProgress draws into, as set by SetProgressStrip, and one
 * clsProgressBar shared by all callers. ShowProgress passes a fixed position and height in twips
 * with scale 1.
 */
#include "common/qt/modProgress.h"

#include "common/qt/clsProgressBar.h"

#include <QFont>

namespace common {

namespace {
struct ProgressTarget {
    ProgressStrip* strip = nullptr;
    int32_t widthTwips = kOvalixStripTwips;
};

ProgressTarget& target()
{
    static ProgressTarget value;
    return value;
}
} // namespace

void SetProgressStrip(ProgressStrip* strip, int32_t widthTwips)
{
    target() = {strip, widthTwips};
}

clsProgressBar& ProgressBar()
{
    static clsProgressBar bar;
    return bar;
}

void ShowProgress(int16_t percent, const std::string& caption)
{
    // A new font object: "MS Sans Serif" at its default 8 points.
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    // With scale 1 the geometry is in twips, at 15 twips a pixel, so the height of 288 is about 19
    // pixels.
    ProgressBar().DrawProgressBar(target().strip, 10, 0, target().widthTwips, 288, percent, caption, &font,
                                  0x80000005u, 0x800000u, 0, 0, 0, 1, true);
}

} // namespace common
