#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "button_control/button_gallery.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "platform/testing/window_input.h"

using namespace kelva_btn;

namespace {

// Records the control's events in the order a host receives them.
class EventLog {
public:
    explicit EventLog(ctlKELVA_Btn_09& b)
    {
        QObject::connect(&b, &ctlKELVA_Btn_09::Click, [this] { m_events << "Click"; });
        QObject::connect(&b, &ctlKELVA_Btn_09::DblClick, [this] { m_events << "DblClick"; });
        QObject::connect(&b, &ctlKELVA_Btn_09::MouseEnter, [this] { m_events << "MouseEnter"; });
        QObject::connect(&b, &ctlKELVA_Btn_09::MouseLeave, [this] { m_events << "MouseLeave"; });
        QObject::connect(&b, &ctlKELVA_Btn_09::MouseMove, [this](short, short, float, float) { m_events << "MouseMove"; });
        QObject::connect(&b, &ctlKELVA_Btn_09::MouseDown, [this](short, short, float, float) { m_events << "MouseDown"; });
        QObject::connect(&b, &ctlKELVA_Btn_09::MouseUp, [this](short, short, float, float) { m_events << "MouseUp"; });
        QObject::connect(&b, &ctlKELVA_Btn_09::KeyDown, [this](short code, short shift) {
            m_events << QString("KeyDown %1 %2").arg(code).arg(shift);
        });
        QObject::connect(&b, &ctlKELVA_Btn_09::KeyUp, [this](short code, short) { m_events << QString("KeyUp %1").arg(code); });
    }
    QStringList take()
    {
        QStringList out = m_events;
        m_events.clear();
        return out;
    }

private:
    QStringList m_events;
};

void Mouse(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent e(type, pos, w.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Time 0: sent without a time, as code sends keys (the window system's keys
// carry the time they happened, in milliseconds).
void Key(QWidget& w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
         bool autoRepeat = false, quint64 time = 0)
{
    QKeyEvent e(type, key, mods, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    e.setTimestamp(time);
    QApplication::sendEvent(&w, &e);
}

void SpaceAt(QWidget& w, QEvent::Type type, quint64 time, bool flaggedRepeat = false)
{
    Key(w, type, Qt::Key_Space, Qt::NoModifier, flaggedRepeat, time);
}

struct Fixture : ::testing::Test {
    void SetUp() override
    {
        button = std::make_unique<ctlKELVA_Btn_09>();
        button->ReadProperties(PropertyBag{});
        button->resize(75, 23);
        button->ResizeButton();
        log = std::make_unique<EventLog>(*button);
    }
    ButtonState& st() { return button->buttonState(); }
    std::unique_ptr<ctlKELVA_Btn_09> button;
    std::unique_ptr<EventLog> log;
};

using ButtonInput = Fixture;

} // namespace

TEST_F(ButtonInput, ReleaseInsideClicks)
{
    Mouse(*button, QEvent::MouseButtonPress, {10, 10});
    EXPECT_TRUE(st().mPressed);
    Mouse(*button, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(log->take(), (QStringList{"MouseDown", "Click", "MouseUp"}));
    EXPECT_FALSE(st().mPressed);
}

TEST_F(ButtonInput, ReleaseOnTheFirstColumnOrRowOrOutsideIsNoClick)
{
    for (QPointF at : {QPointF(0, 10), QPointF(10, 0), QPointF(75, 10), QPointF(10, 23), QPointF(-3, 5)}) {
        Mouse(*button, QEvent::MouseButtonPress, {10, 10});
        Mouse(*button, QEvent::MouseButtonRelease, at);
        EXPECT_EQ(log->take(), (QStringList{"MouseDown", "MouseUp"})) << at.x() << "," << at.y();
    }
}

TEST_F(ButtonInput, OnlyTheLeftButtonPressesAndClicks)
{
    Mouse(*button, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    Mouse(*button, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton);
    EXPECT_EQ(log->take(), QStringList{"MouseUp"});
    EXPECT_EQ(st().mLastButton, 2);
}

TEST_F(ButtonInput, CheckBoxModeTogglesOnClick)
{
    button->setCheckBoxMode(true);
    Mouse(*button, QEvent::MouseButtonPress, {10, 10});
    Mouse(*button, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_TRUE(button->Value());
    Mouse(*button, QEvent::MouseButtonPress, {10, 10});
    Mouse(*button, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_FALSE(button->Value());
}

TEST_F(ButtonInput, DoubleClickSequence)
{
    Mouse(*button, QEvent::MouseButtonPress, {10, 10});
    Mouse(*button, QEvent::MouseButtonRelease, {10, 10});
    Mouse(*button, QEvent::MouseButtonDblClick, {10, 10});
    Mouse(*button, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(log->take(),
              (QStringList{"MouseDown", "Click", "MouseUp", "MouseDown", "DblClick", "Click", "MouseUp"}));
}

TEST_F(ButtonInput, EnterAndLeaveAreReportedOncePerPass)
{
    Mouse(*button, QEvent::MouseMove, {10, 10}, Qt::NoButton);
    EXPECT_EQ(log->take(), (QStringList{"MouseMove", "MouseEnter"}));
    EXPECT_EQ(st().mState, eStateOver);
    Mouse(*button, QEvent::MouseMove, {12, 10}, Qt::NoButton);
    EXPECT_EQ(log->take(), QStringList{"MouseMove"});
    // Held button dragged out: X sends no leave while the button is held, the
    // move sees the exit; the leave that comes after the release adds nothing.
    Mouse(*button, QEvent::MouseButtonPress, {12, 10});
    EXPECT_EQ(st().mState, eStateDown);
    Mouse(*button, QEvent::MouseMove, {100, 10}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(log->take(), (QStringList{"MouseDown", "MouseLeave", "MouseMove"}));
    EXPECT_EQ(st().mState, eStateNormal);
    EXPECT_FALSE(st().mHover);
    Mouse(*button, QEvent::MouseButtonRelease, {100, 10});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button.get(), &leave);
    EXPECT_EQ(log->take(), QStringList{"MouseUp"});
    EXPECT_EQ(st().mState, eStateNormal);
}

TEST_F(ButtonInput, NoHoverAtDesignTime)
{
    button->setUserMode(false);
    Mouse(*button, QEvent::MouseMove, {10, 10}, Qt::NoButton); // no tracking: the move does not arrive
    Mouse(*button, QEvent::MouseMove, {12, 10}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(log->take(), QStringList{"MouseMove"});
    EXPECT_FALSE(st().mHover);
    EXPECT_EQ(st().mState, eStateNormal);
}

TEST_F(ButtonInput, SpaceBarPressesAndClicksOnRelease)
{
    Key(*button, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(st().mSpaceDown);
    EXPECT_EQ(st().mState, eStateDown);
    Key(*button, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(log->take(), (QStringList{"KeyDown 32 0", "Click", "KeyUp 32"}));
    EXPECT_EQ(st().mState, eStateNormal);
    EXPECT_FALSE(st().mSpaceDown);
}

TEST_F(ButtonInput, AltSpaceIsIgnored)
{
    Key(*button, QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(log->take(), QStringList{});
    EXPECT_FALSE(st().mSpaceDown);
    EXPECT_EQ(st().mState, eStateNormal);
}

TEST_F(ButtonInput, SpaceUpWithoutDownIsNoClick)
{
    Key(*button, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(log->take(), (QStringList{"KeyUp 32"}));
    EXPECT_EQ(st().mState, eStateNormal);
}

// A held key as X11 repeats it: release and press pairs marked as repeats,
// then the real release. The button clicks once, at the real release.
TEST_F(ButtonInput, AnAutoRepeatedSpaceClicksOnceAtTheFinalRelease)
{
    Key(*button, QEvent::KeyPress, Qt::Key_Space);
    for (int repeat = 0; repeat < 3; ++repeat) {
        Key(*button, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, true);
        Key(*button, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true);
        EXPECT_EQ(st().mState, eStateDown);
    }
    EXPECT_FALSE(log->take().contains("Click"));
    Key(*button, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(log->take(), (QStringList{"Click", "KeyUp 32"}));
    EXPECT_EQ(st().mState, eStateNormal);
}

namespace {

// X11 repeats a held key as release and press pairs marked as repeats.
void SpaceRepeats(QWidget& w, int count)
{
    for (int repeat = 0; repeat < count; ++repeat) {
        Key(w, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, true);
        Key(w, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true);
    }
}

// Plays a gesture on the button: S/s Space down/up, M/m mouse down/up inside,
// D the second press of a double click inside, o/i move out/in with the
// button held, x mouse up outside, l the leave Qt sends after a release
// outside (X sends none while the button is held).
void Play(QWidget& w, const char* steps)
{
    const QPointF inside(10, 10), outside(100, 10);
    for (const char* step = steps; *step; ++step) {
        switch (*step) {
        case 'D': Mouse(w, QEvent::MouseButtonDblClick, inside); break;
        case 'l': {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&w, &leave);
            break;
        }
        case 'S': Key(w, QEvent::KeyPress, Qt::Key_Space); break;
        case 's': Key(w, QEvent::KeyRelease, Qt::Key_Space); break;
        case 'M': Mouse(w, QEvent::MouseButtonPress, inside); break;
        case 'm': Mouse(w, QEvent::MouseButtonRelease, inside); break;
        case 'x': Mouse(w, QEvent::MouseButtonRelease, outside); break;
        case 'o': Mouse(w, QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton); break;
        case 'i': Mouse(w, QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton); break;
        }
    }
}

} // namespace

// Held in check-box mode, Space toggles once, and its one Click reports that.
TEST_F(ButtonInput, AHeldSpaceTogglesOnceWhateverTheRepeats)
{
    button->setCheckBoxMode(true);
    QList<bool> valuesAtClick;
    QObject::connect(button.get(), &ctlKELVA_Btn_09::Click, [&] { valuesAtClick << button->Value(); });
    for (int repeats : {1, 2, 3}) {
        SCOPED_TRACE(repeats);
        const bool before = button->Value();
        valuesAtClick.clear();
        Key(*button, QEvent::KeyPress, Qt::Key_Space);
        SpaceRepeats(*button, repeats);
        EXPECT_EQ(button->Value(), !before);
        Key(*button, QEvent::KeyRelease, Qt::Key_Space);
        EXPECT_EQ(valuesAtClick, QList<bool>{!before});
    }
}

// Repeats that reach the button with the focus, the key having gone down
// elsewhere, arm nothing: no pressed look, no toggle, no Click at the release.
TEST_F(ButtonInput, RepeatsOfASpacePressedElsewherePressNothing)
{
    for (bool checkBoxMode : {false, true}) {
        SCOPED_TRACE(checkBoxMode);
        button->setCheckBoxMode(checkBoxMode);
        SpaceRepeats(*button, 3);
        EXPECT_EQ(st().mState, eStateNormal);
        EXPECT_FALSE(st().mSpaceDown);
        EXPECT_FALSE(button->Value());
        Key(*button, QEvent::KeyRelease, Qt::Key_Space);
        EXPECT_FALSE(log->take().contains("Click"));
        EXPECT_FALSE(button->Value());
    }
}

// Space and the left mouse button holding the button together, in any order,
// are one gesture: one Click, and in check-box mode one toggle.
TEST_F(ButtonInput, SpaceAndAMouseClickTogetherAreOneClick)
{
    struct Case {
        const char* steps; // S/s Space down/up, M/m mouse down/up inside, o/i move out/in, x mouse up outside
        int clicks;
    };
    const Case cases[] = {
        {"SMms", 1}, {"SMsm", 1}, {"MSms", 1}, {"MSsm", 1}, {"MSxs", 1}, {"SMxs", 1},
        {"MoSsim", 1}, {"MoSsx", 1}, {"Ss", 1}, {"Mm", 1}, {"Mx", 0},
    };
    for (bool checkBoxMode : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.steps << ", check-box mode " << checkBoxMode);
            SetUp();
            button->setCheckBoxMode(checkBoxMode);
            Mouse(*button, QEvent::MouseMove, {10, 10}, Qt::NoButton);
            Play(*button, c.steps);
            EXPECT_EQ(log->take().count("Click"), c.clicks);
            EXPECT_EQ(button->Value(), checkBoxMode && c.clicks == 1);
        }
    }
}

namespace {

// The face as the widget paints it.
QImage Face(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The face the button draws in a look, with its other flags as they are.
QImage LookOf(ctlKELVA_Btn_09& b, enumButtonStates state, bool hover)
{
    ButtonState& st = b.buttonState();
    const ButtonState kept = st;
    st.mState = state;
    st.mHover = hover;
    const QImage face = Face(b);
    st = kept;
    return face;
}

} // namespace

// A press ends with the pointer where the mouse left it, and nothing but the
// events X delivers: no move follows a release, no leave comes while the
// button is held, Qt's leave comes after a release outside. The button shows
// the look of the pointer's place at once: hover over it, normal elsewhere,
// pressed while the mouse or Space still holds it; in every style.
TEST_F(ButtonInput, AReleaseShowsTheLookOfThePointersPlaceAtOnce)
{
    struct Case {
        const char* steps; // as Play takes them, after a move onto the button
        enumButtonStates state;
        bool hover;
    };
    const Case cases[] = {
        {"Mm", eStateOver, true},         // a click without a move
        {"MmDm", eStateOver, true},       // a double click
        {"Moiim", eStateOver, true},      // dragged off and back, released on it
        {"Moxl", eStateNormal, false},    // released outside
        {"Mo", eStateNormal, false},      // dragged off, still held
        {"Moii", eStateDown, true},       // dragged back, still held
        {"MSm", eStateOver, true},        // Space pressed while the mouse held it holds nothing
        {"SMm", eStateDown, true},        // Space still holds it
        {"SMms", eStateOver, true},       // then Space goes up
        {"SMoxls", eStateNormal, false},  // Space goes up with the pointer elsewhere
    };
    for (int style = eStandard; style <= eKELVA; ++style) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << StyleName(style).toStdString() << ", " << c.steps);
            SetUp();
            button->setButtonStyle(enumButtonStlyes(style));
            Mouse(*button, QEvent::MouseMove, {10, 10}, Qt::NoButton);
            Play(*button, c.steps);
            EXPECT_EQ(st().mState, c.state);
            EXPECT_EQ(st().mHover, c.hover);
            const QImage face = Face(*button);
            EXPECT_TRUE(face == LookOf(*button, c.state, c.hover));
            if (c.state != eStateDown) {
                EXPECT_FALSE(face == LookOf(*button, eStateDown, true)) << "drawn pressed";
            }
        }
    }
}

// In check-box mode a plain click toggles and clicks once after any gesture,
// also after one whose Space toggled but which ended off the button.
TEST_F(ButtonInput, APlainClickTogglesAfterAnyGesture)
{
    for (const char* gesture : {"SMsx", "SMxs", "MSxs", "MoSsx", "Mx", "Ss"}) {
        SCOPED_TRACE(gesture);
        SetUp();
        button->setCheckBoxMode(true);
        Mouse(*button, QEvent::MouseMove, {10, 10}, Qt::NoButton);
        Play(*button, gesture);
        log->take();
        const bool before = button->Value();
        Play(*button, "Mm");
        EXPECT_EQ(log->take().count("Click"), 1);
        EXPECT_EQ(button->Value(), !before);
    }
}

// A held Space as X delivers it, with the time of each key in milliseconds:
// the press, then per repeat a release and a press of one time, flagged as a
// repeat ('r') or not ('u': the press had not arrived yet when the release was
// read), then the real release. The button stays pressed, raises KeyDown per
// press and no KeyUp for a repeat's release, and clicks once after the real
// release (in check-box mode with one toggle), when no press of the release's
// time follows or at once when a later key comes.
TEST_F(ButtonInput, AHeldSpaceAsXDeliversItClicksOnceAtTheRealRelease)
{
    struct Case {
        const char* repeats;
        bool laterKey;
    };
    const Case cases[] = {{"", false}, {"rrr", false}, {"uuu", false}, {"urru", false}, {"", true}, {"ruu", true}};
    for (bool checkBoxMode : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "repeats '" << c.repeats << "', later key " << c.laterKey
                                            << ", check-box mode " << checkBoxMode);
            SetUp();
            button->setCheckBoxMode(checkBoxMode);
            QList<bool> valuesAtClick;
            QObject::connect(button.get(), &ctlKELVA_Btn_09::Click, [&] { valuesAtClick << button->Value(); });
            quint64 time = 5000;
            SpaceAt(*button, QEvent::KeyPress, time);
            QStringList expected{"KeyDown 32 0"};
            for (const char* r = c.repeats; *r; ++r) {
                time += 33;
                SpaceAt(*button, QEvent::KeyRelease, time, *r == 'r');
                SpaceAt(*button, QEvent::KeyPress, time, *r == 'r');
                expected << "KeyDown 32 0";
                EXPECT_TRUE(st().mSpaceDown);
                if (!checkBoxMode) { // a checked check box may draw pressed anyway
                    EXPECT_EQ(st().mState, eStateDown);
                }
                EXPECT_EQ(button->Value(), checkBoxMode);
            }
            SpaceAt(*button, QEvent::KeyRelease, time += 33);
            EXPECT_EQ(log->take(), expected); // a press of this time may follow yet
            if (c.laterKey) {
                Key(*button, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, false, time + 120);
                EXPECT_EQ(log->take(), (QStringList{"Click", "KeyUp 32", "Click", "KeyDown 13 0"}));
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return log->take() == QStringList{"Click", "KeyUp 32"}; }));
                EXPECT_FALSE(st().mSpaceDown);
                if (!checkBoxMode) {
                    EXPECT_EQ(st().mState, eStateNormal);
                }
            }
            // One toggle by Space; Enter clicks without toggling.
            EXPECT_EQ(valuesAtClick, QList<bool>(c.laterKey ? 2 : 1, checkBoxMode));
        }
    }
}

// A repeat's press that arrives only after its release was taken as the key
// going up still presses nothing: the held key clicks no second time.
TEST_F(ButtonInput, ARepeatPressAfterItsReleaseWasTakenPressesNothing)
{
    for (bool checkBoxMode : {false, true}) {
        SCOPED_TRACE(checkBoxMode);
        SetUp();
        button->setCheckBoxMode(checkBoxMode);
        SpaceAt(*button, QEvent::KeyPress, 5000);
        SpaceAt(*button, QEvent::KeyRelease, 5660);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log->take().contains("Click"); }));
        SpaceAt(*button, QEvent::KeyPress, 5660);
        EXPECT_FALSE(st().mSpaceDown);
        if (!checkBoxMode) {
            EXPECT_EQ(st().mState, eStateNormal);
        }
        SpaceAt(*button, QEvent::KeyRelease, 5700);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log->take().contains("KeyUp 32"); }));
        EXPECT_EQ(button->Value(), checkBoxMode);
    }
}

