/*
 * Tests PrintReport from start to end. It loads an .slz template, builds the pages of a graphic or
 * value report from the measurement read from circle_360.ovx, passes the page files to a
 * PreviewHandOff and removes its temporary files. The fixture points TMPDIR at a scratch folder of
 * its own, so that "~P_" files can be counted. Before each test it resets the printer orientation
 * and the global GraphicState and sets up the automatic device coordinate system. KeepPages copies
 * page bytes during the hand-off, and PageTexts pulls the text records out of those EMF bytes. The
 * tests check cleanup, "-----" on overflow, template refusal messages, and that outside converters
 * can read the pages.
 */
#include "report/modReportCommand.h"

#include "report/modApplicationGraphic.h"
#include "report/modCoordSys.h"
#include "report/modGraphicState.h"
#include "report/modPlaceholder.h"

#include "canvas/printer_orientation.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "measurement/modEvaluation.h"
#include "measurement/modOvalixFile.h"
#include "measurement/tests/recording_result_view.h"
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/gdi/tests/external_converters.h"
#include "platform/modal/modal_script.h"
#include "platform/tests/scratch_folder.h"
#include "platform/os/temp_file.h"
#include "templates/slz_writer.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace report;

namespace {

// The shipped templates are reached from the test data folder.
const std::string kShipped = KELVA_TEST_DATA "/../../../data/";

// The texts of the handed-over pages, in the order they are drawn.
std::vector<std::string> PageTexts(const std::vector<std::string>& pages)
{
    std::vector<std::string> texts;
    for (const std::string& bytes : pages) {
        platform::emf::EmfDocument doc;
        std::string error;
        // Every page must parse as EMF. Texts are collected page by page, in record order, so a
        // value follows its caption.
        EXPECT_TRUE(platform::emf::ReadEmf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), doc,
                                           error))
            << error;
        for (const auto& record : doc.records)
            if (const auto* text = platform::emf::PayloadIf<platform::emf::TextArg>(record.data))
                texts.push_back(platform::emf::ToUtf8(text->text));
    }
    return texts;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps the pages' bytes; remembers their names to check they are gone.
