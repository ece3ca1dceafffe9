/*
 * Checks clsJPEG against a JPEG written by Qt's encoder at 37 × 21 pixels and 96 dpi. The checks
 * cover the sizes, colour depth, JFIF version and resolution clsJPEG reports, and the segment
 * lines of its report. They then cut copies at every third byte from 250 on and check how parsing
 * fails with and without a restored end marker.
 */
#include "common/clsJPEG.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// A real JPEG as an image library writes it: JFIF header, tables, frame, scan.
std::string realJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::blue);
    p.drawEllipse(2, 2, width - 4, height - 4);
    p.end();
    // 3780 dots per metre × 0.0254 metres per inch = 96.01, which the report shows as 96 DPI.
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return bytes.toStdString();
}
} // namespace

TEST(clsJPEGReal, ReportOfARealJpeg)
{
    const std::string bytes = realJpeg(37, 21);
    // The stream must be longer than the 250 bytes at which the cut loop below starts.
    ASSERT_GT(bytes.size(), 250u);
    clsJPEG j;
    ASSERT_TRUE(j.ParseBytes(bytes, "real.jpg")) << j.ErrorMsg();
    EXPECT_TRUE(j.ParsedWithoutProblems());
    EXPECT_EQ(j.XsizePicture(), 37);
    EXPECT_EQ(j.YsizePicture(), 21);
    EXPECT_EQ(j.ColorDepthAsText(), "RGB 24 Bit");
    EXPECT_EQ(j.JPEGVersion(), "1.01");
    EXPECT_EQ(j.Resolution(), "96 x 96 Dots/inch (DPI)");
    const std::string& report = j.FullReport();
    for (const char* part : {"FFE0 - Application marker (APP0) starts at: 0x3 / 3", "FFDB - Quantization table",
                             "FFC0 - Start of frame", "  Pic width: 37 pixels", "FFC4 - Huffman table",
                             "FFDA - Start of scan", "--> File successfully parsed."})
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
    ASSERT_FALSE(j.Segments().empty());
    EXPECT_EQ(j.Segments().back().marker, "FFDA");
    // No segment is listed after the scan, so the end marker is not a segment of its own; the
    // scan's span reaches to size - 1.
    EXPECT_EQ(j.Segments().back().start + j.Segments().back().length, static_cast<int64_t>(bytes.size()) - 1);
}

TEST(clsJPEGReal, TruncatedCopiesFailCleanly)
{
    const std::string bytes = realJpeg(37, 21);
    // Starting at 250 keeps every cut at the size minimum or above, so the expected failure is the
    // lost end marker.
    for (size_t cut = 250; cut < bytes.size(); cut += 3) {
        SCOPED_TRACE(cut);
        clsJPEG j;
        EXPECT_FALSE(j.ParseBytes(bytes.substr(0, cut), "cut.jpg"));
        EXPECT_EQ(j.ErrorMsg(), "JPEG start (SOI-FFD8) or end markers (EOI-FFD9) not valid !");

        // With the end marker put back the walk either ends cleanly or names the parse failure.
        clsJPEG k;
        // With FFD9 put back, the walk reaches the cut. Depending on where the cut falls, parsing
        // either stops with the subscript error or the report says the file parsed.
        const bool ok = k.ParseBytes(bytes.substr(0, cut) + "\xFF\xD9", "cut.jpg");
        if (!ok)
            EXPECT_EQ(k.ErrorMsg(), "[Subscript out of range] in procedure 'ParseFile()' at class 'clsJPEGasm'");
        else
            EXPECT_NE(k.FullReport().find("parsed"), std::string::npos);
    }
}