// A release still waiting for a press of its time clicks nothing once the
// button was disabled. The focus going with its form or the form
// deactivated is no input: the tap is finished all the same, and its Click
// comes before the next key. (The focus moving within the form: see
// ButtonForm.)
TEST_F(ButtonInput, AWaitingReleaseClicksUnlessTheButtonIsDisabled)
{
    enum Then { FocusLostWithTheForm, Disabled, FormDeactivated };
    struct Case {
        Then then;
        bool clicks;
    };
    for (Case c : {Case{FocusLostWithTheForm, true}, Case{Disabled, false}, Case{FormDeactivated, true}}) {
        SCOPED_TRACE(c.then);
        SetUp();
        SpaceAt(*button, QEvent::KeyPress, 5000);
        SpaceAt(*button, QEvent::KeyRelease, 5100);
        ASSERT_TRUE(st().mSpaceUpPending);
        if (c.then == FocusLostWithTheForm) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(button.get(), &out);
        } else if (c.then == Disabled) {
            button->setEnabled(false);
        } else {
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(button.get(), &deactivate);
        }
        EXPECT_EQ(st().mSpaceUpPending, c.clicks);
        log->take();
        // A later key takes a release still waiting at once.
        Key(*button, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, false, 5200);
        const QStringList after = log->take();
        EXPECT_EQ(after.count("Click"), c.clicks ? 1 : 0) << after.join(", ").toStdString();
        if (c.clicks) {
            EXPECT_EQ(after.first(), "Click") << after.join(", ").toStdString();
        }
        EXPECT_FALSE(st().mSpaceUpPending);
    }
}