struct KeepPages : PreviewHandOff {
    // Indices 1 to count are the page entries. The bytes are copied now because the report deletes
    // the files after the hand-off.
    void Preview(std::int16_t count, const std::vector<std::string>& files) override
    {
        for (int k = 1; k <= count; ++k) {
            names.push_back(files[k]);
            pages.push_back(ReadAll(files[k]));
        }
    }
    // Direct printing is kept like a preview; the range and the dialog flag are ignored.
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
        // nullopt means TMPDIR was not set, so TearDown unsets it again instead of leaving the
        // scratch path behind.
        m_oldTmp = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("TMPDIR", m_tmp.path().c_str(), 1);
        // Orientation is global; resetting it keeps the portrait checks independent of earlier
        // tests.
        canvas::ResetPrinterOrientation();
        std::string error;
        // Every test starts from the same 360-point circle.
        ASSERT_TRUE(measurement::ReadOvalixBytes(ReadAll(KELVA_TEST_DATA "/circle_360.ovx"), m, error)) << error;
        settings.PrintValueCart = true;
        // The graphic report draws the graphic of the measurement, in the view of its window,
        // with the program's pen width.
        settings.PrinterDrawWith = 1;
        // A fresh graphic state gets the automatic device coordinate system, so the graphic report
        // has a size to draw; a test that resets the state afterwards gets the failure case.
        report::Graphic() = report::GraphicState{};
        report::GetAutomaticDeviceCoordSysEMF({m, settings, report::Graphic()});
    }
    void TearDown() override
    {
        // Written templates are released while TMPDIR still points at the scratch folder.
        files.clear();
        // The graphic state is global, so flags set by a test must not reach the next one.
        report::Graphic() = report::GraphicState{};
        if (m_oldTmp)
            ::setenv("TMPDIR", m_oldTmp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    ComposeResult Run(ReportKind kind, const std::string& templateFile)
    {
        ReportJob job{kind, templateFile, false};
        // The report uses the fixture's measurement and settings and the global graphic state;
        // holder keeps the loaded template, which one test reads back.
        return PrintReport(holder, job, {m, settings, report::Graphic()}, handOff);
    }
    // Temporary files "~P_*" now in the temporary folder.
    static std::set<std::string> TempPages()
    {
        std::set<std::string> names;
        // Only names starting with "~P_" count. Tests compare with a set taken before the run, so
        // files already present do not matter.
        for (const auto& entry : std::filesystem::directory_iterator(platform::tempFolder()))
            if (entry.path().filename().string().rfind("~P_", 0) == 0)
                names.insert(entry.path().string());
        return names;
    }
    std::string WriteTemplate(templates::TemplateDocument doc)
    {
        // A deque keeps earlier TempFile objects in place as more are added, so paths handed out
        // before stay valid.
        files.emplace_back(platform::createTempFile("~T_", ".slz"));
        EXPECT_TRUE(templates::SaveSLZ(doc, files.back().path()).ok());
        return files.back().path();
    }

    platform::test::ScratchFolder m_tmp;
    std::optional<std::string> m_oldTmp;
    measurement::MeasurementContext m;
    ProgramSettings settings;
    frmSheetsmith holder;
    KeepPages handOff;
    std::deque<platform::TempFile> files;
};

TEST_F(ReportCommand, ValueReportOfTheShippedTemplatePagesAllPointsAndCleansUp)
{
    const auto before = TempPages();
    const ComposeResult r = Run(ReportKind::Values, kShipped + "Ovalix-Value-Template.slz");
    ASSERT_TRUE(r.ok) << r.message;
    // The shipped value template cannot fit all 360 points on one page.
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
    // The report must leave the printer in portrait.
    EXPECT_EQ(canvas::PrinterOrientation(), canvas::kOrientationPortrait);
}

TEST_F(ReportCommand, PageAndTablePageFilesAreGoneWhenTheHandOffFails)
{
    // Records the page count and the number of "~P_" files at the moment of the hand-off, then
    // throws.
    struct Failing : PreviewHandOff {
        void Preview(std::int16_t count, const std::vector<std::string>&) override
        {
            pages = count;
            during = TempPages().size();
            throw std::runtime_error("gone");
        }
        void PrintDirect(std::int16_t, const std::vector<std::string>&, std::int16_t, std::int16_t, bool) override {}
        std::size_t pages = 0, during = 0;
    } failing;
    // Sixty rows need two table pages in the shipped template.
    m.PointTable.SetRows(60); // two table pages are enough
    const auto before = TempPages();
    ReportJob job{ReportKind::Values, kShipped + "Ovalix-Value-Template.slz", false};
    EXPECT_THROW(PrintReport(holder, job, {m, settings, report::Graphic()}, failing), std::runtime_error);
    EXPECT_EQ(failing.pages, 2u);
    // During the hand-off, two page files and two table-page files exist; after the throw, none
    // are left.
    EXPECT_EQ(failing.during, before.size() + 4); // two pages and two table pages
    EXPECT_EQ(TempPages(), before);
}

TEST_F(ReportCommand, GraphicReportIsOnePageAndLeavesNoGraphicFile)
{
    const auto before = TempPages();
    // No dialog handler: a message box would throw.
    const ComposeResult r = Run(ReportKind::Graphic, kShipped + "Ovalix-Graphic-Template.slz");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.pages, 1);
    EXPECT_EQ(TempPages(), before);
    // Print mode is set only while the report draws, and it is cleared afterwards.
    EXPECT_FALSE(report::Graphic().PrintGraphicMode);
}

