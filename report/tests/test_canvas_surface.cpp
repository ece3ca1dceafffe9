// The circle graphic on the real metafile canvas: the page read back through
// the EMF reader and played into an image.
#include "report/canvas_surface.h"
#include "report/modCoordSys.h"
#include "report/modDrawGraphic.h"
#include "graphic_fixture.h"

#include "canvas/clsEnhMetaFile.h"
#include "canvas/printer_orientation.h"
#include "measurement/modEvaluation.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/reference_device.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

using namespace report;
namespace emf = platform::emf;

namespace {

class GraphicCanvasTest : public report::testing::GraphicTest {
protected:
    GraphicCanvasTest()
    {
        gdi::setReferenceDevice(gdi::virtualA4(600, 600));
        canvas::ResetPrinterOrientation();
        auto& set = measurement::Measurement().Settings;
        set.Scale = 1;
        set.Magnification = 1;
        path = dir.filePath("graphic.emf").toStdString();
    }
    ~GraphicCanvasTest() override
    {
        gdi::resetReferenceDevice();
        canvas::ResetPrinterOrientation();
    }

    // As the graphic window draws it: a square page of 2 × ViewHalfSide mm.
    void Draw()
    {
        clsEnhMetaFile& canvas = GraphicCanvas();
        const int32_t side = static_cast<int32_t>(std::lround(200 * Graphic().ViewHalfSide));
        ASSERT_NE(canvas.OpenMeta(path, 0, 0, side, side), nullptr) << canvas.LastError();
        const std::optional<GraphicFailure> failure = DrawGraphicEMF(ProgramReportContext());
        EXPECT_FALSE(failure) << failure->description;
        ASSERT_TRUE(canvas.CloseMeta());
        ReleaseGraphicCanvas();
        std::string error;
        ASSERT_TRUE(emf::ReadEmfFile(path, doc, error)) << error;
    }
    int Count(std::initializer_list<uint32_t> types) const
    {
        int n = 0;
        for (const auto& r : doc.records)
            for (uint32_t t : types)
                n += r.type == t;
        return n;
    }
    // Line segments: a line drawn segment by segment may be one polyline record.
    int Segments() const
    {
        int n = 0;
        for (const auto& r : doc.records)
            if (const auto* poly = emf::PayloadIf<emf::PolyArg>(r.data);
                poly && (r.type == emf::EMR_POLYLINE || r.type == emf::EMR_POLYLINE16))
                n += static_cast<int>(poly->points.size()) - 1;
        return n;
    }
    // Whether a pixel near (x, y) has the colour (one pixel = 0.1 mm at 254 dpi).
    static bool ColourNear(const QImage& image, int x, int y, QColor colour)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixelColor(x + dx, y + dy).rgb() == colour.rgb())
                    return true;
        return false;
    }

    QTemporaryDir dir;
    std::string path;
    emf::EmfDocument doc;
};

TEST_F(GraphicCanvasTest, SquarePageWithCirclesLinesMarkersAndTexts)
{
    SetPoints("XY", {{{10, 0, 0}}, {{0, 10, 0}}, {{-10, 0, 0}}, {{0, -10, 0}}});
    measurement::Measurement().Settings.NomDiam = 20;
    measurement::Measurement().Settings.UpperTol = 0.2f;
    measurement::Measurement().Settings.LowerTol = -0.2f;
    GetAutomaticDeviceCoordSysEMF(ProgramReportContext()); // half side 30 mm, origin (300, 300)
    DrawFlags& f = Graphic().Flags;
    f.NomDiam = f.ConnectionLine = f.PointNr = f.CoordAxis = true;
    SetLook(AppSettings(), GraphicElement::NomDiam, {0, 0xFF0000});
    SetLook(AppSettings(), GraphicElement::Line, {0, 0x0000FF});
    Draw();

    // frame of the square page in 0.01 mm
    EXPECT_EQ(doc.header.frame.right - doc.header.frame.left, 6000);
    EXPECT_EQ(doc.header.frame.bottom - doc.header.frame.top, 6000);
    // 4 connection lines and 8 axis-symbol lines; nominal circle and 4 markers;
    // 4 point numbers and 2 axis letters
    EXPECT_EQ(Segments(), 12);
    EXPECT_EQ(Count({emf::EMR_ELLIPSE}), 5);
    EXPECT_EQ(Count({emf::EMR_EXTTEXTOUTW}), 6);

    const QImage image = emf::RenderToImage(doc, 254);
    ASSERT_EQ(image.width(), 600);
    EXPECT_TRUE(ColourNear(image, 400, 300, QColor(0, 128, 0)));  // marker of point 1, inside the band
    EXPECT_TRUE(ColourNear(image, 371, 229, QColor(0, 0, 255)));  // nominal circle at 45°
    EXPECT_TRUE(ColourNear(image, 350, 250, QColor(255, 0, 0)));  // line from point 1 to point 2
    EXPECT_EQ(image.pixelColor(300, 300).rgb(), QColor(Qt::white).rgb());
}

