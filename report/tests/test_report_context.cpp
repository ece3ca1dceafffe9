// Two measurements drawn in one run, each from its own report context: each
// gets its own graphic, the same as when it is the program's measurement
// drawn alone, whatever the program's own measurement and graphic are.
#include "report/modCoordSys.h"
#include "report/modDrawGraphic.h"
#include "report/modReportCommand.h"
#include "graphic_fixture.h"
#include "first_page.h"

#include "canvas/printer_orientation.h"
#include "measurement/console_result_view.h"
#include "measurement/modEvaluation.h"
#include "measurement/modOvalixFile.h"
#include "measurement/value_lines.h"
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace report;
using report::testing::FirstPage;
using report::testing::GraphicTest;
using report::testing::RecordingSurface;

namespace {

const std::string kData = KELVA_TEST_DATA "/../../../data/";

// The measurement of a file, evaluated.
measurement::MeasurementContext Evaluated(const std::string& file)
{
    measurement::MeasurementContext m;
    std::string bytes, error;
    EXPECT_TRUE(measurement::ReadFileBytes(file, bytes, error) && measurement::ReadOvalixBytes(bytes, m, error))
        << file << ": " << error;
    measurement::ConsoleResultView view;
    measurement::CalculateResults(m, view);
    EXPECT_FALSE(view.failed) << view.messages;
    return m;
}

void SwitchOn(GraphicState& g)
{
    DrawFlags& f = g.Flags;
    f.ConnectionLine = f.MiddleAxis = f.CoordAxis = f.NomDiam = f.UT = f.OT = true;
    f.EnvelopingDiam = f.FittingInDiam = f.Legend = true;
}

struct Page {
    std::string dump;            // every record, as emf-dump lists it
    std::set<std::string> texts; // the texts drawn
};

Page Read(const std::string& bytes)
{
    platform::emf::EmfDocument doc;
    std::string error;
    EXPECT_TRUE(platform::emf::ReadEmf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), doc, error))
        << error;
    Page page{platform::emf::DumpDocument(doc), {}};
    for (const auto& r : doc.records)
        if (const auto* text = platform::emf::PayloadIf<platform::emf::TextArg>(r.data))
            page.texts.insert(platform::emf::ToUtf8(text->text));
    return page;
}

class ReportContextTest : public GraphicTest {
protected:
    ReportContextTest()
    {
        canvas::ResetPrinterOrientation();
        settings.PrinterDrawWith = 1;
        SwitchOn(graphicA);
        SwitchOn(graphicB);
    }
    ~ReportContextTest() override
    {
        measurement::Measurement() = measurement::MeasurementContext{};
        Graphic() = GraphicState{};
        AppSettings() = ProgramSettings{};
    }

    // The graphic of `m` as the program draws its own measurement: through
    // the program's measurement, settings and graphic state.
    std::vector<std::string> DrawnAsTheProgram(const measurement::MeasurementContext& m)
    {
        measurement::Measurement() = m;
        AppSettings() = settings;
        Graphic() = GraphicState{};
        SwitchOn(Graphic());
        GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
        RecordingSurface surface;
        EXPECT_EQ(DrawGraphicEMF(surface, ProgramReportContext()), std::nullopt);
        return surface.calls;
    }
    Page ReportAsTheProgram(const measurement::MeasurementContext& m)
    {
        measurement::Measurement() = m;
        AppSettings() = settings;
        Graphic() = GraphicState{};
        SwitchOn(Graphic());
        GetAutomaticDeviceCoordSysEMF(ProgramReportContext());
        return Report(ProgramReportContext());
    }
    Page Report(const ReportContext& context)
    {
        frmSheetsmith holder;
        FirstPage handOff;
        const ReportJob job{ReportKind::Graphic, kData + "Ovalix-Graphic-Template.slz", false};
        const ComposeResult r = PrintReport(holder, job, context, handOff);
        EXPECT_TRUE(r.ok) << r.message;
        return Read(handOff.page);
    }
    // The program's measurement is a third one, and its graphic has no view:
    // a drawing that reached for them would draw that one or fail.
    void ProgramShowsAnother()
    {
        measurement::Measurement() = Evaluated(kData + "samples/shaft_d25_oval.ovx");
        Graphic() = GraphicState{};
        AppSettings() = ProgramSettings{};
    }

    // Ø 40 in the XY plane and Ø 62 in the YZ plane.
    const measurement::MeasurementContext a = Evaluated(KELVA_TEST_DATA "/circle_360.ovx");
    const measurement::MeasurementContext b = Evaluated(kData + "samples/bore_d62_yz.ovx");
    ProgramSettings settings;
    GraphicState graphicA, graphicB;
};

TEST_F(ReportContextTest, EachContextDrawsItsOwnMeasurement)
{
    const std::vector<std::string> aloneA = DrawnAsTheProgram(a);
    const std::vector<std::string> aloneB = DrawnAsTheProgram(b);
    ASSERT_NE(aloneA, aloneB);

    ProgramShowsAnother();
    const ReportContext contextA{a, settings, graphicA};
    const ReportContext contextB{b, settings, graphicB};
    GetAutomaticDeviceCoordSysEMF(contextA);
    GetAutomaticDeviceCoordSysEMF(contextB);
    EXPECT_EQ(Graphic().ViewHalfSide, 0.0f) << "the program's view stays as it was";
    for (const ReportContext* context : {&contextA, &contextB, &contextA}) {
        RecordingSurface surface;
        ASSERT_EQ(DrawGraphicEMF(surface, *context), std::nullopt);
        EXPECT_EQ(surface.calls, context == &contextA ? aloneA : aloneB);
    }
    // The axis symbol names each one's plane.
    const auto letter = [](const char* l) { return std::string("SetText_") + l + "_ARIAL_"; };
    auto hasLetter = [&](const std::vector<std::string>& calls, const char* l) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.rfind(letter(l), 0) == 0; });
    };
    EXPECT_TRUE(hasLetter(aloneA, "X") && !hasLetter(aloneA, "Z"));
    EXPECT_TRUE(hasLetter(aloneB, "Z") && !hasLetter(aloneB, "X"));
}

TEST_F(ReportContextTest, TwoReportsInOneRunEachShowTheirOwnGraphic)
{
    const Page aloneA = ReportAsTheProgram(a);
    const Page aloneB = ReportAsTheProgram(b);

    ProgramShowsAnother();
    const ReportContext contextA{a, settings, graphicA};
    const ReportContext contextB{b, settings, graphicB};
    GetAutomaticDeviceCoordSysEMF(contextA);
    GetAutomaticDeviceCoordSysEMF(contextB);
    const Page pageA = Report(contextA);
    const Page pageB = Report(contextB);
    EXPECT_EQ(pageA.dump, aloneA.dump);
    EXPECT_EQ(pageB.dump, aloneB.dump);
    EXPECT_NE(pageA.dump, pageB.dump);

    // Measurement-specific parts of each graphic: the axis letters of its
    // plane and the legend's scale bar (10 mm from an actual Ø of 50 on).
    for (const char* text : {"X", "Y", "1 mm"})
        EXPECT_TRUE(pageA.texts.count(text)) << text;
    for (const char* text : {"Z", "10 mm"})
        EXPECT_FALSE(pageA.texts.count(text)) << text;
    for (const char* text : {"Y", "Z", "10 mm"})
        EXPECT_TRUE(pageB.texts.count(text)) << text;
    for (const char* text : {"X", "1 mm"})
        EXPECT_FALSE(pageB.texts.count(text)) << text;
    EXPECT_FALSE(graphicA.PrintGraphicMode || graphicB.PrintGraphicMode);
}

} // namespace