// The print mode holds for the report's drawing only: the page is the same
// with the print-area frame switched on, and the screen's graphic has it.
TEST_F(ReportCommand, GraphicReportIsDrawnInPrintModeOnly)
{
    // Turns page bytes into a text dump, so two pages can be compared record by record.
    const auto dump = [](const std::string& bytes) {
        platform::emf::EmfDocument doc;
        std::string error;
        EXPECT_TRUE(platform::emf::ReadEmf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), doc,
                                           error));
        return platform::emf::DumpDocument(doc);
    };
    const std::string tmpl = kShipped + "Ovalix-Graphic-Template.slz";
    ASSERT_TRUE(Run(ReportKind::Graphic, tmpl).ok);
    // Turning on the print-area frame must not change the report page, so the dumps of both runs
    // must match.
    report::Graphic().Flags.PrintArea = true;
    ASSERT_TRUE(Run(ReportKind::Graphic, tmpl).ok);
    ASSERT_EQ(handOff.pages.size(), 2u);
    EXPECT_EQ(dump(handOff.pages[1]), dump(handOff.pages[0]));
    EXPECT_FALSE(report::Graphic().PrintGraphicMode);

    // The screen graphic, drawn with PrintArea still on, must contain the colour 0x00c0c0c0 in its
    // dump.
    files.emplace_back(platform::createTempFile("~G_", ".emf"));
    std::string error;
    ASSERT_EQ(WriteApplicationGraphic(files.back().path(), {m, settings, report::Graphic()}), std::nullopt);
    EXPECT_NE(dump(ReadAll(files.back().path())).find("color=0x00c0c0c0"), std::string::npos);
}

TEST_F(ReportCommand, AGraphicThatCannotBeDrawnStopsTheReport)
{
    // Dropping the coordinate system set in SetUp leaves the graphic without a size.
    report::Graphic() = report::GraphicState{}; // no view: the graphic has no size
    const auto before = TempPages();
    const ComposeResult r = Run(ReportKind::Graphic, kShipped + "Ovalix-Graphic-Template.slz");
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(common::GetGraphicText(1001).empty());
    // The message must carry lookup text 1001, which the overflow test checks never appears there.
    EXPECT_NE(r.message.find(common::GetGraphicText(1001)), std::string::npos) << r.message;
    EXPECT_TRUE(handOff.pages.empty());
    EXPECT_EQ(TempPages(), before);
}

