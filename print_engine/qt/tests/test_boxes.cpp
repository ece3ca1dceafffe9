// The engine's box windows as ShowMsgBox and ShowInputBox show them: layout
// on the screen, buttons, keys, the automatic answer, the input box's value,
// and a grab of a message box.
#include "box_test_support.h"
#include "platform/testing/modal_windows.h"
#include "platform/testing/screenshots.h"
#include "print_engine/box_layout.h"
#include "print_engine/clsLumo_Interaction.h"
#include "print_engine/qt/box_parts.h"
#include "print_engine/qt/frmLumo_InputBoxEx.h"
#include "print_engine/qt/frmLumo_MsgBoxEx.h"

#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace print_engine;
using kelva_test::AfterAct;
using kelva_test::onNextModal;
using print_engine_test::RealBoxes;

namespace {

// Builds a box request titled Attention with the four button captions and the text; every other
// field keeps its default.
platform::CustomBoxRequest Message(std::array<std::string, 4> captions, std::string text = "Invalid print range.")
{
    platform::CustomBoxRequest r;
    r.title = "Attention";
    r.text = std::move(text);
    r.captions = std::move(captions);
    return r;
}

// Button i of the box in twips from the frame's inner corner.
int LeftTwips(const QWidget* button) { return (button->x() - kBoxFrame) * 15; }

} // namespace

// Each case configures a real box and recomputes LayoutMsgBox from its text label's size in twips
// (pixels times 15, so a 100-pixel label is 1500 twips). It expects the window's size and each
// button's visibility, caption and left edge to match that layout, the edge within 15 twips, one
// pixel.
TEST_F(RealBoxes, TheWindowTakesTheLayoutOfItsCaptionsAndText)
{
    struct {
        std::array<std::string, 4> captions;
        std::string text;
    } const cases[] = {
        {{"OK", "", "", ""}, "Short."},
        {{"", "", "Go", ""}, "Short."},
        {{"Yes", "", "", "No"}, "Short."},
        {{"A", "B", "", "D"}, "Short."},
        {{"A", "B", "C", "D"}, "Short."},
        {{"OK", "", "", ""}, std::string(200, 'W') + "\nsecond line"},
    };
    for (const auto& c : cases) {
        frmLumo_MsgBoxEx box;
        box.Configure(Message(c.captions, c.text));
        auto layout = LayoutMsgBox(c.captions, box.Label2->width() * 15.0, box.Label2->height() * 15.0,
                                   kMsgBoxButtonWidth);
        ASSERT_TRUE(layout);
        SCOPED_TRACE(layout->pattern);
        EXPECT_EQ(box.width(), TwipsToPixels(layout->Width));
        EXPECT_EQ(box.height(), TwipsToPixels(layout->Height));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(box.btn[i]->isVisibleTo(&box), layout->shown[i]);
            EXPECT_EQ(box.btn[i]->text().toStdString(), c.captions[i]);
            if (layout->shown[i]) {
                EXPECT_NEAR(LeftTwips(box.btn[i]), layout->left[i], 15);
                EXPECT_LE(box.btn[i]->geometry().right(), box.width() - kBoxFrame);
            }
        }
        EXPECT_EQ(box.Label1->text(), " Attention");
        // The title strip is 55 twips narrower than the window and shows the title after a leading
        // space. The grey picture's left edge is 350 twips in from the window's right.
        EXPECT_EQ(box.Label1->width(), TwipsToPixels(layout->Width - 55));
        EXPECT_NEAR(LeftTwips(box.Image4), layout->Width - 350, 15);
        // The text never runs under the buttons or past the right edge.
        EXPECT_LT(box.Label2->geometry().bottom(), box.btn[0]->y() + 23);
        EXPECT_LE(box.Label2->geometry().right(), box.width());
    }
}

// 150 letters push the text label past 3800 twips. The box is then the label's width plus 1100
// twips, so a 300-pixel label (4500 twips) gives a 5600-twip box.
TEST_F(RealBoxes, ALongLineMakesTheBoxThatLineWidePlus1100Twips)
{
    frmLumo_MsgBoxEx box;
    box.Configure(Message({"OK", "", "", ""}, std::string(150, 'M')));
    EXPECT_GT(box.Label2->width() * 15, 3800);
    EXPECT_EQ(box.width(), TwipsToPixels(int(box.Label2->width() * 15 + 1100)));
}

