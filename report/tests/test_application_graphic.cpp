// The application graphic file: the circle graphic in a square metafile,
// and a canvas that is clean again after every failure.
#include "report/modApplicationGraphic.h"
#include "report/modCoordSys.h"
#include "graphic_fixture.h"
#include "virtual_printer.h"

#include "canvas/clsEnhMetaFile.h"
#include "platform/emf/emf_reader.h"

#include <QTemporaryDir>

#include <filesystem>

using namespace report;
namespace emf = platform::emf;

namespace {

class ApplicationGraphicTest : public report::testing::GraphicTest {
protected:
    ApplicationGraphicTest()
    {
        auto& set = measurement::Measurement().Settings;
        set.Scale = 1;
        set.Magnification = 1;
        set.NomDiam = 20;
        SetPoints("XY", {{{10, 0, 0}}, {{0, 10, 0}}, {{-10, 0, 0}}, {{0, -10, 0}}});
        GetAutomaticDeviceCoordSysEMF(); // half side 30 mm
        Graphic().Flags.NomDiam = Graphic().Flags.ConnectionLine = true;
        path = dir.filePath("graphic.emf").toStdString();
    }
    // A canvas made anew has no page and no file: nothing of the last drawing is left.
    static bool CanvasIsFresh() { return GraphicCanvas().MetaFileName.empty() && GraphicCanvas().dc() == nullptr; }

    report::testing::VirtualPrinter printer;
    QTemporaryDir dir;
    std::string path;
};

TEST_F(ApplicationGraphicTest, WritesTheGraphicIntoASquarePage)
{
    std::string error;
    ASSERT_TRUE(WriteApplicationGraphic(path, error)) << error;
    EXPECT_TRUE(CanvasIsFresh());

    emf::EmfDocument doc;
    ASSERT_TRUE(emf::ReadEmfFile(path, doc, error)) << error;
    EXPECT_EQ(doc.header.frame.left, 0);
    EXPECT_EQ(doc.header.frame.top, 0);
    EXPECT_EQ(doc.header.frame.right, 6000);
    EXPECT_EQ(doc.header.frame.bottom, 6000);
    int ellipses = 0, lines = 0;
    for (const auto& r : doc.records) {
        ellipses += r.type == emf::EMR_ELLIPSE;
        lines += r.type == emf::EMR_POLYLINE || r.type == emf::EMR_POLYLINE16;
    }
    EXPECT_EQ(ellipses, 5); // the nominal circle and a marker on each point
    EXPECT_EQ(lines, 4);    // the closed connection line
}

TEST_F(ApplicationGraphicTest, AFileThatCannotBeMadeIsReportedAndTheNextDrawingStartsClean)
{
    modal.answerMessageBox(platform::vbOK, "Metafile creation failed");
    const std::string bad = dir.filePath("missing/graphic.emf").toStdString();
    std::string error;
    EXPECT_FALSE(WriteApplicationGraphic(bad, error));
    EXPECT_EQ(error, "Metafile creation failed");
    EXPECT_TRUE(CanvasIsFresh());

    error.clear();
    ASSERT_TRUE(WriteApplicationGraphic(path, error)) << error;
    emf::EmfDocument doc;
    ASSERT_TRUE(emf::ReadEmfFile(path, doc, error)) << error;
    EXPECT_EQ(doc.header.frame.right, 6000);
}

TEST_F(ApplicationGraphicTest, AGraphicWithoutSizeIsRefusedInsteadOfTakingThePrinterPage)
{
    for (float half : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), 3e38f}) {
        Graphic().ViewHalfSide = half;
        std::string error;
        EXPECT_FALSE(WriteApplicationGraphic(path, error)) << half;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(CanvasIsFresh());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

} // namespace
