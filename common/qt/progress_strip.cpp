/*
 * Keeps the last progress image and its position, and paints it on every paint event.
 */
#include "common/qt/progress_strip.h"

#include <QPainter>

namespace common {

ProgressStrip::ProgressStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName("picContainerPGB");
}

void ProgressStrip::setDrawing(const QImage& image, QPoint at)
{
    m_image = image;
    m_at = at;
    // repaint paints at once, so the progress shows even while a long task holds the event loop.
    repaint();
}

void ProgressStrip::clear()
{
    m_image = QImage();
    update();
}

void ProgressStrip::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(m_at, m_image);
}

} // namespace common
