/*
 * Shapes a window's visible area with a mask region, either once from a skin picture or frame by
 * frame in a show or hide animation over a grid of cells or a centred rectangle. Regions are built
 * relative to the window's outer corner and kept in m_region; ApplyRegion shifts them to the
 * client area, and an empty region clears the mask and shows the whole window. Each animation
 * frame pauses 10 ms and processes pending events so that the change is painted before the next
 * frame. Opacity and the topmost flag are set directly on the widget.
 */
#include "print_engine/qt/clsLumo_WndEffects.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

namespace print_engine {

namespace {

// Regions are given relative to the window's outer top-left corner; a mask is
// relative to its client area.
QPoint ClientOffset(const QWidget* w)
{
    return w->geometry().topLeft() - w->frameGeometry().topLeft();
}

void Pause()
{
    QThread::msleep(10);
}

} // namespace

QRegion RegionFromPicture(const QImage& picSkin)
{
    if (picSkin.isNull())
        return {};
    // Converting to ARGB32 lets each scan line be read as QRgb values.
    const QImage image = picSkin.convertToFormat(QImage::Format_ARGB32);
    // The top-left pixel's colour is the key: pixels of exactly that colour are left out, and all
    // others form the region row by row.
    const QRgb key = image.pixel(0, 0);
    std::vector<PixelRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        SkinRowRuns(image.width(), y, [&](int32_t x) { return row[x] != key; }, runs);
    }
    QRegion region;
    for (const PixelRect& r : runs)
        region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return region;
}

QRegion FrameRegion(const std::vector<PixelRect>& rects)
{
    QRegion region;
    for (const PixelRect& r : rects)
        if (r.right > r.left && r.bottom > r.top)
            region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (region.isEmpty())
        return QRegion(-2, -2, 1, 1);
    return region;
}

void clsLumo_WndEffects::ApplyRegion(QWidget* hWnd, const QRegion& region)
{
    if (!hWnd)
        return;
    if (region.isEmpty())
        hWnd->clearMask();
    else
        hWnd->setMask(region.translated(-ClientOffset(hWnd)));
    hWnd->update();
}

void clsLumo_WndEffects::SetWndRgn(QWidget* hWnd, const QImage& picSkin)
{
    m_region = RegionFromPicture(picSkin);
    ApplyRegion(hWnd, m_region);
}

Result<> clsLumo_WndEffects::HideOrShowRect(QWidget* hWnd, int32_t wCount, int32_t hCount, int32_t ShowOrHide,
                                            int32_t Step_)
{
    const QSize outer = hWnd ? hWnd->frameGeometry().size() : QSize();
    auto cells = MakeGridCells(outer.width(), outer.height(), wCount, hCount);
    if (!cells)
        return cells.error();
    // Errors from the grid or the frame list end the call before the window is touched.
    auto frames = FrameValues(cells->cw, ShowOrHide, Step_);
    if (!frames)
        return frames.error();
    for (int32_t k : *frames) {
        Pause();
        // Each frame value k selects one stage of the grid, and that stage replaces the previous
        // mask.
        m_region = FrameRegion(GridFrame(*cells, k));
        ApplyRegion(hWnd, m_region);
        QApplication::processEvents();
    }
    return {};
}

Result<> clsLumo_WndEffects::HideOrShowRect2(QWidget* hWnd, int32_t ShowOrHide, int32_t Step_)
{
    const QSize outer = hWnd ? hWnd->frameGeometry().size() : QSize();
    auto centre = MakeCentreRect(outer.width(), outer.height());
    if (!centre)
        return centre.error();
    auto frames = FrameValues(centre->a, ShowOrHide, Step_);
    if (!frames)
        return frames.error();
    for (int32_t k : *frames) {
        m_region = FrameRegion({CentreFrame(*centre, k)});
        ApplyRegion(hWnd, m_region);
        Pause();
        QApplication::processEvents();
    }
    return {};
}

void clsLumo_WndEffects::GetWindowOnTop(QWidget* hWnd)
{
    if (!hWnd)
        return;
    const bool visible = hWnd->isVisible();
    const QRect geometry = hWnd->geometry();
    hWnd->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing the flags hides the window; it comes back where it was.
    hWnd->setGeometry(geometry);
    if (visible)
        hWnd->show();
}

int32_t clsLumo_WndEffects::DeleteObj() { return 0; }

void clsLumo_WndEffects::MakeTransparent(QWidget* hWnd, uint8_t TransparencyLevel)
{
    if (hWnd)
        hWnd->setWindowOpacity(TransparencyLevel / 255.0);
}

} // namespace print_engine
