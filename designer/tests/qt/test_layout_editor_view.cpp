// The layout editor in the main window: inserting, selecting, moving,
// resizing and deleting an element with the mouse and keys, checked on the
// template after every step.
#include "designer_fixture.h"

#include "templates/slz_reader.h"
#include "templates/slz_writer.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

using templates::BandId;
using templates::ElementKind;

// A mouse event straight to the widget under the pointer, as Qt's implicit
// grab delivers the moves and the release of a press to the pressed widget.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The global position is mapped from the same local point, so a receiver reading either
    // coordinate sees one spot; sendEvent delivers it synchronously, so the editor has acted on it
    // when the call returns.
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

// Press at `from`, a single move to `to` with the left button held, and a release there, all to
// the same widget in its own coordinates; with `from` equal to `to` it is a plain click that
// selects without moving.
void drag(QWidget* w, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// An element's left, top, width and height in twips, compared field by field by the defaulted
// equality; the stream operator lets a failing expectation print it.
struct Box {
    int l, t, w, h;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Box& b)
{
    return o << b.l << ", " << b.t << ", " << b.w << ", " << b.h;
}
// Copies Left, Top, Width and Height in that order, the order the Box literals in these tests use.
Box BoxOf(const templates::LabelElement& e) { return {e.Left, e.Top, e.Width, e.Height}; }

// True when each of the four values differs by at most `tolerance`; the default of 15 twips is one
// pixel at the 15 twips per pixel used below, so a box that lands a pixel off, such as 1227 for
// 1212, still passes.
bool Near(const Box& a, const Box& b, int tolerance = 15)
{
    return std::abs(a.l - b.l) <= tolerance && std::abs(a.t - b.t) <= tolerance && std::abs(a.w - b.w) <= tolerance &&
           std::abs(a.h - b.h) <= tolerance;
}

// The parameter is the horizontal scroll offset in pixels; the suite is run unscrolled with 0 and
// scrolled with 600.
class LayoutEditorView : public DesignerWindowTest, public ::testing::WithParamInterface<int> {
protected:
    designer::frmApplication& start()
    {
        // Small enough for scroll bars, so the page can be scrolled.
        RecordingApplication& w = load(QSize(640, 480));
        // A non-zero offset needs the horizontal scroll bar in sight; setting it to 600 must move
        // picSubContainer to Left -600. The mouse events below are sent in picDetail's own
        // coordinates, so the same points work at either offset.
        if (GetParam() != 0) {
            EXPECT_TRUE(w.hscPicture->isVisible());
            w.hscPicture->setValue(GetParam());
            EXPECT_EQ(w.View().picSubContainer.Left, -GetParam());
        }
        return w;
    }

    const templates::LabelElement* label(designer::frmApplication& w)
    {
        // Label 1 of the detail band, or null when none has been inserted or it has been deleted.
        return w.Document().picDetail.Label.Find(1);
    }

    // The colour in the middle of the band's handle `index`, where the
    // editor's selection rectangle puts it.
    QColor handleColour(designer::frmApplication& w, const QImage& shot, int index)
    {
        // The handle widget must be 5 by 5 pixels and sit at the editor's handle position divided
        // by 15 and rounded, e.g. Left 915 gives x 61; its centre (2, 2) is then mapped from
        // picDetail into window coordinates to read the screenshot.
        QWidget* h = w.Layout().HandleWidget(1, index);
        EXPECT_EQ(h->size(), QSize(5, 5));
        const designer::HandleState& s = w.Layout().Editor().Handle(1, index);
        EXPECT_EQ(h->pos(), QPoint(int(std::lround(s.Left / 15)), int(std::lround(s.Top / 15))));
        return shot.pixelColor(w.picDetail->mapTo(&w, h->pos() + QPoint(2, 2)));
    }
};

} // namespace

