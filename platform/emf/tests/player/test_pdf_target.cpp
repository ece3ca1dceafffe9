#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/player/painter_dc.h"

#include "page_files.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        gdi::DeviceCaps caps;
        caps.pageWidthPx = caps.printableWidthPx = writer.width();
        caps.pageHeightPx = caps.printableHeightPx = writer.height();
        PainterDC dc(painter, caps);
        EXPECT_FALSE(dc.isRaster());
        EXPECT_TRUE(PlayEmf(dc, doc, {0, 0, 2362, 2362}));
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 5000);
}
