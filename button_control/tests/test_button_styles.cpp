/*
 * Checks the look of every button style pixel by pixel. RenderButtonFace paints one style in one
 * PreviewState at a given size without a widget. At turns each pixel into a COLORREF, or -2 where
 * the window region cuts it away, so expected colours are written in BBGGRR order. They are often
 * derived with ShiftColor, BlendColors, GradientPixels or the translated system colours. Further
 * tests check gradient ends, the checked look in check-box mode, state that painting writes back
 * into the control, and the size of the gallery sheet, which is also saved as a PNG.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <tuple>

#include "button_control/button_gallery.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "button_control/system_colors.h"

using namespace kelva_btn;

namespace {

constexpr int W = 96, H = 26;

// The pixel as COLORREF, or -2 where the window region leaves it out.
ColorRef At(const QImage& face, int x, int y)
{
    // Alpha 0 marks pixels outside the window region. Otherwise red goes to the low byte:
    // qRgb(0x11, 0x22, 0x33) gives 0x332211.
    const QRgb p = face.pixel(x, y);
    if (qAlpha(p) == 0)
        return -2;
    return qRed(p) + 256 * qGreen(p) + 65536 * qBlue(p);
}

// Entry i of n + 1 of a gradient from c1 to c2.
ColorRef GradientAt(ColorRef c1, ColorRef c2, int i, int n)
{
    // A 1-wide, n + 1-tall gradient, so entry i is row i. Its pixel holds red in bits 16 to 23 and
    // is reordered to COLORREF: 0x112233 becomes 0x332211.
    const std::uint32_t p = GradientPixels(1, n + 1, c1, c2, gdVertical)[size_t(i)];
    return ColorRef(((p >> 16) & 0xFF) + 256 * ((p >> 8) & 0xFF) + 65536 * (p & 0xFF));
}

ColorRef Sys(OleColor c)
{
    return TranslateColor(c);
}

ColorRef S(ColorRef c, float f)
{
    return ShiftColor(c, f);
}

struct Pixel {
    int x, y;
    ColorRef colour; // -2: outside the window region
};

// One style and state with the pixels sampled from its face.
struct StyleCase {
    std::int32_t style;
    PreviewState state;
    std::vector<Pixel> pixels;
};

// Labels a failing pixel with the style and state names and its coordinates.
std::string Describe(const StyleCase& c, const Pixel& p)
{
    return (StyleName(c.style) + " " + PreviewStateName(c.state)).toStdString() + " at " +
           std::to_string(p.x) + "," + std::to_string(p.y);
}

} // namespace

TEST(ButtonStyles, PixelsTheStylesFix)
{
    using PS = PreviewState;
    // The system face colour is translated once, so expectations follow the palette the tests run
    // under.
    const ColorRef face = Sys(kSysButtonFace);
    const ColorRef office = 0xFCE1CA, kelva = 0x9EF0FE, aqua = 0xD0D0D0, hoverAqua = 0xD58F54;
    const ColorRef aol = 0xAA6D00, shield = 0xE1D6D5, outlook = 0xFFD1AD, gel = 0xFFD1AD, sleek = 0xE6CAA7;
    // The palette's Window colour shows where a style leaves the surface around its face
    // unpainted, as AOL does beside its shadow.
    const ColorRef ambient = [] {
        const QColor c = QApplication::palette().color(QPalette::Window);
        return ColorRef(c.red() + 256 * c.green() + 65536 * c.blue());
    }();
    // The samples are mostly corners, the pixel at (1, 1) inside the frame, x 5 on the top row
    // beyond any rounded corner, and the centre. A shifted colour such as S(kelva, -0.25f) is
    // computed by ShiftColor here rather than written as a literal.
    const StyleCase cases[] = {
        // Raised 3-D edge; pressed: black frame with grey inner frame.
        {eStandard, PS::Normal, {{0, 0, Sys(0x80000016)}, {W - 1, H - 1, Sys(0x80000015)}, {1, 1, Sys(0x80000014)}}},
        {eStandard, PS::Pressed, {{0, 0, 0x000000}, {1, 1, 0x99A8AC}, {W / 2, 3, face}}},
        // Thin raised edge; pressed: white frame under a grey top-left line.
        {eFlat, PS::Normal, {{0, 0, Sys(0x80000014)}, {W - 1, H - 1, Sys(0x80000010)}}},
        {eFlat, PS::Pressed, {{0, 0, Sys(kSysGrayText)}, {W - 1, H - 1, 0xFFFFFF}}},
        {e3DHover, PS::Normal, {{0, 0, face}, {W - 1, H - 1, face}}},
        {e3DHover, PS::Hover, {{0, 0, Sys(0x80000016)}, {W - 1, H - 1, Sys(0x80000015)}}},
        {eFlatHover, PS::Normal, {{0, 0, face}}},
        {eFlatHover, PS::Hover, {{0, 0, Sys(0x80000014)}, {W - 1, H - 1, Sys(0x80000010)}}},
        // XP: dark blue frame, lightened corner pixels, one cut pixel per corner.
        {eWindowsXP, PS::Normal, {{0, 0, -2}, {W - 1, H - 1, -2}, {1, 1, S(0x743C00, 0.3f)}, {5, 0, 0x743C00}}},
        {eWindowsXP, PS::Hover, {{5, H - 2, 0x0097E5}, {5, 1, 0xCFF0FF}}},
        {eWindowsXP, PS::Focused, {{5, H - 2, 0xEE8269}, {5, 1, 0xFFE7CE}}},
        {eWindowsXP, PS::Disabled, {{5, 0, S(0xE7EBEC, -0.1f)}, {W / 2, H / 2, S(0xE7EBEC, 0.03f)}}},
        {eXPToolbar, PS::Normal, {{0, 0, -2}, {1, 0, -2}, {0, 1, -2}, {W / 2, H / 2, 0xECF1F1}}},
        {eXPToolbar, PS::Hover, {{W / 2, 0, 0xC3CECE}, {1, 1, S(0xC9D4D4, -0.05f)}}},
        {eXPToolbar, PS::Pressed, {{W / 2, 0, 0x929D9D}, {W / 2, H / 2, 0xDDE4E5}}},
        {eVistaAero, PS::Focused, {{5, 0, 0xA77532}, {5, 1, 0xFBD848}, {1, 1, 0xBE965F}}},
        // AOL: face over a three-step shadow; pressed moves it onto the shadow.
        {eAOL, PS::Normal, {{0, 0, S(aol, 0.3f)}, {W / 2, H / 2, aol}, {W - 2, H / 2, 0xC0C0C0}, {W - 4, H / 2, 0x808080}, {W - 1, H / 2, ambient}}},
        {eAOL, PS::Pressed, {{1, 1, ambient}, {3, 3, S(aol, 0.3f)}, {W / 2, H / 2, aol}}},
        {eInstallShield, PS::Normal,
         {{5, 0, S(shield, -0.2f)}, {5, H - 1, S(shield, -0.25f)}, {1, 1, S(shield, 0.05f)}, {0, 0, -2}}},
        {eInstallShield, PS::Pressed, {{5, 0, S(shield, -0.23f)}, {5, H - 1, S(shield, -0.4f)}}},
        {eOutlook2007, PS::Normal, {{5, 0, S(outlook, -0.34f)}, {W - 1, H / 2, S(outlook, -0.34f)}}},
        {eVistaToolbar, PS::Normal, {{0, 0, -2}, {W / 2, H / 2, face}}},
        {eVistaToolbar, PS::Hover, {{5, 0, 0xCA9E61}, {5, 1, 0xFFFFFF}, {1, 1, S(0xCA9E61, 0.3f)}}},
        {eVisualStudio, PS::Hover, {{0, 0, 0xC56A31}, {W / 2, H / 2, 0xEED2C1}}},
        {eVisualStudio, PS::Pressed, {{0, 0, 0x6F4B4B}, {W / 2, H / 2, 0xE2B598}}},
        {eVisualStudio, PS::Normal, {{W / 2, 0, BlendColors(S(face, 0.26f), 0xFFFFFF)}, {W / 2, H - 1, face}}},
        {eGelButton, PS::Normal, {{0, 0, -2}, {5, 0, S(gel, -0.33f)}, {1, 1, S(gel, -0.5f)}}},
        {eGelButton, PS::Pressed, {{5, 0, S(gel, -0.36f)}, {W / 2, 5, S(gel, -0.03f)}}},
        // Office 2003: no border in the normal look, navy border otherwise.
        {eOffice2003, PS::Normal, {{0, 0, S(office, 0.05f)}, {W - 1, 0, S(office, 0.05f)}}},
        {eOffice2003, PS::Hover, {{0, 0, 0x800000}, {W - 1, H - 1, 0x800000}, {W / 2, 1, GradientAt(0xCCF4FF, 0x91D0FF, 1, H - 1)}}},
        {eOffice2003, PS::Pressed, {{W / 2, 0, 0x800000}}},
        {eAqua, PS::Normal, {{0, 0, -2}, {W / 2, 0, S(aqua, -0.34f)}, {7, 1, S(aqua, -0.4f)}}},
        {eAqua, PS::Hover, {{W / 2, 0, S(hoverAqua, -0.34f)}, {1, 8, S(hoverAqua, -0.4f)}}},
        {eAqua, PS::Focused, {{W / 2, 0, S(hoverAqua, -0.34f)}}}, // focus shows the hover face
        {eSleek, PS::Normal,
         {{0, 0, 0x7D807E}, {W - 1, H / 2, 0x7D807E}, {1, H / 2, GradientAt(sleek, S(sleek, 0.08f), 1, W - 1)}}},
        // KELVA: grey frame with white inner line; focus turns them orange and yellow.
        {eKELVA, PS::Normal, {{0, 0, -2}, {5, 0, 0x707070}, {5, 1, 0xFFFFFF}, {1, 1, 0xBE965F}}},
        {eKELVA, PS::Focused, {{5, 0, 0x69B4F1}, {5, 1, 0x9EF0FE}, {1, 1, 0xBE965F}}},
        {eKELVA, PS::Hover, {{5, 0, 0xA77532}, {5, 1, 0xFFFFFF}}},
        {eKELVA, PS::Pressed, {{5, 0, 0x5C411D}, {5, 1, 0xB39C71}, {10, 3, 0xECD9B9}}},
        {eKELVA, PS::Disabled,
         {{5, 0, S(kelva, -0.25f)}, {5, 1, S(kelva, 0.25f)}, {1, 1, S(kelva, -0.03f)}, {W / 2, H / 2, S(kelva, 0.03f)}}},
    };
    // Every case renders a fresh 96 × 26 face without a caption. On failure both colours are
    // printed in hex for comparison with the BBGGRR literals.
    for (const StyleCase& c : cases) {
        const QImage img = RenderButtonFace(c.style, c.state, {W, H}, QString());
        for (const Pixel& p : c.pixels) {
            EXPECT_EQ(At(img, p.x, p.y), p.colour)
                << Describe(c, p) << std::hex << " got " << At(img, p.x, p.y) << " want " << p.colour;
        }
    }
}

TEST(ButtonStyles, GradientEnds)
{
    // Office 2003 with H 25: rows 0..11 upper gradient, lower from row 12 for 14 rows.
    const ColorRef office = 0xFCE1CA;
    // At height 25, rows 0 to 11 run from S(office, 0.05f) to office.
    QImage img = RenderButtonFace(eOffice2003, PreviewState::Normal, {80, 25}, QString());
    EXPECT_EQ(At(img, 3, 0), S(office, 0.05f));
    EXPECT_EQ(At(img, 3, 11), office);
    // The lower gradient starts at row 12 with S(office, -0.01f).
    EXPECT_EQ(At(img, 3, 12), S(office, -0.01f));
    // The lower gradient is computed for 14 rows but only 13 fit. Row 24 is entry 12 of 14, one
    // step short of S(office, -0.13f).
    EXPECT_EQ(At(img, 3, 24), GradientAt(S(office, -0.01f), S(office, -0.13f), 12, 13));
    // Outlook 2007 hover, H 27: upper part round(27 / 2.7) = 10 rows.
    img = RenderButtonFace(eOutlook2007, PreviewState::Hover, {80, 27}, QString());
    // Upper part rows 0 to 9: row 1 is entry 1 of 10, and row 9 reaches the end colour 0xACEAFF.
    EXPECT_EQ(At(img, 3, 1), GradientAt(0xE1FFFF, 0xACEAFF, 1, 9));
    EXPECT_EQ(At(img, 3, 9), 0xACEAFF);
    // Row 10 starts the lower part.
    EXPECT_EQ(At(img, 3, 10), 0x67D7FF);
    // KELVA hover: side shading from the left edge inwards.
    img = RenderButtonFace(eKELVA, PreviewState::Hover, {80, 26}, QString());
    // The left shading runs from x 1 to x 5, so x 2 is entry 1 and x 5 is the inner colour.
    EXPECT_EQ(At(img, 2, 5), GradientAt(0xFFEECD, 0xFFF7E4, 1, 4));
    EXPECT_EQ(At(img, 5, 5), 0xFFF7E4);
    // On the right it mirrors at x ↔ 79 − x, so x 77 matches x 2: entry 3 of the inner-to-edge
    // gradient.
    EXPECT_EQ(At(img, 77, 5), GradientAt(0xFFF7E4, 0xFFEECD, 3, 4));
}

TEST(ButtonStyles, CheckedLooks)
{
    // Each sampled pixel is the pressed border colour from the case list above, showing that
    // checked looks like pressed.
    for (auto [style, x, y, colour] : {std::tuple{eKELVA, 5, 0, ColorRef(0x5C411D)},
                                      std::tuple{eOffice2003, 0, 0, ColorRef(0x800000)}}) {
        ctlKELVA_Btn_09 button;
        button.resize(W, H);
        button.setButtonStyle(style);
        button.setCheckBoxMode(true);
        button.setValue(true);
        // Checking the value in check-box mode switches the state to eStateDown.
        EXPECT_EQ(button.buttonState().mState, eStateDown) << StyleName(style).toStdString();
        EXPECT_EQ(At(button.renderedFace(), x, y), colour) << StyleName(style).toStdString();
    }
    ctlKELVA_Btn_09 standard; // keeps its own checked look
    standard.resize(W, H);
    standard.setButtonStyle(eStandard);
    standard.setCheckBoxMode(true);
    standard.setValue(true);
    // eStandard keeps eStateNormal and shows its check by lightening the face by 0.02.
    EXPECT_EQ(standard.buttonState().mState, eStateNormal);
    EXPECT_EQ(At(standard.renderedFace(), W / 2, H / 2), S(Sys(kSysButtonFace), 0.02f));
}

TEST(ButtonStyles, SideEffectsOfPainting)
{
    ctlKELVA_Btn_09 button;
    button.resize(W, H);
    button.setButtonStyle(eXPToolbar);
    ButtonState& st = button.buttonState();
    // The state is forced directly so a single RedrawButton paints the pressed toolbar look.
    st.mHover = st.mPressed = true;
    st.mState = eStateDown;
    button.RedrawButton();
    EXPECT_EQ(button.ForeColor(), 0xFFFFFFu); // the pressed toolbar caption is white
    st.mPressed = false;
    st.mState = eStateOver;
    button.RedrawButton();
    // After the hover repaint, ForeColor returns to kSysButtonText itself, not its translated
    // colour.
    EXPECT_EQ(button.ForeColor(), kSysButtonText);

    // 17 is one past eKELVA, which is 16.
    button.setButtonStyle(enumButtonStlyes(17)); // no painter: only the cleared surface
    const QImage img = button.renderedFace();
    // With no painter, the corner, the opposite corner and the top middle are all the same cleared
    // colour.
    EXPECT_EQ(At(img, 0, 0), At(img, W - 1, H - 1));
    EXPECT_EQ(At(img, 0, 0), At(img, W / 2, 2));
}

TEST(ButtonStyles, GallerySheet)
{
    const QImage sheet = RenderGallery();
    ASSERT_FALSE(sheet.isNull());
    // Left next to the test binaries for a look at all styles.
    EXPECT_EQ(sheet.size(), QSize(110 + 5 * 104 + 8, 20 + 17 * 34 + 8));
    // The sheet is saved next to the test binary, so the run needs write access there.
    EXPECT_TRUE(sheet.save(QDir(QCoreApplication::applicationDirPath()).filePath("button_gallery.png")));
}
