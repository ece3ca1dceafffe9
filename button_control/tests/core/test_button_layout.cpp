/*
 * Tests LayoutPictureAndCaption against worked pixel positions: the caption centred and aligned,
 * each picture alignment, a too-wide picture shrunk, and the caption offsets per style and state.
 */
#include <gtest/gtest.h>

#include "button_control/button_layout.h"

using namespace kelva_btn;

namespace {

// Sets only the button and caption sizes; every other field keeps the LayoutInput default, which
// the first test shows to centre the caption with no picture.
LayoutInput Caption(int W, int H, int tw, int th)
{
    LayoutInput in;
    in.width = W;
    in.height = H;
    in.textWidth = tw;
    in.textHeight = th;
    return in;
}

} // namespace

TEST(Layout, CentredCaptionWithoutPicture)
{
    const LayoutResult r = LayoutPictureAndCaption(Caption(75, 23, 20, 13));
    // Centring: (75 − 20) / 2 rounded down gives left 27 and right 47, and (23 − 13) / 2 = 5 gives
    // top 5 and bottom 18. The frame reaches two pixels further left and one further right and
    // down.
    EXPECT_EQ(r.caption, (PixelRect{27, 5, 47, 18}));
    EXPECT_TRUE(r.setsCaptionFrame);
    EXPECT_EQ(r.captionFrame, (PixelRect{25, 5, 48, 19}));
}

TEST(Layout, CaptionAlignmentWithoutPicture)
{
    LayoutInput in = Caption(75, 23, 20, 13);
    in.captionAlign = ecLeftAlign;
    // Left alignment leaves 4 pixels; right alignment ends 4 short, at 75 − 20 − 4 = 51, and an
    // access key moves it 3 further, to 54.
    EXPECT_EQ(LayoutPictureAndCaption(in).caption.left, 4);
    in.captionAlign = ecRightAlign;
    EXPECT_EQ(LayoutPictureAndCaption(in).caption.left, 51);
    in.hasAccessKey = true; // the measured but undrawn "&"
    EXPECT_EQ(LayoutPictureAndCaption(in).caption.left, 54);
}

TEST(Layout, PictureLeftOfCentredCaption)
{
    LayoutInput in = Caption(100, 25, 40, 13);
    in.hasPicture = true;
    in.pictureWidth = in.pictureHeight = 16;
    const LayoutResult r = LayoutPictureAndCaption(in);
    // Picture and caption are centred as one block: (100 − 16 − 40) / 2 = 22. The caption starts 3
    // pixels past the picture's right edge, at 41, and picY is (25 − 16) / 2 = 4 rounded down.
    EXPECT_EQ(r.picX, 22);
    EXPECT_EQ(r.picY, 4);
    EXPECT_EQ(r.caption.left, 41);
}

TEST(Layout, PictureWiderThanTheButtonShrinks)
{
    LayoutInput in = Caption(40, 30, 10, 13);
    in.hasPicture = true;
    in.pictureAlign = epCenter;
    in.pictureWidth = 60;
    in.pictureHeight = 10;
    const LayoutResult r = LayoutPictureAndCaption(in);
    EXPECT_EQ(r.pictureWidth, 32); // inner width - 8
    EXPECT_EQ(r.pictureHeight, 10);
}

TEST(Layout, PressedOffsetsByStyle)
{
    LayoutInput in = Caption(75, 23, 20, 13);
    in.state = eStateDown;
    in.style = eStandard;
    // Pressed in the standard style, the whole caption moves one pixel right and down, and no
    // caption frame is set.
    EXPECT_EQ(LayoutPictureAndCaption(in).caption, (PixelRect{28, 6, 48, 19}));
    EXPECT_FALSE(LayoutPictureAndCaption(in).setsCaptionFrame);
    in.style = eAOL;
    EXPECT_EQ(LayoutPictureAndCaption(in).caption, (PixelRect{28, 7, 48, 19}));
    in.state = eStateNormal; // AOL sits off its place in every state
    EXPECT_EQ(LayoutPictureAndCaption(in).caption, (PixelRect{25, 3, 45, 16}));
    EXPECT_FALSE(LayoutPictureAndCaption(in).setsCaptionFrame);
    in.style = eOffice2003;
    in.state = eStateDown; // styles without a pressed offset keep their place
    EXPECT_EQ(LayoutPictureAndCaption(in).caption, (PixelRect{27, 5, 47, 18}));
}

TEST(Layout, PictureAlignmentTable)
{
    struct Case {
        std::int32_t pictureAlign;
        std::int32_t captionAlign;
        int picX, picY, capX, capY;
    };
    // W 100, H 40, tw 30, th 14, picture 16 × 16.
    const Case cases[] = {
        {epLeftEdge, ecCenterAlign, 4, 12, 43, 13},
        {epRightEdge, ecCenterAlign, 80, 12, 35, 13},
        {epRightEdge, ecLeftAlign, 80, 12, 4, 13},
        {epRightOfCaption, ecCenterAlign, 57, 12, 24, 13},
        {epRightOfCaption, ecRightAlign, 80, 12, 50, 13},
        {epCenter, ecRightAlign, 42, 12, 66, 13},
        {epTopEdge, ecCenterAlign, 42, 4, 35, 23},
        {epTopOfCaption, ecCenterAlign, 42, 5, 35, 23},
        {epBottomEdge, ecCenterAlign, 42, 20, 35, 3},
        {epBottomOfCaption, ecLeftAlign, 42, 19, 4, 3},
        {epLeftOfCaption, ecRightAlign, 46, 12, 66, 13},
        {epLeftOfCaption, ecLeftAlign, 4, 12, 24, 13},
    };
    // The centred vertical values are (40 − 16) / 2 = 12 for the picture and (40 − 14) / 2 = 13
    // for the caption. A right-edge picture sits at 100 − 4 − 16 = 80.
    for (const Case& c : cases) {
        LayoutInput in = Caption(100, 40, 30, 14);
        in.hasPicture = true;
        in.pictureWidth = in.pictureHeight = 16;
        in.pictureAlign = c.pictureAlign;
        in.captionAlign = c.captionAlign;
        const LayoutResult r = LayoutPictureAndCaption(in);
        EXPECT_EQ(r.picX, c.picX) << c.pictureAlign << "/" << c.captionAlign;
        EXPECT_EQ(r.picY, c.picY) << c.pictureAlign << "/" << c.captionAlign;
        EXPECT_EQ(r.caption.left, c.capX) << c.pictureAlign << "/" << c.captionAlign;
        EXPECT_EQ(r.caption.top, c.capY) << c.pictureAlign << "/" << c.captionAlign;
    }
}