TEST_F(ButtonInput, SpaceUpWhileTheMouseHoldsTheButtonIsNoClick)
{
    Mouse(*button, QEvent::MouseMove, {10, 10}, Qt::NoButton);
    Mouse(*button, QEvent::MouseButtonPress, {10, 10});
    Key(*button, QEvent::KeyPress, Qt::Key_Space);
    Key(*button, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(log->take(), (QStringList{"MouseMove", "MouseEnter", "MouseDown", "KeyDown 32 0", "KeyUp 32"}));
}

TEST_F(ButtonInput, EnterClicksWithoutTogglingInCheckBoxMode)
{
    button->setCheckBoxMode(true);
    Key(*button, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(log->take(), (QStringList{"Click", "KeyDown 13 0"}));
    EXPECT_FALSE(button->Value());
}

TEST_F(ButtonInput, SpaceTogglesOnKeyDownInCheckBoxMode)
{
    button->setCheckBoxMode(true);
    Key(*button, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(button->Value());
    Key(*button, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(button->Value());
    EXPECT_EQ(log->take(), (QStringList{"KeyDown 32 0", "Click", "KeyUp 32"}));
}

TEST(ButtonFocus, ArrowsMoveTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    ctlKELVA_Btn_09* buttons[3];
    for (auto*& b : buttons) {
        b = new ctlKELVA_Btn_09(&window);
        b->ReadProperties(PropertyBag{});
        layout->addWidget(b);
    }
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    buttons[1]->setFocus();
    QTest::keyClick(buttons[1], Qt::Key_Right);
    EXPECT_TRUE(buttons[2]->hasFocus());
    QTest::keyClick(buttons[2], Qt::Key_Up);
    EXPECT_TRUE(buttons[1]->hasFocus());
    QTest::keyClick(buttons[1], Qt::Key_Left);
    EXPECT_TRUE(buttons[0]->hasFocus());
    QTest::keyClick(buttons[0], Qt::Key_Down);
    EXPECT_TRUE(buttons[1]->hasFocus());
}

// The Space release clicks only when its press was made on the button:
// not when it was pressed in a text box and the focus came with Tab (fast
// typing rolls over), nor when the focus left the button while it was held.
TEST(ButtonFocus, ASpaceReleaseClicksOnlyAfterThePressOnTheButton)
{
    enum Press { InTheTextBox, InTheTextBoxRepeatingOnTheButton, OnTheButton, OnTheButtonFocusAwayAndBack };
    struct Case {
        Press press;
        bool checkBoxMode;
        int clicks;
        bool value;
    };
    const Case cases[] = {
        {InTheTextBox, false, 0, false},
        {InTheTextBox, true, 0, false},
        {InTheTextBoxRepeatingOnTheButton, false, 0, false},
        {InTheTextBoxRepeatingOnTheButton, true, 0, false},
        {OnTheButton, false, 1, false},
        {OnTheButton, true, 1, true},
        {OnTheButtonFocusAwayAndBack, false, 0, false},
        {OnTheButtonFocusAwayAndBack, true, 0, true}, // the key-down has toggled it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "press " << c.press << ", check-box mode " << c.checkBoxMode);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new QLineEdit(&window);
        auto* button = new ctlKELVA_Btn_09(&window);
        button->ReadProperties(PropertyBag{});
        button->setCheckBoxMode(c.checkBoxMode);
        layout->addWidget(box);
        layout->addWidget(button);
        int clicks = 0;
        QObject::connect(button, &ctlKELVA_Btn_09::Click, [&clicks] { ++clicks; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        if (c.press == InTheTextBox || c.press == InTheTextBoxRepeatingOnTheButton) {
            box->setFocus();
            QTest::keyPress(box, Qt::Key_Space);
            QTest::keyClick(box, Qt::Key_Tab);
            if (c.press == InTheTextBoxRepeatingOnTheButton) // the key stays held
                SpaceRepeats(*button, 3);
        } else {
            button->setFocus();
            QTest::keyPress(button, Qt::Key_Space);
            if (c.press == OnTheButtonFocusAwayAndBack) {
                box->setFocus();
                button->setFocus();
            }
        }
        ASSERT_TRUE(button->hasFocus());
        QTest::keyRelease(button, Qt::Key_Space);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(button->Value(), c.value);
        if (!c.checkBoxMode) { // a checked check box keeps its pressed look
            EXPECT_EQ(button->buttonState().mState, eStateNormal);
        }
    }
}

TEST(ButtonFocus, ParentDeactivationReleasesTheButton)
{
    QWidget window, other;
    auto* button = new ctlKELVA_Btn_09(&window);
    button->ReadProperties(PropertyBag{});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(button->buttonState().mParentActive);
    button->setFocus();
    QTest::keyPress(button, Qt::Key_Space);
    ASSERT_TRUE(button->buttonState().mSpaceDown);
    button->buttonState().mPressed = true;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const ButtonState& st = button->buttonState();
    EXPECT_FALSE(st.mPressed);
    EXPECT_FALSE(st.mSpaceDown);
    EXPECT_FALSE(st.mHasFocus);
    EXPECT_FALSE(st.mParentActive);
    EXPECT_EQ(st.mState, eStateNormal);
}

namespace {

// A dialog's buttons as X delivers keys to them, each key with its time in
// milliseconds: the focused "OK", "Abbre&chen" (clicked by Esc and Alt+C) and
// a text box. Clicks are logged by caption in the order they come.
struct Form {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    ctlKELVA_Btn_09* ok = AddButton("OK");
    ctlKELVA_Btn_09* cancel = AddButton("Abbre&chen");
    QStringList clicks;

    Form()
    {
        cancel->setCancel(true);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
    }
    ctlKELVA_Btn_09* AddButton(const char* caption)
    {
        auto* b = new ctlKELVA_Btn_09(&window);
        b->ReadProperties(PropertyBag{});
        b->setCaption(caption);
        b->resize(75, 23);
        QObject::connect(b, &ctlKELVA_Btn_09::Click, [this, b] { clicks << b->Caption(); });
        return b;
    }
};

// A key the application's shortcuts see first, as the window system hands it on.
void ShortcutKey(int key, Qt::KeyboardModifiers mods, quint64 time)
{
    QWidget* focus = QApplication::focusWidget();
    if (!qt_sendShortcutOverrideEvent(focus, ulong(time), key, mods))
        Key(*focus, QEvent::KeyPress, key, mods, false, time);
}

enum FollowUp { EscapeKey, MouseOnCancel, AccessKey, FocusMoves };

std::string Names(const std::vector<FollowUp>& followUps)
{
    static const char* const names[] = {"Esc", "mouse on Abbrechen", "Alt+C", "focus to Abbrechen"};
    std::string out;
    for (FollowUp f : followUps)
        out += (out.empty() ? "" : ", ") + std::string(names[f]);
    return out;
}

void Follow(Form& form, FollowUp then, quint64 time)
{
    switch (then) {
    case EscapeKey: ShortcutKey(Qt::Key_Escape, Qt::NoModifier, time); break;
    case MouseOnCancel:
        Mouse(*form.cancel, QEvent::MouseButtonPress, {10, 10});
        Mouse(*form.cancel, QEvent::MouseButtonRelease, {10, 10});
        break;
    case AccessKey: ShortcutKey(Qt::Key_C, Qt::AltModifier, time); break;
    case FocusMoves: form.cancel->setFocus(Qt::OtherFocusReason); break;
    }
}

} // namespace

// A Space tap on OK is one Click, before whatever input follows it within the
// wait for a repeat's press: Esc, a mouse click on another button, an access
// key, the focus moving on. Sent one after the other, or queued together as a
// busy program finds them (the wait cannot end between them).
TEST(ButtonForm, ATapClicksBeforeWhateverInputFollowsIt)
{
    struct Case {
        std::vector<FollowUp> then;
        bool queued;
    };
    std::vector<Case> cases;
    for (bool queued : {false, true})
        for (FollowUp then : {EscapeKey, MouseOnCancel, AccessKey, FocusMoves})
            cases.push_back({{then}, queued});
    cases.push_back({{EscapeKey, MouseOnCancel, AccessKey, FocusMoves}, true});
    quint64 time = 20000;
    for (bool checkBoxMode : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "follow-ups " << Names(c.then) << ", queued "
                                            << c.queued << ", check-box mode " << checkBoxMode);
            Form form;
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
            form.ok->setCheckBoxMode(checkBoxMode);
            form.ok->setFocus();
            SpaceAt(*form.ok, QEvent::KeyPress, time += 1000);
            std::vector<std::function<void()>> steps;
            const quint64 up = time += 90;
            steps.push_back([&form, up] { SpaceAt(*form.ok, QEvent::KeyRelease, up); });
            QStringList expected{"OK"};
            for (FollowUp then : c.then) {
                const quint64 at = time += 5;
                steps.push_back([&form, then, at] { Follow(form, then, at); });
                if (then != FocusMoves)
                    expected << "Abbre&chen";
            }
            for (const auto& step : steps) {
                if (c.queued)
                    QMetaObject::invokeMethod(qApp, step, Qt::QueuedConnection);
                else
                    step();
            }
            kelva_test::DeliverQueued();
            // The program moving the focus is no input: the key went up on
            // OK all the same, and OK clicks when the wait ends.
            if (c.then == std::vector<FollowUp>{FocusMoves}) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !form.clicks.isEmpty(); }));
            }
            EXPECT_EQ(form.clicks.join(", ").toStdString(), expected.join(", ").toStdString());
            EXPECT_FALSE(form.ok->buttonState().mSpaceUpPending); // no Click left to come
            EXPECT_EQ(form.ok->Value(), checkBoxMode);
        }
    }
}

