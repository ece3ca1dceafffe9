/*
 * Makes key, mouse and wheel input reach Qt the way the window system would deliver it: keys and
 * mouse buttons go through qt_handleKeyEvent and qt_handleMouseEvent on the widget's QWindow, and
 * the wheel goes as a spontaneous event to that window, so Qt's own shortcut matching and widget
 * picking run. Mouse and wheel times come from one shared clock that steps far apart. TapSpaceThen
 * sends the Space press at once, then collects the rest as steps that run directly or are posted,
 * and DeliverQueued drains the queue afterwards. InputLog records the presses and wheel turns that
 * reach the widgets it watches.
 */
#include "platform/testing/window_input.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <vector>

namespace kelva_test {

namespace {

// The text a key event carries. Letters follow Shift: Key_C gives "C" with Shift and "c" without.
// Keys outside A–Z and the four named here give empty text.
QString TextOf(Qt::Key key, Qt::KeyboardModifiers mods)
{
    switch (key) {
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Return: return QStringLiteral("\r");
    default: break;
    }
    // Key_A to Key_Z are consecutive codes, so the distance from Key_A picks the letter.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(mods & Qt::ShiftModifier ? 'A' + (key - Qt::Key_A) : 'a' + (key - Qt::Key_A)));
    return {};
}

// The access key of a button's caption ("Abbre&chen": C).
Qt::Key AccessKeyOf(QWidget* button)
{
    // The caption is read from the dynamic property "Caption", not from a button's text.
    const QString caption = button->property("Caption").toString();
    const int amp = caption.indexOf('&');
    // Without an '&', or with '&' as the last character, there is no access key.
    if (amp < 0 || amp + 1 >= caption.size())
        return Qt::Key_unknown;
    // "Abbre&chen": '&' is at 5, the next character is 'c', which becomes 'C', and 'C' - 'A' = 2,
    // so the result is Key_A + 2 = Key_C.
    return Qt::Key(Qt::Key_A + (caption.at(amp + 1).toUpper().unicode() - 'A'));
}

// Mouse times far apart, so that no two clicks make a double click.
int NextMouseTime()
{
    // The calls give 1010000, 1020000, … milliseconds, 10 s apart, far beyond any double-click
    // interval. Clicks and wheel turns share this clock.
    static int time = 1000000;
    return time += 10000;
}

// The left mouse button pressed or released in the middle of `on`.
void WindowMouse(QWidget* on, QEvent::Type type)
{
    // Remembers the last press time so that the release comes 60 ms after it.
    static int pressedAt = 0;
    const bool press = type == QEvent::MouseButtonPress;
    const int time = press ? (pressedAt = NextMouseTime()) : pressedAt + 60;
    QWindow* window = on->window()->windowHandle();
    // The event goes to the top-level window, so the position must be in that window's
    // coordinates.
    const QPointF local = on->mapTo(on->window(), QPointF(on->rect().center()));
    const QPointF global = on->mapToGlobal(QPointF(on->rect().center()));
    // The buttons argument is the state after the event: Left held after the press, none after the
    // release.
    qt_handleMouseEvent(window, local, global, press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type,
                        Qt::NoModifier, time);
}

} // namespace

void WindowKey(QWidget* in, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods)
{
    qt_handleKeyEvent(in->window()->windowHandle(), type, key, mods, TextOf(key, mods));
}

void WindowClick(QWidget* on)
{
    WindowMouse(on, QEvent::MouseButtonPress);
    WindowMouse(on, QEvent::MouseButtonRelease);
}

void WindowWheel(QWidget* over)
{
    QWindow* window = over->window()->windowHandle();
    const QPointF local = over->mapTo(over->window(), QPointF(over->rect().center()));
    // An angle delta of (0, 120) is one notch, positive y being away from the user. The pixel
    // delta is left empty.
    QWheelEvent wheel(local, over->mapToGlobal(QPointF(over->rect().center())), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.setTimestamp(ulong(NextMouseTime()));
    // As the window system sends it: spontaneous, to the window.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window, &wheel);
}

void ActivateWindow(QWidget* window)
{
    // activateWindow only asks the window system, whose answer comes later.
    window->activateWindow();
    QApplication::setActiveWindow(window); // what the window system's word does, at once
}

const char* Name(AfterTap then)
{
    // Indexed by the enumerator's value: the order must match AfterTap.
    static const char* const names[] = {"Esc", "mouse on Abbrechen", "Alt and its access key", "Tab",
                                        "Return", "a key's release"};
    return names[int(then)];
}

void TapSpaceThen(QWidget* dialog, QWidget* cancel, AfterTap then, bool queued)
{
    // Everything after the Space press is collected first, so that it can either run directly or
    // be posted as one batch.
    std::vector<std::function<void()>> steps;
    const auto tap = [&steps, dialog](Qt::Key key) {
        steps.push_back([dialog, key] { WindowKey(dialog, QEvent::KeyPress, key); });
        steps.push_back([dialog, key] { WindowKey(dialog, QEvent::KeyRelease, key); });
    };
    // The Space release is the first step, so when queued it waits in the queue together with what
    // follows.
    steps.push_back([dialog] { WindowKey(dialog, QEvent::KeyRelease, Qt::Key_Space); });
    switch (then) {
    case AfterTap::Escape: tap(Qt::Key_Escape); break;
    case AfterTap::MouseOnCancel: steps.push_back([cancel] { WindowClick(cancel); }); break;
    case AfterTap::AccessKey: {
        // Taken from the caption now and captured by value in the steps.
        const Qt::Key key = AccessKeyOf(cancel);
        // Alt goes down first, the letter is pressed and released with AltModifier, and Alt is
        // released last.
        steps.push_back([dialog] { WindowKey(dialog, QEvent::KeyPress, Qt::Key_Alt); });
        steps.push_back([dialog, key] { WindowKey(dialog, QEvent::KeyPress, key, Qt::AltModifier); });
        steps.push_back([dialog, key] { WindowKey(dialog, QEvent::KeyRelease, key, Qt::AltModifier); });
        steps.push_back([dialog] { WindowKey(dialog, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier); });
        break;
    }
    case AfterTap::Tab: tap(Qt::Key_Tab); break;
    case AfterTap::Return: tap(Qt::Key_Return); break;
    case AfterTap::KeyRelease:
        // A release of a key that was never pressed.
        steps.push_back([dialog] { WindowKey(dialog, QEvent::KeyRelease, Qt::Key_Shift); });
        break;
    }
    // The press is always sent at once, never posted, whatever `queued` says.
    WindowKey(dialog, QEvent::KeyPress, Qt::Key_Space);
    for (auto& step : steps) {
        if (queued)
            QMetaObject::invokeMethod(qApp, step, Qt::QueuedConnection);
        else
            step();
    }
    // Runs the posted steps, and whatever they or the direct steps posted in turn.
    DeliverQueued();
}

const char* Name(FromElsewhere then)
{
    // Must follow the order of FromElsewhere.
    static const char* const names[] = {"another window activated", "another window activated, then clicked",
                                        "a click in another window while it is activated",
                                        "a wheel turn over a field"};
    return names[int(then)];
}

void TapSpaceThen(QWidget* window, FromElsewhere then, QWidget* other, QWidget* field)
{
    WindowKey(window, QEvent::KeyPress, Qt::Key_Space);
    // Here the whole tap is sent at once, before the event from elsewhere.
    WindowKey(window, QEvent::KeyRelease, Qt::Key_Space);
    switch (then) {
    case FromElsewhere::Activated: ActivateWindow(other->window()); break;
    case FromElsewhere::ActivatedThenClicked:
        ActivateWindow(other->window());
        WindowClick(other);
        break;
    case FromElsewhere::ClickedWhileActivated:
        // The press reaches the other widget before its window is active, and the release arrives
        // after activation.
        WindowMouse(other, QEvent::MouseButtonPress);
        ActivateWindow(other->window());
        WindowMouse(other, QEvent::MouseButtonRelease);
        break;
    case FromElsewhere::WheelOverField: WindowWheel(field); break;
    }
    DeliverQueued();
}

void InputLog::Watch(QWidget* widget, const QString& name)
{
    // A second Watch of the same widget replaces its name.
    m_names[widget] = name;
    widget->installEventFilter(this);
}

bool InputLog::eventFilter(QObject* watched, QEvent* e)
{
    // Only button presses and wheel events are logged. A watched object without a name logs an
    // empty name.
    if (e->type() == QEvent::MouseButtonPress)
        entries << "press on " + m_names.value(watched);
    else if (e->type() == QEvent::Wheel)
        entries << "wheel over " + m_names.value(watched);
    // Never consumes the event, so the widgets behave as they would unwatched.
    return false;
}

void DeliverQueued()
{
    // Four rounds catch events posted while others are handled, a few levels deep, and timers due
    // at once.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace kelva_test
