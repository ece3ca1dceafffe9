/*
 * Computes where a button draws its picture and caption. LayoutPictureAndCaption first places both
 * from the picture alignment alone. It then keeps the picture at or beyond pixel 1 and shrinks it
 * when it overruns the surface. Next the caption alignment moves the caption, and for some picture
 * alignments the picture; with no picture, the caption is placed alone. Finally it adds the
 * access-key offset and the style's pressed shift, and returns the caption rectangle with an
 * optional caption frame.
 */
#include "button_control/button_layout.h"

#include <algorithm>

#include "button_control/button_colors.h"

namespace kelva_btn {

// The fixed modes give square sizes; any other mode takes the picture's own size, or 0×0 when
// there is no picture.
void PictureSizeFor(std::int32_t sizeMode, int ownWidth, int ownHeight, bool hasPicture,
                    int& pw, int& ph)
{
    switch (sizeMode) {
    case eps16x16: pw = ph = 16; break;
    case eps24x24: pw = ph = 24; break;
    case eps32x32: pw = ph = 32; break;
    default:
        pw = hasPicture ? ownWidth : 0;
        ph = hasPicture ? ownHeight : 0;
        break;
    }
}

namespace {

// Step 4: positions from the picture alignment alone.
void PlaceByPictureAlign(const LayoutInput& in, int pw, int ph, int& picX, int& picY, int& capX,
                         int& capY)
{
    const int W = in.width, H = in.height, tw = in.textWidth, th = in.textHeight;
    // Integer division throughout: with H = 26 and th = 13, captionMidY = 13 - 6 = 7.
    const int captionMidY = H / 2 - th / 2;
    switch (in.pictureAlign) {
    case epLeftEdge:
        picX = 4; picY = (H - ph) / 2;
        // The caption is centred and pushed right by half the picture width, but never starts
        // before pw + 8; W=96, tw=40, pw=16 gives max(36, 24) = 36.
        capX = std::max(W / 2 - tw / 2 + pw / 2, pw + 8); capY = captionMidY;
        break;
    case epLeftOfCaption:
        // Picture and caption are centred as one block, the picture at least 4 px from the edge;
        // W=96, pw=16, tw=40 gives picX 20 and capX max(39, 24) = 39.
        picX = std::max((W - (pw + tw)) / 2, 4); picY = (H - ph) / 2;
        capX = std::max(W / 2 - tw / 2 + pw / 2 + 3, pw + 8); capY = captionMidY;
        break;
    case epRightEdge:
        picX = W - pw - 4; picY = (H - ph) / 2;
        capX = W - tw - 4 - pw; capY = captionMidY;
        break;
    case epRightOfCaption:
        // With W=96, pw=16, tw=40: picX = min((96 + 24) / 2, 76) = 60 and capX = 48 - 20 - 8 - 3 =
        // 17.
        picX = std::min((W - (pw - tw)) / 2, W - pw - 4); picY = (H - ph) / 2;
        capX = W / 2 - tw / 2 - pw / 2 - 3;
        // A caption too wide to centre falls back to the right-edge placement, just left of the
        // picture.
        if (capX < 0)
            capX = W - tw - 4 - pw;
        capY = captionMidY;
        break;
    case epCenter:
        picX = (W - pw) / 2; picY = (H - ph) / 2;
        capX = W / 2 - tw / 2; capY = captionMidY;
        break;
    case epTopEdge:
        picX = (W - pw) / 2; picY = 4;
        // A top picture pushes the caption below the middle by half the picture height plus 2.
        capX = W / 2 - tw / 2; capY = H / 2 + ph / 2 - th / 2 + 2;
        break;
    case epTopOfCaption:
        picX = (W - pw) / 2; picY = std::max((H - (ph + th)) / 2, 4);
        capX = W / 2 - tw / 2; capY = H / 2 + ph / 2 - th / 2 + 2;
        break;
    case epBottomEdge:
        picX = (W - pw) / 2; picY = H - ph - 4;
        capX = W / 2 - tw / 2; capY = H / 2 - ph / 2 - th / 2 - 2;
        break;
    case epBottomOfCaption:
        picX = (W - pw) / 2; picY = std::min((H - (ph - th)) / 2, H - ph - 4);
        capX = W / 2 - tw / 2; capY = H / 2 - ph / 2 - th / 2 - 2;
        break;
    // An unknown alignment places everything at 0; the caller then moves the picture to (1, 1).
    default:
        picX = picY = capX = capY = 0;
        break;
    }
}

// Step 7 with a picture: the caption alignment moves caption (and picture).
void AlignWithPicture(const LayoutInput& in, int pw, int step4CapX, int& picX, int& capX)
{
    const int W = in.width, tw = in.textWidth;
    const int align = in.pictureAlign;
    switch (in.captionAlign) {
    case ecLeftAlign:
        // Left alignment keeps the caption clear of a left picture, and for a picture right of the
        // caption it moves the picture to just after the caption.
        if (align == epLeftEdge) capX = pw + 8;
        else if (align == epLeftOfCaption) { picX = 4; capX = pw + 8; }
        else if (align == epRightEdge) capX = step4CapX >= 4 ? 4 : W - tw - 4 - pw;
        else if (align == epRightOfCaption) { picX = tw + 4; capX = 4; }
        else capX = 4;
        break;
    case ecCenterAlign:
        // Centre alignment changes only a right-edge layout: a negative step-4 x puts the caption
        // flush before the picture, otherwise it is recentred.
        if (align == epRightEdge)
            capX = step4CapX < 0 ? W - tw - 4 - pw : W / 2 - tw / 2;
        break;
    case ecRightAlign:
        // Right alignment puts the caption 4 px from the right edge, less the picture width when
        // the picture sits on the right.
        if (align == epLeftEdge) capX = std::max(W - tw - 4, pw + 4);
        else if (align == epLeftOfCaption) { capX = W - tw - 4; picX = capX - pw - 4; }
        else if (align == epRightEdge) capX = W - tw - 4 - pw;
        else if (align == epRightOfCaption) { picX = W - pw - 4; capX = W - tw - 4 - pw; }
        else capX = W - tw - 4;
        break;
    default:
        break;
    }
}

} // namespace

LayoutResult LayoutPictureAndCaption(const LayoutInput& in)
{
    const int W = in.width, H = in.height, tw = in.textWidth, th = in.textHeight;
    int pw = in.pictureWidth, ph = in.pictureHeight;
    int picX = 0, picY = 0, capX = 0, capY = 0;
    PlaceByPictureAlign(in, pw, ph, picX, picY, capX, capY);
    // Saved because AlignWithPicture tests the step-4 caption x against 0 and 4.
    const int step4CapX = capX;

    picX = std::max(picX, 1);
    picY = std::max(picY, 1);
    // An overrunning picture shrinks to W - 8 or H - 4 before alignment uses pw; a 32-px picture
    // at picY 1 in a 20-px button becomes 16 px high.
    if (W < picX + pw)
        pw = RoundEven(W - 8.0);
    if (H < picY + ph)
        ph = RoundEven(H - 4.0);

    // Without a picture only the caption alignment counts; an unknown caption alignment keeps the
    // step-4 x.
    if (!in.hasPicture) {
        if (in.captionAlign == ecLeftAlign) capX = 4;
        else if (in.captionAlign == ecCenterAlign) capX = W / 2 - tw / 2;
        else if (in.captionAlign == ecRightAlign) capX = W - tw - 4;
        picX = picY = 0;
        capY = H / 2 - th / 2;
    } else {
        AlignWithPicture(in, pw, step4CapX, picX, capX);
    }

    if (in.hasAccessKey)
        capX += 3; // the "&" is measured but not drawn

    LayoutResult out;
    const bool down = in.state == eStateDown;
    // Only these four styles shift by one pixel when pressed.
    const bool shiftsWhenDown = in.style == eStandard || in.style == eFlat ||
                                in.style == eXPToolbar || in.style == eVistaToolbar;
    if (down && shiftsWhenDown) {
        picX += 1; picY += 1;
        out.caption = {capX + 1, capY + 1, capX + tw + 1, capY + th + 1};
    } else if (in.style == eAOL && down) {
        picX += 2; picY += 2;
        out.caption = {capX + 1, capY + 2, capX + tw + 1, capY + th + 1};
    } else if (in.style == eAOL) {
        picX -= 1; picY -= 1;
        out.caption = {capX - 2, capY - 2, capX + tw - 2, capY + th - 2};
    } else {
        out.caption = {capX, capY, capX + tw, capY + th};
        if (!down) {
            out.setsCaptionFrame = true;
            out.captionFrame = {capX - 2, capY, capX + tw + 1, capY + th + 1};
        }
    }
    out.picX = picX;
    out.picY = picY;
    out.pictureWidth = pw;
    out.pictureHeight = ph;
    return out;
}

} // namespace kelva_btn
