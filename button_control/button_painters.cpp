/*
 * Paints the button face for each style on a ButtonDraw. PaintButtonFace builds a StylePainter
 * around the PaintContext, which copies the surface size into the button state and translates the
 * back colour. It then dispatches on ButtonStyle to one painter per style; eVistaAero and eKELVA
 * share PaintKELVA with different frame colours. Painters read flags from ButtonState and the
 * context: checked, hover, focus, default, parent active, enabled and user mode. Some write back
 * into that shared state: the button rectangle, the caption colour or the context's surface back
 * colour. StyleColorsOf gives each style's default back and fore colours and a flag.
 */
#include "button_control/button_painters.h"

#include "button_control/system_colors.h"

namespace kelva_btn {
namespace {

// The painters in the shorthand they are described with: S shift, B blend,
// G gradient, R rectangle outline, L line, F fill, P corner pixels.
class StylePainter {
public:
    // RefreshSize runs here so W, H, h2 and base are set before any painter runs.
    explicit StylePainter(PaintContext& c) : c(c), st(c.st), d(c.draw)
    {
        RefreshSize();
    }

    void Paint(std::int32_t s)
    {
        // Dispatch is on the style property, while s is the visual state passed through; an
        // unlisted style paints nothing.
        switch (st.ButtonStyle) {
        case eStandard:
        case eFlat:
        case e3DHover:
        case eFlatHover: PaintStandard(s); break;
        case eWindowsXP: PaintWindowsXP(s); break;
        case eXPToolbar: PaintXPToolbar(s); break;
        case eVistaAero: PaintKELVA(s, 0xA77532, 0xFBD848); break;
        case eAOL: PaintAOL(s); break;
        case eInstallShield: PaintInstallShield(s); break;
        case eOutlook2007: PaintOutlook2007(s); break;
        case eVistaToolbar: PaintVistaToolbar(s); break;
        case eVisualStudio: PaintVisualStudio(s); break;
        case eGelButton: PaintGelButton(s); break;
        case eOffice2003: PaintOffice2003(s); break;
        case eAqua: PaintAqua(s); break;
        case eSleek: PaintSleek(s); break;
        case eKELVA: PaintKELVA(s, 0x69B4F1, 0x9EF0FE); break;
        default: break;
        }
    }

private:
    // Writes the surface size into the button state as well as the painter; h2 is half the height
    // rounded by RoundEven, 13 for H = 26, and base is the back colour translated to a ColorRef.
    void RefreshSize()
    {
        st.mWidth = d.Width();
        st.mHeight = d.Height();
        W = st.mWidth;
        H = st.mHeight;
        h2 = RoundEven(H / 2.0);
        base = TranslateColor(st.BackColor);
    }

    static ColorRef S(ColorRef color, float f) { return ShiftColor(color, f); }
    static ColorRef B(ColorRef a, ColorRef b) { return BlendColors(a, b); }
    void G(int x, int y, int w, int h, ColorRef c1, ColorRef c2, std::int32_t dir = gdVertical)
    {
        d.DrawGradient(x, y, w, h, c1, c2, dir);
    }
    void R(int x, int y, int w, int h, ColorRef color) { d.DrawRectangle(x, y, w, h, color); }
    void L(int x1, int y1, int x2, int y2, ColorRef color) { d.DrawColoredLine(x1, y1, x2, y2, color); }
    // Fills the whole surface, right and bottom exclusive.
    void F(ColorRef color) { d.FillRectangle(color, {0, 0, W, H}); }
    // Re-reads the size, then marks the four pixels diagonally inside the corners, just within a
    // one-pixel outline drawn by R(0, 0, W, H).
    void P(ColorRef color)
    {
        RefreshSize();
        d.SetPixel(1, 1, color);
        d.SetPixel(1, H - 2, color);
        d.SetPixel(W - 2, 1, color);
        d.SetPixel(W - 2, H - 2, color);
    }
    void Region() { c.createRegion(); }
    // Inset 3 on a 96×26 surface gives {3, 3, 93, 23}.
    void Focus(int inset) { d.DrawFocusRect({inset, inset, W - inset, H - inset}); }
    // Value counts as checked only in check-box mode.
    bool Checked() const { return st.CheckBoxMode && st.Value; }
    bool FocusOrDefault() const { return st.mHasFocus || st.mIsDefault; }
    // Called first by the XPToolbar, AOL and Aqua painters.
    void SurfaceToAmbient() { c.surfaceBackColor = c.ambientBackColor; }

