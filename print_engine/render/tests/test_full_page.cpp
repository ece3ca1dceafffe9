// One page with every kind of object, recorded at 600 dpi and looked at as
// an image, through emf2svg-conv and through LibreOffice.
#include "render_test_support.h"

#include "platform/emf/player/picture.h"
#include "platform/gdi/tests/external_converters.h"
#include "platform/testing/screenshots.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace print_engine;
using namespace render_test;

namespace {

constexpr double kDpi = 150;
constexpr float LM = 15, RM = 15, TM = 20;
constexpr float X0 = LM; // the table's left edge on the page (Left 0)
constexpr int32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// A small metafile picture: a green disc in a 20 × 10 mm frame.
std::shared_ptr<platform::emf::Picture> metafilePicture(const QString& path)
{
    {
        gdi::EmfRecorder inner(path.toStdString(), {0, 0, 2000, 1000}, u"", gdi::virtualA4(600, 600));
        inner.SelectObject(inner.CreateSolidBrush(gdi::COLORREF(kGreen)));
        inner.Ellipse(0, 0, 472, 236);
        EXPECT_TRUE(inner.close());
    }
    auto picture = std::make_shared<platform::emf::Picture>();
    std::string error;
    EXPECT_TRUE(platform::emf::LoadPicture(path.toStdString(), *picture, error)) << error;
    return picture;
}

std::shared_ptr<platform::emf::Picture> bitmapPicture()
{
    auto picture = std::make_shared<platform::emf::Picture>();
    picture->kind = platform::emf::Picture::Bitmap;
    picture->bitmap.width = picture->bitmap.height = 4;
    picture->bitmap.pixels.assign(16, 0xFFFF8000); // orange
    picture->widthHimetric = picture->heightHimetric = 1000;
    return picture;
}

class FullPageTest : public RenderTest {
protected:
    void buildPage()
    {
        ASSERT_TRUE(job().SetLeftMargin(LM));
        ASSERT_TRUE(job().SetRightMargin(RM));
        ASSERT_TRUE(job().SetTopMargin(TM));
        ASSERT_TRUE(job().Repeats.AddLabel("Seite &[Page]", 0, 5, 100, 15, false, 0, 0, "Arial", 12));
        ASSERT_TRUE(job().Repeats.AddLine(0, 16, 180, 16, 3, kBlue));

        TextArray cells(1, 3, 1, 8);
        for (int r = 1; r <= 8; ++r) {
            cells.Set(1, r, r == 1 ? "Name" : "N" + std::to_string(r - 1));
            cells.Set(2, r, r == 1 ? "Wert" : std::to_string((r - 1) * 11));
        }
        cells.Set(3, 3, "1,0,65535,255");
        auto table = job().Tables.Add(cells, 0, 10, 3, 0.5f, true);
        ASSERT_TRUE(table);
        ASSERT_TRUE((*table)->Columns.Add(20, 0, 0));
        ASSERT_TRUE((*table)->Columns.Add(30, 2, 2));
        ASSERT_TRUE((*table)->Columns.Add());
        (*table)->TotalColumns = 3;
        (*table)->ColumnSpacing = 5;
        (*table)->BorderColor = kBlue;

        int32_t angle = 0;
        float x = 10;
        for (int32_t a : {0, 900, -100}) {
            angle = a;
            auto label = job().LabelsEx.Add("Winkel " + std::to_string(a), x, 120, x + 50, 130, true);
            ASSERT_TRUE(label);
            (*label)->Angle = angle;
            (*label)->CharHeight = 14;
            (*label)->Align = 0x100; // turned lines leave the unturned box
            x += 60;
        }
        float left = 0;
        for (int32_t style = 2; style <= 7; ++style, left += 30) {
            auto box = job().Rectangles.Add(left, 150, left + 25, 175, true);
            ASSERT_TRUE(box);
            (*box)->FillStyle = style;
            (*box)->FillColor = kRed;
            (*box)->BorderWidth = 2;
        }
        ASSERT_TRUE(job().Images.Add(bitmapPicture(), 0, 190, std::nullopt, std::nullopt, true));
        ASSERT_TRUE(job().Images.Add(metafilePicture(m_dir.filePath("disc.emf")), 40, 190, std::nullopt,
                                     std::nullopt, true));
        // Across the whole sheet: both margin strips paint over its ends.
        auto wide = job().Lines.Add(-LM - 5, 230, 220, 230, true);
        ASSERT_TRUE(wide);
        (*wide)->Size = 20;
        (*wide)->Color = kRed;
        auto caption = job().Labels.Add("page objects keep &[Page]", 0, 240, 150, 250, true);
        ASSERT_TRUE(caption);
        paginate();
        ASSERT_EQ(JobPages().size(), 1u);
    }

    static bool white(const QImage& img, double xMm, double yMm) { return at(img, kDpi, xMm, yMm) == 0xFFFFFFu; }
};

} // namespace