// A Space tap on OK, and within the wait another window activated, or
// clicked, or the wheel turned over a spin box of the form: the tap is
// finished, OK's Click comes first and reads the spin box as it was.
TEST(ButtonForm, ATapClicksFirstWhenAnotherWindowOrTheWheelFollows)
{
    using kelva_test::FromElsewhere;
    for (FromElsewhere then : kelva_test::kEveryFromElsewhere) {
        SCOPED_TRACE(kelva_test::Name(then));
        Form form;
        auto* spin = new QSpinBox(&form.window);
        form.window.layout()->addWidget(spin);
        QWidget other;
        auto* inOther = new QWidget(&other);
        inOther->setGeometry(0, 0, 100, 50);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        form.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
        kelva_test::InputLog log;
        log.Watch(inOther, "the other window");
        log.Watch(spin, "the spin box");
        QObject::connect(form.ok, &ctlKELVA_Btn_09::Click,
                         [&] { log.entries << "OK reads " + QString::number(spin->value()); });
        form.ok->setFocus();
        kelva_test::TapSpaceThen(&form.window, then, inOther, spin);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.ok->buttonState().mSpaceUpPending; }));
        const QString follower = then == FromElsewhere::WheelOverField ? "wheel over the spin box"
                                 : then == FromElsewhere::Activated    ? ""
                                                                       : "press on the other window";
        EXPECT_EQ(log.entries.join(", ").toStdString(),
                  ("OK reads 0" + (follower.isEmpty() ? QString() : ", " + follower)).toStdString());
        EXPECT_EQ(form.clicks, QStringList{"OK"});
        EXPECT_EQ(spin->value(), then == FromElsewhere::WheelOverField ? 1 : 0);
    }
}