    void PaintStandard(std::int32_t s);
    void PaintWindowsXP(std::int32_t s);
    void XPRim(const ColorRef (&colors)[8]);
    void PaintXPToolbar(std::int32_t s);
    void PaintAOL(std::int32_t s);
    void PaintInstallShield(std::int32_t s);
    void PaintOutlook2007(std::int32_t s);
    void PaintVistaToolbar(std::int32_t s);
    void PaintVisualStudio(std::int32_t s);
    void PaintGelButton(std::int32_t s);
    void PaintOffice2003(std::int32_t s);
    void PaintAqua(std::int32_t s);
    void DrawAquaCorners(ColorRef color);
    void PaintSleek(std::int32_t s);
    void PaintKELVA(std::int32_t s, ColorRef frameOuter, ColorRef frameInner);

    PaintContext& c;
    ButtonState& st;
    ButtonDraw& d;
    // Cached surface size, half height and translated back colour, set by RefreshSize.
    int W = 0, H = 0, h2 = 0;
    ColorRef base = 0;
};

void StylePainter::PaintStandard(std::int32_t s)
{
    const std::int32_t style = st.ButtonStyle;
    st.mButtonRect = {0, 0, W, H};
    const PixelRect all{0, 0, W, H};
    // A checked button gets a shifted fill and a sunken edge and skips the state drawing;
    // eFlatHover stops after the fill.
    if (Checked()) {
        F(S(base, 0.02f));
        if (style == eFlatHover)
            return;
        d.DrawEdge(all, gdi::EDGE_SUNKEN);
        if (style == eStandard && st.ShowFocusRect && st.mHasFocus)
            R(4, 4, W - 7, H - 7, TranslateColor(kSysAppWorkspace));
        return;
    }
    switch (s) {
    case eStateNormal:
        // Only the normal state asks the context for the window region.
        Region();
        F(base);
        if (style == eStandard)
            d.DrawEdge(all, gdi::EDGE_RAISED);
        else if (style == eFlat)
            d.DrawEdge(all, gdi::BDR_RAISEDINNER);
        break;
    case eStateOver:
        F(base);
        d.DrawEdge(all, style == eFlat || style == eFlatHover ? gdi::BDR_RAISEDINNER : gdi::EDGE_RAISED);
        break;
    case eStateDown:
        F(base);
        if (style == eStandard) {
            R(1, 1, W - 2, H - 2, 0x99A8AC);
            R(0, 0, W, H, 0x000000);
        } else if (style == e3DHover) {
            d.DrawEdge(all, gdi::EDGE_SUNKEN);
        } else {
            R(0, 0, W, H, 0xFFFFFF);
            // The second outline is one pixel larger, so its right and bottom sides fall outside
            // the surface and only its top and left overwrite the white.
            R(0, 0, W + 1, H + 1, TranslateColor(kSysGrayText));
        }
        break;
    default: break;
    }
    // Focus and default marks follow in every state; the focus rectangle also needs ShowFocusRect,
    // user mode and an active parent.
    if (!FocusOrDefault())
        return;
    if (st.ShowFocusRect && c.userMode && st.mParentActive)
        Focus(style == eStandard || style == e3DHover ? 4 : 3);
    // A focused or default eStandard button that is not pressed gets its raised edge drawn one
    // pixel smaller, inside a two-colour outer frame.
    if (style == eStandard && s != eStateDown) {
        d.DrawEdge({0, 0, W - 1, H - 1}, gdi::EDGE_RAISED);
        R(0, 0, W - 1, H - 1, TranslateColor(kSysAppWorkspace));
        R(0, 0, W, H, 0x000000);
    }
}

// Draws eight rim lines in a fixed order: the two top rows, the outer left and right columns, the
// inner left and right columns, then the two bottom rows. Element i colours line i, so every
// eight-colour table must follow this order.
void StylePainter::XPRim(const ColorRef (&k)[8])
{
    L(1, 2, W - 2, 2, k[0]);
    L(1, 1, W - 2, 1, k[1]);
    L(1, 1, 1, H - 2, k[2]);
    L(W - 2, 2, W - 2, H - 2, k[3]);
    L(2, 2, 2, H - 3, k[4]);
    L(W - 3, 3, W - 3, H - 3, k[5]);
    L(2, H - 3, W - 2, H - 3, k[6]);
    L(2, H - 2, W - 2, H - 2, k[7]);
}

void StylePainter::PaintWindowsXP(std::int32_t s)
{
    // A disabled face returns early, before the frame and focus drawing below.
    if (!c.enabled) {
        Region();
        F(S(base, 0.03f));
        R(0, 0, W, H, S(base, -0.1f));
        P(S(base, 0.2f));
        return;
    }
    // A full-height gradient, then a brighter 5-pixel band over its top.
    auto gradients = [&] {
        G(0, 0, W, H, S(base, 0.07f), base);
        G(0, 0, W, 5, S(base, 0.2f), S(base, 0.08f));
    };
    switch (s) {
    case eStateNormal:
        Region();
        gradients();
        L(1, H - 2, W - 2, H - 2, S(base, -0.09f));
        L(1, H - 3, W - 2, H - 3, S(base, -0.05f));
        L(1, H - 4, W - 2, H - 4, S(base, -0.01f));
        L(W - 2, 2, W - 2, H - 2, S(base, -0.08f));
        L(1, 1, 1, H - 2, B(0xFFFFFF, base));
        break;
    case eStateOver:
        gradients();
        XPRim({0x89D8FD, 0xCFF0FF, 0x49BDF9, 0x49BDF9, 0x7AD2FC, 0x7AD2FC, 0x30B3F8, 0x0097E5});
        break;
    case eStateDown:
        F(S(base, -0.05f));
        L(1, 1, W - 2, 1, S(base, -0.16f));
        L(1, 2, W - 2, 2, S(base, -0.1f));
        L(1, H - 2, W - 2, H - 2, S(base, 0.07f));
        L(1, 1, 1, H - 2, S(base, -0.16f));
        L(2, 2, 2, H - 2, S(base, -0.1f));
        L(W - 2, 2, W - 2, H - 2, S(base, 0.04f));
        break;
    default: break;
    }
    // The focus or default rim replaces the normal rim only in the normal state; hover keeps its
    // own rim.
    if (st.mParentActive && FocusOrDefault() && s == eStateNormal)
        XPRim({0xF6D4BC, 0xFFE7CE, 0xE6AF8E, 0xE6AF8E, 0xF4D1B8, 0xF4D1B8, 0xE4AD89, 0xEE8269});
    if (st.mParentActive && st.ShowFocusRect && FocusOrDefault())
        Focus(2);
    // Every enabled state ends with the same outline and corner pixels.
    R(0, 0, W, H, 0x743C00);
    P(S(0x743C00, 0.3f));
}

void StylePainter::PaintXPToolbar(std::int32_t s)
{
    SurfaceToAmbient();
    // A checked button being pressed takes the down look; otherwise it draws its own flat look,
    // sets the button-text colour and returns.
    if (Checked()) {
        if (st.mPressed) {
            s = eStateDown;
        } else {
            F(0xFEFEFE);
            st.ForeColor = kSysButtonText;
            R(0, 0, W, H, 0xAF987A);
            P(S(0xC1B3A0, -0.2f));
            if (st.mHover) {
                L(W - 2, 2, W - 2, H - 2, 0xEDF0F2);
                L(2, H - 2, W - 2, H - 2, 0xD8DEE4);
                L(1, H - 3, W - 1, H - 3, 0xE8ECEF);
                L(1, H - 4, W - 1, H - 4, 0xF8F9FA);
            }
            return;
        }
    }
    switch (s) {
    case eStateNormal:
        Region();
        F(base);
        break;
    case eStateOver:
        // The hover gradient is split at h2 into two halves.
        G(0, 0, W, h2, 0xFDFEFE, 0xEEF4F4);
        G(0, h2, W, h2, 0xEEF4F4, 0xEAF1F1);
        L(W - 2, 2, W - 2, H - 2, 0xE0E7EA);
        L(W - 3, 2, W - 3, H - 2, 0xEAF0F0);
        L(0, H - 4, W, H - 4, 0xE5EDEE);
        L(0, H - 3, W, H - 3, 0xD6E1E4);
        L(0, H - 2, W, H - 2, 0xC6D2D7);
        R(0, 0, W, H, 0xC3CECE);
        P(S(0xC9D4D4, -0.05f));
        break;
    case eStateDown:
        F(0xDDE4E5);
        L(1, 1, W - 2, 1, S(0xD1DADC, -0.02f));
        L(1, 2, W - 2, 2, S(0xDAE1E3, -0.02f));
        L(1, H - 3, W - 2, H - 3, S(0xDEE5E6, 0.02f));
        L(1, H - 2, W - 2, H - 2, S(0xE5EAEB, 0.02f));
        R(0, 0, W, H, 0x929D9D);
        P(S(0xABB4B5, -0.2f));
        break;
    default: break;
    }
    // The caption colour is the property itself: it stays after the paint.
    st.ForeColor = s == eStateDown ? 0xFFFFFF : kSysButtonText;
}

void StylePainter::PaintAOL(std::int32_t s)
{
    SurfaceToAmbient();
    const bool pressed = s == eStateDown;
    // Normal and hover share one look: three nested outlines offset toward the bottom right form
    // the shadow, then the face and its outline cover the top-left part.
    if (s == eStateNormal || s == eStateOver) {
        if (s == eStateNormal)
            Region();
        R(6, 6, W - 9, H - 9, 0x808080);
        R(5, 5, W - 7, H - 7, 0xA0A0A0);
        R(4, 4, W - 5, H - 5, 0xC0C0C0);
        d.FillRectangle(base, {0, 0, W - 5, H - 5});
        R(0, 0, W - 4, H - 4, S(base, 0.3f));
    } else if (pressed) {
        d.FillRectangle(base, {3, 3, W, H}); // the face moved onto its shadow
        R(3, 3, W - 3, H - 3, S(base, 0.3f));
    }
    // The focus rectangle follows the face: inset more from the top-left when pressed, more from
    // the bottom-right otherwise.
    if (st.mParentActive && st.ShowFocusRect && FocusOrDefault())
        d.DrawFocusRect(pressed ? PixelRect{6, 6, W - 3, H - 3} : PixelRect{3, 3, W - 6, H - 6});
}

void StylePainter::PaintInstallShield(std::int32_t s)
{
    switch (s) {
    case eStateNormal:
    case eStateOver:
        if (s == eStateNormal) {
            Region();
            st.mButtonRect = {0, 0, W, H};
        }
        G(0, 0, W, h2, 0xFFFFFF, base);
        G(0, h2, W, H, base, base);
        // The white outline starts at y=1 and is H tall, so its bottom side falls outside the
        // surface and only its top, left and right sides show.
        R(1, 1, W - 2, H, 0xFFFFFF);
        R(0, 0, W, H, S(base, -0.2f));
        L(2, H - 1, W - 2, H - 1, S(base, -0.25f));
        break;
    case eStateDown:
        G(0, 0, W, h2, 0xFFFFFF, S(base, -0.1f));
        G(0, h2, W, H, S(base, -0.1f), S(base, -0.05f));
        R(1, 1, W - 2, H, 0xFFFFFF);
        R(0, 0, W, H, S(base, -0.23f));
        L(2, H - 1, W - 2, H - 1, S(base, -0.4f));
        break;
    default: break;
    }
    P(S(base, 0.05f));
    // The focus rectangle is the caption frame stored in the button state, not an inset of the
    // surface.
    if (st.mParentActive && st.ShowFocusRect && FocusOrDefault())
        d.DrawFocusRect(st.mCaptionFrame);
}

void StylePainter::PaintOutlook2007(std::int32_t s)
{
    // For H = 26 the upper band is RoundEven(9.63) = 10 px and the lower band is RoundEven(16.37)
    // = 16 px, starting at y = 10.
    const int upper = RoundEven(H / 2.7);
    const int lower = RoundEven(H - H / 2.7);
    const ColorRef border = S(base, -0.34f);
    auto face = [&](ColorRef u1, ColorRef u2, ColorRef l1, ColorRef l2) {
        G(0, 0, W, upper, u1, u2);
        G(0, upper, W, lower, l1, l2);
        R(0, 0, W, H, border);
    };
    auto pressedFace = [&] { face(0x58C1FF, 0x51AFFF, 0x468FFF, 0x5FD3FF); };
    // Checked draws the checked face and, under the mouse, paints the pressed face over it; s is
    // ignored.
    if (Checked()) {
        face(0xA9D9FF, 0x6FC0FF, 0x3FABFF, 0x75E1FF);
        if (st.mHover)
            pressedFace();
        return;
    }
    switch (s) {
    case eStateNormal:
        // Only the normal face takes its colours from base; hover and down use fixed colours.
        F(base);
        face(B(S(base, 0.09f), 0xFFFFFF), B(S(base, 0.07f), base), base, S(base, 0.03f));
        break;
    case eStateOver: face(0xE1FFFF, 0xACEAFF, 0x67D7FF, 0x99E4FF); break;
    case eStateDown: pressedFace(); break;
    default: break;
    }
}

void StylePainter::PaintVistaToolbar(std::int32_t s)
{
    if (!c.enabled) {
        // Disabled fills st.mButtonRect as last stored, not the whole surface.
        d.FillRectangle(base, st.mButtonRect);
        P(base);
        return;
    }
    switch (s) {
    case eStateNormal:
        Region();
        F(base);
        break;
    case eStateOver:
        G(1, 1, W - 2, H - 2, 0xFDF9F1, 0xF8ECD0);
        // The second gradient starts at H/1.7 (15 for H = 26) with one colour, flattening the
        // lower part; its height runs past the bottom.
        G(1, RoundEven(H / 1.7), W - 2, H - 2, 0xF8ECD0, 0xF8ECD0);
        R(0, 0, W, H, 0xCA9E61);
        R(1, 1, W - 2, H - 2, 0xFFFFFF);
        P(S(0xCA9E61, 0.3f));
        break;
    case eStateDown:
        G(1, 1, W - 2, H - 2, 0xF1DEB0, 0xF9F1DB);
        R(0, 0, W, H, 0xCA9E61);
        R(1, 1, W - 2, H - 2, 0xFFFFFF);
        P(S(0xCA9E61, 0.3f));
        break;
    default: break;
    }
}

void StylePainter::PaintVisualStudio(std::int32_t s)
{
    st.mButtonRect = {0, 0, W, H};
    auto normal = [&] { G(0, 0, W, H, B(S(base, 0.26f), 0xFFFFFF), base); };
    // A disabled button gets the normal gradient first, then still goes through the checked or
    // state drawing below.
    if (!c.enabled)
        normal();
    if (Checked()) {
        F(0xE8E6E1);
        R(0, 0, W, H, S(0x6F4B4B, 0.05f));
        // Checked hover replaces the checked fill and outline with the pressed fill and the hover
        // outline.
        if (s == eStateOver) {
            F(0xE2B598);
            R(0, 0, W, H, 0xC56A31);
        }
        return;
    }
    switch (s) {
    case eStateNormal: normal(); break;
    case eStateOver:
        F(0xEED2C1);
        R(0, 0, W, H, 0xC56A31);
        break;
    case eStateDown:
        F(0xE2B598);
        R(0, 0, W, H, 0x6F4B4B);
        break;
    default: break;
    }
}

void StylePainter::PaintGelButton(std::int32_t s)
{
    switch (s) {
    case eStateNormal:
        Region();
        F(base);
        // The top 5 rows carry a lighter band; the second gradient starts at y=6 and is H - 1
        // tall, so it runs past the bottom.
        G(0, 0, W, 5, S(B(base, 0xFFFFFF), 0.1f), base);
        G(0, 6, W, H - 1, S(base, -0.05f), B(0xFFFFFF, S(base, 0.1f)));
        R(0, 0, W, H, S(base, -0.33f));
        break;
    case eStateOver:
        F(S(base, 0.05f));
        G(0, 0, W, 5, S(B(S(base, 0.05f), 0xFFFFFF), 0.15f), S(base, 0.05f));
        G(0, 6, W, H - 1, base, B(0xFFFFFF, S(base, 0.15f)));
        R(0, 0, W, H, S(base, -0.28f));
        break;
    case eStateDown:
        F(S(base, -0.03f));
        G(0, 0, W, 5, S(B(base, 0xFFFFFF), 0.1f), base);
        G(0, 6, W, H - 1, S(base, -0.08f), B(0xFFFFFF, S(base, 0.07f)));
        R(0, 0, W, H, S(base, -0.36f));
        break;
    default: break;
    }
    // Every state ends with corner pixels of base shifted by -0.5.
    P(S(base, -0.5f));
}

void StylePainter::PaintOffice2003(std::int32_t s)
{
    st.mButtonRect = {0, 0, W, H};
    if (Checked()) {
        if (st.mHover)
            G(0, 0, W, H, 0x4E91FE, 0x8ED3FF);
        else
            G(0, 0, W, H, 0x8CD5FF, 0x55ADFF);
    } else {
        switch (s) {
        case eStateNormal:
            Region();
            G(0, 0, W, h2, S(base, 0.05f), base);
            G(0, h2, W, RoundEven(H / 2.0 + 1), S(base, -0.01f), S(base, -0.13f));
            // Tests st.mState rather than s, so a normal-look paint while mState is another state
            // still gets the border below.
            if (st.mState == eStateNormal)
                return; // no border in the normal look
            break;
        case eStateOver: G(0, 0, W, H, 0xCCF4FF, 0x91D0FF); break;
        case eStateDown: G(0, 0, W, H, 0x4E91FE, 0x8ED3FF); break;
        default: break;
        }
    }
    if (st.mState != eStateNormal || Checked())
        R(0, 0, W, H, 0x800000);
}

// Nine pixels per corner trace the rounded corners, x stepping in from the side as y moves away
// from the top or bottom; right-side pixels sit at W - x.
void StylePainter::DrawAquaCorners(ColorRef color)
{
    static constexpr int xs[] = {7, 6, 5, 4, 4, 3, 2, 2, 1};
    static constexpr int topYs[] = {1, 1, 2, 3, 4, 5, 6, 7, 8};
    const int bottomYs[] = {H - 3, H - 3, H - 4, H - 5, H - 6, H - 7, H - 8, H - 9, H - 10};
    for (int i = 0; i < 9; ++i) {
        d.SetPixel(xs[i], topYs[i], color);
        d.SetPixel(W - xs[i], topYs[i], color);
        d.SetPixel(xs[i], bottomYs[i], color);
        d.SetPixel(W - xs[i], bottomYs[i], color);
    }
}

void StylePainter::PaintAqua(std::int32_t s)
{
    SurfaceToAmbient();
    // Checked forces the down look; a focused or default button that is not down is drawn as
    // hover.
    if (Checked())
        s = eStateDown;
    if (s != eStateDown && FocusOrDefault())
        s = eStateOver;
    ColorRef face = base;
    float glossShift = 0.1f;
    if (s == eStateNormal) {
        Region();
    } else if (s == eStateOver) {
        face = 0xD58F54;
        glossShift = 0.18f;
    } else if (s == eStateDown) {
        face = S(0xD58F54, -0.1f);
        glossShift = 0.2f;
    }
    // The face is a rounded region with 18-px corners, starting one pixel in from the top and left
    // and extending past the right edge.
    d.FillRegion(RoundRectRegion(1, 1, W + 1, H - 1, 18, 18), face);

    // White gloss fading downwards, one line per row of the highlight region.
    const gdi::Region highlight = RoundRectRegion(4, 1, W - 4, 16, 16, 16);
    // For each of the 16 highlight rows, the scan finds the first x inside the region up to W/2
    // and draws one line from there to W - x + 1, so the gloss follows the rounded outline. Each
    // row is shifted a further -0.035, and a row with no inside pixel draws nothing.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x <= W / 2; ++x) {
            if (highlight.contains(x, y)) {
                L(x, y, W - x + 1, y, B(0xFFFFFF, S(S(face, 0.2f), -0.035f * y)));
                break;
            }
        }
    }

