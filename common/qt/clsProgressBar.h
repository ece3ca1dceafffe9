#pragma once
// Owner-drawn progress bar: a bar filling from the left, a caption with the
// percentage across it, the part of the text on the bar inverted. Composed
// off-screen into one image and handed to the strip in one step.
#include <QImage>

#include <cstdint>
#include <string>

class QFont;

namespace common {

class ProgressStrip;

// Colours in the classic notation: 0x00BBGGRR, or 0x800000nn for system colour nn.
QRgb TranslateColor(uint32_t color);

struct ProgressBarDrawing {
    int width = 0;  // pixels
    int height = 0; // pixels
    int percent = 0;
    std::string caption;
    const QFont* font = nullptr; // none: no text
    QRgb backColor = 0xFFFFFFFF;
    QRgb foreColor = 0xFF000080;
    int horizontalAlignment = 0; // 0 left, 1 centre, 2 right
    int borderStyle = 0;         // 0..8, see clsProgressBar.cpp
    bool showPercent = false;
};

class clsProgressBar {
public:
    // left/top/width/height in pixels, or in twips when scale is 1. Returns
    // false (and draws nothing) when left + width or top + height leave the
    // 32-bit range.
    bool DrawProgressBar(ProgressStrip* window, int32_t left, int32_t top, int32_t width, int32_t height,
                         int32_t percent, const std::string& caption, const QFont* font, uint32_t backColor,
                         uint32_t foreColor, int32_t horizontalAlignment, int32_t verticalAlignment,
                         int32_t borderStyle, int32_t scale, bool showPercent);

    static QImage Render(const ProgressBarDrawing& drawing);
    // The text written across the bar.
    static std::string BarText(const std::string& caption, int percent, bool showPercent);
    // Pixels of a twips value (15 twips a pixel); 0 or less stays as it is.
    static int32_t TwipsToPixels(int32_t twips);
};

} // namespace common
