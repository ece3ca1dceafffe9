/*
 * Measures a single-line text's advance width and the font's line height, using the device's
 * resolution when a device is given.
 */
#include "common/qt/modTextSize.h"

#include <QFont>
#include <QFontMetrics>

namespace common {

void GetTextSize(const QFont& font, QPaintDevice* device, const std::string& text, float& width, float& height)
{
    const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
    width = static_cast<float>(metrics.horizontalAdvance(QString::fromStdString(text)));
    height = static_cast<float>(metrics.height());
}

} // namespace common
