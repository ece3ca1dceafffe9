// Page 1 of both reports, rendered at 150 dpi, against images rendered from
// the pages as the canvas wrote them with one pen per gradient line and per
// marker (tests/data/pages/). Fewer, merged records must show the same
// pixels; the only change allowed is a thin shape that used to vanish at this
// resolution and is now drawn (a pixel white in the stored image).
// KELVA_WRITE_REFERENCE=FOLDER writes the images instead of comparing.
#include "report/modReportCommand.h"

#include "report/modApplicationGraphic.h"
#include "report/modCoordSys.h"
#include "report/modGraphicState.h"

#include "canvas/printer_orientation.h"
#include "measurement/modOvalixFile.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/temp_file.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace report;

namespace {

const std::string kShipped = KELVA_TEST_DATA "/../../../data/";

struct FirstPage : PreviewHandOff {
    void Preview(std::int16_t count, const std::vector<std::string>& files) override
    {
        if (count >= 1) {
            std::ifstream in(files[1], std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            page = bytes.str();
        }
    }
    void PrintDirect(std::int16_t count, const std::vector<std::string>& files, std::int16_t, std::int16_t,
                     bool) override
    {
        Preview(count, files);
    }
    std::string page;
};

// Page 1 of the report of the 360-point circle with the shipped template,
// dated the zero date; the graphic report with its circle graphic.
QImage RenderedPage(ReportKind kind)
{
    canvas::ResetPrinterOrientation();
    measurement::MeasurementContext m;
    std::ifstream in(KELVA_TEST_DATA "/circle_360.ovx", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    EXPECT_TRUE(measurement::ReadOvalixBytes(bytes.str(), m, error)) << error;
    ReportSettings settings;
    settings.PrintValueCart = true;
    const bool graphic = kind == ReportKind::Graphic;
    platform::TempFile app(graphic ? platform::createTempFile("~G_", ".emf") : std::string());
    if (graphic) {
        measurement::Measurement() = m;
        report::Graphic() = report::GraphicState{};
        DrawFlags& f = report::Graphic().Flags;
        f.ConnectionLine = f.NomDiam = f.UT = f.OT = f.EnvelopingDiam = f.FittingInDiam = true;
        report::GetAutomaticDeviceCoordSysEMF();
        EXPECT_TRUE(WriteApplicationGraphic(app.path(), error)) << error;
    }
    frmSheetsmith holder;
    FirstPage handOff;
    const ReportJob job{kind, kShipped + (graphic ? "Ovalix-Graphic-Template.slz" : "Ovalix-Value-Template.slz"),
                        app.path(), false};
    EXPECT_TRUE(PrintReport(holder, job, {m, settings, {}}, handOff).ok);
    measurement::Measurement() = measurement::MeasurementContext{};
    platform::emf::EmfDocument doc;
    EXPECT_TRUE(platform::emf::ReadEmf(reinterpret_cast<const std::uint8_t*>(handOff.page.data()),
                                       handOff.page.size(), doc, error))
        << error;
    return platform::emf::RenderToImage(doc, 150).convertToFormat(QImage::Format_Grayscale8);
}

struct Difference {
    int changed = 0;  // pixels that differ where the stored image is not white
    int drawn = 0;    // pixels white before and drawn now
};

Difference Compare(const QImage& stored, const QImage& now)
{
    Difference d;
    for (int y = 0; y < stored.height(); ++y) {
        const uchar* a = stored.constScanLine(y);
        const uchar* b = now.constScanLine(y);
        for (int x = 0; x < stored.width(); ++x) {
            if (a[x] == b[x])
                continue;
            if (a[x] == 255 && b[x] < 255)
                ++d.drawn;
            else
                ++d.changed;
        }
    }
    return d;
}

class ReportPixels : public ::testing::TestWithParam<ReportKind> {};

TEST_P(ReportPixels, PageShowsTheStoredPixelsAndItsThinLines)
{
    const bool graphic = GetParam() == ReportKind::Graphic;
    const std::string name = graphic ? "graphic_page_150dpi.png" : "value_page_150dpi.png";
    const QImage now = RenderedPage(GetParam());
    ASSERT_FALSE(now.isNull());
    if (const char* folder = std::getenv("KELVA_WRITE_REFERENCE")) {
        ASSERT_TRUE(now.save(QString::fromStdString(std::string(folder) + "/" + name)));
        GTEST_SKIP() << "reference written";
    }
    const QImage stored =
        QImage(QString::fromStdString(KELVA_TEST_DATA "/pages/" + name)).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(stored.isNull()) << name;
    ASSERT_EQ(stored.size(), now.size());
    const Difference d = Compare(stored, now);
    EXPECT_EQ(d.changed, 0);
    // The foot's rule, 0.3 mm high, vanished at 150 dpi; now it is one row across the foot.
    EXPECT_GT(d.drawn, 500);
    EXPECT_LT(d.drawn, 3 * now.width());
}

INSTANTIATE_TEST_SUITE_P(BothReports, ReportPixels, ::testing::Values(ReportKind::Values, ReportKind::Graphic),
                         [](const auto& info) { return info.param == ReportKind::Graphic ? "Graphic" : "Values"; });

} // namespace
