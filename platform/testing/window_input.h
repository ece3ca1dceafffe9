#pragma once
// Input as the window system hands it to Qt: through the window, so that Qt
// matches the shortcuts and picks the widget under the pointer itself, each
// key and button with the time it happened (X's clock, in milliseconds).
#include <QEvent>
#include <Qt>

class QWidget;

namespace kelva_test {

// A key pressed or released in the window that holds `in`.
void WindowKey(QWidget* in, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// The left mouse button pressed and released in the middle of `on`.
void WindowClick(QWidget* on);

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

// Handles what is queued: the posted events, those they post, and the
// timers due at once.
void DeliverQueued();

} // namespace kelva_test