// The release of a repeat reaches OK or the text box, the focus moves on, and
// the press of the same time reaches the Cancel button: it is the key still
// held, not a new press. Cancel is not pressed and does not click when the
// key finally goes up.
TEST(ButtonForm, ARepeatPairSplitByAFocusChangePressesNothing)
{
    quint64 time = 40000;
    for (bool fromTheBox : {false, true}) {
        for (bool checkBoxMode : {false, true}) {
            SCOPED_TRACE(testing::Message() << "from the box " << fromTheBox << ", check-box mode " << checkBoxMode);
            Form form;
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
            form.cancel->setCheckBoxMode(checkBoxMode);
            QWidget* first = fromTheBox ? static_cast<QWidget*>(form.box) : form.ok;
            first->setFocus();
            SpaceAt(*first, QEvent::KeyPress, time += 1000);
            SpaceAt(*first, QEvent::KeyRelease, time += 500);
            form.cancel->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(form.cancel->hasFocus());
            EXPECT_TRUE(form.clicks.isEmpty()) << "the focus moving on is no input";
            const ButtonState& st = form.cancel->buttonState();
            for (int repeat = 0; repeat < 2; ++repeat) {
                SpaceAt(*form.cancel, QEvent::KeyPress, time);
                EXPECT_FALSE(st.mSpaceDown);
                EXPECT_EQ(st.mState, eStateNormal);
                EXPECT_FALSE(form.cancel->Value());
                SpaceAt(*form.cancel, QEvent::KeyRelease, time += 33);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return !st.mSpaceUpPending; }));
            EXPECT_TRUE(form.clicks.isEmpty()) << form.clicks.join(", ").toStdString(); // the key never went up on OK
            EXPECT_FALSE(form.cancel->Value());
            EXPECT_EQ(st.mState, eStateNormal);
        }
    }
}

