// The application graphic file: the circle graphic in a square metafile,
// and a canvas that is clean again after every failure.
#include "report/modApplicationGraphic.h"
#include "report/modCoordSys.h"
#include "graphic_fixture.h"
#include "virtual_printer.h"

#include "canvas/clsEnhMetaFile.h"
#include "common/modTextLookup.h"
#include "measurement/console_result_view.h"
#include "measurement/modEvaluation.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/paint_surface.h"
#include "platform/emf/player/render.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <array>
#include <cmath>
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
        GetAutomaticDeviceCoordSysEMF(ProgramReportContext()); // half side 30 mm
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
    ASSERT_EQ(WriteApplicationGraphic(path, ProgramReportContext()), std::nullopt);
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
        if (r.type == emf::EMR_POLYLINE || r.type == emf::EMR_POLYLINE16)
            lines += static_cast<int>(emf::Payload<emf::PolyArg>(r.data).points.size()) - 1;
    }
    EXPECT_EQ(ellipses, 5); // the nominal circle and a marker on each point
    EXPECT_EQ(lines, 4);    // the closed connection line, segment by segment
}

TEST_F(ApplicationGraphicTest, AFileThatCannotBeMadeIsReportedAndTheNextDrawingStartsClean)
{
    modal.answerMessageBox(platform::vbOK, "Metafile creation failed");
    const std::string bad = dir.filePath("missing/graphic.emf").toStdString();
    const std::optional<GraphicFailure> failure = WriteApplicationGraphic(bad, ProgramReportContext());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description, "Metafile creation failed");
    EXPECT_TRUE(CanvasIsFresh());

    std::string error;
    ASSERT_EQ(WriteApplicationGraphic(path, ProgramReportContext()), std::nullopt);
    emf::EmfDocument doc;
    ASSERT_TRUE(emf::ReadEmfFile(path, doc, error)) << error;
    EXPECT_EQ(doc.header.frame.right, 6000);
}

TEST_F(ApplicationGraphicTest, AGraphicWithoutSizeIsRefusedInsteadOfTakingThePrinterPage)
{
    // A view of no size is the coordinate system not set; one whose square
    // is beyond the 32-bit side (a radius of 2E+9 mm) is the drawing's
    // overflow: its values are too large to show. Drawn into a file (the
    // report) and onto a window's picture alike.
    struct Case {
        float half;
        std::int32_t number;
        std::string text;
    };
    const std::string noSize = common::GetGraphicText(1001), tooLarge = common::GetGraphicText(990);
    ASSERT_NE(noSize, tooLarge);
    const Case cases[] = {{0.0f, GraphicFailure::Drawing, noSize},
                          {-5.0f, GraphicFailure::Drawing, noSize},
                          {std::numeric_limits<float>::quiet_NaN(), GraphicFailure::Drawing, noSize},
                          {1.1e7f, GraphicFailure::Overflow, tooLarge},
                          {2.2e9f, GraphicFailure::Overflow, tooLarge},
                          {3e38f, GraphicFailure::Overflow, tooLarge},
                          {std::numeric_limits<float>::infinity(), GraphicFailure::Overflow, tooLarge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.half);
        Graphic().ViewHalfSide = c.half;
        const std::optional<GraphicFailure> failure = WriteApplicationGraphic(path, ProgramReportContext());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->number, c.number);
        EXPECT_NE(GraphicFailureText(*failure).find(c.text), std::string::npos) << GraphicFailureText(*failure);
        EXPECT_TRUE(CanvasIsFresh());
        EXPECT_FALSE(std::filesystem::exists(path));
        QImage window(60, 60, QImage::Format_RGB32);
        QPainter painter(&window);
        std::optional<GraphicFailure> onWindow;
        emf::PaintThroughDC(painter, window.size(), 600, true, [&](gdi::DeviceContext& dc) {
            onWindow = DrawApplicationGraphic(dc, ProgramReportContext());
        });
        ASSERT_TRUE(onWindow);
        EXPECT_EQ(onWindow->number, c.number);
        EXPECT_TRUE(CanvasIsFresh());
    }
}

} // namespace

