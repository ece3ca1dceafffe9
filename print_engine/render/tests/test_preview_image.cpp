// The preview's target: a painter device context over an image of the paper
// at screen resolution, the printable area placed by the offsets.
#include "render_test_support.h"

#include "platform/emf/player/painter_dc.h"

using namespace print_engine;
using namespace render_test;

// At 96 dpi the page is painted onto a QImage through a PainterDC. The assertions measure in
// millimetres and count the offsets as placing the printable area 5 mm in from the paper's corner.
TEST_F(RenderTest, ThePreviewDrawsThePaperAtScreenResolution)
{
    useDevice(96);
    ASSERT_TRUE(job().SetLeftMargin(20));
    ASSERT_TRUE(job().SetRightMargin(20));
    ASSERT_TRUE(job().Repeats.AddLine(0, 10, 300, 10, 10, 0x0000FF)); // 1 mm, red, past the right margin
    auto box = job().Rectangles.Add(0, 30, 40, 60, true);
    ASSERT_TRUE(box);
    (*box)->FillStyle = 0;
    (*box)->FillColor = 0xFF0000; // blue
    paginate();

    // Paper 250 × 330 mm at 96 dpi, the printable area 5 mm in from its corner.
    QImage paper(int(250 * 96 / 25.4), int(330 * 96 / 25.4), QImage::Format_RGB32);
    // The grey paper shows what the render leaves untouched.
    paper.fill(Qt::gray);
    {
        // The painter and the device context end with this scope, so drawing is finished before
        // any pixel is read.
        QPainter painter(&paper);
        gdi::DeviceCaps caps = gdi::virtualA4(96, 96);
        platform::emf::PainterDC dc(painter, caps);
        DrawTarget target(dc);
        const Result<> drawn = RenderPage(target, 1, 1, 5, 5);
        ASSERT_TRUE(drawn.ok()) << drawn.error().Description;
    }
    auto pixel = [&](double xMm, double yMm) { return at(paper, 96, xMm, yMm); };
    // Every point is shifted 5 mm for the offset. The left margin is 20 mm and the line lies 10 mm
    // down.
    EXPECT_EQ(pixel(5 + 20 + 5, 5 + 10), 0xFF0000u) << "the repeated line from the left margin line";
    EXPECT_EQ(pixel(5 + 10, 5 + 10), 0xFFFFFFu) << "the left strip";
    const double pw = job().PrintableWidth();
    EXPECT_EQ(pixel(5 + pw - 10, 5 + 10), 0xFFFFFFu) << "the right strip";
    EXPECT_EQ(pixel(5 + pw + 7, 5 + 10), 0xFF0000u) << "beyond the strip, which ends 2 × 5 mm past the area";
    EXPECT_EQ(pixel(5 + 30, 5 + 45), 0x0000FFu) << "the box, placed from the margins";
    EXPECT_EQ(pixel(5 + 10, 5 + 45), 0xFFFFFFu) << "its part in the left margin painted over";
    EXPECT_EQ(pixel(2, 200), 0xFFFFFFu) << "the left strip runs from the target's edge";
    EXPECT_EQ(pixel(2, 5 + 297 + 5), QColor(Qt::gray).rgb() & 0xFFFFFFu) << "below the printable area nothing is masked";
}

TEST_F(RenderTest, PrintedPagesGoToThePrinterPageWithTheirNumbers)
{
    // The unprintable margins are set before useDevice, so the new job is made while the printer
    // has them.
    printer.setUnprintable(100, 100, 100, 100);
    useDevice(600);
    ASSERT_TRUE(job().Repeats.AddLabel("Seite &[Page]", 0, 0, 100, 10));
    ASSERT_TRUE(job().Labels.Add("first", 0, 0, 50, 10));
    // The page break puts each label on a page of its own; the repeated caption appears on both.
    ASSERT_TRUE(job().PageBreaks.Add());
    ASSERT_TRUE(job().Labels.Add("second", 0, 0, 50, 10));
    paginate();
    ASSERT_EQ(JobPages().size(), 2u);

    // beginDocument opens the first page, so newPage is called only before the second and later
    // pages.
    ASSERT_TRUE(printer.beginDocument("Report").ok());
    for (int16_t page = 1; page <= 2; ++page) {
        if (page > 1) {
            ASSERT_TRUE(printer.newPage().ok());
        }
        DrawTarget target(printer.page());
        const Result<> drawn = RenderPage(target, page, 1, 0, 0);
        ASSERT_TRUE(drawn.ok()) << drawn.error().Description;
    }
    ASSERT_TRUE(printer.endDocument().ok());

    // The fixture's printer is new, so this run is its first document.
    const std::vector<std::string>& files = printer.documents().at(0).pages;
    ASSERT_EQ(files.size(), 2u);
    const char16_t* expected[2][2] = {{u"Seite 1", u"first"}, {u"Seite 2", u"second"}};
    for (size_t i = 0; i < 2; ++i) {
        Rendered page;
        std::string error;
        ASSERT_TRUE(platform::emf::ReadEmfFile(files[i], page.doc, error)) << error;
        EXPECT_EQ(page.texts(), (std::vector<std::u16string>{expected[i][0], expected[i][1]}));
    }
}
