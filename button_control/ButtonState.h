#pragma once
#include <cstdint>

namespace kelva_btn {

// The enum names and values are part of the stored form of every hosting
// dialog, so they keep their original spelling ("Stlyes" included).
enum enumButtonStlyes : std::int32_t {
    eStandard = 0,
    eFlat = 1,
    eWindowsXP = 2,
    eXPToolbar = 3,
    eVistaAero = 4,
    eAOL = 5,
    eInstallShield = 6,
    eOutlook2007 = 7,
    eVistaToolbar = 8,
    eVisualStudio = 9,
    eGelButton = 10,
    e3DHover = 11,
    eFlatHover = 12,
    eOffice2003 = 13,
    eAqua = 14,
    eSleek = 15,
    eKELVA = 16,
};

enum enumButtonStates : std::int32_t { eStateNormal = 0, eStateOver = 1, eStateDown = 2 };

enum enumCaptionAlign : std::int32_t { ecLeftAlign = 0, ecCenterAlign = 1, ecRightAlign = 2 };

enum enumPictureAlign : std::int32_t {
    epLeftEdge = 0,
    epLeftOfCaption = 1,
    epRightEdge = 2,
    epRightOfCaption = 3,
    epCenter = 4,
    epTopEdge = 5,
    epTopOfCaption = 6,
    epBottomEdge = 7,
    epBottomOfCaption = 8,
};

enum enumPictureSize : std::int32_t { epsNormal = 0, eps16x16 = 1, eps24x24 = 2, eps32x32 = 3 };

enum GradientDirectionCts : std::int32_t {
    gdHorizontal = 0,
    gdVertical = 1,
    gdDownwardDiagonal = 2,
    gdUpwardDiagonal = 3,
};

// OLE colour: high bit set = system colour index in the low byte, else 0x00BBGGRR.
using OleColor = std::uint32_t;

constexpr OleColor kSysButtonFace = 0x8000000F;
constexpr OleColor kSysButtonText = 0x80000012;
constexpr OleColor kSysGrayText = 0x80000011;
constexpr OleColor kSysAppWorkspace = 0x8000000C;

// Pixel rectangle, right and bottom exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PixelRect&) const = default;
};

// Per-instance state of one button. Pictures and the font live in the widget,
// everything else the properties, input handlers and painters share is here.
struct ButtonState {
    std::int32_t ButtonStyle = eStandard;
    std::int32_t CaptionAlign = ecCenterAlign;
    std::int32_t PictureAlign = epLeftOfCaption;
    std::int32_t PictureSize = epsNormal;
    OleColor BackColor = kSysButtonFace;
    OleColor ForeColor = kSysButtonText;
    OleColor MaskColor = 0xE0E0E0;
    bool UseMaskColor = false;
    bool CheckBoxMode = false;
    bool Value = false;
    bool ShowFocusRect = false;
    bool HandPointer = false;

    std::int32_t mState = eStateNormal;
    bool mHover = false;
    bool mPressed = false;
    bool mSpaceDown = false;
    // The Space key went down on this button (also while the mouse held it)
    // and has not been released since, nor the focus lost: only such a
    // release clicks, not one whose press was typed into another field.
    bool mOwnSpacePress = false;
    // Check-box mode: the gesture under way (Space, the mouse or both holding
    // the button) has toggled Value already, so its one Click toggles no more.
    bool mGestureToggled = false;
    // A Space release not yet taken as the key going up: X repeats a held key
    // as a release and a press of one time, and the press may come later.
    bool mSpaceUpPending = false;
    std::int16_t mSpaceUpShift = 0;
    bool mHasFocus = false;
    bool mParentActive = false;
    bool mIsDefault = false;
    bool mTrackingAvailable = false;

    int mWidth = 0;
    int mHeight = 0;
    PixelRect mButtonRect;
    PixelRect mCaptionFrame;
    int mPictureWidth = 0;
    int mPictureHeight = 0;

    std::int16_t mLastButton = 0;
    std::int16_t mLastShift = 0;
    float mLastX = 0;
    float mLastY = 0;
};

} // namespace kelva_btn