// Radii from 1 to 2E+38, evaluated and reported as the program does: every
// number on a values report page is the whole text of a value or "-----"
// (never some of its digits, never broken over the lines of its box), and
// "-----" of a value the measurement has comes with the overflow message;
// the graphic report draws its page or stops with that message, never with
// "the coordinate system is not set".
TEST_F(ReportCommand, EveryRadiusPrintsWholeNumbersOrHyphensWithTheOverflowMessage)
{
    const std::string tooLarge = common::GetGraphicText(990);
    // Guards that lookup text 990 is the "too large" message, which the counts below depend on.
    ASSERT_NE(tooLarge.find("zu gro"), std::string::npos) << tooLarge;
    struct Case {
        double radius;
        bool graphic; // the graphic report has a page
    };
    // From a radius of 2e9 upward, the graphic report is expected to refuse rather than draw.
    const Case cases[] = {{1, true}, {1e6, true}, {2e9, false}, {1e15, false}, {1e30, false}, {2e38, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        m.PointTable.SetRows(9);
        for (int k = 1; k <= 8; ++k) {
            char u[40], v[40];
            // Eight points on a circle of the given radius about the origin, k from 1 to 8, so the
            // last one lies at 2π. Writing them in scientific notation keeps nine significant
            // digits even for 2e38.
            std::snprintf(u, sizeof u, "%.8e", c.radius * std::cos(M_PI * k / 4));
            std::snprintf(v, sizeof v, "%.8e", c.radius * std::sin(M_PI * k / 4));
            m.PointTable.SetTextMatrix(k, 0, "P" + std::to_string(k));
            m.PointTable.SetTextMatrix(k, 1, u);
            m.PointTable.SetTextMatrix(k, 2, v);
            // The third coordinate column is 0 for every point.
            m.PointTable.SetTextMatrix(k, 3, "0");
        }
        m.Settings.Plane = "XY";
        m.Settings.NomDiam = 0;
        measurement::testing::RecordingResultView view;
        // The results are computed as the program computes them, so a huge radius gives the
        // overflowing or infinite results the report must handle.
        measurement::CalculateResults(m, view);
        // Any dialog is accepted and recorded, so asked() can be counted for the overflow message.
        platform::ScriptedModal script([](const std::string&) {});
        // The state is rebuilt for each case because the coordinate system depends on the new
        // points.
        report::Graphic() = report::GraphicState{};
        report::GetAutomaticDeviceCoordSysEMF({m, settings, report::Graphic()});

        // Every whole text a number of the report may have.
        std::set<std::string> whole{"-----", "0", "1"};
        const auto add = [&](float value) { whole.insert(numtext::Format(value, "0.000")); };
        for (int k = 1; k <= 8; ++k)
            for (int col : {1, 2})
                add(*numtext::ToSingle(m.PointTable.TextMatrix(k, col)));
        const measurement::CircleResults& r = m.Results;
        // Diameters come from doubled radii, as the placeholders compute them.
        for (float value : {r.ActDiam, 2 * r.MaxRadius, 2 * r.MinRadius, r.Roundness, r.EnvelopingDiam,
                            r.EnvelopingX, r.EnvelopingY, r.FittingInDiam, r.FittingInX, r.FittingInY,
                            m.Settings.NomDiam})
            add(value);
        // The header's fields, the tolerances, the scale and the magnification as the page prints them.
        for (const char* key : {"{PARTNR}", "{WPDESIGNNR}", "{ORDERNR}", "{CUSTOMER}", "{MEASURENR}", "{EXAMINATION}",
                                "{UTOL}", "{LTOL}", "{MG}", "{SC}"})
            whole.insert(ResolvePlaceholder(key, {m, settings, {}}));
        bool hidden = false; // a value the measurement has prints as "-----"

        handOff.pages.clear();
        const ComposeResult values = Run(ReportKind::Values, kShipped + "Ovalix-Value-Template.slz");
        ASSERT_TRUE(values.ok) << values.message;
        const std::vector<std::string> texts = PageTexts(handOff.pages);
        for (const std::string& t : texts) {
            // Captions and other text without a parsable number are skipped.
            if (t.find_first_of("0123456789") == std::string::npos || !numtext::ToNumber(t))
                continue;
            EXPECT_TRUE(whole.count(t)) << "a cut number: \"" << t << "\"";
        }
        // The results beside their captions: whole as the label shows them, or "-----".
        const std::pair<const char*, float> results[] = {{"Ist-\xC3\x98 [mm]:", r.ActDiam},
                                                         {"Rundheit [mm]:", r.Roundness},
                                                         {"Gr\xC3\xB6\xC3\x9F" "ter \xC3\x98 [mm]:", 2 * r.MaxRadius},
                                                         {"Nenn-\xC3\x98 [mm]:", m.Settings.NomDiam}};
        for (const auto& [caption, value] : results) {
            const auto at = std::find(texts.begin(), texts.end(), caption);
            ASSERT_TRUE(at != texts.end() && at + 1 != texts.end()) << caption;
            const std::string& shown = *(at + 1);
            if (shown == "-----") {
                // A hidden value counts only if it is finite. An infinite result is expected to
                // show "-----" and needs no message.
                hidden = hidden || std::isfinite(value);
            } else {
                EXPECT_EQ(shown, measurement::ResultText(value)) << caption;
            }
        }
        // The points' coordinates in the table.
        for (int k = 1; k <= 8; ++k) {
            const auto at = std::find(texts.begin(), texts.end(), "P" + std::to_string(k));
            // Each table row is the point name followed by its two coordinate texts.
            ASSERT_TRUE(at != texts.end() && at + 2 < texts.end()) << k;
            for (int col : {1, 2}) {
                const std::string& shown = *(at + col);
                const float value = *numtext::ToSingle(m.PointTable.TextMatrix(k, col));
                if (shown == "-----") {
                    // Any coordinate that shows "-----" counts as hidden.
                    hidden = true;
                } else {
                    EXPECT_EQ(shown, numtext::Format(value, "0.000")) << k << " " << col;
                }
            }
        }
        const auto said = [&](const std::string& text) {
            return std::count_if(script.asked().begin(), script.asked().end(),
                                 [&](const auto& a) { return a.text == text; });
        };
        // One value report shows the overflow message exactly once when anything was hidden, and
        // never otherwise.
        EXPECT_EQ(said(tooLarge), hidden ? 1 : 0);
        // "2000000.000" is wider than the template's result boxes.
        EXPECT_EQ(hidden, c.radius >= 1e6);

        const std::size_t before = script.asked().size();
        handOff.pages.clear();
        const ComposeResult graphic = Run(ReportKind::Graphic, kShipped + "Ovalix-Graphic-Template.slz");
        EXPECT_EQ(graphic.ok, c.graphic) << graphic.message;
        EXPECT_EQ(handOff.pages.size(), c.graphic ? 1u : 0u);
        if (!c.graphic) {
            // A refused graphic report returns the overflow text as its message and shows no
            // dialog for it.
            EXPECT_EQ(graphic.message, tooLarge);
        }
        EXPECT_EQ(graphic.message.find(common::GetGraphicText(1001)), std::string::npos);
        // A page made shows the same results, and says the same of them.
        EXPECT_EQ(said(tooLarge), (hidden ? 1 : 0) + (hidden && c.graphic ? 1 : 0));
        // Nothing but that one message may be shown; the last text asked is printed on failure.
        EXPECT_EQ(script.asked().size(), before + (hidden && c.graphic ? 1 : 0)) << script.asked().back().text;
    }
}

// Header data are text, digits or not: a part number wider than its box is
// broken over the box's lines as any text, never replaced by "-----".
TEST_F(ReportCommand, ADigitsOnlyHeaderFieldWiderThanItsBoxIsPrintedAsText)
{
    // Digits only, and far wider than the part number's box.
    const std::string partNumber = "4711081500042424242424242424242424242424242";
    m.Header.Part.TeilNr = partNumber;
    platform::ScriptedModal script([](const std::string&) {});
    const ComposeResult values = Run(ReportKind::Values, kShipped + "Ovalix-Value-Template.slz");
    ASSERT_TRUE(values.ok) << values.message;
    std::string printed;
    for (const std::string& t : PageTexts(handOff.pages))
        if (t.find_first_not_of("0123456789") == std::string::npos)
            printed += t;
    EXPECT_NE(printed.find("47110815"), std::string::npos) << printed;
    // Header text is never treated as an overflowing value, so no overflow message appears.
    EXPECT_EQ(std::count_if(script.asked().begin(), script.asked().end(),
                            [](const auto& a) { return a.text == common::GetGraphicText(990); }),
              0);
}

TEST_F(ReportCommand, GraphicReportPlaysTheApplicationGraphicIntoItsSquare)
{
    report::Graphic().Flags.NomDiam = true;
    std::string error;
    const ComposeResult r = Run(ReportKind::Graphic, kShipped + "Ovalix-Graphic-Template.slz");
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(handOff.pages.size(), 1u);
    platform::emf::EmfDocument doc;
    const std::string& bytes = handOff.pages[0];
    ASSERT_TRUE(platform::emf::ReadEmf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), doc, error))
        << error;
    int ellipses = 0; // the nominal circle and a marker on each of the 360 points
    for (const auto& record : doc.records)
        ellipses += record.type == platform::emf::EMR_ELLIPSE;
    EXPECT_EQ(ellipses, 361);
    // Drawn in the template's square and nowhere else in the detail band
    // (one pixel a tenth of a millimetre).
    const QImage image = platform::emf::RenderToImage(doc, 254);
    const auto tenth = [](double twips) { return static_cast<int>(twips / 56.7 * 10); };
    const templates::TemplateDocument& t = holder.Template;
    const templates::GraphicElement& square = *t.picDetail.Graphic.Find(1);
    // The test places the detail band 200 pixels from the left and 150 pixels plus the head height
    // from the top.
    const int x0 = 200, y0 = 150 + tenth(t.picHead.Height);
    const QRect box(x0 + tenth(square.Left), y0 + tenth(square.Top), tenth(square.Width), tenth(square.Height));
    int inside = 0, outside = 0;
    for (int y = y0; y < y0 + tenth(t.picDetail.Height); ++y)
        for (int x = x0; x < x0 + tenth(t.picDetail.Width); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ++(box.adjusted(-2, -2, 2, 2).contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 5000);
    EXPECT_EQ(outside, 0);
}

