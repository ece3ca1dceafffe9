// Page 1 of both reports, rendered at 150 dpi, against images rendered from
// the pages as the canvas wrote them with one pen per gradient line and per
// marker (tests/data/pages/). Fewer, merged records must show the same
// pixels; the only change allowed is a thin shape that used to vanish at this
// resolution and is now drawn (a pixel white in the stored image). That the
// foot's rule is drawn is checked against the page rendered without it, so
// the check holds for any reference.
// KELVA_WRITE_REFERENCE=FOLDER writes the images instead of comparing; the
// images written pass as references.
#include "report/modReportCommand.h"
#include "first_page.h"

#include "report/modApplicationGraphic.h"
#include "report/modCoordSys.h"
#include "report/modGraphicState.h"

#include "canvas/printer_orientation.h"
#include "measurement/modOvalixFile.h"
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/testing/image_checks.h"
#include "report/program_settings.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>

using namespace report;
using report::testing::FirstPage;

namespace report {
// gtest's parameter lines name the report.
static void PrintTo(ReportKind kind, std::ostream* out) { *out << (kind == ReportKind::Graphic ? "Graphic" : "Values"); }
} // namespace report

namespace {

const std::string kShipped = KELVA_TEST_DATA "/../../../data/";

std::string ShippedTemplate(ReportKind kind)
{
    return kShipped + (kind == ReportKind::Graphic ? "Ovalix-Graphic-Template.slz" : "Ovalix-Value-Template.slz");
}

// Page 1 of the report of the 360-point circle with the template (the
// shipped one by default), dated the zero date; the graphic report with its
// circle graphic.
platform::emf::EmfDocument FirstPageOf(ReportKind kind, const std::string& templateFile = {})
{
    canvas::ResetPrinterOrientation();
    measurement::MeasurementContext m;
    std::ifstream in(KELVA_TEST_DATA "/circle_360.ovx", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    EXPECT_TRUE(measurement::ReadOvalixBytes(bytes.str(), m, error)) << error;
    // The graphic of the measurement on show, in the view of its window, with the program's pen width.
    report::AppSettings() = ProgramSettings{};
    report::AppSettings().PrinterDrawWith = 1;
    report::AppSettings().PrintValueCart = true;
    measurement::Measurement() = m;
    report::Graphic() = report::GraphicState{};
    DrawFlags& f = report::Graphic().Flags;
    f.ConnectionLine = f.NomDiam = f.UT = f.OT = f.EnvelopingDiam = f.FittingInDiam = true;
    report::GetAutomaticDeviceCoordSysEMF({m, report::AppSettings(), report::Graphic()});
    frmSheetsmith holder;
    FirstPage handOff;
    const ReportJob job{kind, templateFile.empty() ? ShippedTemplate(kind) : templateFile, false};
    EXPECT_TRUE(PrintReport(holder, job, {m, report::AppSettings(), report::Graphic()}, handOff).ok);
    measurement::Measurement() = measurement::MeasurementContext{};
    report::Graphic() = report::GraphicState{};
    report::AppSettings() = ProgramSettings{};
    platform::emf::EmfDocument doc;
    EXPECT_TRUE(platform::emf::ReadEmf(reinterpret_cast<const std::uint8_t*>(handOff.page.data()),
                                       handOff.page.size(), doc, error))
        << error;
    return doc;
}

QImage RenderedPage(ReportKind kind, const std::string& templateFile = {})
{
    return platform::emf::RenderToImage(FirstPageOf(kind, templateFile), 150).convertToFormat(QImage::Format_Grayscale8);
}

// A font as its creation record describes it.
std::string FontKey(const platform::emf::LogFontW& f)
{
    std::ostringstream key;
    key << f.height << ' ' << f.width << ' ' << f.escapement << ' ' << f.orientation << ' ' << f.weight << ' '
        << int(f.italic) << int(f.underline) << int(f.strikeOut) << ' ' << platform::emf::ToUtf8(f.faceName);
    return key.str();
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

// The shipped template without the foot's rule (0,0,0,60,9921,20 in twips),
// written into `folder`.
std::string TemplateWithoutFootRule(ReportKind kind, const QTemporaryDir& folder)
{
    std::ifstream in(ShippedTemplate(kind), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    const std::string rule = "0,0,0,60,9921,20\r\n";
    const std::size_t at = text.find(rule);
    const std::size_t count = text.rfind(" 2 \r\n", at);
    if (at == std::string::npos || count == std::string::npos || text.find(rule, at + 1) != std::string::npos) {
        ADD_FAILURE() << "the template's foot holds no single rule of two lines";
        return {};
    }
    text.erase(at, rule.size());
    text.replace(count, 3, " 1 ");
    const std::string path = folder.filePath("without_rule.slz").toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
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
    EXPECT_LT(d.drawn, 3 * now.width());
}

// The foot's rule, 0.35 mm high, vanished at 150 dpi; now it is one row
// across the foot: the page without it differs only there, by ink on white.
TEST_P(ReportPixels, FootRuleIsOneRowAcrossTheFoot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string withoutRule = TemplateWithoutFootRule(GetParam(), folder);
    ASSERT_FALSE(withoutRule.empty());
    const QImage now = RenderedPage(GetParam());
    const QImage bare = RenderedPage(GetParam(), withoutRule);
    ASSERT_FALSE(now.isNull());
    ASSERT_EQ(bare.size(), now.size());
    const Difference rule = Compare(bare, now);
    EXPECT_EQ(rule.changed, 0);
    EXPECT_GT(rule.drawn, 500);
    const QRect box = kelva_test::changedBox(bare, now);
    EXPECT_LE(box.height(), 3) << "rows " << box.top() << " to " << box.bottom();
    EXPECT_GT(box.top(), now.height() / 2) << "in the foot";
}

// Each distinct font of the page is made once, also the fonts of the table
// page played in (one page of that table makes them once again), and
// measuring a cell's text makes none: a font made per text would put a
// creation record on the page for each of its texts.
TEST(ValuePageFonts, EachFontIsMadeOnceAndMeasuringMakesNone)
{
    const platform::emf::EmfDocument doc = FirstPageOf(ReportKind::Values);
    std::map<std::string, int> made;
    int texts = 0, records = 0;
    for (const auto& r : doc.records) {
        if (const auto* font = platform::emf::PayloadIf<platform::emf::FontArg>(r.data)) {
            ++made[FontKey(font->font)];
            ++records;
        }
        if (const auto* text = platform::emf::PayloadIf<platform::emf::TextArg>(r.data); text && !text->text.empty())
            ++texts;
    }
    ASSERT_GT(texts, 100); // the page with its table of points
    // The seven fonts of the shipped template's page and the one font of
    // the table page played in (278 creation records when each text made its own).
    EXPECT_LE(records, 8);
    EXPECT_GE(made.size(), 2u);
    for (const auto& [font, count] : made)
        EXPECT_LE(count, 2) << font; // once on the page, once more inside the played table page at most
}

INSTANTIATE_TEST_SUITE_P(BothReports, ReportPixels, ::testing::Values(ReportKind::Values, ReportKind::Graphic),
                         [](const auto& info) { return info.param == ReportKind::Graphic ? "Graphic" : "Values"; });

} // namespace
