// Reads a recorded page back through programs that were not written here:
// emf2svg-conv and LibreOffice. Slow (LibreOffice starts in seconds), so one
// page serves both.
#include "platform/gdi/emf_recorder.h"
#include "platform/emf/emf_records.h"
#include "platform/gdi/reference_device.h"

#include "emf_test_file.h"
#include "every_operation_page.h"
#include "external_converters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

using namespace gdi;
namespace emf = platform::emf;

namespace {

// One page is recorded for the whole suite. Every test reads the static path and directory that
// SetUpTestSuite fills, so the tests depend on it having run first.
class ExternalReaders : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory lives from the first test to the last. Deleting it in TearDownTestSuite
        // removes the page and every conversion, unless auto-remove was turned off just below.
        s_dir = new QTemporaryDir;
        // KELVA_KEEP_TEST_OUTPUT=1 keeps the page and its conversions to look at.
        if (qEnvironmentVariableIsSet("KELVA_KEEP_TEST_OUTPUT")) {
            s_dir->setAutoRemove(false);
            std::printf("test output in %s\n", qPrintable(s_dir->path()));
        }
        // The base name matters: the LibreOffice test expects its PNG as "every.png" in the same
        // directory.
        s_path = s_dir->filePath("every.emf").toStdString();
        // The recorder gets a fixed virtual A4 device at 600 × 600 dpi rather than whatever
        // referenceDevice() would return, so the page is the same on every machine.
        EmfRecorder rec(s_path, gdi_test::kPageFrame, EmfRecorder::makeDescription("KELVA-Software", "test"),
                        virtualA4(600, 600));
        gdi_test::drawEveryOperation(rec);
        // The result of close is kept, not asserted here. Each test asserts it first, so a failed
        // recording stops every test instead of letting one read a broken file.
        s_closed = rec.close();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QTemporaryDir* s_dir;
    static std::string s_path;
    static bool s_closed;
};

QTemporaryDir* ExternalReaders::s_dir = nullptr;
std::string ExternalReaders::s_path;
bool ExternalReaders::s_closed = false;

} // namespace

TEST_F(ExternalReaders, PageHoldsEveryRecordKind)
{
    ASSERT_TRUE(s_closed);
    const gdi_test::EmfFile f = gdi_test::readEmf(s_path);
    ASSERT_TRUE(f.valid) << f.problem;
    // The record count in the header must match the records actually walked, and the byte count in
    // the header must match the size on disk.
    EXPECT_EQ(f.records, f.list.size());
    EXPECT_EQ(f.bytes, f.fileSize);
    // Each kind in this list must appear at least once. A missing one is reported by its name, not
    // by its number.
    for (std::uint32_t type :
         {emf::EMR_SETMAPMODE, emf::EMR_SETBKMODE, emf::EMR_SETBKCOLOR, emf::EMR_SETROP2, emf::EMR_SETTEXTCOLOR, emf::EMR_SETTEXTALIGN,
          emf::EMR_SETPOLYFILLMODE, emf::EMR_CREATEPEN, emf::EMR_EXTCREATEPEN, emf::EMR_CREATEBRUSHINDIRECT,
          emf::EMR_EXTCREATEFONTINDIRECTW, emf::EMR_SELECTOBJECT, emf::EMR_DELETEOBJECT, emf::EMR_MOVETOEX, emf::EMR_LINETO,
          emf::EMR_POLYLINE16, emf::EMR_POLYGON16, emf::EMR_POLYPOLYGON16, emf::EMR_POLYBEZIER16, emf::EMR_RECTANGLE, emf::EMR_ROUNDRECT,
          emf::EMR_ELLIPSE, emf::EMR_ARC, emf::EMR_CHORD, emf::EMR_PIE, emf::EMR_BEGINPATH, emf::EMR_ENDPATH, emf::EMR_ABORTPATH,
          emf::EMR_CLOSEFIGURE, emf::EMR_FILLPATH, emf::EMR_STROKEPATH, emf::EMR_STROKEANDFILLPATH, emf::EMR_SELECTCLIPPATH,
          emf::EMR_EXTSELECTCLIPRGN, emf::EMR_INTERSECTCLIPRECT, emf::EMR_SAVEDC, emf::EMR_RESTOREDC, emf::EMR_SETWORLDTRANSFORM,
          emf::EMR_MODIFYWORLDTRANSFORM, emf::EMR_SETWINDOWORGEX, emf::EMR_SETWINDOWEXTEX, emf::EMR_SETVIEWPORTORGEX,
          emf::EMR_SETVIEWPORTEXTEX, emf::EMR_GRADIENTFILL, emf::EMR_SETPIXELV, emf::EMR_EXTTEXTOUTW, emf::EMR_STRETCHDIBITS,
          emf::EMR_GDICOMMENT, emf::EMR_FILLRGN})
        EXPECT_GE(f.count(type), 1u) << emf::RecordTypeName(type);
    // Every object made on the page is deleted again.
    EXPECT_EQ(f.count(emf::EMR_CREATEPEN) + f.count(emf::EMR_EXTCREATEPEN) + f.count(emf::EMR_CREATEBRUSHINDIRECT)
                  + f.count(emf::EMR_EXTCREATEFONTINDIRECTW),
              f.count(emf::EMR_DELETEOBJECT));
}