// A lobed profile of 360 points (three lobes of ±0.05 mm on Ø 50), evaluated
// and drawn with every element: the roundness plot that the graphic window
// shows. KELVA_GRAPHIC_OUT names a file to keep the page in for a look.
TEST_F(GraphicCanvasTest, LobedProfileOfThreeHundredSixtyPoints)
{
    std::vector<std::array<double, 3>> points;
    for (int i = 0; i < 360; ++i) {
        const double a = i * M_PI / 180.0;
        const double r = 25.0 + 0.05 * std::cos(3 * a) + 0.01 * std::sin(7 * a);
        points.push_back({std::round(r * std::cos(a) * 1e4) / 1e4, std::round(r * std::sin(a) * 1e4) / 1e4, 0});
    }
    SetPoints("XY", points);
    auto& m = measurement::Measurement();
    m.Settings.NomDiam = 50;
    m.Settings.UpperTol = 0.08f;
    m.Settings.LowerTol = -0.08f;
    m.Settings.Magnification = 100;
    auto& r = m.Results;
    std::string error;
    ASSERT_TRUE(measurement::GetActualDiameter(m.PointTable, r.ActDiam, r.MeanRadius, r.MaxRadius, r.MinRadius, "XY",
                                               error))
        << error;
    ASSERT_TRUE(measurement::GetEnvelopingCircle(m.PointTable, r.EnvelopingDiam, r.EnvelopingX, r.EnvelopingY, "XY",
                                                 error))
        << error;
    ASSERT_TRUE(measurement::GetFittingInCircle(m.PointTable, r.FittingInDiam, r.FittingInX, r.FittingInY, "XY",
                                                error))
        << error;
    GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
    Graphic().ViewFactor = 0.2f;
    DrawFlags& f = Graphic().Flags;
    f = DrawFlags{};
    f.ConnectionLine = f.Star = f.MiddleAxis = f.CoordAxis = f.NomDiam = f.UT = f.OT = f.EnvelopingDiam = true;
    f.FittingInDiam = f.Legend = f.MaxDiam = f.MinDiam = true;
    auto& o = AppSettings();
    SetLook(o, GraphicElement::NomDiam, {0, 0x000000});
    SetLook(o, GraphicElement::UpperTol, {1, 0x0000C0});
    SetLook(o, GraphicElement::LowerTol, {1, 0x0000C0});
    SetLook(o, GraphicElement::EnvelopingDiam, {0, 0xC00000});
    SetLook(o, GraphicElement::FittingInDiam, {0, 0x008080});
    SetLook(o, GraphicElement::MaxDiam, {2, 0x808080});
    SetLook(o, GraphicElement::MinDiam, {2, 0x808080});
    SetLook(o, GraphicElement::Line, {0, 0x800080});
    SetLook(o, GraphicElement::MiddleAxis, {3, 0x808080});
    Draw();

    // 360 markers and 7 circles: tolerances, nominal, largest, smallest, enveloping, fitting-in
    EXPECT_EQ(Count({emf::EMR_ELLIPSE}), 367);
    const QImage image = emf::RenderToImage(doc, 254);
    const float half = Graphic().ViewHalfSide;
    EXPECT_EQ(image.width(), static_cast<int>(std::lround(20 * half)));
    if (const QByteArray out = qgetenv("KELVA_GRAPHIC_OUT"); !out.isEmpty()) {
        QFile::remove(QString::fromLocal8Bit(out));
        QFile::copy(QString::fromStdString(path), QString::fromLocal8Bit(out));
    }
}

} // namespace
