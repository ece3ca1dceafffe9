/*
 * Tests that GeneratePreview turns a template document into a page metafile. Each test fills
 * elements of the fixture's document, draws it into the fixture's temporary page file, and then
 * checks either the document after drawing or the page. To check the page it reads the file back
 * as EMF and renders it at 254 pixels per inch. At that resolution one pixel is 25.4 / 254 = 0.1
 * mm, so pixel coordinates are tenths of a millimetre from the page's corner.
 */
#include "report/modCreateObjects.h"

#include "canvas/clsEnhMetaFile.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/reference_device.h"
#include "platform/os/temp_file.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using namespace report;

namespace {

class CreateObjects : public ::testing::Test {
protected:
    // An empty table path is the default. A failure is recorded as a non-fatal expectation
    // carrying the generator's message, and it is also returned so callers can ASSERT on it and
    // stop.
    bool Draw(const std::string& table = {})
    {
        std::string error;
        const bool ok = GeneratePreview(doc, page.path(), table, {m, settings, {}}, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    templates::TemplateDocument doc;
    measurement::MeasurementContext m;
    ProgramSettings settings;
    // gtest builds a new fixture for each test, so each test draws into its own page file and
    // reads the preview back from this path.
    platform::TempFile page{platform::createTempFile("~P_", ".tmp")};
};

TEST_F(CreateObjects, SystemColourBackgroundsPrintOnWhite)
{
    auto* label = doc.picFoot.Label.Add(1);
    label->Caption = "Prüfer";
    // The value has its high bit set, so it is negative as a signed 32-bit colour. The test
    // expects drawing to replace it with white.
    label->BackColor = static_cast<std::int32_t>(0x80000005);
    label->Width = 1000;
    label->Height = 300;
    ASSERT_TRUE(Draw());
    // The resolved colour is written back into the label itself, so the document is checked after
    // drawing, not only the page.
    EXPECT_EQ(doc.picFoot.Label.Find(1)->BackColor, 0xFFFFFF);
    platform::emf::EmfDocument emf;
    std::string error;
    // Replacing the colour must still leave a page that reads as a valid EMF.
    EXPECT_TRUE(platform::emf::ReadEmfFile(page.path(), emf, error)) << error;
}

TEST_F(CreateObjects, PrototypesAndMissingPicturesDrawNothingAndAskNothing)
{
    // No dialog handler: an unsupported-format message would throw.
    doc.picHead.Graphic.Prototype().Tag = "never.jpeg";
    // This is checked afterwards to be unchanged: prototypes are not resolved the way added labels
    // are.
    doc.picHead.Label.Prototype().BackColor = -1;
    auto* gone = doc.picHead.Graphic.Add(1);
    // A path to no file: drawing must skip it without raising a message.
    gone->Tag = "/nonexistent/logo.bmp";
    auto* appGraphic = doc.picDetail.Graphic.Add(1);
    appGraphic->Tag = ""; // value template: no application graphic
    ASSERT_TRUE(Draw());
    EXPECT_EQ(doc.picHead.Label.Prototype().BackColor, -1);
}

TEST_F(CreateObjects, AMissingTablePageFailsThePage)
{
    auto* table = doc.vsfTableDetail.Add(1);
    table->Width = table->Height = 1000;
    std::string error;
    // GeneratePreview is called directly so that its failure is the result under test; Draw would
    // add a failing expectation of its own.
    EXPECT_FALSE(GeneratePreview(doc, page.path(), "/nonexistent/~P_table.tmp", {m, settings, {}}, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(CreateObjects, APictureShowsOnlyWhatLiesInItsBox)
{
    // A 10 mm metafile whose line runs 3 mm beyond its frame on both sides.
    platform::TempFile picture{platform::createTempFile("~P_", ".emf")};
    {
        clsEnhMetaFile canvas;
        // The 1000 by 1000 frame is 10 mm. The line at height 50 runs from -30 to 130, which is 3
        // mm past each side.
        ASSERT_NE(canvas.OpenMeta(picture.path(), 0, 0, 1000, 1000), nullptr);
        ASSERT_TRUE(canvas.L_Line(-30, 50, 130, 50, 5, 0, 0));
        ASSERT_TRUE(canvas.CloseMeta());
    }
    auto* element = doc.picHead.Graphic.Add(1);
    element->Tag = picture.path();
    element->Left = element->Top = 1134; // 20 mm
    // 567 in these units is 10 mm, so the box spans 20 to 30 mm, which is pixels 200 to 300 in
    // both directions.
    element->Width = element->Height = 567;
    ASSERT_TRUE(Draw());
    platform::emf::EmfDocument emf;
    std::string error;
    ASSERT_TRUE(platform::emf::ReadEmfFile(page.path(), emf, error)) << error;
    const QImage image = platform::emf::RenderToImage(emf, 254); // one pixel a tenth of a millimetre
    const QRgb white = QColor(Qt::white).rgb();
    // Pixel 250 is the box's centre, where the line is drawn. Pixels 185 and 315 lie 1.5 mm
    // outside the box, where the unclipped line would still reach.
    EXPECT_NE(image.pixelColor(250, 250).rgb(), white); // inside the box
    EXPECT_EQ(image.pixelColor(185, 250).rgb(), white); // where the line ran on to the left
    EXPECT_EQ(image.pixelColor(315, 250).rgb(), white); // and to the right
}

TEST_F(CreateObjects, ABitmapFillsItsBoxWhateverTheResolutions)
{
    platform::TempFile bitmap{platform::createTempFile("~P_", ".bmp")};
    // The 4 by 2 pixel bitmap has the same 2:1 aspect as the 20 by 10 mm box.
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(bitmap.path()), "BMP"));
    auto* element = doc.picHead.Graphic.Add(1);
    element->Tag = bitmap.path();
    element->Left = element->Top = 1134; // 20 mm
    element->Width = 1134;               // 20 mm
    element->Height = 567;               // 10 mm
    // The same box must be filled at both reference resolutions, so the result cannot depend on
    // the device's pixels per inch.
    for (int dpi : {600, 300}) {
        gdi::setReferenceDevice(gdi::virtualA4(dpi, dpi));
        ASSERT_TRUE(Draw());
        // Resetting the device keeps the virtual device from affecting later tests.
        gdi::resetReferenceDevice();
        platform::emf::EmfDocument emf;
        std::string error;
        ASSERT_TRUE(platform::emf::ReadEmfFile(page.path(), emf, error)) << error;
        const QImage image = platform::emf::RenderToImage(emf, 254); // one pixel a tenth of a millimetre
        const QRgb white = QColor(Qt::white).rgb(), redPixel = QColor(Qt::red).rgb();
        // The box spans pixels 200..400 by 200..300. These points lie 3 pixels inside each corner,
        // plus the centre.
        for (auto [x, y] : {std::pair{203, 203}, {397, 203}, {203, 297}, {397, 297}, {300, 250}})
            EXPECT_EQ(image.pixelColor(x, y).rgb(), redPixel) << dpi << " dpi at " << x << "," << y;
        // These points lie 4 pixels outside each edge, so the fill must not overrun the box.
        for (auto [x, y] : {std::pair{196, 250}, {404, 250}, {300, 196}, {300, 304}})
            EXPECT_EQ(image.pixelColor(x, y).rgb(), white) << dpi << " dpi at " << x << "," << y;
    }
}

} // namespace
