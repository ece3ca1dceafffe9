// A zoom whose page would pass the window's pixel cap: the page stays drawn
// at the last zoom that could be drawn, and the zoom list says which.
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/tests/control_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace lumo_test {
namespace {

using lumo::frmPreview;

const QRgb kInk = qRgb(40, 90, 160);

// A page of width × height mm, filled with kInk from 10 % to 90 % of each side.
bool recordFilledPage(const std::string& path, double width, double height)
{
    gdi::EmfRecorder dc(path, {0, 0, gdi::LONG(width * 100), gdi::LONG(height * 100)},
                        gdi::EmfRecorder::makeDescription("KELVA-Software", "zoom"), gdi::virtualA4());
    const gdi::HBRUSH brush = dc.CreateSolidBrush(gdi::RGB(40, 90, 160));
    const gdi::HPEN pen = dc.CreatePen(gdi::PS_SOLID, 1, gdi::RGB(40, 90, 160));
    const gdi::HGDIOBJ oldBrush = dc.SelectObject(gdi::HGDIOBJ(brush));
    const gdi::HGDIOBJ oldPen = dc.SelectObject(gdi::HGDIOBJ(pen));
    dc.Rectangle(px(width * 0.1), px(height * 0.1), px(width * 0.9), px(height * 0.9));
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.DeleteObject(gdi::HGDIOBJ(brush));
    dc.DeleteObject(gdi::HGDIOBJ(pen));
    return dc.close();
}

struct ZoomCase {
    const char* name;
    double width, height;
    std::vector<const char*> typed; // into the zoom list, each with Enter
    int zoomIns;
    const char* shown;
};

void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.width << " x " << c.height << " mm"; }

class ZoomCapTest : public ControlTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomCapTest, ThePageStaysDrawnAtTheZoomShown)
{
    const ZoomCase& c = GetParam();
    std::vector<std::string> files(3);
    files[1] = scratch.file("zoom.emf");
    ASSERT_TRUE(recordFilledPage(files[1], c.width, c.height));
    const lumo::LumoResult r = lumo::PreparePreview(1, files);
    ASSERT_TRUE(r.ok()) << r.message;
    frmPreview& w = frmPreview::instance();
    w.resize(1200, 900);
    w.Form_Resize();
    // The percentages of the table are those of a 96 dpi screen.
    ASSERT_NEAR(w.pixelsPerMm(), 96 / 25.4, 1e-9);
    for (const char* text : c.typed) {
        w.zoomList()->setEditText(QString::fromLatin1(text));
        QTest::keyClick(w.zoomList()->lineEdit(), Qt::Key_Return);
    }
    for (int step = 0; step < c.zoomIns; ++step)
        w.button(lumo::btnZoomIn)->trigger();

    EXPECT_EQ(w.zoomList()->currentText().toStdString(), c.shown);
    EXPECT_EQ(lumo::zoomText(w.zoomFactor()), c.shown);
    const QImage page = static_cast<const QLabel*>(w.zoomedPage())->pixmap().toImage();
    ASSERT_FALSE(page.isNull()) << "a blank page";
    // Drawn at the zoom shown: the page's size times that factor.
    const double factor = w.zoomFactor();
    EXPECT_EQ(page.width(), std::lround(c.width * factor * w.pixelsPerMm()));
    EXPECT_EQ(page.height(), std::lround(c.height * factor * w.pixelsPerMm()));
    EXPECT_EQ(w.zoomedPage()->size(), page.size());
    // The ink lies where the page has it: inside its 10 % border.
    const auto at = [&page](double x, double y) {
        return page.pixel(int(x * page.width()), int(y * page.height())) & 0xFFFFFF;
    };
    EXPECT_EQ(at(0.5, 0.5), kInk & 0xFFFFFF);
    EXPECT_EQ(at(0.2, 0.8), kInk & 0xFFFFFF);
    EXPECT_EQ(at(0.05, 0.05), 0xFFFFFFu);
    EXPECT_EQ(at(0.95, 0.5), 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(
    PixelCap, ZoomCapTest,
    ::testing::Values(ZoomCase{"A3At480UnderTheCap", 297, 420, {"480"}, 0, "480%"},
                      ZoomCase{"A3At500After480", 297, 420, {"480", "500"}, 0, "480%"},
                      ZoomCase{"A3At500From100", 297, 420, {"500"}, 0, "100%"},
                      // The zoom list takes at most 500 %; the steps go on.
                      ZoomCase{"StripSteppedFrom500Past540", 100, 1000, {"500"}, 9, "540%"},
                      ZoomCase{"TooLargeAt100WhenFirstShown", 2000, 2000, {}, 0, "85%"}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace lumo_test
