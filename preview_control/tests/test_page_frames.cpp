// Pages whose EMF frame runs right to left or bottom to top, or has no
// extent: the preview shows what the player draws, or says that the page
// cannot be shown; a page with an ordinary frame shows as before.
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"
#include "platform/emf/tests/emf_builder.h"
#include "platform/testing/screenshots.h"
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/tests/control_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace lumo_test {
namespace {

using lumo::frmPreview;
using platform::emf::RectL;

constexpr uint32_t EMR_SELECTOBJECT = 37;
constexpr uint32_t EMR_CREATEBRUSHINDIRECT = 39;
constexpr uint32_t EMR_RECTANGLE = 43;
constexpr uint32_t kNullPen = 0x80000008;

void putRect(emf_test::EmfBuilder& b, std::size_t offset, const RectL& r)
{
    b.set(offset, uint32_t(r.left));
    b.set(offset + 4, uint32_t(r.top));
    b.set(offset + 8, uint32_t(r.right));
    b.set(offset + 12, uint32_t(r.bottom));
}

// A page drawn on a reference device of 4 pixels a millimetre: a black box
// at 10..50 x 10..30 mm and a red one at 60..90 x 70..90 mm, under the frame
// and bounds given.
std::vector<uint8_t> pageBytes(const RectL& frame, const RectL& bounds)
{
    emf_test::EmfBuilder b;
    b.record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x000000, 0});
    b.record(EMR_CREATEBRUSHINDIRECT, {2, 0, 0x0000FF, 0});
    b.record(EMR_SELECTOBJECT, {kNullPen});
    b.record(EMR_SELECTOBJECT, {1});
    b.record(EMR_RECTANGLE, {40, 40, 200, 120});
    b.record(EMR_SELECTOBJECT, {2});
    b.record(EMR_RECTANGLE, {240, 280, 360, 360});
    putRect(b, 8, bounds);
    putRect(b, 24, frame);
    return b.finish();
}

std::string writePage(const std::string& path, const std::vector<uint8_t>& bytes)
{
    platform::test::writeWholeFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

// The bounds of the drawing above, inclusive.
constexpr RectL kDrawn{40, 40, 359, 359};

class PageFrameTest : public ControlTest {
protected:
    frmPreview& show(const std::vector<std::string>& pages)
    {
        const lumo::LumoResult r = lumo::PreparePreview(short(pages.size() - 2), pages);
        EXPECT_TRUE(r.ok()) << r.message;
        frmPreview& w = frmPreview::instance();
        w.resize(1000, 800);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
};

struct PointMm {
    double x, y;
};

// The shown frame is the one the player is given for the page: the file's
// own, or the rectangle around the drawing where the file's frame is empty.
struct FrameCase {
    const char* name;
    RectL frame;
    RectL shown;
    double widthMm, heightMm;
    PointMm black, red, white;
};

TEST_F(PageFrameTest, ThePageShowsWhatThePlayerDraws)
{
    const FrameCase cases[] = {
        {"ordinary", {0, 0, 10000, 10000}, {0, 0, 10000, 10000}, 100, 100, {30, 20}, {75, 80}, {5, 95}},
        {"right to left", {10000, 0, 0, 10000}, {10000, 0, 0, 10000}, 100, 100, {70, 20}, {25, 80}, {5, 95}},
        {"bottom to top", {0, 10000, 10000, 0}, {0, 10000, 10000, 0}, 100, 100, {30, 80}, {75, 20}, {5, 5}},
        {"empty", {0, 0, 0, 0}, {1000, 1000, 9000, 9000}, 80, 80, {20, 10}, {65, 70}, {75, 5}},
        {"no height", {0, 5000, 10000, 5000}, {1000, 1000, 9000, 9000}, 80, 80, {20, 10}, {65, 70}, {75, 5}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = writePage(scratch.file("page.emf"), pageBytes(c.frame, kDrawn));
        frmPreview& w = show({"", file, ""});
        EXPECT_NEAR(w.zoomedBoxMm().width, c.widthMm, 1e-6);
        EXPECT_NEAR(w.zoomedBoxMm().height, c.heightMm, 1e-6);

        const QString shot = QStringLiteral("page_frame_%1.png").arg(QString::fromLatin1(c.name).replace(' ', '_'));
        const QImage page = kelva_test::grabAndKeep(*w.zoomedPage(), shot).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(page.width(), int(std::lround(c.widthMm * w.pixelsPerMm())));
        ASSERT_EQ(page.height(), int(std::lround(c.heightMm * w.pixelsPerMm())));
        const auto at = [&](PointMm p) {
            return page.pixel(int(p.x * w.pixelsPerMm()), int(p.y * w.pixelsPerMm()));
        };
        EXPECT_EQ(at(c.black), qRgb(0, 0, 0));
        EXPECT_EQ(at(c.red), qRgb(255, 0, 0));
        EXPECT_EQ(at(c.white), qRgb(255, 255, 255));

        // Pixel for pixel what the player draws of the page with that frame.
        platform::emf::EmfDocument doc;
        std::string error;
        const std::vector<uint8_t> shown = pageBytes(c.shown, kDrawn);
        ASSERT_TRUE(platform::emf::ReadEmf(shown.data(), shown.size(), doc, error)) << error;
        EXPECT_EQ(page, platform::emf::RenderToImage(doc, w.pixelsPerMm() * 25.4, true));
        frmPreview::unload();
    }
}

// A page whose frame and drawing are both empty has nothing to show: paging
// to it says so and keeps the page shown; as the first page the preview
// fails with the reason.
TEST_F(PageFrameTest, APageWithoutAnySizeIsReported)
{
    const std::string ordinary = writePage(scratch.file("ordinary.emf"), pageBytes({0, 0, 10000, 10000}, kDrawn));
    const std::string empty = writePage(scratch.file("empty.emf"), pageBytes({0, 0, 0, 0}, {0, 0, -1, -1}));

    frmPreview& w = show({"", ordinary, empty, ""});
    const QImage first = w.zoomImage().copy();
    script.answerMessageBox(platform::vbOK, "Die Seite 2 kann nicht angezeigt werden.");
    w.button(lumo::btnNext)->trigger();
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(w.shownPage(), 1);
    EXPECT_EQ(w.pageBox()->text(), "1");
    EXPECT_EQ(w.zoomImage(), first);
    frmPreview::unload();

    const lumo::LumoResult r = lumo::PreparePreview(1, {"", empty, ""});
    EXPECT_EQ(r.status, lumo::LumoResult::Failed);
    EXPECT_NE(r.message.find("no size"), std::string::npos) << r.message;
}

} // namespace
} // namespace lumo_test
