/*
 * Compares and measures test images pixel by pixel. changedBox unites one-pixel rectangles
 * wherever two images differ; distinctColours samples every second pixel and stops once enough
 * colours are seen.
 */
#include "platform/testing/image_checks.h"

#include <set>

namespace kelva_test {

QRect changedBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

int distinctColours(const QImage& image, int enough)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height() && int(seen.size()) < enough; y += 2)
        for (int x = 0; x < image.width() && int(seen.size()) < enough; x += 2)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

} // namespace kelva_test