TEST_F(RealBoxes, TheBoxGoesWhereItIsToldOrToTheDesktopsCentre)
{
    platform::CustomBoxRequest r = Message({"OK", "", "", ""});
    // The position is given in twips: left 0 and top 1500 become the pixel position (0, 100),
    // since 1500 / 15 = 100.
    r.left = 0;
    r.top = 1500;
    frmLumo_MsgBoxEx placed;
    placed.Configure(r);
    EXPECT_EQ(placed.pos(), QPoint(0, 100));
    frmLumo_MsgBoxEx centred;
    // A request with no left or top set is centred on the primary screen to within 2 pixels.
    centred.Configure(Message({"OK", "", "", ""}));
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(centred.x() + centred.width() / 2.0, desktop.width() / 2.0, 2);
    EXPECT_NEAR(centred.y() + centred.height() / 2.0, desktop.height() / 2.0, 2);
    EXPECT_FALSE(centred.windowFlags() & Qt::WindowStaysOnTopHint);
    r.topMost = true;
    frmLumo_MsgBoxEx top;
    top.Configure(r);
    EXPECT_TRUE(top.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(top.pos(), QPoint(0, 100));
}

TEST_F(RealBoxes, TheIconAreaShowsTheSystemIconOfImgOrNothing)
{
    for (int img : {0, 1, 2, 3, 4, 7}) {
        platform::CustomBoxRequest r = Message({"OK", "", "", ""});
        r.picture = img;
        frmLumo_MsgBoxEx box;
        box.Configure(r);
        // Pictures 0 to 3 show a system icon; 4 and 7 leave the icon area empty.
        const bool icon = img <= 3;
        EXPECT_EQ(!box.Picture1->pixmap().isNull(), icon) << img;
    }
}

TEST_F(RealBoxes, AClickedButtonIsTheAnswerAndTheBoxIsGone)
{
    // The third button is clicked, and the answer is its 1-based number, 3.
    onNextModal<frmLumo_MsgBoxEx>([](frmLumo_MsgBoxEx& box) { QTest::mouseClick(box.btn[2], Qt::LeftButton); });
    auto pressed = Interaction().ShowMsgBox("Attention", "Which?", "One", "", "Three", "Four", 1, 1, 0);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(*pressed, 3);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmLumo_MsgBoxEx*>(w)) << "the box is destroyed";
}

TEST_F(RealBoxes, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    onNextModal<frmLumo_MsgBoxEx>([](frmLumo_MsgBoxEx& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    // The last argument names the cancel button, 3 here (Later), so Esc answers 3.
    auto cancelled = Interaction().ShowMsgBox("T", "x", "Yes", "No", "Later", "", 1, 1, 3);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(*cancelled, 3);

    onNextModal<frmLumo_MsgBoxEx>([](frmLumo_MsgBoxEx& box) {
        // The default button opens with the focus.
        EXPECT_EQ(box.focusWidget(), box.btn[1]);
        // Falls back to the box itself if nothing holds the focus, so the key still reaches the
        // dialog.
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return);
    });
    // The second-to-last argument makes button 2 (No) the default, so Enter on it answers 2.
    auto confirmed = Interaction().ShowMsgBox("T", "x", "Yes", "No", "", "", 1, 2, 1);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(*confirmed, 2);
}

TEST_F(RealBoxes, WithoutACancelButtonEscAndClosingLeaveTheBoxOpen)
{
    onNextModal<frmLumo_MsgBoxEx>([](frmLumo_MsgBoxEx& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        // With the cancel argument 0, neither Esc nor close hides the box, and only the click ends
        // it.
        box.close();
        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(box.btn[0], Qt::LeftButton);
    });
    auto pressed = Interaction().ShowMsgBox("T", "x", "OK", "", "", "", 3, 1, 0);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(*pressed, 1);
}

TEST_F(RealBoxes, TheTimerPressesItsButtonEvenAHiddenOne)
{
    // Button 2's caption is empty, so that button is hidden. The automatic answer still names it
    // and comes back as 2. No act is queued because the timer ends the box itself.
    auto pressed = Interaction().ShowMsgBox("T", "x", "OK", "", "", "", 3, 1, 1, 0, 0, false, nullptr, 2, 30);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(*pressed, 2);
}

TEST_F(RealBoxes, ATimerWithoutAValidButtonWaitsAndAPressStopsIt)
{
    // The act only schedules a click 150 ms later, so LeaveOpen is passed and the box stays up
    // until then.
    onNextModal<frmLumo_MsgBoxEx>([](frmLumo_MsgBoxEx& box) {
        EXPECT_TRUE(box.tmrAutoClose->isActive());
        // Several ticks pass without effect.
        QTimer::singleShot(150, &box, [&box] {
            EXPECT_TRUE(box.isVisible());
            QTest::mouseClick(box.btn[0], Qt::LeftButton);
            EXPECT_FALSE(box.tmrAutoClose->isActive());
        });
    }, AfterAct::LeaveOpen);
    // Button 7 is beyond the four buttons, so the timer's ticks press nothing until the click
    // answers 1.
    auto pressed = Interaction().ShowMsgBox("T", "x", "OK", "", "", "", 3, 1, 1, 0, 0, false, nullptr, 7, 20);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(*pressed, 1);
}

TEST_F(RealBoxes, TheInputBoxGivesTheEntryOrItsDefault)
{
    // An emptied entry answers the default value, while blanks are kept as typed. An untouched
    // entry answers its initial text, and button 2 answers the default whatever was typed.
    struct {
        const char* typed; // nullptr: left as it opened
        int button;
        std::string expected;
    } const cases[] = {
        {"new text", 1, "new text"}, {"", 1, "fallback"}, {"   ", 1, "   "},
        {nullptr, 1, "first"},       {"typed", 2, "fallback"},
    };
    for (const auto& c : cases) {
        onNextModal<frmLumo_InputBoxEx>([&c](frmLumo_InputBoxEx& box) {
            if (c.typed) {
                // The entry opens holding first, so it is cleared before typing to make the typed
                // text the whole value.
                box.txtInputValue->clear();
                QTest::keyClicks(box.txtInputValue, c.typed);
            }
            // c.button is 1-based while btn is 0-based.
            QTest::mouseClick(box.btn[c.button - 1], Qt::LeftButton);
        });
        auto value = Interaction().ShowInputBox("Name", "Your name:", "first", "fallback", 0, "OK", "Cancel");
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, c.expected) << (c.typed ? c.typed : "(untouched)") << " " << c.button;
    }
}