    const ColorRef gloss = S(face, glossShift);
    G(4, 10, W - 7, H - 15, face, S(gloss, 0.08f));
    L(5, H - 5, W - 4, H - 5, S(gloss, 0.08f));
    L(6, H - 4, W - 5, H - 4, S(gloss, 0.09f));
    L(8, H - 3, W - 7, H - 3, S(gloss, 0.1f));

    // In the normal state the top highlight line is derived from the gloss; in other states it is
    // a fixed colour.
    L(10, 1, W - 8, 1, s == eStateNormal ? S(gloss, 0.2f) : 0xFFC9C9);
    d.SetPixel(8, 1, S(face, -0.1f));
    d.SetPixel(W - 8, 1, S(face, -0.1f));

    // Disabled only lightens the outline and corner colour; the face and gloss are drawn the same.
    const ColorRef o = c.enabled ? face : S(face, 0.2f);
    const ColorRef outline = S(o, -0.34f);
    L(8, 0, W, 0, outline);
    L(8, H - 2, W - 7, H - 2, outline);
    L(W - 1, 9, W - 1, H - 9, outline);
    L(1, 9, 1, H - 9, outline);
    DrawAquaCorners(S(o, -0.4f));
}

void StylePainter::PaintSleek(std::int32_t s)
{
    if (Checked())
        s = eStateDown;
    switch (s) {
    case eStateNormal:
        Region();
        // Normal and hover draw the same gradient; only the normal state sets the window region.
        G(0, 0, W, H, base, S(base, 0.08f), gdHorizontal);
        break;
    case eStateOver: G(0, 0, W, H, base, S(base, 0.08f), gdHorizontal); break;
    case eStateDown: G(0, 0, W, H, S(base, -0.05f), S(base, 0.03f), gdHorizontal); break;
    default: break;
    }
    R(0, 0, W, H, 0x7D807E);
    if (FocusOrDefault() && st.ShowFocusRect && c.userMode && st.mParentActive)
        Focus(3);
}

