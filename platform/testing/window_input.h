#pragma once
// Input as the window system hands it to Qt: through the window, so that Qt
// matches the shortcuts and picks the widget under the pointer itself, each
// key and button with the time it happened (X's clock, in milliseconds).
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <Qt>

class QWidget;

namespace kelva_test {

// A key pressed or released in the window that holds `in`.
void WindowKey(QWidget* in, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// The left mouse button pressed and released in the middle of `on`.
void WindowClick(QWidget* on);
// One notch of the mouse wheel turned away from the user over the middle of `over`.
void WindowWheel(QWidget* over);
// The window manager gives `window` the activation, the program's other
// windows lose it.
void ActivateWindow(QWidget* window);

// What follows a Space tap on a dialog's focused OK within the wait for a
// repeat's press.
enum class AfterTap { Escape, MouseOnCancel, AccessKey, Tab, Return, KeyRelease };
inline constexpr AfterTap kEveryAfterTap[] = {AfterTap::Escape, AfterTap::MouseOnCancel, AfterTap::AccessKey,
                                            AfterTap::Tab,    AfterTap::Return,        AfterTap::KeyRelease};
const char* Name(AfterTap then);

// A Space tap on the focused widget of `dialog`, then `then` (a mouse click
// on `cancel`, Alt and cancel's access key, ...). Sent one after the other,
// or posted, so that Qt finds the release and what follows queued together.
void TapSpaceThen(QWidget* dialog, QWidget* cancel, AfterTap then, bool queued);

// What comes from elsewhere within the wait after a Space tap on a window's
// focused OK: another window of the program activated (alone, or for a click
// in it: the window manager activates it before or while it hands the
// click on), or a wheel turn over a field of the window.
enum class FromElsewhere { Activated, ActivatedThenClicked, ClickedWhileActivated, WheelOverField };
inline constexpr FromElsewhere kEveryFromElsewhere[] = {FromElsewhere::Activated, FromElsewhere::ActivatedThenClicked,
                                                      FromElsewhere::ClickedWhileActivated,
                                                      FromElsewhere::WheelOverField};
const char* Name(FromElsewhere then);

// A Space tap on the focused widget of `window`, then `then`: a click on
// `other` or its window activated, or a wheel turn over `field`.
void TapSpaceThen(QWidget* window, FromElsewhere then, QWidget* other, QWidget* field);

// The mouse presses and wheel turns that reach the widgets watched, by
// their names, in order, with what the test adds itself (its Clicks).
class InputLog : public QObject {
public:
    void Watch(QWidget* widget, const QString& name);
    QStringList entries;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QHash<QObject*, QString> m_names;
};

// Handles what is queued: the posted events, those they post, and the
// timers due at once.
void DeliverQueued();

} // namespace kelva_test
