/*
 * Checks the text members of clsEnhMetaFile by drawing on a CanvasPage, closing it and reading the
 * recorded font, text, frame and gradient records back. Fonts live in a pool on the canvas. Texts
 * in one font reuse the pooled font, the system font is selected again after each call, and the
 * pooled fonts are deleted when the page closes. TextBox breaks words into lines and can draw a
 * frame and a gradient. NumberBox shows a number only when it fits on one line of its box, and
 * TextSizeDC measures text without adding to the pool.
 */
#include "canvas/printer_font.h"
#include "canvas_page.h"
#include "platform/emf/emf_dump.h"

#include <QString>

using namespace canvas_test;

namespace {

// Expects exactly one font record and returns an empty LogFontW when there is none, so the
// callers' field checks fail instead of indexing an empty vector.
emf::LogFontW onlyFont(const std::vector<emf::EmfRecord>& records)
{
    const auto fonts = ofType(records, emf::EMR_EXTCREATEFONTINDIRECTW);
    EXPECT_EQ(fonts.size(), 1u);
    return fonts.empty() ? emf::LogFontW{} : data<emf::FontArg>(fonts[0]).font;
}

} // namespace

// The height is minus points × dpiY / 72, rounded: 10 pt at 600 dpi is −83.3, giving −83; 9 pt
// gives −75; 11 pt at 300 dpi is −45.8, giving −46. Size 0 gives the 10-point height. Width 0
// leaves the width to GDI, charSet 1 is GDI's default charset, and outPrecision 7 asks for
// TrueType fonts only.
TEST(CanvasText, FontHeightFromPointsAndTheVerticalResolution)
{
    struct Case {
        int dpiY, size, height;
    } cases[] = {{600, 10, -83}, {600, 9, -75}, {300, 11, -46}, {600, 0, -83}};
    for (const Case& k : cases) {
        CanvasPage page(600, k.dpiY);
        clsEnhMetaFile& c = page.canvas();
        ASSERT_TRUE(page.open());
        std::string font = "Times New Roman";
        ASSERT_TRUE(c.SetText("Text", 100, 100, 0, k.size, font, 0, 400, 0));
        const emf::LogFontW f = onlyFont(page.close());
        EXPECT_EQ(f.height, k.height) << k.dpiY << " dpi, " << k.size << " pt";
        EXPECT_EQ(f.width, 0);
        EXPECT_EQ(f.charSet, 1);
        EXPECT_EQ(f.outPrecision, 7);
        EXPECT_EQ(f.faceName, u"Times New Roman");
    }
}

// 1000 and 500 tenths become 2362 and 1181 at 600 dpi. Escapement and orientation 900 are tenths
// of a degree, so the text runs at 90 degrees, and weight 700 is bold. Afterwards the system font
// is selected again, while the created font stays in the pool as the only live object until close
// deletes it.
TEST(CanvasText, SetTextWritesAtItsCornerWithTheGivenFontAndLeavesNothingBehind)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    c.TextColor(255);
    std::string font;  // empty: the printer's font, written back
    ASSERT_TRUE(c.SetText("Grüße ∅", 1000, 500, 900, 12, font, -1, 700, 1));
    EXPECT_EQ(font, canvas::CurrentPrinterFont().name);
    EXPECT_EQ(c.dc()->GetCurrentObject(gdi::ObjectKind::Font), gdi::GetStockObject(gdi::SYSTEM_FONT));
    // Only the font of the page's pool lives on, until the page closes.
    EXPECT_EQ(c.pooledObjects(), 1u);
    EXPECT_EQ(c.dc()->liveObjectCount(), c.pooledObjects());
    const auto records = page.close();
    const emf::LogFontW f = onlyFont(records);
    EXPECT_EQ(f.escapement, 900);
    EXPECT_EQ(f.orientation, 900);
    EXPECT_EQ(f.weight, 700);
    EXPECT_EQ(f.italic, 1);
    EXPECT_EQ(f.underline, 1);
    const auto texts = ofType(records, emf::EMR_EXTTEXTOUTW);
    ASSERT_EQ(texts.size(), 1u);
    const emf::TextArg& t = data<emf::TextArg>(texts[0]);
    EXPECT_EQ(t.text, u"Grüße ∅") << "UTF-16 keeps every character";
    EXPECT_EQ(t.reference.x, 2362);
    EXPECT_EQ(t.reference.y, 1181);
    EXPECT_EQ(liveObjects(records), 0);
}