TEST_P(LayoutEditorView, InsertMoveResizeAndDeleteALabel)
{
    designer::frmApplication& w = start();
    templates::TemplateDocument& doc = w.Document();

    // Insert a label by dragging (60, 10) to (80, 30) pixels in the detail
    // band (in sight with the page scrolled by 40 pixels too).
    w.designer::frmApplication::mnuInsertItem_Click(1);
    EXPECT_EQ(w.picDetail->cursor().shape(), Qt::CrossCursor);
    // Press and move are sent apart from the release so the rubber band can be grabbed while it is
    // drawn.
    mouse(w.picDetail, QEvent::MouseButtonPress, {60, 10}, Qt::LeftButton, Qt::LeftButton);
    mouse(w.picDetail, QEvent::MouseMove, {80, 30}, Qt::NoButton, Qt::LeftButton);
    const QImage rubber = w.grab().toImage();
    kelva_test::keepScreenshot(rubber, "layout_rubber_band.png");
    // The rubber band is drawn over the band, not into it.
    EXPECT_EQ(rubber.pixelColor(w.picDetail->mapTo(&w, QPoint(70, 10))), QColor(Qt::black));
    // (70, 10) lies on the rubber band's top edge and (70, 20) inside it, where the band's white
    // still shows: only the outline is drawn.
    EXPECT_EQ(rubber.pixelColor(w.picDetail->mapTo(&w, QPoint(70, 20))), QColor(Qt::white));
    mouse(w.picDetail, QEvent::MouseButtonRelease, {80, 30}, Qt::LeftButton, Qt::NoButton);

    // The drag spans 900, 150 and 300 twips (pixels times 15); on the grid these become 16, 3 and
    // 5 steps of 57: 912, 171 and 285.
    ASSERT_TRUE(label(w));
    // (900, 150, 300, 300) twips on the 57-twip grid.
    EXPECT_EQ(BoxOf(*label(w)), (Box{912, 171, 285, 285}));
    EXPECT_TRUE(label(w)->Visible);
    EXPECT_TRUE(w.IsModified());
    EXPECT_TRUE(w.ToolbarAction(8)->isChecked());
    EXPECT_EQ(w.picDetail->cursor().shape(), Qt::ArrowCursor);
    QWidget* element = w.Layout().ElementWidget({BandId::Detail, ElementKind::Label, 1});
    ASSERT_TRUE(element);
    EXPECT_EQ(element->objectName(), "lblLabelDetail(1)");
    // 912 / 15 = 60.8 rounds to 61, 171 / 15 = 11.4 to 11 and 285 / 15 = 19.
    EXPECT_EQ(element->geometry(), QRect(61, 11, 19, 19));

    // Design mode; a press on the label and a drag of (+20, +10) pixels.
    w.designer::frmApplication::mnuModeItem_Click(0);
    EXPECT_TRUE(w.ToolbarAction(14)->isChecked());
    EXPECT_FALSE(w.ToolbarAction(8)->isEnabled());
    EXPECT_TRUE(w.ToolbarAction(15)->isEnabled());
    // Cleared so that the next expectation proves the drag alone marked the template changed.
    w.SetModified(false);
    drag(element, {5, 5}, {25, 15});
    // +20 and +10 pixels are +300 and +150 twips: 912 + 300 = 1212, 171 + 150 = 321.
    EXPECT_TRUE(Near(BoxOf(*label(w)), Box{1212, 321, 285, 285})) << BoxOf(*label(w));
    EXPECT_EQ(w.Layout().Editor().DragState(), 0);
    EXPECT_TRUE(w.IsModified());
    // Left and Top shown in millimetres, 56.7 twips each, rounded: about 1212 / 56.7 = 21.4 gives
    // 21.
    EXPECT_EQ(w.lblLeftTop->text(), QString("%1, %2").arg(std::lround(label(w)->Left / 56.7)).arg(std::lround(label(w)->Top / 56.7)));

    const QImage selected = w.grab().toImage();
    kelva_test::keepScreenshot(selected, "layout_selected.png");
    // Expected pointer per handle index 0 to 7, clockwise from the top left corner: corners
    // diagonal, top and bottom vertical, sides horizontal.
    const Qt::CursorShape pointers[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                         Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                         Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(handleColour(w, selected, i), QColor(0, 0, 0x80)) << i;
        EXPECT_EQ(w.Layout().HandleWidget(1, i)->cursor().shape(), pointers[i]) << i;
    }

    // Handle 4 by (+10, +5) pixels.
    const Box moved = BoxOf(*label(w));
    // Handle 4 is the bottom right corner: +10 and +5 pixels add 150 twips to the width and 75 to
    // the height, while left and top stay.
    drag(w.Layout().HandleWidget(1, 4), {2, 2}, {12, 7});
    EXPECT_TRUE(Near(BoxOf(*label(w)), Box{moved.l, moved.t, moved.w + 150, moved.h + 75})) << BoxOf(*label(w));

    // The file keeps what the editor made.
    templates::TemplateDocument read;
    // Written to text and read back, the detail labels must compare equal to the edited ones.
    const std::string text = templates::SlzText(doc, '.');
    ASSERT_TRUE(templates::ReadSLZ(read, text, templates::DesignerReadHooks()).ok());
    EXPECT_EQ(read.picDetail.Label, doc.picDetail.Label);

    // Locked: a press shows red handles and moves nothing.
    w.designer::frmApplication::mnuModeItem_Click(1);
    const Box resized = BoxOf(*label(w));
    // In locked mode a drag of 35 pixels each way must leave the box exactly as it was.
    drag(element, {5, 5}, {40, 40});
    EXPECT_EQ(BoxOf(*label(w)), resized);
    const QImage locked = w.grab().toImage();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(handleColour(w, locked, i), QColor(0xC0, 0, 0)) << i;
        EXPECT_EQ(w.Layout().HandleWidget(1, i)->cursor().shape(), Qt::ArrowCursor) << i;
    }
    // Choosing mode item 1 a second time hides the handles again.
    w.designer::frmApplication::mnuModeItem_Click(1);
    EXPECT_FALSE(w.Layout().HandleWidget(1, 0)->isVisible());

    // Select again and delete with the key.
    drag(element, {5, 5}, {5, 5});
    w.SetModified(false);
    QTest::keyClick(&w, Qt::Key_Delete);
    EXPECT_EQ(doc.picDetail.Label.Count(), 0);
    // The band's counter stays 1 after the delete; deleting does not lower it.
    EXPECT_EQ(doc.Counter(BandId::Detail, ElementKind::Label), 1);
    EXPECT_TRUE(w.IsModified());
    EXPECT_EQ(w.lblLeftTop->text(), "");
    EXPECT_FALSE(w.Layout().ElementWidget({BandId::Detail, ElementKind::Label, 1}));
    QTest::keyClick(&w, Qt::Key_Left); // nothing selected: nothing happens
}

