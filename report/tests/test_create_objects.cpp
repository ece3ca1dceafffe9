#include "report/modCreateObjects.h"

#include "platform/emf/emf_reader.h"
#include "platform/temp_file.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

class CreateObjects : public ::testing::Test {
protected:
    bool Draw(const std::string& table = {})
    {
        std::string error;
        const bool ok = GeneratePreview(doc, page.path(), table, {m, settings, {}}, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    templates::TemplateDocument doc;
    measurement::MeasurementContext m;
    ReportSettings settings;
    platform::TempFile page{platform::createTempFile("~P_", ".tmp")};
};

TEST_F(CreateObjects, SystemColourBackgroundsPrintOnWhite)
{
    auto* label = doc.picFoot.Label.Add(1);
    label->Caption = "Prüfer";
    label->BackColor = static_cast<std::int32_t>(0x80000005);
    label->Width = 1000;
    label->Height = 300;
    ASSERT_TRUE(Draw());
    EXPECT_EQ(doc.picFoot.Label.Find(1)->BackColor, 0xFFFFFF);
    platform::emf::EmfDocument emf;
    std::string error;
    EXPECT_TRUE(platform::emf::ReadEmfFile(page.path(), emf, error)) << error;
}

TEST_F(CreateObjects, PrototypesAndMissingPicturesDrawNothingAndAskNothing)
{
    // No dialog handler: an unsupported-format message would throw.
    doc.picHead.Graphic.Prototype().Tag = "never.jpeg";
    doc.picHead.Label.Prototype().BackColor = -1;
    auto* gone = doc.picHead.Graphic.Add(1);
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
    EXPECT_FALSE(GeneratePreview(doc, page.path(), "/nonexistent/~P_table.tmp", {m, settings, {}}, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