// The box is 150 tenths wide, narrow enough that the seven words need more than two text records
// whatever the format. The frame argument 0 draws no polyline.
TEST(CanvasText, TextBoxWrapsWordsAlsoWhenTheFormatAlreadyAsksForIt)
{
    // Format 16 (word break) must not become single line.
    for (int16_t format : {int16_t(0), int16_t(1), int16_t(16)}) {
        CanvasPage page;
        clsEnhMetaFile& c = page.canvas();
        ASSERT_TRUE(page.open());
        std::string font = "Arial";
        ASSERT_TRUE(c.TextBox("one two three four five six seven", 100, 100, 250, 900, 0, 10, font, 0, 400, 0,
                              format, 0));
        const auto records = page.close();
        const auto texts = ofType(records, emf::EMR_EXTTEXTOUTW);
        EXPECT_GT(texts.size(), 2u) << "format " << format;
        EXPECT_EQ(ofType(records, emf::EMR_POLYLINE16).size(), 0u);
        EXPECT_EQ(liveObjects(records), 0);
    }
}

// A number is drawn whole on one line of its box or replaced: a text box
// breaks a word wider than its box into lines and cuts the digits of the
// lines below its height. The widest box that still breaks it and the
// narrowest that holds it are found from the text box itself.
TEST(CanvasText, NumberBoxDrawsTheNumberWholeOrWhatStandsInstead)
{
    const std::string number = "2000000.000";
    // Counts the text records TextBox writes for the number at 9 pt bold in a box of the given
    // width.
    const auto lines = [&](int width) {
        CanvasPage page;
        clsEnhMetaFile& c = page.canvas();
        EXPECT_TRUE(page.open());
        std::string font = "Arial";
        EXPECT_TRUE(c.TextBox(number, 100, 100, 100 + width, 900, 0, 9, font, 0, 700, 0, 0, 0));
        return ofType(page.close(), emf::EMR_EXTTEXTOUTW).size();
    };
    int holds = 100; // tenths of a millimetre: the narrowest box that holds the number on one line
    // Widens the box one tenth at a time until the number fits on one line. It stops at 1000, so a
    // number that never fits fails the assertion below instead of looping.
    while (lines(holds) > 1 && holds < 1000)
        ++holds;
    ASSERT_LT(holds, 1000);
    // One tenth narrower must still break the number, so holds is exactly the boundary.
    ASSERT_GT(lines(holds - 1), 1u);
    // Checks 30 and 1 tenths on each side of the boundary. Below it, NumberBox draws the
    // replacement text and sets replaced; at or above it, NumberBox draws the number and clears
    // replaced, which starts true so that clearing it shows.
    for (int width : {holds - 30, holds - 1, holds, holds + 30}) {
        SCOPED_TRACE(width);
        CanvasPage page;
        clsEnhMetaFile& c = page.canvas();
        ASSERT_TRUE(page.open());
        std::string font = "Arial";
        bool replaced = true;
        ASSERT_TRUE(c.NumberBox(number, "-----", replaced, 100, 100, 100 + width, 900, 9, font, 0, 700, 0, 0, 0));
        const auto records = page.close();
        const auto texts = ofType(records, emf::EMR_EXTTEXTOUTW);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(emf::ToUtf8(data<emf::TextArg>(texts[0]).text), width >= holds ? number : "-----");
        EXPECT_EQ(replaced, width < holds);
        EXPECT_EQ(liveObjects(records), 0);
    }
}

// A company or customer name is data: "&" is a character, not an access key.
TEST(CanvasText, AmpersandIsDrawnAsText)
{
    // Each name must come back unchanged when the text records are joined in order, so "A&&B"
    // keeps both ampersands and "&x" its leading one. The box is 1800 tenths wide.
    for (const char* name : {"M\xC3\xBCller & S\xC3\xB6hne GmbH", "A&&B", "&x"}) {
        CanvasPage page;
        clsEnhMetaFile& c = page.canvas();
        ASSERT_TRUE(page.open());
        std::string font = "Arial";
        ASSERT_TRUE(c.TextBox(name, 100, 100, 1900, 400, 0, 10, font, 0, 400, 0, 0, 0));
        const auto records = page.close();
        std::u16string drawn;
        for (const auto& t : ofType(records, emf::EMR_EXTTEXTOUTW))
            drawn += data<emf::TextArg>(t).text;
        EXPECT_EQ(QString::fromStdU16String(drawn), QString::fromUtf8(name));
    }
}

// Format 1 centres each line in the box from 236 to 2598 pixels, so its reference x lies well
// right of the left edge; format 0 starts at the left edge. Frame 1 records a five-point polyline
// and frame 2 a rectangle.
TEST(CanvasText, TextBoxCentresItsLinesAndDrawsTheFrame)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    std::string font = "Arial";
    ASSERT_TRUE(c.TextBox("ab", 100, 100, 1100, 600, 0, 10, font, 0, 400, 0, 1, 1));
    ASSERT_TRUE(c.TextBox("ab", 100, 100, 1100, 600, 0, 10, font, 0, 400, 0, 0, 2));
    const auto records = page.close();
    const auto frames = ofType(records, emf::EMR_POLYLINE16);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(data<emf::PolyArg>(frames[0]).points.size(), 5u);
    EXPECT_EQ(ofType(records, emf::EMR_RECTANGLE).size(), 1u);
    const auto texts = ofType(records, emf::EMR_EXTTEXTOUTW);
    ASSERT_EQ(texts.size(), 2u);
    const int left = 236, right = 2598;
    const int centred = data<emf::TextArg>(texts[0]).reference.x;
    EXPECT_GT(centred - left, 900) << "centred, not at the left edge";
    EXPECT_LT(centred, right);
    EXPECT_EQ(data<emf::TextArg>(texts[1]).reference.x, left);
    // The frame uses the objects selected between calls: no pen or brush is made.
    EXPECT_EQ(ofType(records, emf::EMR_CREATEPEN).size(), 0u);
    EXPECT_EQ(ofType(records, emf::EMR_CREATEBRUSHINDIRECT).size(), 0u);
}

