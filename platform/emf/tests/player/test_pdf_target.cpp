/*
 * Tests playing an EMF document through PainterDC into a QPainter on a QPdfWriter. The first test
 * records a page with every operation, reads it back with ReadEmfFile and plays it onto an A4 page
 * at 600 dpi. It then checks that the written file starts with the PDF header and is over 5000
 * bytes. The second test draws two dashed pens and renders them two ways: to an image at 600 dpi,
 * and to a 1200 dpi PDF that pdftoppm turns back into a 600 dpi picture. It then compares how much
 * of each line carries ink.
 */
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/render.h"

#include "page_files.h"
#include "platform/testing/screenshots.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

using namespace platform::emf;

TEST(PdfTarget, APagePlaysIntoAPdfWriterAsVectors)
{
    QTemporaryDir dir;
    const std::string emf = dir.filePath("page.emf").toStdString();
    ASSERT_TRUE(emf_test::recordEveryOperationPage(emf));
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(ReadEmfFile(emf, doc, error)) << error;
    const QString pdf = dir.filePath("page.pdf");
    {
        // Leaving this scope destroys the painter and then the writer, which ends painting so the
        // PDF is complete on disk before it is opened below.
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        gdi::DeviceCaps caps;
        // The caps give PainterDC the page in device pixels; an A4 width of 210 mm at 600 dpi
        // comes to about 4960.
        caps.pageWidthPx = caps.printableWidthPx = writer.width();
        caps.pageHeightPx = caps.printableHeightPx = writer.height();
        PainterDC dc(painter, caps);
        EXPECT_FALSE(dc.isRaster());
        // 2362 pixels at 600 dpi span about 100 mm.
        EXPECT_TRUE(PlayEmf(dc, doc, {0, 0, 2362, 2362}));
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 5000);
}

namespace {
// Share of a horizontal line's columns that carry ink, looked for a few rows
// around the line.
double InkedShare(const QImage& image, int y, int x0, int x1)
{
    // A column counts once if any of the seven rows from y-3 to y+3 has gray below 128. With 300
    // of 368 columns inked the result is about 0.82. x1 must exceed x0.
    int inked = 0;
    for (int x = x0; x < x1; ++x) {
        bool ink = false;
        for (int dy = -3; dy <= 3 && !ink; ++dy)
            ink = qGray(image.pixel(x, y + dy)) < 128;
        inked += ink ? 1 : 0;
    }
    return double(inked) / (x1 - x0);
}
} // namespace

// The reference device is 600 dpi; a PDF is written at 1200 dpi. A dashed pen
// of one pixel stays dashed there, one of three pixels is solid on both: one
// pen rule for the preview and the paper.
TEST(PdfTarget, DashedPensLookTheSameInAnImageAndInAPdf)
{
    QTemporaryDir dir;
    const std::string emf = dir.filePath("pens.emf").toStdString();
    // 20 x 20 mm; lines at 5 and 12 mm, 2 to 18 mm long (pixels of 600 dpi).
    const int thinY = 118, wideY = 283, left = 47, right = 425;
    // The frame is in hundredths of a millimetre, so 2000 is the 20 mm page.
    ASSERT_TRUE(emf_test::recordPage(emf, {0, 0, 2000, 2000}, [&](gdi::DeviceContext& dc) {
        for (const auto& [width, y] : {std::pair{1, thinY}, std::pair{3, wideY}}) {
            const gdi::HPEN pen = dc.CreatePen(gdi::PS_DASH, width, 0);
            const gdi::HPEN old = dc.SelectObject(pen);
            dc.MoveToEx(left, y);
            dc.LineTo(right, y);
            // The previous pen is put back before the new one is deleted, so the pen is not
            // selected when it goes.
            dc.SelectObject(old);
            dc.DeleteObject(pen);
        }
    }));
    EmfDocument doc;
    std::string error;
    ASSERT_TRUE(ReadEmfFile(emf, doc, error)) << error;

    // At 600 dpi the image pixels line up with the coordinates recorded above.
    const QImage image = RenderToImage(doc, 600);
    const QString pdf = dir.filePath("pens.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        // The page matches the 20 mm frame, so PDF and image cover the same area.
        writer.setPageSize(QPageSize(QSizeF(20, 20), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        gdi::DeviceCaps caps;
        caps.pageWidthPx = caps.printableWidthPx = writer.width();
        caps.pageHeightPx = caps.printableHeightPx = writer.height();
        // The player is told the target's real resolution of 1200 dpi, twice that of the image.
        caps.dpiX = caps.dpiY = 1200;
        PainterDC dc(painter, caps);
        ASSERT_TRUE(PlayEmf(dc, doc, {0, 0, writer.width(), writer.height()}));
    }
    const QString png = dir.filePath("paper");
    // Rasterising at 600 dpi brings the PDF back to the image's scale, so the same rows and
    // columns apply. With -singlefile, pdftoppm writes the name plus ".png" without a page number.
    const std::string command = "pdftoppm -r 600 -png -singlefile '" + pdf.toStdString() + "' '" +
                                png.toStdString() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "pdftoppm (poppler-utils) renders the PDF";
    const QImage paper(png + ".png");
    ASSERT_FALSE(paper.isNull());
    kelva_test::keepScreenshot(image, "dashed_pens_image.png");
    kelva_test::keepScreenshot(paper, "dashed_pens_pdf.png");

    // Five columns are left out at each end of the line, so 368 columns are measured.
    const double thinImage = InkedShare(image, thinY, left + 5, right - 5);
    const double thinPaper = InkedShare(paper, thinY, left + 5, right - 5);
    // A dashed line falls between 0.55 and 0.9, while a solid one comes close to 1.
    EXPECT_GT(thinImage, 0.55);
    EXPECT_LT(thinImage, 0.9) << "one-pixel dashed pen is dashed in the image";
    EXPECT_LT(thinPaper, 0.9) << "and in the PDF";
    EXPECT_NEAR(thinImage, thinPaper, 0.08);
    EXPECT_GT(InkedShare(image, wideY, left + 5, right - 5), 0.98) << "a wider dashed pen is solid";
    EXPECT_GT(InkedShare(paper, wideY, left + 5, right - 5), 0.98);
}
