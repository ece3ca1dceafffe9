#pragma once
// What the engine's two box windows share: the frame, the title strip that
// drags the window, the small picture at its right end, placing controls by
// design twips, and the position and topmost flag of a request.
#include "platform/modal/modal.h"

#include <QImage>

class QLabel;
class QWidget;
class QEvent;

namespace print_engine {

// Width of the fixed dialog frame, pixels; the controls' twips count from
// inside it.
inline constexpr int kBoxFrame = 2;

// The design font of every element of the boxes, on the box window.
void SetDesignFont(QWidget* box);
// A control at design twips (left, top, width, height) inside the frame.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);
// The title strip "Label1": the active title bar's colours, plain text.
QLabel* MakeTitleStrip(QWidget* box);
// "Image4": the 17 × 15 grey picture at the strip's right end.
QLabel* MakeImage4(QWidget* box);
QImage Image4Picture();
// A left-button drag over the strip moves the window; true when handled.
bool DragsWindow(QWidget* box, QEvent* event);
// Draws the fixed dialog frame around the box.
void PaintBoxFrame(QWidget* box);
// Sizes the box to W × H twips (outer), moves it to the request's place
// (centred on the desktop when left and top are both 0) and keeps it on top
// when asked.
void PlaceBox(QWidget* box, int W, int H, const platform::CustomBoxRequest& request);
// The picture of Img 4 at its own size (96 dpi); null when there is none.
QImage CustomPictureImage(const platform::CustomBoxRequest& request);

} // namespace print_engine
