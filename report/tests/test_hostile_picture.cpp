// A template picture whose metafile restores a saved state it never saved
// (level -2^31): the page is made with that record ignored and goes on.
#include "report/modCreateObjects.h"

#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/os/temp_file.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(HostilePicture, ARestoreOfMinus2To31InATemplatePictureIsIgnoredAndThePageIsMade)
{
    templates::TemplateDocument doc;
    auto* picture = doc.picHead.Graphic.Add(1);
    picture->Tag = KELVA_TEST_DATA "/../../platform/emf/tests/data/restoredc_int_min.emf";
    picture->Left = picture->Top = 1134; // 20 mm
    picture->Width = picture->Height = 1134;
    auto* label = doc.picHead.Label.Add(1);
    label->Caption = "Pr\xC3\xBC" "fer";
    label->Left = 1134;
    label->Top = 2835; // 50 mm, below the picture
    label->Width = 1500;
    label->Height = 300;

    measurement::MeasurementContext m;
    report::ProgramSettings settings;
    platform::TempFile page{platform::createTempFile("~P_", ".tmp")};
    std::string error;
    ASSERT_TRUE(report::GeneratePreview(doc, page.path(), {}, {m, settings, {}}, error)) << error;

    platform::emf::EmfDocument emf;
    ASSERT_TRUE(platform::emf::ReadEmfFile(page.path(), emf, error)) << error;
    int texts = 0;
    for (const platform::emf::EmfRecord& r : emf.records)
        texts += r.type == platform::emf::EMR_EXTTEXTOUTW;
    EXPECT_EQ(texts, 1) << "the label after the picture";
    const QImage image = platform::emf::RenderToImage(emf, 254); // one pixel a tenth of a millimetre
    EXPECT_EQ(image.pixelColor(300, 300), QColor(Qt::white)) << "the picture draws nothing";
}

} // namespace