void StylePainter::PaintKELVA(std::int32_t s, ColorRef frameOuter, ColorRef frameInner)
{
    // Disabled draws a flat face, two outlines and corner pixels, then returns before any frame or
    // focus drawing.
    if (!c.enabled) {
        Region();
        F(S(base, 0.03f));
        R(0, 0, W, H, S(base, -0.25f));
        R(1, 1, W - 2, H - 2, S(base, 0.25f));
        P(S(base, -0.03f));
        return;
    }
    // For H = 26, upperSide = 11 and lowerSide = 12; the 5-px side bands at x=1 and x=W-6 mirror
    // each other's colours.
    const int upperSide = RoundEven(H / 2.0 - 2);
    const int lowerSide = RoundEven(H - H / 2.0 - 1);
    switch (s) {
    case eStateNormal:
        Region();
        G(1, 1, W - 1, H, S(base, 0.05f), base);
        G(1, h2, W - 2, H - 2, S(base, -0.02f), S(base, -0.15f));
        R(0, 0, W, H, 0x707070);
        R(1, 1, W - 2, H - 2, 0xFFFFFF);
        break;
    case eStateOver:
        G(1, 1, W - 2, h2, 0xFFF7E4, 0xFFF3DA);
        G(1, h2, W - 2, H - 2, 0xFFE9C1, 0xFDE1AE);
        G(1, 3, 5, upperSide, 0xFFEECD, 0xFFF7E4, gdHorizontal);
        G(1, h2, 5, lowerSide, 0xFAD68F, S(0xFDE1AC, 0.01f), gdHorizontal);
        G(W - 6, 3, 5, upperSide, 0xFFF7E4, 0xFFEECD, gdHorizontal);
        G(W - 6, h2, 5, lowerSide, S(0xFDE1AC, 0.01f), 0xFAD68F, gdHorizontal);
        R(0, 0, W, H, 0xA77532);
        R(1, 1, W - 2, H - 2, 0xFFFFFF);
        break;
    case eStateDown:
        G(1, 1, W - 1, H, 0xF6E4C2, 0xF6E4C2);
        G(1, h2, W - 2, H - 2, 0xF0D29A, 0xF0D29A);
        R(0, 0, W, H, 0x5C411D);
        L(1, 1, W - 1, 1, 0xB39C71);
        L(1, 2, W - 1, 2, 0xD6C6A9);
        L(1, 3, W - 1, 3, 0xECD9B9);
        L(1, 1, 1, RoundEven(H / 2.0 - 1), 0xCFB073);
        G(1, 3, 5, upperSide, S(0xE6C891, 0.02f), S(0xF6E4C2, -0.01f), gdHorizontal);
        G(1, h2, 5, lowerSide, S(0xDCAB4E, 0.02f), S(0xF0D29A, -0.01f), gdHorizontal);
        G(W - 6, 3, 5, upperSide, S(0xF6E4C2, -0.01f), S(0xE6C891, 0.02f), gdHorizontal);
        G(W - 6, h2, 5, lowerSide, S(0xF0D29A, -0.01f), S(0xDCAB4E, 0.02f), gdHorizontal);
        break;
    default: break;
    }
    // The frame colours come from the caller, so eVistaAero and eKELVA differ only here, in the
    // normal state with focus or default.
    if (st.mParentActive) {
        if (FocusOrDefault() && s == eStateNormal) {
            R(0, 0, W, H, frameOuter);
            R(1, 1, W - 2, H - 2, frameInner);
        }
        if (st.ShowFocusRect && st.mHasFocus)
            d.DrawFocusRect({2, 2, W - 2, H - 2});
    }
    P(0xBE965F);
}

} // namespace

