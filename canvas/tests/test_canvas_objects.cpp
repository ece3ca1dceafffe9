// Fewer records for the same page: gradient bands instead of one-pixel
// lines, pens and brushes made once per page and selected when wanted.
#include "canvas_page.h"

#include "platform/emf/player/render.h"
#include "platform/gdi/emf_recorder.h"

#include <QImage>

#include <algorithm>
#include <map>

using namespace canvas_test;
using gdi::RGB;

namespace {

// At 254 dpi one pixel of the reference device is 0.1 mm.
QImage renderAt(const emf::EmfDocument& doc, double dpi) { return emf::RenderToImage(doc, dpi); }

// Pens and brushes alive at most at one time while the page was drawn.
int mostAlive(const std::vector<emf::EmfRecord>& records)
{
    int alive = 0, most = 0;
    for (const emf::EmfRecord& r : records) {
        if (r.type == emf::EMR_CREATEPEN || r.type == emf::EMR_CREATEBRUSHINDIRECT)
            most = std::max(most, ++alive);
        if (r.type == emf::EMR_DELETEOBJECT)
            --alive;
    }
    return most;
}

} // namespace

// A gradient band covers the pixels of the one-pixel lines it stands for:
// the same gradient drawn line by line, each line with its own pen as the
// filler drew it before, shows the same image on the reference device.
TEST(CanvasObjects, GradientBandsShowThePixelsOfTheirLines)
{
    struct Case {
        int kind;
        int32_t begin, end;
        std::size_t mostBands;  // 0: as many as lines
    } cases[] = {
        {0, RGB(0, 0, 0), RGB(255, 255, 255), 0}, {1, RGB(200, 0, 0), RGB(0, 0, 100), 0},
        {2, RGB(0, 0, 0), RGB(255, 255, 255), 0}, {3, RGB(10, 20, 30), RGB(10, 20, 200), 0},
        {4, RGB(0, 0, 0), RGB(255, 255, 255), 0}, {5, RGB(255, 255, 0), RGB(0, 0, 255), 0},
        {0, RGB(90, 90, 90), RGB(90, 90, 90), 1},  // one colour: one band
        {3, RGB(90, 90, 90), RGB(90, 92, 90), 6},  // three colours, from each edge inwards
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        CanvasPage page(254, 254);
        clsEnhMetaFile& c = page.canvas();
        c.BeginColor(k.begin);
        c.EndColor(k.end);
        c.GradientType(k.kind);
        c.GradientFill(true);
        ASSERT_TRUE(page.open());
        std::string font = "Arial";
        // Without text and frame a text box draws its gradient alone.
        ASSERT_TRUE(c.TextBox("", 100, 100, 357, 180, 0, 10, font, 0, 400, 0, 0, 0));
        const auto& records = page.close();
        const auto bands = ofType(records, emf::EMR_RECTANGLE);
        if (k.mostBands) {
            EXPECT_LE(bands.size(), k.mostBands);
        }

        // The same gradient as one-pixel lines, each with its own pen.
        gdi::EmfRecorder lines(page.file("lines.emf"), {0, 0, 10000, 10000}, {}, gdi::virtualA4(254, 254));
        std::map<uint32_t, uint32_t> colourOf;
        uint32_t colour = 0;
        for (const emf::EmfRecord& r : records) {
            if (r.type == emf::EMR_CREATEBRUSHINDIRECT)
                colourOf[data<emf::BrushArg>(&r).index] = data<emf::BrushArg>(&r).color;
            if (r.type == emf::EMR_SELECTOBJECT && colourOf.count(data<emf::ValueArg>(&r).value))
                colour = colourOf[data<emf::ValueArg>(&r).value];
            if (r.type != emf::EMR_RECTANGLE)
                continue;
            const emf::RectL b = data<emf::RectArg>(&r).rect;
            const bool vertical = k.kind % 2 == 0;
            for (int32_t i = vertical ? b.left : b.top; i < (vertical ? b.right : b.bottom) - 1; ++i) {
                const gdi::HPEN pen = lines.CreatePen(gdi::PS_SOLID, 1, colour);
                const gdi::HGDIOBJ old = lines.SelectObject(gdi::HGDIOBJ(pen));
                // MoveTo and LineTo: the player draws those as GDI does, start pixel in, end pixel out.
                lines.MoveToEx(vertical ? i : b.left, vertical ? b.top : i);
                lines.LineTo(vertical ? i : b.right - 1, vertical ? b.bottom - 1 : i);
                lines.SelectObject(old);
                lines.DeleteObject(gdi::HGDIOBJ(pen));
            }
        }
        ASSERT_TRUE(lines.close());
        emf::EmfDocument expected;
        std::string error;
        ASSERT_TRUE(emf::ReadEmfFile(page.file("lines.emf"), expected, error)) << error;
        const QImage banded = renderAt(page.document(), 254), lined = renderAt(expected, 254);
        ASSERT_EQ(banded.size(), lined.size());
        int differ = 0;
        for (int y = 0; y < banded.height(); ++y)
            for (int x = 0; x < banded.width(); ++x)
                if (banded.pixel(x, y) != lined.pixel(x, y) && differ++ == 0)
                    ADD_FAILURE() << "first difference at (" << x << ", " << y << ")";
        EXPECT_EQ(differ, 0);
    }
}