TEST_F(ExternalReaders, Emf2SvgConvertsThePage)
{
    ASSERT_TRUE(s_closed);
    const QString svg = s_dir->filePath("every.svg");
    QString output;
    // The converter's console output is captured and shown only if the conversion fails.
    ASSERT_TRUE(gdi_test::convertWithEmf2Svg(QString::fromStdString(s_path), svg, &output)) << output.toStdString();
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("<svg"));
    EXPECT_TRUE(text.contains("Grüße €")) << "the text came through as UTF-16";
    EXPECT_TRUE(text.contains("#FF0000", Qt::CaseInsensitive)) << "the red square";
    EXPECT_TRUE(text.contains("#0000FF", Qt::CaseInsensitive)) << "the blue disc";
    // This is a loose lower bound on the shape elements across the three SVG element kinds. It
    // does not require any exact shape.
    EXPECT_GE(text.count("<path") + text.count("<rect") + text.count("<ellipse"), 20);
}

TEST_F(ExternalReaders, LibreOfficeConvertsThePageWithShapesInPlace)
{
    ASSERT_TRUE(s_closed);
    QString output;
    ASSERT_TRUE(gdi_test::convertWithLibreOffice({QString::fromStdString(s_path)}, "png", s_dir->path(), &output))
        << output.toStdString();
    // The converter is told only the output directory, so the PNG is looked up under the input's
    // base name.
    const QImage image(s_dir->filePath("every.png"));
    ASSERT_FALSE(image.isNull()) << output.toStdString();
    // LibreOffice puts the picture at its frame's size (100 mm) in the
    // middle of an A4 page.
    ASSERT_NEAR(double(image.height()) / image.width(), 297.0 / 210.0, 0.01);
    // This is the frame side in pixels, 100 mm of the 210 mm page width. For example, a 2480 px
    // wide image gives about 1181 px.
    const double frame = image.width() * 100.0 / 210.0;
    // These centre the square frame on the page. With a 3508 px tall image, top = (3508 − 1181) /
    // 2 ≈ 1163.
    const double left = (image.width() - frame) / 2, top = (image.height() - frame) / 2;
    // This maps a point in page pixels (0 .. kPagePixels) linearly into the frame square,
    // truncating to whole pixels.
    auto at = [&](POINT p) {
        return image.pixelColor(int(left + double(p.x) / gdi_test::kPagePixels * frame),
                                int(top + double(p.y) / gdi_test::kPagePixels * frame));
    };
    const QColor redSample = at(gdi_test::kRedSample);
    const QColor blueSample = at(gdi_test::kBlueSample);
    const QColor whiteSample = at(gdi_test::kWhiteSample);
    // The thresholds are loose because a rasterised sample may be blended. The red sample only has
    // to be strongly red and weakly green and blue.
    EXPECT_GT(redSample.red(), 200);
    EXPECT_LT(redSample.green(), 60);
    EXPECT_LT(redSample.blue(), 60);
    EXPECT_GT(blueSample.blue(), 200);
    EXPECT_LT(blueSample.red(), 60);
    EXPECT_GT(whiteSample.lightness(), 240);
    // Not blank: a good share of the picture is covered.
    int covered = 0, samples = 0;
    // This samples every fourth pixel in both directions, inside the frame only. A sample counts
    // as covered when its lightness is below 200.
    for (int y = int(top); y < int(top + frame); y += 4)
        for (int x = int(left); x < int(left + frame); x += 4, ++samples)
            covered += image.pixelColor(x, y).lightness() < 200;
    // More than a fifth of the samples must be covered.
    EXPECT_GT(covered, samples / 5);
}
