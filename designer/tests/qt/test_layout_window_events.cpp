// The layout editor driven as the user drives it: mouse and key events go
// in through the window system (the window's QWindow), so Qt picks the
// widget that receives each one, grabs and focus included.
#include "layout_window_fixture.h"

#include "templates/slz_writer.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using templates::BandId;
using templates::ElementKind;

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using layout_test::Box;
using layout_test::BoxOf;

class WindowEvents : public layout_test::LayoutWindowTest {};

} // namespace

// Every handle of a label follows the pointer while it is dragged and ends
// the resize on the release; the edges it holds move, the others stay.
TEST_F(WindowEvents, EveryHandleOfALabelResizesIt)
{
    RecordingApplication& w = openSample();
    ASSERT_EQ(BoxOf(messpunkte()), (Box{0, 150, 4000, 270}));
    click(centre(messpunkteWidget()));
    const QPoint delta(10, 4);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        QWidget* handle = w.Layout().HandleWidget(1, i);
        ASSERT_TRUE(handle->isVisible());
        const Box before = BoxOf(messpunkte());
        const QPoint from = centre(handle);
        press(from);
        EXPECT_EQ(w.Layout().Editor().DragState(), 2);
        for (int step = 1; step <= 2; ++step) {
            const QPoint p = from + delta * step / 2;
            moveTo(p);
            // The frame's dragged edges are where the pointer is.
            const auto frame = w.Layout().Editor().DragFrame();
            ASSERT_TRUE(frame);
            if (i == 0 || i == 6 || i == 7) {
                EXPECT_NEAR(frame->Left, p.x(), 1);
            }
            if (i == 2 || i == 3 || i == 4) {
                EXPECT_NEAR(frame->Right, p.x(), 1);
            }
            if (i == 0 || i == 1 || i == 2) {
                EXPECT_NEAR(frame->Top, p.y(), 1);
            }
            if (i == 4 || i == 5 || i == 6) {
                EXPECT_NEAR(frame->Bottom, p.y(), 1);
            }
        }
        release(from + delta);
        EXPECT_EQ(w.Layout().Editor().DragState(), 0);
        EXPECT_FALSE(w.Layout().Editor().DragFrame()) << "the frame is gone with the release";
        const bool left = i == 0 || i == 6 || i == 7, right = i >= 2 && i <= 4;
        const bool top = i <= 2, bottom = i >= 4 && i <= 6;
        const int dx = delta.x() * 15, dy = delta.y() * 15;
        const Box now = BoxOf(messpunkte());
        EXPECT_NEAR(now.l, before.l + (left ? dx : 0), 15) << now;
        EXPECT_NEAR(now.l + now.w, before.l + before.w + (right ? dx : 0), 15) << now;
        EXPECT_NEAR(now.t, before.t + (top ? dy : 0), 15) << now;
        EXPECT_NEAR(now.t + now.h, before.t + before.h + (bottom ? dy : 0), 15) << now;
        EXPECT_EQ(messpunkteWidget()->geometry(),
                  QRect(int(std::lround(now.l / 15.0)), int(std::lround(now.t / 15.0)), int(std::lround(now.w / 15.0)),
                        int(std::lround(now.h / 15.0))));
    }
    EXPECT_TRUE(w.IsModified());

    // The band's limits hold: a right edge dragged past the band lands on it.
    QWidget* right = w.Layout().HandleWidget(1, 3);
    const QPoint from = centre(right);
    press(from);
    moveTo(at(w.picDetail, QPoint(w.picDetail->width() + 40, 0)) + QPoint(0, from.y() - at(w.picDetail, {}).y()));
    release(at(w.picDetail, QPoint(w.picDetail->width() + 40, 0)) + QPoint(0, from.y() - at(w.picDetail, {}).y()));
    EXPECT_EQ(w.Layout().Editor().DragState(), 0);
    EXPECT_NEAR(messpunkte().Left + messpunkte().Width, w.Limits().MaxElementWidth, 1);
}