// Runs every LayoutEditorView test at scroll offsets 0 and 600.
INSTANTIATE_TEST_SUITE_P(Scroll, LayoutEditorView, ::testing::Values(0, 600));

TEST_F(DesignerWindowTest, ArrowKeysMoveTheSelectedElementAndMarkTheTemplate)
{
    designer::frmApplication& w = load();
    w.designer::frmApplication::mnuInsertItem_Click(2);
    drag(w.picHead, {20, 20}, {60, 22});
    ASSERT_TRUE(w.Document().picHead.Line.Find(1));
    w.designer::frmApplication::mnuModeItem_Click(0);
    QWidget* line = w.Layout().ElementWidget({BandId::Head, ElementKind::Line, 1});
    drag(line, {1, 1}, {1, 1});
    w.SetModified(false);
    const int left = w.Document().picHead.Line.Find(1)->Left;
    QTest::keyClick(&w, Qt::Key_Right);
    // Right moves the line by 1 mm, 56.7 twips, rounded from the integer Left: Left + 57.
    EXPECT_EQ(w.Document().picHead.Line.Find(1)->Left, std::lround(left + 56.7));
    EXPECT_TRUE(w.IsModified());
    w.SetModified(false);
    QTest::keyClick(&w, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FALSE(w.IsModified()) << "Shift+arrow only refreshes";

    // A property dialog changes the template; the view follows.
    w.Document().picHead.Line.Find(1)->Left = 1500;
    // Refresh rebuilds the widgets from the document: 1500 twips / 15 = 100 pixels.
    w.Layout().Refresh();
    EXPECT_EQ(line->x(), 100);
}

// Qt's codes of ".", "%", "&", "'" and "(" are the editor's codes of Delete
// and the arrows: only the keys themselves may act on the element.
TEST_F(DesignerWindowTest, OnlyTheArrowsAndDeleteActOnTheSelectedElement)
{
    designer::frmApplication& w = load();
    templates::TemplateDocument& doc = w.Document();
    w.designer::frmApplication::mnuInsertItem_Click(1);
    drag(w.picDetail, {60, 10}, {80, 30});
    ASSERT_TRUE(doc.picDetail.Label.Find(1));
    w.designer::frmApplication::mnuModeItem_Click(0);
    QWidget* element = w.Layout().ElementWidget({BandId::Detail, ElementKind::Label, 1});
    ASSERT_TRUE(element);
    drag(element, {5, 5}, {5, 5});
    // The key clicks below go to picContainer, so it must hold the focus after the selecting
    // click.
    ASSERT_EQ(w.picContainer, QApplication::focusWidget()) << "the page takes the keys";
    const Box placed = BoxOf(*doc.picDetail.Label.Find(1));
    // The saved text catches any change to the template besides the box, such as a field a key
    // might alter.
    const std::string saved = templates::SlzText(doc, '.');

    const Qt::Key keys[] = {Qt::Key_Period,     Qt::Key_Comma,     Qt::Key_Percent, Qt::Key_Ampersand,
                            Qt::Key_Apostrophe, Qt::Key_ParenLeft, Qt::Key_A,       Qt::Key_Z,
                            Qt::Key_0,          Qt::Key_9,         Qt::Key_Minus,   Qt::Key_Space};
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                               Qt::ShiftModifier | Qt::ControlModifier};
    // Sent to the page, which has the focus, and to the window itself.
    QWidget* const targets[] = {w.picContainer, &w};
    // 2 targets times 12 keys times 4 modifier sets are 96 key clicks; after each, the label must
    // still exist with its box unchanged.
    for (QWidget* target : targets)
        for (const Qt::Key key : keys)
            for (const Qt::KeyboardModifiers m : modifiers) {
                QTest::keyClick(target, key, m);
                const templates::LabelElement* label = doc.picDetail.Label.Find(1);
                ASSERT_TRUE(label) << "key " << key << ", modifiers " << m.toInt();
                EXPECT_EQ(BoxOf(*label), placed) << "key " << key << ", modifiers " << m.toInt();
            }
    EXPECT_TRUE(w.Layout().ElementWidget({BandId::Detail, ElementKind::Label, 1}));
    EXPECT_EQ(templates::SlzText(doc, '.'), saved);

    // The arrows and Delete as before.
    QTest::keyClick(w.picContainer, Qt::Key_Down);
    // Down adds 57 twips to Top, 56.7 rounded, and leaves the rest of the box.
    EXPECT_EQ(BoxOf(*doc.picDetail.Label.Find(1)), (Box{placed.l, placed.t + 57, placed.w, placed.h}));
    QTest::keyClick(w.picContainer, Qt::Key_Left, Qt::ControlModifier);
    // With Control, Left shrinks the width by 57 twips instead of moving the label.
    EXPECT_EQ(BoxOf(*doc.picDetail.Label.Find(1)), (Box{placed.l, placed.t + 57, placed.w - 57, placed.h}));
    w.SetModified(false);
    QTest::keyClick(w.picContainer, Qt::Key_Delete);
    EXPECT_FALSE(doc.picDetail.Label.Find(1));
    EXPECT_TRUE(w.IsModified());
}

