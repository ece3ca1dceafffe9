// Our player against LibreOffice: both render the same recorded pages at the
// same resolution and the images must agree. Slow (LibreOffice starts), so
// all pages go through one conversion.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"

#include "page_files.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdio>

using namespace platform::emf;

namespace {

// A page like a report: frames, a table grid, lines of text in three sizes.
void drawReportPage(gdi::DeviceContext& dc)
{
    using namespace gdi;
    dc.SetBkMode(TRANSPARENT);
    const HPEN pen = dc.CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
    dc.SelectObject(HGDIOBJ(pen));
    dc.SelectObject(GetStockObject(NULL_BRUSH));
    dc.Rectangle(100, 100, 2262, 2262);
    for (int i = 0; i < 12; ++i) {
        dc.MoveToEx(100, 700 + 120 * i);
        dc.LineTo(2262, 700 + 120 * i);
    }
    for (int x : {600, 1200, 1700}) {
        dc.MoveToEx(x, 700);
        dc.LineTo(x, 2020);
    }
    const int heights[] = {-120, -70, -50};
    for (int k = 0; k < 3; ++k) {
        const HFONT font = dc.CreateFont(heights[k], 0, 0, 0, k == 0 ? FW_BOLD : FW_NORMAL, false, false, false,
                                         DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, 0, 0, 0, k == 2 ? "Times New Roman" : "Arial");
        const HGDIOBJ old = dc.SelectObject(HGDIOBJ(font));
        dc.SetTextColor(k == 1 ? RGB(0, 0, 160) : RGB(0, 0, 0));
        if (k == 0) {
            dc.TextOut(200, 200, std::string_view("Prüfprotokoll Rundheit"));
        } else {
            for (int row = 0; row < 11; ++row) {
                const std::string text = (k == 1 ? "Punkt " : "") + std::to_string(row + 1) + (k == 1 ? "" : ",125 mm");
                dc.TextOut(k == 1 ? 150 : 1250, 730 + 120 * row, std::string_view(text));
            }
        }
        dc.SelectObject(old);
        dc.DeleteObject(font);
    }
    const HBRUSH fill = dc.CreateSolidBrush(RGB(220, 220, 220));
    dc.SelectObject(HGDIOBJ(fill));
    dc.SelectObject(GetStockObject(NULL_PEN));
    dc.Rectangle(1750, 400, 2200, 600);
    dc.SelectObject(GetStockObject(BLACK_PEN));
    dc.DeleteObject(pen);
    dc.DeleteObject(fill);
}

// Share of pixels of `ours` that have a pixel of close colour in `theirs`
// within one pixel, after moving `theirs` by (dx, dy).
double agreement(const QImage& ours, const QImage& theirs, int dx, int dy, int step = 1)
{
    long good = 0, total = 0;
    for (int y = 0; y < ours.height(); y += step) {
        for (int x = 0; x < ours.width(); x += step, ++total) {
            const QRgb a = ours.pixel(x, y);
            bool found = false;
            for (int j = -1; j <= 1 && !found; ++j) {
                for (int i = -1; i <= 1 && !found; ++i) {
                    const int tx = x + dx + i, ty = y + dy + j;
                    if (tx < 0 || ty < 0 || tx >= theirs.width() || ty >= theirs.height())
                        continue;
                    const QRgb b = theirs.pixel(tx, ty);
                    found = std::abs(qRed(a) - qRed(b)) <= 64 && std::abs(qGreen(a) - qGreen(b)) <= 64 &&
                            std::abs(qBlue(a) - qBlue(b)) <= 64;
                }
            }
            good += found;
        }
    }
    return double(good) / double(total);
}

struct Comparison {
    double best = 0;
    int dx = 0, dy = 0;
};

// LibreOffice puts the picture in the middle of an A4 page; it is found by
// trying the placements a few pixels around the centre.
Comparison compare(const QImage& ours, const QImage& page)
{
    const QImage theirs = page.convertToFormat(QImage::Format_RGB32);
    const int left = (theirs.width() - ours.width()) / 2, top = (theirs.height() - ours.height()) / 2;
    Comparison c;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const double a = agreement(ours, theirs, left + dx, top + dy, 3);
            if (a > c.best)
                c = {a, dx, dy};
        }
    }
    c.best = agreement(ours, theirs, left + c.dx, top + c.dy);
    return c;
}

// A4 at 150 dpi: pens of a few printer pixels are then a pixel or more wide
// in both renderings (at 96 dpi LibreOffice draws them as faint grey lines).
const char* const kPngAt150Dpi =
    "png:draw_png_Export:{\"PixelWidth\":{\"type\":\"long\",\"value\":\"1240\"},"
    "\"PixelHeight\":{\"type\":\"long\",\"value\":\"1754\"}}";

} // namespace

TEST(LibreOfficeAgreement, RecordedPagesRenderAlike)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    ASSERT_FALSE(soffice.isEmpty()) << "soffice missing: run scripts/deps.sh";
    QTemporaryDir dir;
    const bool keep = qEnvironmentVariableIsSet("KELVA_KEEP_TEST_OUTPUT");
    dir.setAutoRemove(!keep);
    struct Page {
        const char* name;
        std::function<void(gdi::DeviceContext&)> draw;
        double required;
    };
    // Where the two differ on the first page, ours draws as GDI does: LibreOffice
    // fills hatch brushes solid, leaves out the gradient, smooths the stretched
    // bitmap, puts a background behind transparent text and does not widen a
    // pen by the window-to-viewport scale.
    const std::vector<Page> pages = {
        {"every", gdi_test::drawEveryOperation, 0.94},
        {"report", drawReportPage, 0.98},
    };
    QStringList files;
    for (const Page& p : pages) {
        const std::string path = dir.filePath(QString(p.name) + ".emf").toStdString();
        ASSERT_TRUE(emf_test::recordPage(path, gdi_test::kPageFrame, p.draw));
        files << QString::fromStdString(path);
    }
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    lo.start(soffice, QStringList{"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                                  "--headless", "--norestore", "--convert-to", kPngAt150Dpi, "--outdir", dir.path()}
                          + files);
    ASSERT_TRUE(lo.waitForFinished(180000)) << "LibreOffice did not finish";
    const QString output = QString::fromLocal8Bit(lo.readAll());

    for (const Page& p : pages) {
        SCOPED_TRACE(p.name);
        const QImage theirs(dir.filePath(QString(p.name) + ".png"));
        ASSERT_FALSE(theirs.isNull()) << output.toStdString();
        const double dpi = theirs.width() / (210.0 / 25.4);  // LibreOffice's A4 page
        EmfDocument doc;
        std::string error;
        ASSERT_TRUE(ReadEmfFile(files[&p - &pages[0]].toStdString(), doc, error)) << error;
        const QImage ours = RenderToImage(doc, dpi, true);
        if (keep)
            ours.save(dir.filePath(QString(p.name) + "-ours.png"));
        const Comparison c = compare(ours, theirs);
        std::printf("%s: %.2f %% of pixels agree with LibreOffice at %.0f dpi (offset %d, %d)\n", p.name,
                    c.best * 100, dpi, c.dx, c.dy);
        EXPECT_GE(c.best, p.required);
    }
}