// Page 1 of both reports read by programs not written here. LibreOffice
// takes seconds to start, so it converts both pages in one run.
TEST_F(ReportCommand, PagesAreReadByEmf2SvgAndLibreOffice)
{
    // Both converters are outside programs; without them the test is skipped, not failed.
    if (QStandardPaths::findExecutable("emf2svg-conv").isEmpty() || QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "emf2svg-conv or soffice missing: run scripts/deps.sh";
    QTemporaryDir out;
    QStringList pages;
    for (ReportKind kind : {ReportKind::Graphic, ReportKind::Values}) {
        // A fresh KeepPages makes pages[0] the first page of this report.
        handOff = KeepPages{};
        const bool graphic = kind == ReportKind::Graphic;
        const ComposeResult r =
            Run(kind, kShipped + (graphic ? "Ovalix-Graphic-Template.slz" : "Ovalix-Value-Template.slz"));
        ASSERT_TRUE(r.ok) << r.message;
        pages << out.filePath(graphic ? "graphic.emf" : "values.emf");
        QFile page(pages.back());
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(handOff.pages[0].data(), static_cast<qint64>(handOff.pages[0].size()));
    }
    for (const QString& page : pages) {
        QString output;
        const QString svg = QString(page).replace(".emf", ".svg");
        EXPECT_TRUE(gdi_test::convertWithEmf2Svg(page, svg, &output)) << output.toStdString();
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << svg.toStdString();
        EXPECT_TRUE(file.readAll().contains("<svg"));
    }
    QString output;
    // Both pages are passed to one LibreOffice run.
    ASSERT_TRUE(gdi_test::convertWithLibreOffice(pages, "png", out.path(), &output)) << output.toStdString();
    for (const char* name : {"graphic.png", "values.png"}) {
        const QImage image(out.filePath(name));
        ASSERT_FALSE(image.isNull()) << name;
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += image.pixelColor(x, y).lightness() < 128;
        // More than 1000 dark pixels means the page rendered real content.
        EXPECT_GT(dark, 1000) << qPrintable(name); // texts, lines and the graphic or table
    }
}

TEST_F(ReportCommand, ATemplateThatCannotBeReadStopsTheReport)
{
    const ComposeResult r = Run(ReportKind::Graphic, "/nonexistent/template.slz");
    EXPECT_FALSE(r.ok);
    // The message names the unreadable path.
    EXPECT_NE(r.message.find("/nonexistent/template.slz"), std::string::npos);
    EXPECT_TRUE(handOff.pages.empty());
}

// A shipped template with a band made too high (line 5 the head, line 7 the
// foot) would draw points, the graphic or the foot below the paper's edge:
// both reports are refused with a message that names the template and the
// band heights, nothing is handed over and no temporary file is left.
TEST_F(ReportCommand, ATemplateWhoseBandsPassThePageIsRefusedNamingTheHeights)
{
    const struct {
        int line;
        const char* height;
        const char* says;
    } cases[] = {
        {5, " 12000 ", "Kopfbereich (12000 Twips), Detailbereich (11000 Twips) und Fu\xC3\x9F" "bereich (964 Twips)"},
        {5, " 16000 ", "Kopfbereich (16000 Twips)"},
        {7, " 12000 ", "Fu\xC3\x9F" "bereich (12000 Twips)"},
    };
    const auto before = TempPages();
    for (const auto& [kind, name] : {std::pair{ReportKind::Values, "Ovalix-Value-Template.slz"},
                                     std::pair{ReportKind::Graphic, "Ovalix-Graphic-Template.slz"}}) {
        std::vector<std::string> lines;
        std::stringstream shipped(ReadAll(kShipped + name));
        for (std::string line; std::getline(shipped, line);)
            lines.push_back(line);
        ASSERT_GT(lines.size(), 8u);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + ", line " + std::to_string(c.line) + ":" + c.height);
            std::vector<std::string> changed = lines;
            // getline splits only at '\n', so each shipped line keeps its '\r'; the replaced line
            // gets one too.
            changed[c.line - 1] = std::string(c.height) + "\r";
            files.emplace_back(platform::createTempFile("~T_", ".slz"));
            {
                std::ofstream out(files.back().path(), std::ios::binary);
                for (const std::string& line : changed)
                    out << line << '\n';
            }
            const ComposeResult r = Run(kind, files.back().path());
            EXPECT_FALSE(r.ok);
            EXPECT_FALSE(r.cancelled);
            const std::string start = "Die Vorlage " + files.back().path() + " passt nicht auf das Papier: Zeile 5: ";
            EXPECT_EQ(r.message.rfind(start, 0), 0u) << r.message;
            EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
            EXPECT_NE(r.message.find("mehr als die 15137 Twips, die die Seite zwischen ihren R\xC3\xA4ndern bietet"),
                      std::string::npos)
                << r.message;
            // No refused report may hand over any page.
            EXPECT_TRUE(handOff.pages.empty());
        }
    }
    // No refused report may leave a temporary page.
    EXPECT_EQ(TempPages(), before);
}

