// One page with every member of the canvas, read back by programs not
// written here. Slow (LibreOffice starts in seconds): one page serves both.
#include "canvas_page.h"

#include "platform/gdi/tests/external_converters.h"
#include "platform/modal/modal_script.h"

#include <QFile>
#include <QImage>

using namespace canvas_test;
using gdi::RGB;

namespace {

// The source bitmap in the test data folder; it is copied beside the page before use, so the
// report records a path in the page's own folder.
const std::string kBlueBitmapData = KELVA_TEST_DATA "/blue_4x2.bmp";
const std::string kRedWmf = KELVA_TEST_DATA "/red_2x1in.wmf";

// A 100 × 100 mm page: a red square at the top left, a blue disc at the
// bottom right, every other member in between; the drawing report in
// report.log beside it.
void drawEveryMember(CanvasPage& page)
{
    // Every member below draws on this canvas; the separate picture canvas further down writes its
    // own file.
    clsEnhMetaFile& c = page.canvas();
    // Beside the page, so that the report's replay finds it.
    const std::string kBlueBitmap = page.file("blue_4x2.bmp");
    QFile::copy(QString::fromStdString(kBlueBitmapData), QString::fromStdString(kBlueBitmap));
    // The report is started before OpenMeta, so it holds the whole page from its opening to
    // CloseMeta, which the replay in the test needs to write one page.
    ASSERT_TRUE(c.WithReport(page.file("report.log")));
    // A small metafile of its own to place.
    const std::string emf = page.file("picture.emf");
    {
        // A second canvas, opened and closed inside this block, so picture.emf is complete before
        // the main page places it.
        clsEnhMetaFile picture;
        // The frame is in 0.01 mm: 2000 × 1000 is a 20 × 10 mm picture, and the box in 0.1 mm
        // units below fills all of it.
        ASSERT_TRUE(picture.OpenMeta(emf, 0, 0, 2000, 1000));
        picture.LF_Box(0, 0, 200, 100, 3, RGB(0, 128, 0), 0, RGB(200, 255, 200));
        ASSERT_TRUE(picture.CloseMeta());
    }
    // A frame of 10000 × 10000 in 0.01 mm is the 100 mm page; drawing coordinates are in 0.1 mm,
    // so 1000 spans it.
    ASSERT_TRUE(c.OpenMeta(page.path(), 0, 0, 10000, 10000));
    // The red square runs from 5 to 35 mm; the test samples it at 20 mm, well inside.
    c.F_Box(50, 50, 350, 350, RGB(255, 0, 0));
    // The blue disc is centred at 75 mm with a 15 mm radius; the test samples its centre.
    c.LF_Circle(750, 750, 150, 0, 0, 0, RGB(0, 0, 255));

    c.L_Circle(450, 100, 40, 2, RGB(0, 0, 128), 0);
    c.F_Circle(550, 100, 40, RGB(255, 128, 0));
    c.L_Ellipse(620, 80, 680, 120, 20, 0, 0, 0);
    c.F_Ellipse(720, 80, 780, 120, 20, RGB(128, 0, 128));
    c.LF_Ellipse(820, 80, 880, 120, 20, 1, RGB(0, 0, 0), 1, RGB(255, 255, 0));
    c.L_Arc(450, 250, 40, 0, 270, 3, RGB(0, 128, 128), 0);
    c.L_Chord(550, 250, 40, 30, 200, 0, 0, 0);
    c.LF_Chord(650, 250, 40, 30, 200, 0, 0, 0, RGB(0, 200, 0));
    c.F_Chord(750, 250, 40, 30, 200, RGB(0, 200, 200));
    c.L_Pie(850, 250, 40, 0, 120, 0, 0, 0);
    c.LF_Pie(450, 400, 40, 0, 120, 0, 0, 0, RGB(200, 0, 200));
    c.F_Pie(550, 400, 40, 0, 120, RGB(100, 100, 100));
    // Hatch style 4 holds for the next box only; FillStyle(8), the canvas default, restores it.
    c.FillStyle(4);
    c.LF_Box(620, 360, 720, 440, 2, RGB(0, 0, 0), 0, RGB(0, 128, 255));
    c.FillStyle(8);
    // The gradient, its type and its end colour apply to the open box and circle that follow; it
    // is switched off again so later members draw plain.
    c.GradientFill(true);
    c.GradientType(1);
    c.EndColor(RGB(255, 255, 0));
    c.L_Box(750, 360, 950, 440, 0, 0, 0);
    c.L_Circle(150, 550, 80, 0, 0, 0);
    c.GradientFill(false);

    c.TextColor(RGB(0, 0, 0));
    std::string font = "Arial";
    // The umlauts are looked for in the SVG later, to show the text survives conversion.
    c.TextBox("Grüße aus dem Messraum, zentriert im Rahmen", 50, 650, 550, 800, 0, 10, font, 0, 700, 0, 1, 1);
    c.SetText("Senkrecht", 580, 950, 900, 9, font, -1, 400, 0);
    std::string serif = "Times New Roman";
    c.SetText("Roundness 0.012", 50, 850, 0, 12, serif, 0, 400, -1);

    // Each of the three picture kinds is placed once with a single size argument and once
    // stretched to a given width and height.
    c.EMF(emf, 300, 450, 1);
    c.EMF_Stretch(emf, 300, 550, 150, 50);
    c.BMP(kBlueBitmap, 470, 470, 1);
    c.BMP_Stretch(kBlueBitmap, 470, 520, 60, 30);
    c.WMF(kRedWmf, 50, 450, 4);
    c.WMF_Stretch(kRedWmf, 200, 450, 60, 30);

    c.L_RoundBox(50, 880, 150, 950, 20, 20, 2, RGB(128, 0, 0), 0);
    c.F_RoundBox(160, 880, 260, 950, 20, 20, RGB(0, 160, 0));
    c.LF_RoundBox(270, 880, 370, 950, 30, 10, 0, 0, 0, RGB(255, 200, 200));
    c.F_Rectangle(600, 520, 700, 570, 30, RGB(0, 0, 160));
    c.LF_Rectangle(720, 520, 820, 570, -20, 1, 0, 0, RGB(200, 255, 200));
    c.L_Rectangle(840, 520, 940, 570, 60, 2, RGB(160, 0, 160), 0);
    c.L_DecoBox(600, 600, 700, 660, "1111", "0123", 15, 15);
    c.LF_DecoBox(720, 600, 820, 660, "1010", "2222", 15, 15);
    c.F_DecoBox(840, 600, 940, 660, "1111", "4444", 15, 15);
    c.L_Polygon(630, 720, 5, 30, 0, 0, 0, 0);
    c.F_Polygon(700, 720, 6, 30, 0, RGB(255, 128, 0));
    c.LF_Polygon(770, 720, 7, 30, 10, 1, 0, 0, RGB(0, 200, 200));
    c.L_Star(840, 720, 5, 30, 12, 0, 0, 0, 0);
    c.LF_Star(910, 720, 6, 30, 15, 0, 0, 0, 0, RGB(255, 255, 0));
    c.F_Star(400, 960, 8, 30, 15, 0, RGB(128, 128, 255));
    c.L_Line(450, 960, 550, 990, 2, RGB(0, 0, 0), 0);
    c.Vector(560, 970, 60, 30, 0, 0, 0);
    // The grid and the table are drawn over a gradient, then the gradient is switched off.
    c.GradientFill(true);
    c.L_Grid(600, 780, 150, 80, 5, 3, 0, 0, 0);
    c.Table(780, 780, 40, 20, 4, 4, 3, 0, 0, 0);
    c.GradientFill(false);
    // Element 0 of widths, heights and each text row is left empty, so the two columns and two
    // rows use indices 1 and 2.
    const std::vector<int32_t> widths{0, 150, 150}, heights{0, 40, 40};
    const std::vector<std::vector<std::string>> texts{{}, {"", "Ist", "Soll"}, {"", "12.003", "12.000"}};
    std::string tableFont = "Arial";
    c.TextTable(600, 880, 900, 960, widths, heights, 2, 2, texts, 1, 2, 1, 1, 0, 0, 0, 8, tableFont, 0, 400, 0, 0, 5);
}

} // namespace