// At 254 dpi the box is 100 pixels wide, so frame 1 gets 101 gradient lines, while frame 2, a
// filled frame, gets none and creates no brush. Begin and end are the same blue, so every line has
// that colour.
TEST(CanvasText, TextBoxGradientExceptUnderAFilledFrame)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    c.GradientFill(true);
    c.BeginColor(gdi::RGB(0, 0, 255));
    c.EndColor(gdi::RGB(0, 0, 255));
    ASSERT_TRUE(page.open());
    std::string font = "Arial";
    ASSERT_TRUE(c.TextBox("x", 100, 100, 200, 150, 0, 10, font, 0, 400, 0, 0, 1));
    const std::size_t withFrame1 = gradientLines(page.close(), true).size();
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.TextBox("x", 100, 100, 200, 150, 0, 10, font, 0, 400, 0, 0, 2));
    const auto records = page.close();
    EXPECT_EQ(gradientLines(records, true).size(), 0u) << "no gradient under frame 2";
    EXPECT_EQ(ofType(records, emf::EMR_CREATEBRUSHINDIRECT).size(), 0u);
    EXPECT_EQ(withFrame1, 101u) << "101 gradient lines under frame 1";
}

// Texts in one font make it once; it stays selected between them and is
// deleted when the page closes. Another font is made once more.
TEST(CanvasText, TextsOfOneFontMakeItOnce)
{
    // SetText and TextBox in 10 pt Arial at weight 400 share one font, 12 pt bold Times New Roman
    // creates the second, and the last Arial text finds the first font again in the pool.
    // TextSizeDC in Courier New adds nothing to the pool.
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    std::string arial = "Arial", times = "Times New Roman";
    ASSERT_TRUE(c.SetText("a", 100, 100, 0, 10, arial, 0, 400, 0));
    ASSERT_TRUE(c.TextBox("b", 100, 200, 900, 300, 0, 10, arial, 0, 400, 0, 0, 1));
    ASSERT_TRUE(c.SetText("c", 100, 400, 0, 12, times, 0, 700, 0));
    ASSERT_TRUE(c.SetText("d", 100, 500, 0, 10, arial, 0, 400, 0));
    float width = 0, height = 0;
    ASSERT_TRUE(c.TextSizeDC("measured", -80, "Courier New", width, height, 400));
    EXPECT_EQ(c.pooledObjects(), 2u) << "measuring makes no font";
    const auto records = page.close();
    const auto fonts = ofType(records, emf::EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(data<emf::FontArg>(fonts[0]).font.faceName, u"Arial");
    EXPECT_EQ(data<emf::FontArg>(fonts[1]).font.faceName, u"Times New Roman");
    EXPECT_EQ(ofType(records, emf::EMR_EXTTEXTOUTW).size(), 4u);
    EXPECT_EQ(ofType(records, emf::EMR_DELETEOBJECT).size(), 2u) << "both fonts die with the page";
}

// A positive size is a height in pixels, so 12 gives text about 12 pixels tall, and −100 gives
// text taller than 100. The second string has twice the words at about 100/12 the scale, so it
// must be wider than 80 % of 2 × width × 100/12. After measuring, the system font is selected and
// no object is left alive.
TEST(CanvasText, TextSizeDCMeasuresInReferencePixels)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    float width = 0, height = 0;
    EXPECT_FALSE(c.TextSizeDC("Hello", -50, "Arial", width, height, 400)) << "no page open";
    ASSERT_TRUE(page.open());
    ASSERT_TRUE(c.TextSizeDC("Hello", 12, "Arial", width, height, 400));
    EXPECT_NEAR(height, 12, 1) << "a font 12 pixels high, not 12 points";
    float wide = 0, tall = 0;
    ASSERT_TRUE(c.TextSizeDC("Hello Hello", -100, "Arial", wide, tall, 700));
    EXPECT_GT(wide, 2 * width * 100 / 12 * 0.8);
    EXPECT_GT(tall, 100);
    EXPECT_EQ(c.dc()->GetCurrentObject(gdi::ObjectKind::Font), gdi::GetStockObject(gdi::SYSTEM_FONT));
    EXPECT_EQ(c.dc()->liveObjectCount(), 0u);
    page.close();
}