TEST_F(RealBoxes, TheInputBoxSelectsItsEntryOnFocusAndEscCancels)
{
    onNextModal<frmLumo_InputBoxEx>([](frmLumo_InputBoxEx& box) {
        // An empty second caption still leaves its button visible in the input box.
        EXPECT_EQ(box.Label1->text(), " Name");
        EXPECT_EQ(box.btn[1]->text(), "");
        EXPECT_TRUE(box.btn[1]->isVisible());
        // Focus leaves the entry and comes back so that the entry's focus-in selects all of its
        // text. The check waits 30 ms for that to take effect.
        box.btn[0]->setFocus();
        box.txtInputValue->setFocus();
        QTimer::singleShot(30, &box, [&box] {
            EXPECT_EQ(box.txtInputValue->selectedText(), "first");
            QTest::keyClick(&box, Qt::Key_Escape);
        });
    }, AfterAct::LeaveOpen);
    auto value = Interaction().ShowInputBox("Name", "Your name:", "first", "fallback", 0, "OK", "");
    ASSERT_TRUE(value);
    // Esc answers the default value, as the Cancel button would.
    EXPECT_EQ(*value, "fallback");
}

TEST_F(RealBoxes, AGrabOfAMessageBoxShowsTitleStripIconTextAndButton)
{
    frmLumo_MsgBoxEx box;
    platform::CustomBoxRequest r = Message({"OK", "", "", ""}, "Printer error.");
    r.picture = 2;
    box.Configure(r);
    box.show();
    QApplication::processEvents();
    // Converting to RGB32 drops alpha, so pixel colours compare directly with the palette's
    // colours.
    const QImage image = kelva_test::grabAndKeep(box, "engine_message_box.png").convertToFormat(QImage::Format_RGB32);
    box.hide();
    ASSERT_EQ(image.size(), box.size());
    // The title strip carries the active title bar's colour across the top.
    const QColor strip = box.Label1->palette().color(QPalette::Window);
    EXPECT_EQ(image.pixelColor(box.Label1->geometry().center()), strip);
    EXPECT_NE(strip, box.palette().color(QPalette::Window));
    // The strip shows its title, the icon area an icon, the text label its text.
    auto inks = [&](const QRect& area, const QColor& ground) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y) != ground;
        return n;
    };
    const QColor ground = box.palette().color(QPalette::Window);
    EXPECT_GT(inks(box.Label1->geometry(), strip), 10);
    // Only the 32×32 square at the icon area's origin is counted.
    EXPECT_GT(inks(box.Picture1->geometry().intersected(QRect(box.Picture1->pos(), QSize(32, 32))), ground), 50);
    EXPECT_GT(inks(box.Label2->geometry(), ground), 20);
    // One button, centred under the text.
    const QRect button = box.btn[0]->geometry();
    EXPECT_NEAR(button.center().x(), box.width() / 2.0, 2);
    // The button's inside is inset 4 pixels to skip its border and compared with its face colour,
    // sampled 8 pixels above the centre. Its caption must ink more than 5 pixels.
    EXPECT_GT(inks(button.adjusted(4, 4, -4, -4), image.pixelColor(button.center() + QPoint(0, -8))), 5);
    // The grey picture at the strip's right end.
    EXPECT_GT(inks(box.Image4->geometry(), strip), 20);
}

TEST_F(RealBoxes, OnlyALeftButtonDragOverTheTitleStripMovesTheWindow)
{
    frmLumo_MsgBoxEx box;
    box.Configure(Message({"OK", "", "", ""}));
    const QPointF at(5, 5);
    // A move that changes no button but has the left button held is a drag. The same move with
    // nothing held is a hover.
    QMouseEvent drag(QEvent::MouseMove, at, box.Label1->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent hover(QEvent::MouseMove, at, box.Label1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // eventFilter returns true, taking the event to move the window, only for the left-button drag
    // over the title strip. It returns false for a hover or for a drag over the text.
    EXPECT_TRUE(box.eventFilter(box.Label1, &drag));
    EXPECT_FALSE(box.eventFilter(box.Label1, &hover));
    EXPECT_FALSE(box.eventFilter(box.Label2, &drag));
}