TEST(CanvasExternalReaders, EveryMemberPageConvertsWithLibreOfficeAndEmf2Svg)
{
    // One page at 600 dpi serves every check below, since starting LibreOffice is slow.
    CanvasPage page(600, 600);
    drawEveryMember(page);
    // An ASSERT in the helper only returns from the helper, so the test stops here itself.
    if (HasFatalFailure())
        return;
    page.close();
    // The drawing kept as drawn.emf; the report replayed writes page.emf anew.
    const QString drawn = QString::fromStdString(page.file("drawn.emf"));
    const QString fromReport = QString::fromStdString(page.path());
    // Renaming frees page.path() for the replay; afterwards fromReport names the replayed page and
    // drawn the original.
    ASSERT_TRUE(QFile::rename(fromReport, drawn));
    {
        // The replay shows one message box, answered OK here; any other message fails the test.
        platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
        script.answerMessageBox(platform::vbOK, "0 lines skipped");
        clsEnhMetaFile replay;
        EXPECT_EQ(replay.FromReport(page.file("report.log"), page.file("")).pagesWritten, 1);
    }
    QTemporaryDir out;
    if (qEnvironmentVariableIsSet("KELVA_KEEP_TEST_OUTPUT")) {
        out.setAutoRemove(false);
        QFile::copy(drawn, out.filePath("drawn.emf"));
        QFile::copy(fromReport, out.filePath("fromreport.emf"));
        std::printf("test output in %s\n", qPrintable(out.path()));
    }

    QString output;
    const QString svg = out.filePath("page.svg");
    ASSERT_TRUE(gdi_test::convertWithEmf2Svg(drawn, svg, &output))
        << output.toStdString();
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svgFile.readAll());
    EXPECT_TRUE(text.contains("Grüße")) << "the text came through as UTF-16";
    EXPECT_TRUE(text.contains("Senkrecht"));
    EXPECT_TRUE(text.contains("#FF0000", Qt::CaseInsensitive)) << "the red square";
    EXPECT_TRUE(text.contains("#0000FF", Qt::CaseInsensitive)) << "the blue disc";

    ASSERT_TRUE(gdi_test::convertWithEmf2Svg(fromReport, out.filePath("fromreport.svg"), &output))
        << output.toStdString();

    // Both files are converted in one LibreOffice run; each PNG takes its input's name, so the
    // replayed page.emf gives page.png.
    ASSERT_TRUE(gdi_test::convertWithLibreOffice({drawn, fromReport}, "png", out.path(),
                                                 &output))
        << output.toStdString();
    ASSERT_FALSE(QImage(out.filePath("page.png")).isNull()) << output.toStdString();
    const QImage image(out.filePath("drawn.png"));
    ASSERT_FALSE(image.isNull()) << output.toStdString();
    // LibreOffice puts the picture at its frame's size (100 mm) in the middle of an A4 page.
    const double frame = image.width() * 100.0 / 210.0;
    // The same centring is assumed vertically, from the image height.
    const double left = (image.width() - frame) / 2, top = (image.height() - frame) / 2;
    // With the 2100 pixel example, x = 200 (20 mm) lands at pixel 550 + 200 = 750.
    auto at = [&](int x, int y) {  // 0.1 mm on the page
        return image.pixelColor(int(left + x / 1000.0 * frame), int(top + y / 1000.0 * frame));
    };
    // (950, 600) lies just right of the members that end at 940, so nothing is drawn there.
    const QColor red = at(200, 200), blue = at(750, 750), white = at(950, 600);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 60);
    EXPECT_GT(white.lightness(), 240);
}
