// One page with every member of the canvas, read back by programs not
// written here. Slow (LibreOffice starts in seconds): one page serves both.
#include "canvas_page.h"

#include "platform/gdi/tests/external_converters.h"

#include <QFile>
#include <QImage>

using namespace canvas_test;
using gdi::RGB;

namespace {

const std::string kBlueBitmap = KELVA_TEST_DATA "/blue_4x2.bmp";
const std::string kRedWmf = KELVA_TEST_DATA "/red_2x1in.wmf";

// A 100 × 100 mm page: a red square at the top left, a blue disc at the
// bottom right, every other member in between.
void drawEveryMember(CanvasPage& page)
{
    clsEnhMetaFile& c = page.canvas();
    // A small metafile of its own to place.
    const std::string emf = page.file("picture.emf");
    {
        clsEnhMetaFile picture;
        ASSERT_TRUE(picture.OpenMeta(emf, 0, 0, 2000, 1000));
        picture.LF_Box(0, 0, 200, 100, 3, RGB(0, 128, 0), 0, RGB(200, 255, 200));
        ASSERT_TRUE(picture.CloseMeta());
    }
    ASSERT_TRUE(c.OpenMeta(page.path(), 0, 0, 10000, 10000));
    c.F_Box(50, 50, 350, 350, RGB(255, 0, 0));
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
    c.FillStyle(4);
    c.LF_Box(620, 360, 720, 440, 2, RGB(0, 0, 0), 0, RGB(0, 128, 255));
    c.FillStyle(8);
    c.GradientFill(true);
    c.GradientType(1);
    c.EndColor(RGB(255, 255, 0));
    c.L_Box(750, 360, 950, 440, 0, 0, 0);
    c.L_Circle(150, 550, 80, 0, 0, 0);
    c.GradientFill(false);

    c.TextColor(RGB(0, 0, 0));
    std::string font = "Arial";
    c.TextBox("Grüße aus dem Messraum, zentriert im Rahmen", 50, 650, 550, 800, 0, 10, font, 0, 700, 0, 1, 1);
    c.SetText("Senkrecht", 580, 950, 900, 9, font, -1, 400, 0);
    std::string serif = "Times New Roman";
    c.SetText("Roundness 0.012", 50, 850, 0, 12, serif, 0, 400, -1);

    c.EMF(emf, 300, 450, 1);
    c.EMF_Stretch(emf, 300, 550, 150, 50);
    c.BMP(kBlueBitmap, 470, 470, 1);
    c.BMP_Stretch(kBlueBitmap, 470, 520, 60, 30);
    c.WMF(kRedWmf, 50, 450, 4);
    c.WMF_Stretch(kRedWmf, 200, 450, 60, 30);
}

} // namespace

TEST(CanvasExternalReaders, EveryMemberPageConvertsWithLibreOfficeAndEmf2Svg)
{
    CanvasPage page(600, 600);
    drawEveryMember(page);
    if (HasFatalFailure())
        return;
    page.close();
    QTemporaryDir out;
    if (qEnvironmentVariableIsSet("KELVA_KEEP_TEST_OUTPUT")) {
        out.setAutoRemove(false);
        QFile::copy(QString::fromStdString(page.path()), out.filePath("page.emf"));
        std::printf("test output in %s\n", qPrintable(out.path()));
    }

    QString output;
    const QString svg = out.filePath("page.svg");
    ASSERT_TRUE(gdi_test::convertWithEmf2Svg(QString::fromStdString(page.path()), svg, &output))
        << output.toStdString();
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svgFile.readAll());
    EXPECT_TRUE(text.contains("Grüße")) << "the text came through as UTF-16";
    EXPECT_TRUE(text.contains("Senkrecht"));
    EXPECT_TRUE(text.contains("#FF0000", Qt::CaseInsensitive)) << "the red square";
    EXPECT_TRUE(text.contains("#0000FF", Qt::CaseInsensitive)) << "the blue disc";

    ASSERT_TRUE(gdi_test::convertWithLibreOffice({QString::fromStdString(page.path())}, "png", out.path(), &output))
        << output.toStdString();
    const QImage image(out.filePath("page.png"));
    ASSERT_FALSE(image.isNull()) << output.toStdString();
    // LibreOffice puts the picture at its frame's size (100 mm) in the middle of an A4 page.
    const double frame = image.width() * 100.0 / 210.0;
    const double left = (image.width() - frame) / 2, top = (image.height() - frame) / 2;
    auto at = [&](int x, int y) {  // 0.1 mm on the page
        return image.pixelColor(int(left + x / 1000.0 * frame), int(top + y / 1000.0 * frame));
    };
    const QColor red = at(200, 200), blue = at(750, 750), white = at(950, 600);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 60);
    EXPECT_GT(white.lightness(), 240);
}