// The head band's bottom handle and the foot band's top handle resize the
// bands; the page is laid out again on the release. (Together they may take
// 352 twips of the detail band: the rest holds its table.)
TEST_F(WindowEvents, TheBandHandlesResizeHeadAndFoot)
{
    RecordingApplication& w = openSample();
    w.Files().SetModified(false);
    const int head = w.Document().picHead.Height;
    const int foot = w.Document().picFoot.Height;
    // The band's right end, where the sample has no element.
    click(bandSpot(w.picHead));
    QWidget* bottom = w.Layout().HandleWidget(0, 5);
    ASSERT_TRUE(bottom->isVisible());
    const QPoint from = centre(bottom);
    press(from);
    moveTo(from + QPoint(0, 5));
    moveTo(from + QPoint(0, 10));
    release(from + QPoint(0, 10));
    EXPECT_EQ(w.Layout().Editor().DragState(), 0);
    EXPECT_NEAR(w.Document().picHead.Height, head + 150, 15);
    EXPECT_NEAR(w.picHead->height(), (head + 150) / 15, 1);
    EXPECT_TRUE(w.IsModified());

    w.vscPicture->setValue(w.vscPicture->maximum());
    click(bandSpot(w.picFoot));
    QWidget* top = w.Layout().HandleWidget(2, 1);
    ASSERT_TRUE(top->isVisible());
    const QPoint footFrom = centre(top);
    press(footFrom);
    moveTo(footFrom - QPoint(0, 10));
    release(footFrom - QPoint(0, 10));
    EXPECT_NEAR(w.Document().picFoot.Height, foot + 150, 15);
    EXPECT_NEAR(w.picFoot->y() + w.picFoot->height(), w.picHead->y() + w.picHead->height() + w.picDetail->height() +
                                                          w.picFoot->height(), 1);
}

// A click on an element selects it and changes nothing: the file saved
// afterwards holds the same bytes.
TEST_F(WindowEvents, AClickWithoutMovementChangesNoByte)
{
    RecordingApplication& w = openSample();
    ASSERT_TRUE(w.Files().Save());
    const std::string before = Bytes(m_path);
    for (QWidget* element : {messpunkteWidget(),
                             w.Layout().ElementWidget({BandId::Detail, ElementKind::Table, 1})}) {
        ASSERT_TRUE(element);
        click(centre(element));
        EXPECT_TRUE(w.Layout().HandleWidget(1, 0)->isVisible());
    }
    click(bandSpot(w.picHead));
    EXPECT_EQ(BoxOf(messpunkte()), (Box{0, 150, 4000, 270}));
    EXPECT_FALSE(w.IsModified());
    ASSERT_TRUE(w.Files().Save());
    EXPECT_EQ(Bytes(m_path), before);
}

// The arrow keys move the selected element while the page has the focus,
// also after a menu was opened and closed with Esc.
TEST_F(WindowEvents, ArrowKeysReachTheElementAfterAMenuWasClosed)
{
    RecordingApplication& w = openSample();
    click(centre(messpunkteWidget()));
    EXPECT_TRUE(w.picContainer->hasFocus()) << "a click on an element gives the page the focus";
    key(Qt::Key_Right);
    EXPECT_EQ(messpunkte().Left, 57);

    QMenuBar* bar = w.menuBar();
    for (QMenu* menu : {w.findChild<QMenu*>("mnuFile"), w.findChild<QMenu*>("mnuMode")}) {
        ASSERT_TRUE(menu);
        click(at(bar, bar->actionGeometry(menu->menuAction()).center()));
        ASSERT_TRUE(menu->isVisible());
        key(Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
        const Box before = BoxOf(messpunkte());
        key(Qt::Key_Down);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Down opened a menu";
        key(Qt::Key_Right);
        EXPECT_EQ(BoxOf(messpunkte()), (Box{before.l + 57, before.t + 57, before.w, before.h}));
    }
    EXPECT_TRUE(w.IsModified());
}

// At 1600 x 1200 the page is taller than the client area: the vertical bar
// is there and its end shows the foot band's bottom edge.
TEST_F(WindowEvents, TheScrollRangeReachesTheFoot)
{
    for (QSize size : {QSize(1600, 1200), QSize(1024, 768), QSize(1280, 1180)}) {
        SCOPED_TRACE(size.height());
        RecordingApplication& w = load(size);
        const int visibleBottom = w.hscPicture->isVisible() ? w.hscPicture->y() : w.centralWidget()->height();
        const int footBottom = at(w.picFoot, QPoint(0, w.picFoot->height())).y() - w.centralWidget()->y();
        if (footBottom > visibleBottom) {
            ASSERT_TRUE(w.vscPicture->isVisible());
            w.vscPicture->setValue(w.vscPicture->maximum());
        }
        EXPECT_LE(at(w.picFoot, QPoint(0, w.picFoot->height())).y() - w.centralWidget()->y(), visibleBottom);
        // The foot band is the widget under its own bottom row.
        const QPoint inside = at(w.picFoot, QPoint(w.picFoot->width() / 2, w.picFoot->height() - 2));
        QWidget* under = w.childAt(inside);
        ASSERT_TRUE(under);
        EXPECT_TRUE(under == w.picFoot || w.picFoot->isAncestorOf(under)) << under->objectName().toStdString();
        m_window.reset();
    }
}

