#pragma once
// Window shapes and translucency: cut a window to a skin picture, let it
// appear or disappear as a grid of growing or shrinking rectangles or as one
// centred rectangle, keep it on top, make it translucent. Where the desktop
// ignores masks or opacity (Wayland, no compositor) nothing shows; results
// and errors stay the same.
#include "print_engine/effect_frames.h"
#include "print_engine/engine_error.h"

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <vector>

class QWidget;

namespace print_engine {

// The window's region for a skin picture: every run of pixels that differ
// from the colour of pixel (0, 0); an empty region when there is none.
QRegion RegionFromPicture(const QImage& picSkin);
// One frame's region: the union of its rectangles. A frame with nothing
// visible is a region outside the window, so the window shows nothing
// (an empty mask would show it whole).
QRegion FrameRegion(const std::vector<PixelRect>& rects);

class clsLumo_WndEffects {
public:
    // No run in the picture: the window loses its region and shows whole.
    void SetWndRgn(QWidget* hWnd, const QImage& picSkin);
    // ShowOrHide 0 shows, 1 hides; 10 ms per frame, pending events run in
    // between. Error 5 for another ShowOrHide or Step_ 0, error 11 for a count
    // below 1; the window is unchanged then.
    Result<> HideOrShowRect(QWidget* hWnd, int32_t wCount, int32_t hCount, int32_t ShowOrHide = 1,
                            int32_t Step_ = 3);
    void GetWindowOnTop(QWidget* hWnd);
    // Error 11 when the window's half height rounds to 0.
    Result<> HideOrShowRect2(QWidget* hWnd, int32_t ShowOrHide = 1, int32_t Step_ = 3);
    // Every region goes to its window at once, which then owns it: nothing is
    // left to free, the result is 0.
    int32_t DeleteObj();
    // 0 invisible … 255 opaque; a null window is ignored.
    void MakeTransparent(QWidget* hWnd, uint8_t TransparencyLevel);

    // The region given to a window last.
    const QRegion& LastRegion() const { return m_region; }

private:
    void ApplyRegion(QWidget* hWnd, const QRegion& region);

    QRegion m_region;
};

} // namespace print_engine