TEST_F(DesignerWindowTest, ALostMouseCancelsTheDrag)
{
    designer::frmApplication& w = load();
    w.designer::frmApplication::mnuInsertItem_Click(1);
    drag(w.picDetail, {10, 10}, {40, 40});
    w.designer::frmApplication::mnuModeItem_Click(0);
    QWidget* element = w.Layout().ElementWidget({BandId::Detail, ElementKind::Label, 1});
    const templates::LabelElement before = *w.Document().picDetail.Label.Find(1);
    // Press and a move with the button held, but no release, leave a drag frame in progress.
    mouse(element, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    mouse(element, QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(w.Layout().Editor().DragFrame());
    QEvent deactivate(QEvent::WindowDeactivate);
    // Deactivating the window must drop the frame and reset the drag state to 0.
    QApplication::sendEvent(&w, &deactivate);
    EXPECT_FALSE(w.Layout().Editor().DragFrame());
    EXPECT_EQ(w.Layout().Editor().DragState(), 0);
    // The release that arrives after the cancel must not apply the drag: the label equals the copy
    // taken before the press.
    mouse(element, QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(*w.Document().picDetail.Label.Find(1), before);
}

TEST_F(DesignerWindowTest, TheHeadBandGrowsByItsBottomHandle)
{
    designer::frmApplication& w = load();
    w.designer::frmApplication::mnuModeItem_Click(0);
    // A click on the band selects the band itself, not an element.
    drag(w.picHead, {100, 30}, {100, 30});
    EXPECT_FALSE(w.IsModified()) << "selecting a band changes nothing";
    EXPECT_EQ(w.Document().picHead.Height, 1500);
    // Of the band's eight handles only 5, the bottom middle one, is shown.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.Layout().HandleWidget(0, i)->isVisible(), i == 5) << i;
    QWidget* handle = w.Layout().HandleWidget(0, 5);
    // The 5-pixel handle's y plus 3 equals the band height, so the handle straddles the band's
    // bottom edge.
    EXPECT_EQ(handle->y() + 3, w.picHead->height()) << "on the band's bottom edge";
    w.SetModified(false);
    const int detailTop = w.picDetail->y();
    // 20 pixels down are 300 twips: 1500 + 300 = 1800 within one pixel, and the detail band below
    // moves down 20 pixels with it.
    drag(handle, {2, 2}, {2, 22});
    EXPECT_NEAR(w.Document().picHead.Height, 1800, 15);
    EXPECT_NEAR(w.picDetail->y(), detailTop + 20, 1) << "the page is laid out again";
    EXPECT_TRUE(w.IsModified());
    // The head band's limit follows the height the drag gave it.
    EXPECT_NEAR(w.Limits().MaxHeightHead, w.Document().picHead.Height, 1);
}
