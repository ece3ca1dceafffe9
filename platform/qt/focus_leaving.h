#pragma once
// When a control that checks its entry on leaving counts as left. Opening a
// menu is no leaving, by the mouse or by the keyboard: the menu bar that
// takes the focus for Alt, or Alt and a menu's letter, gives it back when its
// menus close, and a command that runs meanwhile checks the entry itself.
#include <QObject>
#include <QPointer>

#include <functional>

class QFocusEvent;
class QWidget;

namespace platform {

// Whether a focus-out leaves the control for another control of the program:
// not when a dialog or another program takes the focus, a menu opens, or the
// menu bar takes it from the keyboard.
bool LeavesControl(const QFocusEvent& event);

// A control that the menu bar took the focus from by the keyboard is left
// when the menu bar hands the focus on to another control of the same window
// instead of back to it (a click there while the menu bar holds it): `left`
// runs then, as the control's own focus-out would have run it.
class MenuBarFocusWatch : public QObject {
public:
    // Lives as long as `owner`, which `left` may use (the control when none is given).
    MenuBarFocusWatch(QWidget* control, std::function<void()> left, QObject* owner = nullptr);
    // The menu bar holds the focus it took from the control.
    bool Away() const { return m_away; }

private:
    void FocusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> m_control;
    std::function<void()> m_left;
    bool m_away = false;
};

} // namespace platform