// Another key's release within the wait is input too: OK clicks at once,
// once, whether the release comes on its own or queued with the tap's.
TEST(ButtonForm, AnotherKeysReleaseWithinTheWaitGivesTheClick)
{
    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued);
        Form form;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
        form.ok->setFocus();
        kelva_test::TapSpaceThen(&form.window, form.cancel, kelva_test::AfterTap::KeyRelease, queued);
        EXPECT_EQ(form.clicks, QStringList{"OK"});
        EXPECT_FALSE(form.ok->buttonState().mSpaceUpPending);
        QTest::qWait(80); // past the wait: nothing more comes
        EXPECT_EQ(form.clicks, QStringList{"OK"});
    }
}

// The program disables, hides or deletes the focused OK while its release
// waits: no Click then or later, and the button is never called after its
// destructor (the sanitizers would say so).
TEST(ButtonForm, AButtonDisabledHiddenOrDeletedWithinTheWaitDoesNotClick)
{
    enum Then { Disabled, Hidden, Deleted };
    for (Then then : {Disabled, Hidden, Deleted}) {
        for (bool laterKey : {false, true}) {
            SCOPED_TRACE(testing::Message() << "case " << then << ", later key " << laterKey);
            Form form;
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
            form.ok->setFocus();
            kelva_test::WindowKey(form.ok, QEvent::KeyPress, Qt::Key_Space);
            kelva_test::WindowKey(form.ok, QEvent::KeyRelease, Qt::Key_Space);
            ASSERT_TRUE(form.ok->buttonState().mSpaceUpPending);
            switch (then) {
            case Disabled: form.ok->setEnabled(false); break;
            case Hidden: form.ok->hide(); break;
            case Deleted:
                delete form.ok;
                form.ok = nullptr;
                break;
            }
            if (laterKey) {
                kelva_test::WindowKey(&form.window, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
                kelva_test::DeliverQueued();
            }
            QTest::qWait(80);
            EXPECT_TRUE(form.clicks.isEmpty()) << form.clicks.join(", ").toStdString();
        }
    }
}

TEST(ButtonAccessKey, AltKeyAndCancelClick)
{
    QWidget window;
    auto* button = new ctlKELVA_Btn_09(&window);
    button->ReadProperties(PropertyBag{});
    button->setCaption("&OK");
    EXPECT_EQ(button->accessKey(), QChar('o'));
    button->setCancel(true);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    QObject::connect(button, &ctlKELVA_Btn_09::Click, [&] { ++clicks; });
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(clicks, 2);

    button->setCheckBoxMode(true);
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(button->Value());
    EXPECT_EQ(clicks, 3);
    button->buttonState().mState = eStateDown;
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier); // unchecking redraws the normal look
    EXPECT_FALSE(button->Value());
    EXPECT_EQ(button->buttonState().mState, eStateNormal);
    EXPECT_EQ(clicks, 4);
    QTest::keyClick(&window, Qt::Key_Escape);              // Esc never toggles
    EXPECT_FALSE(button->Value());
    EXPECT_EQ(clicks, 4);
}