TEST_F(FullPageTest, EveryKindOfObjectOnOnePage)
{
    buildPage();
    const Rendered page = render();
    ASSERT_TRUE(page.result.ok()) << page.result.error().Description;
    EXPECT_EQ(page.liveObjectsAtEnd, 0u);
    const QImage img = image(page, kDpi);

    // The margin strips are white over the wide line (absolute page objects
    // stand below the top margin); between them it is red.
    for (double x = 0; x < LM - 0.5; x += 0.5)
        EXPECT_TRUE(white(img, x, TM + 230)) << x;
    const double pw = job().PrintableWidth();
    for (double x = pw - RM + 0.5; x < pw - 0.5; x += 0.5)
        EXPECT_TRUE(white(img, x, TM + 230)) << x;
    EXPECT_EQ(at(img, kDpi, 100, TM + 230), 0xFF0000u);

    // Column groups of the table at X0, X0 + 55 and X0 + 110, found as the
    // blue grid line within a pixel, in a body row's height.
    const int rowY = int((TM + 10 + 7 + 3) * kDpi / 25.4); // the first body row
    for (double groupX : {X0, X0 + 55, X0 + 110}) {
        const int x = int(std::lround(groupX * kDpi / 25.4));
        bool line = false;
        for (int dx = -1; dx <= 1; ++dx)
            line |= (img.pixel(x + dx, rowY) & 0xFFFFFF) == 0x0000FFu;
        EXPECT_TRUE(line) << "group at " << groupX << " mm";
        EXPECT_NE(img.pixel(x - 4, rowY) & 0xFFFFFF, 0x0000FFu) << "and no line just before it";
    }

    // The FillStyle-7 box (the sixth, from 150 + LM to 175 + LM mm): red on both diagonals.
    const double bx = LM + 150, by = TM + 150;
    auto redNear = [&](double xMm, double yMm) {
        const int cx = int(xMm * kDpi / 25.4), cy = int(yMm * kDpi / 25.4);
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if ((img.pixel(cx + dx, cy + dy) & 0xFFFFFF) == 0xFF0000u)
                    return true;
        return false;
    };
    for (double t : {0.3, 0.5, 0.7}) {
        EXPECT_TRUE(redNear(bx + 25 * t, by + 25 * t)) << t;
        EXPECT_TRUE(redNear(bx + 25 * t, by + 25 * (1 - t))) << t;
    }

    // The Angle-900 label (box from 70 + LM mm at 120 + TM mm) is taller than wide.
    int minX = img.width(), maxX = -1, minY = img.height(), maxY = -1;
    const int x1 = int((LM + 60) * kDpi / 25.4), x2 = int((LM + 90) * kDpi / 25.4);
    const int y1 = int((TM + 80) * kDpi / 25.4), y2 = int((TM + 135) * kDpi / 25.4);
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "the turned label has ink";
    EXPECT_GT(maxY - minY, 2 * (maxX - minX));

    // Texts: the repeated page number, the page caption unchanged.
    const std::vector<std::u16string> texts = page.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"Seite 1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"page objects keep [Page]"), texts.end())
        << "prefix processing takes the &, nothing replaces it";
    // Both pictures: one blit for the bitmap, the metafile's ellipse played.
    EXPECT_EQ(page.records(platform::emf::EMR_STRETCHDIBITS).size(), 1u);
    EXPECT_GE(page.records(platform::emf::EMR_ELLIPSE).size(), 1u);

    if (const QString emf = QString::fromStdString(kelva_test::screenshotPath("print_engine_full_page.emf"));
        !emf.isEmpty()) {
        QFile::remove(emf);
        EXPECT_TRUE(QFile::copy(QString::fromStdString(page.path), emf));
    }
    kelva_test::keepScreenshot(img, "print_engine_full_page.png");
}

TEST_F(FullPageTest, Emf2SvgReadsThePage)
{
    if (QStandardPaths::findExecutable("emf2svg-conv").isEmpty())
        GTEST_SKIP() << "emf2svg-conv missing";
    buildPage();
    const Rendered page = render();
    const QString svg = m_dir.filePath("page.svg");
    QString output;
    ASSERT_TRUE(gdi_test::convertWithEmf2Svg(QString::fromStdString(page.path), svg, &output)) << output.toStdString();
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Seite 1"));
    EXPECT_TRUE(text.contains("Winkel 900"));
    EXPECT_TRUE(text.contains("#FF0000", Qt::CaseInsensitive));
}

TEST_F(FullPageTest, LibreOfficeReadsThePage)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "soffice missing";
    buildPage();
    const Rendered page = render();
    QString output;
    ASSERT_TRUE(gdi_test::convertWithLibreOffice({QString::fromStdString(page.path)}, "png", m_dir.path(), &output))
        << output.toStdString();
    const QImage converted(m_dir.filePath(QFileInfo(QString::fromStdString(page.path)).completeBaseName() + ".png"));
    ASSERT_FALSE(converted.isNull()) << output.toStdString();
    // Not blank: the page has dark and coloured pixels.
    int inked = 0;
    for (int y = 0; y < converted.height(); y += 3)
        for (int x = 0; x < converted.width(); x += 3)
            inked += qGray(converted.pixel(x, y)) < 200;
    EXPECT_GT(inked, 100);
}