// A fresh painter per call, so the size and base colour are read again every time.
void PaintButtonFace(PaintContext& context, std::int32_t s)
{
    StylePainter(context).Paint(s);
}

StyleColors StyleColorsOf(std::int32_t style)
{
    // eVistaAero's back colour is computed with ShiftColor on each call. Styles without a case,
    // including eStandard, eFlat and the two hover styles, get the system button colours, and
    // there the flag is true only for eStandard and eFlat.
    switch (style) {
    case eWindowsXP: return {0xE7EBEC, kSysButtonText, false};
    case eXPToolbar: return {0xECF1F1, kSysButtonText, false};
    case eVistaAero: return {OleColor(ShiftColor(0xD4D4D4, 0.06f)), kSysButtonText, false};
    case eAOL: return {0xAA6D00, 0xFFFFFF, true};
    case eInstallShield: return {0xE1D6D5, kSysButtonText, true};
    case eOutlook2007:
    case eGelButton: return {0xFFD1AD, kSysButtonText, false};
    case eVisualStudio: return {kSysButtonFace, kSysButtonText, false};
    case eOffice2003: return {0xFCE1CA, kSysButtonText, false};
    case eAqua: return {0xD0D0D0, kSysButtonText, false};
    case eSleek: return {0xE6CAA7, kSysButtonText, true};
    case eKELVA: return {0x9EF0FE, kSysButtonText, false};
    default: return {kSysButtonFace, kSysButtonText, style == eStandard || style == eFlat};
    }
}

} // namespace kelva_btn
