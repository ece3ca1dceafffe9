#pragma once
#include "button_control/ButtonState.h"

namespace kelva_btn {

// What the placement of picture and caption depends on (all in pixels).
struct LayoutInput {
    int width = 0;          // W, the surface's inner width
    int height = 0;         // H
    int textWidth = 0;      // tw, the whole caption measured, "&" included
    int textHeight = 0;     // th
    int pictureWidth = 0;   // pw from the picture size mode
    int pictureHeight = 0;  // ph
    bool hasPicture = false;
    std::int32_t pictureAlign = epLeftOfCaption;
    std::int32_t captionAlign = ecCenterAlign;
    bool hasAccessKey = false;
    std::int32_t style = eStandard;
    std::int32_t state = eStateNormal;
};

struct LayoutResult {
    int picX = 0;
    int picY = 0;
    int pictureWidth = 0;   // pw after the shrink for a picture wider than the button
    int pictureHeight = 0;
    PixelRect caption;      // where the caption is drawn and clipped
    bool setsCaptionFrame = false;
    PixelRect captionFrame; // the frame kept for the focus mark of some styles
};

// Picture size in pixels for a size mode; epsNormal takes the picture's own size.
void PictureSizeFor(std::int32_t sizeMode, int ownWidth, int ownHeight, bool hasPicture,
                    int& pw, int& ph);

LayoutResult LayoutPictureAndCaption(const LayoutInput& in);

} // namespace kelva_btn