namespace {

class MovedPartTest : public ApplicationGraphicTest {
protected:
    // The graphic of an evaluated part whose points are (x, y) + offset,
    // played into an image of one pixel per 0.1 mm.
    QImage PlayedGraphic(const std::vector<std::array<double, 2>>& shape, std::array<double, 2> offset)
    {
        std::vector<std::array<double, 3>> points;
        for (const auto& p : shape)
            points.push_back({p[0] + offset[0], p[1] + offset[1], 12.5});
        SetPoints("XY", points);
        auto& m = measurement::Measurement();
        m.Settings.NomDiam = 40;
        m.Settings.UpperTol = 0.02f;
        m.Settings.LowerTol = -0.02f;
        m.Settings.Magnification = 200;
        m.Settings.Scale = 1;
        measurement::ConsoleResultView quiet;
        measurement::CalculateResults(m, quiet);
        EXPECT_EQ(quiet.messages, "");
        GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
        std::string error;
        EXPECT_EQ(WriteApplicationGraphic(path, ProgramReportContext()), std::nullopt);
        emf::EmfDocument doc;
        EXPECT_TRUE(emf::ReadEmfFile(path, doc, error)) << error;
        return emf::RenderToImage(doc, 254);
    }
};

} // namespace

// A part measured in machine coordinates is drawn about its centre: the
// same picture as the same part at the origin.
TEST_F(MovedPartTest, AMovedPartDrawsTheSamePictureAsAtTheOrigin)
{
    DrawFlags& f = Graphic().Flags;
    f.PointNr = f.ConnectionLine = f.Star = f.MiddleAxis = f.ActDiam = f.MaxDiam = f.MinDiam = true;
    f.NomDiam = f.UT = f.OT = f.EnvelopingDiam = f.FittingInDiam = true;
    f.MiddleAxisEnveloping = f.MiddleAxisFittingIn = true;
    // An oval whose coordinates and centre are exact in 32 bits at every
    // offset (multiples of 1/256 mm in mirrored pairs), so the pictures may
    // be compared pixel for pixel.
    std::vector<std::array<double, 2>> shape;
    auto exact = [](double v) { return std::round(v * 256) / 256; };
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 12, r = 20 + 0.01 * std::cos(2 * a) + 0.004 * std::cos(4 * a);
        shape.push_back({exact(r * std::cos(a)), exact(r * std::sin(a))});
    }
    for (int i = 0; i < 12; ++i)
        shape.push_back({-shape[static_cast<size_t>(i)][0], -shape[static_cast<size_t>(i)][1]});
    const QImage atOrigin = PlayedGraphic(shape, {0, 0});
    ASSERT_FALSE(atOrigin.isNull());
    const QRgb white = qRgb(255, 255, 255);
    int drawn = 0;
    for (int y = 0; y < atOrigin.height(); ++y)
        for (int x = 0; x < atOrigin.width(); ++x)
            drawn += atOrigin.pixel(x, y) != white;
    ASSERT_GT(drawn, 2000) << "the graphic shows its circles and points";
    for (const std::array<double, 2> offset : {std::array<double, 2>{50, 30}, {-1200, 850}, {0, 5000}}) {
        const QImage moved = PlayedGraphic(shape, offset);
        ASSERT_EQ(moved.size(), atOrigin.size()) << offset[0] << ", " << offset[1];
        int differing = 0;
        for (int y = 0; y < moved.height(); ++y)
            for (int x = 0; x < moved.width(); ++x)
                differing += moved.pixel(x, y) != atOrigin.pixel(x, y);
        EXPECT_EQ(differing, 0) << offset[0] << ", " << offset[1];
    }
}
