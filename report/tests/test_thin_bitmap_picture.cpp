// A template picture holding a bitmap 20 x 0.8 mm under a y-up mapping
// (MM_LOMETRIC): the page made with it renders at every whole resolution
// from 10 to 150 dpi, plain and antialiased as the preview draws it. The
// picture stretched to an ordinary size shows its bitmap; at its own size it
// shows it inside its box or, where the element's box clips it away at a
// coarse resolution, not at all.
#include "report/modCreateObjects.h"

#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/emf/tests/emf_builder.h"
#include "platform/os/temp_file.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Header, SETMAPMODE MM_LOMETRIC, one STRETCHDIBITS of a red 4 x 2 bitmap
// into 20 x 0.8 mm (running down the page), EOF.
std::vector<uint8_t> thinBitmapPicture()
{
    emf_test::EmfBuilder b;
    b.set(16, 80);  // bounds: 80 x 3 pixels of the 4-pixels-a-millimetre reference device
    b.set(20, 3);
    b.set(32, 2000);  // frame: 20 x 0.8 mm
    b.set(36, 80);
    b.record(17, {2});  // SETMAPMODE MM_LOMETRIC
    std::vector<uint32_t> r = {0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 80, 40, 120, 32, 0, 0x00CC0020, 200, uint32_t(-8),
                               40, 4, 2, 1 | 32 << 16, 0, 32, 0, 0, 0, 0};
    r.resize(r.size() + 8, 0xffff0000u);
    b.record(81, r);  // STRETCHDIBITS
    return b.finish();
}

constexpr double kTwipsPerMm = 1440 / 25.4;

} // namespace

TEST(ThinBitmapPicture, APageWithItRendersAtEveryResolutionAndShowsTheBitmap)
{
    platform::TempFile pictureFile{platform::createTempFile("~thin_", ".emf")};
    {
        const std::vector<uint8_t> bytes = thinBitmapPicture();
        std::ofstream out(pictureFile.path(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_TRUE(out.good());
    }
    // At its own size and at half of it, on twelve fractions of a millimetre,
    // and stretched to 20 x 10 mm.
    struct Placed {
        double xMm, yMm, wMm, hMm;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 12; ++i)
        placed.push_back({20 + 0.53 * i, 20 + 15.07 * i, i % 3 == 2 ? 10.0 : 20.0, i % 3 == 2 ? 0.4 : 0.8});
    placed.push_back({120.7, 30.3, 20, 10});
    templates::TemplateDocument doc;
    int index = 1;
    for (const Placed& p : placed) {
        auto* picture = doc.picHead.Graphic.Add(index++);
        picture->Tag = pictureFile.path();
        picture->Left = int32_t(std::lround(p.xMm * kTwipsPerMm));
        picture->Top = int32_t(std::lround(p.yMm * kTwipsPerMm));
        picture->Width = int32_t(std::lround(p.wMm * kTwipsPerMm));
        picture->Height = int32_t(std::lround(p.hMm * kTwipsPerMm));
    }

    measurement::MeasurementContext m;
    report::ProgramSettings settings;
    platform::TempFile page{platform::createTempFile("~P_", ".tmp")};
    std::string error;
    ASSERT_TRUE(report::GeneratePreview(doc, page.path(), {}, {m, settings, {}}, error)) << error;
    platform::emf::EmfDocument emf;
    ASSERT_TRUE(platform::emf::ReadEmfFile(page.path(), emf, error)) << error;

    for (int dpi = 10; dpi <= 150; ++dpi) {
        for (const bool antialias : {false, true}) {
            const QImage image = platform::emf::RenderToImage(emf, dpi, antialias);
            std::ostringstream at;
            at << dpi << " dpi" << (antialias ? ", antialiased" : "");
            const double px = dpi / 25.4;
            int redInBoxes = 0, redAnywhere = 0;
            for (const Placed& p : placed) {
                // Its pixels, give or take one at each edge; one row at least.
                const QRect around(int(std::floor(p.xMm * px)) - 2, int(std::floor(p.yMm * px)) - 2,
                                   int(std::ceil(p.wMm * px)) + 5, int(std::ceil(p.hMm * px)) + 5);
                int red = 0;
                for (int y = std::max(0, around.top()); y <= std::min(image.height() - 1, around.bottom()); ++y)
                    for (int x = std::max(0, around.left()); x <= std::min(image.width() - 1, around.right()); ++x)
                        red += (image.pixel(x, y) & 0xffffff) == 0xff0000;
                if (p.hMm >= 5) {  // the ordinary one
                    EXPECT_GE(red, int(std::floor(p.wMm * px - 2)) * int(std::floor(p.hMm * px - 2)))
                        << at.str() << ", the picture at " << p.xMm << " mm";
                }
                EXPECT_LE(red, int(std::ceil(p.wMm * px + 2) * std::ceil(std::max(1.0, p.hMm * px) + 2)))
                    << at.str() << ", the picture at " << p.xMm << " mm";
                redInBoxes += red;
            }
            for (int y = 0; y < image.height(); ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    redAnywhere += (row[x] & 0xffffff) == 0xff0000;
            }
            EXPECT_EQ(redAnywhere, redInBoxes) << at.str() << ": red away from the pictures";
        }
    }
}