TEST(CanvasObjects, MarkersOfTwoColoursMakeTwoBrushesAndOneRecordEach)
{
    CanvasPage page;
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(c.F_Circle(100 + 8 * i, 500, 4, i % 3 ? RGB(0, 128, 0) : RGB(128, 0, 0)));
    const auto& records = page.close();
    EXPECT_EQ(ofType(records, emf::EMR_ELLIPSE).size(), 100u);
    EXPECT_EQ(ofType(records, emf::EMR_CREATEBRUSHINDIRECT).size(), 2u);
    EXPECT_EQ(ofType(records, emf::EMR_CREATEPEN).size(), 1u);  // the invisible outline
    // A selection where the colour changes, nothing else between the markers.
    EXPECT_LE(ofType(records, emf::EMR_SELECTOBJECT).size(), 2u + 67u + 2u);
    EXPECT_EQ(liveObjects(records), 0) << "deleted when the page closes";
}

TEST(CanvasObjects, MembersThatDrawWithThePageObjectsGetThemBack)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    // A red fill leaves its brush and invisible pen selected ...
    ASSERT_TRUE(c.F_Box(100, 100, 300, 300, RGB(255, 0, 0)));
    ASSERT_TRUE(c.F_Circle(600, 600, 50, RGB(255, 0, 0)));
    // ... yet the masked outline keeps the red inside and the framed text
    // box has a black frame on white.
    ASSERT_TRUE(c.L_Circle(200, 200, 80, 0, 0, 0));
    std::string font = "Arial";
    ASSERT_TRUE(c.TextBox("", 500, 100, 700, 200, 0, 10, font, 0, 400, 0, 0, 2));
    gdi::DeviceContext* dc = c.dc();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetCurrentObject(gdi::ObjectKind::Brush), gdi::GetStockObject(gdi::WHITE_BRUSH));
    EXPECT_EQ(dc->GetCurrentObject(gdi::ObjectKind::Pen), gdi::GetStockObject(gdi::BLACK_PEN));
    const auto& records = page.close();
    const QImage image = renderAt(page.document(), 254);
    EXPECT_EQ(image.pixelColor(200, 200), QColor(255, 0, 0));   // inside the outline, still red
    EXPECT_EQ(image.pixelColor(120, 200), QColor(0, 0, 0));     // the outline
    EXPECT_EQ(image.pixelColor(600, 150), QColor(255, 255, 255)); // the text box, white
    EXPECT_EQ(image.pixelColor(500, 150), QColor(0, 0, 0));     // and its frame
    EXPECT_EQ(liveObjects(records), 0);
}

TEST(CanvasObjects, ManyColoursKeepFewObjectsAliveAndEachBoxItsColour)
{
    CanvasPage page(254, 254);
    clsEnhMetaFile& c = page.canvas();
    ASSERT_TRUE(page.open());
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(c.LF_Box(20 * i + 5, 100, 20 * i + 20, 200, 1, RGB(0, 0, i), 0, RGB(5 * i + 10, 0, 0)));
    // Back to the first colours after the pool has moved on.
    ASSERT_TRUE(c.LF_Box(5, 300, 20, 400, 1, RGB(0, 0, 0), 0, RGB(10, 0, 0)));
    const auto& records = page.close();
    EXPECT_LE(mostAlive(records), 2 * 16 + 1);
    EXPECT_EQ(liveObjects(records), 0);
    const QImage image = renderAt(page.document(), 254);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(image.pixelColor(20 * i + 12, 150), QColor(5 * i + 10, 0, 0)) << i;
    EXPECT_EQ(image.pixelColor(12, 350), QColor(10, 0, 0));
}
