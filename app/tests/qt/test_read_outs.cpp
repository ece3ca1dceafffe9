// The view read-outs beside the view bars ("Linke obere Ecke", "Breite und
// Höhe", the offset) show their numbers whole while the graphic window and
// its controls are shown: the bars take no room from them.
#include "app/qt/frmApplication.h"
#include "app/tests/qt/main_window_fixture.h"
#include "platform/testing/screenshots.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

struct ReadOuts {
    const char* sample;
    const char* leftTop;
    const char* widthHeight;
    const char* diff;
};

// The first column of the label's contents that holds ink of its text,
// none when nothing is drawn.
std::optional<int> firstInkColumn(QLabel& label)
{
    const QImage image = label.grab().toImage();
    const QRect contents = label.contentsRect();
    const QRgb background = image.pixel(contents.left(), contents.top());
    for (int x = contents.left(); x <= contents.right(); ++x)
        for (int y = contents.top(); y <= contents.bottom(); ++y)
            if (image.pixel(x, y) != background)
                return x;
    return std::nullopt;
}

} // namespace

TEST_F(MainWindowTest, ReadOutsShowTheirNumbersWholeBesideTheViewBars)
{
    const ReadOuts cases[] = {
        {"shaft_d25_oval.ovx", "-32.50316 / 32.50316", "65.00632 x -65.00632", "0 / 0"},
        {"bearing_seat_d40.ovx", "-40.00879 / 40.00879", "80.01758 x -80.01758", "0 / 0"},
        {"ring_d30.asc", "-35.00327 / 35.00327", "70.00655 x -70.00655", "0 / 0"},
    };
    for (const ReadOuts& c : cases) {
        SCOPED_TRACE(c.sample);
        const std::string file = platform::programFolder() + "/samples/" + c.sample;
        const bool imported = std::string(c.sample).ends_with(".asc");
        app::frmApplication& w = imported ? load() : load({file, "/open"});
        w.resize(1600, 1200);
        if (imported) {
            m_script->answerOpenFile(file);
            w.mnuFileItem_Click(2);
        }
        w.mnuViewItem_Click(10);
        QCoreApplication::processEvents();
        ASSERT_EQ(w.ActiveChildForm(), "frmGraphic");
        ASSERT_TRUE(w.hscLeft->isVisible() && w.vscTop->isVisible()) << "the view bars are shown";

        const std::pair<const char*, const char*> shown[] = {
            {"lblLeftTop", c.leftTop}, {"lblWidthHeight", c.widthHeight}, {"lblDiff", c.diff}};
        for (const auto& [name, expected] : shown) {
            SCOPED_TRACE(name);
            QLabel& label = *w.Label(name);
            EXPECT_EQ(label.text().toStdString(), expected);
            EXPECT_GE(label.width(), label.minimumWidth()) << "squeezed by the bars";
            // The text's room: the contents less the indent on its right.
            const int room = label.contentsRect().width() - std::max(label.indent(), 0);
            EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), room);
            // The widest read-out a label shows fits too.
            EXPECT_LE(app::ReadOutPlace(label.fontMetrics()), room);
            // Drawn right-aligned, the text leaves blank columns on its left: none of it is cut off.
            const std::optional<int> ink = firstInkColumn(label);
            ASSERT_TRUE(ink.has_value()) << "the text is drawn";
            EXPECT_GT(*ink, label.contentsRect().left() + 1);
        }
        if (!kelva_test::screenshotPath("ovalix_read_outs.png").empty())
            kelva_test::grabAndKeep(w, "ovalix_read_outs.png");
        measurement::Measurement().Document.Modified = false;
    }
}
