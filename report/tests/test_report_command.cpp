#include "report/modReportCommand.h"

#include "canvas/printer_orientation.h"
#include "measurement/modOvalixFile.h"
#include "platform/emf/emf_reader.h"
#include "platform/modal_script.h"
#include "platform/tests/scratch_folder.h"
#include "platform/temp_file.h"
#include "templates/slz_writer.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

using namespace report;

namespace {

const std::string kShipped = KELVA_TEST_DATA "/../../../data/";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps the pages' bytes; remembers their names to check they are gone.
struct KeepPages : PreviewHandOff {
    void Preview(std::int16_t count, const std::vector<std::string>& files) override
    {
        for (int k = 1; k <= count; ++k) {
            names.push_back(files[k]);
            pages.push_back(ReadAll(files[k]));
        }
    }
    void PrintDirect(std::int16_t count, const std::vector<std::string>& files, std::int16_t, std::int16_t,
                     bool) override
    {
        Preview(count, files);
    }
    std::vector<std::string> names, pages;
};

class ReportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A temporary folder of this test's own, so files of tests running
        // alongside cannot be mistaken for pages left behind.
        const char* old = std::getenv("TMPDIR");
        m_oldTmp = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("TMPDIR", m_tmp.path().c_str(), 1);
        canvas::ResetPrinterOrientation();
        std::string error;
        ASSERT_TRUE(measurement::ReadOvalixBytes(ReadAll(KELVA_TEST_DATA "/circle_360.ovx"), m, error)) << error;
        settings.PrintValueCart = true;
    }
    void TearDown() override
    {
        files.clear();
        if (m_oldTmp)
            ::setenv("TMPDIR", m_oldTmp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    ComposeResult Run(ReportKind kind, const std::string& templateFile, const std::string& appGraphic = {})
    {
        ReportJob job{kind, templateFile, appGraphic, false};
        return PrintReport(holder, job, {m, settings, {}}, handOff);
    }
    // Temporary files "~P_*" now in the temporary folder.
    static std::set<std::string> TempPages()
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(platform::tempFolder()))
            if (entry.path().filename().string().rfind("~P_", 0) == 0)
                names.insert(entry.path().string());
        return names;
    }
    std::string WriteTemplate(templates::TemplateDocument doc)
    {
        files.emplace_back(platform::createTempFile("~T_", ".slz"));
        EXPECT_TRUE(templates::SaveSLZ(doc, files.back().path()).ok());
        return files.back().path();
    }

    platform::test::ScratchFolder m_tmp;
    std::optional<std::string> m_oldTmp;
    measurement::MeasurementContext m;
    ReportSettings settings;
    frmSheetsmith holder;
    KeepPages handOff;
    std::deque<platform::TempFile> files;
};

TEST_F(ReportCommand, ValueReportOfTheShippedTemplatePagesAllPointsAndCleansUp)
{
    const auto before = TempPages();
    const ComposeResult r = Run(ReportKind::Values, kShipped + "Ovalix-Value-Template.slz");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_GT(r.pages, 1);
    ASSERT_EQ(handOff.pages.size(), static_cast<std::size_t>(r.pages));
    for (const std::string& bytes : handOff.pages) {
        platform::emf::EmfDocument doc;
        std::string error;
        EXPECT_TRUE(platform::emf::ReadEmf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), doc, error))
            << error;
    }
    // Page and table page files are gone, and the printer stays portrait.
    EXPECT_EQ(TempPages(), before);
    EXPECT_EQ(canvas::PrinterOrientation(), canvas::kOrientationPortrait);
}

TEST_F(ReportCommand, GraphicReportIsOnePageAndAnEmptyApplicationGraphicShowsNoMessage)
{
    // No dialog handler: a message box would throw.
    const ComposeResult r = Run(ReportKind::Graphic, kShipped + "Ovalix-Graphic-Template.slz");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.pages, 1);
}

TEST_F(ReportCommand, ATemplateThatCannotBeReadStopsTheReport)
{
    const ComposeResult r = Run(ReportKind::Graphic, "/nonexistent/template.slz");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("/nonexistent/template.slz"), std::string::npos);
    EXPECT_TRUE(handOff.pages.empty());
}

TEST_F(ReportCommand, ValueTemplateWithoutTableOrTooLowATableReportsIt)
{
    templates::TemplateDocument doc;
    ComposeResult r = Run(ReportKind::Values, WriteTemplate(doc));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "The template has no table.");

    auto* table = doc.vsfTableDetail.Add(1);
    table->Width = 3000;
    table->Height = 300; // the heading alone
    table->ColWidth = {1000, 1000, 1000};
    doc.ElementCounters[templates::vsfTableDetail] = 1;
    r = Run(ReportKind::Values, WriteTemplate(doc));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("too low"), std::string::npos);
    EXPECT_TRUE(handOff.pages.empty());
}

TEST_F(ReportCommand, PrinterOrientationIsKeptAcrossAWideTable)
{
    templates::TemplateDocument doc;
    auto* table = doc.vsfTableDetail.Add(1);
    table->Width = 9000;
    table->Height = 3000;
    table->Tag = "VAR";
    table->ColWidth = {3000, 3000, 3000};
    doc.ElementCounters[templates::vsfTableDetail] = 1;
    ASSERT_TRUE(Run(ReportKind::Values, WriteTemplate(doc)).ok);
    EXPECT_EQ(canvas::PrinterOrientation(), canvas::kOrientationPortrait);
}

TEST_F(ReportCommand, UnsupportedPictureFormatsAskOncePerElementAndPage)
{
    templates::TemplateDocument doc;
    for (int i = 1; i <= 2; ++i) {
        auto* picture = doc.picHead.Graphic.Add(i);
        picture->Tag = i == 1 ? "/pics/logo.jpeg" : "/pics/scan.tif";
        picture->Width = picture->Height = 567;
    }
    doc.ElementCounters[templates::imgPictureHead] = 2;
    platform::ScriptedModal script([](const std::string& msg) { ADD_FAILURE() << msg; });
    script.answerMessageBox(platform::vbOK, "Dieses Grafikformat wird nicht unterstützt.")
        .answerMessageBox(platform::vbOK, "Dieses Grafikformat wird nicht unterstützt.");
    ASSERT_TRUE(Run(ReportKind::Graphic, WriteTemplate(doc)).ok);
    EXPECT_EQ(script.pending(), 0u);
}

} // namespace