TEST_F(ReportCommand, ValueTemplateWithoutTableOrTooLowATableReportsIt)
{
    templates::TemplateDocument doc;
    // An empty TemplateDocument has no value table, which gives lookup text 1002 exactly.
    ComposeResult r = Run(ReportKind::Values, WriteTemplate(doc));
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(common::GetGraphicText(1002).empty());
    EXPECT_EQ(r.message, common::GetGraphicText(1002));

    auto* table = doc.vsfTableDetail.Add(1);
    table->Width = 3000;
    // The table has room for its heading only, so no row fits, which gives lookup text 999.
    table->Height = 300; // the heading alone
    table->ColWidth = {1000, 1000, 1000};
    // The counter is set alongside the added table.
    doc.ElementCounters[templates::vsfTableDetail] = 1;
    r = Run(ReportKind::Values, WriteTemplate(doc));
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(common::GetGraphicText(999).empty());
    EXPECT_NE(r.message.find(common::GetGraphicText(999)), std::string::npos) << r.message;
    EXPECT_TRUE(handOff.pages.empty());
}

TEST_F(ReportCommand, PrinterOrientationIsKeptAcrossAWideTable)
{
    templates::TemplateDocument doc;
    auto* table = doc.vsfTableDetail.Add(1);
    // The three 3000-twip columns make a 9000-twip table.
    table->Width = 9000;
    table->Height = 3000;
    table->Tag = "VAR";
    table->ColWidth = {3000, 3000, 3000};
    doc.ElementCounters[templates::vsfTableDetail] = 1;
    ASSERT_TRUE(Run(ReportKind::Values, WriteTemplate(doc)).ok);
    // After the wide table, the printer must be in portrait again.
    EXPECT_EQ(canvas::PrinterOrientation(), canvas::kOrientationPortrait);
}

TEST_F(ReportCommand, UnsupportedPictureFormatsAskOncePerElementAndPage)
{
    templates::TemplateDocument doc;
    for (int i = 1; i <= 2; ++i) {
        auto* picture = doc.picHead.Graphic.Add(i);
        // The JPEG and the TIFF picture each ask once: two message boxes for one page.
        picture->Tag = i == 1 ? "/pics/logo.jpeg" : "/pics/scan.tif";
        picture->Width = picture->Height = 567;
    }
    doc.ElementCounters[templates::imgPictureHead] = 2;
    platform::ScriptedModal script([](const std::string& msg) { ADD_FAILURE() << msg; });
    script.answerMessageBox(platform::vbOK, "Dieses Grafikformat wird nicht unterstützt.")
        .answerMessageBox(platform::vbOK, "Dieses Grafikformat wird nicht unterstützt.");
    ASSERT_TRUE(Run(ReportKind::Graphic, WriteTemplate(doc)).ok);
    // Both scripted answers were used, and the failure handler catches a third box.
    EXPECT_EQ(script.pending(), 0u);
}

} // namespace