TEST(ButtonAccessKey, CaptionsWithoutAKey)
{
    ctlKELVA_Btn_09 button;
    for (const char* caption : {"Save && Exit", "OK&", "Schliessen"}) {
        button.setCaption(caption);
        EXPECT_TRUE(button.accessKey().isNull()) << caption;
    }
    button.setCaption("A && &B");
    EXPECT_EQ(button.accessKey(), QChar('b'));
}

TEST(ButtonPainting, AShownButtonSettles)
{
    // Painters re-make the window region while painting; that must not ask for another paint.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    for (int style : {int(eStandard), int(eWindowsXP), int(eAqua), int(eKELVA)}) {
        QWidget window;
        auto* button = new ctlKELVA_Btn_09(&window);
        button->ReadProperties(PropertyBag{});
        button->setButtonStyle(enumButtonStlyes(style));
        button->setGeometry(5, 5, 90, 26);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Every event already asked for is handled; whatever a paint asks for
        // is posted, so handling the posted events again shows it.
        const auto settle = [] {
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        settle();
        counter.paints = 0;
        button->installEventFilter(&counter);
        button->repaint();
        settle();
        EXPECT_EQ(counter.paints, 1) << style;
        button->removeEventFilter(&counter);
    }
}

TEST(ButtonCursor, HandPointerOnlyAtRunTime)
{
    PropertyBag bag;
    bag.WriteProperty("HandPointer", true);
    for (bool userMode : {true, false}) {
        ctlKELVA_Btn_09 button;
        button.setUserMode(userMode);
        button.ReadProperties(bag);
        button.resize(75, 23);
        Mouse(button, QEvent::MouseButtonPress, {10, 10});
        EXPECT_EQ(button.cursor().shape() == Qt::PointingHandCursor, userMode) << userMode;
        Mouse(button, QEvent::MouseButtonRelease, {10, 10});
    }
}
